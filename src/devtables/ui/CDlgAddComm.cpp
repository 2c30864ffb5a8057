/*
 * Asks for a device, a count and a comment. OK runs the input through CheckCommentAdd, which may
 * rewrite the device text, and either returns to the faulty field or stores the three results and
 * closes.
 */
#include "devtables/ui/CDlgAddComm.h"

#include <QFormLayout>
#include <QLineEdit>

#include "common/UiPrompts.h"
#include "devtables/DevTablesTexts.h"
#include "devtables/MonitorRowRules.h"
#include "devtables/ui/AddDialogForm.h"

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
    comment_->setMaxLength(kMaxCommentChars);
    comment_->setMinimumWidth(260);
    QFormLayout* form = BuildAddDialogForm(this, device_, count_);
    form->addRow(DevTablesTexts::kCommentField.toString(), comment_);
    AddOkCancelRow(form, this);
    device_->setFocus(Qt::OtherFocusReason);
    // The text passed in may be just a kind name, so the cursor goes behind it and the user can
    // type the rest of the device.
    device_->setCursorPosition(int(deviceText.size()));
}

void CDlgAddComm::accept() {
    // A copy, because CheckCommentAdd replaces it with the normal form; the field is updated from
    // it even when the count is then refused.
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
    // The comment is not checked, so empty text is accepted.
    commentText_ = comment_->text().trimmed();
    QDialog::accept();
}
