#include "gearcalc/GearCalc.h"

#include <array>
#include <cmath>
#include <limits>

#include "gearcalc/GearcalcTexts.h"

namespace GearCalc {

namespace {

constexpr double kInt32Max = std::numeric_limits<qint32>::max();
constexpr double kInt32Min = std::numeric_limits<qint32>::min();
constexpr std::array<double, kMaxScalings + 1> kPowersOfTen = {1.0, 10.0, 100.0, 1000.0, 10000.0};

bool FitsInt32(double value) {
    return value >= kInt32Min && value <= kInt32Max;
}

// Whether a scaled value lies within the tolerance of a whole number. Done
// in double precision, so that it holds for values of any size.
bool IsWhole(double value) {
    return std::fabs(value - std::round(value)) <= kWholeTolerance;
}

std::optional<GearCheckFailure> Refuse(GearField field, QStringView message) {
    return GearCheckFailure{field, message};
}

std::optional<GearCheckFailure> CheckLead(double lead) {
    if (lead > 0.0 && lead <= kLeadLimit) return std::nullopt;
    return Refuse(GearField::Lead, GearcalcTexts::kLeadOutOfRange);
}

std::optional<GearCheckFailure> CheckPositive(double value, GearField field) {
    if (value > 0.0) return std::nullopt;
    return Refuse(field, GearcalcTexts::kNotPositive);
}

bool IsIntegerField(GearField field) {
    return field == GearField::Reduction || field == GearField::Numerator ||
           field == GearField::Denominator || field == GearField::PulseFrequency;
}

}  // namespace

std::optional<GearCheckFailure> CalcGearRatio(GearcalcValues& values) {
    if (auto failure = CheckLead(values.lead)) return failure;
    if (auto failure = CheckPositive(values.reduction, GearField::Reduction)) return failure;
    if (!(values.resolution > 0.0 && values.resolution <= kResolutionLimit))
        return Refuse(GearField::Resolution, GearcalcTexts::kResolutionOutOfRange);

    const double numerator = double(values.reduction) * values.resolution * kPulsesPerRevolution;
    const double denominator = values.lead;
    for (const double scale : kPowersOfTen) {
        const double scaledNumerator = numerator * scale;
        const double scaledDenominator = denominator * scale;
        if (!IsWhole(scaledNumerator) || !IsWhole(scaledDenominator)) continue;
        // Whole: only now does F1-08 have to be a 32-bit value (the lead
        // limit keeps F1-09 at most 10^7).
        const double wholeNumerator = std::round(scaledNumerator);
        if (!FitsInt32(wholeNumerator))
            return Refuse(GearField::Resolution, GearcalcTexts::kResultOutOfRange);
        values.numerator = qint32(wholeNumerator);
        values.denominator = qint32(std::round(scaledDenominator));
        values.ratioText = GearcalcTexts::kRatioText.toString();
        return std::nullopt;
    }
    const bool leadIsExact = IsWhole(denominator * kPowersOfTen[kMaxScalings]);
    return Refuse(leadIsExact ? GearField::Resolution : GearField::Lead,
                  GearcalcTexts::kRatioNotExact);
}

std::optional<GearCheckFailure> CalcSpeed(GearcalcValues& values) {
    if (auto failure = CheckLead(values.lead)) return failure;
    if (auto failure = CheckPositive(values.reduction, GearField::Reduction)) return failure;
    if (auto failure = CheckPositive(values.machineSpeed, GearField::MachineSpeed)) return failure;
    const double motorSpeed = double(values.reduction) * values.machineSpeed / values.lead;
    if (!std::isfinite(motorSpeed))
        return Refuse(GearField::MachineSpeed, GearcalcTexts::kResultOutOfRange);
    values.motorSpeed = motorSpeed;
    return std::nullopt;
}

std::optional<GearCheckFailure> CalcPulseFreq(GearcalcValues& values) {
    if (auto failure = CheckPositive(values.numerator, GearField::Numerator)) return failure;
    if (auto failure = CheckPositive(values.denominator, GearField::Denominator)) return failure;
    if (auto failure = CheckPositive(values.motorSpeed, GearField::MotorSpeed)) return failure;
    const double frequency =
        (values.motorSpeed * kPulsesPerRevolution) /
        (double(values.numerator) * kSecondsPerMinute / double(values.denominator));
    // Truncation toward zero keeps anything below 2^31 inside the range.
    if (!(frequency < kInt32Max + 1.0))
        return Refuse(GearField::MotorSpeed, GearcalcTexts::kResultOutOfRange);
    values.pulseFrequency = qint32(frequency);
    return std::nullopt;
}

std::optional<GearCheckFailure> ReadGearFields(const QStringList& texts, GearcalcValues& values) {
    Q_ASSERT(texts.size() == kGearFieldCount);
    std::array<double, kGearFieldCount> reals{};
    std::array<qint32, kGearFieldCount> integers{};
    for (int i = 0; i < kGearFieldCount; ++i) {
        const auto field = GearField(i);
        if (field == GearField::RatioText) continue;
        const QString text = texts.value(i).trimmed();
        bool ok = false;
        if (IsIntegerField(field)) {
            integers[i] = text.toInt(&ok, 10);
            if (!ok) return Refuse(field, GearcalcTexts::kEnterInteger);
        } else {
            reals[i] = text.toDouble(&ok);
            if (!ok || !std::isfinite(reals[i])) return Refuse(field, GearcalcTexts::kEnterNumber);
        }
    }
    values.lead = reals[int(GearField::Lead)];
    values.reduction = integers[int(GearField::Reduction)];
    values.resolution = reals[int(GearField::Resolution)];
    values.numerator = integers[int(GearField::Numerator)];
    values.denominator = integers[int(GearField::Denominator)];
    values.ratioText = texts.value(int(GearField::RatioText));
    values.machineSpeed = reals[int(GearField::MachineSpeed)];
    values.motorSpeed = reals[int(GearField::MotorSpeed)];
    values.pulseFrequency = integers[int(GearField::PulseFrequency)];
    return std::nullopt;
}

QStringList GearFieldTexts(const GearcalcValues& values) {
    return {FormatDouble(values.lead),
            QString::number(values.reduction),
            FormatDouble(values.resolution),
            QString::number(values.numerator),
            QString::number(values.denominator),
            values.ratioText,
            FormatDouble(values.machineSpeed),
            FormatDouble(values.motorSpeed),
            QString::number(values.pulseFrequency)};
}

QString FormatDouble(double value) {
    return QString::number(value, 'g', 15);
}

}  // namespace GearCalc
