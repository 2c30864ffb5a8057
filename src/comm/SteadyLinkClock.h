#pragma once

#include <QElapsedTimer>

#include "comm/LinkClock.h"

// The link's clock over the system's steady clock.
class SteadyLinkClock final : public LinkClock {
public:
    SteadyLinkClock() { timer_.start(); }
    quint32 TickCount() override { return quint32(timer_.elapsed()); }

private:
    QElapsedTimer timer_;
};
