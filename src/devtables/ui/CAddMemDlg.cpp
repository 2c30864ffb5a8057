/*
 * Asks for a device and a count, and closes with OK only when CheckMonitorAdd takes both. The
 * results are stored just before closing, so they are meaningful only after the dialog was
 * accepted.
 */
#include "devtables/ui/CAddMemDlg.h"

#include <QLineEdit>

#include "common/UiPrompts.h"
#include "devtables/DevTablesTexts.h"
#include "devtables/MonitorRowRules.h"
#include "devtables/ui/AddDialogForm.h"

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
    AddOkCancelRow(BuildAddDialogForm(this, device_, count_), this);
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
        // Puts the user back in the field at fault with its text selected, so that typing replaces
        // it; the dialog stays open because the base accept is not reached.
        QLineEdit* field = refused == AddField::Device ? device_ : count_;
        field->selectAll();
        field->setFocus(Qt::OtherFocusReason);
        return;
    }
    parsed_ = device;
    countValue_ = boundedCount;
    QDialog::accept();
}
