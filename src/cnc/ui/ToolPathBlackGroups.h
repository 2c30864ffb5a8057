#pragma once

#include <QtGlobal>
#include <algorithm>
#include <vector>

// Which pixels of a band's rows are known to be opaque black, a byte for
// each group of eight (columns 8 g to 8 g + 7 of a row), bit k for column
// 8 g + k; columns outside the drawn area count as black. Laying black over
// such a pixel with any coverage leaves it as it was (the painter's rounding
// keeps 0 at 0 and 255 at 255), so a black stroke passes by the groups whose
// pixels it would lay are all known black: in a crowded view most of the
// picture is black long before its last move is drawn. A pixel is known
// black only after a drawing that lays its group found it so; whatever lays
// another colour over it forgets it first. Each band has its own, apart from
// the others' in the processor's cache.
class alignas(64) ToolPathBlackGroups {
public:
    // The groups not wholly known black: the row and group (columns 8 g to
    // 8 g + 7) of each, each array with room for seven more after `count`.
    struct Open {
        const qint32* rows;
        const qint32* groups;
        int count;
    };

    // A group whose pixels are all known black.
    static constexpr quint8 kBlack = 0xff;

    // Knows nothing of rows top to bottom - 1, columns left to right.
    void Reset(int top, int bottom, int left, int right) {
        top_ = top;
        rows_ = std::max(0, bottom - top);
        first_ = left >> 3;
        groups_ = (right >> 3) - first_ + 1;
        bytes_.assign(size_t(rows_) * size_t(groups_) + 2 * kPad, 0);
        openRows_.clear();
        openGroups_.clear();
        stale_ = true;
        settled_ = 0;
        known_ = 0;
    }

    // The pixels of a group of a row known black.
    quint8 Known(int row, int group) { return *At(row, group); }
    // A group's byte; the bytes of a row's groups follow each other, with
    // room for three more after the last row's.
    quint8* At(int row, int group) {
        return bytes_.data() + kPad + size_t(row - top_) * size_t(groups_) + size_t(group - first_);
    }
    int FirstGroup() const { return first_; }
    int GroupsPerRow() const { return groups_; }

    // How many groups are not wholly known black.
    int OpenCount() const { return rows_ * groups_ - known_; }

    // The groups not wholly known black, row by row; the list may still hold
    // some that have been found black since it was made.
    Open OpenGroups() {
        if (stale_ || 4 * settled_ > openCount_) List();
        return {openRows_.data(), openGroups_.data(), openCount_};
    }

    // Keeps what a drawing found of a group's pixels, and returns 1 when
    // they are all known black anew, -1 when they no longer are, else 0.
    static int Keep(quint8* at, quint8 black) {
        const int was = int(*at == kBlack);
        *at = black;
        return int(black == kBlack) - was;
    }

    // That `count` more groups are wholly known black than before (fewer
    // when negative).
    void Settled(int count) {
        known_ += count;
        settled_ += std::max(count, 0);
    }

    // Forgets the groups of columns left to right in rows top to bottom
    // (both included), as far as they lie in the band.
    void Forget(int top, int bottom, int left, int right) {
        stale_ = true;
        top = std::max(top, top_);
        bottom = std::min(bottom, top_ + rows_ - 1);
        const int from = std::max(left >> 3, first_);
        const int to = std::min(right >> 3, first_ + groups_ - 1);
        if (top > bottom || from > to) return;
        for (int row = top; row <= bottom; ++row) {
            quint8* const begin = At(row, from);
            quint8* const end = begin + (to - from + 1);
            known_ -= int(std::count(begin, end, kBlack));
            std::fill(begin, end, quint8(0));
        }
    }

    // That something other than black was laid over the band, which may
    // leave pixels known black no longer black: their groups are found anew
    // by whoever lays them, but the list must be made again.
    void Unsettle() { stale_ = true; }

private:
    void List() {
        openRows_.clear();
        openGroups_.clear();
        for (int row = 0; row < rows_; ++row) {
            const quint8* const bytes = bytes_.data() + kPad + size_t(row) * size_t(groups_);
            for (int group = 0; group < groups_; ++group) {
                if (bytes[group] == kBlack) continue;
                openRows_.push_back(top_ + row);
                openGroups_.push_back(first_ + group);
            }
        }
        openCount_ = int(openRows_.size());
        // Rows beyond the band's for whoever reads eight at a time.
        openRows_.resize(openRows_.size() + 7, top_ - 1);
        openGroups_.resize(openGroups_.size() + 7, first_);
        stale_ = false;
        settled_ = 0;
    }

    // Bytes before and after the groups', a cache line's worth.
    static constexpr size_t kPad = 64;

    int top_ = 0;
    int rows_ = 0;
    int first_ = 0;
    int groups_ = 1;
    std::vector<quint8> bytes_;
    std::vector<qint32> openRows_;
    std::vector<qint32> openGroups_;
    int openCount_ = 0;
    bool stale_ = true;
    int settled_ = 0;  // groups found black since the list was made
    int known_ = 0;    // groups wholly known black
};
