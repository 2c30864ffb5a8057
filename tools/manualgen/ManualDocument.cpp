#include "ManualDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>

#include "PdfFinish.h"

namespace ManualDocument {

namespace {

const QString kContentsMarker = QStringLiteral("[目录]");
const QString kContentsTitle = QStringLiteral("目录");
const QString kPageNumberFormat = QStringLiteral("第 %1 页 / 共 %2 页");

// The page: A4 with 20 mm margins; the page number stands in the bottom
// margin. Lengths of the layout are in the 96-per-inch pixels that the text
// document and the pictures are measured in.
constexpr double kPageWidthMm = 210.0;
constexpr double kPageHeightMm = 297.0;
constexpr double kMarginMm = 20.0;
constexpr double kPixelsPerMm = 96.0 / 25.4;
constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kColumnWidth = (kPageWidthMm - 2 * kMarginMm) * kPixelsPerMm;
constexpr double kBodyHeight = (kPageHeightMm - 2 * kMarginMm) * kPixelsPerMm;
// A picture takes at most this share of a page's height, so that it leaves
// room for its caption and never needs more than one page.
constexpr double kPictureHeightShare = 0.6;
constexpr int kWriterResolution = 1200;

// Marks of the blocks the layout treats specially.
constexpr int kContentsEntry = QTextFormat::UserProperty + 1;  // heading's index + 1
constexpr int kPictureBlock = QTextFormat::UserProperty + 2;
constexpr int kCodeLine = QTextFormat::UserProperty + 3;

// Code examples are set in the monospaced face of the body's family, so
// that a comment in Chinese keeps the width of its characters.
const QString kCodeFamily = QStringLiteral("Noto Sans Mono CJK SC");

// Pairs of "~" are plain text in a manual ("1~4 个"), not strikethrough.
constexpr int kStrikethroughFeature = 0x0200;

// Each picture's description in the Markdown text, by the name it is
// written with.
QHash<QString, QString> PictureCaptions(const QString& markdown) {
    static const QRegularExpression picture(QStringLiteral("!\\[([^\\]]*)\\]\\(([^)\\s]+)\\)"));
    QHash<QString, QString> captions;
    for (auto it = picture.globalMatch(markdown); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        captions.insert(match.captured(2), match.captured(1));
    }
    return captions;
}

QString PicturePath(const QString& name, const QString& folder, const QString& pictureDir) {
    if (!QUrl(name).isRelative()) return QUrl(name).toLocalFile();
    if (!pictureDir.isEmpty()) {
        const QString generated = pictureDir + u'/' + QFileInfo(name).fileName();
        if (QFileInfo::exists(generated)) return generated;
    }
    return folder + u'/' + name;
}

// Pictures keep their proportions, fit the column and a share of the page,
// stand centred in a paragraph of their own and carry their description as
// a caption beneath.
bool FitPictures(QTextDocument& document, const QString& folder, const QString& pictureDir,
                 const QHash<QString, QString>& captions, QString* error) {
    // The pictures first, then their formats: changing a fragment's format
    // while walking the fragments would change what the walk stands on.
    struct Picture {
        int position;
        int length;
        QTextImageFormat format;
    };
    QList<Picture> pictures;
    QList<int> pictureBlocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat()) continue;
            pictures.append(
                {fragment.position(), fragment.length(), fragment.charFormat().toImageFormat()});
            if (!pictureBlocks.contains(block.blockNumber()))
                pictureBlocks.append(block.blockNumber());
        }
    }
    for (Picture& picture : pictures) {
        QTextImageFormat& format = picture.format;
        const QString path = PicturePath(format.name(), folder, pictureDir);
        QImage image(path);
        if (image.isNull()) {
            if (error) *error = QStringLiteral("missing picture: %1").arg(path);
            return false;
        }
        // Screenshots are opaque: without an alpha channel the PDF holds
        // one image each, not an image and its mask.
        if (image.hasAlphaChannel()) {
            QImage opaque(image.size(), QImage::Format_RGB32);
            opaque.fill(Qt::white);
            QPainter painter(&opaque);
            painter.drawImage(0, 0, image);
            painter.end();
            image = opaque;
        }
        // Held by the document itself under the name it resolves to.
        document.addResource(QTextDocument::ImageResource,
                             document.baseUrl().resolved(QUrl(format.name())), image);
        double width = std::min<double>(image.width(), kColumnWidth);
        double height = width * image.height() / image.width();
        if (height > kBodyHeight * kPictureHeightShare) {
            height = kBodyHeight * kPictureHeightShare;
            width = height * image.width() / image.height();
        }
        format.setWidth(width);
        format.setHeight(height);
        QTextCursor cursor(&document);
        cursor.setPosition(picture.position);
        cursor.setPosition(picture.position + picture.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
    // From the last: a caption added after a picture moves the blocks below.
    for (auto number = pictureBlocks.crbegin(); number != pictureBlocks.crend(); ++number) {
        const QTextBlock block = document.findBlockByNumber(*number);
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        format.setAlignment(Qt::AlignHCenter);
        format.setProperty(kPictureBlock, true);
        format.setTopMargin(8);
        format.setBottomMargin(2);
        cursor.setBlockFormat(format);
        QString caption;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                caption = captions.value(it.fragment().charFormat().toImageFormat().name());
        if (caption.isEmpty()) continue;
        cursor.movePosition(QTextCursor::EndOfBlock);
        QTextBlockFormat captionFormat;
        captionFormat.setAlignment(Qt::AlignHCenter);
        captionFormat.setTopMargin(2);
        captionFormat.setBottomMargin(12);
        QTextCharFormat captionText;
        QFont font = document.defaultFont();
        font.setPointSizeF(font.pointSizeF() * 0.9);
        captionText.setFont(font);
        captionText.setForeground(QColor(64, 64, 64));
        cursor.insertBlock(captionFormat, captionText);
        cursor.insertText(QStringLiteral("图：") + caption);
    }
    return true;
}

bool IsCodeLine(const QTextBlock& block) {
    const QTextBlockFormat format = block.blockFormat();
    return format.hasProperty(QTextFormat::BlockCodeLanguage) ||
           format.hasProperty(QTextFormat::BlockCodeFence);
}

// Words of a code line that stand apart by more than one space: a PDF
// viewer takes the gap for a gutter between columns and copies all that
// stands left of it before all that stands right of it, so that a pasted
// example is no longer the lines written. The indent in front is no gap.
bool HasWideGap(const QString& line) {
    static const QRegularExpression gap(QStringLiteral("\\S(?: {2,}|[ \\t]*\\t[ \\t]*)\\S"));
    return gap.match(line).hasMatch();
}

// Each line of a code example is a paragraph of its own in the monospaced
// face, indented, never wrapped, and kept on one page with the rest of its
// example. False, naming the line, when a line puts more than one space
// between its words.
bool FormatCodeExamples(QTextDocument& document, QString* error) {
    QTextCharFormat code;
    code.setFontFamilies({kCodeFamily});
    code.setFontFixedPitch(true);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!IsCodeLine(block)) continue;
        if (HasWideGap(block.text())) {
            if (error)
                *error = QStringLiteral(
                             "code line \"%1\" puts more than one space between "
                             "its words: PDF viewers copy such lines column by column")
                             .arg(block.text());
            return false;
        }
        const bool first = !IsCodeLine(block.previous());
        const bool last = !IsCodeLine(block.next());
        QTextBlockFormat format = block.blockFormat();
        format.setNonBreakableLines(true);
        format.setLeftMargin(24);
        format.setTopMargin(first ? 6 : 0);
        format.setBottomMargin(last ? 10 : 0);
        format.setBackground(QColor(244, 244, 244));
        format.setProperty(kCodeLine, true);
        QTextCursor cursor(block);
        cursor.setBlockFormat(format);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(code);
    }
    return true;
}

// Tables stand apart from the text around them, with room in their cells.
void SpaceTables(QTextDocument& document) {
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table) continue;
        QTextTableFormat format = table->format();
        format.setTopMargin(14);
        format.setBottomMargin(14);
        format.setCellPadding(4);
        format.setCellSpacing(0);
        format.setBorder(1);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderBrush(QColor(150, 150, 150));
        format.setBorderCollapse(false);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        table->setFormat(format);
    }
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

// The contents list in place of the marker: the chapters and their
// sections, each with its page number at the right (filled in by the
// layout).
void InsertContents(QTextDocument& document) {
    QTextBlock marker;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.text().trimmed() == kContentsMarker) marker = block;
    if (!marker.isValid()) return;
    QList<std::pair<int, QString>> entries;
    int index = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level == 0) continue;
        ++index;
        if (block.position() > marker.position() && (level == 2 || level == 3))
            entries.append({level, QString::number(index)});
    }
    QTextCursor cursor(marker);
    cursor.select(QTextCursor::BlockUnderCursor);
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextBlockFormat title;
    title.setTopMargin(12);
    title.setBottomMargin(6);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.setBlockFormat(title);
    cursor.insertText(kContentsTitle, bold);
    const QStringList headings = Headings(document);
    for (const auto& [level, number] : entries) {
        QTextBlockFormat format;
        // The tab stands from the indented start of the text.
        const double indent = (level - 2) * document.indentWidth();
        format.setTabPositions(
            {QTextOption::Tab(kColumnWidth - 4 - indent, QTextOption::RightTab)});
        format.setIndent(level - 2);
        format.setProperty(kContentsEntry, number.toInt());
        format.setTopMargin(level == 2 ? 2 : 0);
        cursor.insertBlock(format, QTextCharFormat());
        cursor.insertText(headings.value(number.toInt() - 1) + QStringLiteral("\t0"));
    }
}

// Where a line of a block stands in the document, from its top.
double LineTop(const QTextDocument& document, const QTextBlock& block, int line) {
    const QRectF rect = document.documentLayout()->blockBoundingRect(block);
    const QTextLayout* layout = block.layout();
    return rect.top() - layout->boundingRect().top() + layout->lineAt(line).y();
}

int PageOf(double y) {
    return int(std::floor((y + 1.0) / kBodyHeight));
}

int FirstPage(const QTextDocument& document, const QTextBlock& block) {
    return PageOf(LineTop(document, block, 0));
}

int LastPage(const QTextDocument& document, const QTextBlock& block) {
    return PageOf(LineTop(document, block, block.layout()->lineCount() - 1));
}

bool StartsPage(const QTextDocument& document, const QTextBlock& block) {
    const double top = LineTop(document, block, 0);
    return top - PageOf(top) * kBodyHeight < 30;
}

bool InTable(const QTextBlock& block) {
    return QTextCursor(block).currentTable() != nullptr;
}

// Headings and pictures stay with what follows them, and the lines of a
// code example with one another.
bool KeepsWithNext(const QTextBlock& block) {
    const QTextBlockFormat format = block.blockFormat();
    return format.headingLevel() > 0 || format.hasProperty(kPictureBlock) ||
           (format.hasProperty(kCodeLine) && block.next().isValid() &&
            block.next().blockFormat().hasProperty(kCodeLine));
}

// A new page before `block`, or before the headings and picture that lead
// to it, so that they move with it. False when there is one already.
bool BreakBefore(const QTextDocument& document, QTextBlock block) {
    while (block.previous().isValid() && KeepsWithNext(block.previous()) &&
           !StartsPage(document, block))
        block = block.previous();
    QTextBlockFormat format = block.blockFormat();
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) return false;
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(block).setBlockFormat(format);
    return true;
}

// One fault of the page breaks mended: a heading or picture parted from
// what follows it, a line across the end of a page, or a paragraph leaving
// a single line on a page. False when there is none.
bool MendOneBreak(QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!block.layout() || block.layout()->lineCount() == 0 || InTable(block)) continue;
        if (StartsPage(document, block)) continue;
        const QTextBlock next = block.next();
        if (KeepsWithNext(block) && next.isValid() && next.layout() &&
            next.layout()->lineCount() > 0 &&
            LastPage(document, block) != FirstPage(document, next)) {
            if (BreakBefore(document, block)) return true;
        }
        const int lines = block.layout()->lineCount();
        // A line the layout left across the end of a page (it happens
        // right after a picture) would be cut in two.
        for (int i = 0; i < lines; ++i) {
            const double top = LineTop(document, block, i);
            if (PageOf(top) != PageOf(top + block.layout()->lineAt(i).height() - 2) &&
                BreakBefore(document, block))
                return true;
        }
        if (lines > 1 && FirstPage(document, block) != LastPage(document, block)) {
            const int split = FirstPage(document, block);
            int before = 0;
            for (int i = 0; i < lines; ++i)
                if (PageOf(LineTop(document, block, i)) == split) ++before;
            if (before == 1 || lines - before == 1) {
                if (BreakBefore(document, block)) return true;
            }
        }
    }
    return false;
}

struct Heading {
    QTextBlock block;
    int level;
};

QList<Heading> HeadingBlocks(const QTextDocument& document) {
    QList<Heading> headings;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (const int level = block.blockFormat().headingLevel(); level > 0)
            headings.append({block, level});
    return headings;
}

// Writes the page numbers of the headings into the contents list; true when
// one of them changed.
bool FillContents(QTextDocument& document) {
    const QList<Heading> headings = HeadingBlocks(document);
    bool changed = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int index = block.blockFormat().property(kContentsEntry).toInt();
        if (index <= 0 || index > headings.size()) continue;
        const QString page = QString::number(FirstPage(document, headings[index - 1].block) + 1);
        const QString text = block.text();
        const qsizetype tab = text.lastIndexOf(u'\t');
        if (text.mid(tab + 1) == page) continue;
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + int(tab) + 1);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(page);
        changed = true;
    }
    return changed;
}

// Lays the document out on pages until its breaks and its contents list
// agree with each other.
void Paginate(QTextDocument& document) {
    document.setDocumentMargin(0);
    document.setPageSize(QSizeF(kColumnWidth, kBodyHeight));
    for (int round = 0; round < 500; ++round) {
        (void)document.pageCount();  // lays the document out
        if (MendOneBreak(document)) continue;
        if (!FillContents(document)) return;
    }
}

// Characters the fonts' reverse maps put in place of what was written: each
// glyph goes back to the lowest code point that shows it, which is a Kangxi
// radical or radical supplement in place of the ideograph that shares its
// glyph, or a TAB in place of a space. A glyph that several written
// characters share goes back to the highest of them that is not a control
// character.
QHash<char32_t, char32_t> TextLayerFixes(const QTextDocument& document) {
    QList<char32_t> written;
    for (char32_t c : document.toPlainText().toUcs4())
        if (!written.contains(c)) written.append(c);
    std::sort(written.begin(), written.end());
    QString bmp;
    for (char16_t c = 0; c < 0xD800; ++c)
        bmp.append(QChar(c));
    QHash<char32_t, char32_t> fixes;
    QFont bold = document.defaultFont();
    bold.setWeight(QFont::Bold);
    for (const QFont& font : {document.defaultFont(), bold, QFont(kCodeFamily),
                              QFontDatabase::systemFont(QFontDatabase::FixedFont)}) {
        const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::SimplifiedChinese);
        if (!raw.isValid()) continue;
        QHash<quint32, char32_t> byGlyph;
        for (char32_t c : written) {
            const QList<quint32> glyphs = raw.glyphIndexesForString(QString::fromUcs4(&c, 1));
            if (glyphs.size() != 1 || glyphs[0] == 0) continue;
            const char32_t held = byGlyph.value(glyphs[0], 0);
            if (held == 0 || c >= 0x20) byGlyph.insert(glyphs[0], c);
        }
        QList<quint32> glyphs(bmp.size());
        int count = int(glyphs.size());
        if (!raw.glyphIndexesForChars(bmp.constData(), int(bmp.size()), glyphs.data(), &count))
            continue;
        for (int c = 0; c < count; ++c) {
            const char32_t meant = byGlyph.value(glyphs[c], 0);
            if (glyphs[c] != 0 && meant != 0 && meant != char32_t(c) &&
                !fixes.contains(char32_t(c)))
                fixes.insert(char32_t(c), meant);
        }
    }
    return fixes;
}

QList<PdfFinish::OutlineEntry> Outline(const QTextDocument& document) {
    QList<PdfFinish::OutlineEntry> outline;
    for (const Heading& heading : HeadingBlocks(document)) {
        const double top = LineTop(document, heading.block, 0);
        const int page = PageOf(top);
        const double mm = kMarginMm + (top - page * kBodyHeight) / kPixelsPerMm;
        outline.append(
            {heading.level, heading.block.text(), page, (kPageHeightMm - mm) * kPointsPerMm});
    }
    return outline;
}

void PaintPages(QTextDocument& document, QPdfWriter& writer) {
    QPainter painter(&writer);
    const double scale = kWriterResolution / 96.0;
    const int pages = document.pageCount();
    // In pixels of the layout: the painter's scale makes them the writer's.
    QFont numberFont = document.defaultFont();
    numberFont.setPixelSize(12);
    const double margin = kMarginMm * kPixelsPerMm;
    for (int page = 0; page < pages; ++page) {
        if (page > 0) writer.newPage();
        painter.save();
        painter.scale(scale, scale);
        painter.translate(margin, margin - page * kBodyHeight);
        const QRectF body(0, page * kBodyHeight, kColumnWidth, kBodyHeight);
        painter.setClipRect(body);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = body;
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter, context);
        painter.restore();

        painter.save();
        painter.scale(scale, scale);
        painter.setFont(numberFont);
        painter.setPen(Qt::black);
        painter.drawText(
            QRectF(margin, margin + kBodyHeight + 6 * kPixelsPerMm, kColumnWidth, 8 * kPixelsPerMm),
            Qt::AlignRight | Qt::AlignTop, kPageNumberFormat.arg(page + 1).arg(pages));
        painter.restore();
    }
}

}  // namespace

QStringList Headings(const QTextDocument& document) {
    QStringList headings;
    for (const Heading& heading : HeadingBlocks(document))
        headings.append(heading.block.text());
    return headings;
}

bool Load(const QString& markdownPath, const QString& pictureDir, QTextDocument& document,
          QString* error) {
    QFile file(markdownPath);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("cannot read %1").arg(markdownPath);
        return false;
    }
    const QString markdown = QString::fromUtf8(file.readAll());
    const QString folder = QFileInfo(markdownPath).absolutePath();
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSizeF(10.5);
    // Latin text takes the glyphs the font's character map names: shaped,
    // a digit after a letter ("F7") took a glyph that maps back to no
    // character, and the PDF's text lost it.
    font.setStyleStrategy(QFont::PreferNoShaping);
    document.setDefaultFont(font);
    document.setBaseUrl(QUrl::fromLocalFile(folder + u'/'));
    document.setMarkdown(markdown,
                         QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub &
                                                         ~kStrikethroughFeature));
    if (!FormatCodeExamples(document, error)) return false;
    SpaceTables(document);
    BreakBeforeChapters(document);
    if (!FitPictures(document, folder, pictureDir, PictureCaptions(markdown), error)) return false;
    InsertContents(document);
    return true;
}

bool WritePdf(QTextDocument& document, const QString& title, const QDateTime& created,
              const QString& pdfPath, QString* error) {
    Paginate(document);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Korvane"));
        writer.setResolution(kWriterResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        PaintPages(document, writer);
    }
    QByteArray pdf = buffer.data();
    PdfFinish::Fixes fixes;
    fixes.textLayer = TextLayerFixes(document);
    fixes.created = created;
    fixes.outline = Outline(document);
    if (!PdfFinish::Finish(pdf, fixes, error)) return false;
    QSaveFile out(pdfPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size() || !out.commit()) {
        if (error) *error = QStringLiteral("cannot write %1").arg(pdfPath);
        return false;
    }
    return true;
}

QDateTime CreationDate() {
    bool ok = false;
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").trimmed().toLongLong(&ok);
    if (ok && epoch >= 0) return QDateTime::fromSecsSinceEpoch(epoch, Qt::UTC);
    return QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
}

}  // namespace ManualDocument
