/*
 * Looks up character formats by position in a fixed table, so the row order must stay: index 4 is
 * "7 E 1".
 */
#include "comm/CharFormat.h"

#include <array>

namespace {

constexpr std::array<CharFormat, 6> kFormats{{
    {8, 0, 2, "8 N 2"},
    {8, 2, 0, "8 E 1"},
    {8, 1, 0, "8 O 1"},
    {7, 0, 2, "7 N 2"},
    {7, 2, 0, "7 E 1"},
    {7, 1, 0, "7 O 1"},
}};

}  // namespace

bool IsKnownCharFormat(quint8 index) {
    return index < kFormats.size();
}

const CharFormat& CharFormatOf(quint8 index) {
    return kFormats[IsKnownCharFormat(index) ? index : 0];
}
