/*
 * Builds the parts that both add dialogs share, in two steps so that a dialog can put rows of its
 * own between the fields and the buttons.
 */
#include "devtables/ui/AddDialogForm.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "devtables/DevTablesTexts.h"

QFormLayout* BuildAddDialogForm(QDialog* dialog, QLineEdit* device, QLineEdit* count) {
    // This limits typing to ten digits but lets empty text and large numbers through; the range is
    // checked on OK.
    count->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), dialog));
    auto* form = new QFormLayout(dialog);
    form->addRow(DevTablesTexts::kDeviceField.toString(), device);
    form->addRow(DevTablesTexts::kCountField.toString(), count);
    return form;
}

void AddOkCancelRow(QFormLayout* form, QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton(DevTablesTexts::kOkButton.toString(), QDialogButtonBox::AcceptRole);
    buttons->addButton(DevTablesTexts::kCancelButton.toString(), QDialogButtonBox::RejectRole);
    // The accept slot is virtual, so the dialog's own override runs and can refuse to close.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    form->addRow(buttons);
}
