#pragma once

#include <QString>

#include "network/AxisParams.h"

// The servo axis page's controls as texts and states, and the rules that
// move them into a node's axis fields and back.
struct AxisPageFields {
    QString axisName;
    QString homingSpeed;
    QString homingRampTime;
    bool linear = true;
    QString linearTravel;
    QString linearUnit;
    QString rotaryTravel;
    QString rotaryUnit;
    QString gearIn;
    QString gearOut;
    bool autoEncoderType = true;

    bool operator==(const AxisPageFields&) const = default;

    // Which controls are enabled.
    struct Enabling {
        bool common = false;  // name, homing speed and ramp, radios, check box
        bool linearRow = false;
        bool rotaryRow = false;  // rotary travel and unit, both ratio edits
        bool operator==(const Enabling&) const = default;
    };

    // The controls of the axis fields: numbers "%d", the ramp "%.1f".
    static AxisPageFields Load(const AxisParams& axis);
    // Editable unless the link is in online mode; the rows follow the type.
    static Enabling EnablingOf(const AxisParams& axis, bool editable);
    // Stores the controls: texts as typed, numbers only inside their ranges
    // (homing speed 20-1000, ramp 1.0-5.0, travels 50-131072, ratio 1-100).
    // Returns whether a field changed.
    bool StoreInto(AxisParams& axis) const;
};
