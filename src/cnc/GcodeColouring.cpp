/*
 * Turns one line of text into a run of coloured segments. The scan reads the characters from left
 * to right, counts them as pending and flushes the pending run as one segment when the colour
 * changes or the line ends. Flags for comment, word and dollar text carry the state from one
 * character to the next. Each flush starts where the one before it ended, so the segments cover
 * the line without gaps or overlaps.
 */
#include "cnc/GcodeColouring.h"

namespace {

bool IsAsciiLetter(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Flushing with nothing pending adds no segment, so the scan can flush at a change of colour
// without checking first. For "X10" it yields start 0, length 1 as Letters, then start 1, length 2
// as Other.
class Scanner {
public:
    explicit Scanner(std::vector<GcodeSegment>* out) : out_(out) {}

    void Append() { ++pendingLength_; }
    void Flush(GcodeSegmentKind kind) {
        if (pendingLength_ == 0) return;
        out_->push_back({drawn_, pendingLength_, kind});
        drawn_ += pendingLength_;
        pendingLength_ = 0;
    }
    void AppendRest(int count) { pendingLength_ += count; }

private:
    std::vector<GcodeSegment>* out_;
    int drawn_ = 0;
    int pendingLength_ = 0;
};

}  // namespace

std::vector<GcodeSegment> GcodeColourSegments(QStringView line) {
    std::vector<GcodeSegment> segments;
    Scanner scan(&segments);
    bool inComment = false;
    bool inWord = false;
    bool inDollar = false;
    const int n = int(line.size());
    // The colour of what is pending before a comment starts.
    const auto pendingKind = [&] {
        if (inWord) return GcodeSegmentKind::Letters;
        if (inDollar) return GcodeSegmentKind::Dollar;
        return GcodeSegmentKind::Other;
    };
    for (int i = 0; i < n; ++i) {
        const QChar c = line[i];
        const bool last = i == n - 1;
        if (inComment) {
            scan.Append();
            if (c == u')') {
                inComment = false;
                scan.Flush(GcodeSegmentKind::Comment);
            } else if (last) {
                scan.Flush(GcodeSegmentKind::Comment);
            }
            continue;
        }
        if (c == u'(') {
            // inDollar stays set here, so text after the closing ')' counts as dollar text again
            // until the next '$'. The '(' becomes a segment of its own, and the text up to ')' a
            // second one.
            scan.Flush(pendingKind());
            inWord = false;
            scan.Append();
            inComment = true;
            scan.Flush(GcodeSegmentKind::Comment);
            continue;
        }
        if (c == u'%') {
            scan.Flush(pendingKind());
            scan.AppendRest(n - i);
            scan.Flush(GcodeSegmentKind::Comment);
            break;
        }
        if (inDollar) {
            scan.Append();
            if (c == u'$') {
                inDollar = false;
                scan.Flush(GcodeSegmentKind::Dollar);
            } else if (last) {
                scan.Flush(GcodeSegmentKind::Dollar);
            }
            continue;
        }
        if (c == u'$') {
            scan.Flush(inWord ? GcodeSegmentKind::Letters : GcodeSegmentKind::Other);
            inWord = false;
            scan.Append();
            scan.Flush(GcodeSegmentKind::Dollar);
            inDollar = true;
            continue;
        }
        if (!inWord) {
            if (IsAsciiLetter(c)) {
                scan.Flush(GcodeSegmentKind::Other);
                inWord = true;
                scan.Append();
                if (last) scan.Flush(GcodeSegmentKind::Letters);
            } else {
                scan.Append();
                if (last) scan.Flush(GcodeSegmentKind::Other);
            }
            continue;
        }
        if (IsAsciiLetter(c)) {
            scan.Append();
        } else {
            scan.Flush(GcodeSegmentKind::Letters);
            inWord = false;
            scan.Append();
        }
        if (last) scan.Flush(inWord ? GcodeSegmentKind::Letters : GcodeSegmentKind::Other);
    }
    return segments;
}
