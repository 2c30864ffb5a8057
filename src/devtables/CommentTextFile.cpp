/*
 * Moves lines between code-page text files and string lists, and builds comment entries on top of
 * the line reader. File failures come back as false with a message made from the path and the
 * system's reason, whereas lines that do not form an entry are passed over without notice.
 */
#include "devtables/CommentTextFile.h"

#include <QFile>
#include <QSaveFile>

#include "common/CodePage.h"
#include "common/FileErrorText.h"
#include "common/TextHelpers.h"
#include "devtables/TableFiles.h"

bool ReadCodePageLines(const QString& path, QStringList& lines, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = TableFileError(path, FileErrorText(file));
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll has no failure result of its own: after an error it returns what it got, so the
    // file's error state is checked.
    if (file.error() != QFileDevice::NoError) {
        if (error) *error = TableFileError(path, FileErrorText(file));
        return false;
    }
    // For example, "a\r\nb\r\n" splits into "a\r", "b\r" and "", which end up as "a" and "b"; an
    // empty file gives no lines.
    lines = CodePage::Decode(bytes).split(u'\n');
    // A final line break ends the last line; it does not start another.
    if (!lines.isEmpty() && lines.constLast().isEmpty()) lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(u'\r')) line.chop(1);
    }
    return true;
}

bool WriteCodePageLines(const QString& path, const QStringList& lines, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = TableFileError(path, FileErrorText(file));
        return false;
    }
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    const QByteArray bytes = CodePage::Encode(text);
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        if (error) *error = TableFileError(path, FileErrorText(file));
        return false;
    }
    return true;
}

bool LoadCommentTextFile(QList<CommentEntry>& entries, const QString& path, QString* error) {
    entries.clear();
    QStringList lines;
    if (!ReadCodePageLines(path, lines, error)) return false;
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        // Skips both a missing "=" (-1) and one at the start (0). In "D=a=b" the comment is "a=b".
        if (equals < 1) continue;
        QString deviceText = line.left(equals);
        RemoveBlanks(deviceText);
        if (deviceText.isEmpty()) continue;
        CommentEntry entry;
        if (!entry.device.Parse(deviceText)) continue;
        entry.comment = line.mid(equals + 1).trimmed();
        entries.append(std::move(entry));
    }
    return true;
}
