// manualgen: writes a manual from its Markdown source as a PDF.
//   manualgen <source.md> <output.pdf> <title> [<pictures folder>]
// Pictures found in the pictures folder are taken in place of those beside
// the source. Run with QT_QPA_PLATFORM=offscreen where there is no display.
// The PDF carries SOURCE_DATE_EPOCH as its date when it is set.
#include <QGuiApplication>
#include <QHashSeed>
#include <QTextDocument>
#include <cstdio>

#include "ManualDocument.h"

int main(int argc, char** argv) {
    // The writer lists the embedded fonts in hash order: a fixed seed gives
    // the same file from the same sources.
    QHashSeed::setDeterministicGlobalSeed();
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 && args.size() != 5) {
        std::fprintf(stderr, "usage: manualgen <source.md> <output.pdf> <title> [<pictures>]\n");
        return 2;
    }
    QTextDocument document;
    QString error;
    if (!ManualDocument::Load(args[1], args.value(4), document, &error) ||
        !ManualDocument::WritePdf(document, args[3], ManualDocument::CreationDate(), args[2],
                                  &error)) {
        std::fprintf(stderr, "manualgen: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
