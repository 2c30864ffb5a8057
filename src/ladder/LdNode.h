#pragma once

#include <QtGlobal>
#include <memory>
#include <vector>

#include "ladder/LdElement.h"

// A vertical connection point of a ladder network. It owns the elements that
// start at it; the node an element ends at is owned by the graph as a whole
// (see LdNodeTree), reached through that node's last incoming element.
struct LdNode {
    qint32 column = 0;
    qint32 row = 0;
    quint8 mark = 0;
    std::vector<LdElement*> incoming;                  // top to bottom
    std::vector<std::unique_ptr<LdElement>> outgoing;  // top to bottom

    LdNode() = default;
    LdNode(const LdNode&) = delete;
    LdNode& operator=(const LdNode&) = delete;
};

// Frees the node, every node reached from it and their elements; clears the
// end node of every element left outside that ended at a freed node.
void DeleteNodeTree(LdNode* node);
// Deep copy of the node and everything reached from it; element compile data
// is not copied. Null gives null.
LdNode* CopyNodeTree(const LdNode* node);

struct LdNodeTreeDeleter {
    void operator()(LdNode* node) const { DeleteNodeTree(node); }
};

// Owner of a whole node graph through its first node (a network's left rail).
using LdNodeTree = std::unique_ptr<LdNode, LdNodeTreeDeleter>;
