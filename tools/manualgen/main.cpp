// manualgen: writes a manual from its Markdown source as a PDF.
//   manualgen <source.md> <output.pdf> <title>
// Run with QT_QPA_PLATFORM=offscreen where there is no display.
#include <QGuiApplication>
#include <QTextDocument>
#include <cstdio>

#include "ManualDocument.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: manualgen <source.md> <output.pdf> <title>\n");
        return 2;
    }
    QTextDocument document;
    QString error;
    if (!ManualDocument::Load(args[1], document, &error) ||
        !ManualDocument::WritePdf(document, args[3], args[2], &error)) {
        std::fprintf(stderr, "manualgen: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
