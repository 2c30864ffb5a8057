/*
 * Carries comments to and from files as lines of the form device=comment. The file name's
 * extension chooses between a text file and an archive, but both hold the same lines, so building
 * and parsing them is shared. Import reads the whole file before it touches the table, then checks
 * each line by itself and hands the good ones to SetComment; a rejected line is reported and the
 * rest still goes in.
 */
#include <QDir>
#include <algorithm>

#include "common/Archive.h"
#include "common/TextHelpers.h"
#include "devtables/CMemCom.h"
#include "devtables/CommentTextFile.h"
#include "devtables/DevTablesTexts.h"
#include "devtables/TableFiles.h"
#include "model/CMemLib.h"
#include "output/OutputList.h"

namespace {

// Kinds whose comments the exchange files never hold.
bool IsLeftOutOfExport(quint8 kind) {
    return kind == 4 || kind == 6;
}

// Stores the number of lines and then each line with a line feed at its end. Import trims every
// line, so the line feed does not end up in a comment.
bool WriteCommentArchive(const QString& path, const QStringList& lines, QString* error) {
    return WriteArchiveFile(
        path,
        [&lines](Archive& ar) {
            ar.WriteU32(quint32(lines.size()));
            for (const QString& line : lines)
                ar.WriteString(line + u'\n');
        },
        error);
}

// Reads every line of a comment archive; false when the file cannot be
// opened or its contents are damaged.
bool ReadCommentArchive(const QString& path, QStringList& lines, QString* error) {
    return ReadArchiveFile(
        path,
        [&lines](Archive& ar) {
            lines = ar.ReadList<QString>(1, [](Archive& a) { return a.ReadString(); });
        },
        TableFileError(path, DevTablesTexts::kOpenFileFailed.toString()), error);
}

void AddLine(OutputList& output, const QString& text, OutputImage image) {
    OutputLine line;
    line.text = text;
    line.image = image;
    output.Add(std::move(line));
}

}  // namespace

// A dot before the last slash belongs to a folder: "v1.2/list" has its dot at 2 and its slash at 4
// and is no text form, while "v1.2/list.TXT" is one. Both kinds of slash count on every platform.
bool CMemCom::IsTextForm(const QString& path) {
    const qsizetype dot = path.lastIndexOf(u'.');
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    if (dot < 0 || dot < slash) return false;
    return QStringView(path).mid(dot + 1).compare(u"txt", Qt::CaseInsensitive) == 0;
}

QStringList CMemCom::ExportLines() const {
    QStringList lines;
    for (const CommentGroup& group : groups_) {
        if (IsLeftOutOfExport(group.kind)) continue;
        for (const CommentEntry& entry : group.entries)
            lines.append(entry.device.Format() + u'=' + entry.comment);
    }
    return lines;
}

// The lines are complete before the file is created, and the writer fills `error`.
ExchangeResult CMemCom::ExportFile(const QString& path, QString* error) const {
    const QStringList lines = ExportLines();
    const bool written = IsTextForm(path) ? WriteCodePageLines(path, lines, error)
                                          : WriteCommentArchive(path, lines, error);
    return written ? ExchangeResult::Done : ExchangeResult::CreateFailed;
}

ExchangeResult CMemCom::ImportFile(const QString& path, const CMemLib& memLib, OutputList& output,
                                   QString* error) {
    output.Clear();
    AddLine(output, DevTablesTexts::kImportingComments.toString(), kImagePlain);
    AddLine(output, QDir::toNativeSeparators(path), kImagePlain);

    QStringList lines;
    const bool read = IsTextForm(path) ? ReadCodePageLines(path, lines, error)
                                       : ReadCommentArchive(path, lines, error);
    if (!read) {
        AddLine(output, DevTablesTexts::kOpenFileFailed.toString(), kImageCommentFile);
        return ExchangeResult::OpenFailed;
    }

    bool rejected = false;
    // Rejecting notes the reason and lets the loop go on; the flag decides the final result.
    const auto reject = [&](qsizetype lineNumber, const QString& reason) {
        AddLine(output, DevTablesTexts::kLineError.arg(QString::number(lineNumber), reason),
                kImageCommentFile);
        rejected = true;
    };
    // Blank lines are skipped but still counted, so the reported number, i + 1, matches the line
    // in the file.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty()) continue;
        // The first equals sign ends the device, so a comment may contain more of them: "D10=a=b"
        // sets "a=b" for D10.
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) {
            reject(i + 1, DevTablesTexts::kMissingEquals.toString());
            continue;
        }
        QString deviceText = line.left(equals);
        // Blanks anywhere in the device text are removed, so "D 10 = a" names D10.
        RemoveBlanks(deviceText);
        // A line such as "=note" names no device and is passed over without being reported.
        if (deviceText.isEmpty()) continue;
        CommentEntry entry;
        QString parseError;
        if (!entry.device.Parse(deviceText, &parseError)) {
            reject(i + 1, parseError);
            continue;
        }
        // Comments of system kinds belong to the model's file and would be replaced at its next
        // load, so they are refused here.
        if (memLib.IsSystemKind(entry.device.GetKind())) {
            reject(i + 1, DevTablesTexts::kSystemDeviceComment.toString());
            continue;
        }
        // Blanks inside the comment are part of it; only the ends are trimmed.
        entry.comment = line.mid(equals + 1).trimmed();
        // If a device occurs twice, the later text wins unless it is empty. An empty text adds an
        // entry for a new device but leaves an existing comment alone.
        SetComment(entry);
    }
    // Written after rejected lines as well; the result tells the two cases apart.
    AddLine(output, DevTablesTexts::kImportDone.toString(), kImagePlain);
    return rejected ? ExchangeResult::PartlyImported : ExchangeResult::Done;
}
