#pragma once

#include <QString>
#include <QtGlobal>

#include "model/DeviceIdentity.h"

// A node of a field-bus network: the master or one slave. The network owns
// its nodes; windows find them through the network, never by a kept pointer.
class Node {
public:
    enum Role : quint8 { kRoleMaster = 0, kRoleSlave = 1, kRoleAxis = 2 };
    // What the online node-state poll leaves for the drawing.
    enum StateMark : quint8 { kStateNone = 0, kStateTypeDiffers = 1, kStateOffline = 3 };

    Node() = default;
    Node(const Node&) = default;
    Node& operator=(const Node&) = default;
    virtual ~Node() = default;

    // Words 1 to 3 hold the catalogue entry's kind, code1 and code2; on
    // QZ-CAN slaves word 2 is the module class. Word 0 stays 0.
    DeviceIdentity identity;
    QString name;  // the catalogue entry's name
    quint32 station = 0;
    quint8 selected = 0;
    quint8 stateMark = kStateNone;  // not stored
    quint8 lineFault = 0;           // not stored
    quint8 role = kRoleSlave;

    // Bytes this node adds to the project download.
    virtual quint32 GetDownloadSize() const { return 0; }
};
