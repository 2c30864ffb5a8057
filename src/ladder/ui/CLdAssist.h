#pragma once

#include <QDialog>

#include "ladder/LdInsertRequest.h"

class LdEditor;
class QCompleter;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The instruction assistant: an input line with completion over the
// instruction library, the three placement modes and OK, which is enabled
// only while the text names an instruction that can be placed at the
// request's block. Tab moves through the enabled modes.
class CLdAssist : public QDialog {
    Q_OBJECT
public:
    CLdAssist(const LdEditor& editor, const LdInsertRequest& request, QWidget* parent);

    // The text that becomes the element (the typed text with its first word
    // completed) and the chosen mode, after OK.
    QString InstructionText() const { return instruction_; }
    qint32 Mode() const { return mode_; }
    QLineEdit* Input() const { return input_; }
    QPushButton* OkButton() const { return ok_; }
    QRadioButton* ModeButton(int mode) const { return radios_[mode]; }
    bool IsShown() const { return shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void OnInputChange(const QString& text);
    void UpdateModes();
    void CycleMode();

    const LdEditor& editor_;
    LdInsertRequest request_;
    QString instruction_;
    qint32 mode_ = 0;
    bool shown_ = false;
    int timer_ = 0;
    QStringList mnemonics_;
    QLineEdit* input_ = nullptr;
    QCompleter* completer_ = nullptr;
    QPushButton* ok_ = nullptr;
    QRadioButton* radios_[3] = {};
};
