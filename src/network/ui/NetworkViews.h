#pragma once

#include "network/ui/NetworkEditContext.h"

class ElementViewFactories;

// Registers the network windows: the QZ-CAN window for QZ-CAN networks and
// the blank two-pane windows of CANopen and motion networks.
void RegisterNetworkViews(ElementViewFactories& factories, const NetworkEditContext& context);
