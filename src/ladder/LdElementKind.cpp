/*
 * Sorts an instruction code into one of four element kinds by looking it up in tables of code
 * ranges. The tables are tried in turn, and a code found in none of them counts as a box.
 */
#include "ladder/LdElementKind.h"

namespace {

struct CodeRange {
    quint16 first;
    quint16 last;
    // Must not be 0, since InRanges divides by it. A single code has equal ends and step 1.
    quint16 step;
};

constexpr CodeRange kContactCodes[] = {
    {172, 174, 1},           {181, 186, 1},
    {202, 203, 1},           {2220, 2222, 1},
    {2229, 2234, 1},         {2250, 2251, 1},
    {2256, 2261, 1},         {3840, 3841, 1},
    {3850, 3851, 1},         {0x2000, 0x3000, 0x1000},
    {0xD000, 0xD100, 0x100}, {0xDA00, 0xDB00, 0x100},
    {0xFF05, 0xFF05, 1},
};

constexpr CodeRange kCoilCodes[] = {
    {3, 3, 1}, {2051, 2051, 1}, {3847, 3848, 1}, {0xA000, 0xB000, 0x1000}, {0xD700, 0xD800, 0x100},
};

constexpr CodeRange kSeriesContactCodes[] = {
    {175, 180, 1},           {187, 198, 1},
    {204, 207, 1},           {2223, 2228, 1},
    {2235, 2246, 1},         {2252, 2255, 1},
    {2262, 2273, 1},         {3842, 3845, 1},
    {3852, 3855, 1},         {0x4000, 0x7000, 0x1000},
    {0xD200, 0xD500, 0x100}, {0xDC00, 0xDF00, 0x100},
    {0xFF00, 0xFF04, 1},
};

template <std::size_t N>
bool InRanges(quint16 code, const CodeRange (&ranges)[N]) {
    for (const CodeRange& r : ranges) {
        // Both ends belong to the range, and the step picks codes within it: in 0xD200 to 0xD500
        // with step 0x100, 0xD300 matches but 0xD301 does not.
        if (code >= r.first && code <= r.last && (code - r.first) % r.step == 0) return true;
    }
    return false;
}

}  // namespace

LdElementKind LdElementKindFromCode(quint16 code) {
    if (InRanges(code, kContactCodes)) return LdElementKind::Contact;
    if (InRanges(code, kCoilCodes)) return LdElementKind::Coil;
    if (InRanges(code, kSeriesContactCodes)) return LdElementKind::SeriesContact;
    return LdElementKind::Box;
}
