#include "app/CAboutDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "app/AppTexts.h"
#include "common/ProductIdentity.h"

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent),
      version_(new QLabel(ProductIdentity::VersionText(), this)),
      buildDate_(new QLabel(ProductIdentity::kBuildDate, this)) {
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(AppTexts::kAboutCaption.toString());
    version_->setObjectName(QStringLiteral("aboutVersion"));
    buildDate_->setObjectName(QStringLiteral("aboutBuildDate"));

    auto* icon = new QLabel(this);
    icon->setPixmap(QIcon(QStringLiteral(":/icons/korvane.svg")).pixmap(48, 48));
    auto* name = new QLabel(ProductIdentity::kProductName, this);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* notice =
        new QLabel(AppTexts::kAboutNoticeFormat.toString().arg(ProductIdentity::BuildYear()), this);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(AppTexts::kOk.toString(), QDialogButtonBox::AcceptRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 4, 1, Qt::AlignTop);
    layout->addWidget(name, 0, 1);
    layout->addWidget(version_, 1, 1);
    layout->addWidget(buildDate_, 2, 1);
    layout->addWidget(notice, 3, 1);
    layout->addWidget(buttons, 4, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString CAboutDlg::VersionShown() const {
    return version_->text();
}

QString CAboutDlg::BuildDateShown() const {
    return buildDate_->text();
}
