#pragma once

#include "model/CMem.h"

// The order of device comments within a kind: number, byte-group size, index
// kind, index number (only when both index kinds are the same and not 0),
// then the bit (bit number + 1, 0 without a bit). Negative, 0 or positive.
int CompareCommentDevices(const CMem& a, const CMem& b);
