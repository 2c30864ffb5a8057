#pragma once

#include <QString>
#include <memory>

class QFile;

// The project file held open while its project is loaded: open for reading
// with an exclusive advisory lock (flock), so that a second Korvane that
// tries to hold the same file is told it is in use. The lock belongs to the
// open file, not to the path: after a save has replaced the file, the new
// file is held by taking it again.
class ProjectFileHold {
public:
    ProjectFileHold();
    ~ProjectFileHold();
    ProjectFileHold(const ProjectFileHold&) = delete;
    ProjectFileHold& operator=(const ProjectFileHold&) = delete;
    ProjectFileHold(ProjectFileHold&& other) noexcept;
    ProjectFileHold& operator=(ProjectFileHold&& other) noexcept;

    enum class Failure { None, CannotOpen, InUse };

    // Opens `path` and locks it without waiting; what was held before is let
    // go only when the new file is held. On failure the previous hold stays,
    // `error` names the path and the reason, and `failure` says which.
    [[nodiscard]] bool Take(const QString& path, QString* error = nullptr,
                            Failure* failure = nullptr);
    void Release();

    bool IsHeld() const { return file_ != nullptr; }
    // The path as given to Take; empty while nothing is held.
    const QString& Path() const { return path_; }

    // Whether another holder (another Korvane) holds the file at `path` now.
    // A missing or unreadable file is not held.
    static bool IsHeldElsewhere(const QString& path);

private:
    std::unique_ptr<QFile> file_;
    QString path_;
};
