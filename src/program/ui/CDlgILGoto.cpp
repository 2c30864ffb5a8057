/*
 * Keeps the dialog open until the typed number lies within kMinLine and kMaxLine, and only then
 * stores it for LineNumber().
 */
#include "program/ui/CDlgILGoto.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "common/UiPrompts.h"
#include "program/EditorTexts.h"

CDlgILGoto::CDlgILGoto(QWidget* parent) : QDialog(parent) {
    setWindowTitle(EditorTexts::kGotoCaption.toString());
    edit_ = new QLineEdit(QStringLiteral("0"), this);
    // Lets in digits only; an empty field still passes here and is caught in accept().
    edit_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), edit_));
    edit_->selectAll();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgILGoto::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgILGoto::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(EditorTexts::kGotoLabel.toString(), edit_);
    layout->addRow(buttons);
}

void CDlgILGoto::accept() {
    bool ok = false;
    // Read as 64 bits because ten digits can reach 9999999999, which is past quint32; after the
    // range check the cast loses nothing.
    const qulonglong value = edit_->text().trimmed().toULongLong(&ok);
    if (!ok || value < kMinLine || value > kMaxLine) {
        ThePrompts().Warn(EditorTexts::kGotoRange.toString().arg(kMinLine).arg(kMaxLine));
        edit_->setFocus();
        edit_->selectAll();
        return;
    }
    line_ = quint32(value);
    QDialog::accept();
}
