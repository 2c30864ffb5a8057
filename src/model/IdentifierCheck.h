#pragma once

#include <QString>

struct ModelLibraries;

// Whether `name` may name a local variable: 1-31 characters after trimming,
// not starting with a digit, only letters, digits, single underscores and
// characters outside ASCII, not a keyword of the model's keyword list and
// not a device address of the model's device-kind table.
bool IsValidIdentifier(const QString& name, const ModelLibraries& libs);
