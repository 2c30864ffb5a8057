#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "gearcalc/GearcalcValues.h"

// The three calculations of the electronic-gear calculator for a servo drive
// whose encoder gives 131072 pulses per motor revolution. Each checks its
// inputs in order and either fills its results or returns the first failed
// check, leaving every value as it was. All arithmetic is in double
// precision; no value outside the 32-bit range is ever converted.
namespace GearCalc {

inline constexpr double kPulsesPerRevolution = 131072.0;
inline constexpr double kSecondsPerMinute = 60.0;
inline constexpr double kLeadLimit = 1000.0;
inline constexpr double kResolutionLimit = 100.0;
inline constexpr int kMaxScalings = 4;  // the ratio is looked at to four decimal places
inline constexpr double kWholeTolerance = 1e-6;

// F1-08 = i × W × 131072 and F1-09 = P, both multiplied by the smallest power
// of ten up to 10^4 that makes both whole (not reduced by a common divisor);
// D becomes "F1-08/F1-09". A scaled value within 1e-6 of a whole number counts
// as that number. Refused when the four decimal places do not suffice or
// the whole F1-08 or F1-09 leaves the 32-bit range.
[[nodiscard]] std::optional<GearCheckFailure> CalcGearRatio(GearcalcValues& values);

// n = i × V / P.
[[nodiscard]] std::optional<GearCheckFailure> CalcSpeed(GearcalcValues& values);

// f = n × 131072 / (F1-08 × 60 / F1-09), truncated toward zero.
[[nodiscard]] std::optional<GearCheckFailure> CalcPulseFreq(GearcalcValues& values);

// Reads the nine field texts (in GearField order) into `values`. A text that
// is not a number (or not an integer, for i, F1-08, F1-09 and f) fails with
// the message for that kind and leaves `values` unchanged.
[[nodiscard]] std::optional<GearCheckFailure> ReadGearFields(const QStringList& texts,
                                                             GearcalcValues& values);

// The nine texts the fields show, in GearField order.
QStringList GearFieldTexts(const GearcalcValues& values);

// A double as the form shows it: up to 15 significant digits, shortest form
// (1.0 shows "1", 0.001 shows "0.001").
QString FormatDouble(double value);

}  // namespace GearCalc
