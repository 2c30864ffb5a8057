#pragma once

#include "model/DevTypeInfo.h"

// The catalogue entry of a controller of the sample data (folder "KR1").
inline DevTypeInfo SampleController() {
    DevTypeInfo model;
    model.kind = 1;
    model.name = QStringLiteral("KR1-24T");
    model.folder = QStringLiteral("KR1");
    model.code1 = 5;
    model.code2 = 0x0100;
    model.flags = 1;
    return model;
}
