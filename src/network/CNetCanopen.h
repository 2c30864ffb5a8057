#pragma once

#include "network/CNet.h"

// A CANopen network: created empty for a new project of a model that
// declares CANopen support; the project file keeps only its kind.
class CNetCanopen : public CNet {
public:
    CNetCanopen() { kind = kCanopen; }
    void Release() override {}
    void Initialize() override {}
};
