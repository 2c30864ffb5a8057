#pragma once

#include "ladder/LdTextMeasurer.h"

// Measures with a fixed pitch: full-width characters take the text height,
// the others half of it. Used where no display font exists.
class LdFixedPitchMeasurer : public LdTextMeasurer {
public:
    qint32 TextWidth(const QString& text, qint32 textHeight) const override;
    qint32 WrappedHeight(const QString& text, qint32 width, qint32 lineHeight,
                         qint32 textHeight) const override;
    // The measurer used when metrics name none.
    static const LdFixedPitchMeasurer& Default();
};
