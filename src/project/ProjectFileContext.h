#pragma once

#include <QStringList>

#include "project/ProjectLibraries.h"

class CDevLib;

// What reading and writing a project file need besides the project: the
// model catalogue (a model read from a file must be one of its entries), the
// model libraries (replaced by the model's own while a file is read, and the
// source of the function-block group on store) and the loader that reads them.
struct ProjectFileContext {
    const CDevLib& devLib;
    ProjectLibraries libraries;
    ModelLibraryLoader loadLibraries = LoadModelLibraries;
    // Receives what a successful load dropped or could not read: devices the
    // model does not parse, bus nodes the catalogue lacks, library files.
    QStringList* messages = nullptr;
};
