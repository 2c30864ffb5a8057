/*
 * Builds one form whose rows depend on the element kind, fills it from the public fields and
 * writes the input back to them on OK. The constructor creates the widgets, but their contents are
 * loaded in exec, so the caller has to set the fields between the two. UpdateView then derives
 * what is visible and enabled from newMode, digest and online, and runs again once a password has
 * been verified. On OK, accept gathers the input, has it checked as a whole, and changes the
 * public fields only if nothing is refused.
 */
#include "program/ui/NewElementDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "common/Md5Digest.h"
#include "common/UiPrompts.h"
#include "program/ProgramTexts.h"

namespace {

QStringView Caption(NewElementKind kind) {
    switch (kind) {
        case NewElementKind::MainProgram:
            return ProgramTexts::kNewMainProgramCaption;
        case NewElementKind::FunctionBlock:
            return ProgramTexts::kNewFunctionBlockCaption;
        case NewElementKind::InterruptProgram:
            return ProgramTexts::kNewInterruptProgramCaption;
        case NewElementKind::Cnc:
            return ProgramTexts::kNewCncCaption;
        case NewElementKind::Cam:
            return ProgramTexts::kNewCamCaption;
    }
    return {};
}

QLineEdit* PasswordField(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(kMaxPasswordLength);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// The 'g' format drops trailing zeros, so 360.0 appears as "360" and 0.5 as "0.5", with at most 12
// significant digits.
QString AxisText(double value) {
    return QString::number(value, 'g', 12);
}

}  // namespace

NewElementDlg::NewElementDlg(NewElementKind kind, QWidget* parent) : QDialog(parent), kind_(kind) {
    setWindowTitle(Caption(kind).toString());
    // Set before the caller gets the object, so a caller can still replace it ahead of exec.
    if (kind == NewElementKind::Cam) name = QStringLiteral("CAM");
    BuildForm();
}

// Widgets that a kind does not use are never created and their pointers stay null. The other
// methods rely on this: a non-null enableCheck_ means an interrupt program, and a non-null
// languageGroup_ means a kind with a language choice.
void NewElementDlg::BuildForm() {
    auto* form = new QFormLayout;
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setMaxLength(kMaxNameLength);
    form->addRow(ProgramTexts::kNameLabel.toString(), nameEdit_);

    numberCombo_ = new QComboBox(this);
    numberLabel_ = new QLabel(kind_ == NewElementKind::InterruptProgram
                                  ? ProgramTexts::kInterruptSourceLabel.toString()
                                  : ProgramTexts::kNumberLabel.toString(),
                              this);
    form->addRow(numberLabel_, numberCombo_);

    if (IsProgram()) {
        auto* languages = new QWidget(this);
        auto* row = new QVBoxLayout(languages);
        row->setContentsMargins(0, 0, 0, 0);
        languageGroup_ = new QButtonGroup(this);
        const QStringView texts[] = {ProgramTexts::kLanguageLd, ProgramTexts::kLanguageIl,
                                     ProgramTexts::kLanguageFbd, ProgramTexts::kLanguageSfc,
                                     ProgramTexts::kLanguageSt};
        // The button's index is its id in the group. Only the first two can be chosen, but a main
        // program also has the others in the group, so that its stored language can be shown as
        // checked. For the other kinds such a language finds no button, nothing is checked, and
        // accept leaves the language as it was.
        for (int i = 0; i < 5; ++i) {
            auto* button = new QRadioButton(texts[i].toString(), languages);
            button->setEnabled(i < 2);
            if (i < 2 || kind_ == NewElementKind::MainProgram) languageGroup_->addButton(button, i);
            languageButtons_.append(button);
            row->addWidget(button);
        }
        form->addRow(ProgramTexts::kLanguageLabel.toString(), languages);
    }

    if (kind_ == NewElementKind::InterruptProgram) {
        enableCheck_ = new QCheckBox(ProgramTexts::kInterruptEnable.toString(), this);
        form->addRow(QString(), enableCheck_);
        priorityCombo_ = new QComboBox(this);
        // The position in this list is the priority value itself, written and read as the current
        // index.
        for (QStringView text : ProgramTexts::kPriorities)
            priorityCombo_->addItem(text.toString());
        form->addRow(ProgramTexts::kPriorityLabel.toString(), priorityCombo_);
        pointEdit_ = new QLineEdit(this);
        pointEdit_->setReadOnly(true);
        sourceLabel_ = new QLabel(ProgramTexts::kInterruptSourceLabel.toString(), this);
        form->addRow(sourceLabel_, pointEdit_);
        auto* edges = new QWidget(this);
        auto* edgeRow = new QHBoxLayout(edges);
        edgeRow->setContentsMargins(0, 0, 0, 0);
        risingButton_ = new QRadioButton(ProgramTexts::kRisingEdge.toString(), edges);
        fallingButton_ = new QRadioButton(ProgramTexts::kFallingEdge.toString(), edges);
        edgeRow->addWidget(risingButton_);
        edgeRow->addWidget(fallingButton_);
        edgeLabel_ = new QLabel(ProgramTexts::kTriggerLabel.toString(), this);
        form->addRow(edgeLabel_, edges);
        timerEdit_ = new QLineEdit(this);
        timerLabel_ = new QLabel(ProgramTexts::kTimerPeriodLabel.toString(), this);
        form->addRow(timerLabel_, timerEdit_);
        counterEdit_ = new QLineEdit(ProgramTexts::kCounterName.toString(), this);
        counterEdit_->setReadOnly(true);
        counterLabel_ = new QLabel(ProgramTexts::kCounterLabel.toString(), this);
        form->addRow(counterLabel_, counterEdit_);
        // Choosing another source changes which of the rows above are shown, so the handler needs
        // all of them to exist.
        connect(numberCombo_, &QComboBox::currentIndexChanged, this,
                &NewElementDlg::OnSourceChanged);
    }

    if (kind_ == NewElementKind::Cam) {
        for (int axis = 0; axis < 2; ++axis) {
            auto* row = new QWidget(this);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            for (int i = 0; i < 3; ++i) {
                auto* edit = new QLineEdit(row);
                edit->setValidator(new QDoubleValidator(edit));
                // Master values take places 0 to 2 and slave values 3 to 5, in the order minimum,
                // maximum, step; the slave step, for example, is 1 * 3 + 2 = 5. The value arrays
                // in ShowFields and accept depend on this order.
                axisEdits_[axis * 3 + i] = edit;
                line->addWidget(edit);
            }
            form->addRow(axis == 0 ? ProgramTexts::kMasterAxisLabel.toString()
                                   : ProgramTexts::kSlaveAxisLabel.toString(),
                         row);
        }
    }

    commentEdit_ = new QLineEdit(this);
    commentEdit_->setMaxLength(
        kind_ == NewElementKind::InterruptProgram ? kMaxInterruptCommentLength : kMaxCommentLength);
    form->addRow(ProgramTexts::kCommentLabel.toString(), commentEdit_);

    // Both password sets are created here: the password with its confirmation, and the
    // verification row. UpdateView shows one or the other, never both.
    passwordEdit_ = PasswordField(this);
    passwordLabel_ = new QLabel(ProgramTexts::kPasswordLabel.toString(), this);
    form->addRow(passwordLabel_, passwordEdit_);
    confirmEdit_ = PasswordField(this);
    confirmLabel_ = new QLabel(ProgramTexts::kConfirmLabel.toString(), this);
    form->addRow(confirmLabel_, confirmEdit_);
    auto* verifyRow = new QWidget(this);
    auto* verifyLine = new QHBoxLayout(verifyRow);
    verifyLine->setContentsMargins(0, 0, 0, 0);
    verifyEdit_ = PasswordField(verifyRow);
    verifyButton_ = new QPushButton(ProgramTexts::kVerifyButton.toString(), verifyRow);
    verifyLine->addWidget(verifyEdit_);
    verifyLine->addWidget(verifyButton_);
    verifyLabel_ = new QLabel(ProgramTexts::kVerifyLabel.toString(), this);
    form->addRow(verifyLabel_, verifyRow);
    connect(verifyButton_, &QPushButton::clicked, this, &NewElementDlg::OnVerify);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton_ = buttons->button(QDialogButtonBox::Ok);
    // The OK button leads to the overridden accept, which may refuse the input and leave the
    // dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &NewElementDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &NewElementDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void NewElementDlg::FillNumbers() {
    // Clearing and filling the combo box changes its current index, which would call
    // OnSourceChanged on a half-filled list. For interrupt programs exec brings the rows up to
    // date afterwards through UpdateView.
    numberCombo_->blockSignals(true);
    numberCombo_->clear();
    const std::optional<int> own = newMode ? std::nullopt : std::optional<int>(number);
    for (int n : FreeElementNumbers(kind_, taken, own))
        numberCombo_->addItem(ElementNumberText(kind_, n), n);
    // In edit mode the element's own number is preselected: number 3 in a list of 1, 3, 4 gives
    // index 1. A number that is not found gives -1, which is raised to the first entry, while an
    // empty list keeps -1.
    const int index = newMode ? 0 : numberCombo_->findData(number);
    numberCombo_->setCurrentIndex(numberCombo_->count() ? qMax(0, index) : -1);
    numberCombo_->blockSignals(false);
}

void NewElementDlg::ShowFields() {
    nameEdit_->setText(name);
    commentEdit_->setText(comment);
    passwordEdit_->setText(password);
    // The confirmation gets the same text, so a password the user does not touch still matches it.
    confirmEdit_->setText(password);
    if (languageGroup_) {
        // Language 5 belongs to the button with id 4; the lower values equal their ids. accept
        // applies the reverse mapping.
        if (QAbstractButton* button = languageGroup_->button(language == 5 ? 4 : language))
            button->setChecked(true);
    }
    if (enableCheck_) {
        enableCheck_->setChecked(interruptEnabled);
        // A value outside the three entries is moved to the nearest one, so 7 selects index 2 and
        // -1 selects index 0.
        priorityCombo_->setCurrentIndex(qBound(0, priority, 2));
        (edge ? fallingButton_ : risingButton_)->setChecked(true);
        timerEdit_->setText(QString::number(timerPeriod));
    }
    if (kind_ == NewElementKind::Cam) {
        const double values[] = {cam.masterMin, cam.masterMax, cam.masterStep,
                                 cam.slaveMin,  cam.slaveMax,  cam.slaveStep};
        for (int i = 0; i < 6; ++i)
            axisEdits_[i]->setText(AxisText(values[i]));
    }
}

// The order matters: UpdateView comes last because it looks at the number of entries in the combo
// box and at the selected source.
int NewElementDlg::exec() {
    FillNumbers();
    ShowFields();
    UpdateView();
    return QDialog::exec();
}

// An existing element with a digest is locked until its password has been verified. Meanwhile the
// verification row replaces the password rows, and the name, the number, the interrupt settings
// and OK are disabled.
void NewElementDlg::UpdateView() {
    const bool protectedNow = !newMode && !digest.isEmpty();
    verifyLabel_->setVisible(protectedNow);
    verifyEdit_->setVisible(protectedNow);
    verifyButton_->setVisible(protectedNow);
    for (QWidget* w : {static_cast<QWidget*>(passwordLabel_), static_cast<QWidget*>(passwordEdit_),
                       static_cast<QWidget*>(confirmLabel_), static_cast<QWidget*>(confirmEdit_)})
        w->setVisible(!protectedNow);
    // The language can be chosen only while creating an element.
    if (!newMode)
        for (QRadioButton* button : languageButtons_)
            button->setEnabled(false);

    nameEdit_->setEnabled(!protectedNow);
    // The main program with number 0 cannot be given another number.
    const bool keepsNumber = !newMode && kind_ == NewElementKind::MainProgram && number == 0;
    numberCombo_->setEnabled(!protectedNow && !keepsNumber);
    if (enableCheck_) {
        for (QWidget* w :
             {static_cast<QWidget*>(enableCheck_), static_cast<QWidget*>(priorityCombo_),
              static_cast<QWidget*>(risingButton_), static_cast<QWidget*>(fallingButton_),
              static_cast<QWidget*>(timerEdit_)})
            w->setEnabled(!protectedNow);
        OnSourceChanged();
    }
    bool ok = !protectedNow && !online;
    // A new interrupt program needs a free source, so with none left to select there is nothing to
    // confirm.
    if (kind_ == NewElementKind::InterruptProgram && newMode && numberCombo_->count() == 0)
        ok = false;
    okButton_->setEnabled(ok);
}

// Sources 0 to 3 are inputs and show the point and the edge buttons, 4 shows the timer period and
// 5 the counter. An empty combo box counts as -1 and hides all of these rows. Source 2, for
// example, displays kInputPoints[2].
void NewElementDlg::OnSourceChanged() {
    if (!enableCheck_) return;
    const int source =
        numberCombo_->currentData().isValid() ? numberCombo_->currentData().toInt() : -1;
    const bool input = source >= 0 && source <= 3;
    sourceLabel_->setVisible(input);
    pointEdit_->setVisible(input);
    if (input) pointEdit_->setText(ProgramTexts::kInputPoints[source].toString());
    edgeLabel_->setVisible(input);
    risingButton_->setVisible(input);
    fallingButton_->setVisible(input);
    timerLabel_->setVisible(source == 4);
    timerEdit_->setVisible(source == 4);
    counterLabel_->setVisible(source == 5);
    counterEdit_->setVisible(source == 5);
}

void NewElementDlg::OnVerify() {
    const QString typed = verifyEdit_->text().trimmed();
    if (!IsPasswordAccepted(typed, digest)) {
        ThePrompts().Warn(ProgramTexts::kWrongPassword.toString());
        verifyEdit_->setFocus();
        return;
    }
    // UpdateView takes an empty digest as unlocked, so it has to be cleared before the call below.
    // The typed password then fills both password fields, and leaving them alone keeps it.
    digest.clear();
    verified = true;
    verifiedPassword = typed;
    unlocked = true;
    passwordEdit_->setText(typed);
    confirmEdit_->setText(typed);
    UpdateView();
}

// Fields without an entry here leave the focus where it is. Selecting the text lets the user type
// over the refused input at once.
void NewElementDlg::Select(NewElementField field) {
    QLineEdit* edit = field == NewElementField::Name           ? nameEdit_
                      : field == NewElementField::Timer        ? timerEdit_
                      : field == NewElementField::Confirmation ? confirmEdit_
                      : field == NewElementField::Verification ? verifyEdit_
                                                               : nullptr;
    if (!edit) return;
    edit->selectAll();
    edit->setFocus();
}

void NewElementDlg::accept() {
    // This slot can also be called without the button, so its disabled state is checked here too.
    if (!okButton_->isEnabled()) return;
    NewElementInput input;
    input.kind = kind_;
    input.newMode = newMode;
    input.name = nameEdit_->text();
    input.numberOffered = numberCombo_->currentIndex() >= 0;
    const int selected = input.numberOffered ? numberCombo_->currentData().toInt() : -1;
    // In edit mode the element's own source is in taken but is no conflict. With number 4 and
    // taken holding 1 and 4, selecting 4 passes and selecting 1 is reported as taken.
    input.sourceTaken = kind_ == NewElementKind::InterruptProgram && taken.contains(selected) &&
                        (newMode || selected != number);
    // The other kinds have no timer field to read, so a fixed text stands in. It never reaches
    // timerPeriod, which is written for interrupt programs only.
    input.timerPeriod = timerEdit_ ? timerEdit_->text() : QStringLiteral("5");
    if (kind_ == NewElementKind::Cam) {
        double* values[] = {&input.cam.masterMin, &input.cam.masterMax, &input.cam.masterStep,
                            &input.cam.slaveMin,  &input.cam.slaveMax,  &input.cam.slaveStep};
        for (int i = 0; i < 6; ++i)
            *values[i] = axisEdits_[i]->text().toDouble();
    }
    input.password = passwordEdit_->text();
    input.confirmation = confirmEdit_->text();

    // The fields written below are still unchanged at this point, so after a refusal the user can
    // correct the input or cancel, and the caller's values remain.
    if (const std::optional<NewElementRefusal> refusal = CheckNewElement(input)) {
        ThePrompts().Warn(refusal->text);
        Select(refusal->field);
        return;
    }
    name = input.name.trimmed();
    number = selected;
    numberText = numberCombo_->currentText();
    comment = commentEdit_->text();
    password = input.password.trimmed();
    // With no button checked the id is -1 and the language keeps the value the caller set. Id 4 is
    // stored as 5.
    if (languageGroup_ && languageGroup_->checkedId() >= 0) {
        const int id = languageGroup_->checkedId();
        language = id == 4 ? 5 : id;
    }
    if (enableCheck_) {
        interruptEnabled = enableCheck_->isChecked();
        priority = priorityCombo_->currentIndex();
        edge = fallingButton_->isChecked() ? 1 : 0;
        // Text that does not parse leaves the previous period in place.
        timerPeriod = ParseTimerPeriod(input.timerPeriod).value_or(timerPeriod);
    }
    if (kind_ == NewElementKind::Cam) {
        // The fraction is cut off toward zero, so 12.7 becomes 12 and -12.7 becomes -12.
        for (auto field : {&CamDialogValues::masterMin, &CamDialogValues::masterMax,
                           &CamDialogValues::masterStep, &CamDialogValues::slaveMin,
                           &CamDialogValues::slaveMax, &CamDialogValues::slaveStep})
            cam.*field = std::trunc(input.cam.*field);
    }
    QDialog::accept();
}
