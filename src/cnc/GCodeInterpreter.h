#pragma once

#include "cnc/CncLineStore.h"

class GCodeDefinitions;

// Brings a line store up to date from `firstLine` on: lines before it keep
// their results and only add their moves to the extents; every later line
// is taken over or parsed again. Adds the number of errors to `errorCount`
// (not reset) and returns the summed length of the normalised texts of the
// valid lines from `firstLine` on (0 when it is out of range).
int InterpretGCode(CncLineStore& store, int firstLine, int* errorCount,
                   const GCodeDefinitions& definitions);
