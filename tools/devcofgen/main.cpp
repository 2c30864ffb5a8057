// devcofgen: writes the sample model data that the program reads in binary or
// code-page form, from readable sources under data/source.
//
//   devcofgen catalogue <Device.cof.txt> <Device.cof>
//       One entry per line: kind, name, folder, code1, code2, flags
//       (numbers decimal or 0x-hexadecimal); '#' starts a comment.
//   devcofgen gbk <text in UTF-8> <text in the Chinese code page>
//       Line ends become CR LF; every character must exist in the code page.
//   devcofgen keywords <reserved words> <Keywords.txt> [<instruction library>]
//       The reserved words, then every mnemonic of the library once, in
//       library order and upper case (the completion popup lists them, the editor colours
//       them and local variables may not take their names).
//   devcofgen manual <instruction library> <instruction help texts>
//                    <InstructionManual.html> <series>
//       The series' instruction manual: its library's instructions grouped
//       as the instruction set of the project tree shows them, with a
//       contents list and each instruction's help text (InstructionManual.h).

#include <QFile>
#include <QList>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <cstdio>

#include "InstructionManual.h"
#include "common/CodePage.h"
#include "model/CDevLib.h"
#include "model/CInsLib.h"
#include "model/DevTypeInfo.h"

namespace {

void Fail(const QString& message) {
    std::fprintf(stderr, "devcofgen: %s\n", qPrintable(message));
}

[[nodiscard]] bool ReadText(const QString& path, QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return false;
    }
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    text = QString::fromUtf8(bytes);
    return true;
}

[[nodiscard]] bool ParseNumber(const QString& field, quint32 limit, quint32& value) {
    bool ok = false;
    const qulonglong n = field.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                             ? field.mid(2).toULongLong(&ok, 16)
                             : field.toULongLong(&ok, 10);
    if (!ok || n > limit) return false;
    value = static_cast<quint32>(n);
    return true;
}

[[nodiscard]] bool WriteFile(const QString& target, const QByteArray& bytes) {
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        Fail(QStringLiteral("%1: %2").arg(target, out.errorString()));
        return false;
    }
    return true;
}

int WriteCatalogue(const QString& source, const QString& target) {
    QString text;
    if (!ReadText(source, text)) return 1;
    QList<DevTypeInfo> entries;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        const qsizetype hash = line.indexOf(QLatin1Char('#'));
        if (hash >= 0) line.truncate(hash);
        const QStringList fields = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.isEmpty()) continue;
        const QString where = QStringLiteral("%1:%2").arg(source).arg(n + 1);
        if (fields.size() != 6) {
            Fail(QStringLiteral("%1: expected kind, name, folder, code1, code2, flags").arg(where));
            return 1;
        }
        quint32 kind = 0, code1 = 0, code2 = 0, flags = 0;
        if (!ParseNumber(fields[0], 0xFF, kind) || !ParseNumber(fields[3], 0xFFFF, code1) ||
            !ParseNumber(fields[4], 0xFFFF, code2) || !ParseNumber(fields[5], 0xFFFFFFFF, flags)) {
            Fail(QStringLiteral("%1: a number is malformed or too large").arg(where));
            return 1;
        }
        DevTypeInfo entry;
        entry.kind = static_cast<quint8>(kind);
        entry.name = fields[1];
        entry.folder = fields[2];
        entry.code1 = static_cast<quint16>(code1);
        entry.code2 = static_cast<quint16>(code2);
        entry.flags = flags;
        entries.append(entry);
    }
    QString error;
    if (!CDevLib::SaveFile(target, entries, &error)) {
        Fail(error);
        return 1;
    }
    return 0;
}

int WriteCodePageText(const QString& source, const QString& target) {
    QString text;
    if (!ReadText(source, text)) return 1;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const QByteArray bytes = CodePage::Encode(text);
    if (CodePage::Decode(bytes) != text) {
        Fail(QStringLiteral("%1: holds characters that the Chinese code page lacks").arg(source));
        return 1;
    }
    return WriteFile(target, bytes) ? 0 : 1;
}

int WriteKeywords(const QString& reserved, const QString& target, const QString& library) {
    QString text;
    if (!ReadText(reserved, text)) return 1;
    if (!library.isEmpty()) {
        CInsLib lib;
        QString error;
        if (!lib.LoadFile(library, &error)) {
            Fail(error);
            return 1;
        }
        QStringList seen;
        for (const QString& line : text.split(QLatin1Char('\n')))
            seen.append(line.left(line.indexOf(QLatin1String("//"))).trimmed());
        text += QStringLiteral("\n// The instructions of the library\n");
        for (const InsGroup& group : lib.Groups()) {
            for (const InsRecord& record : group.records) {
                // Callers compare upper-cased words: a keyword only ever
                // matches when it is written in upper case.
                const QString word = record.mnemonic.toUpper();
                if (word.isEmpty() || seen.contains(word)) continue;
                seen.append(word);
                text += word + QLatin1Char('\n');
            }
        }
    }
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return WriteFile(target, CodePage::Encode(text)) ? 0 : 1;
}

int WriteManual(const QString& libraryPath, const QString& helpPath, const QString& target,
                const QString& series) {
    CInsLib library;
    QString error;
    if (!library.LoadFile(libraryPath, &error)) {
        Fail(error);
        return 1;
    }
    library.SetHelpTextFile(helpPath);
    const QString html = InstructionManual::Build(library, series, &error);
    if (!error.isEmpty()) {
        Fail(error);
        return 1;
    }
    return WriteFile(target, html.toUtf8()) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const QString usage =
        QStringLiteral("usage: devcofgen catalogue|gbk|manual|keywords <source> <target> [...]");
    if (argc == 6 && qstrcmp(argv[1], "manual") == 0)
        return WriteManual(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                           QString::fromLocal8Bit(argv[4]), QString::fromLocal8Bit(argv[5]));
    if (argc == 5 && qstrcmp(argv[1], "keywords") == 0)
        return WriteKeywords(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                             QString::fromLocal8Bit(argv[4]));
    if (argc != 4) {
        Fail(usage);
        return 2;
    }
    const QString command = QString::fromLocal8Bit(argv[1]);
    const QString source = QString::fromLocal8Bit(argv[2]);
    const QString target = QString::fromLocal8Bit(argv[3]);
    if (command == QLatin1String("catalogue")) return WriteCatalogue(source, target);
    if (command == QLatin1String("gbk")) return WriteCodePageText(source, target);
    if (command == QLatin1String("keywords")) return WriteKeywords(source, target, QString());
    Fail(usage);
    return 2;
}
