#pragma once

#include <QStringList>

class CDevLib;
struct DevTypeInfo;

// What the readers of the network records need: the project's model (the
// QZ-CAN master is built from it), the catalogue (slaves are rebuilt from
// their entries) and where to report slaves that cannot be rebuilt and are
// dropped.
struct NetReadContext {
    const DevTypeInfo& model;
    const CDevLib& devLib;
    QStringList* dropped = nullptr;
};
