#pragma once

#include <QtGlobal>

struct LdNode;

// A series-parallel region of one network: start node, end node (null: the
// right rail) and the index ranges in the end node's incoming list and the
// start node's outgoing list; -1 means none.
struct LdBlock {
    LdNode* startNode = nullptr;
    LdNode* endNode = nullptr;
    qint32 firstIncoming = -1;
    qint32 lastIncoming = -1;
    qint32 firstOutgoing = -1;
    qint32 lastOutgoing = -1;
};
