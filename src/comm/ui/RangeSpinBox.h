#pragma once

#include <QSpinBox>

// A number field with arrows whose field takes any number typed: a value
// inside the range is taken at once; one outside it is reported
// (typedOutOfRange) and stays in the field, not taken, until the field loses
// the focus, which then shows the last value taken.
class RangeSpinBox : public QSpinBox {
    Q_OBJECT
public:
    RangeSpinBox(int low, int high, QWidget* parent = nullptr);

signals:
    void typedOutOfRange();

protected:
    QValidator::State validate(QString& text, int& pos) const override;
};
