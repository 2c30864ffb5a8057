/*
 * Builds the start panel and records what the user picks in it. The buttons come from a small
 * table and go through Choose, while a double click on a recent entry stores its path. Both ways
 * end in accept(), so whoever opened the dialog reads the result once it has finished. Cancelling
 * leaves the command at 0 and the path empty.
 */
#include "app/CDlgWizard.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/AppTexts.h"
#include "shell/CommandId.h"

namespace {

// The longest path a recent entry gives.
constexpr int kMaxPathLength = 1024;

}  // namespace

CDlgWizard::CDlgWizard(const QStringList& recentProjects, QWidget* parent) : QDialog(parent) {
    setWindowTitle(AppTexts::kWizardCaption.toString());
    setObjectName(QStringLiteral("startWizard"));
    auto* buttons = new QGridLayout;
    const struct {
        QStringView text;
        int command;
    } choices[] = {
        {AppTexts::kWizardNew, kIdFileNew},
        {AppTexts::kWizardOpen, kIdFileOpen},
        {AppTexts::kWizardLink, kIdLinkSettings},
        {AppTexts::kWizardUpload, kIdUpload},
    };
    int column = 0;
    for (const auto& choice : choices) {
        auto* button = new QPushButton(choice.text.toString(), this);
        button->setObjectName(QStringLiteral("wizard%1").arg(choice.command));
        // Copied into a local because the lambda runs long after the loop, when choice and the
        // table are gone.
        const int command = choice.command;
        connect(button, &QPushButton::clicked, this, [this, command] { Choose(command); });
        buttons->addWidget(button, 0, column++);
    }
    recent_ = new QListWidget(this);
    recent_->addItems(recentProjects);
    connect(recent_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (!item) return;
        // A text of 1025 characters loses its last one; 1024 or fewer pass whole.
        path_ = item->text().left(kMaxPathLength);
        accept();
    });
    auto* cancel = new QPushButton(AppTexts::kWizardCancel.toString(), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* hint = new QLabel(AppTexts::kWizardHint.toString(), this);
    hint->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(new QLabel(AppTexts::kWizardRecent.toString(), this));
    layout->addWidget(recent_);
    layout->addWidget(hint);
    layout->addWidget(cancel, 0, Qt::AlignRight);
    resize(520, 320);
}

void CDlgWizard::Choose(int commandId) {
    // Set before accept(), whose finished signal lets the opener read it.
    command_ = commandId;
    accept();
}
