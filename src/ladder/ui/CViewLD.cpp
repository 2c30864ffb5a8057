/*
 * Joins a scrollable widget to the LdEditor of one program's ladder: input, commands and painting
 * go in, while edit boxes, messages and repaints come back through the host methods. Most entry
 * points begin with Editor(), which looks the program up again and replaces the editor when the
 * ladder is another one, so ladder_ and editor_ must not be trusted across a dialog without it.
 * Commands pass through QueryCommand before ExecuteCommand acts. Layout changes set topsDirty_,
 * and the next paint or scroll sync rebuilds. Online, the view hooks into the program's monitor,
 * lists the visible operands and asks the link for a step.
 */
#include "ladder/ui/CViewLD.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <optional>

#include "comm/CommTexts.h"
#include "comm/OnlineDialogTexts.h"
#include "comm/OnlineStep.h"
#include "common/UiPrompts.h"
#include "common/ui/CFindReplaceDlg.h"
#include "devtables/MonitorLink.h"
#include "ladder/LadderTexts.h"
#include "ladder/LdBlockStore.h"
#include "ladder/LdDeviceCommands.h"
#include "ladder/ui/CLdAssist.h"
#include "ladder/ui/CLdEdit.h"
#include "ladder/ui/CLdGoto.h"
#include "ladder/ui/LdFontMeasurer.h"
#include "ladder/ui/LdPainter.h"
#include "program/CProgram.h"
#include "shell/CommandId.h"
#include "shell/LastFindTexts.h"

namespace {

// One runner serves all views and is handed out by reference, so SetDialogRunner can swap it. The
// instruction assistant and the go-to dialog are both run through it.
CViewLD::DialogRunner& Runner() {
    static CViewLD::DialogRunner runner = [](QDialog& dialog) { return dialog.exec(); };
    return runner;
}

// The editor's key for a Qt key that moves in the editor.
std::optional<LdEditor::Key> NavigationKey(int key) {
    // Escape has no entry here, which is why OnBoxKey deals with it before asking for a navigation
    // key.
    switch (key) {
        case Qt::Key_Left:
            return LdEditor::Key::Left;
        case Qt::Key_Right:
            return LdEditor::Key::Right;
        case Qt::Key_Up:
            return LdEditor::Key::Up;
        case Qt::Key_Down:
            return LdEditor::Key::Down;
        case Qt::Key_Tab:
            return LdEditor::Key::Tab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return LdEditor::Key::Enter;
        default:
            return std::nullopt;
    }
}

// Ladder metrics keep the address of this object, and a ladder can outlive the view that set it.
// The static instance keeps that address valid after the view is gone.
const LdFontMeasurer& Measurer() {
    static const LdFontMeasurer measurer;
    return measurer;
}

// An empty result means that the id is no device command; QueryCommand then goes on to its own
// switch.
std::optional<LdDeviceCommand> DeviceCommandOf(int commandId) {
    switch (commandId) {
        case kIdSetOn:
            return LdDeviceCommand::SetOn;
        case kIdSetOff:
            return LdDeviceCommand::SetOff;
        case kIdWriteValue:
            return LdDeviceCommand::WriteValue;
        case kIdForceOn:
            return LdDeviceCommand::ForceOn;
        case kIdForceOff:
            return LdDeviceCommand::ForceOff;
        case kIdCancelForce:
            return LdDeviceCommand::CancelForce;
        case kIdCancelAllForces:
            return LdDeviceCommand::CancelAllForces;
        case CViewLD::kIdDecimal:
            return LdDeviceCommand::Decimal;
        case CViewLD::kIdHexadecimal:
            return LdDeviceCommand::Hexadecimal;
        default:
            return std::nullopt;
    }
}

// The end of monitoring as a program's monitor hook: repaints the ladder
// view, then runs what another pane of the window had installed. A named
// type, so that installing it again replaces it instead of nesting it.
struct LadderEndMonitor {
    // The hook sits in the program's monitor and may be called after the view has gone. The
    // guarded pointer is then null, and the next hook still runs.
    QPointer<CViewLD> view;
    std::function<void()> next;
    void operator()() const {
        if (view) view->EndMonitor();
        if (next) next();
    }
};

}  // namespace

// Copy writes under this name while QueryCommand and Paste look for it, so the three have to share
// one spelling.
QString CViewLD::NetworkMimeType() {
    return QStringLiteral("application/x-Velmora_LD_NET_ClipboardFormat");
}

// An empty runner brings back the default, which runs the dialog's own exec().
void CViewLD::SetDialogRunner(DialogRunner runner) {
    Runner() = runner ? std::move(runner) : [](QDialog& dialog) { return dialog.exec(); };
}

CViewLD::CViewLD(ProjectItemCode itemCode, LadderViewContext context, QWidget* parent)
    : QAbstractScrollArea(parent), itemCode_(itemCode), context_(std::move(context)) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends move events only while a button is held, and mouseMoveEvent could
    // show no tooltips.
    viewport()->setMouseTracking(true);
    // Qt no longer clears the area before painting, so paintEvent has to cover all of it; that is
    // why it fills with white when there is no program.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    operandBox_ = new CLdEdit(true, viewport());
    commentBox_ = new CLdEdit(false, viewport());
    for (CLdEdit* box : {operandBox_, commentBox_}) {
        // Editor() runs first because the program may have gone since the box opened. A focus loss
        // that arrives when no box is open does nothing.
        connect(box, &CLdEdit::focusLost, this, [this] {
            if (Editor() != nullptr && editor_->IsBoxOpen()) editor_->CloseEditBox();
        });
        connect(box, &CLdEdit::keyForwarded, this, &CViewLD::OnBoxKey);
    }
    // The comment box follows the height of its text while the user types. Only the height is
    // taken from the new rectangle: its position is in document pixels, without the scroll shift
    // that ShowEditBox applies.
    connect(commentBox_, &QPlainTextEdit::textChanged, this, [this] {
        if (Editor() == nullptr || !editor_->IsCommentBoxOpen()) return;
        if (editor_->SetCommentLines(editor_->EditTarget(), commentBox_->toPlainText())) {
            const QRect rect = editor_->EditBoxRect(editor_->EditTarget());
            commentBox_->resize(commentBox_->width(), rect.height());
        }
    });
    // Comes after both boxes exist, because the editor is given this view as its host and the host
    // methods use them.
    Editor();
    SyncScrollBars();
}

// The order matters. The hooks go first, as they call into the view, and an open box is closed
// while the editor and both boxes still exist, since the editor reads the text back through this
// view.
CViewLD::~CViewLD() {
    RemoveMonitorHooks();
    if (findDialog_) delete findDialog_.data();
    // An open box keeps what was typed; then the boxes go quietly.
    if (Editor() != nullptr && editor_->IsBoxOpen()) editor_->CloseEditBox();
    // The boxes are child widgets and die later, in the base destructors. Cutting their signals
    // here keeps a late focus loss from reaching a view whose members are already destroyed.
    operandBox_->disconnect(this);
    commentBox_->disconnect(this);
    editor_.reset();
}

CProgram* CViewLD::GetProgram() const {
    return context_.program ? context_.program(itemCode_) : nullptr;
}

// Returns the editor for the program's present ladder, or null when the program is gone, in which
// case the old editor and ladder pointer are dropped too. The ladder is compared by address, so
// another ladder object gets a new editor, and editor pointers obtained earlier are then dangling.
// The context's insLib must be set, as it is called without a test.
LdEditor* CViewLD::Editor() {
    CProgram* program = GetProgram();
    if (program == nullptr) {
        editor_.reset();
        ladder_ = nullptr;
        return nullptr;
    }
    CLadder* ladder = &program->GetLadder();
    if (ladder != ladder_ || !editor_) {
        ladder_ = ladder;
        ladder_->Metrics().measurer = &Measurer();
        editor_ = std::make_unique<LdEditor>(*ladder_, context_.insLib(), *this);
        // A change only marks the layout as stale here; the rebuild waits for the next paint or
        // scroll sync, so several edits in a row cost one rebuild.
        editor_->SetModifiedNotifier([this] {
            topsDirty_ = true;
            if (context_.markModified) context_.markModified();
        });
        topsDirty_ = true;
    }
    // Refreshed at each call, so what the editor reports as online matches the context at the time
    // its caller got it.
    editor_->SetOnline(context_.isOnline && context_.isOnline());
    return editor_.get();
}

bool CViewLD::IsBoxOpen() const {
    return editor_ && editor_->IsBoxOpen();
}

// --- Host ----------------------------------------------------------------------

void CViewLD::ShowEditBox(const LdHit& target, const QString& text, qint32 selectionStart,
                          qint32 selectionEnd) {
    // Uses editor_ as it stands instead of calling Editor(), which could destroy the very editor
    // that is making this call.
    if (!editor_ || ladder_ == nullptr) return;
    const bool comment =
        target.kind == LdHitKind::ProgramComment || target.kind == LdHitKind::NetworkComment;
    CLdEdit* box = comment ? commentBox_ : operandBox_;
    (comment ? operandBox_ : commentBox_)->hide();
    const LdMetrics& m = ladder_->Metrics();
    // Later assignments win: a network title is green, but grey in a disabled network. A network
    // comment there turns grey as well and keeps its tinted background, while the program comment
    // stays green.
    const bool disabled =
        target.network != nullptr && (target.network->flags & LdNetwork::Disabled) != 0;
    const QColor grey(192, 192, 192);
    QColor textColour(0, 0, 0);
    QColor background(255, 255, 255);
    if (comment || target.kind == LdHitKind::NetworkTitle) textColour = QColor(0, 128, 0);
    if (comment) background = QColor(241, 239, 226);
    if (disabled && target.kind != LdHitKind::ProgramComment) textColour = grey;
    box->SetTextColour(textColour);
    box->SetBackgroundColour(background);
    box->SetBordered(target.kind != LdHitKind::NetworkTitle);
    box->SetCentred(!comment && target.kind != LdHitKind::NetworkTitle);
    box->setFont(LdFontMeasurer::EditorFont(m.textHeight));
    box->SetForwardTabAndEnter(!comment);
    // The editor gives the rectangle in document pixels, whereas the scroll positions count units.
    // With a unit of 10 and a vertical position of 3, the box moves up by 30 pixels to its place
    // in the viewport.
    QRect rect = editor_->EditBoxRect(target);
    rect.translate(-ladder_->Scroll().horizontalPosition * m.unit,
                   -ladder_->Scroll().verticalPosition * m.unit);
    // Operand and title boxes get at least the text height plus 4 pixels; a comment box keeps the
    // height that follows from its lines.
    if (!comment) rect.setHeight(std::max(rect.height(), m.textHeight + 4));
    box->setGeometry(rect);
    box->SetContent(text, selectionStart, selectionEnd);
    box->show();
    box->setFocus(Qt::OtherFocusReason);
}

void CViewLD::HideEditBox() {
    // The box may hold its window's focus while another window (the find
    // dialog) is active; the view takes it back, or the window would pass it
    // to the next window of the workspace when it is active again.
    const QWidget* focus = window()->focusWidget();
    // Has to be read before the boxes are hidden, because Qt moves the focus away from a widget as
    // it hides.
    const bool hadFocus = focus == operandBox_ || focus == commentBox_;
    operandBox_->hide();
    commentBox_->hide();
    if (hadFocus) setFocus(Qt::OtherFocusReason);
}

QString CViewLD::EditBoxText() const {
    // Asks whether the box is shown within the viewport, not whether it is on screen. A box that
    // is open in a hidden or covered window still counts, so its text can be committed from there.
    if (commentBox_->isVisibleTo(viewport())) return commentBox_->toPlainText();
    return operandBox_->toPlainText();
}

bool CViewLD::EditBoxHasSelectedText() const {
    return !EditBoxSelectedText().isEmpty();
}

qint32 CViewLD::EditBoxSelectionEnd() const {
    return commentBox_->isVisibleTo(viewport()) ? commentBox_->SelectionEnd()
                                                : operandBox_->SelectionEnd();
}

QString CViewLD::EditBoxSelectedText() const {
    return commentBox_->isVisibleTo(viewport()) ? commentBox_->GetSelectedText()
                                                : operandBox_->GetSelectedText();
}

qint32 CViewLD::ClientWidth() const {
    return viewport()->width();
}

qint32 CViewLD::ClientHeight() const {
    return viewport()->height();
}

// The flag is set before the sync, since SyncScrollBars rebuilds the layout only when it is marked
// stale.
void CViewLD::Repaint() {
    topsDirty_ = true;
    SyncScrollBars();
    viewport()->update();
}

void CViewLD::ShowMessage(const QString& text) {
    ThePrompts().Inform(text);
}

// --- Scrolling and painting ---------------------------------------------------------

void CViewLD::RebuildTopsIfNeeded() {
    // The tops are rebuilt before the ladder's scroll ranges are updated, and clearing the flag
    // last makes further calls cheap until something changes again.
    if (!topsDirty_ || ladder_ == nullptr) return;
    tops_.Rebuild(*ladder_);
    ladder_->UpdateScrollBars();
    topsDirty_ = false;
}

// Copies the ladder's scroll state to the Qt bars, counting in units. A viewport 605 pixels high
// with a unit of 10 gives a page of 60, and a vertical range of 200 then gives a bar from 0 to
// 140. The unit is raised to at least 1 to avoid dividing by zero, and a document smaller than the
// page gives the range 0 to 0.
void CViewLD::SyncScrollBars() {
    if (ladder_ == nullptr) return;
    RebuildTopsIfNeeded();
    const LdMetrics& m = ladder_->Metrics();
    const qint32 unit = std::max(m.unit, 1);
    CLadder::ScrollState& scroll = ladder_->Scroll();
    scroll.verticalPage = std::max(viewport()->height() / unit, 1);
    scroll.horizontalPage = std::max(viewport()->width() / unit, 1);
    // Setting range or value makes Qt call scrollContentsBy. The flag stops that call from writing
    // half-updated bar values back into the ladder and from closing an open edit box.
    syncing_ = true;
    verticalScrollBar()->setRange(0, std::max(scroll.verticalRange - scroll.verticalPage, 0));
    verticalScrollBar()->setPageStep(scroll.verticalPage);
    verticalScrollBar()->setValue(scroll.verticalPosition);
    horizontalScrollBar()->setRange(0, std::max(scroll.horizontalRange - scroll.horizontalPage, 0));
    horizontalScrollBar()->setPageStep(scroll.horizontalPage);
    horizontalScrollBar()->setValue(scroll.horizontalPosition);
    syncing_ = false;
}

// The opposite direction of SyncScrollBars: a move of the bars is stored in the ladder. An open
// box is closed because its position was worked out for the old scroll state, and the monitor is
// refreshed because other operands are now visible.
void CViewLD::scrollContentsBy(int, int) {
    if (syncing_ || ladder_ == nullptr) return;
    ladder_->Scroll().verticalPosition = verticalScrollBar()->value();
    ladder_->Scroll().horizontalPosition = horizontalScrollBar()->value();
    if (editor_ && editor_->IsBoxOpen()) editor_->CloseEditBox();
    viewport()->update();
    OnlineRefresh();
}

void CViewLD::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    SyncScrollBars();
    OnlineRefresh();
}

void CViewLD::OnlineRefresh() {
    RequestMonitor(false);
}

// --- The online display ------------------------------------------------------------

bool CViewLD::IsOnlineMode() const {
    // A context without this callback counts as offline.
    return context_.isOnline && context_.isOnline();
}

MonitorLink* CViewLD::Link() const {
    return context_.link ? context_.link() : nullptr;
}

// Starts from the hooks already installed and replaces three of them, so that others survive. It
// runs at each monitor rebuild and must therefore give the same result when repeated.
void CViewLD::InstallMonitorHooks(CProgram& program) {
    ProgramMonitor& monitor = program.GetMonitor();
    ProgramMonitor::WindowHooks hooks = monitor.Hooks();
    QPointer<CViewLD> self(this);
    hooks.rebuildItems = [self] { return self ? self->BuildMonitorItems() : -1; };
    hooks.itemValueStored = [self](int item) {
        if (self) self->StoreMonitorValue(item);
    };
    std::function<void()> next = hooks.endMonitor;
    // If the present end hook is already a ladder hook, its successor is taken over instead of the
    // hook itself. Otherwise each refresh would add another layer to the chain.
    if (const auto* mine = hooks.endMonitor.target<LadderEndMonitor>()) next = mine->next;
    hooks.endMonitor = LadderEndMonitor{self, std::move(next)};
    monitor.SetWindowHooks(std::move(hooks));
}

// Gives the monitor back without this view's callbacks and clears the rows they served. If the end
// hook is the ladder's, the one behind it returns to its place; a hook of another type is left
// alone.
void CViewLD::RemoveMonitorHooks() {
    CProgram* program = GetProgram();
    if (program == nullptr || !program->GetMonitor().Hooks().rebuildItems) return;
    ProgramMonitor& monitor = program->GetMonitor();
    ProgramMonitor::WindowHooks hooks = monitor.Hooks();
    hooks.rebuildItems = {};
    hooks.itemValueStored = {};
    if (const auto* mine = hooks.endMonitor.target<LadderEndMonitor>()) {
        // The successor is copied out first: mine points into hooks.endMonitor, which the next
        // assignment overwrites.
        std::function<void()> next = mine->next;
        hooks.endMonitor = std::move(next);
    }
    monitor.SetWindowHooks(std::move(hooks));
    monitor.ClearItems();
}

// Fills the program's monitor rows from the part of the ladder now visible and passes on the
// result of the build, with -1 when there is no program or the view is offline. monitorList_ is
// built along with the rows, and StoreMonitorValue later uses the same index for both, so they
// have to be cleared together as well.
int CViewLD::BuildMonitorItems() {
    CProgram* program = GetProgram();
    if (program == nullptr || Editor() == nullptr) return -1;
    QList<MonitorItem>& items = program->GetMonitor().Items();
    // Device-monitor mode shows the program as offline and polls nothing of it.
    if (!IsOnlineMode()) {
        items.clear();
        monitorList_.Clear();
        return -1;
    }
    RebuildTopsIfNeeded();
    const LdMetrics& m = ladder_->Metrics();
    return monitorList_.Build(*ladder_, ladder_->Scroll().verticalPosition * m.unit,
                              viewport()->height(), ladder_->LastHit(), items);
}

void CViewLD::StoreMonitorValue(int item) {
    CProgram* program = GetProgram();
    if (program == nullptr || Editor() == nullptr) return;
    const QList<MonitorItem>& items = program->GetMonitor().Items();
    // Rows may have been rebuilt or cleared since the value was asked for, so the index is checked
    // against the present list.
    if (item < 0 || item >= items.size()) return;
    if (monitorList_.Store(*ladder_, item, items[item])) viewport()->update();
}

void CViewLD::EndMonitor() {
    monitorList_.Clear();
    viewport()->update();
}

// Makes the rows current and returns the selected row in the link's numbering, or -1. The item is
// the same row counted within the ladder's own rows: if local is 7, GetMonitorRowBase(1) is 5 and
// the context's base is 100, item is 2 and the result 107. The link must not be null; both callers
// check it.
int CViewLD::RebuildMonitor(CProgram& program, int* item) {
    *item = -1;
    MonitorLink* link = Link();
    // The selection is dropped first, so an early return leaves no row of an earlier request
    // selected.
    link->SetSelectedMonitorRow(-1);
    // The hooks have to be in place before the refresh, because rebuildItems is the monitor's way
    // to BuildMonitorItems.
    InstallMonitorHooks(program);
    const int local = program.RefreshMonitorList();
    const int base = context_.monitorRowBase ? context_.monitorRowBase(program) : -1;
    if (local < 0 || base < 0) return -1;
    *item = local - program.GetMonitorRowBase(1);
    link->SetSelectedMonitorRow(base + local);
    return base + local;
}

// Does nothing without a program, a link or online mode, so scrolling, resizing and zooming may
// call it freely through OnlineRefresh.
void CViewLD::RequestMonitor(bool write) {
    CProgram* program = GetProgram();
    MonitorLink* link = Link();
    if (program == nullptr || link == nullptr || Editor() == nullptr || !IsOnlineMode()) return;
    int item = -1;
    const int selected = RebuildMonitor(*program, &item);
    // Reading needs no selected operand: the status step is requested even if the rebuild returned
    // -1. A write goes on only with a valid row.
    if (!write) {
        link->RequestOnlineStep(kStepStatus);
        return;
    }
    const QList<MonitorItem>& items = program->GetMonitor().Items();
    if (selected < 0 || item < 0 || item >= items.size()) return;
    const MonitorItem& row = items[item];
    // Byte groups and BOOL operands are written by the bit step, all other types by the word step.
    const bool word = !row.device.IsByteGroup() && row.GetDataType() != DT_BOOL;
    link->RequestOnlineStep(word ? kStepWriteWord : kStepWriteBit);
}

void CViewLD::RequestForce(bool force) {
    CProgram* program = GetProgram();
    MonitorLink* link = Link();
    if (program == nullptr || link == nullptr || Editor() == nullptr || !IsOnlineMode()) return;
    int item = -1;
    // Forcing acts on the selected row, so without one no step is requested. The item index is not
    // needed further here.
    if (RebuildMonitor(*program, &item) < 0) return;
    link->RequestOnlineStep(force ? kStepForce : kStepCancelForce);
}

// Returns false, with the state untouched, for an id that is no device command. It reads ladder_
// directly and so relies on QueryCommand having called Editor() first.
bool CViewLD::QueryDeviceCommand(int commandId, CommandState* state) {
    const std::optional<LdDeviceCommand> command = DeviceCommandOf(commandId);
    if (!command) return false;
    CommandState result;
    result.enabled = Link() != nullptr &&
                     IsDeviceCommandEnabled(*command, *ladder_, ladder_->LastHit(), IsOnlineMode());
    if (*command == LdDeviceCommand::Decimal || *command == LdDeviceCommand::Hexadecimal) {
        // The display format of the operand under the last click is checked.
        result.checkable = true;
        const LdOperand* target =
            result.enabled ? DeviceCommandTarget(*ladder_, ladder_->LastHit()) : nullptr;
        // The format sits in a bit field of the flags, so it is masked out and then shifted down.
        // Without a target the value is a mere filler, as the check mark also requires a target.
        const auto format =
            target
                ? DisplayFormat((target->flags & LdOperand::FormatMask) >> LdOperand::FormatShift)
                : DF_BINARY;
        result.checked = target != nullptr &&
                         format == (*command == LdDeviceCommand::Decimal ? DF_DECIMAL : DF_HEX);
    }
    *state = result;
    return true;
}

// Called from ExecuteCommand after its query, so ladder_ is current and the command was enabled.
// The target is the operand found from the last click.
void CViewLD::RunDeviceCommand(int commandId) {
    const std::optional<LdDeviceCommand> command = DeviceCommandOf(commandId);
    MonitorLink* link = Link();
    if (!command || link == nullptr) return;
    // Handled before the lookup because it concerns no single operand and has to work without a
    // target.
    if (*command == LdDeviceCommand::CancelAllForces) {
        link->RequestCancelForces();
        return;
    }
    LdOperand* target = DeviceCommandTarget(*ladder_, ladder_->LastHit());
    if (target == nullptr) return;
    const auto type = DataType(target->GetClass());
    switch (*command) {
        case LdDeviceCommand::SetOn:
        case LdDeviceCommand::SetOff:
            // The value must be in the operand before the request, which rebuilds the monitor rows
            // from the ladder and asks for the write at once.
            target->value2 = *command == LdDeviceCommand::SetOn ? 0xFF00u : 0u;
            RequestMonitor(true);
            break;
        case LdDeviceCommand::WriteValue: {
            const auto format =
                DisplayFormat((target->flags & LdOperand::FormatMask) >> LdOperand::FormatShift);
            const std::optional<QString> text = link->AskSetValue(target->text, type, format);
            // The dialog may have outlived the program or the online mode.
            if (!text || Editor() == nullptr || !IsOnlineMode()) return;
            // The same type and format are used for the question, this check and the parsing
            // below, so the text is read in the way it was checked.
            if (const QString refusal = ValueTextRefusal(*text, type, format); !refusal.isEmpty()) {
                ThePrompts().Warn(refusal);
                return;
            }
            // Looked up again because the ladder may have changed while the dialog was open, which
            // would leave the earlier pointer dangling.
            target = DeviceCommandTarget(*ladder_, ladder_->LastHit());
            if (target == nullptr) return;
            target->value2 = ParseWrittenValue(*text, type, format);
            RequestMonitor(true);
            break;
        }
        case LdDeviceCommand::ForceOn:
        case LdDeviceCommand::ForceOff:
            target->value2 = *command == LdDeviceCommand::ForceOn ? 0xFF00u : 0u;
            RequestForce(true);
            break;
        case LdDeviceCommand::CancelForce:
            RequestForce(false);
            break;
        case LdDeviceCommand::Decimal:
        case LdDeviceCommand::Hexadecimal: {
            const quint16 format = *command == LdDeviceCommand::Decimal ? DF_DECIMAL : DF_HEX;
            // Clears the old format bits before setting the new ones; the other flags of the
            // operand stay as they are.
            target->flags = quint16((target->flags & ~LdOperand::FormatMask) |
                                    (format << LdOperand::FormatShift));
            viewport()->update();
            RequestMonitor(false);
            break;
        }
        // Already dealt with above; the case is here so that the switch names the command.
        case LdDeviceCommand::CancelAllForces:
            break;
    }
}

void CViewLD::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    if (Editor() == nullptr) {
        painter.fillRect(event->rect(), Qt::white);
        return;
    }
    RebuildTopsIfNeeded();
    const LdMetrics& m = ladder_->Metrics();
    const QPoint origin(ladder_->Scroll().horizontalPosition * m.unit,
                        ladder_->Scroll().verticalPosition * m.unit);
    // The clip widened to whole units.
    QRect clip = event->rect().translated(origin);
    // Widening keeps partly exposed units from being cut. With a unit of 10, a left edge of 23
    // becomes 20 and a right edge of 47 becomes 50.
    const int unit = std::max(m.unit, 1);
    clip.setLeft(clip.left() / unit * unit);
    clip.setTop(clip.top() / unit * unit);
    clip.setRight((clip.right() / unit + 1) * unit);
    clip.setBottom((clip.bottom() / unit + 1) * unit);
    // From here on the painter takes document coordinates, the same ones the clip was moved into.
    painter.translate(-origin);
    LdPaintOptions options;
    options.online = editor_->IsOnline();
    options.boxOpen = editor_->IsBoxOpen();
    options.parse = context_.parse;
    options.deviceComment = context_.deviceComment;
    options.onlineValue = context_.onlineValue ? context_.onlineValue : OnlineValueText;
    // Forced marks are looked up only while online. The callback holds the bare link pointer,
    // which is fine for this one paint but must not be kept longer.
    if (MonitorLink* link = Link(); link != nullptr && options.online)
        options.forced = [link](const LdOperand& operand) {
            return DataType(operand.GetClass()) == DT_BOOL && link->IsForced(operand.device);
        };
    LdPainter(*ladder_, tops_, options).Paint(painter, clip, origin.x());
}

// Undoes the shift made in ShowEditBox: viewport pixels plus the scroll position times the unit.
// With a unit of 10 and a vertical position of 3, y 5 becomes 35.
QPoint CViewLD::ToDocument(const QPoint& point) const {
    if (ladder_ == nullptr) return point;
    const qint32 unit = ladder_->Metrics().unit;
    return point + QPoint(ladder_->Scroll().horizontalPosition * unit,
                          ladder_->Scroll().verticalPosition * unit);
}

// --- Mouse and keys -------------------------------------------------------------------

void CViewLD::mousePressEvent(QMouseEvent* event) {
    // Taking the focus comes first: an edit box that has it loses it now and commits its text
    // before the click is handled.
    setFocus(Qt::MouseFocusReason);
    LdEditor* editor = Editor();
    if (editor == nullptr) return;
    if (event->button() == Qt::LeftButton) {
        const QPoint point = ToDocument(event->position().toPoint());
        editor->OnLButtonDown(point.x(), point.y(),
                              (event->modifiers() & Qt::ControlModifier) != 0);
    } else if (editor->IsBoxOpen()) {
        editor->CloseEditBox();
    }
}

void CViewLD::mouseReleaseEvent(QMouseEvent* event) {
    // The menu opens on release; the press before it has already closed an open box.
    if (event->button() != Qt::RightButton) return;
    ShowContextMenu(event->position().toPoint());
}

void CViewLD::mouseDoubleClickEvent(QMouseEvent* event) {
    LdEditor* editor = Editor();
    if (editor == nullptr || event->button() != Qt::LeftButton || editor->IsOnline()) return;
    if (editor->IsBoxOpen()) return;  // the double click belongs to the box
    // A request without a network means that nothing can be placed at the clicked spot.
    const LdInsertRequest request = editor->RequestForDoubleClick();
    if (request.network == nullptr) return;
    RunAssist(request, false);
}

void CViewLD::mouseMoveEvent(QMouseEvent* event) {
    LdEditor* editor = Editor();
    if (editor == nullptr) return;
    const QPoint point = ToDocument(event->position().toPoint());
    const QString tip = editor->TooltipAt(
        point.x(), point.y(), [this](const LdNetwork& network, const LdElement& element, qint32 k) {
            if (!context_.deviceComment) return QString();
            const qint32 row = CLadder::FindDeviceCommentRow(network, &element, k);
            if (row < 0) return QString();
            return CLadder::GetDeviceCommentText(network.deviceComments[row],
                                                 context_.deviceComment, {});
        });
    // The tip is shown again only when its text differs, so moving within one element does not
    // keep restarting it.
    if (tip.isEmpty())
        QToolTip::hideText();
    else if (QToolTip::text() != tip)
        QToolTip::showText(event->globalPosition().toPoint(), tip, viewport());
}

void CViewLD::wheelEvent(QWheelEvent* event) {
    LdEditor* editor = Editor();
    if (editor == nullptr) return;
    // Closed before scrolling or zooming, because the box does not move or resize along with the
    // ladder.
    if (editor->IsBoxOpen()) editor->CloseEditBox();
    const int delta = event->angleDelta().y();
    if (delta == 0) return;
    if ((event->modifiers() & Qt::ControlModifier) != 0) {
        // Only the sign of the delta counts: 120 and 240 both make one zoom step.
        Zoom(delta > 0 ? 1 : -1);
    } else if (ladder_->Wheel(delta > 0)) {
        SyncScrollBars();
        viewport()->update();
    }
    OnlineRefresh();
}

// Refusing to move the focus makes Qt deliver Tab to keyPressEvent, where it navigates in the
// ladder.
bool CViewLD::focusNextPrevChild(bool) {
    return false;
}

void CViewLD::keyPressEvent(QKeyEvent* event) {
    LdEditor* editor = Editor();
    if (editor == nullptr) return;
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    if (event->key() == Qt::Key_Control) {
        editor->OnCtrlDown();
        return;
    }
    if (const std::optional<LdEditor::Key> key = NavigationKey(event->key())) {
        (void)editor->OnKeyDown(*key, ctrl);
        return;
    }
    const QString text = event->text();
    // A single typed character may open the assistant with that character as its start.
    // RequestForTyping decides; when it gives no network, the key goes on to the base class.
    if (!ctrl && text.size() == 1) {
        const LdInsertRequest request = editor->RequestForTyping(text.front());
        if (request.network != nullptr) {
            RunAssist(request, true);
            return;
        }
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CViewLD::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Control && Editor() != nullptr) editor_->OnCtrlUp();
    QAbstractScrollArea::keyReleaseEvent(event);
}

void CViewLD::OnBoxKey(int key, bool ctrl) {
    LdEditor* editor = Editor();
    if (editor == nullptr) return;
    if (key == Qt::Key_Escape) {
        editor->CloseEditBox();
        return;
    }
    if (const std::optional<LdEditor::Key> move = NavigationKey(key))
        (void)editor->OnKeyDown(*move, ctrl);
}

// Callers have just obtained editor_ from Editor(), which the dialog's constructor relies on.
void CViewLD::RunAssist(const LdInsertRequest& request, bool keepSelection) {
    const CProgram* program = GetProgram();
    if (program == nullptr) return;
    // The dialog blocks every road that closes this view while it runs;
    // should the view go all the same, the dialog goes with it, once, and
    // nothing is placed.
    const QPointer<CViewLD> self(this);
    // The view is the dialog's parent, so destroying the view also destroys the dialog. Both
    // guarded pointers are tested after the run, before any member is touched.
    const QPointer<CLdAssist> assist =
        new CLdAssist(*editor_, request, program->GetVarList().GetCurrentVars(), this);
    const int result = Runner()(*assist);
    if (self.isNull() || assist.isNull()) return;
    // Text and mode are copied out before the dialog is deleted. It is deleted here, accepted or
    // not, as it would otherwise stay with the view as a hidden child.
    const QString text = assist->InstructionText();
    const qint32 mode = assist->Mode();
    delete assist.data();
    if (result != QDialog::Accepted) return;
    // The editor may have gone while the dialog ran.
    LdEditor* editor = Editor();
    if (editor == nullptr) return;
    (void)editor->PlaceInstruction(request, text, mode, keepSelection);
}

void CViewLD::OnTreeInstruction(const QString& text) {
    if (LdEditor* editor = Editor()) (void)editor->InsertFromTree(text);
}

// --- Commands ---------------------------------------------------------------------------

bool CViewLD::QueryCommand(int commandId, CommandState* state) {
    // Returns false for an id this view does not handle and leaves the state untouched then. Cases
    // that merely break keep the default CommandState. Device commands are tried first and bring
    // their own state.
    LdEditor* editor = Editor();
    if (editor == nullptr) return false;
    if (QueryDeviceCommand(commandId, state)) return true;
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    CommandState result;
    switch (commandId) {
        case kIdEditUndo:
            result.enabled = editor->CanUndo();
            break;
        case kIdEditRedo:
            result.enabled = editor->CanRedo();
            break;
        case kIdEditCut:
        case kIdEditDelete:
            result.enabled = editor->CanDelete();
            break;
        case kIdEditCopy:
            result.enabled = editor->CanCopy();
            break;
        case kIdEditPaste:
            // The two clipboard formats are passed separately, because an open box takes text
            // while networks need the private format. The clipboard may offer no data at all,
            // hence the null tests.
            result.enabled = editor->CanPaste(mime != nullptr && mime->hasFormat(NetworkMimeType()),
                                              mime != nullptr && mime->hasText());
            break;
        case kIdEditSelectAll:
            result.enabled = editor->CanSelectAll();
            break;
        case kIdEditFind:
        case kIdEditGoto:
        case kIdBookmarkToggle:
            break;
        case kIdEditReplace:
            result.enabled = editor->CanReplace();
            break;
        case kIdBookmarkPrevious:
        case kIdBookmarkNext:
        case kIdBookmarkClearAll:
            result.enabled = editor->HasBookmarks();
            break;
        case kIdLdSeriesContact:
        case kIdLdSeriesLdi:
        case kIdLdSeriesLdp:
        case kIdLdSeriesLdf:
            result.enabled = editor->CanInsertSeries();
            break;
        case kIdLdParallelContact:
            result.enabled = editor->CanInsertParallel();
            break;
        case kIdLdAddBranch:
            result.enabled = editor->CanAddBranch();
            break;
        case kIdLdInsertNetworkAbove:
        case kIdLdInsertNetworkBelow:
            result.enabled = editor->CanInsertNetwork();
            break;
        case kIdCompile:
            result.enabled = editor->CanCompile();
            break;
        case kIdZoomIn:
        case kIdZoomOut:
        case kIdEnableNetwork:
        case kIdDisableNetwork:
            break;
        case kIdSwitchComments:
            result.checkable = true;
            result.checked = ladder_->Metrics().deviceCommentsShown;
            break;
        case kIdTableComments:
            result.checkable = true;
            result.checked = CLadder::SharedDisplay().deviceCommentTablesShown;
            break;
        default:
            return false;
    }
    *state = result;
    return true;
}

// The result tells whether the command belongs to this view, not whether it did something: a
// disabled or refused command also returns true, so that it counts as dealt with.
bool CViewLD::ExecuteCommand(int commandId) {
    LdEditor* editor = Editor();
    if (editor == nullptr) return false;
    const std::optional<LdDeviceCommand> device = DeviceCommandOf(commandId);
    const bool writes =
        device && *device != LdDeviceCommand::Decimal && *device != LdDeviceCommand::Hexadecimal;
    // The link is online but the view is not in online mode. This test stands before the query,
    // whose disabled state would end the command without any message. Changing the number format
    // writes nothing and is exempt.
    if (writes && !IsOnlineMode() && Link() != nullptr && Link()->IsOnline()) {
        // Device-monitor mode only reads.
        ThePrompts().Warn(CommTexts::kMonitorModeReadOnly.toString());
        return true;
    }
    CommandState state;
    if (!QueryCommand(commandId, &state)) return false;
    if (!state.enabled) return true;
    if (device) {
        RunDeviceCommand(commandId);
        return true;
    }
    // This switch and the one in QueryCommand must be kept in step: an id missing there is
    // rejected before it gets here, and one missing here ends at the default.
    switch (commandId) {
        case kIdEditUndo:
            (void)editor->Undo();
            break;
        case kIdEditRedo:
            (void)editor->Redo();
            break;
        case kIdEditCut:
            // With a box open, cut works on the box's text and leaves the ladder's selection
            // alone.
            if (editor->IsBoxOpen()) {
                (commentBox_->isVisibleTo(viewport()) ? commentBox_ : operandBox_)->cut();
                break;
            }
            // Copying comes first, as the deletion removes what it reads.
            Copy();
            editor->Delete();
            break;
        case kIdEditCopy:
            Copy();
            break;
        case kIdEditPaste:
            Paste();
            break;
        case kIdEditDelete:
            if (editor->IsBoxOpen()) {
                CLdEdit* box = commentBox_->isVisibleTo(viewport()) ? commentBox_ : operandBox_;
                box->textCursor().removeSelectedText();
                break;
            }
            editor->Delete();
            break;
        case kIdEditSelectAll:
            editor->SelectAll();
            break;
        case kIdEditFind:
            OpenFindDialog(false);
            break;
        case kIdEditReplace:
            OpenFindDialog(true);
            break;
        case kIdEditGoto: {
            CLdGoto dialog(this);
            // Editor() is asked again after the dialog, and editor_ is used instead of the pointer
            // fetched before it, which may be out of date by then.
            if (Runner()(dialog) == QDialog::Accepted && Editor() != nullptr)
                editor_->GoTo(dialog.Number());
            break;
        }
        case kIdBookmarkToggle:
            editor->ToggleBookmark();
            break;
        case kIdBookmarkPrevious:
            editor->PreviousBookmark();
            break;
        case kIdBookmarkNext:
            editor->NextBookmark();
            break;
        case kIdBookmarkClearAll:
            editor->ClearBookmarks();
            break;
        case kIdLdSeriesContact:
            (void)editor->InsertSeries(QStringLiteral("LD"));
            break;
        case kIdLdSeriesLdi:
            (void)editor->InsertSeries(QStringLiteral("LDI"));
            break;
        case kIdLdSeriesLdp:
            (void)editor->InsertSeries(QStringLiteral("LDP"));
            break;
        case kIdLdSeriesLdf:
            (void)editor->InsertSeries(QStringLiteral("LDF"));
            break;
        case kIdLdParallelContact:
            (void)editor->InsertParallel();
            break;
        case kIdLdAddBranch:
            (void)editor->AddBranch();
            break;
        case kIdLdInsertNetworkAbove:
            editor->InsertNetwork(false);
            break;
        case kIdLdInsertNetworkBelow:
            editor->InsertNetwork(true);
            break;
        case kIdCompile:
            Compile();
            break;
        case kIdZoomIn:
            Zoom(1);
            // Another zoom shows another part of the ladder, so the monitored rows have to be
            // built anew.
            OnlineRefresh();
            break;
        case kIdZoomOut:
            Zoom(-1);
            OnlineRefresh();
            break;
        case kIdEnableNetwork:
            editor->EnableNetworks(true);
            break;
        case kIdDisableNetwork:
            editor->EnableNetworks(false);
            break;
        case kIdSwitchComments:
            editor->ToggleSwitchDeviceComments();
            break;
        case kIdTableComments:
            editor->ToggleDeviceCommentTables();
            break;
        default:
            return false;
    }
    return true;
}

// Whole networks go to the system clipboard and a block within a network to LdBlockStore. Each
// successful copy empties the other place, so a later paste finds what was copied last.
void CViewLD::Copy() {
    LdEditor* editor = Editor();
    if (editor == nullptr) return;
    if (editor->IsBoxOpen()) {
        (commentBox_->isVisibleTo(viewport()) ? commentBox_ : operandBox_)->copy();
        return;
    }
    QClipboard* clipboard = QApplication::clipboard();
    if (editor->HasSelectedNetworks()) {
        auto* mime = new QMimeData;
        mime->setData(NetworkMimeType(), editor->CopyNetworks());
        // The clipboard takes ownership of the data object.
        clipboard->setMimeData(mime);
        LdBlockStore::Instance().Clear();
        return;
    }
    if (editor->CopySelectionBlock()) clipboard->clear();
}

// An open box takes text and ends the matter, even if there is none to paste. Otherwise networks
// on the clipboard come first; if there are none, or they cannot be pasted, the stored block is
// tried.
void CViewLD::Paste() {
    LdEditor* editor = Editor();
    if (editor == nullptr) return;
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    if (editor->IsBoxOpen()) {
        if (mime != nullptr && mime->hasText())
            (commentBox_->isVisibleTo(viewport()) ? commentBox_ : operandBox_)->paste();
        return;
    }
    if (mime != nullptr && mime->hasFormat(NetworkMimeType())) {
        QString error;
        if (editor->PasteNetworks(mime->data(NetworkMimeType()), &error)) return;
        if (!error.isEmpty()) ShowMessage(error);
    }
    (void)editor->PasteBlock();
}

void CViewLD::Zoom(int step) {
    if (Editor() == nullptr) return;
    if (editor_->IsBoxOpen()) editor_->CloseEditBox();
    // No change of the zoom means no rebuild and no repaint, although an open box has been closed
    // by now.
    if (!ladder_->Zoom(step)) return;
    Repaint();
}

void CViewLD::Compile() {
    CProgram* program = GetProgram();
    if (program == nullptr) return;
    // An open box commits its text before the program is compiled.
    if (editor_ && editor_->IsBoxOpen()) editor_->CloseEditBox();
    if (context_.compile) context_.compile(*program);
    // Runs whether or not a compile callback is set, and marks the layout stale as well, so the
    // ladder is drawn from its present state.
    Repaint();
}

// An open dialog of the wanted kind is brought forward as it is. One of the other kind is
// replaced, and one the user has closed is discarded, so in both cases a new dialog starts with
// the text of the current selection.
void CViewLD::OpenFindDialog(bool replace) {
    LdEditor* editor = Editor();
    if (editor == nullptr) return;
    const CFindReplaceDlg::Kind kind =
        replace ? CFindReplaceDlg::Kind::Replace : CFindReplaceDlg::Kind::Find;
    if (findDialog_ && !findDialog_->isClosedByUser()) {
        if (findDialog_->kind() == kind) {
            findDialog_->show();
            findDialog_->raise();
            findDialog_->activateWindow();
            return;
        }
        // Deleting the dialog also clears the guarded pointer, so it needs no reset here;
        // deleteLater below leaves the object alive for a while and does.
        delete findDialog_.data();
    } else if (findDialog_) {
        findDialog_->deleteLater();
        findDialog_ = nullptr;
    }
    const QString text = editor->ResetFindPositionFromSelection();
    // Stored as the last text searched for, while the replacement is taken over from the previous
    // search.
    TheLastFindTexts().findText = text;
    findDialog_ = new CFindReplaceDlg(kind, text, TheLastFindTexts().replaceText, this);
    connect(findDialog_, &CFindReplaceDlg::requested, this, &CViewLD::OnFindReplace);
    // The ladder searches forward only: no direction choice.
    for (QGroupBox* group : findDialog_->findChildren<QGroupBox*>())
        group->hide();
    findDialog_->show();
}

void CViewLD::OnFindReplace(const FindReplaceRequest& request) {
    LdEditor* editor = Editor();
    if (editor == nullptr) return;
    switch (request.action) {
        case FindReplaceRequest::Action::FindNext:
        case FindReplaceRequest::Action::Replace: {
            const bool replace = request.action == FindReplaceRequest::Action::Replace;
            // The dialog can stay open while the program goes online, so replacing is refused here
            // too; plain searching goes on.
            if (replace && editor->IsOnline()) return;
            if (!editor->FindNext(request.findText, request.replaceText, request.matchCase,
                                  request.wholeWord, replace))
                ShowMessage(LadderTexts::kStringNotFound.arg(request.findText));
            break;
        }
        case FindReplaceRequest::Action::ReplaceAll: {
            if (editor->IsOnline()) return;
            const qint32 count = editor->ReplaceAll(request.findText, request.replaceText,
                                                    request.matchCase, request.wholeWord);
            ShowMessage(LadderTexts::kReplaceDone.toString().arg(count));
            break;
        }
    }
}

// Both lambdas take the state of an entry from QueryCommand and run it through ExecuteCommand.
// That queries again, so an entry which has become invalid while the menu was open does nothing.
void CViewLD::ShowContextMenu(const QPoint& point) {
    LdEditor* editor = Editor();
    if (editor == nullptr) return;
    QMenu menu(this);
    auto add = [&](QStringView text, int id) {
        QAction* action = menu.addAction(text.toString());
        CommandState state;
        if (QueryCommand(id, &state)) {
            action->setEnabled(state.enabled);
            action->setCheckable(state.checkable);
            action->setChecked(state.checked);
        }
        connect(action, &QAction::triggered, this, [this, id] { (void)ExecuteCommand(id); });
        return action;
    };
    if (editor->IsOnline()) {
        const QPoint doc = ToDocument(point);
        // Online, the right click first counts as a left click. The device commands act on the
        // last hit, so it has to be set before the entries below ask for their state.
        editor->OnLButtonDown(doc.x(), doc.y(), false);
        add(LadderTexts::kMenuSetOn, kIdSetOn);
        add(LadderTexts::kMenuSetOff, kIdSetOff);
        add(LadderTexts::kMenuWriteValue, kIdWriteValue);
        menu.addSeparator();
        add(LadderTexts::kMenuForceOn, kIdForceOn);
        add(LadderTexts::kMenuForceOff, kIdForceOff);
        add(LadderTexts::kMenuCancelForce, kIdCancelForce);
        add(LadderTexts::kMenuCancelAllForces, kIdCancelAllForces);
        menu.addSeparator();
        add(LadderTexts::kMenuSwitchComments, kIdSwitchComments);
        add(LadderTexts::kMenuTableComments, kIdTableComments);
        menu.addSeparator();
        QMenu* format = menu.addMenu(LadderTexts::kMenuNumberFormat.toString());
        for (const auto& [text, id] : {std::pair{LadderTexts::kMenuDecimal, kIdDecimal},
                                       std::pair{LadderTexts::kMenuHexadecimal, kIdHexadecimal}}) {
            QAction* action = format->addAction(text.toString());
            CommandState state;
            if (QueryCommand(id, &state)) {
                action->setEnabled(state.enabled);
                action->setCheckable(state.checkable);
                action->setChecked(state.checked);
            }
            connect(action, &QAction::triggered, this, [this, id] { (void)ExecuteCommand(id); });
        }
    } else {
        add(LadderTexts::kMenuSeriesContact, kIdLdSeriesContact);
        add(LadderTexts::kMenuParallelContact, kIdLdParallelContact);
        add(LadderTexts::kMenuAddBranch, kIdLdAddBranch);
        menu.addSeparator();
        add(LadderTexts::kMenuCut, kIdEditCut);
        add(LadderTexts::kMenuCopy, kIdEditCopy);
        add(LadderTexts::kMenuPaste, kIdEditPaste);
        menu.addSeparator();
        add(LadderTexts::kMenuDelete, kIdEditDelete);
        menu.addSeparator();
        add(LadderTexts::kMenuSelectAll, kIdEditSelectAll);
        menu.addSeparator();
        add(LadderTexts::kMenuEnableNetwork, kIdEnableNetwork);
        add(LadderTexts::kMenuDisableNetwork, kIdDisableNetwork);
        menu.addSeparator();
        add(LadderTexts::kMenuSwitchComments, kIdSwitchComments);
        add(LadderTexts::kMenuTableComments, kIdTableComments);
        menu.addSeparator();
        QMenu* bookmarks = menu.addMenu(LadderTexts::kMenuBookmarks.toString());
        auto addTo = [&](QMenu* sub, QStringView text, int id) {
            QAction* action = sub->addAction(text.toString());
            CommandState state;
            if (QueryCommand(id, &state)) action->setEnabled(state.enabled);
            connect(action, &QAction::triggered, this, [this, id] { (void)ExecuteCommand(id); });
        };
        addTo(bookmarks, LadderTexts::kMenuToggleBookmark, kIdBookmarkToggle);
        addTo(bookmarks, LadderTexts::kMenuPrevBookmark, kIdBookmarkPrevious);
        addTo(bookmarks, LadderTexts::kMenuNextBookmark, kIdBookmarkNext);
        addTo(bookmarks, LadderTexts::kMenuClearBookmarks, kIdBookmarkClearAll);
    }
    // Blocks until the menu closes, so the menu and its submenus can live on the stack frame. The
    // point is in viewport coordinates and has to be mapped to the screen.
    menu.exec(viewport()->mapToGlobal(point));
}

// The ladder's scroll state is moved first; Repaint then carries it over to the scroll bars.
void CViewLD::ShowNetworkPlace(qint32 network, qint32 column, qint32 row) {
    if (!Editor()) return;
    ladder_->ScrollToNetwork(network, column, row, true, ClientWidth(), ClientHeight());
    Repaint();
}
