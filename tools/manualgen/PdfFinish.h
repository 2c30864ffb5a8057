#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

// Mends what Qt's PDF writer leaves in a finished file: the text layer of
// fonts whose glyphs several code points share, the creation date, and the
// missing outline. The file is written anew with its objects in number
// order, so that its lengths and offsets stay true.
namespace PdfFinish {

// One heading of the outline: its level (1 the document's title), its text
// and where it stands, as a page index from 0 and a height in points from
// the page's bottom.
struct OutlineEntry {
    int level = 1;
    QString title;
    int page = 0;
    double top = 0;
};

struct Fixes {
    // Code point the font's reverse map chose -> code point written. Qt's
    // writer maps each glyph back to the lowest code point that shows it,
    // which for CJK fonts is often a Kangxi radical (U+2F00-U+2FDF) or a
    // radical supplement (U+2E80-U+2EFF) in place of the ideograph written.
    QHash<char32_t, char32_t> textLayer;
    QDateTime created;  // written as the creation date, in UTC
    QList<OutlineEntry> outline;
};

// Applies `fixes` to the PDF `pdf` as Qt's writer wrote it. False, with the
// reason, when the file is not laid out as that writer lays it out.
[[nodiscard]] bool Finish(QByteArray& pdf, const Fixes& fixes, QString* error);

// The ToUnicode map `cmap` with each destination code point that `textLayer`
// names replaced by the one it maps to.
QByteArray MendToUnicodeMap(const QByteArray& cmap, const QHash<char32_t, char32_t>& textLayer);

}  // namespace PdfFinish
