#pragma once

#include <QStringView>
#include <vector>

// The colour classes of the G-code editor's text.
enum class GcodeSegmentKind {
    Letters,  // runs of letters: black
    Other,    // digits, signs, points, blanks and other symbols: olive
    Dollar,   // from a '$' to the next '$': dark blue
    Comment,  // from '(' to ')', or from '%' to the end of the line: green, italic
};

struct GcodeSegment {
    int start = 0;
    int length = 0;
    GcodeSegmentKind kind = GcodeSegmentKind::Other;
    friend bool operator==(const GcodeSegment&, const GcodeSegment&) = default;
};

// Cuts one line into coloured segments in one scan, left to right. No state
// carries from one line to the next.
std::vector<GcodeSegment> GcodeColourSegments(QStringView line);
