/*
 * Walks the lines in order with one working line that carries the state in force: G code, values,
 * modal flags and start position. For each line it moves the start to the end of the previous
 * move, then either takes over the stored words or parses the text again, and copies the working
 * line back into the store. A line with errors is marked invalid and leaves no trace in the
 * working line, so the following lines build on the last valid one.
 */
#include "cnc/GCodeInterpreter.h"

#include <vector>

#include "cnc/CncMotion.h"
#include "cnc/GCodeParser.h"

namespace {
// The start of the next line: the end of the last move on all eight axes.
// Lines without words (empty or comment only) made no move.
void AdvanceStart(CncLine& work) {
    if (work.wordMask == 0 || work.g > 3) return;
    static constexpr int kSlots[CncLine::kStartCount] = {CncLine::kX, CncLine::kY, CncLine::kZ,
                                                         CncLine::kA, CncLine::kB, CncLine::kC,
                                                         CncLine::kP, CncLine::kQ};
    const bool incremental = (work.modalFlags & CncLine::kIncremental) != 0;
    for (int axis = 0; axis < CncLine::kStartCount; ++axis) {
        const float value = work.values[static_cast<size_t>(kSlots[axis])];
        float& start = work.start[static_cast<size_t>(axis)];
        // With start X 10 and an X value of 5, the next line starts at 15 in incremental mode and
        // at 5 in absolute mode.
        start = incremental ? start + value : value;
    }
}

// A stored result still holds when nothing it was computed from changed:
// the G code in force for a line without a G word, the plane for an arc.
// An E word keeps the other E slot from the context, so it is parsed again.
bool CanTakeOver(const CncLine& line, const CncLine& work) {
    if (!line.valid || line.Has('E')) return false;
    if (!line.Has('G') && line.g != work.g) return false;
    if ((line.g == 2 || line.g == 3) &&
        (line.modalFlags & CncLine::kPlaneMask) != (work.modalFlags & CncLine::kPlaneMask))
        return false;
    return true;
}

void TakeOver(const CncLine& line, CncLine& work, CncExtents& extents) {
    work.wordMask = line.wordMask;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        // Words not written on the line keep the value carried in work. After an edit further up
        // changes X, a stored line with just Y keeps its Y and gets the new X.
        if (!line.Has(letter)) continue;
        if (letter == 'G') {
            work.g = line.g;
        } else if (letter == 'N') {
            work.n = line.n;
        } else if (letter == 'E') {
            work.values[CncLine::kEPositive] = line.values[CncLine::kEPositive];
            work.values[CncLine::kENegative] = line.values[CncLine::kENegative];
        } else {
            const int slot = CncLine::SlotOf(letter);
            if (slot >= 0)
                work.values[static_cast<size_t>(slot)] = line.values[static_cast<size_t>(slot)];
        }
    }
    if (line.g == 17 || line.g == 18 || line.g == 19)
        work.modalFlags =
            (work.modalFlags & ~CncLine::kPlaneMask) | (line.modalFlags & CncLine::kPlaneMask);
    if (line.g == 90 || line.g == 91)
        work.modalFlags =
            (work.modalFlags & ~CncLine::kIncremental) | (line.modalFlags & CncLine::kIncremental);
    // The start may have moved even though the words are the same, so the arc and the extents are
    // worked out again.
    ApplyMotion(work, extents);
    work.normalisedText = line.normalisedText;
}
}  // namespace

int InterpretGCode(CncLineStore& store, int firstLine, int* errorCount,
                   const GCodeDefinitions& definitions) {
    store.extents = CncExtents{};
    const int count = static_cast<int>(store.lines.size());
    if (firstLine < 0 || firstLine >= count) return 0;

    CncLine work;
    work.valid = 1;
    for (int i = firstLine - 1; i >= 0; --i) {
        if (store.lines[static_cast<size_t>(i)].valid) {
            work = store.lines[static_cast<size_t>(i)];
            break;
        }
    }
    for (int i = 0; i < firstLine; ++i) {
        const CncLine& line = store.lines[static_cast<size_t>(i)];
        if (line.valid) WidenExtentsForMove(line, store.extents);
    }

    std::vector<quint32> errors;
    QString normalised;
    int result = 0;
    for (int i = firstLine; i < count; ++i) {
        CncLine& line = store.lines[static_cast<size_t>(i)];
        // Needed before the copy back: work would otherwise overwrite this line's text with that
        // of an earlier one.
        work.sourceText = line.sourceText;
        // Taken before AdvanceStart, so that after an error the next line advances the start once
        // from the last valid line, not twice.
        const CncLine backup = work;
        AdvanceStart(work);
        if (CanTakeOver(line, work)) {
            TakeOver(line, work, store.extents);
            line = work;
            line.valid = 1;
        } else if (ParseGCodeLine(work, normalised, errors, store.extents, definitions)) {
            work.normalisedText = normalised;
            work.valid = 1;
            line = work;
        } else {
            if (errorCount) *errorCount += static_cast<int>(errors.size());
            errors.clear();
            work = backup;
            line.valid = 0;
        }
        if (line.valid) result += static_cast<int>(line.normalisedText.size());
    }
    return result;
}
