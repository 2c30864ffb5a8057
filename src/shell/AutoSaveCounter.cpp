#include "shell/AutoSaveCounter.h"

bool AutoSaveCounter::Tick(bool autoSaveOn, int intervalMinutes) {
    if (!autoSaveOn || intervalMinutes <= 0) return false;
    countMs_ += kMsPerTick;
    if (countMs_ < intervalMinutes * 60000) return false;
    countMs_ = 0;
    return true;
}
