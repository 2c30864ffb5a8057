#include "app/CDlgPrjProperty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <utility>

#include "app/AppTexts.h"
#include "app/ModelSelection.h"
#include "comm/TransferFormat.h"
#include "common/UiPrompts.h"
#include "project/ProjectTexts.h"

namespace {

constexpr int kMaxTextLength = 64;
constexpr int kMaxCommentLength = 1024;

QString Text(QStringView text) {
    return text.toString();
}

}  // namespace

CDlgPrjProperty::CDlgPrjProperty(const CDevLib& lib, const ProjectPropertyValues& values,
                                 const ProjectPropertiesContext& context, QWidget* parent)
    : QDialog(parent), form_(values), context_(context) {
    setWindowTitle(Text(AppTexts::kPropertiesCaption));
    setObjectName(QStringLiteral("projectProperties"));
    const ProjectPropertyValues& v = form_.Values();

    auto* fields = new QFormLayout;
    name_ = new QLineEdit(v.name, this);
    // The name travels to the controller in one frame of either framing.
    name_->setMaxLength(TransferFormat::kFramedTextCharacters);
    fields->addRow(Text(AppTexts::kProjectNameLabel), name_);
    auto* series = new QComboBox(this);
    auto* model = new QComboBox(this);
    models_ = new ModelSelection(lib, series, model, this);
    models_->Select(v.modelIndex);
    fields->addRow(Text(AppTexts::kSeriesLabel), series);
    fields->addRow(Text(AppTexts::kModelLabel), model);

    auto* version = new QHBoxLayout;
    major_ = new QSpinBox(this);
    major_->setRange(0, 255);
    major_->setValue(v.versionMajor);
    minor_ = new QSpinBox(this);
    minor_->setRange(0, 255);
    minor_->setValue(v.versionMinor);
    versionText_ = new QLabel(this);
    version->addWidget(major_);
    version->addWidget(minor_);
    version->addWidget(versionText_, 1);
    fields->addRow(Text(AppTexts::kVersionLabel), version);
    auto updateVersion = [this] {
        versionText_->setText(ProjectPropertiesForm::VersionText(major_->value(), minor_->value()));
    };
    updateVersion();
    connect(major_, &QSpinBox::valueChanged, this, updateVersion);
    connect(minor_, &QSpinBox::valueChanged, this, updateVersion);

    company_ = new QLineEdit(v.company, this);
    company_->setMaxLength(kMaxTextLength);
    fields->addRow(Text(AppTexts::kCompanyLabel), company_);
    designer_ = new QLineEdit(v.designer, this);
    designer_->setMaxLength(kMaxTextLength);
    fields->addRow(Text(AppTexts::kDesignerLabel), designer_);
    comment_ = new QPlainTextEdit(v.comment, this);
    comment_->setFixedHeight(64);
    // What went in beyond the limit is the end of what was just put in
    // (typed, pasted or dropped): that part is taken out again within the
    // same edit, so the text around it and the caret stay as they were.
    auto inserted = std::make_shared<std::pair<int, int>>();  // end, length
    connect(comment_->document(), &QTextDocument::contentsChange, this,
            [inserted](int position, int, int added) {
                *inserted = {position + added, added};
            });
    connect(comment_, &QPlainTextEdit::textChanged, this, [this, inserted] {
        const auto [end, added] = std::exchange(*inserted, {0, 0});
        const int excess = comment_->document()->characterCount() - 1 - kMaxCommentLength;
        if (excess <= 0 || added <= 0) return;
        QTextCursor cursor(comment_->document());
        int from = end - std::min(excess, added);
        // Never half of a surrogate pair.
        if (from > 0 && comment_->document()->characterAt(from).isLowSurrogate()) --from;
        cursor.setPosition(from);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.joinPreviousEditBlock();
        cursor.removeSelectedText();
        cursor.endEditBlock();
    });
    fields->addRow(Text(AppTexts::kCommentLabel), comment_);
    storage_ = new QLineEdit(v.path, this);
    storage_->setReadOnly(true);
    fields->addRow(Text(AppTexts::kStorageLabel), storage_);

    auto* autoSaveRow = new QHBoxLayout;
    autoSave_ = new QCheckBox(Text(AppTexts::kAutoSave), this);
    autoSave_->setChecked(v.autoSave);
    intervalLabel_ = new QLabel(Text(AppTexts::kIntervalLabel), this);
    interval_ = new QSpinBox(this);
    interval_->setRange(ProjectPropertiesForm::kMinMinutes, ProjectPropertiesForm::kMaxMinutes);
    interval_->setValue(v.autoSaveMinutes);
    autoSaveRow->addWidget(autoSave_);
    autoSaveRow->addStretch(1);
    autoSaveRow->addWidget(intervalLabel_);
    autoSaveRow->addWidget(interval_);
    fields->addRow(autoSaveRow);
    connect(autoSave_, &QCheckBox::clicked, this, &CDlgPrjProperty::OnAutoSaveClicked);
    fields->addRow(Text(AppTexts::kCreationLabel), new QLabel(v.creationText, this));

    // The password group and, in its place, the verification group.
    auto* protection = new QGroupBox(Text(AppTexts::kProtectionGroup), this);
    auto* protectionLayout = new QVBoxLayout(protection);
    passwordGroup_ = new QWidget(protection);
    auto* passwordLayout = new QFormLayout(passwordGroup_);
    passwordLayout->setContentsMargins(0, 0, 0, 0);
    password_ = new QLineEdit(v.password, passwordGroup_);
    password_->setEchoMode(QLineEdit::Password);
    password_->setMaxLength(ProjectPropertiesForm::kMaxPassword);
    confirmation_ = new QLineEdit(v.password, passwordGroup_);
    confirmation_->setEchoMode(QLineEdit::Password);
    confirmation_->setMaxLength(ProjectPropertiesForm::kMaxPassword);
    compileWhileLocked_ = new QCheckBox(Text(AppTexts::kCompileWhileLocked), passwordGroup_);
    compileWhileLocked_->setChecked(v.compileWhileLocked);
    passwordLayout->addRow(Text(AppTexts::kPasswordLabel), password_);
    passwordLayout->addRow(Text(AppTexts::kConfirmLabel), confirmation_);
    passwordLayout->addRow(compileWhileLocked_);
    verificationGroup_ = new QGroupBox(Text(AppTexts::kGetPermission), protection);
    auto* verificationLayout = new QHBoxLayout(verificationGroup_);
    verificationLayout->addWidget(new QLabel(Text(AppTexts::kPasswordLabel), verificationGroup_));
    verification_ = new QLineEdit(verificationGroup_);
    verification_->setEchoMode(QLineEdit::Password);
    verification_->setMaxLength(ProjectPropertiesForm::kMaxPassword);
    verificationLayout->addWidget(verification_, 1);
    verify_ = new QPushButton(Text(AppTexts::kVerify), verificationGroup_);
    verificationLayout->addWidget(verify_);
    connect(verify_, &QPushButton::clicked, this, &CDlgPrjProperty::OnVerify);
    protectionLayout->addWidget(passwordGroup_);
    protectionLayout->addWidget(verificationGroup_);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setText(Text(AppTexts::kOk));
    buttons_->button(QDialogButtonBox::Cancel)->setText(Text(AppTexts::kCancel));
    connect(buttons_, &QDialogButtonBox::accepted, this, &CDlgPrjProperty::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &CDlgPrjProperty::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(protection);
    layout->addWidget(buttons_);
    ArrangeControls();
}

QPushButton* CDlgPrjProperty::OkButton() const {
    return buttons_->button(QDialogButtonBox::Ok);
}

void CDlgPrjProperty::Collect() {
    ProjectPropertyValues& v = form_.Values();
    v.name = name_->text();
    v.modelIndex = models_->SelectedIndex();
    v.versionMajor = major_->value();
    v.versionMinor = minor_->value();
    v.company = company_->text();
    v.designer = designer_->text();
    v.comment = comment_->toPlainText();
    v.autoSave = autoSave_->isChecked();
    v.autoSaveMinutes = interval_->value();
    v.password = password_->text();
    v.confirmation = confirmation_->text();
    v.compileWhileLocked = compileWhileLocked_->isChecked();
}

void CDlgPrjProperty::ArrangeControls() {
    form_.Values().password = password_->text();
    form_.Arrange();
    const bool verification = form_.VerificationShown();
    verificationGroup_->setVisible(verification);
    passwordGroup_->setVisible(!verification);
    const bool fieldsEnabled = form_.ProjectFieldsEnabled();
    for (QWidget* field : std::initializer_list<QWidget*>{name_, major_, minor_, company_,
                                                          designer_, comment_, autoSave_})
        field->setEnabled(fieldsEnabled);
    models_->SetEnabled(fieldsEnabled && !context_.operationRunning);
    const bool intervalEnabled = fieldsEnabled && autoSave_->isChecked();
    intervalLabel_->setEnabled(intervalEnabled);
    interval_->setEnabled(intervalEnabled);
    OkButton()->setEnabled(!context_.onlineMode);
}

void CDlgPrjProperty::OnAutoSaveClicked(bool checked) {
    if (checked && storage_->text().isEmpty()) {
        QString path;
        if (context_.projectOpen) {
            if (ThePrompts().AskYesNo(ProjectTexts::kSaveBeforeAutoSave.toString()) &&
                context_.saveProject)
                path = context_.saveProject();
        } else {
            ThePrompts().Inform(ProjectTexts::kNoPathForAutoSave.toString());
        }
        if (path.isEmpty()) {
            autoSave_->setChecked(false);
        } else {
            storage_->setText(path);
            form_.Values().path = path;
        }
    }
    interval_->setValue(ProjectPropertiesForm::ClampMinutes(interval_->value()));
    ArrangeControls();
}

void CDlgPrjProperty::OnVerify() {
    Collect();
    if (const std::optional<FormRefusal> refusal = form_.Verify(verification_->text())) {
        Refuse(*refusal);
        return;
    }
    password_->setText(form_.Values().password);
    confirmation_->setText(form_.Values().confirmation);
    verification_->clear();
    ArrangeControls();
}

void CDlgPrjProperty::Refuse(const FormRefusal& refusal) {
    ThePrompts().Warn(refusal.text);
    QLineEdit* field = name_;
    switch (refusal.field) {
        case FormRefusal::Field::Name:
            field = name_;
            break;
        case FormRefusal::Field::Password:
            field = password_;
            break;
        case FormRefusal::Field::Confirmation:
            field = confirmation_;
            break;
        case FormRefusal::Field::Verification:
            field = verification_;
            field->clear();
            break;
    }
    field->setFocus(Qt::OtherFocusReason);
}

void CDlgPrjProperty::accept() {
    if (context_.onlineMode) return;
    Collect();
    if (const std::optional<FormRefusal> refusal = form_.Accept()) {
        Refuse(*refusal);
        return;
    }
    name_->setText(form_.Values().name);
    QDialog::accept();
}
