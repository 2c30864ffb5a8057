#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

#include "hardware/CHWConfg.h"
#include "hardware/ModuleRecord.h"
#include "model/DevTypeInfo.h"

// The rules of the module list: which rows may be added, removed or moved,
// where a new module goes, and the texts of each row. Rows are those of
// CHWConfg::LocateRow; -1 means no row is selected.
namespace HwModuleListRules {

enum class Side { Left, Right };

// The most modules the project model takes on a side: key sptMaxRModNum or
// sptMaxLModNum of its ini file, 0 when missing.
int SideLimit(const DevTypeInfo& model, Side side);
// True when the side holds fewer modules than `limit`.
bool CanAdd(const CHWConfg& config, Side side, int limit);
// Inserts the module and returns its row. Right side: after the selected row
// when that is the CPU or a right module, next to the CPU when a left module
// is selected, at the end without a selection. Left side: just inside the
// selected left module, otherwise next to the CPU.
qsizetype AddModule(CHWConfg& config, Side side, const ModuleRecord& module, qsizetype selectedRow);

bool CanDelete(const CHWConfg& config, qsizetype row);
// Removes the module of the row and returns the row to select (the same
// row, or the one before when the removed row was the last); -1 when the
// row cannot be deleted and nothing changed.
qsizetype DeleteModule(CHWConfg& config, qsizetype row);

bool CanMoveUp(const CHWConfg& config, qsizetype row);
bool CanMoveDown(const CHWConfg& config, qsizetype row);
// Moves the module one row and returns its new row; -1 when it cannot move.
qsizetype MoveUp(CHWConfg& config, qsizetype row);
qsizetype MoveDown(CHWConfg& config, qsizetype row);

// The eight column texts of one row.
enum Column {
    kNumber,
    kName,
    kInputs,
    kOutputs,
    kAnalogInputs,
    kAnalogOutputs,
    kFirmware,
    kDescription,
    kColumnCount
};
using RowTexts = std::array<QString, kColumnCount>;

// The record of a row: the project model for the CPU, a module's device.
const DevTypeInfo* RowRecord(const CHWConfg& config, const DevTypeInfo& model, qsizetype row);
RowTexts RowTextsOf(const CHWConfg& config, const DevTypeInfo& model, qsizetype row);

// "X%d.%d - X%d.%d" over `count` points from `first`.
QString PointRangeText(QChar prefix, quint32 first, quint32 count);
// "AI%d - AI%d" over `count` channels from `first`.
QString ChannelRangeText(const QString& prefix, quint32 first, quint32 count);
// "%d.%02d" of the high and low byte.
QString FirmwareText(quint16 code2);

}  // namespace HwModuleListRules
