#pragma once

// The application and the projects the open benchmarks share.

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "SampleProjectBuilder.h"
#include "common/GlobalObject.h"
#include "model/CDevLib.h"
#include "model/CInsLib.h"
#include "model/CKeywordLib.h"
#include "model/CMemLib.h"
#include "project/CData.h"
#include "project/ProjectFileContext.h"

namespace OpenBenchProjects {

// The application lives until the process ends: destroying it among the
// static destructors would run after the platform plugin is gone.
inline void EnsureApplication() {
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("KORVANE_PROGRAM_DIR"))
            qputenv("KORVANE_PROGRAM_DIR", KORVANE_BENCH_PROGRAM_DIR);
        static int argc = 1;
        static char name[] = "bench_app";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

inline QString SamplePath() {
    return QDir(qEnvironmentVariable("KORVANE_PROGRAM_DIR"))
        .filePath(QStringLiteral("samples/KR1示例.qproj"));
}

// The largest project, written once into a temporary folder.
inline const QString& MaximalPath() {
    static QTemporaryDir dir;
    static const QString path = [] {
        EnsureApplication();
        ScopedGlobal<CDevLib> devLib;
        ScopedGlobal<CInsLib> insLib;
        ScopedGlobal<CMemLib> memLib;
        ScopedGlobal<CKeywordLib> keywordLib;
        CData data;
        ProjectFileContext context{*devLib, {*insLib, *memLib, *keywordLib}};
        QString error;
        const QString file = dir.filePath(QStringLiteral("maximal.qproj"));
        if (!SampleProjects::BuildMaximal(data, QStringLiteral("KR2-24T"), context, &error) ||
            !data.SaveFile(file, context, &error)) {
            std::fprintf(stderr, "cannot build the project: %s\n", qPrintable(error));
            std::exit(1);
        }
        return file;
    }();
    return path;
}

}  // namespace OpenBenchProjects
