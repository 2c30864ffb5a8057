#pragma once

#include <QString>
#include <QtGlobal>

// Measures texts in the ladder editor's normal font at a given text height.
// The view measures with its font; headless code and tests use a fixed pitch.
class LdTextMeasurer {
public:
    virtual ~LdTextMeasurer() = default;
    // Width in pixels of one line of text.
    virtual qint32 TextWidth(const QString& text, qint32 textHeight) const = 0;
    // Height in pixels of the text word-wrapped into `width` pixels, with
    // lines `lineHeight` high.
    virtual qint32 WrappedHeight(const QString& text, qint32 width, qint32 lineHeight,
                                 qint32 textHeight) const = 0;
};
