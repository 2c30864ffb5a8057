/*
 * Keeps the stores sorted by number on insertion, so that point counts can serve as running
 * offsets, and resets the current index when a removal may have shifted positions.
 */
#include "cnc/CamCurveStores.h"

#include <algorithm>

size_t CamCurveStores::Insert(std::unique_ptr<CamCurveStore> store) {
    const quint8 number = store->number;
    // Stops at the first greater number, so an equal number goes behind its equals: 2 put into 1,
    // 2, 5 lands at index 2.
    auto at = std::find_if(stores_.begin(), stores_.end(),
                           [number](const auto& s) { return s->number > number; });
    // Taken before the insert, which may invalidate the iterator.
    currentIndex_ = size_t(at - stores_.begin());
    stores_.insert(at, std::move(store));
    return currentIndex_;
}

CamCurveStore* CamCurveStores::Find(quint32 number) {
    for (auto& s : stores_)
        if (s->number == number) return s.get();
    return nullptr;
}

const CamCurveStore* CamCurveStores::Find(quint32 number) const {
    return const_cast<CamCurveStores*>(this)->Find(number);
}

bool CamCurveStores::Remove(quint32 number) {
    auto at = std::find_if(stores_.begin(), stores_.end(),
                           [number](const auto& s) { return s->number == number; });
    if (at == stores_.end()) return false;
    stores_.erase(at);
    currentIndex_ = 0;
    return true;
}

void CamCurveStores::RemoveAll() {
    stores_.clear();
    currentIndex_ = 0;
}

quint32 CamCurveStores::TotalPointCount() const {
    quint32 total = 0;
    for (const auto& s : stores_)
        total += s->PointCount();
    return total;
}

// A number that no store has gives the total of all stores, since the loop then runs to its end.
quint32 CamCurveStores::PointsBefore(quint32 number) const {
    quint32 total = 0;
    for (const auto& s : stores_) {
        if (s->number == number) break;
        total += s->PointCount();
    }
    return total;
}
