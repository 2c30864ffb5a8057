#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include "cnc/CamPointKind.h"

struct CamCurveStore;
struct CamSwitches;

// The point table of the cam window's lower pane: one row per point, the
// columns element, master position, slave position, velocity and
// acceleration. Its value cells may show the registers that hold the values:
// two per point, numbered on across all cams in the order of their stores.
namespace CamPointTable {

inline constexpr int kColumnCount = 5;
inline constexpr int kElementColumn = 0;
inline constexpr int kMasterColumn = 1;
inline constexpr int kSlaveColumn = 2;
inline constexpr int kVelocityColumn = 3;
inline constexpr int kAccelerationColumn = 4;

// 0: the cell cannot be edited, 1: it can, 2: the element column.
quint8 CellFlag(CamPointKind kind, int column);
QStringView ElementText(CamPointKind kind);

// The register base r of point `row` when `pointsBefore` points of other
// cams come first: 0x2000 + 2 × pointsBefore + 2 × row.
quint32 RegisterBase(quint32 pointsBefore, quint32 row);
// The D register (r + 0x5000 ...) and the hexadecimal address (r + 0 ...) of
// a value column (1-4).
quint32 DRegister(quint32 base, int column);
quint32 HexAddress(quint32 base, int column);

// The text of a cell: the element text, or the value as "%-12.3f" followed by
// the D register and the hexadecimal address when the switches ask for them.
QString CellText(const CamCurveStore& store, quint32 pointsBefore, quint32 row, int column,
                 const CamSwitches& switches);

// The part of a cell's text that the in-place editor starts with: up to the
// first space.
QString EditorText(const QString& cellText);

// Applies an edited cell's text to its point: the text's leading number in
// single precision, checked by the cell's rule (master positions clear of
// their neighbours by more than 0.0001, slave positions within the slave
// range); line points give their line its slope. True when the value was
// taken; a refused value leaves the point as it was.
[[nodiscard]] bool CommitCellEdit(CamCurveStore& store, quint32 row, int column,
                                  const QString& text);

}  // namespace CamPointTable
