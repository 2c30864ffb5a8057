#pragma once

#include "ladder/ui/LadderViewContext.h"

class ElementViewFactories;

// Registers the window of ladder-diagram programs.
void RegisterLadderViews(ElementViewFactories& factories, LadderViewContext context);
