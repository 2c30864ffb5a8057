#pragma once

#include <QLine>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QtGlobal>

// The geometry of the QZ-CAN topology drawing, in content pixels (the pane
// shows the content shifted by the scroll position). The master sits at the
// top left, the bus runs along y 73, and slave i hangs from it at
// x(i) = 63 + 88 i. Rectangles follow the drawing's convention: the right
// and bottom edges lie outside, so QRect(left, top, right - left,
// bottom - top) holds exactly the points a hit test accepts.
namespace QZCanTopology {

inline constexpr int kCellPitch = 88;
inline constexpr int kFirstSlaveX = 63;
inline constexpr int kBusY = 73;
inline constexpr int kContentHeight = 166;
inline constexpr int kScrollLine = 16;
inline constexpr int kIconSize = 48;
inline constexpr int kSlaveNameY = 141;
// Cell number of the master in the functions that take a cell; slaves are 0...
inline constexpr int kMasterCell = -1;
// What a hit test returns on no node.
inline constexpr int kNoCell = -2;

// The drawing's scroll state: positions, the pane's client size (the page)
// and the ranges, with their values when a network is created.
struct ScrollState {
    int scrollX = 0;
    int scrollY = 0;
    int pageWidth = 16;
    int pageHeight = 16;
    int rangeX = 20;
    int rangeY = 20;

    bool operator==(const ScrollState&) const = default;
};

int SlaveX(int slave);

// --- master ---
QRect MasterSelectionRect();  // (3, 3) to (55, 55)
QRect MasterHitRect();        // (3, 3) to (52, 52)
QPoint MasterIconPos();       // (5, 5)
QPoint MasterNamePos(int textHeight);
QLine MasterDropLine();  // from the master down to the bus

// --- bus and add button ---
// From x 5 to the larger of n * 88 + 50 and the client width - 5.
QLine BusLine(int slaveCount, int clientWidth);
// The add button in client coordinates (it stays put while the content
// scrolls), and the area that hover and press changes repaint.
QRect AddButtonRect();
QRect AddButtonRepaintRect();

// --- slave i ---
QRect SlaveSelectionRect(int slave);  // also the slave's hit area
QLine SlaveDropLine(int slave);
QPoint SlaveIconPos(int slave);
int SlaveNameCenterX(int slave);
QPoint SlaveStationPos(int slave, int textHeight);
// The online state mark: a cross for "offline", two bars and a slash for
// "type differs", nothing for any other mark.
QList<QLine> StateMarkLines(int slave, quint8 stateMark);

// The cell under a pane point: kMasterCell, a slave number, or kNoCell.
int HitTest(QPoint panePoint, const ScrollState& state, int slaveCount);

// --- scrolling ---
enum class ScrollCode { LineBack, LineForward, PageBack, PageForward, Track, Other };

// The ranges for n slaves (n * 88 + 51 wide, 166 high) with the positions
// clamped into them; done before every drawing.
ScrollState UpdateRanges(ScrollState state, int slaveCount);
ScrollState ScrollHorizontal(ScrollState state, ScrollCode code, int trackPosition);
ScrollState ScrollVertical(ScrollState state, ScrollCode code, int trackPosition);
// The wheel scrolls horizontally: back for a positive delta, else forward.
ScrollState Wheel(ScrollState state, int delta);
// The left edge of a cell: 0 for the master, 45 + 88 i for slave i.
int CellLeft(int cell);
// Scrolls horizontally so that the 88-pixel cell lies in the page.
ScrollState MakeVisible(ScrollState state, int cell);

}  // namespace QZCanTopology
