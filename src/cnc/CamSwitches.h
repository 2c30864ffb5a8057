#pragma once

#include <QtGlobal>

#include "common/GlobalObject.h"

// The cam window's three switches, all 0 at start. Nothing sets tableMode:
// the lower pane always shows the chart. The two address switches add the D
// register and the hexadecimal address to the point table's value cells.
struct CamSwitches {
    quint8 tableMode = 0;
    quint8 showDRegisters = 0;
    quint8 showHexAddresses = 0;
};

inline CamSwitches& TheCamSwitches() {
    return GlobalObject<CamSwitches>::Get();
}
