/*
 * Reads a project on a worker thread into a private result and later moves it into the caller's
 * project if the file is still the same. The result belongs to the worker until a wait on the
 * future ends, which is why both taking it and destroying the object wait first.
 */
#include "project/ProjectPreload.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>

#include "model/CInsLib.h"
#include "model/CKeywordLib.h"
#include "model/CMemLib.h"
#include "project/CData.h"
#include "project/ProjectFileContext.h"

namespace {

// What tells a file changed since it was read: its size and time of change
// (read without a time zone: the worker and the main thread ask at once).
struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    bool exists = false;

    // Any failure gives the empty stamp. Two empty stamps compare equal, so TakeInto also checks
    // `exists`.
    static FileStamp Of(const QString& path) {
        const std::filesystem::path file(QFile::encodeName(path).toStdString());
        std::error_code error;
        FileStamp stamp;
        stamp.size = std::filesystem::file_size(file, error);
        if (error) return {};
        stamp.modified = std::filesystem::last_write_time(file, error);
        if (error) return {};
        stamp.exists = true;
        return stamp;
    }
    bool operator==(const FileStamp& other) const {
        return exists == other.exists && size == other.size && modified == other.modified;
    }
};

}  // namespace

struct ProjectPreload::Result {
    QString path;
    FileStamp stamp;
    CData data;
    CInsLib insLib;
    CMemLib memLib;
    CKeywordLib keywordLib;
    QStringList messages;
    bool loaded = false;
};

ProjectPreload::ProjectPreload(const QString& path, const CDevLib& devLib,
                               ModelLibraryLoader loadLibraries)
    : result_(std::make_unique<Result>()) {
    result_->path = path;
    Result* result = result_.get();
    // `devLib` is captured by reference and must outlive the worker.
    worker_ = std::async(std::launch::async, [result, &devLib, load = std::move(loadLibraries)] {
        // Taken before the load, so that a change made during the reading makes the later
        // comparison fail.
        result->stamp = FileStamp::Of(result->path);
        const ProjectFileContext context{
            devLib, {result->insLib, result->memLib, result->keywordLib}, load, &result->messages};
        // This text is dropped; the caller learns only from `loaded` that the load failed.
        QString error;
        result->loaded = result->data.LoadFile(result->path, context, &error);
    });
}

ProjectPreload::~ProjectPreload() {
    if (worker_.valid()) worker_.wait();
}

bool ProjectPreload::TakeInto(const QString& path, CData& data, const ProjectLibraries& libraries,
                              QStringList* messages) {
    // A worker that failed in any way leaves `loaded` false.
    worker_.wait();
    // The wait above does not rethrow an exception of the worker, as get() would.
    Result& result = *result_;
    if (!result.loaded || !result.stamp.exists ||
        QFileInfo(path).absoluteFilePath() != QFileInfo(result.path).absoluteFilePath() ||
        !(FileStamp::Of(path) == result.stamp))
        return false;
    libraries.insLib = std::move(result.insLib);
    libraries.memLib = std::move(result.memLib);
    libraries.keywordLib = std::move(result.keywordLib);
    data.TakeLoadedProject(result.data);
    if (messages) messages->append(result.messages);
    // The data have been moved out, so a second call must return false.
    result.loaded = false;  // taken
    return true;
}
