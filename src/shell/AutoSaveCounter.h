#pragma once

// Counts the main window's timer ticks toward the project's auto-save
// interval. Each tick of the 10 ms timer counts as 15 ms. The save falls on
// the tick at which the count reaches the interval; the count then starts
// again. It also starts again whenever a project is opened, created or closed
// and when the project properties are confirmed, so every project gets its
// full interval. Nothing is counted while the switch is off or the interval
// is 0, so the count never grows past one interval.
class AutoSaveCounter {
public:
    static constexpr int kMsPerTick = 15;

    // One timer tick; true when the project is to be saved now.
    bool Tick(bool autoSaveOn, int intervalMinutes);
    void Restart() { countMs_ = 0; }
    int CountMs() const { return countMs_; }

private:
    int countMs_ = 0;
};
