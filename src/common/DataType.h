#pragma once

#include <QtGlobal>

// Data-type code of values, operands and monitored devices (one byte).
enum DataType : quint8 {
    DT_BOOL = 0,
    DT_INT8 = 1,
    DT_UINT8 = 2,
    DT_BYTE = 3,
    DT_INT16 = 4,
    DT_UINT16 = 5,
    DT_WORD = 6,
    DT_INT32 = 7,
    DT_UINT32 = 8,
    DT_DWORD = 9,
    DT_REAL32 = 10,
    DT_STR2 = 11,
    DT_STR4 = 12,
    DT_NONE = 15,
};

// Display format of a value text; constant operands also use DF_OCTAL.
enum DisplayFormat : quint8 {
    DF_BINARY = 0,
    DF_HEX = 1,
    DF_DECIMAL = 2,
    DF_OCTAL = 3,
};
