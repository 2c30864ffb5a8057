#pragma once

#include <QString>
#include <QtGlobal>

#include "network/NetworkTexts.h"

// The axis parameters of a servo axis module: present in every QZ-CAN slave,
// meaningful, stored and downloaded only for servo axis modules.
struct AxisParams {
    QString axisName;
    QString linearUnit = NetworkTexts::kDefaultLinearUnit.toString();
    QString rotaryUnit = NetworkTexts::kDefaultRotaryUnit.toString();
    quint32 homingSpeed = 50;            // revolutions per minute
    float homingRampTime = 1.0f;         // seconds
    quint32 axisType = 0;                // 0 linear (multi-turn encoder), 1 rotary (single-turn)
    quint32 linearTravelPerRev = 10000;  // in linearUnit
    quint32 rotaryTravelPerRev = 3600;   // in rotaryUnit
    quint32 gearIn = 1;                  // motor side
    quint32 gearOut = 1;                 // load side
    bool autoEncoderType = true;

    bool operator==(const AxisParams&) const = default;
};
