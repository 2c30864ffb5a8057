#pragma once

#include "model/CInsLib.h"
#include "model/CKeywordLib.h"
#include "model/CMemLib.h"

// The model libraries an algorithm reads: the device-kind table, the
// instruction library and the keyword list of the project's model. Compilers,
// checkers and readers take this as a parameter; command handlers fill it from
// the global objects once, at the top.
struct ModelLibraries {
    const CMemLib& memLib;
    const CInsLib& insLib;
    const CKeywordLib& keywordLib;

    static ModelLibraries FromGlobals() { return {TheMemLib(), TheInsLib(), TheKeywordLib()}; }
};
