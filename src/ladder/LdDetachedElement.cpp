/*
 * Wraps a lone element in a small graph of its own, linked in both directions between the element
 * and its nodes.
 */
#include "ladder/LdDetachedElement.h"

#include "ladder/LdElementKind.h"

LdNodeTree DetachElement(std::unique_ptr<LdElement> element, LdBlock& block) {
    auto* start = new LdNode;
    LdNodeTree tree(start);
    block = {};
    block.startNode = start;
    block.firstOutgoing = block.lastOutgoing = 0;
    element->startNode = start;
    if (element->kind == static_cast<quint8>(LdElementKind::Contact)) {
        auto* end = new LdNode;
        element->endNode = end;
        end->incoming.push_back(element.get());
        block.endNode = end;
        block.firstIncoming = block.lastIncoming = 0;
    }
    // Moved last, because the steps above still reach the element through this pointer, which is
    // null afterwards.
    start->outgoing.push_back(std::move(element));
    return tree;
}
