#include <gtest/gtest.h>

#include <QStringList>

#include "TestSupport.h"
#include "gearcalc/GearCalc.h"
#include "gearcalc/GearcalcTexts.h"

namespace {

GearcalcValues Inputs(double lead, qint32 reduction, double resolution, double machineSpeed) {
    GearcalcValues values;
    values.lead = lead;
    values.reduction = reduction;
    values.resolution = resolution;
    values.machineSpeed = machineSpeed;
    return values;
}

// The three calculations in the order the window runs them at start-up.
void RunAll(GearcalcValues& values) {
    ASSERT_EQ(GearCalc::CalcGearRatio(values), std::nullopt);
    ASSERT_EQ(GearCalc::CalcSpeed(values), std::nullopt);
    ASSERT_EQ(GearCalc::CalcPulseFreq(values), std::nullopt);
}

struct ReferenceCase {
    const char* name;
    double lead;
    qint32 reduction;
    double resolution;
    double machineSpeed;
    qint32 numerator;
    qint32 denominator;
    double motorSpeed;
    qint32 pulseFrequency;
};

const ReferenceCase kReferenceCases[] = {
    {"start values", 1.0, 1, 0.001, 1000.0, 131072, 1000, 1000.0, 16666},
    {"three scalings, not reduced", 5.0, 1, 0.001, 1000.0, 131072, 5000, 200.0, 16666},
    {"two scalings", 10.0, 3, 0.01, 600.0, 393216, 1000, 180.0, 1000},
    {"half-micron resolution", 4.0, 1, 0.0005, 3000.0, 65536, 4000, 750.0, 100000},
    {"lead at its limit", 1000.0, 1, 0.001, 1000.0, 131072, 1000000, 1.0, 16666},
    {"whole numbers need no scaling", 1.0, 1, 1.0, 1000.0, 131072, 1, 1000.0, 16},
    // i × W × 131072 × 10^4 is 393215.99999999994 in double precision.
    {"scaled value next to a whole number rounds to it", 1.0, 1, 0.0003, 1000.0, 393216, 10000,
     1000.0, 55555},
    // Results that fit are given however large the numbers times 10^4 would be.
    {"i × W above 1.6384", 1.0, 2, 1.0, 1000.0, 262144, 1, 2000.0, 16},
    {"P and W at their limits", 1000.0, 1, 100.0, 1000.0, 13107200, 1000, 1.0, 0},
    {"large i", 1.0, 2000000, 0.001, 1.0, 262144000, 1, 2000000.0, 16},
};

TEST(GearCalc, ReferenceValues) {
    for (const ReferenceCase& c : kReferenceCases) {
        SCOPED_TRACE(c.name);
        GearcalcValues values = Inputs(c.lead, c.reduction, c.resolution, c.machineSpeed);
        RunAll(values);
        EXPECT_EQ(values.numerator, c.numerator);
        EXPECT_EQ(values.denominator, c.denominator);
        EXPECT_EQ(values.ratioText, GearcalcTexts::kRatioText);
        EXPECT_DOUBLE_EQ(values.motorSpeed, c.motorSpeed);
        EXPECT_EQ(values.pulseFrequency, c.pulseFrequency);
    }
}

using Calculation = std::optional<GearCheckFailure> (*)(GearcalcValues&);

struct RefusalCase {
    const char* name;
    Calculation calculation;
    GearcalcValues values;
    GearField field;
    QStringView message;
};

GearcalcValues With(void (*change)(GearcalcValues&)) {
    GearcalcValues values = Inputs(1.0, 1, 0.001, 1000.0);
    values.numerator = 131072;
    values.denominator = 1000;
    values.motorSpeed = 1000.0;
    change(values);
    return values;
}

const RefusalCase kRefusalCases[] = {
    {"ratio: P = 0", &GearCalc::CalcGearRatio, With([](GearcalcValues& v) { v.lead = 0; }),
     GearField::Lead, GearcalcTexts::kLeadOutOfRange},
    {"ratio: P < 0", &GearCalc::CalcGearRatio, With([](GearcalcValues& v) { v.lead = -1; }),
     GearField::Lead, GearcalcTexts::kLeadOutOfRange},
    {"ratio: P = 1000.5", &GearCalc::CalcGearRatio,
     With([](GearcalcValues& v) { v.lead = 1000.5; }), GearField::Lead,
     GearcalcTexts::kLeadOutOfRange},
    {"ratio: i = 0", &GearCalc::CalcGearRatio, With([](GearcalcValues& v) { v.reduction = 0; }),
     GearField::Reduction, GearcalcTexts::kNotPositive},
    {"ratio: W = 0", &GearCalc::CalcGearRatio, With([](GearcalcValues& v) { v.resolution = 0; }),
     GearField::Resolution, GearcalcTexts::kResolutionOutOfRange},
    {"ratio: W = 100.01", &GearCalc::CalcGearRatio,
     With([](GearcalcValues& v) { v.resolution = 100.01; }), GearField::Resolution,
     GearcalcTexts::kResolutionOutOfRange},
    {"ratio: P checked before a bad i and W", &GearCalc::CalcGearRatio,
     With([](GearcalcValues& v) { v.lead = 0, v.reduction = 0, v.resolution = 0; }),
     GearField::Lead, GearcalcTexts::kLeadOutOfRange},
    {"speed: P = 0", &GearCalc::CalcSpeed, With([](GearcalcValues& v) { v.lead = 0; }),
     GearField::Lead, GearcalcTexts::kLeadOutOfRange},
    {"speed: P < 0", &GearCalc::CalcSpeed, With([](GearcalcValues& v) { v.lead = -1; }),
     GearField::Lead, GearcalcTexts::kLeadOutOfRange},
    {"speed: P = 1000.5", &GearCalc::CalcSpeed, With([](GearcalcValues& v) { v.lead = 1000.5; }),
     GearField::Lead, GearcalcTexts::kLeadOutOfRange},
    {"speed: i < 0", &GearCalc::CalcSpeed, With([](GearcalcValues& v) { v.reduction = -3; }),
     GearField::Reduction, GearcalcTexts::kNotPositive},
    {"speed: V = 0", &GearCalc::CalcSpeed, With([](GearcalcValues& v) { v.machineSpeed = 0; }),
     GearField::MachineSpeed, GearcalcTexts::kNotPositive},
    {"frequency: F1-08 = 0", &GearCalc::CalcPulseFreq,
     With([](GearcalcValues& v) { v.numerator = 0; }), GearField::Numerator,
     GearcalcTexts::kNotPositive},
    {"frequency: F1-09 = 0", &GearCalc::CalcPulseFreq,
     With([](GearcalcValues& v) { v.denominator = 0; }), GearField::Denominator,
     GearcalcTexts::kNotPositive},
    {"frequency: n = 0", &GearCalc::CalcPulseFreq,
     With([](GearcalcValues& v) { v.motorSpeed = 0; }), GearField::MotorSpeed,
     GearcalcTexts::kNotPositive},
    // Four decimal places cannot give these exactly; nothing is truncated.
    {"ratio: i × W × 131072 with five decimals", &GearCalc::CalcGearRatio,
     With([](GearcalcValues& v) { v.resolution = 0.00001; }), GearField::Resolution,
     GearcalcTexts::kRatioNotExact},
    {"ratio: P with five decimals", &GearCalc::CalcGearRatio,
     With([](GearcalcValues& v) { v.lead = 1.00001; }), GearField::Lead,
     GearcalcTexts::kRatioNotExact},
    // Outside the 32-bit range: F1-08 of 2^31, whole at once or after scaling.
    {"ratio: F1-08 = 2^31", &GearCalc::CalcGearRatio,
     With([](GearcalcValues& v) { v.reduction = 16384, v.resolution = 1; }), GearField::Resolution,
     GearcalcTexts::kResultOutOfRange},
    {"ratio: F1-08 = 2^31 after four scalings", &GearCalc::CalcGearRatio,
     With([](GearcalcValues& v) { v.reduction = 2048, v.resolution = 0.0008; }),
     GearField::Resolution, GearcalcTexts::kResultOutOfRange},
    {"ratio: i at its largest", &GearCalc::CalcGearRatio,
     With([](GearcalcValues& v) { v.reduction = 2147483647, v.resolution = 100; }),
     GearField::Resolution, GearcalcTexts::kResultOutOfRange},
    {"speed: n beyond a double", &GearCalc::CalcSpeed,
     With([](GearcalcValues& v) { v.reduction = 10, v.machineSpeed = 1e308, v.lead = 0.5; }),
     GearField::MachineSpeed, GearcalcTexts::kResultOutOfRange},
    {"frequency: f beyond 2^31 - 1", &GearCalc::CalcPulseFreq,
     With([](GearcalcValues& v) { v.numerator = 1, v.denominator = 1000000; }),
     GearField::MotorSpeed, GearcalcTexts::kResultOutOfRange},
};

TEST(GearCalc, RefusedInputsNameTheirFieldAndChangeNothing) {
    for (const RefusalCase& c : kRefusalCases) {
        SCOPED_TRACE(c.name);
        GearcalcValues values = c.values;
        const std::optional<GearCheckFailure> failure = c.calculation(values);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->field, c.field);
        EXPECT_EQ(failure->message, c.message);
        EXPECT_EQ(GearCalc::GearFieldTexts(values), GearCalc::GearFieldTexts(c.values));
    }
}

TEST(GearCalc, LimitsThemselvesAreAccepted) {
    GearcalcValues values = Inputs(1000.0, 1, 0.001, 1000.0);
    RunAll(values);
    EXPECT_DOUBLE_EQ(values.motorSpeed, 1.0);

    // The largest F1-08 there is: i × W × 131072 = 2^31 - 1 exactly.
    values = Inputs(1.0, 16384, 2147483647.0 / 2147483648.0, 1000.0);
    ASSERT_EQ(GearCalc::CalcGearRatio(values), std::nullopt);
    EXPECT_EQ(values.numerator, 2147483647);
    EXPECT_EQ(values.denominator, 1);
}

TEST(GearCalc, PulseFrequencyUsesTheTypedRatio) {
    GearcalcValues values = Inputs(1.0, 1, 0.001, 1000.0);
    values.numerator = 1;
    values.denominator = 1;
    values.motorSpeed = 60.0;
    ASSERT_EQ(GearCalc::CalcPulseFreq(values), std::nullopt);
    EXPECT_EQ(values.pulseFrequency, 131072);
    EXPECT_EQ(values.numerator, 1) << "the ratio is not recomputed";
}

TEST(GearCalc, FieldTextsReadBackAndFormatLikeTheForm) {
    GearcalcValues values = Inputs(1.0, 1, 0.001, 1000.0);
    RunAll(values);
    const QStringList texts = GearCalc::GearFieldTexts(values);
    EXPECT_EQ(texts, (QStringList{"1", "1", "0.001", "131072", "1000", "F1-08/F1-09", "1000",
                                  "1000", "16666"}));
    GearcalcValues read;
    ASSERT_EQ(GearCalc::ReadGearFields(texts, read), std::nullopt);
    EXPECT_EQ(GearCalc::GearFieldTexts(read), texts);

    EXPECT_EQ(GearCalc::FormatDouble(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(GearCalc::FormatDouble(2.5e-7), "2.5e-07");
}

struct BadTextCase {
    GearField field;
    const char* text;
    QStringView message;
};

TEST(GearCalc, TextsThatAreNotNumbersAreRefusedWithoutChangingAnything) {
    const BadTextCase cases[] = {
        {GearField::Lead, "", GearcalcTexts::kEnterNumber},
        {GearField::Resolution, "abc", GearcalcTexts::kEnterNumber},
        {GearField::MachineSpeed, "inf", GearcalcTexts::kEnterNumber},
        {GearField::MotorSpeed, "1,5", GearcalcTexts::kEnterNumber},
        {GearField::Reduction, "1.5", GearcalcTexts::kEnterInteger},
        {GearField::Numerator, "99999999999", GearcalcTexts::kEnterInteger},
        {GearField::PulseFrequency, "x", GearcalcTexts::kEnterInteger},
    };
    const GearcalcValues start = Inputs(1.0, 1, 0.001, 1000.0);
    for (const BadTextCase& c : cases) {
        SCOPED_TRACE(c.text);
        QStringList texts = GearCalc::GearFieldTexts(start);
        texts[int(GearField::Lead)] = "7";
        texts[int(c.field)] = QString::fromUtf8(c.text);
        GearcalcValues values = start;
        const std::optional<GearCheckFailure> failure = GearCalc::ReadGearFields(texts, values);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->field, c.field);
        EXPECT_EQ(failure->message, c.message);
        EXPECT_EQ(values.lead, 1.0) << "nothing is taken from a form that does not read";
    }
    QStringList padded = GearCalc::GearFieldTexts(start);
    padded[int(GearField::Lead)] = " 2.5 ";
    padded[int(GearField::Reduction)] = "+3";
    GearcalcValues values = start;
    ASSERT_EQ(GearCalc::ReadGearFields(padded, values), std::nullopt);
    EXPECT_EQ(values.lead, 2.5);
    EXPECT_EQ(values.reduction, 3);
}

}  // namespace
