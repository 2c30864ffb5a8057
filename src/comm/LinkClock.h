#pragma once

#include <QtGlobal>

// The tick count (ms) that the retry rule measures its wait with; tests put
// a clock of their own behind it.
class LinkClock {
public:
    virtual ~LinkClock() = default;
    virtual quint32 TickCount() = 0;
};
