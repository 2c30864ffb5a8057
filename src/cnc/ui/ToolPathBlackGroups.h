#pragma once

#include <QtGlobal>
#include <algorithm>
#include <bit>
#include <vector>

// Which groups of eight pixels of a band's rows (columns 8 g to 8 g + 7 of
// a row, as far as they lie in the drawn area) are known to be opaque black.
// Laying black over such a group with any coverage leaves every pixel as it
// was (the painter's rounding keeps 0 at 0 and 255 at 255), so a black
// stroke passes it by: in a crowded view most of the picture is black long
// before its last move is drawn. A group is known black only after a
// drawing that lays it found it so; whatever lays another colour over it
// forgets it first. Each band has its own, apart from the others' in the
// processor's cache.
class alignas(64) ToolPathBlackGroups {
public:
    // The groups not known black: the row and group (columns 8 g to
    // 8 g + 7) of each, each array with room for seven more after `count`.
    struct Open {
        const qint32* rows;
        const qint32* groups;
        int count;
    };

    // Knows nothing of rows top to bottom - 1, columns left to right.
    void Reset(int top, int bottom, int left, int right) {
        top_ = top;
        rows_ = std::max(0, bottom - top);
        first_ = left >> 3;
        last_ = right >> 3;
        words_ = size_t((last_ - first_) / 64 + 1);
        bits_.assign(size_t(rows_) * words_ + 2 * kPad, 0);
        openRows_.clear();
        openGroups_.clear();
        stale_ = true;
        settled_ = 0;
        known_ = 0;
    }

    // Whether a group of a row is known black.
    bool Knows(int row, int group) {
        const int at = group - first_;
        return ((RowWords(row)[at >> 6] >> (at & 63)) & 1) != 0;
    }
    // A row's words, group g's bit being bit (g - FirstGroup()) % 64 of
    // word (g - FirstGroup()) / 64.
    quint64* RowWords(int row) { return bits_.data() + kPad + size_t(row - top_) * words_; }
    int FirstGroup() const { return first_; }
    size_t WordsPerRow() const { return words_; }

    // How many groups are not known black.
    int OpenCount() const { return rows_ * (last_ - first_ + 1) - known_; }

    // The groups not known black, row by row; the list may still hold some
    // that have been found black since it was made.
    Open OpenGroups() {
        if (stale_ || 4 * settled_ > openCount_) List();
        return {openRows_.data(), openGroups_.data(), openCount_};
    }

    // That `count` more groups are known black than before (fewer when
    // negative).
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
        const int from = std::max(left >> 3, first_) - first_;
        const int to = std::min(right >> 3, last_) - first_;
        if (top > bottom || from > to) return;
        for (int row = top; row <= bottom; ++row) {
            quint64* words = bits_.data() + kPad + size_t(row - top_) * words_;
            for (int word = from >> 6; word <= to >> 6; ++word) {
                const int low = std::max(from, word * 64) - word * 64;
                const int high = std::min(to, word * 64 + 63) - word * 64;
                const quint64 mask = (high == 63 ? ~quint64(0) : (quint64(1) << (high + 1)) - 1) &
                                     ~((quint64(1) << low) - 1);
                known_ -= std::popcount(words[word] & mask);
                words[word] &= ~mask;
            }
        }
    }

    // That something other than black was laid over the band, which may
    // leave groups known black no longer black: their bits are found anew
    // by whoever lays them, but the list must be made again.
    void Unsettle() { stale_ = true; }

private:
    void List() {
        openRows_.clear();
        openGroups_.clear();
        const int groups = last_ - first_ + 1;
        for (int row = 0; row < rows_; ++row) {
            const quint64* words = bits_.data() + kPad + size_t(row) * words_;
            for (int word = 0; word * 64 < groups; ++word) {
                quint64 open = ~words[word];
                if (groups - word * 64 < 64) open &= (quint64(1) << (groups - word * 64)) - 1;
                for (; open != 0; open &= open - 1) {
                    openRows_.push_back(top_ + row);
                    openGroups_.push_back(first_ + word * 64 + std::countr_zero(open));
                }
            }
        }
        openCount_ = int(openRows_.size());
        // Rows beyond the band's for whoever reads eight at a time.
        openRows_.resize(openRows_.size() + 7, top_ - 1);
        openGroups_.resize(openGroups_.size() + 7, first_);
        stale_ = false;
        settled_ = 0;
    }

    // Words before and after the bits, a cache line's worth.
    static constexpr size_t kPad = 8;

    int top_ = 0;
    int rows_ = 0;
    int first_ = 0;
    int last_ = 0;
    size_t words_ = 1;
    std::vector<quint64> bits_;
    std::vector<qint32> openRows_;
    std::vector<qint32> openGroups_;
    int openCount_ = 0;
    bool stale_ = true;
    int settled_ = 0;  // groups found black since the list was made
    int known_ = 0;    // groups known black
};
