#pragma once

#include <QtGlobal>

struct LdNode;
struct LdElement;

// Positions of nodes and elements in the walk order of a graph, so that a
// place can be found again in a copy of the graph or after a stale layout.
// -1 / null: not in the graph.
qint32 NodeWalkIndex(const LdNode* root, const LdNode* node);
LdNode* NodeAtWalkIndex(LdNode* root, qint32 index);
qint32 ElementWalkIndex(const LdNode* root, const LdElement* element);
LdElement* ElementAtWalkIndex(LdNode* root, qint32 index);
