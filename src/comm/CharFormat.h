#pragma once

#include <QtGlobal>

// One character format of the link (`protocol` index): the values handed to
// the port's Open (parity 0 none, 1 odd, 2 even; stop bits 0 one, 2 two) and
// the status text ("8 N 2").
struct CharFormat {
    quint8 dataBits;
    int parity;
    int stopBits;
    const char* text;
};

// The format of an index; an index above 5 opens the port as index 0.
const CharFormat& CharFormatOf(quint8 index);
// Whether the index names one of the six formats.
bool IsKnownCharFormat(quint8 index);
