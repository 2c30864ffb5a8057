#pragma once

#include <QtGlobal>
#include <vector>

#include "comm/DeviceDataIdentity.h"
#include "comm/RetainEntry.h"

// The retentive data of a controller: the identity of the controller it came
// from (identify reply or file) and the values, one list per area in the
// order the controller reports its areas.
struct RetainData {
    using Area = std::vector<RetainEntry>;

    DeviceDataIdentity identity;
    std::vector<Area> areas;

    bool HasAreas() const { return !areas.empty(); }
    void Clear() { areas.clear(); }

    friend bool operator==(const RetainData&, const RetainData&) = default;
};
