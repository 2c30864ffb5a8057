/*
 * Asks for the PLC password with masked input and stays open until its length is accepted; the
 * caller then reads it with Password().
 */
#include "comm/ui/CAuthorityDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "comm/CommTexts.h"
#include "common/UiPrompts.h"

CAuthorityDlg::CAuthorityDlg(QWidget* parent) : QDialog(parent), edit_(new QLineEdit(this)) {
    setWindowTitle(CommTexts::kAuthorityTitle.toString());
    edit_->setEchoMode(QLineEdit::Password);
    // Typing or pasting stops at 12 characters, so what accept() mostly has to catch is a text
    // that is too short.
    edit_->setMaxLength(12);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(CommTexts::kOk.toString());
    buttons->button(QDialogButtonBox::Cancel)->setText(CommTexts::kCancel.toString());
    connect(buttons, &QDialogButtonBox::accepted, this, &CAuthorityDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CAuthorityDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(CommTexts::kAuthorityNote.toString(), this));
    layout->addWidget(new QLabel(CommTexts::kAuthorityPrompt.toString(), this));
    layout->addWidget(edit_);
    layout->addWidget(buttons);
}

QString CAuthorityDlg::Password() const {
    return edit_->text();
}

// The OK button comes here. With 2 characters the user is warned and the dialog stays open, the
// text selected so that typing replaces it; with 3 it closes as accepted.
void CAuthorityDlg::accept() {
    const qsizetype length = edit_->text().size();
    if (length < 3 || length > 12) {
        ThePrompts().Warn(CommTexts::kPasswordLength.toString());
        edit_->selectAll();
        edit_->setFocus();
        return;
    }
    QDialog::accept();
}
