/*
 * Computes where each part of the topology is drawn, which cell a point hits and how far the
 * content is scrolled. Nothing is stored here: the scroll functions take a state by value and
 * return the changed one, which the caller must keep. Slave positions all derive from SlaveX, so
 * drawing and hit testing stay aligned. UpdateRanges has to run after the slave count changes,
 * because the later scroll steps clamp against the ranges it leaves in the state.
 */
#include "network/QZCanTopology.h"

#include <algorithm>

namespace QZCanTopology {
namespace {

// A rectangle from its left, top, right and bottom edges.
QRect Edges(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

// A negative upper bound counts as 0, because std::clamp requires its low bound not to exceed the
// high one.
int Clamp(int value, int high) {
    return std::clamp(value, 0, std::max(high, 0));
}

// Steps are relative, but Track takes an absolute position. The result may equal the range itself,
// one more than UpdateRanges allows, so the next update pulls such a position back by one.
int Scrolled(int position, int page, int range, ScrollCode code, int trackPosition) {
    switch (code) {
        case ScrollCode::LineBack:
            position -= kScrollLine;
            break;
        case ScrollCode::LineForward:
            position += kScrollLine;
            break;
        case ScrollCode::PageBack:
            position -= page;
            break;
        case ScrollCode::PageForward:
            position += page;
            break;
        case ScrollCode::Track:
            position = trackPosition;
            break;
        case ScrollCode::Other:
            break;
    }
    return Clamp(position, range);
}

}  // namespace

int SlaveX(int slave) {
    return kFirstSlaveX + kCellPitch * slave;
}

QRect MasterSelectionRect() {
    return Edges(3, 3, 55, 55);
}

QRect MasterHitRect() {
    return Edges(3, 3, 52, 52);
}

QPoint MasterIconPos() {
    return QPoint(5, 5);
}

QPoint MasterNamePos(int textHeight) {
    return QPoint(58, 29 - textHeight / 2);
}

QLine MasterDropLine() {
    return QLine(29, 29, 29, kBusY);
}

// The line reaches the pane's edge even with few slaves: for 3 slaves and a width of 600 the end
// is max(314, 595) = 595.
QLine BusLine(int slaveCount, int clientWidth) {
    return QLine(5, kBusY, std::max(slaveCount * kCellPitch + 50, clientWidth - 5), kBusY);
}

QRect AddButtonRect() {
    return Edges(153, 5, 249, 53);
}

QRect AddButtonRepaintRect() {
    return AddButtonRect().adjusted(-5, -5, 5, 5);
}

// A 52-pixel square centred on SlaveX + 6, the x that the drop line and the name also use. Slave 0
// covers x 43 up to, but not including, 95.
QRect SlaveSelectionRect(int slave) {
    const int x = SlaveX(slave);
    return Edges(x - 20, 91, x + 32, 143);
}

QLine SlaveDropLine(int slave) {
    const int x = SlaveX(slave) + 6;
    return QLine(x, kBusY, x, 117);
}

QPoint SlaveIconPos(int slave) {
    return QPoint(SlaveX(slave) - 18, 93);
}

int SlaveNameCenterX(int slave) {
    return SlaveX(slave) + 6;
}

QPoint SlaveStationPos(int slave, int textHeight) {
    return QPoint(SlaveX(slave) + 16, 83 - textHeight / 2);
}

// The marks are 12 pixels wide, centred on the slave's drop line and on y 83, the height of the
// station text.
QList<QLine> StateMarkLines(int slave, quint8 stateMark) {
    const int x = SlaveX(slave);
    if (stateMark == 3) return {QLine(x, 77, x + 12, 89), QLine(x, 89, x + 12, 77)};
    if (stateMark == 1)
        return {QLine(x, 80, x + 12, 80), QLine(x, 86, x + 12, 86), QLine(x, 89, x + 12, 77)};
    return {};
}

// Pane points become content points by adding the scroll position: with scrollX 40 and no vertical
// scroll, pane point (10, 110) is content point (50, 110) and hits slave 0. Slave squares are
// narrower than the pitch, so the gaps between them return kNoCell.
int HitTest(QPoint panePoint, const ScrollState& state, int slaveCount) {
    const QPoint point = panePoint + QPoint(state.scrollX, state.scrollY);
    if (MasterHitRect().contains(point)) return kMasterCell;
    for (int i = 0; i < slaveCount; ++i)
        if (SlaveSelectionRect(i).contains(point)) return i;
    return kNoCell;
}

// With 3 slaves rangeX is 315 and scrollX at most 314. Clamping also pulls the view back after
// slaves are removed.
ScrollState UpdateRanges(ScrollState state, int slaveCount) {
    state.rangeY = kContentHeight;
    state.scrollY = Clamp(state.scrollY, kContentHeight - 1);
    state.rangeX = slaveCount * kCellPitch + 51;
    state.scrollX = Clamp(state.scrollX, slaveCount * kCellPitch + 50);
    return state;
}

ScrollState ScrollHorizontal(ScrollState state, ScrollCode code, int trackPosition) {
    state.scrollX = Scrolled(state.scrollX, state.pageWidth, state.rangeX, code, trackPosition);
    return state;
}

ScrollState ScrollVertical(ScrollState state, ScrollCode code, int trackPosition) {
    state.scrollY = Scrolled(state.scrollY, state.pageHeight, state.rangeY, code, trackPosition);
    return state;
}

// The size of delta is ignored: each call moves one 16-pixel line.
ScrollState Wheel(ScrollState state, int delta) {
    state.scrollX = Clamp(state.scrollX + (delta > 0 ? -kScrollLine : kScrollLine), state.rangeX);
    return state;
}

// Takes the master or a slave number, not kNoCell, which the formula would place at -131.
int CellLeft(int cell) {
    return cell == kMasterCell ? 0 : 45 + kCellPitch * cell;
}

// Moves only as far as needed: with a page of 300 at scrollX 0, slave 3 spans 309 to 397, so
// scrollX becomes 97. An outdated rangeX would cut that short.
ScrollState MakeVisible(ScrollState state, int cell) {
    const int left = CellLeft(cell);
    const int right = left + kCellPitch;
    if (left < state.scrollX)
        state.scrollX = left;
    else if (right > state.scrollX + state.pageWidth)
        state.scrollX = right - state.pageWidth;
    state.scrollX = Clamp(state.scrollX, state.rangeX);
    return state;
}

}  // namespace QZCanTopology
