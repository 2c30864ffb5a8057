/*
 * Supplies the point table's cell texts and edit rules, and writes accepted edits back into the
 * store. CellText joins a point's value with its register numbers, EditorText cuts the value back
 * out for editing, and CommitCellEdit checks the new value before it changes the point. Edits of
 * positions and velocities also update the handles or the line slope that depend on them, mostly
 * through CamCurveEdit. The segment polynomials are not recomputed here.
 */
#include "cnc/CamPointTable.h"

#include "cnc/CamCurveEdit.h"
#include "cnc/CamCurveStore.h"
#include "cnc/CamSwitches.h"
#include "cnc/CamTexts.h"
#include "common/NumberText.h"

namespace CamPointTable {

namespace {

double CellValue(const CamCurvePoint& p, int column) {
    switch (column) {
        case kMasterColumn:
            return p.x;
        case kSlaveColumn:
            return p.y;
        case kVelocityColumn:
            return p.velocity;
        default:
            return p.acceleration;
    }
}

bool IsLinePoint(CamPointKind kind) {
    return kind == CamPointKind::LineStart || kind == CamPointKind::LineEnd;
}

// The line of a line point gets its slope; the handle before the line start
// or of the line end follows it.
void ApplyLineRule(CamCurveStore& store, quint32 row) {
    const bool lineStart = store.kinds[row] == CamPointKind::LineStart;
    // ApplyLineSlope takes the index of the line start, which is the row before a line end.
    CamCurveEdit::ApplyLineSlope(store, lineStart ? row : row - 1);
    CamCurveEdit::RecomputeHandle(store, lineStart ? row - 1 : row);
}

}  // namespace

quint8 CellFlag(CamPointKind kind, int column) {
    if (column == kElementColumn) return 2;
    if (column < 0 || column >= kColumnCount) return 0;
    switch (kind) {
        case CamPointKind::StartPoint:
        case CamPointKind::EndPoint:
            return column == kMasterColumn ? 0 : 1;
        case CamPointKind::Point:
            return 1;
        // A line's velocity and acceleration follow from its slope, so only its two positions can
        // be edited.
        case CamPointKind::LineStart:
        case CamPointKind::LineEnd:
            return column <= kSlaveColumn ? 1 : 0;
    }
    return 0;
}

QStringView ElementText(CamPointKind kind) {
    switch (kind) {
        case CamPointKind::StartPoint:
            return CamTexts::kStartPoint;
        case CamPointKind::EndPoint:
            return CamTexts::kEndPoint;
        case CamPointKind::Point:
            return CamTexts::kPoint;
        case CamPointKind::LineStart:
            return CamTexts::kLineStart;
        case CamPointKind::LineEnd:
            return CamTexts::kLineEnd;
    }
    return {};
}

// Row 3 after 10 points of other cams gives 0x2000 + 20 + 6 = 0x201A.
quint32 RegisterBase(quint32 pointsBefore, quint32 row) {
    return 0x2000 + 2 * pointsBefore + 2 * row;
}

// Each value column has its own block of 0x1000: base 0x201A gives 0x701A (shown as D28698) for
// the master column and 0x901A for velocity.
quint32 DRegister(quint32 base, int column) {
    return base + 0x5000 + 0x1000 * quint32(column - kMasterColumn);
}

quint32 HexAddress(quint32 base, int column) {
    return base + 0x1000 * quint32(column - kMasterColumn);
}

QString CellText(const CamCurveStore& store, quint32 pointsBefore, quint32 row, int column,
                 const CamSwitches& switches) {
    if (column == kElementColumn) return ElementText(store.kinds[row]).toString();
    // Left-justified with the padding behind, so the text begins with the value and EditorText can
    // cut at the first space.
    QString text = QString::asprintf("%-12.3f", CellValue(store.points[row], column));
    const quint32 base = RegisterBase(pointsBefore, row);
    if (switches.showDRegisters) text += QString::asprintf("     D%u", DRegister(base, column));
    if (switches.showHexAddresses) text += QString::asprintf("     %XH", HexAddress(base, column));
    return text;
}

QString EditorText(const QString& cellText) {
    const qsizetype space = cellText.indexOf(u' ');
    return space < 0 ? cellText : cellText.left(space);
}

bool CommitCellEdit(CamCurveStore& store, quint32 row, int column, const QString& text) {
    if (row >= store.PointCount()) return false;
    const CamPointKind kind = store.kinds[row];
    if (CellFlag(kind, column) != 1) return false;
    const float v = float(ReadRealPrefix(text));
    CamCurvePoint& p = store.points[row];
    const bool inSlaveRange = v >= store.slaveMin && v <= store.slaveMax;
    // Reads both neighbours, so it may run only for inner rows; CellFlag has already refused the
    // master cell of the start and end points. Between neighbours at 10 and 20, v must lie
    // strictly between 10.0001 and 19.9999.
    auto clearsNeighbours = [&] {
        const float prev = float(store.points[row - 1].x) + 0.0001f;
        const float next = float(store.points[row + 1].x) - 0.0001f;
        return v > prev && next > v;
    };
    if (IsLinePoint(kind)) {
        if (column == kMasterColumn) {
            if (!clearsNeighbours()) return false;
            p.x = v;
        } else {
            if (!inSlaveRange) return false;
            p.y = v;
        }
        ApplyLineRule(store, row);
        return true;
    }
    switch (column) {
        case kMasterColumn:
            if (!clearsNeighbours()) return false;
            p.x = v;
            // The move changes the length of the segments on both sides, so this point's handle
            // and the previous point's are both out of date.
            CamCurveEdit::RecomputeHandle(store, row);
            CamCurveEdit::RecomputeHandle(store, row - 1);
            return true;
        case kSlaveColumn:
            if (!inSlaveRange) return false;
            // Shifts the handle by the same amount, which keeps the tangent; this must come before
            // p.y takes the new value.
            p.handleY += v - p.y;
            p.y = v;
            return true;
        case kVelocityColumn:
            p.velocity = v;
            CamCurveEdit::RecomputeHandle(store, row);
            return true;
        default:
            p.acceleration = v;
            return true;
    }
}

}  // namespace CamPointTable
