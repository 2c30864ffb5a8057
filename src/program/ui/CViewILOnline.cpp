// The online display of the instruction-list editor: the monitored values
// behind the operands of the visible lines, picking an operand and the
// commands that set, force or write it.

#include <QMenu>
#include <QPainter>

#include "comm/OnlineDialogTexts.h"
#include "common/ui/ForceMark.h"
#include "devtables/MonitorLink.h"
#include "ladder/LadderTexts.h"
#include "program/CILData.h"
#include "program/CProgram.h"
#include "program/ui/CViewIL.h"
#include "program/ui/ProgramMonitorRequest.h"
#include "shell/CommandId.h"

namespace {

const QColor kOnColour(0, 255, 0);

}  // namespace

// An unset callback counts as offline, so a view without one refuses the commands below that ask
// here.
bool CViewIL::IsOnlineMode() const {
    return access_.isOnlineMode && access_.isOnlineMode();
}

// Finds the operand anew from the stored line and operand index on each call, so nothing has to
// keep a pointer into the body between two commands. Without a body the result is null.
const ILOperand* CViewIL::Selected() const {
    const CILData* il = Body();
    return il ? ILMonitor::Find(*il, selected_) : nullptr;
}

// Online, the values stand inside the text, so a column on screen is a column of this string and
// not of the source line. Code that turns pixels into columns has to start from here. A line
// outside the list gives an empty text.
QString CViewIL::DisplayText(int line) const {
    const CILData* il = Body();
    if (!il || line < 0 || line >= il->GetLineCount()) return {};
    if (mode_ != kOnline) return il->GetLine(line).text;
    return ILMonitor::BuildOnlineLineText(il->GetLine(line)).text;
}

void CViewIL::OnlineRefresh() {
    CProgram* program = GetProgram();
    if (program && IsOnlineMode() && access_.refreshMonitoring) access_.refreshMonitoring(*program);
}

int CViewIL::BuildMonitorList() {
    CProgram* program = GetProgram();
    if (!program) return -1;
    const int lastLine = firstLine_ + viewport()->height() / qMax(1, lineHeight_);
    const int selected = ILMonitor::BuildMonitorList(program->GetIL(), firstLine_, lastLine,
                                                     selected_, program->GetMonitor().Items());
    // The view changes to the online display here, once the list is built, and only if it is not
    // showing it yet.
    if (IsOnlineMode() && mode_ != kOnline) SetOnlineDisplay(true);
    return selected;
}

void CViewIL::RestoreLineTexts() {
    // Read before the mode is reset; afterwards nothing tells whether the caret has to go home. A
    // call while the view is not online leaves the caret where the user put it.
    const bool wasOnline = mode_ == kOnline;
    mode_ = kIdle;
    selected_ = {};
    if (CILData* il = Body(); il && wasOnline) {
        il->SetAnchor({0, 0});
        il->SetCaret({0, 0});
    }
    viewport()->update();
}

void CViewIL::ItemValueStored(int item) {
    CProgram* program = GetProgram();
    if (!program || item < 0 || item >= program->GetMonitor().ItemCount()) return;
    ILMonitor::StoreValue(program->GetIL(), program->GetMonitor().Items()[item]);
    viewport()->update();
}

// Gives the column whose left and right edges enclose x. With edges at 10, 18 and 26, x = 20 gives
// column 1. For x = 5 the first right edge already lies beyond it but so does the left one, hence
// -1; x behind the last character also gives -1.
int CViewIL::CharacterAt(int line, int x) const {
    const QString text = DisplayText(line);
    for (int column = 0; column < text.size(); ++column)
        if (x < ColumnX(line, column + 1)) return x < ColumnX(line, column) ? -1 : column;
    return -1;
}

void CViewIL::PickOperand(const QPoint& point) {
    CILData* il = Body();
    if (!il || mode_ != kOnline) return;
    const Hit hit = HitTest(point);
    const int line = hit.position.line;
    // Cleared before the hit is examined, so a click beside the operands drops the old selection.
    selected_ = {};
    if (hit.area == Area::Text) {
        // The index counts operands in the online text; DrawOnlineValues pairs that text with the
        // source operands by the same index.
        const int k = ILMonitor::OperandAt(ILMonitor::BuildOnlineLineText(il->GetLine(line)),
                                           CharacterAt(line, point.x()));
        if (k >= 0) selected_ = {line, k};
    }
    il->SetAnchor({line, 0});
    il->SetCaret({line, 0});
    viewport()->update();
}

QRect CViewIL::OperandRect(int line, const ILMonitor::OnlineText::Span& span,
                           bool valueOnly) const {
    // The value box starts behind the "=".
    const int from = valueOnly ? span.column + span.tokenLength + 1 : span.column;
    // With a token of two characters at column 3, the "=" is at column 5 and the value box starts
    // at 3 + 2 + 1 = 6.
    const int left = ColumnX(line, from);
    const int right = ColumnX(line, span.End());
    return {left, (line - firstLine_) * lineHeight_, right - left, lineHeight_};
}

void CViewIL::DrawOnlineValues(QPainter& painter, int line, int y) const {
    const CILData* il = Body();
    const ILLine& source = il->GetLine(line);
    const ILMonitor::OnlineText online = ILMonitor::BuildOnlineLineText(source);
    MonitorLink* link = access_.monitorLink ? access_.monitorLink() : nullptr;
    const QFontMetrics metrics(textFont_);
    // The two lists are walked in step, and the shorter one ends the loop.
    for (int k = 0; k < online.operands.size() && k < source.operands.size(); ++k) {
        const ILOperand& operand = source.operands[k];
        const ILMonitor::OnlineText::Span& span = online.operands[k];
        // The value length includes the "=", so a length of 1 means there is no value to draw.
        // Only BOOL devices get a coloured box; other values remain as the plain text of the line.
        if (span.valueLength <= 1 || !ILMonitor::IsDevice(operand) ||
            ILMonitor::TypeOf(operand) != DT_BOOL)
            continue;
        const QRect box = OperandRect(line, span, true);
        // Any value other than zero counts as on, which includes the 0xFF00 that the set and force
        // commands store.
        const bool on = operand.value != 0;
        painter.fillRect(box, on ? kOnColour : QColor(Qt::black));
        painter.setPen(on ? QColor(Qt::black) : QColor(Qt::white));
        painter.drawText(box.left(), y + metrics.ascent(),
                         online.text.mid(span.column + span.tokenLength + 1, span.valueLength - 1));
        // The force mark: a red flag on the box's right edge.
        if (link && link->IsForced(operand.address))
            DrawForceMark(painter, QPoint(box.right() + 1, box.top()), qMax(6, lineHeight_ / 2));
    }
}

// ---------------------------------------------------------------- commands

void CViewIL::RequestMonitor(bool write) {
    CProgram* program = GetProgram();
    if (!program) return;
    int step = kStepStatus;
    if (write) {
        const ILOperand* operand = Selected();
        if (!operand) return;
        // The step depends on the selected operand, so a write without one has returned above; a
        // plain status request needs no selection.
        step = ILMonitor::WritesWords(*operand) ? kStepWriteWord : kStepWriteBit;
    }
    (void)RequestProgramMonitor(access_, *program, step, write);
}

// Carries no value itself: OnForce has to store it in the operand before calling this.
void CViewIL::RequestForce(bool on) {
    if (CProgram* program = GetProgram())
        (void)RequestProgramMonitor(access_, *program, on ? kStepForce : kStepCancelForce, true);
}

void CViewIL::OnSetValue(bool on) {
    CILData* il = Body();
    if (!il || !IsOnlineMode() || !ILMonitor::IsSetEnabled(Selected())) return;
    // The value goes into the operand first, because the request that follows is given only the
    // program and a step.
    ILMonitor::SetSetValue(*il, selected_, on ? 0xFF00 : 0);
    RequestMonitor(true);
}

// The parameter is the value to force, not whether to force: both cases end in RequestForce(true),
// with 0xFF00 or 0 stored beforehand.
void CViewIL::OnForce(bool on) {
    CILData* il = Body();
    if (!il || !IsOnlineMode() || !ILMonitor::IsForceEnabled(Selected())) return;
    ILMonitor::SetSetValue(*il, selected_, on ? 0xFF00 : 0);
    RequestForce(true);
}

void CViewIL::OnCancelForce() {
    if (IsOnlineMode() && ILMonitor::IsForceEnabled(Selected())) RequestForce(false);
}

// Needs no selected operand, and goes straight to the link instead of through a program request.
void CViewIL::OnCancelAllForces() {
    MonitorLink* link = access_.monitorLink ? access_.monitorLink() : nullptr;
    if (link && IsOnlineMode()) link->RequestOnlineStep(kStepCancelAllForces);
}

void CViewIL::OnWriteValue() {
    CILData* il = Body();
    const ILOperand* operand = Selected();
    MonitorLink* link = access_.monitorLink ? access_.monitorLink() : nullptr;
    if (!il || !link || !IsOnlineMode() || !ILMonitor::IsWriteEnabled(operand)) return;
    // Type and format are copied before the dialog opens, since the operand pointer is not used
    // again after it. The selection is looked up afresh then.
    const DataType type = ILMonitor::TypeOf(*operand);
    const DisplayFormat format = ILMonitor::DisplayOf(*operand);
    const std::optional<QString> text = link->AskSetValue(operand->text, type, format);
    // The dialog may have let the online display end.
    if (!text || !IsOnlineMode() || !ILMonitor::IsWriteEnabled(Selected())) return;
    ILMonitor::SetSetValue(*il, selected_, ParseWrittenValue(*text, type, format));
    RequestMonitor(true);
}

void CViewIL::OnDisplayForm(DisplayFormat form) {
    CILData* il = Body();
    if (!il || !IsOnlineMode() || !ILMonitor::IsDisplayFormEnabled(Selected())) return;
    ILMonitor::SetDisplayForm(*il, selected_, form);
    // The repaint shows the value already held in the new form; the status request after it writes
    // nothing.
    viewport()->update();
    RequestMonitor(false);
}

void CViewIL::FillOnlineMenu(QMenu& menu) {
    using namespace LadderTexts;
    // The same entries as the ladder editor's online menu.
    static constexpr MenuEntry kEntries[] = {
        {kIdSetOn, kMenuSetOn},
        {kIdSetOff, kMenuSetOff},
        {kIdWriteValue, kMenuWriteValue},
        {0, {}},
        {kIdForceOn, kMenuForceOn},
        {kIdForceOff, kMenuForceOff},
        {kIdCancelForce, kMenuCancelForce},
        {kIdCancelAllForces, kMenuCancelAllForces},
        {0, {}},
        {-1, kMenuNumberFormat},
        {kIdDecimal, kMenuDecimal},
        {kIdHexadecimal, kMenuHexadecimal},
    };
    FillMenu(menu, kEntries);
}

void CViewIL::ShowOnlineMenu(const QPoint& globalPos) {
    QMenu menu(this);
    FillOnlineMenu(menu);
    ExecMenu(menu, globalPos);
}
