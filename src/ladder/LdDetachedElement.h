#pragma once

#include <memory>

#include "ladder/LdBlock.h"
#include "ladder/LdNode.h"

// A detached block of `element` alone, as a replace takes it: a start node of
// its own and, for a contact that opens a line, an end node of its own
// (other kinds end at the right rail). `block` names it.
LdNodeTree DetachElement(std::unique_ptr<LdElement> element, LdBlock& block);
