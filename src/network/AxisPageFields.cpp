#include "network/AxisPageFields.h"

#include "common/DataType.h"
#include "common/ValueText.h"

#include <cstring>

namespace {

template <typename T>
void Assign(T& field, const T& value, bool& changed) {
    if (field == value) return;
    field = value;
    changed = true;
}

void StoreRanged(quint32& field, const QString& text, quint32 low, quint32 high, bool& changed) {
    const quint32 value = ParseValueText(text, DT_UINT32);
    if (value >= low && value <= high) Assign(field, value, changed);
}

}  // namespace

AxisPageFields AxisPageFields::Load(const AxisParams& axis) {
    AxisPageFields f;
    f.axisName = axis.axisName;
    f.homingSpeed = QString::number(axis.homingSpeed);
    f.homingRampTime = QString::number(double(axis.homingRampTime), 'f', 1);
    f.linear = axis.axisType == 0;
    f.linearTravel = QString::number(axis.linearTravelPerRev);
    f.linearUnit = axis.linearUnit;
    f.rotaryTravel = QString::number(axis.rotaryTravelPerRev);
    f.rotaryUnit = axis.rotaryUnit;
    f.gearIn = QString::number(axis.gearIn);
    f.gearOut = QString::number(axis.gearOut);
    f.autoEncoderType = axis.autoEncoderType;
    return f;
}

AxisPageFields::Enabling AxisPageFields::EnablingOf(const AxisParams& axis, bool editable) {
    Enabling e;
    e.common = editable;
    e.linearRow = editable && axis.axisType == 0;
    e.rotaryRow = editable && axis.axisType != 0;
    return e;
}

bool AxisPageFields::StoreInto(AxisParams& axis) const {
    bool changed = false;
    Assign(axis.axisName, axisName, changed);
    StoreRanged(axis.homingSpeed, homingSpeed, 20, 1000, changed);
    const quint32 rampBits = ParseValueText(homingRampTime, DT_REAL32);
    float ramp = 0;
    static_assert(sizeof(ramp) == sizeof(rampBits));
    std::memcpy(&ramp, &rampBits, sizeof(ramp));
    if (ramp >= 1.0f && ramp <= 5.0f) Assign(axis.homingRampTime, ramp, changed);
    Assign(axis.axisType, quint32(linear ? 0 : 1), changed);
    StoreRanged(axis.linearTravelPerRev, linearTravel, 50, 131072, changed);
    Assign(axis.linearUnit, linearUnit, changed);
    StoreRanged(axis.rotaryTravelPerRev, rotaryTravel, 50, 131072, changed);
    Assign(axis.rotaryUnit, rotaryUnit, changed);
    StoreRanged(axis.gearIn, gearIn, 1, 100, changed);
    StoreRanged(axis.gearOut, gearOut, 1, 100, changed);
    Assign(axis.autoEncoderType, autoEncoderType, changed);
    return changed;
}
