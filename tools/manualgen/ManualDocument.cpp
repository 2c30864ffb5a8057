#include "ManualDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

namespace ManualDocument {

namespace {

const QString kContentsMarker = QStringLiteral("[目录]");
constexpr double kMarginMm = 20.0;
// The text column of an A4 page within the margins, in the 96-per-inch
// pixels that pictures are measured in.
constexpr double kColumnWidth = (210.0 - 2 * kMarginMm) / 25.4 * 96.0;

// The chapters (level-2 headings) of the Markdown text as a numbered list.
QString ContentsList(const QString& markdown) {
    static const QRegularExpression chapter(QStringLiteral("^## +(.+)$"),
                                            QRegularExpression::MultilineOption);
    QString list;
    int number = 0;
    for (auto it = chapter.globalMatch(markdown); it.hasNext();) {
        const QString text = it.next().captured(1).trimmed();
        list += QStringLiteral("%1. %2\n").arg(++number).arg(text);
    }
    return list;
}

// Pictures keep their proportions and are no wider than the column.
bool FitPictures(QTextDocument& document, const QString& folder, QString* error) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat()) continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QString path = QUrl(format.name()).isRelative()
                                     ? folder + u'/' + format.name()
                                     : QUrl(format.name()).toLocalFile();
            const QImage image(path);
            if (image.isNull()) {
                if (error) *error = QStringLiteral("missing picture: %1").arg(path);
                return false;
            }
            // Held by the document itself: the copy that printing lays out
            // finds it there.
            document.addResource(QTextDocument::ImageResource, QUrl(format.name()), image);
            const double width = std::min<double>(image.width(), kColumnWidth);
            format.setWidth(width);
            format.setHeight(width * image.height() / image.width());
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
    return true;
}

// Every chapter starts on a new page.
void BreakBeforeChapters(QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 2) continue;
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(block).setBlockFormat(format);
    }
}

}  // namespace

QStringList Headings(const QTextDocument& document) {
    QStringList headings;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() > 0) headings.append(block.text());
    return headings;
}

bool Load(const QString& markdownPath, QTextDocument& document, QString* error) {
    QFile file(markdownPath);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("cannot read %1").arg(markdownPath);
        return false;
    }
    QString markdown = QString::fromUtf8(file.readAll());
    markdown.replace(kContentsMarker, ContentsList(markdown));
    const QString folder = QFileInfo(markdownPath).absolutePath();
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSizeF(10.5);
    document.setDefaultFont(font);
    document.setBaseUrl(QUrl::fromLocalFile(folder + u'/'));
    document.setMetaInformation(QTextDocument::DocumentUrl,
                                QUrl::fromLocalFile(folder + u'/').toString());
    document.setMarkdown(markdown);
    BreakBeforeChapters(document);
    return FitPictures(document, folder, error);
}

bool WritePdf(const QTextDocument& document, const QString& title, const QString& pdfPath,
              QString* error) {
    QPdfWriter writer(pdfPath);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Korvane"));
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                     QPageLayout::Millimeter));
    document.print(&writer);
    if (!QFileInfo(pdfPath).isFile() || QFileInfo(pdfPath).size() == 0) {
        if (error) *error = QStringLiteral("cannot write %1").arg(pdfPath);
        return false;
    }
    return true;
}

}  // namespace ManualDocument
