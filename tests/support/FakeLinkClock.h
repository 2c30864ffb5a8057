#pragma once

#include "comm/LinkClock.h"

// A clock that moves only when the test moves it.
class FakeLinkClock final : public LinkClock {
public:
    quint32 TickCount() override { return now; }
    void AdvanceSeconds(quint32 seconds) { now += seconds * 1000; }

    quint32 now = 1000;
};
