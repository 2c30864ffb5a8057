/*
 * Builds a small modal form around a spin box; the caller runs it and reads Number() once it was
 * accepted.
 */
#include "ladder/ui/CLdGoto.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ladder/LadderTexts.h"

CLdGoto::CLdGoto(QWidget* parent) : QDialog(parent) {
    setWindowTitle(LadderTexts::kGotoCaption.toString());
    number_ = new QSpinBox(this);
    // The range also guards SetNumber: the spin box turns 0 into 1 and 20000 into 10000, so
    // Number() stays within it.
    number_->setRange(1, 10000);
    number_->setValue(1);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(LadderTexts::kGotoLabel.toString(), this));
    row->addWidget(number_);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(LadderTexts::kOk.toString(), QDialogButtonBox::AcceptRole);
    buttons->addButton(LadderTexts::kCancel.toString(), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

int CLdGoto::Number() const {
    return number_->value();
}

void CLdGoto::SetNumber(int number) {
    number_->setValue(number);
}

void CLdGoto::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs at every show, after the base class, so a dialog shown again also starts with its
    // number ready to be overtyped.
    number_->setFocus();
    number_->selectAll();
}
