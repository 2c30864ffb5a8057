#pragma once

#include <QtGlobal>

// Laying an opaque colour over a 32-bit premultiplied pixel with a level of
// coverage, in the painter's 256 steps and with its rounding: the last step
// of every pixel of the tool path's move strokes.

// x * alpha / 255 in each byte, rounded as the painter rounds.
inline quint32 ToolPathByteMul(quint32 x, quint32 alpha) {
    quint32 t = (x & 0xff00ff) * alpha;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * alpha;
    x = x + ((x >> 8) & 0xff00ff) + 0x800080;
    x &= 0xff00ff00;
    return x | t;
}

// Lays an opaque colour over a pixel with a level of coverage (0 to 255),
// as the painter does: 0 leaves the pixel as it was, 255 writes the colour;
// without a branch, which costs more here than the arithmetic. Black, the
// colour of most moves, adds nothing but its alpha.
template <bool kBlack>
inline void ToolPathLayLevel(quint32* target, quint32 pixel, quint32 level) {
    const quint32 below = ToolPathByteMul(*target, 255 - level);
    *target = below + (kBlack ? level << 24 : ToolPathByteMul(pixel, level));
}
inline void ToolPathLayLevel(quint32* target, quint32 pixel, quint32 level) {
    if ((pixel & 0xffffff) == 0) {
        ToolPathLayLevel<true>(target, pixel, level);
    } else {
        ToolPathLayLevel<false>(target, pixel, level);
    }
}
