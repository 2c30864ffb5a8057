/*
 * Builds the surroundings that the fuzzed readers need, once per process, and lends them out. The
 * first call to Get constructs the world: it loads the catalogue, picks one model, loads that
 * model's libraries and G-code definitions, and makes a scratch directory. A failure in any of
 * these loads ends the process. Afterwards the readers share the loaded objects, while
 * ProjectContext adds a cache of libraries by model name, filled as projects ask for them.
 */
#include "FuzzWorld.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cstdlib>
#include <map>

#include "cnc/GCodeDefinitions.h"
#include "common/GlobalObject.h"
#include "common/ProgramPaths.h"
#include "model/CDevLib.h"
#include "model/CInsLib.h"
#include "model/CKeywordLib.h"
#include "model/CMemLib.h"
#include "output/OutputList.h"
#include "project/ProjectFileContext.h"
#include "project/ProjectLibraries.h"

namespace {

// The controller whose libraries the readers use: it has G-code definitions.
constexpr char kModelName[] = "KR2-24T";

void Fail(const QString& message) {
    // qFatal ends the process, so callers carry on after Fail as if their check had passed. The
    // "%s" keeps percent signs in the message from being read as format codes.
    qFatal("fuzz world: %s", qPrintable(message));
}

}  // namespace

struct FuzzWorld::Globals {
    ScopedGlobal<CDevLib> devLib;
    ScopedGlobal<CMemLib> memLib;
    ScopedGlobal<CInsLib> insLib;
    ScopedGlobal<CKeywordLib> keywordLib;
    ScopedGlobal<GCodeDefinitions> gcodeDefinitions;
    ScopedGlobal<OutputList> outputList;

    struct Cached {
        CInsLib insLib;
        CMemLib memLib;
        CKeywordLib keywordLib;
        QStringList messages;
    };
    std::map<QString, Cached> cache;
};

FuzzWorld& FuzzWorld::Get() {
    static FuzzWorld world;
    return world;
}

FuzzWorld::FuzzWorld() : globals_(std::make_unique<Globals>()) {
    QString error;
    if (!globals_->devLib->Load(&error)) Fail(error);
    const int index = globals_->devLib->FindByName(QString::fromLatin1(kModelName));
    if (index < 0) Fail(QStringLiteral("no model %1 in the catalogue").arg(kModelName));
    model_ = globals_->devLib->At(index);

    QStringList messages;
    LoadModelLibraries(model_, {*globals_->insLib, *globals_->memLib, *globals_->keywordLib},
                       &messages);
    // Here a single load message is fatal, whereas the loader in ProjectContext hands its messages
    // to the caller.
    if (!messages.isEmpty()) Fail(messages.join(u'\n'));
    if (!globals_->gcodeDefinitions->Load(GCodeDefinitions::PathForModel(model_.GetIniPath())))
        Fail(QStringLiteral("no G-code definitions"));

    // The process id keeps fuzzers running in parallel from overwriting each other's input:
    // process 4711 writes under korvane-fuzz-4711.
    scratchDir_ = QDir::temp().filePath(
        QStringLiteral("korvane-fuzz-%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(scratchDir_);
}

const CDevLib& FuzzWorld::DevLib() const {
    return *globals_->devLib;
}

ModelLibraries FuzzWorld::Libraries() const {
    return {*globals_->memLib, *globals_->insLib, *globals_->keywordLib};
}

ProjectFileContext FuzzWorld::ProjectContext() {
    ProjectFileContext context{*globals_->devLib,
                               {*globals_->insLib, *globals_->memLib, *globals_->keywordLib}};
    context.loadLibraries = [this](const DevTypeInfo& model, const ProjectLibraries& libs,
                                   QStringList* out) {
        // A model's files are read on its first request only. The messages are cached too, so a
        // later request for the same name reports the same problems without touching the disk.
        auto found = globals_->cache.find(model.name);
        if (found == globals_->cache.end()) {
            ScopedGlobal<CInsLib> ins;
            ScopedGlobal<CMemLib> mem;
            ScopedGlobal<CKeywordLib> keywords;
            Globals::Cached cached;
            LoadModelLibraries(model, {*ins, *mem, *keywords}, &cached.messages);
            cached.insLib = *ins;
            cached.memLib = *mem;
            cached.keywordLib = *keywords;
            found = globals_->cache.emplace(model.name, std::move(cached)).first;
        }
        libs.insLib = found->second.insLib;
        libs.memLib = found->second.memLib;
        libs.keywordLib = found->second.keywordLib;
        if (out) *out += found->second.messages;
    };
    return context;
}

QString FuzzWorld::ScratchFile(const QByteArray& bytes, const QString& extension) {
    // There is one file per extension, so "txt" always gives input.txt and the next call with
    // "txt" replaces its contents. Use a returned path before asking for the same extension again.
    const QString path = QDir(scratchDir_).filePath(QStringLiteral("input.") + extension);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fail(QStringLiteral("cannot write %1").arg(path));
    return path;
}
