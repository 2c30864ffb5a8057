#pragma once

#include <QDialog>

class QLineEdit;

// "转到行": asks for a line number from 1 to 100000; opens with 0.
class CDlgILGoto : public QDialog {
    Q_OBJECT
public:
    static constexpr quint32 kMinLine = 1;
    static constexpr quint32 kMaxLine = 100000;

    explicit CDlgILGoto(QWidget* parent = nullptr);

    quint32 LineNumber() const { return line_; }
    QLineEdit* Edit() const { return edit_; }

    void accept() override;

private:
    QLineEdit* edit_;
    quint32 line_ = 0;
};
