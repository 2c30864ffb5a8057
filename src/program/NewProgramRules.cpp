/*
 * Holds the rules for creating or editing a program element: which numbers are on offer, how they
 * read in the combo, and whether the input can be accepted. Number texts are produced in one place
 * and parsed by comparing against them, so both directions agree. CheckNewElement stops at its
 * first failed check and returns that message with the field to focus, so the order of the checks
 * decides what the user sees.
 */
#include "program/NewProgramRules.h"

#include <cmath>

#include "program/ProgramTexts.h"

int NewElementNumberCount(NewElementKind kind) {
    switch (kind) {
        case NewElementKind::MainProgram:
            return 20;
        case NewElementKind::FunctionBlock:
            return 60;
        case NewElementKind::InterruptProgram:
            return 6;
        case NewElementKind::Cnc:
        case NewElementKind::Cam:
            return 8;
    }
    return 0;
}

QList<int> FreeElementNumbers(NewElementKind kind, const QList<int>& taken,
                              std::optional<int> own) {
    QList<int> numbers;
    // With 0, 1 and 3 taken and own number 1, the list starts 1, 2, 4: an element being edited
    // still finds its own number.
    for (int n = 0; n < NewElementNumberCount(kind); ++n)
        if (!taken.contains(n) || (own && *own == n)) numbers.append(n);
    return numbers;
}

QString ElementNumberText(NewElementKind kind, int number) {
    switch (kind) {
        case NewElementKind::FunctionBlock:
            return ProgramTexts::kFunctionBlockShortName.toString().arg(number);
        case NewElementKind::InterruptProgram:
            // The range check guards the array index; a number outside it is shown as digits.
            if (number >= 0 && number < 6)
                return ProgramTexts::kInterruptSources[number].toString();
            return QString::number(number);
        default:
            return QString::number(number);
    }
}

std::optional<int> ParseElementNumberText(NewElementKind kind, const QString& text) {
    // Only the exact text of a number in range matches: "07" gives none, and so does "20" for a
    // main program, whose last number is 19.
    for (int n = 0; n < NewElementNumberCount(kind); ++n)
        if (ElementNumberText(kind, n) == text) return n;
    return std::nullopt;
}

std::optional<int> ParseTimerPeriod(const QString& text) {
    bool ok = false;
    // Blanks around the number are accepted, but "5.5" and "-5" fail the conversion. The limits
    // are compared unsigned, before the value is narrowed to int.
    const uint value = text.trimmed().toUInt(&ok);
    if (!ok || value < uint(kMinTimerPeriod) || value > uint(kMaxTimerPeriod)) return std::nullopt;
    return int(value);
}

namespace {

QStringView LimitText(NewElementKind kind) {
    switch (kind) {
        case NewElementKind::FunctionBlock:
            return ProgramTexts::kFunctionBlockLimit;
        case NewElementKind::Cnc:
            return ProgramTexts::kCncLimit;
        case NewElementKind::Cam:
            return ProgramTexts::kCamLimit;
        default:
            return ProgramTexts::kMainProgramLimit;
    }
}

NewElementRefusal Refusal(QStringView text, NewElementField field = NewElementField::None) {
    return {text.toString(), field};
}

}  // namespace

std::optional<NewElementRefusal> CheckNewElement(const NewElementInput& in) {
    if (in.name.trimmed().isEmpty())
        return Refusal(ProgramTexts::kNameEmpty, NewElementField::Name);

    if (in.kind == NewElementKind::InterruptProgram) {
        // A taken source counts in new mode only, so editing a program can keep the source it has.
        if (!in.numberOffered || (in.newMode && in.sourceTaken))
            return Refusal(ProgramTexts::kInterruptSourceTaken);
        // Whatever the source, the period must be one the controller takes.
        if (!ParseTimerPeriod(in.timerPeriod))
            return Refusal(ProgramTexts::kInvalidTimerPeriod, NewElementField::Timer);
    } else if (!in.numberOffered) {
        return Refusal(LimitText(in.kind));
    }

    if (in.kind == NewElementKind::Cam) {
        const CamDialogValues& cam = in.cam;
        // Both ends are truncated before subtracting: 0.9 to 10.2 becomes 0 to 10, a range of 10
        // rather than 9.3. A step of 0.9 becomes 0 and is refused below.
        const double masterRange = std::trunc(cam.masterMax) - std::trunc(cam.masterMin);
        const double slaveRange = std::trunc(cam.slaveMax) - std::trunc(cam.slaveMin);
        const double masterStep = std::trunc(cam.masterStep);
        const double slaveStep = std::trunc(cam.slaveStep);
        if (masterStep <= 0 || slaveStep <= 0) return Refusal(ProgramTexts::kInvalidStep);
        // A step equal to the range passes. As the steps are above zero by now, an empty or
        // reversed range is refused here too.
        if (masterStep > masterRange || slaveStep > slaveRange)
            return Refusal(ProgramTexts::kInvalidAxisRange);
    }

    // Two empty texts match, so leaving out the password is accepted.
    if (in.password.trimmed() != in.confirmation.trimmed())
        return Refusal(ProgramTexts::kPasswordMismatch, NewElementField::Confirmation);
    return std::nullopt;
}
