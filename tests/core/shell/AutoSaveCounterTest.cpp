#include <gtest/gtest.h>

#include "shell/AutoSaveCounter.h"

namespace {

// Ticks until the counter asks for a save; -1 when it has not within `limit`.
int TicksToSave(AutoSaveCounter& counter, bool on, int minutes, int limit) {
    for (int tick = 1; tick <= limit; ++tick)
        if (counter.Tick(on, minutes)) return tick;
    return -1;
}

TEST(AutoSaveCounter, FiveMinutesSaveEveryTwentyThousandTicks) {
    AutoSaveCounter counter;
    EXPECT_EQ(TicksToSave(counter, true, 5, 30000), 20000);
    EXPECT_EQ(counter.CountMs(), 0);
    EXPECT_EQ(TicksToSave(counter, true, 5, 30000), 20000);
}

TEST(AutoSaveCounter, IntervalZeroOrSwitchOffNeverSavesNorCounts) {
    AutoSaveCounter counter;
    EXPECT_EQ(TicksToSave(counter, true, 0, 200000), -1);
    EXPECT_EQ(counter.CountMs(), 0);
    EXPECT_EQ(TicksToSave(counter, false, 5, 200000), -1);
    EXPECT_EQ(counter.CountMs(), 0);
}

TEST(AutoSaveCounter, RestartGivesTheNextProjectItsWholeInterval) {
    // A project with a long interval leaves the count high; the project
    // opened next (with a shorter interval) still saves after its own
    // interval instead of never.
    AutoSaveCounter counter;
    EXPECT_EQ(TicksToSave(counter, true, 10, 30000), -1);  // 7.5 of 10 minutes
    counter.Restart();
    EXPECT_EQ(TicksToSave(counter, true, 3, 20000), 12000);
}

TEST(AutoSaveCounter, CountBeyondAShortenedIntervalSavesAtOnce) {
    AutoSaveCounter counter;
    EXPECT_EQ(TicksToSave(counter, true, 10, 30000), -1);
    EXPECT_EQ(TicksToSave(counter, true, 5, 1), 1);
}

TEST(AutoSaveCounter, LongestIntervalStaysWithinTheCount) {
    AutoSaveCounter counter;
    EXPECT_EQ(TicksToSave(counter, true, 255, 2000000), 255 * 60000 / 15);
    EXPECT_EQ(counter.CountMs(), 0);
}

}  // namespace
