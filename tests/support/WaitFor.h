#pragma once

#include <QTest>

namespace TestSupport {

// How long a test waits for something the program does in its own time: long
// enough for a machine kept busy by other work.
inline constexpr int kWaitLimitMs = 20000;

// Runs the event loop until `condition` holds or the limit passes; true when
// it holds.
template <typename Condition>
[[nodiscard]] bool WaitFor(Condition condition, int limitMs = kWaitLimitMs) {
    return QTest::qWaitFor(condition, limitMs);
}

}  // namespace TestSupport
