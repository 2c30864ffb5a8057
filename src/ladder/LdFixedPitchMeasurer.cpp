#include "ladder/LdFixedPitchMeasurer.h"

#include <QStringList>
#include <algorithm>

namespace {

qint64 CharWidth(QChar c, qint32 textHeight) {
    return c.unicode() >= 0x2E80 ? textHeight : textHeight / 2;
}

}  // namespace

qint32 LdFixedPitchMeasurer::TextWidth(const QString& text, qint32 textHeight) const {
    qint64 width = 0;
    for (QChar c : text)
        width += CharWidth(c, textHeight);
    return static_cast<qint32>(std::min<qint64>(width, 0x7FFFFFFF));
}

qint32 LdFixedPitchMeasurer::WrappedHeight(const QString& text, qint32 width, qint32 lineHeight,
                                           qint32 textHeight) const {
    // Word wrap: break at blanks; a word wider than the line breaks where it
    // no longer fits. Line feeds start new lines.
    qint64 lines = 0;
    const QStringList paragraphs = text.split(u'\n');
    for (const QString& paragraph : paragraphs) {
        ++lines;
        qint64 x = 0;
        const QStringList words = paragraph.split(u' ');
        for (qsizetype w = 0; w < words.size(); ++w) {
            QString word = words[w];
            if (w + 1 < words.size()) word += u' ';
            qint64 wordWidth = 0;
            for (QChar c : word)
                wordWidth += CharWidth(c, textHeight);
            if (x > 0 && x + wordWidth > width && width > 0) {
                ++lines;
                x = 0;
            }
            for (QChar c : word) {
                const qint64 cw = CharWidth(c, textHeight);
                if (x > 0 && x + cw > width && c != u' ' && width > 0) {
                    ++lines;
                    x = 0;
                }
                x += cw;
            }
        }
    }
    // A text ending with a line feed counts that empty last line once, as
    // the split above already did.
    return static_cast<qint32>(std::min<qint64>(lines * lineHeight, 0x7FFFFFFF));
}

const LdFixedPitchMeasurer& LdFixedPitchMeasurer::Default() {
    static const LdFixedPitchMeasurer measurer;
    return measurer;
}
