#pragma once

#include <QDialog>

class QSpinBox;

// The go-to dialog: one network number from 1 to 10000, selected when the
// dialog shows, so that typing replaces it.
class CLdGoto : public QDialog {
    Q_OBJECT
public:
    explicit CLdGoto(QWidget* parent);
    int Number() const;
    void SetNumber(int number);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QSpinBox* number_;
};
