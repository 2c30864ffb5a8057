/*
 * Turns actions on rows of the module list into changes of the configuration's two module lists,
 * and builds the texts a row shows. Rows run from the outermost left module through the CPU to the
 * outermost right module, and LocateRow translates a row into a side and an index. Both lists
 * count outwards from the CPU, so on the left a higher index means a smaller row, and the left and
 * right branches step in opposite directions. The changing functions return the row to select
 * next; deleting and moving give -1 when refused. The side limit is tested by CanAdd, not by
 * AddModule, so a caller asks first.
 */
#include "hardware/HwModuleListRules.h"

#include "hardware/HardwareTexts.h"

namespace HwModuleListRules {

namespace {

using RowSide = HwModuleRow::Side;

const QString kHwConfig = QStringLiteral("HwConfig");

QList<ModuleRecord>& Modules(CHWConfg& config, Side side) {
    return side == Side::Right ? config.rightModules : config.leftModules;
}

}  // namespace

// The limit comes from the model's own settings, with a separate key for each side.
int SideLimit(const DevTypeInfo& model, Side side) {
    return model.GetIniInt(kHwConfig, side == Side::Right ? QStringLiteral("sptMaxRModNum")
                                                          : QStringLiteral("sptMaxLModNum"));
}

bool CanAdd(const CHWConfg& config, Side side, int limit) {
    const auto& list = side == Side::Right ? config.rightModules : config.leftModules;
    // A limit of 0 refuses even the first module, which is how a model without modules on that
    // side behaves.
    return list.size() < limit;
}

qsizetype AddModule(CHWConfg& config, Side side, const ModuleRecord& module,
                    qsizetype selectedRow) {
    const HwModuleRow at = config.LocateRow(selectedRow);
    if (side == Side::Right) {
        // Starts as an append, which holds when no row is selected. The CPU or a left module
        // selected means the place next to the CPU, and a selected right module means the place
        // after it.
        qsizetype index = config.rightModules.size();
        if (at.side == RowSide::Cpu)
            index = 0;
        else if (at.side == RowSide::Right)
            index = at.index + 1;
        else if (at.side == RowSide::Left)
            index = 0;
        config.rightModules.insert(index, module);
        // With one left module the CPU is row 1; adding behind right module 0 inserts at index 1
        // and returns row 3.
        return config.CpuRow() + 1 + index;
    }
    // The selected left module moves outwards; the new one takes its place
    // on the CPU's side of it.
    const qsizetype index = at.side == RowSide::Left ? at.index : 0;
    config.leftModules.insert(index, module);
    // Converts the index to a row using the size after the insertion. With two left modules and
    // row 0 (index 1) selected, the new one gets index 1 of three and row 1, and the old one stays
    // in row 0.
    return config.leftModules.size() - 1 - index;
}

bool CanDelete(const CHWConfg& config, qsizetype row) {
    const HwModuleRow at = config.LocateRow(row);
    return at.side == RowSide::Left || at.side == RowSide::Right;
}

qsizetype DeleteModule(CHWConfg& config, qsizetype row) {
    const HwModuleRow at = config.LocateRow(row);
    // The CPU row and rows outside the list cannot be deleted.
    if (at.side != RowSide::Left && at.side != RowSide::Right) return -1;
    Modules(config, at.side == RowSide::Right ? Side::Right : Side::Left).removeAt(at.index);
    // The following row moves up into the freed place and gets selected. If the last row went, the
    // new last one is taken: deleting row 3 of 4 returns 2.
    return row < config.RowCount() ? row : config.RowCount() - 1;
}

bool CanMoveUp(const CHWConfg& config, qsizetype row) {
    const HwModuleRow at = config.LocateRow(row);
    // The right module next to the CPU stops here, so a module cannot change sides by moving.
    if (at.side == RowSide::Right) return at.index > 0;
    // Row 0 is the outermost left module and has nowhere further to go.
    if (at.side == RowSide::Left) return row > 0;
    return false;
}

bool CanMoveDown(const CHWConfg& config, qsizetype row) {
    const HwModuleRow at = config.LocateRow(row);
    if (at.side == RowSide::Right) return at.index + 1 < config.rightModules.size();
    // Index 0 on the left is the module beside the CPU; moving it down would carry it across.
    if (at.side == RowSide::Left) return at.index > 0;
    return false;
}

qsizetype MoveUp(CHWConfg& config, qsizetype row) {
    if (!CanMoveUp(config, row)) return -1;
    const HwModuleRow at = config.LocateRow(row);
    // Up means towards the CPU on the right, a lower index, but away from it on the left, a higher
    // one. CanMoveUp has already made sure that the neighbour exists.
    if (at.side == RowSide::Right)
        config.rightModules.swapItemsAt(at.index, at.index - 1);
    else
        config.leftModules.swapItemsAt(at.index, at.index + 1);
    return row - 1;
}

qsizetype MoveDown(CHWConfg& config, qsizetype row) {
    if (!CanMoveDown(config, row)) return -1;
    const HwModuleRow at = config.LocateRow(row);
    if (at.side == RowSide::Right)
        config.rightModules.swapItemsAt(at.index, at.index + 1);
    else
        config.leftModules.swapItemsAt(at.index, at.index - 1);
    return row + 1;
}

// The pointer leads into `model` or into a list of `config`. It must not be kept across a change
// of that list, and it is null for a row that does not exist.
const DevTypeInfo* RowRecord(const CHWConfg& config, const DevTypeInfo& model, qsizetype row) {
    const HwModuleRow at = config.LocateRow(row);
    switch (at.side) {
        case RowSide::Cpu:
            return &model;
        case RowSide::Left:
            return &config.leftModules.at(at.index).device;
        case RowSide::Right:
            return &config.rightModules.at(at.index).device;
        case RowSide::None:
            break;
    }
    return nullptr;
}

QString PointRangeText(QChar prefix, quint32 first, quint32 count) {
    const quint32 last = first + count - 1;
    // Addresses are written as byte and bit: first 8 and count 16 give last 23 and "X1.0 - X2.7".
    // %1 occurs twice, and the first arg() fills both places.
    return QStringLiteral("%1%2.%3 - %1%4.%5")
        .arg(prefix)
        .arg(first / 8)
        .arg(first % 8)
        .arg(last / 8)
        .arg(last % 8);
}

QString ChannelRangeText(const QString& prefix, quint32 first, quint32 count) {
    // Channels are numbered plainly: first 2 and count 4 give "AI2 - AI5".
    return QStringLiteral("%1%2 - %1%3").arg(prefix).arg(first).arg(first + count - 1);
}

QString FirmwareText(quint16 code2) {
    // High byte, then the low byte with at least two decimal digits: 0x0105 becomes "1.05" and
    // 0x010A becomes "1.10".
    return QStringLiteral("%1.%2").arg(code2 >> 8).arg(code2 & 0xFF, 2, 10, QLatin1Char('0'));
}

RowTexts RowTextsOf(const CHWConfg& config, const DevTypeInfo& model, qsizetype row) {
    RowTexts texts;
    const HwModuleRow at = config.LocateRow(row);
    const DevTypeInfo* record = RowRecord(config, model, row);
    // A row that does not exist returns the texts as constructed, before the placeholder is filled
    // in.
    if (record == nullptr) return texts;
    const QString none = HardwareTexts::kNone.toString();
    texts.fill(none);
    // Size minus row gives the outward number: of two left modules, row 0 is number 2 and row 1 is
    // number 1.
    if (at.side == RowSide::Left)
        texts[kNumber] =
            HardwareTexts::kLeftModuleRow.toString().arg(config.leftModules.size() - row);
    else if (at.side == RowSide::Cpu)
        texts[kNumber] = HardwareTexts::kCpuRow.toString();
    else
        texts[kNumber] = HardwareTexts::kRightModuleRow.toString().arg(at.index + 1);
    texts[kName] = record->name;
    texts[kFirmware] = FirmwareText(record->code2);
    texts[kDescription] =
        record->GetIniString(QStringLiteral("Device"), QStringLiteral("Description"));
    // The address functions count only the CPU and the right modules; a left
    // module shows no addresses.
    if (at.side == RowSide::Left) return texts;
    // The address functions count the CPU as position 0, so right module 0 is position 1.
    const qsizetype position = at.side == RowSide::Cpu ? 0 : at.index + 1;
    const IoSettings& io =
        at.side == RowSide::Cpu ? config.io : config.rightModules.at(at.index).io;
    // Asks the settings of the row's own device, so a column without that kind of point keeps the
    // placeholder.
    const auto exists = [&](const char* key) {
        return record->GetIniInt(kHwConfig, QLatin1String(key)) != 0;
    };
    if (exists("isXExist"))
        texts[kInputs] = PointRangeText(u'X', config.FirstInputByte(position), io.diNum);
    if (exists("isYExist"))
        texts[kOutputs] = PointRangeText(u'Y', config.FirstOutputByte(position), io.doNum);
    if (exists("isAIExist"))
        texts[kAnalogInputs] =
            ChannelRangeText(QStringLiteral("AI"), config.FirstAiChannel(position), io.aiNum);
    if (exists("isAQExist"))
        texts[kAnalogOutputs] =
            ChannelRangeText(QStringLiteral("AQ"), config.FirstAqChannel(position), io.aoNum);
    return texts;
}

}  // namespace HwModuleListRules
