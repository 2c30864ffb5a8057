#pragma once

#include <QtGlobal>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

#if defined(__x86_64__)
// ToolPathByteMul for eight pixels at once (AVX2), alpha (0 to 255) given in
// both halves of each pixel's 32 bits.
__attribute__((target("avx2"))) inline __m256i ToolPathByteMulEight(__m256i x, __m256i alpha) {
    const __m256i low = _mm256_set1_epi32(0xff00ff);
    const __m256i round = _mm256_set1_epi32(0x800080);
    // Each product fits its 16 bits: the 16-bit multiply is the 32-bit one.
    __m256i t = _mm256_mullo_epi16(_mm256_and_si256(x, low), alpha);
    t = _mm256_srli_epi32(
        _mm256_add_epi32(_mm256_add_epi32(t, _mm256_and_si256(_mm256_srli_epi32(t, 8), low)),
                         round),
        8);
    t = _mm256_and_si256(t, low);
    __m256i u = _mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi32(x, 8), low), alpha);
    u = _mm256_add_epi32(_mm256_add_epi32(u, _mm256_and_si256(_mm256_srli_epi32(u, 8), low)),
                         round);
    u = _mm256_and_si256(u, _mm256_set1_epi32(int(0xff00ff00u)));
    return _mm256_or_si256(u, t);
}
#endif

// Lays `count` premultiplied pixels over as many others, as the painter lays
// one picture over another: each pixel over, plus the one below less the
// over pixel's alpha.
void ToolPathLayOver(quint32* below, const quint32* over, qsizetype count);
