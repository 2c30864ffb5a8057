// sampleprojects: writes the sample projects through the project's own
// writer, one per sample model, into a folder.
//
//   sampleprojects <folder>
//       Writes "KR1示例.qproj" (model KR1-24T) and "KR2示例.qproj" (model
//       KR2-24T). The model data is read from the program directory.

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "SampleProjectBuilder.h"
#include "common/GlobalObject.h"
#include "model/CDevLib.h"
#include "model/CInsLib.h"
#include "model/CKeywordLib.h"
#include "model/CMemLib.h"
#include "project/CData.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: sampleprojects <folder>\n");
        return 2;
    }
    // The device texts of the records are parsed against the global table.
    ScopedGlobal<CMemLib> memLib;
    ScopedGlobal<CInsLib> insLib;
    ScopedGlobal<CKeywordLib> keywordLib;
    CDevLib devLib;
    if (!devLib.GetLoadError().isEmpty()) {
        std::fprintf(stderr, "sampleprojects: %s\n", qPrintable(devLib.GetLoadError()));
        return 1;
    }
    const QDir folder(args[1]);
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "sampleprojects: cannot create %s\n", qPrintable(args[1]));
        return 1;
    }
    const ProjectFileContext context{devLib, {*insLib, *memLib, *keywordLib}};
    const struct {
        const char* model;
        const char16_t* file;
    } samples[] = {{"KR1-24T", u"KR1示例.qproj"}, {"KR2-24T", u"KR2示例.qproj"}};
    for (const auto& sample : samples) {
        CData data;
        QString error;
        const QString path = folder.filePath(QString::fromUtf16(sample.file));
        if (!SampleProjects::Build(data, QString::fromLatin1(sample.model), context, &error) ||
            !data.SaveFile(path, context, &error)) {
            std::fprintf(stderr, "sampleprojects: %s: %s\n", qPrintable(path), qPrintable(error));
            return 1;
        }
    }
    return 0;
}
