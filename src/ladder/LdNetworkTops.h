#pragma once

#include <QtGlobal>
#include <vector>

class CLadder;

// The top of every network of a program in document pixels, summed once
// after a change, so that painting and hit tests find the networks in a
// band without walking the program.
class LdNetworkTops {
public:
    // Sums the network heights of `ladder` again (after an edit, a zoom or a
    // display switch).
    void Rebuild(const CLadder& ladder);
    bool IsEmpty() const { return tops_.empty(); }
    // Networks held when last rebuilt.
    std::size_t Count() const { return tops_.empty() ? 0 : tops_.size() - 1; }
    qint64 Top(std::size_t index) const { return tops_.at(index); }
    qint64 Bottom(std::size_t index) const { return tops_.at(index + 1); }
    qint64 TotalHeight() const { return tops_.empty() ? 0 : tops_.back(); }
    // The first network whose band ends below `y` (Count() when none).
    std::size_t FirstEndingBelow(qint64 y) const;

private:
    std::vector<qint64> tops_;  // network tops, then the end of the last
};
