#pragma once

#include <QDialog>
#include <QList>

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
// but blocks the other windows itself: keys typed while it comes up, which
// the platform still hands to the ladder's window, go to its input line in
// the order they were typed; all other input to other windows is refused.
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
    void ReleasePopup();

    const LdEditor& editor_;
    LdInsertRequest request_;
    QString instruction_;
    qint32 mode_ = 0;
    bool shown_ = false;
    bool running_ = true;
    QEventLoop* loop_ = nullptr;
    int timer_ = 0;
    CAstEdit* input_ = nullptr;
    QPushButton* ok_ = nullptr;
    QRadioButton* radios_[3] = {};
};
