#pragma once

#include "network/CNet.h"

// A motion network: a kind the project file names, which nothing creates.
class CNetMotion : public CNet {
public:
    CNetMotion() { kind = kMotion; }
    void Release() override {}
    void Initialize() override {}
};
