#pragma once

#include "cnc/CCamGro.h"
#include "cnc/CamCurveStore.h"
#include "cnc/CamCurveStores.h"

// A cam group with its stores, and a helper that makes a cam from the
// new-cam dialog's values.
struct CamGroupFixture {
    CCamGro group;
    CamCurveStores stores;

    CamCurveStore& Make(int number, double masterMax = 360, double slaveMax = 360) {
        CamDialogValues values;
        values.number = number;
        values.masterMax = masterMax;
        values.slaveMax = slaveMax;
        (void)group.NewCam(values, stores);
        return *stores.Find(quint32(number));
    }
};

// Gives a store a plot rectangle, as the curve pane's layout would.
inline void SetPlot(CamCurveStore& store, int left, int top, int right, int bottom) {
    store.plotRect = CamRect{left, top, right, bottom};
}
