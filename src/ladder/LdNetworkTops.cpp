/*
 * Turns network heights into running sums that a binary search can use.
 */
#include "ladder/LdNetworkTops.h"

#include <algorithm>

#include "ladder/CLadder.h"

void LdNetworkTops::Rebuild(const CLadder& ladder) {
    const auto& networks = ladder.Networks();
    tops_.clear();
    tops_.reserve(networks.size() + 1);
    qint64 top = ladder.HeaderHeight();
    tops_.push_back(top);
    for (const auto& network : networks) {
        top += ladder.NetworkHeight(*network);
        tops_.push_back(top);
    }
}

// With tops 100, 150 and 220, y = 150 gives 1: the first network's end is not greater than 150.
std::size_t LdNetworkTops::FirstEndingBelow(qint64 y) const {
    if (tops_.size() < 2) return 0;
    // The first end (tops_[i + 1]) greater than y.
    const auto it = std::upper_bound(tops_.begin() + 1, tops_.end(), y);
    return static_cast<std::size_t>(it - (tops_.begin() + 1));
}
