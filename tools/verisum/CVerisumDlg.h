#pragma once

#include <QDialog>

#include "common/UiPrompts.h"

class QLineEdit;
class QPushButton;

// The LRC and CRC-16 generator's one window. The input takes hexadecimal
// digits only: typed letters a-f arrive upper-cased, other typed characters
// are dropped, and whatever else changes the text (pasting, dropping) is
// filtered. The clipboard shortcuts keep working. "确定" (the default
// button) shows the check values, "清除" empties all three fields.
class CVerisumDlg : public QDialog {
    Q_OBJECT

public:
    explicit CVerisumDlg(UiPrompts& prompts, QWidget* parent = nullptr);

    QLineEdit* Input() const { return input_; }
    QLineEdit* LrcField() const { return lrc_; }
    QLineEdit* CrcField() const { return crc_; }
    QPushButton* GenerateButton() const { return generate_; }
    QPushButton* ClearButton() const { return clear_; }

    void OnGenerate();
    void OnClear();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnInputChange();
    void SelectInput();

    UiPrompts& prompts_;
    QLineEdit* input_;
    QLineEdit* lrc_;
    QLineEdit* crc_;
    QPushButton* generate_;
    QPushButton* clear_;
};
