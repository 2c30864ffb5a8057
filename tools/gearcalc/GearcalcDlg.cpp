#include "gearcalc/GearcalcDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "companion/CompanionAboutDlg.h"
#include "gearcalc/GearCalc.h"
#include "gearcalc/GearcalcTexts.h"

namespace {

struct FieldRow {
    GearField field;
    QStringView label;
    QStringView unit;
    const char* objectName;
    bool readOnly;
};

const FieldRow kRows[] = {
    {GearField::Lead, GearcalcTexts::kLeadLabel, GearcalcTexts::kLeadUnit, "lead", false},
    {GearField::Reduction, GearcalcTexts::kReductionLabel, {}, "reduction", false},
    {GearField::Resolution, GearcalcTexts::kResolutionLabel, GearcalcTexts::kResolutionUnit,
     "resolution", false},
    {GearField::Numerator, GearcalcTexts::kNumeratorLabel, {}, "numerator", false},
    {GearField::Denominator, GearcalcTexts::kDenominatorLabel, {}, "denominator", false},
    {GearField::RatioText, GearcalcTexts::kRatioLabel, {}, "ratioText", true},
    {GearField::MachineSpeed, GearcalcTexts::kMachineSpeedLabel, GearcalcTexts::kMachineSpeedUnit,
     "machineSpeed", false},
    {GearField::MotorSpeed, GearcalcTexts::kMotorSpeedLabel, GearcalcTexts::kMotorSpeedUnit,
     "motorSpeed", false},
    {GearField::PulseFrequency, GearcalcTexts::kPulseFrequencyLabel,
     GearcalcTexts::kPulseFrequencyUnit, "pulseFrequency", true},
};

// Grid rows of the form: the three groups of three fields stand apart.
int GridRow(GearField field) {
    const int index = int(field);
    return 1 + index + index / 3;
}

}  // namespace

GearcalcDlg::GearcalcDlg(UiPrompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts) {
    setObjectName(QStringLiteral("gearcalcDialog"));
    setWindowTitle(GearcalcTexts::kCaption.toString());
    // A caption with the window menu and a close box; no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/icons/companion.svg")));
    CompanionAboutDlg::AddTo(*this, GearcalcTexts::kAboutEntry.toString(),
                             GearcalcTexts::kProgramName.toString());
    setFont(QFont(QStringLiteral("MS Shell Dlg"), 9));
    // Widths in dialog units (a quarter of the average character width).
    const int dluX = fontMetrics().averageCharWidth();
    const auto dialogUnits = [dluX](int units) { return units * dluX / 4; };

    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    auto* note = new QLabel(GearcalcTexts::kNote.toString(), group);
    note->setAlignment(Qt::AlignCenter);
    note->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    grid->addWidget(note, 0, 0, 1, 4);

    for (const FieldRow& row : kRows) {
        const int gridRow = GridRow(row.field);
        auto* label = new QLabel(row.label.toString(), group);
        label->setMinimumWidth(dialogUnits(71));
        auto* edit = new QLineEdit(group);
        edit->setObjectName(QString::fromLatin1(row.objectName));
        edit->setReadOnly(row.readOnly);
        edit->setFixedWidth(dialogUnits(61));
        label->setBuddy(edit);
        grid->addWidget(label, gridRow, 0);
        grid->addWidget(edit, gridRow, 1);
        if (!row.unit.isEmpty())
            grid->addWidget(new QLabel(row.unit.toString(), group), gridRow, 2);
        edits_[std::size_t(row.field)] = edit;
    }
    for (const int gap : {GridRow(GearField::Numerator) - 1, GridRow(GearField::MachineSpeed) - 1})
        grid->setRowMinimumHeight(gap, fontMetrics().height() / 2);
    grid->setColumnMinimumWidth(2, dialogUnits(22));

    const auto addButton = [&](QStringView text, const char* name, GearField row,
                               void (GearcalcDlg::*handler)()) {
        auto* button = new QPushButton(text.toString(), group);
        button->setObjectName(QString::fromLatin1(name));
        grid->addWidget(button, GridRow(row), 3);
        connect(button, &QPushButton::clicked, this, handler);
        return button;
    };
    QPushButton* ratio = addButton(GearcalcTexts::kCalcGearRatio, "calcGearRatio",
                                   GearField::Numerator, &GearcalcDlg::OnCalcGearRatio);
    QPushButton* speed = addButton(GearcalcTexts::kCalcSpeed, "calcSpeed", GearField::MotorSpeed,
                                   &GearcalcDlg::OnCalcSpeed);
    QPushButton* frequency = addButton(GearcalcTexts::kCalcPulseFreq, "calcPulseFreq",
                                       GearField::PulseFrequency, &GearcalcDlg::OnCalcPulseFreq);
    frequency->setDefault(true);
    int buttonWidth = dialogUnits(61);
    for (const QPushButton* button : {ratio, speed, frequency})
        buttonWidth = std::max(buttonWidth, button->sizeHint().width());
    for (QPushButton* button : {ratio, speed, frequency})
        button->setFixedWidth(buttonWidth);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const QList<QWidget*> tabOrder = {Edit(GearField::Lead),
                                      Edit(GearField::Reduction),
                                      Edit(GearField::Resolution),
                                      Edit(GearField::Numerator),
                                      ratio,
                                      Edit(GearField::Denominator),
                                      Edit(GearField::RatioText),
                                      Edit(GearField::MachineSpeed),
                                      Edit(GearField::MotorSpeed),
                                      speed,
                                      frequency,
                                      Edit(GearField::PulseFrequency)};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    const QStringList texts = GearCalc::GearFieldTexts(values_);
    for (int i = 0; i < kGearFieldCount; ++i)
        edits_[std::size_t(i)]->setText(texts[i]);
    OnCalcGearRatio();
    OnCalcSpeed();
    OnCalcPulseFreq();
}

void GearcalcDlg::OnCalcGearRatio() {
    Run(&GearCalc::CalcGearRatio);
}

void GearcalcDlg::OnCalcSpeed() {
    Run(&GearCalc::CalcSpeed);
}

void GearcalcDlg::OnCalcPulseFreq() {
    Run(&GearCalc::CalcPulseFreq);
}

void GearcalcDlg::Run(Calculation calculation) {
    QStringList texts;
    for (const QLineEdit* edit : edits_)
        texts.append(edit->text());
    std::optional<GearCheckFailure> failure = GearCalc::ReadGearFields(texts, values_);
    if (!failure) failure = calculation(values_);
    if (failure) {
        ShowFailure(*failure);
        return;
    }
    texts = GearCalc::GearFieldTexts(values_);
    for (int i = 0; i < kGearFieldCount; ++i)
        edits_[std::size_t(i)]->setText(texts[i]);
}

void GearcalcDlg::ShowFailure(const GearCheckFailure& failure) {
    prompts_.Show(failure.message.toString(), PromptIcon::Exclamation, PromptButtons::Ok);
    QLineEdit* edit = Edit(failure.field);
    edit->selectAll();
    edit->setFocus();
}
