#pragma once

#include <QString>
#include <QStringList>
#include <future>
#include <memory>

#include "project/ProjectLibraries.h"

class CData;
class CDevLib;

// A project file read on a worker thread while the program starts, so that
// reading it overlaps with building the main window; the open of the same
// file then takes what was read instead of reading it again. The worker reads
// into a project and model libraries of its own and shares only the model
// catalogue, which nothing changes while it runs.
class ProjectPreload {
public:
    // Starts reading `path` with the catalogue `devLib` and the model's
    // libraries read by `loadLibraries`.
    ProjectPreload(const QString& path, const CDevLib& devLib,
                   ModelLibraryLoader loadLibraries = LoadModelLibraries);
    // Waits for the worker.
    ~ProjectPreload();
    ProjectPreload(const ProjectPreload&) = delete;
    ProjectPreload& operator=(const ProjectPreload&) = delete;

    // Waits for the worker. When it read `path` whole and the file has not
    // changed since, the project goes into `data` (open, unmodified), the
    // model's libraries into `libraries`, what the load reported is appended
    // to `messages`, and the result is true. Otherwise nothing changes and
    // the file is to be read as usual, which reports what is wrong with it.
    bool TakeInto(const QString& path, CData& data, const ProjectLibraries& libraries,
                  QStringList* messages);

private:
    struct Result;
    std::unique_ptr<Result> result_;
    std::future<void> worker_;
};
