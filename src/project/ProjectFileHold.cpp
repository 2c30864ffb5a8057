/*
 * Keeps one project file open under a flock while its path is recorded. Take wins the new lock in
 * a local file before swapping it in, Release and the destructor give it up, and IsHeldElsewhere
 * probes with a brief lock of its own. LockExclusive answers through errno, so its callers read
 * that at once.
 */
#include "project/ProjectFileHold.h"

#include <sys/file.h>

#include <QFile>
#include <cerrno>
#include <cstring>

#include "common/CommonTexts.h"
#include "common/FileErrorText.h"
#include "project/ProjectTexts.h"

namespace {

// Locks the open file exclusively without waiting; errno tells why not.
bool LockExclusive(QFile& file) {
    int result = 0;
    // A signal can interrupt the call, so EINTR tries again; other errors end the loop.
    do {
        result = ::flock(file.handle(), LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

}  // namespace

ProjectFileHold::ProjectFileHold() = default;

ProjectFileHold::~ProjectFileHold() {
    Release();
}

ProjectFileHold::ProjectFileHold(ProjectFileHold&& other) noexcept
    : file_(std::move(other.file_)), path_(std::move(other.path_)) {
    // A moved-from QString has no promised content, and the path must be empty while nothing is
    // held.
    other.path_.clear();
}

ProjectFileHold& ProjectFileHold::operator=(ProjectFileHold&& other) noexcept {
    if (this != &other) {
        Release();
        file_ = std::move(other.file_);
        path_ = std::move(other.path_);
        other.path_.clear();
    }
    return *this;
}

bool ProjectFileHold::Take(const QString& path, QString* error, Failure* failure) {
    auto fail = [&](Failure kind, const QString& message) {
        if (error) *error = message;
        if (failure) *failure = kind;
        return false;
    };
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return fail(Failure::CannotOpen,
                    ProjectTexts::kFileOpenError.arg(path, FileErrorText(*file)));
    if (!LockExclusive(*file)) {
        if (errno == EWOULDBLOCK) return fail(Failure::InUse, ProjectTexts::kFileInUse.arg(path));
        return fail(Failure::CannotOpen, ProjectTexts::kFileOpenError.arg(
                                             path, CommonTexts::kFileErrorWithReason.arg(
                                                       CommonTexts::kFileOpenFailed.toString(),
                                                       QString::fromLocal8Bit(strerror(errno)))));
    }
    // The old lock goes only now. Taking the same, unreplaced file again fails above with InUse,
    // because flock treats a second open as a rival.
    Release();
    file_ = std::move(file);
    path_ = path;
    if (failure) *failure = Failure::None;
    return true;
}

void ProjectFileHold::Release() {
    if (file_) {
        ::flock(file_->handle(), LOCK_UN);
        file_->close();
        file_.reset();
    }
    path_.clear();
}

// A hold of this same process counts too, so a caller must first rule out the file it holds
// itself.
bool ProjectFileHold::IsHeldElsewhere(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    if (LockExclusive(file)) {
        ::flock(file.handle(), LOCK_UN);
        return false;
    }
    return errno == EWOULDBLOCK;
}
