#include "comm/ui/RangeSpinBox.h"

#include <QLineEdit>

namespace {

// The digits a field takes: enough for every range it shows.
constexpr int kMostDigits = 9;

// Whether the text is a number of digits, with a sign or without.
bool IsNumber(const QString& text) {
    bool ok = false;
    static_cast<void>(text.toInt(&ok));
    return ok && text.size() <= kMostDigits + 1;
}

}  // namespace

RangeSpinBox::RangeSpinBox(int low, int high, QWidget* parent) : QSpinBox(parent) {
    setRange(low, high);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    // The field's own text: the box reports only the values it takes.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        bool ok = false;
        const int typed = text.toInt(&ok);
        if (ok && (typed < minimum() || typed > maximum())) emit typedOutOfRange();
    });
}

QValidator::State RangeSpinBox::validate(QString& text, int& pos) const {
    const QValidator::State state = QSpinBox::validate(text, pos);
    if (state != QValidator::Invalid) return state;
    // A number outside the range may be typed; it is never taken.
    return IsNumber(text) ? QValidator::Intermediate : QValidator::Invalid;
}
