#pragma once

#include "model/DevTypeInfo.h"

// A catalogue entry with the given identity fields.
inline DevTypeInfo MakeDevTypeInfo(quint8 kind, const QString& name, const QString& folder,
                                   quint16 code1, quint16 code2, quint32 flags) {
    DevTypeInfo info;
    info.kind = kind;
    info.name = name;
    info.folder = folder;
    info.code1 = code1;
    info.code2 = code2;
    info.flags = flags;
    return info;
}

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
