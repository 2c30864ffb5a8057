#pragma once

#include <QString>
#include <QtGlobal>

#include "common/DataType.h"
#include "model/CMem.h"

// Class of a local variable: inputs, outputs and in-outs are a function
// block's pins; internal (VAR_TEMP) variables are scratch storage.
enum VarClass : quint8 {
    VC_INPUT = 0,
    VC_OUTPUT = 1,
    VC_INOUT = 2,
    VC_INTERNAL = 3,
};

// One local variable of a program's table.
struct VarRecord {
    CMem address;  // kept and saved with the record; no table operation sets it
    QString name;
    QString comment;
    quint32 value = 0;  // last monitored value; never saved
    quint8 varClass = VC_INTERNAL;
    quint8 type = DT_BOOL;  // DT_BOOL, DT_INT16 or DT_INT32 in a table
    bool selected = false;

    bool IsIo() const { return varClass != VC_INTERNAL; }

    bool operator==(const VarRecord& other) const {
        return address == other.address && name == other.name && comment == other.comment &&
               value == other.value && varClass == other.varClass && type == other.type &&
               selected == other.selected;
    }
};
