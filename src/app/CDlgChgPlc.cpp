#include "app/CDlgChgPlc.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/AppTexts.h"
#include "app/ModelSelection.h"
#include "model/CDevLib.h"

CDlgChgPlc::CDlgChgPlc(const CDevLib& lib, const DevTypeInfo& current, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(AppTexts::kChangeModelCaption.toString());
    setObjectName(QStringLiteral("changeModel"));
    auto* fields = new QFormLayout;
    fields->addRow(AppTexts::kCurrentModelLabel.toString(),
                   new QLabel(current.folder + QLatin1Char('-') + current.name, this));
    auto* series = new QComboBox(this);
    auto* models = new QComboBox(this);
    models_ = new ModelSelection(lib, series, models, this);
    models_->Select(lib.FindIndex(current.kind, current.code1, current.code2));
    auto* choice = new QHBoxLayout;
    choice->addWidget(series);
    choice->addWidget(models, 1);
    fields->addRow(AppTexts::kNewModelLabel.toString(), choice);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(AppTexts::kOk.toString());
    buttons->button(QDialogButtonBox::Cancel)->setText(AppTexts::kCancel.toString());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
}

int CDlgChgPlc::SelectedIndex() const {
    return models_->SelectedIndex();
}
