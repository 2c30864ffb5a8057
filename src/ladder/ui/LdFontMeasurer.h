#pragma once

#include <QFont>

#include "ladder/LdTextMeasurer.h"

// Measures ladder texts with the editor's font ("Courier New", text height
// - 2 pixels), as the view draws them.
class LdFontMeasurer : public LdTextMeasurer {
public:
    qint32 TextWidth(const QString& text, qint32 textHeight) const override;
    qint32 WrappedHeight(const QString& text, qint32 width, qint32 lineHeight,
                         qint32 textHeight) const override;
    // The normal or bold font of the editor at a text height.
    static QFont EditorFont(qint32 textHeight, bool bold = false);
    // The same face at a pixel size of its own.
    static QFont EditorFontOfSize(qint32 pixelSize, bool bold = false);
};
