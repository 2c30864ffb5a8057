#include "app/CDlgPageSetup.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/UiPrompts.h"
#include "shell/ShellTexts.h"

CDlgPageSetup::CDlgPageSetup(QWidget* parent) : QDialog(parent) {
    setWindowTitle(ShellTexts::kPageSetupCaption.toString());
    auto* form = new QFormLayout;
    const QStringView labels[] = {ShellTexts::kMarginLeft, ShellTexts::kMarginRight,
                                  ShellTexts::kMarginTop, ShellTexts::kMarginBottom};
    for (int i = 0; i < 4; ++i) {
        edits_[i] = new QLineEdit(this);
        form->addRow(labels[i].toString() + u' ' + ShellTexts::kMarginUnit.toString(), edits_[i]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgPageSetup::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgPageSetup::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

int CDlgPageSetup::exec() {
    const double values[] = {margins.left, margins.right, margins.top, margins.bottom};
    for (int i = 0; i < 4; ++i)
        edits_[i]->setText(QString::number(values[i], 'g', 6));
    return QDialog::exec();
}

void CDlgPageSetup::accept() {
    double values[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> value = ParsePrintMargin(edits_[i]->text());
        if (!value) {
            ThePrompts().Warn(ShellTexts::kMarginOutOfRange.toString());
            edits_[i]->selectAll();
            edits_[i]->setFocus();
            return;
        }
        values[i] = *value;
    }
    margins.left = values[0];
    margins.right = values[1];
    margins.top = values[2];
    margins.bottom = values[3];
    QDialog::accept();
}
