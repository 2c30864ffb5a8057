#include "comm/ui/CSetValueDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "comm/CommTexts.h"
#include "comm/OnlineDialogTexts.h"
#include "common/UiPrompts.h"
#include "common/ValueText.h"

CSetValueDlg::CSetValueDlg(const QString& device, DataType type, DisplayFormat format,
                           QWidget* parent)
    : QDialog(parent),
      type_(type),
      format_(format),
      edit_(new QLineEdit(this)),
      readBack_(new QLabel(this)) {
    setWindowTitle(CommTexts::kSetValueTitle.toString());
    auto* deviceEdit = new QLineEdit(device, this);
    deviceEdit->setReadOnly(true);
    edit_->setMaxLength(30);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(CommTexts::kOk.toString());
    buttons->button(QDialogButtonBox::Cancel)->setText(CommTexts::kCancel.toString());
    connect(buttons, &QDialogButtonBox::accepted, this, &CSetValueDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSetValueDlg::reject);
    connect(edit_, &QLineEdit::textChanged, this, &CSetValueDlg::OnValueChanged);
    auto* layout = new QFormLayout(this);
    layout->addRow(CommTexts::kDeviceLabel.toString(), deviceEdit);
    layout->addRow(CommTexts::kValueLabel.toString(), edit_);
    layout->addRow(QString(), readBack_);
    layout->addRow(buttons);
    OnValueChanged();
}

QString CSetValueDlg::ValueText() const {
    return edit_->text().trimmed();
}

QString CSetValueDlg::ReadBack() const {
    return readBack_->text();
}

void CSetValueDlg::OnValueChanged() {
    value_ = ParseWrittenValue(edit_->text(), type_, format_);
    readBack_->setText(FormatValueText(type_, format_, value_));
}

void CSetValueDlg::accept() {
    // A text that is not a value of the row's type is never sent.
    const QString text = ValueText();
    const QString refusal = ValueTextRefusal(text, type_, format_);
    if (!refusal.isEmpty()) {
        ThePrompts().Warn(refusal);
        edit_->selectAll();
        edit_->setFocus();
        return;
    }
    value_ = ParseWrittenValue(text, type_, format_);
    QDialog::accept();
}
