// Writes a model's instruction library and instruction help texts from the
// built-in catalogue: inslibgen <output directory>
// The function-block call group stands last in the library, where the
// program group fills in the project's function blocks.

#include <cstdio>

#include <QDir>
#include <QString>

#include "catalogue/InsCatalogue.h"
#include "catalogue/InsHelpText.h"
#include "model/CInsLib.h"

namespace {

int Fail(const QString& message) {
    std::fprintf(stderr, "inslibgen: %s\n", qPrintable(message));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Fail(QStringLiteral("usage: inslibgen <output directory>"));
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral(".")))
        return Fail(QStringLiteral("cannot create %1").arg(dir.path()));

    CInsLib library;
    for (InsGroup& group : InsCatalogue::LibraryOrder())
        library.AppendGroup(std::move(group));

    QString error;
    if (!library.SaveFile(dir.filePath(QStringLiteral("Instructions.lib")), &error))
        return Fail(error);
    if (!InsHelpText::SaveFile(library.Groups(),
                               dir.filePath(QStringLiteral("InstructionHelp.txt")), &error))
        return Fail(error);
    return 0;
}
