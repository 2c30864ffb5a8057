#pragma once

#include <QtGlobal>
#include <memory>
#include <vector>

#include "cnc/CamCurveStore.h"
#include "common/GlobalObject.h"

// The curve stores of the project's cams, in ascending order of their
// numbers; each cam's store is found by the cam's number. A store lives as
// long as its cam: it is removed with it and with the project, so discarded
// work never counts toward the common point limit or shifts the register
// numbers of the cams that follow.
class CamCurveStores {
public:
    // Puts the store in front of the first store of a greater number (at the
    // end when there is none), makes it the current one and returns its index.
    size_t Insert(std::unique_ptr<CamCurveStore> store);
    // The store of a cam number; null when there is none.
    CamCurveStore* Find(quint32 number);
    const CamCurveStore* Find(quint32 number) const;
    // Removes the store of a cam number; false when there is none.
    bool Remove(quint32 number);
    void RemoveAll();

    size_t Count() const { return stores_.size(); }
    CamCurveStore& At(size_t index) { return *stores_[index]; }
    const CamCurveStore& At(size_t index) const { return *stores_[index]; }
    // The index of the most recently created store; meaningless while empty.
    size_t CurrentIndex() const { return currentIndex_; }

    // The points of every store together; the insert commands keep it at
    // most CamCurveStore::kMaxPoints.
    quint32 TotalPointCount() const;
    // The points of the stores in front of the store of a cam number (their
    // registers come first).
    quint32 PointsBefore(quint32 number) const;

private:
    std::vector<std::unique_ptr<CamCurveStore>> stores_;
    size_t currentIndex_ = 0;
};

inline CamCurveStores& TheCamCurveStores() {
    return GlobalObject<CamCurveStores>::Get();
}
