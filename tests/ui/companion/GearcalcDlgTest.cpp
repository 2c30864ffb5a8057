/*
 * Types into the gear calculator's fields, presses its buttons and compares the resulting texts.
 * The ratio and speed figures can be followed by hand from a motor resolution of 131072 pulses per
 * turn. Refusals are read from the scripted prompts that the dialog is given, together with the
 * focus and the texts left in the fields.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ScriptedPrompts.h"
#include "gearcalc/GearcalcDlg.h"
#include "gearcalc/GearcalcTexts.h"

namespace {

class GearcalcWindow : public ::testing::Test {
protected:
    // Declared before the dialog, which is constructed with it and must be destroyed first.
    ScriptedPrompts prompts;
    GearcalcDlg dialog{prompts};

    QLineEdit* Edit(GearField field) const { return dialog.Edit(field); }
    // Sets the text directly, without key events, so even a text that is no number gets into the
    // field.
    void Type(GearField field, const QString& text) { Edit(field)->setText(text); }
    QStringList Shown() const {
        QStringList texts;
        // Reads the fields in the order of their GearField values, so the expected lists depend on
        // that order.
        for (int i = 0; i < kGearFieldCount; ++i)
            texts.append(Edit(GearField(i))->text());
        return texts;
    }
    void Click(const char* button) {
        QPushButton* found = dialog.findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(found, nullptr) << button;
        found->click();
    }
};

TEST_F(GearcalcWindow, OpensWithTheStartValuesAndTheirResults) {
    // The last value is 1000 / 60 turns a second * 131072 pulses * 1000 / 131072 = 16666.67, cut
    // to 16666.
    EXPECT_EQ(Shown(), (QStringList{"1", "1", "0.001", "131072", "1000", "F1-08/F1-09", "1000",
                                    "1000", "16666"}));
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(dialog.windowTitle(), GearcalcTexts::kCaption);
    EXPECT_TRUE(Edit(GearField::RatioText)->isReadOnly());
    EXPECT_TRUE(Edit(GearField::PulseFrequency)->isReadOnly());
    EXPECT_FALSE(Edit(GearField::MotorSpeed)->isReadOnly());
}

TEST_F(GearcalcWindow, ButtonsRunTheirCalculationOnWhatTheFieldsHold) {
    Type(GearField::Lead, "10");
    Type(GearField::Reduction, "3");
    Type(GearField::Resolution, "0.01");
    Type(GearField::MachineSpeed, "600");
    Click("calcGearRatio");
    // 131072 * 3 * 0.01 / 10 = 393.216, made whole by a factor of 1000: 393216 / 1000.
    EXPECT_EQ(Edit(GearField::Numerator)->text(), "393216");
    EXPECT_EQ(Edit(GearField::Denominator)->text(), "1000");
    EXPECT_EQ(Edit(GearField::MotorSpeed)->text(), "1000") << "only the ratio was computed";
    Click("calcSpeed");
    // 600 * 3 / 10 = 180.
    EXPECT_EQ(Edit(GearField::MotorSpeed)->text(), "180");
    Click("calcPulseFreq");
    // 180 / 60 = 3 turns a second, or 393216 pulses, and times 1000 / 393216 that gives 1000.
    EXPECT_EQ(Edit(GearField::PulseFrequency)->text(), "1000");
    EXPECT_TRUE(prompts.shown.isEmpty());

    // Numbers are shown in the form's own way after a calculation.
    Type(GearField::Lead, " 10.50 ");
    Click("calcSpeed");
    EXPECT_EQ(Edit(GearField::Lead)->text(), "10.5");
}

TEST_F(GearcalcWindow, EnterInAnyFieldRunsThePulseFrequency) {
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    Type(GearField::Numerator, "1");
    Type(GearField::Denominator, "1");
    Type(GearField::MotorSpeed, "60");
    Edit(GearField::Lead)->setFocus();
    QTest::keyClick(Edit(GearField::Lead), Qt::Key_Return);
    // One turn a second at a ratio of 1/1 gives the 131072 pulses of a turn.
    EXPECT_EQ(Edit(GearField::PulseFrequency)->text(), "131072");
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(GearcalcWindow, AFailedCheckNamesItsFieldAndKeepsWhatWasTyped) {
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    Type(GearField::MachineSpeed, "5");
    Type(GearField::Lead, "0");
    // Taken after the typing, so the later comparison shows that the refused calculation rewrote
    // no field.
    const QStringList typed = Shown();
    Click("calcGearRatio");
    ASSERT_EQ(prompts.Texts(), (QStringList{GearcalcTexts::kLeadOutOfRange.toString()}));
    EXPECT_EQ(prompts.shown[0].icon, PromptIcon::Exclamation);
    EXPECT_EQ(Shown(), typed);
    EXPECT_EQ(dialog.focusWidget(), Edit(GearField::Lead));
    // The bad value is selected, so the next key typed replaces it.
    EXPECT_EQ(Edit(GearField::Lead)->selectedText(), "0");

    Type(GearField::Lead, "1000");
    Type(GearField::MotorSpeed, "0");
    Click("calcPulseFreq");
    EXPECT_EQ(prompts.Texts().last(), GearcalcTexts::kNotPositive);
    EXPECT_EQ(dialog.focusWidget(), Edit(GearField::MotorSpeed));
}

TEST_F(GearcalcWindow, AFieldThatIsNotANumberStopsTheCalculation) {
    Type(GearField::Lead, "2");
    Type(GearField::Resolution, "abc");
    const QStringList typed = Shown();
    Click("calcGearRatio");
    EXPECT_EQ(prompts.Texts(), (QStringList{GearcalcTexts::kEnterNumber.toString()}));
    EXPECT_EQ(Shown(), typed);
    EXPECT_EQ(dialog.focusWidget(), Edit(GearField::Resolution));
}

TEST_F(GearcalcWindow, RatiosBeyondFourDecimalsOr32BitsAreRefused) {
    Type(GearField::Resolution, "0.0003");
    Click("calcGearRatio");
    // 131072 * 0.0003 = 39.3216 needs all four decimals, hence the factor 10000.
    EXPECT_EQ(Edit(GearField::Numerator)->text(), "393216");
    EXPECT_EQ(Edit(GearField::Denominator)->text(), "10000");

    // F1-08 = 2^31 does not fit; 2^18 does, whole without scaling.
    Type(GearField::Reduction, "16384");
    // 131072 * 16384 is 2^17 * 2^14 = 2^31.
    Type(GearField::Resolution, "1");
    Click("calcGearRatio");
    EXPECT_EQ(prompts.Texts(), (QStringList{GearcalcTexts::kResultOutOfRange.toString()}));
    // Still the numerator of the first calculation, as the refused one wrote nothing.
    EXPECT_EQ(Edit(GearField::Numerator)->text(), "393216");
    Type(GearField::Reduction, "2");
    Click("calcGearRatio");
    EXPECT_EQ(Edit(GearField::Numerator)->text(), "262144");
    EXPECT_EQ(Edit(GearField::Denominator)->text(), "1");
}

}  // namespace
