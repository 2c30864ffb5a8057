#include "devtables/ui/CDlgAddComm.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "common/UiPrompts.h"
#include "devtables/DevTablesTexts.h"
#include "devtables/MonitorRowRules.h"

namespace {

constexpr int kMaxDeviceChars = 32;
constexpr int kMaxCommentChars = 1024;

void FocusField(QLineEdit* edit) {
    edit->selectAll();
    edit->setFocus(Qt::OtherFocusReason);
}

}  // namespace

CDlgAddComm::CDlgAddComm(const CMemLib& memLib, const QString& deviceText, QWidget* parent)
    : QDialog(parent),
      memLib_(memLib),
      device_(new QLineEdit(deviceText, this)),
      count_(new QLineEdit(QStringLiteral("1"), this)),
      comment_(new QLineEdit(this)) {
    setWindowTitle(DevTablesTexts::kAddCommentTitle.toString());
    device_->setMaxLength(kMaxDeviceChars);
    count_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), this));
    comment_->setMaxLength(kMaxCommentChars);
    comment_->setMinimumWidth(260);
    auto* form = new QFormLayout(this);
    form->addRow(DevTablesTexts::kDeviceField.toString(), device_);
    form->addRow(DevTablesTexts::kCountField.toString(), count_);
    form->addRow(DevTablesTexts::kCommentField.toString(), comment_);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(DevTablesTexts::kOkButton.toString(), QDialogButtonBox::AcceptRole);
    buttons->addButton(DevTablesTexts::kCancelButton.toString(), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    device_->setFocus(Qt::OtherFocusReason);
    device_->setCursorPosition(int(deviceText.size()));
}

void CDlgAddComm::accept() {
    QString text = device_->text();
    const quint32 boundedCount = ParseAddCount(count_->text());
    QString message;
    CMem device;
    const AddField refused = CheckCommentAdd(text, boundedCount, memLib_, device, &message);
    device_->setText(text);  // the normal form once it parses
    if (refused != AddField::None) {
        ThePrompts().Warn(message);
        FocusField(refused == AddField::Device ? device_ : count_);
        return;
    }
    parsed_ = device;
    countValue_ = boundedCount;
    commentText_ = comment_->text().trimmed();
    QDialog::accept();
}
