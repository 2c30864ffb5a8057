#include "devtables/ui/CAddMemDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "common/UiPrompts.h"
#include "devtables/DevTablesTexts.h"
#include "devtables/MonitorRowRules.h"

namespace {

constexpr int kMaxDeviceChars = 64;

}  // namespace

CAddMemDlg::CAddMemDlg(const CMemLib& memLib, QWidget* parent)
    : QDialog(parent),
      memLib_(memLib),
      device_(new QLineEdit(this)),
      count_(new QLineEdit(QStringLiteral("1"), this)) {
    setWindowTitle(DevTablesTexts::kAddDeviceTitle.toString());
    device_->setMaxLength(kMaxDeviceChars);
    device_->setMinimumWidth(200);
    count_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), this));
    auto* form = new QFormLayout(this);
    form->addRow(DevTablesTexts::kDeviceField.toString(), device_);
    form->addRow(DevTablesTexts::kCountField.toString(), count_);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(DevTablesTexts::kOkButton.toString(), QDialogButtonBox::AcceptRole);
    buttons->addButton(DevTablesTexts::kCancelButton.toString(), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    device_->setFocus(Qt::OtherFocusReason);
}

void CAddMemDlg::accept() {
    const quint32 boundedCount = ParseAddCount(count_->text());
    QString message;
    CMem device;
    const AddField refused =
        CheckMonitorAdd(device_->text(), boundedCount, memLib_, device, &message);
    if (refused != AddField::None) {
        ThePrompts().Warn(message);
        QLineEdit* field = refused == AddField::Device ? device_ : count_;
        field->selectAll();
        field->setFocus(Qt::OtherFocusReason);
        return;
    }
    parsed_ = device;
    countValue_ = boundedCount;
    QDialog::accept();
}
