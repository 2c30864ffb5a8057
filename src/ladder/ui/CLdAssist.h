#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

#include "ladder/LdInsertRequest.h"
#include "program/VarRecord.h"

class CAstEdit;
class QEventLoop;
class LdEditor;
class QPushButton;
class QRadioButton;

// The instruction assistant: an input line with the completion popup of the
// instruction-list editor (keywords with their operand tags and the
// program's local variables), the three placement modes and OK, which is
// enabled only while the text names an instruction that can be placed at the
// request's block. Tab moves through the enabled modes. It runs modally,
// but blocks the windows under it itself: keys typed while it comes up,
// which the platform still hands to the ladder's window, go to its input
// line in the order they were typed; all other input to those windows
// (mouse, shortcuts, menus, closing) is refused, and should the desktop bring
// one of them forward, the dialog comes back in front. A window that comes up
// after it (a message box) takes its own input, as does anything while
// another modal window is up.
class CLdAssist : public QDialog {
    Q_OBJECT
public:
    CLdAssist(const LdEditor& editor, const LdInsertRequest& request,
              const QList<VarRecord>& variables, QWidget* parent);
    ~CLdAssist() override;

    // The text that becomes the element (the typed text with its first word
    // completed) and the chosen mode, after OK.
    QString InstructionText() const { return instruction_; }
    qint32 Mode() const { return mode_; }
    CAstEdit* Input() const { return input_; }
    QPushButton* OkButton() const { return ok_; }
    QRadioButton* ModeButton(int mode) const { return radios_[mode]; }
    bool IsShown() const { return shown_; }

    int exec() override;
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void OnInputChange(const QString& text);
    void UpdateModes();
    void CycleMode();
    bool IsOwnReceiver(QObject* receiver) const;
    // Whether the receiver is (in) a window that was up before this dialog.
    bool IsEarlierWindow(QObject* receiver) const;
    // Whether input to the receiver is this dialog's business: it is for a
    // window under it, not its own, and no other modal window is up.
    bool TakesOthersInput(QObject* receiver) const;
    // Whether a shortcut's receiver belongs to a window under this dialog.
    bool IsShortcutOfOthers(QObject* receiver) const;
    // Back in front after the desktop brought a window under it forward.
    void ComeForward();
    void ReleasePopup();

    const LdEditor& editor_;
    LdInsertRequest request_;
    QString instruction_;
    qint32 mode_ = 0;
    bool shown_ = false;
    bool running_ = true;
    bool comingForward_ = false;
    QEventLoop* loop_ = nullptr;
    int timer_ = 0;
    CAstEdit* input_ = nullptr;
    QPushButton* ok_ = nullptr;
    QRadioButton* radios_[3] = {};
    QList<QPointer<QObject>> earlierWindows_;
};
