/*
 * Keeps the stores sorted by number, with at most one per number, and tracks the current one as a
 * plain index into that list. Insert, Remove and RemoveAll adjust the index together with the
 * list; lookups by number go through the linear search in IndexOfNumber.
 */
#include "cnc/CncLineStores.h"

#include <algorithm>

int CncLineStores::IndexOfNumber(quint32 number) const {
    for (size_t i = 0; i < stores_.size(); ++i)
        if (stores_[i]->number == number) return static_cast<int>(i);
    return -1;
}

CncLineStore* CncLineStores::FindByNumber(quint32 number) {
    const int index = IndexOfNumber(number);
    return index < 0 ? nullptr : stores_[static_cast<size_t>(index)].get();
}

const CncLineStore* CncLineStores::FindByNumber(quint32 number) const {
    const int index = IndexOfNumber(number);
    return index < 0 ? nullptr : stores_[static_cast<size_t>(index)].get();
}

int CncLineStores::Insert(std::unique_ptr<CncLineStore> store) {
    static_cast<void>(Remove(store->number));
    const quint8 number = store->number;
    const auto at = std::find_if(stores_.begin(), stores_.end(),
                                 [number](const auto& s) { return s->number > number; });
    const auto inserted = stores_.insert(at, std::move(store));
    const int index = static_cast<int>(inserted - stores_.begin());
    currentCncIndex_ = static_cast<quint32>(index);
    return index;
}

bool CncLineStores::Remove(quint32 number) {
    const int index = IndexOfNumber(number);
    if (index < 0) return false;
    stores_.erase(stores_.begin() + index);
    // Stores behind the removed one move down a place, so an index past it follows: with current
    // 2, removing index 0 gives 1. When the current store itself goes, the index stays and names
    // the next store, or none.
    if (currentCncIndex_ > static_cast<quint32>(index)) --currentCncIndex_;
    return true;
}

void CncLineStores::RemoveAll() {
    stores_.clear();
    currentCncIndex_ = 0;
}

CncLineStore* CncLineStores::Current() {
    if (currentCncIndex_ >= stores_.size()) return nullptr;
    return stores_[currentCncIndex_].get();
}
