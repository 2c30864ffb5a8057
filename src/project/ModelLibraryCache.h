#pragma once

#include <QStringList>

#include "project/ProjectLibraries.h"

struct DevTypeInfo;

// The model libraries of the model read last, kept while the program runs:
// opening, creating or re-reading a project of that model copies them
// instead of reading and parsing the model's files again. The model's ini
// file and the files read from it are checked by size and modification time
// on every use, so a file changed on disk is read anew.
namespace ModelLibraryCache {

// Fills `libraries` (and `messages` with what reading the files reported)
// when the cache holds `model` with its files unchanged; false otherwise.
[[nodiscard]] bool Take(const DevTypeInfo& model, const ProjectLibraries& libraries,
                        QStringList* messages);
// Keeps copies of the libraries just read for `model` and what reading them
// reported.
void Keep(const DevTypeInfo& model, const ProjectLibraries& libraries, const QStringList& messages);
// Forgets what is kept.
void Clear();
// Off, every load reads the files (the way to measure what keeping saves).
void SetEnabled(bool enabled);

}  // namespace ModelLibraryCache
