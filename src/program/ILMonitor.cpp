/*
 * Links checked instruction-list operands to online polling. BuildMonitorList turns the polled
 * operands of a line range into items, each carrying its operand's position packed into the owner
 * link. StoreValue unpacks that link when a value arrives and puts the value into the operand,
 * where BuildOnlineLineText later picks it up for drawing. The operand's flag word supplies type,
 * display form and polled state throughout, so the command rules and the drawn text rest on the
 * same bits.
 */
#include "program/ILMonitor.h"

#include "common/ValueText.h"
#include "program/CILData.h"

namespace ILMonitor {

namespace {

// The type the word and bit reads go by: a WORD is read like a 16-bit
// integer and a DWORD like a 32-bit one, the operand keeps its own type for
// its text.
DataType ReadType(DataType type) {
    switch (type) {
        case DT_WORD:
            return DT_UINT16;
        case DT_DWORD:
            return DT_UINT32;
        default:
            return type;
    }
}

// Find does the bounds checks first, so LineForCheck and the operand index are only used with a
// position that exists. The callers drop their change silently when this returns null.
ILOperand* FindMutable(CILData& il, OperandRef ref) {
    if (!Find(il, ref)) return nullptr;
    return &il.LineForCheck(ref.line).operands[ref.operand];
}

// The characters of a string value from its most significant byte, leading
// zero bytes dropped.
QString StringText(quint32 value, int bytes) {
    QString text;
    // For 4 bytes, 0x00414200 gives "AB" followed by a zero character: only zeros before the first
    // character are dropped. With 2 bytes the upper half of the value is ignored.
    for (int i = bytes - 1; i >= 0; --i) {
        const quint8 c = quint8(value >> (8 * i));
        if (c == 0 && text.isEmpty()) continue;
        text.append(QChar(c));
    }
    return text;
}

}  // namespace

quint32 OwnerLink(OperandRef ref) {
    return (quint32(ref.line) << 8) | (quint32(ref.operand) & 0xFF);
}

OperandRef RefOf(const MonitorItem& item) {
    return {qint32(item.ownerLink >> 8), qint32(item.ownerLink & 0xFF)};
}

const ILOperand* Find(const CILData& il, OperandRef ref) {
    // The line is checked before GetLine is called, so a position kept from before lines were
    // removed gives null here.
    if (!ref.IsValid() || ref.line >= il.GetLineCount()) return nullptr;
    const ILLine& line = il.GetLine(ref.line);
    return ref.operand < line.operands.size() ? &line.operands[ref.operand] : nullptr;
}

DataType TypeOf(const ILOperand& operand) {
    return DataType((operand.flags & ILOperand::kDataTypeMask) >> ILOperand::kDataTypeShift);
}

DisplayFormat DisplayOf(const ILOperand& operand) {
    return DisplayFormat((operand.flags & ILOperand::kDisplayMask) >> ILOperand::kDisplayShift);
}

bool IsMonitored(const ILOperand& operand) {
    return (operand.flags & ILOperand::kAccepted) && !(operand.flags & ILOperand::kConstant);
}

bool IsDevice(const ILOperand& operand) {
    return IsMonitored(operand) && !operand.address.IsLocalVariable();
}

int BuildMonitorList(const CILData& il, int firstLine, int lastLine, OperandRef selected,
                     QList<MonitorItem>& items) {
    items.clear();
    int selectedItem = -1;
    // An empty program makes `last` -1, so the loop does not run and the list stays empty.
    const int first = qMax(0, firstLine);
    const int last = qMin(lastLine, int(il.GetLineCount()) - 1);
    for (int l = first; l <= last; ++l) {
        const QList<ILOperand>& operands = il.GetLine(l).operands;
        // The owner link has room for 256 operands a line.
        for (int k = 0; k < operands.size() && k < 256; ++k) {
            const ILOperand& operand = operands[k];
            if (!IsMonitored(operand)) continue;
            MonitorItem item;
            item.device = operand.address;
            item.SetDisplayFormat(DisplayOf(operand));
            item.SetDataType(ReadType(TypeOf(operand)));
            // A local variable's item keeps the set value it was constructed with; only devices
            // can be set or written.
            if (IsDevice(operand)) item.setValue = operand.setValue;
            item.ownerLink = OwnerLink({l, k});
            // The size before the append is the index this item is about to get.
            if (selected == OperandRef{l, k} && IsDevice(operand)) selectedItem = int(items.size());
            items.append(item);
        }
    }
    return selectedItem;
}

void StoreValue(CILData& il, const MonitorItem& item) {
    // The link holds a position, not an identity: once lines or operands have moved, an old item
    // would address whatever now stands there, so the list has to be rebuilt first.
    if (ILOperand* operand = FindMutable(il, RefOf(item))) operand->value = item.currentValue;
}

QString ValueText(const ILOperand& operand) {
    if (!IsMonitored(operand)) return {};
    const DataType type = TypeOf(operand);
    if (type == DT_STR2) return StringText(operand.value, 2);
    if (type == DT_STR4) return StringText(operand.value, 4);
    // The two string types are handled above; other types beyond DT_REAL32 show no value.
    if (type > DT_REAL32) return {};
    return FormatValueText(type, DisplayOf(operand), operand.value);
}

OnlineText BuildOnlineLineText(const ILLine& line) {
    OnlineText online;
    // A line changed since its check (an undo while online) has no operands
    // that fit its text: it shows its own text alone.
    if (line.text != line.checkedText) {
        online.text = line.text;
        return online;
    }
    online.text = line.checkedText;
    online.operands.resize(line.operands.size());
    // Going from the last operand to the first keeps the columns of the operands still to come
    // valid, as insertions happen only to their right. In "LD D0 D1" with values 5 and 12, "=12"
    // goes in at column 8, then "=5" at column 5, giving "LD D0=5 D1=12". This relies on the
    // operands being in column order.
    for (qsizetype k = line.operands.size() - 1; k >= 0; --k) {
        const ILOperand& operand = line.operands[k];
        OnlineText::Span& span = online.operands[k];
        span.column = int(qMin<quint32>(operand.column, quint32(online.text.size())));
        span.tokenLength = int(operand.text.size());
        const QString value = ValueText(operand);
        if (value.isEmpty()) continue;
        const QString inserted = u'=' + value;
        online.text.insert(span.column + span.tokenLength, inserted);
        span.valueLength = int(inserted.size());
        // The spans already placed lie to the right of this insertion and move with it: in the
        // example D1 goes from column 6 to 8.
        for (qsizetype after = k + 1; after < online.operands.size(); ++after)
            online.operands[after].column += span.valueLength;
    }
    return online;
}

int OperandAt(const OnlineText& online, int column) {
    for (int k = 0; k < online.operands.size(); ++k) {
        const OnlineText::Span& span = online.operands[k];
        // End() is exclusive, so the column just behind a value no longer picks that operand.
        if (column >= span.column && column < span.End()) return k;
    }
    return -1;
}

bool IsSetEnabled(const ILOperand* selected) {
    return selected && IsDevice(*selected) && TypeOf(*selected) == DT_BOOL;
}

bool IsForceEnabled(const ILOperand* selected) {
    return IsSetEnabled(selected) && selected->address.GetKind() == 1;
}

bool IsWriteEnabled(const ILOperand* selected) {
    return selected && IsDevice(*selected) && TypeOf(*selected) != DT_BOOL;
}

bool IsDisplayFormEnabled(const ILOperand* selected) {
    return selected && IsMonitored(*selected) && TypeOf(*selected) != DT_BOOL;
}

bool WritesWords(const ILOperand& operand) {
    return TypeOf(operand) != DT_BOOL && !operand.address.IsByteGroup();
}

void SetSetValue(CILData& il, OperandRef ref, quint32 value) {
    if (ILOperand* operand = FindMutable(il, ref)) operand->setValue = value;
}

void SetDisplayForm(CILData& il, OperandRef ref, DisplayFormat form) {
    // The old display bits are cleared before the new ones are merged in, and the form is masked
    // so that it cannot spill into neighbouring flags. Form 1 sets 0x0080, form 2 sets 0x0100.
    if (ILOperand* operand = FindMutable(il, ref))
        operand->flags =
            quint16((operand->flags & ~ILOperand::kDisplayMask) |
                    ((quint32(form) << ILOperand::kDisplayShift) & ILOperand::kDisplayMask));
}

}  // namespace ILMonitor
