#include "app/CDlgNewPrj.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/AppTexts.h"
#include "app/ModelSelection.h"
#include "comm/TransferFormat.h"
#include "common/UiPrompts.h"
#include "model/CDevLib.h"
#include "project/ProjectPropertiesForm.h"

CDlgNewPrj::CDlgNewPrj(const CDevLib& lib, const DevTypeInfo& model, const ProjectInfo& info,
                       QWidget* parent)
    : QDialog(parent), lib_(lib), model_(model), info_(info) {
    setWindowTitle(AppTexts::kNewProjectCaption.toString());
    setObjectName(QStringLiteral("newProject"));

    auto* fields = new QFormLayout;
    name_ = new QLineEdit(info_.name, this);
    // The name travels to the controller in one frame of either framing.
    name_->setMaxLength(TransferFormat::kFramedTextCharacters);
    fields->addRow(AppTexts::kProjectNameLabel.toString(), name_);
    auto* series = new QComboBox(this);
    auto* models = new QComboBox(this);
    models_ = new ModelSelection(lib_, series, models, this);
    fields->addRow(AppTexts::kSeriesLabel.toString(), series);
    fields->addRow(AppTexts::kModelLabel.toString(), models);
    description_ = new QPlainTextEdit(this);
    description_->setReadOnly(true);
    description_->setFixedHeight(80);
    fields->addRow(AppTexts::kDescriptionLabel.toString(), description_);
    connect(models_, &ModelSelection::Changed, this, &CDlgNewPrj::TakeSelectedModel);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(AppTexts::kOk.toString());
    buttons->button(QDialogButtonBox::Cancel)->setText(AppTexts::kCancel.toString());
    QPushButton* properties =
        buttons->addButton(AppTexts::kPropertiesButton.toString(), QDialogButtonBox::ActionRole);
    connect(properties, &QPushButton::clicked, this, &CDlgNewPrj::OnProperties);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgNewPrj::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgNewPrj::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    TakeSelectedModel();
    resize(420, sizeHint().height());
}

void CDlgNewPrj::SelectModel(int catalogueIndex) {
    models_->Select(catalogueIndex);
    TakeSelectedModel();
}

void CDlgNewPrj::TakeSelectedModel() {
    const int index = models_->SelectedIndex();
    description_->setPlainText(lib_.ShowDescription(index));
    if (index >= 0) model_ = lib_.At(index);
}

void CDlgNewPrj::OnProperties() {
    ProjectPropertyValues values =
        ProjectPropertyValues::FromProject(info_, models_->SelectedIndex());
    values.name = name_->text();
    values.unlocked = true;
    ProjectPropertiesContext context;
    CDlgPrjProperty properties(lib_, values, context, this);
    if (properties.exec() != QDialog::Accepted) return;
    const ProjectPropertyValues& chosen = properties.Values();
    name_->setText(chosen.name);
    models_->Select(chosen.modelIndex);
    TakeSelectedModel();
    static_cast<void>(ApplyProjectProperties(chosen, info_));
    info_.unlocked = 1;
}

void CDlgNewPrj::accept() {
    const QString name = name_->text().trimmed();
    if (const std::optional<FormRefusal> refusal = CheckProjectName(name)) {
        ThePrompts().Warn(refusal->text);
        name_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (models_->SelectedIndex() < 0) return;  // an empty catalogue offers no model
    info_.name = name;
    QDialog::accept();
}
