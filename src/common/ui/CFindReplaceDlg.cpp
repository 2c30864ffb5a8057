#include "common/ui/CFindReplaceDlg.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/CommonTexts.h"

CFindReplaceDlg::CFindReplaceDlg(Kind kind, const QString& findText, const QString& replaceText,
                                 QWidget* parent)
    : QDialog(parent), kind_(kind) {
    setModal(false);
    setWindowTitle(
        (kind == Kind::Find ? CommonTexts::kFindCaption : CommonTexts::kReplaceCaption).toString());

    auto* fields = new QFormLayout;
    findEdit_ = new QLineEdit(findText, this);
    fields->addRow(CommonTexts::kFindWhat.toString(), findEdit_);
    if (kind == Kind::Replace) {
        replaceEdit_ = new QLineEdit(replaceText, this);
        fields->addRow(CommonTexts::kReplaceWith.toString(), replaceEdit_);
    }

    wholeWord_ = new QCheckBox(CommonTexts::kWholeWord.toString(), this);
    matchCase_ = new QCheckBox(CommonTexts::kMatchCase.toString(), this);
    auto* options = new QVBoxLayout;
    options->addWidget(wholeWord_);
    options->addWidget(matchCase_);

    auto* optionRow = new QHBoxLayout;
    optionRow->addLayout(options);
    if (kind == Kind::Find) {
        // The replace dialog searches downwards only, as the common dialog does.
        auto* direction = new QGroupBox(CommonTexts::kDirection.toString(), this);
        up_ = new QRadioButton(CommonTexts::kDirectionUp.toString(), direction);
        down_ = new QRadioButton(CommonTexts::kDirectionDown.toString(), direction);
        down_->setChecked(true);
        auto* directionLayout = new QHBoxLayout(direction);
        directionLayout->addWidget(up_);
        directionLayout->addWidget(down_);
        optionRow->addWidget(direction);
    }

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(optionRow);
    left->addStretch();

    auto* buttons = new QVBoxLayout;
    findNext_ = new QPushButton(CommonTexts::kFindNext.toString(), this);
    findNext_->setDefault(true);
    buttons->addWidget(findNext_);
    connect(findNext_, &QPushButton::clicked, this,
            [this] { emitRequest(FindReplaceRequest::Action::FindNext); });
    if (kind == Kind::Replace) {
        replace_ = new QPushButton(CommonTexts::kReplaceOne.toString(), this);
        replaceAll_ = new QPushButton(CommonTexts::kReplaceAll.toString(), this);
        buttons->addWidget(replace_);
        buttons->addWidget(replaceAll_);
        connect(replace_, &QPushButton::clicked, this,
                [this] { emitRequest(FindReplaceRequest::Action::Replace); });
        connect(replaceAll_, &QPushButton::clicked, this,
                [this] { emitRequest(FindReplaceRequest::Action::ReplaceAll); });
    }
    auto* cancel = new QPushButton(CommonTexts::kCancel.toString(), this);
    buttons->addWidget(cancel);
    buttons->addStretch();
    connect(cancel, &QPushButton::clicked, this, &CFindReplaceDlg::reject);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    connect(findEdit_, &QLineEdit::textChanged, this, &CFindReplaceDlg::updateButtons);
    updateButtons();
}

void CFindReplaceDlg::setFindText(const QString& text) {
    findEdit_->setText(text);
    findEdit_->selectAll();
}

QString CFindReplaceDlg::findText() const {
    return findEdit_->text();
}

QString CFindReplaceDlg::replaceText() const {
    return replaceEdit_ != nullptr ? replaceEdit_->text() : QString();
}

void CFindReplaceDlg::emitRequest(FindReplaceRequest::Action action) {
    FindReplaceRequest request;
    request.action = action;
    request.findText = findText();
    request.replaceText = replaceText();
    request.matchCase = matchCase_->isChecked();
    request.wholeWord = wholeWord_->isChecked();
    request.down = down_ == nullptr || down_->isChecked();
    emit requested(request);
}

void CFindReplaceDlg::updateButtons() {
    const bool haveText = !findEdit_->text().isEmpty();
    findNext_->setEnabled(haveText);
    if (replace_ != nullptr) {
        replace_->setEnabled(haveText);
        replaceAll_->setEnabled(haveText);
    }
}

void CFindReplaceDlg::closeEvent(QCloseEvent* event) {
    if (!closedByUser_) {
        closedByUser_ = true;
        emit closedByUser();
    }
    QDialog::closeEvent(event);
}

void CFindReplaceDlg::reject() {
    if (!closedByUser_) {
        closedByUser_ = true;
        emit closedByUser();
    }
    QDialog::reject();
}
