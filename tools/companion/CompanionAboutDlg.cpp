#include "companion/CompanionAboutDlg.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "companion/CompanionTexts.h"

CompanionAboutDlg::CompanionAboutDlg(const QString& programName, const QIcon& icon, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("companionAbout"));
    setWindowTitle(CompanionTexts::kAboutCaptionFormat.toString().arg(programName));
    setWindowIcon(icon);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("aboutIcon"));
    picture->setPixmap(icon.pixmap(32, 32));
    auto* name = new QLabel(programName, this);
    name->setObjectName(QStringLiteral("aboutName"));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* version =
        new QLabel(CompanionTexts::kVersionFormat.toString().arg(CompanionTexts::kVersion), this);
    version->setObjectName(QStringLiteral("aboutVersion"));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok =
        buttons->addButton(CompanionTexts::kOk.toString(), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(picture, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(name, 0, 1);
    layout->addWidget(version, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CompanionAboutDlg::AddTo(QDialog& dialog, const QString& entryText,
                              const QString& programName) {
    auto* about = new QAction(entryText, &dialog);
    about->setObjectName(QStringLiteral("aboutEntry"));
    QObject::connect(about, &QAction::triggered, &dialog, [&dialog, programName] {
        CompanionAboutDlg box(programName, dialog.windowIcon(), &dialog);
        box.exec();
    });
    dialog.addAction(about);
    dialog.setContextMenuPolicy(Qt::ActionsContextMenu);
}
