#pragma once

#include "network/Node.h"

// The master of a QZ-CAN network: the controller itself, built from the
// project's model. It is never stored and adds nothing to the download.
class CCANMater : public Node {
public:
    CCANMater() { role = kRoleMaster; }
};
