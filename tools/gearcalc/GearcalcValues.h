#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

// The nine fields of the electronic-gear calculator, in the order in which
// they are read and written.
enum class GearField {
    Lead,            // P, mm per motor revolution
    Reduction,       // i
    Resolution,      // W, mm per pulse
    Numerator,       // F1-08
    Denominator,     // F1-09
    RatioText,       // D, read-only
    MachineSpeed,    // V, mm/min
    MotorSpeed,      // n, r/min
    PulseFrequency,  // f, Hz, read-only
};
inline constexpr int kGearFieldCount = 9;

// The values the form shows. The results are 0 until the start-up
// calculations fill them.
struct GearcalcValues {
    double lead = 1.0;
    qint32 reduction = 1;
    double resolution = 0.001;
    qint32 numerator = 0;
    qint32 denominator = 0;
    QString ratioText;
    double machineSpeed = 1000.0;
    double motorSpeed = 0.0;
    qint32 pulseFrequency = 0;
};

// Why a calculation did nothing: the message to show and the field to put
// the focus on.
struct GearCheckFailure {
    GearField field;
    QStringView message;
};
