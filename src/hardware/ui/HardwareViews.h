#pragma once

#include "hardware/ui/HwEditContext.h"

class ElementViewFactories;

// Registers the hardware window as the view of ElementViewKind::Hardware.
void RegisterHardwareViews(ElementViewFactories& factories, const HwEditContext& context);
