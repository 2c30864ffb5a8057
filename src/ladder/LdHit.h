#pragma once

#include <QtGlobal>

#include "ladder/LdHitKind.h"

struct LdElement;
struct LdNode;
struct LdNetwork;

// What a point refers to: its kind, the operand index (-1 when the kind has
// none) and the element, node and network under it.
struct LdHit {
    qint32 operandIndex = -1;
    LdHitKind kind = LdHitKind::Nothing;
    LdElement* element = nullptr;
    LdNode* node = nullptr;
    LdNetwork* network = nullptr;
};
