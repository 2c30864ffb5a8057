#include "comm/ui/CSelDld.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "comm/TransferTexts.h"
#include "common/UiPrompts.h"

CSelDld::CSelDld(const DownloadSelection& selection, quint32 commentBytes, quint32 monitorBytes,
                 QWidget* parent)
    : QDialog(parent),
      selection_(selection),
      commentBytes_(commentBytes),
      monitorBytes_(monitorBytes) {
    setWindowTitle(TransferTexts::kSelectionCaption.toString());
    program_ = new QCheckBox(TransferTexts::kSelectProgram.toString(), this);
    configuration_ = new QCheckBox(TransferTexts::kSelectConfiguration.toString(), this);
    comments_ = new QCheckBox(TransferTexts::kSelectComments.toString(), this);
    monitorTable_ = new QCheckBox(TransferTexts::kSelectMonitorTable.toString(), this);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(TransferTexts::kSelectDownload.toString(), QDialogButtonBox::AcceptRole);
    buttons->addButton(TransferTexts::kSelectCancel.toString(), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    for (QCheckBox* box : {program_, configuration_, comments_, monitorTable_})
        layout->addWidget(box);
    layout->addWidget(buttons);

    selection_.OnOpen(commentBytes_);
    Show();
    connect(program_, &QCheckBox::clicked, this, &CSelDld::OnProgram);
    connect(configuration_, &QCheckBox::clicked, this, &CSelDld::OnConfiguration);
    connect(comments_, &QCheckBox::clicked, this, &CSelDld::OnComments);
    connect(monitorTable_, &QCheckBox::clicked, this, &CSelDld::OnMonitorTable);
}

void CSelDld::Show() {
    program_->setChecked(selection_.program);
    configuration_->setChecked(selection_.configuration);
    comments_->setChecked(selection_.comments);
    monitorTable_->setChecked(selection_.monitorTable);
}

void CSelDld::OnProgram() {
    selection_.program = true;
    Show();
}

void CSelDld::OnConfiguration() {
    selection_.configuration = true;
    Show();
}

void CSelDld::OnComments() {
    selection_.comments = comments_->isChecked();
    if (!selection_.AcceptComments(commentBytes_, monitorBytes_))
        ThePrompts().Show(TransferTexts::kTextsTooLarge.toString(), PromptIcon::None,
                          PromptButtons::Ok);
    Show();
}

void CSelDld::OnMonitorTable() {
    selection_.monitorTable = monitorTable_->isChecked();
    if (!selection_.AcceptMonitorTable(commentBytes_, monitorBytes_))
        ThePrompts().Show(TransferTexts::kTextsTooLarge.toString(), PromptIcon::None,
                          PromptButtons::Ok);
    Show();
}
