/*
 * Blends a row of premultiplied pixels over another, in eights where the processor has AVX2 and
 * singly otherwise, with the same result either way.
 */
#include "cnc/ui/ToolPathPixelLaying.h"

namespace {

#if defined(__x86_64__)
// ToolPathLayOver eight pixels at a time; returns how many it laid.
__attribute__((target("avx2"))) qsizetype LayOverEight(quint32* below, const quint32* over,
                                                       qsizetype count) {
    const __m256i full = _mm256_set1_epi32(0x00ff00ff);
    qsizetype i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i top = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(over + i));
        __m256i* const at = reinterpret_cast<__m256i*>(below + i);
        const __m256i alpha = _mm256_srli_epi32(top, 24);
        // 255 - alpha in both halves: alpha 0x40 gives 0x00bf00bf.
        const __m256i rest =
            _mm256_sub_epi32(full, _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16)));
        // No byte carries into the next while `over` is premultiplied: its colours are at most
        // alpha, the scaled ones below at most 255 - alpha.
        _mm256_storeu_si256(
            at, _mm256_add_epi32(top, ToolPathByteMulEight(_mm256_loadu_si256(at), rest)));
    }
    return i;
}
#endif

}  // namespace

void ToolPathLayOver(quint32* below, const quint32* over, qsizetype count) {
    qsizetype i = 0;
#if defined(__x86_64__)
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide) i = LayOverEight(below, over, count);
#endif
    // Of 20 pixels, the eights leave 4 for here; without AVX2, all 20.
    for (; i < count; ++i)
        below[i] = over[i] + ToolPathByteMul(below[i], 255 - (over[i] >> 24));
}
