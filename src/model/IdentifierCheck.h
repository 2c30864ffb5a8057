#pragma once

#include <QString>

// Whether `name` may name a local variable: 1-31 characters after trimming,
// not starting with a digit, only letters, digits, single underscores and
// characters outside ASCII, not a keyword of the model (TheKeywordLib()) and
// not a device address of the model (TheMemLib()).
bool IsValidIdentifier(const QString& name);
