#pragma once

#include <vector>

#include "ladder/LdElement.h"

// What the network compiler made of one network: its instructions in
// execution order, each a detached element that the checker fills and the
// code generator reads. Contacts, coils and boxes are copies of the
// network's elements (same column and row); ANB, ORB, MPS, MRD and MPP are
// made by the compiler and have no operands.
struct LdCompiledNetwork {
    // False for a network the compile skipped (disabled): it has no list.
    bool compiled = false;
    // False when the graph is not made of series and parallel parts only: the
    // list is then empty and the checker reports the network.
    bool reducible = true;
    std::vector<LdElement> list;
};
