#include "ladder/ui/CLdAssist.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "ladder/InstructionWords.h"
#include "ladder/LadderTexts.h"
#include "ladder/LdEditor.h"
#include "model/CInsLib.h"
#include "program/ui/CAssist.h"
#include "program/ui/CAstEdit.h"

CLdAssist::CLdAssist(const LdEditor& editor, const LdInsertRequest& request,
                     const QList<VarRecord>& variables, QWidget* parent)
    : QDialog(parent),
      editor_(editor),
      request_(request),
      instruction_(request.text),
      mode_(request.mode) {
    setWindowTitle(LadderTexts::kAssistInput.toString());
    CAssist& popup = CAssist::Instance(this);
    popup.HidePopup();
    popup.AddProgramVariables(variables);
    popup.SetHelpSource([&insLib = editor.InsLib()](const QString& word) {
        return insLib.GetInstructionComment(word);
    });

    // The modes first and the input line last, beside the buttons: the
    // popup opens below the line and so never covers a mode.
    auto* modes = new QGroupBox(LadderTexts::kAssistMode.toString(), this);
    auto* modeRow = new QHBoxLayout(modes);
    const QStringView texts[3] = {LadderTexts::kAssistSeriesLeft, LadderTexts::kAssistParallelBelow,
                                  LadderTexts::kAssistReplace};
    for (int i = 0; i < 3; ++i) {
        radios_[i] = new QRadioButton(texts[i].toString(), modes);
        radios_[i]->setFocusPolicy(Qt::NoFocus);
        modeRow->addWidget(radios_[i]);
        connect(radios_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) mode_ = i;
        });
    }
    input_ = new CAstEdit(this);
    input_->setMinimumWidth(240);
    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(LadderTexts::kOk.toString(), QDialogButtonBox::AcceptRole);
    buttons->addButton(LadderTexts::kCancel.toString(), QDialogButtonBox::RejectRole);
    for (QAbstractButton* button : buttons->buttons())
        button->setFocusPolicy(Qt::NoFocus);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(modes);
    layout->addWidget(new QLabel(LadderTexts::kAssistTabNote.toString(), this));
    layout->addWidget(new QLabel(LadderTexts::kAssistInput.toString(), this));
    auto* inputRow = new QHBoxLayout;
    inputRow->addWidget(input_, 1);
    inputRow->addWidget(buttons);
    layout->addLayout(inputRow);

    // The text is in the line from the start, so that keys typed before the
    // dialog shows add to it.
    input_->setText(instruction_);
    input_->setCursorPosition(int(instruction_.size()));
    input_->setFocus();
    connect(input_, &QLineEdit::textChanged, this, &CLdAssist::OnInputChange);
    radios_[std::clamp(mode_, 0, 2)]->setChecked(true);
    OnInputChange(input_->text());
    // The windows up before this one: what reaches them while it runs was
    // meant for it.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == this || window == CAssist::Existing()) continue;
        earlierWindows_.append(window);
        if (window->windowHandle()) earlierWindows_.append(window->windowHandle());
    }
    qApp->installEventFilter(this);
    timer_ = startTimer(10);
}

CLdAssist::~CLdAssist() {
    if (loop_) loop_->quit();
    qApp->removeEventFilter(this);
    ReleasePopup();
}

// The popup goes back to the window this dialog came from rather than die
// with the dialog.
void CLdAssist::ReleasePopup() {
    CAssist* popup = CAssist::Existing();
    if (!popup) return;
    popup->HidePopup();
    popup->SetHelpSource({});
    if (popup->parentWidget() == this && parentWidget())
        popup->setParent(parentWidget()->window(), popup->windowFlags());
}

int CLdAssist::exec() {
    // Qt's own modality would drop the keys that reach the ladder's window
    // before this one has the focus.
    setWindowModality(Qt::NonModal);
    QEventLoop loop;
    loop_ = &loop;
    show();
    raise();
    activateWindow();
    // Showing selects the line's text; typing adds to it instead.
    input_->setCursorPosition(int(input_->text().size()));
    const QPointer<CLdAssist> alive(this);
    if (running_) loop.exec(QEventLoop::DialogExec);
    if (alive.isNull()) return QDialog::Rejected;
    loop_ = nullptr;
    return result();
}

void CLdAssist::done(int result) {
    running_ = false;
    ReleasePopup();
    QDialog::done(result);
    if (loop_) loop_->quit();
}

// The first tick after the dialog came up: the line has the focus and the
// popup shows for what it holds.
void CLdAssist::timerEvent(QTimerEvent* event) {
    if (event->timerId() != timer_) return;
    if (!isVisible()) return;  // not up yet: the next tick
    killTimer(timer_);
    timer_ = 0;
    shown_ = true;
    input_->setFocus();
    OnInputChange(input_->text());
}

void CLdAssist::OnInputChange(const QString& typed) {
    const QString text = QString(typed).remove(QRegularExpression(QStringLiteral("^\\s+")));
    instruction_ = text;
    if (isVisible()) input_->ShowAssist();
    const QString first = input_->GetFirstWord();
    if (!first.isEmpty()) {
        const QString chosen = CAssist::Instance(this).MatchWord(first);
        if (!chosen.isEmpty()) {
            const qsizetype at = text.indexOf(first);
            instruction_ = text.left(at) + chosen + text.mid(at + first.size());
        }
    }
    UpdateModes();
}

void CLdAssist::UpdateModes() {
    const LdPlacement placement = editor_.CheckPlacement(request_, instruction_);
    ok_->setEnabled(placement.accepted);
    for (int i = 0; i < 3; ++i)
        radios_[i]->setEnabled(placement.accepted && placement.Allowed(i));
    if (placement.accepted && !placement.Allowed(mode_)) {
        mode_ = placement.proposed;
        radios_[mode_]->setChecked(true);
    }
}

void CLdAssist::CycleMode() {
    for (int step = 1; step < 3; ++step) {
        const int next = (mode_ + step) % 3;
        if (!radios_[next]->isEnabled()) continue;
        radios_[next]->setChecked(true);
        mode_ = next;
        return;
    }
}

bool CLdAssist::IsOwnReceiver(QObject* receiver) const {
    const CAssist* popup = CAssist::Existing();
    if (receiver->isWidgetType()) {
        const QWidget* window = static_cast<QWidget*>(receiver)->window();
        return window == this || (popup && window == popup);
    }
    if (receiver->isWindowType())
        return receiver == windowHandle() || (popup && receiver == popup->windowHandle());
    return true;
}

bool CLdAssist::IsEarlierWindow(QObject* receiver) const {
    QObject* window = receiver;
    if (receiver->isWidgetType()) window = static_cast<QWidget*>(receiver)->window();
    return std::any_of(earlierWindows_.cbegin(), earlierWindows_.cend(),
                       [window](const QPointer<QObject>& earlier) { return earlier == window; });
}

bool CLdAssist::TakesOthersInput(QObject* receiver) const {
    if (IsOwnReceiver(receiver)) return false;
    // A window that came up after this one (a message box, another dialog),
    // and anything while another modal window is up, takes its own input.
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != this) return false;
    return IsEarlierWindow(receiver);
}

bool CLdAssist::IsShortcutOfOthers(QObject* receiver) const {
    // A window that came up after this one takes its own shortcuts.
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != this) return false;
    // A command's action or shortcut belongs to the window of its widgets.
    QList<QObject*> owners{receiver};
    if (const auto* action = qobject_cast<QAction*>(receiver))
        owners = action->associatedObjects();
    else if (qobject_cast<QShortcut*>(receiver) && receiver->parent())
        owners = {receiver->parent()};
    return std::none_of(owners.cbegin(), owners.cend(), [this](QObject* owner) {
        return owner->isWidgetType() && IsOwnReceiver(owner);
    });
}

void CLdAssist::ComeForward() {
    comingForward_ = false;
    if (!loop_ || !isVisible()) return;
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != this) return;
    raise();
    activateWindow();
}

bool CLdAssist::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease &&
        type != QEvent::ShortcutOverride) {
        if (!loop_) return QDialog::eventFilter(watched, event);
        // A shortcut of another window (a menu's Alt key, a command's key)
        // acts on what the dialog works on: none runs while it does.
        if (type == QEvent::Shortcut) return IsShortcutOfOthers(watched);
        if (!TakesOthersInput(watched)) return QDialog::eventFilter(watched, event);
        // While it runs, the windows under it take no input.
        switch (type) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::InputMethod:
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop:
                return true;
            case QEvent::WindowActivate:
                // The desktop brought a window under it forward (a click on
                // it or its title bar): the dialog comes back in front, as a
                // modal one does.
                if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow() &&
                    !comingForward_) {
                    comingForward_ = true;
                    QTimer::singleShot(0, this, &CLdAssist::ComeForward);
                }
                return QDialog::eventFilter(watched, event);
            case QEvent::Close: {
                // The window under the dialog stays; others (tooltips) close.
                const QWidget* under = parentWidget() ? parentWidget()->window() : nullptr;
                if (under == nullptr || (watched != under && watched != under->windowHandle()))
                    return QDialog::eventFilter(watched, event);
                event->ignore();
                return true;
            }
            default:
                return QDialog::eventFilter(watched, event);
        }
    }
    if (watched == input_ && type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab) {
            CycleMode();
            return true;
        }
        // Escape closes the open popup first, as in the instruction-list
        // editor; with the popup closed it cancels the dialog.
        CAssist* popup = CAssist::Existing();
        if (key == Qt::Key_Escape && popup && popup->isVisible() && popup->Owner() == input_) {
            popup->HidePopup();
            return true;
        }
    }
    if (!running_ || !TakesOthersInput(watched)) return QDialog::eventFilter(watched, event);
    // A key meant for a window under the dialog while it runs (typed before
    // it came up): it belongs to the input line, in its turn.
    if (type == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->text(),
                       key->isAutoRepeat(), ushort(key->count()));
        copy.setTimestamp(key->timestamp());
        QCoreApplication::sendEvent(input_, &copy);
    }
    return true;
}
