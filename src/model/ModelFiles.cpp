#include "model/ModelFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace ModelFiles {

namespace {

bool StartsWithDrive(const QString& part) {
    return part.size() >= 2 && part[1] == QLatin1Char(':') && part[0].isLetter() &&
           part[0].unicode() < 128;
}

// The entry of `dir` that matches `part`: exact first, else ignoring case.
QString MatchEntry(const QString& dir, const QString& part) {
    if (QFileInfo::exists(dir + QLatin1Char('/') + part)) return part;
    const QStringList entries = QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(part, Qt::CaseInsensitive) == 0) return entry;
    return part;
}

}  // namespace

QString ResolveUnder(const QString& dir, const QString& name) {
    QString normalised = name;
    normalised.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList parts = normalised.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (!parts.isEmpty() && StartsWithDrive(parts.first())) parts.first().remove(0, 2);

    QString path = dir;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    for (const QString& raw : parts) {
        const QString part = raw.trimmed();
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) continue;
        path += QLatin1Char('/') + MatchEntry(path, part);
    }
    return path;
}

}  // namespace ModelFiles
