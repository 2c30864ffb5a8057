#pragma once

#include <QtGlobal>

// What a ladder element is, decided from its instruction code when it is made.
enum class LdElementKind : quint8 {
    Contact = 0,       // opens a logic line (LD family)
    Coil = 1,          // output to the right rail
    Box = 2,           // application instruction, function-block call
    SeriesContact = 3  // contact in AND or OR form
};

// The kind of an element made for the instruction `code`.
LdElementKind LdElementKindFromCode(quint16 code);
