#pragma once

#include <memory>
#include <vector>

#include "cnc/CncLineStore.h"
#include "common/GlobalObject.h"

// The line stores of the CNC programs, in ascending order of number. A store
// belongs to the program of its number: windows find it by that number, and
// it is removed with its program and with the project.
class CncLineStores {
public:
    int Count() const { return static_cast<int>(stores_.size()); }
    CncLineStore& At(int index) { return *stores_[static_cast<size_t>(index)]; }
    const CncLineStore& At(int index) const { return *stores_[static_cast<size_t>(index)]; }

    // The store of a program number, or null.
    CncLineStore* FindByNumber(quint32 number);
    const CncLineStore* FindByNumber(quint32 number) const;
    // Its index, -1 when there is none.
    int IndexOfNumber(quint32 number) const;

    // Adds a store behind those of lower or equal number, makes it the
    // current one and returns its index. A store of the same number that is
    // already there is replaced, so each program has exactly one store.
    int Insert(std::unique_ptr<CncLineStore> store);
    // Removes the store of a program number; false when there is none.
    bool Remove(quint32 number);
    // Removes every store (with the project); the current index goes to 0.
    void RemoveAll();

    // Index of the store of the most recently created program.
    quint32 CurrentCncIndex() const { return currentCncIndex_; }
    void SetCurrentCncIndex(quint32 index) { currentCncIndex_ = index; }
    // The store at the current index, or null when it is out of range.
    CncLineStore* Current();

private:
    std::vector<std::unique_ptr<CncLineStore>> stores_;
    quint32 currentCncIndex_ = 0;
};

inline CncLineStores& TheCncLineStores() {
    return GlobalObject<CncLineStores>::Get();
}
