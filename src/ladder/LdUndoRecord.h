#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "ladder/LdBlock.h"
#include "ladder/LdNetwork.h"

// One logged edit operation, and the argument that callers fill for the
// operations 2-19. Networks are named by address (they are address-stable and
// owned either by the program or by a record); elements and nodes of a graph
// are named by their walk order, so a record never keeps a pointer into a
// tree that an edit replaced.
struct LdUndoRecord {
    qint32 step = 0;
    qint32 operation = 0;
    std::vector<LdNetwork*> networks;
    // Networks this record owns: for an argument of operation 16 the networks
    // to insert; in the log the networks of its side (see CLadder::Execute).
    LdNetworkList ownedNetworks;
    QList<qint32> indices;  // network positions (16, 17), the operand index (5)
    // The network's tree before the change (6-15); owned on both sides.
    LdNodeTree savedRoot;
    QList<LdBlock> blocks;  // target block, and for 6 and 12-15 the block to put in
    // The detached block to put in (6, 12-15) through its start node, owned
    // until it is placed.
    LdNodeTree newBlock;
    // The new element to insert (7-10), owned until it is inserted.
    std::unique_ptr<LdElement> newElement;
    // The element of the operand (5) in an argument; in the log its walk
    // index in its network.
    LdElement* element = nullptr;
    qint32 elementIndex = -1;
    QString text;

    // Takes the owned network `network` out of this record (null when it
    // does not own it).
    std::unique_ptr<LdNetwork> TakeNetwork(const LdNetwork* network);
};
