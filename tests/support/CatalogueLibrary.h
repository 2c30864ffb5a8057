#pragma once

#include "catalogue/InsCatalogue.h"
#include "model/CInsLib.h"

// The built-in instruction catalogue as a model's library holds it, in the
// library's group order (function-block group last, empty). Shared by the
// tests and the benchmarks.
inline CInsLib CatalogueLibrary() {
    CInsLib lib;
    for (InsGroup& group : InsCatalogue::LibraryOrder())
        lib.AppendGroup(std::move(group));
    return lib;
}
