#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "common/DataType.h"
#include "devtables/MonitorItem.h"
#include "program/ILLine.h"

class CILData;

// The online monitor of an instruction-list body: which operands of the
// visible lines are polled, how their values read behind the operands, and
// which operand a point of the annotated text picks. The annotated text is
// built for drawing only; the lines keep their own text, so that nothing a
// save or an undo step takes ever holds a monitored value.
namespace ILMonitor {

// One operand of the body: its line and its index among the line's operands.
struct OperandRef {
    qint32 line = -1;
    qint32 operand = -1;

    bool IsValid() const { return line >= 0 && operand >= 0; }
    friend bool operator==(const OperandRef&, const OperandRef&) = default;
};

// A monitor item refers to its operand through its owner link.
quint32 OwnerLink(OperandRef ref);
OperandRef RefOf(const MonitorItem& item);
// The operand, or none when the body no longer has it.
const ILOperand* Find(const CILData& il, OperandRef ref);

DataType TypeOf(const ILOperand& operand);
DisplayFormat DisplayOf(const ILOperand& operand);
// An operand the check accepted that is not a constant: it is polled.
bool IsMonitored(const ILOperand& operand);
// A monitored operand that is a device (not a local variable).
bool IsDevice(const ILOperand& operand);

// The body's monitor list for lines `firstLine` to `lastLine` (clamped to
// the text): one item per monitored operand, in line and operand order.
// Returns the index of the selected operand's item when that operand is a
// device, -1 otherwise.
int BuildMonitorList(const CILData& il, int firstLine, int lastLine, OperandRef selected,
                     QList<MonitorItem>& items);
// A value arrived for an item: it goes into the item's operand.
void StoreValue(CILData& il, const MonitorItem& item);

// The text behind an operand: empty for a constant or an operand not
// polled, else its value in its display form (texts for STR2 and STR4).
QString ValueText(const ILOperand& operand);

// A line as the online display draws it: the checked text with "=" and
// the value inserted right after every polled operand's token; a line whose
// text changed since its check shows that text without values.
struct OnlineText {
    struct Span {
        int column = 0;       // of the token in `text`
        int tokenLength = 0;  // the token
        int valueLength = 0;  // "=value" after it, 0 for none
        int End() const { return column + tokenLength + valueLength; }
    };
    QString text;
    QList<Span> operands;  // one per operand of the line, in order
};
OnlineText BuildOnlineLineText(const ILLine& line);
// The operand whose token and value text hold `column`, -1 for none.
int OperandAt(const OnlineText& online, int column);

// The rules of the online commands for the selected operand (none: null):
// set for a BOOL device, force for a BOOL device of kind 1, write for a
// device of another type, the display form for any polled non-BOOL operand.
bool IsSetEnabled(const ILOperand* selected);
bool IsForceEnabled(const ILOperand* selected);
bool IsWriteEnabled(const ILOperand* selected);
bool IsDisplayFormEnabled(const ILOperand* selected);
// Whether a write of the operand goes out as words (else as bits).
bool WritesWords(const ILOperand& operand);

// Changes of the operand through the online commands.
void SetSetValue(CILData& il, OperandRef ref, quint32 value);
void SetDisplayForm(CILData& il, OperandRef ref, DisplayFormat form);

}  // namespace ILMonitor
