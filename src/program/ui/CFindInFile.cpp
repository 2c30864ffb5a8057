/*
 * Collects a search text, its scope and two options, and does not confirm a blank text. accept()
 * copies the text and scope into members once the text is valid, so Text() and Scope() give the
 * confirmed values, while MatchCase() and WholeWord() read the check boxes directly. The search
 * itself is left to the caller.
 */
#include "program/ui/CFindInFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "common/UiPrompts.h"
#include "program/EditorTexts.h"

CFindInFile::CFindInFile(bool hasCurrentProgram, QWidget* parent) : QDialog(parent) {
    setWindowTitle(EditorTexts::kFindInProgramsCaption.toString());
    textEdit_ = new QLineEdit(this);
    scopeBox_ = new QComboBox(this);
    // The scope travels as item data, not as the index: without a current program, index 0 is the
    // all-programs entry, whose data is 1.
    if (hasCurrentProgram) scopeBox_->addItem(EditorTexts::kScopeCurrent.toString(), 0);
    scopeBox_->addItem(EditorTexts::kScopeAll.toString(), 1);
    scopeBox_->setCurrentIndex(0);
    matchCase_ = new QCheckBox(EditorTexts::kMatchCase.toString(), this);
    wholeWord_ = new QCheckBox(EditorTexts::kWholeWord.toString(), this);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(EditorTexts::kFindButton.toString(), QDialogButtonBox::AcceptRole)
        ->setDefault(true);
    buttons->addButton(EditorTexts::kCancelButton.toString(), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CFindInFile::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CFindInFile::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(EditorTexts::kFindWhatLabel.toString(), textEdit_);
    layout->addRow(EditorTexts::kFindScopeLabel.toString(), scopeBox_);
    layout->addRow(matchCase_);
    layout->addRow(wholeWord_);
    layout->addRow(buttons);
    textEdit_->setFocus();
}

bool CFindInFile::MatchCase() const {
    return matchCase_->isChecked();
}

bool CFindInFile::WholeWord() const {
    return wholeWord_->isChecked();
}

void CFindInFile::accept() {
    // Trimming comes first, so a text of blanks counts as empty.
    const QString text = textEdit_->text().trimmed();
    if (text.isEmpty()) {
        ThePrompts().Warn(EditorTexts::kFindTextEmpty.toString());
        textEdit_->selectAll();
        textEdit_->setFocus();
        return;
    }
    text_ = text;
    scope_ = scopeBox_->currentData().toInt() == 0 ? 0 : 1;
    QDialog::accept();
}
