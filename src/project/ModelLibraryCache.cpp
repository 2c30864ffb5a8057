#include "project/ModelLibraryCache.h"

#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <optional>

#include "model/CInsLib.h"
#include "model/CKeywordLib.h"
#include "model/CMemLib.h"
#include "model/DevTypeInfo.h"

namespace {

// A file as it was when the libraries were read.
struct FileStamp {
    QString path;
    qint64 size = -1;
    QDateTime modified;

    static FileStamp Of(const QString& path) {
        const QFileInfo info(path);
        return {path, info.exists() ? info.size() : -1, info.lastModified()};
    }
    bool Unchanged() const {
        const FileStamp now = Of(path);
        return now.size == size && now.modified == modified;
    }
};

struct Kept {
    QString folder;
    QString name;
    QList<FileStamp> files;  // the ini file first
    CInsLib insLib;
    CMemLib memLib;
    CKeywordLib keywordLib;
    QStringList messages;
};

// The user-interface thread is the only one that opens projects.
struct State {
    bool enabled = true;
    std::optional<Kept> kept;
};

State& TheState() {
    static State state;
    return state;
}

// The files the libraries of `model` are read from: its ini file and the
// files the ini names.
QList<FileStamp> StampsOf(const DevTypeInfo& model) {
    return {FileStamp::Of(model.GetIniPath()),
            FileStamp::Of(model.GetIniPath(QStringLiteral("InsLib"))),
            FileStamp::Of(model.GetIniPath(QStringLiteral("InsCmts"))),
            FileStamp::Of(model.GetIniPath(QStringLiteral("KwFile")))};
}

}  // namespace

namespace ModelLibraryCache {

bool Take(const DevTypeInfo& model, const ProjectLibraries& libraries, QStringList* messages) {
    State& state = TheState();
    if (!state.enabled || !state.kept) return false;
    const Kept& kept = *state.kept;
    if (kept.folder != model.folder || kept.name != model.name) return false;
    if (kept.files.isEmpty() || kept.files.first().path != model.GetIniPath()) return false;
    for (const FileStamp& file : kept.files)
        if (!file.Unchanged()) return false;
    libraries.insLib = kept.insLib;
    libraries.memLib = kept.memLib;
    libraries.keywordLib = kept.keywordLib;
    if (messages) messages->append(kept.messages);
    return true;
}

void Keep(const DevTypeInfo& model, const ProjectLibraries& libraries,
          const QStringList& messages) {
    State& state = TheState();
    if (!state.enabled) return;
    state.kept.reset();
    state.kept.emplace();
    Kept& kept = *state.kept;
    kept.folder = model.folder;
    kept.name = model.name;
    kept.files = StampsOf(model);
    kept.insLib = libraries.insLib;
    kept.memLib = libraries.memLib;
    kept.keywordLib = libraries.keywordLib;
    kept.messages = messages;
}

void Clear() {
    TheState().kept.reset();
}

void SetEnabled(bool enabled) {
    State& state = TheState();
    state.enabled = enabled;
    if (!enabled) state.kept.reset();
}

}  // namespace ModelLibraryCache
