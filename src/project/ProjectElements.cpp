#include "project/ProjectElements.h"

#include "project/CData.h"

std::optional<ElementViewKind> ElementViewKindOf(const CData& /*data*/, ProjectItemCode code) {
    // Networks, CNC programs, cams and programs name their view kind through
    // their own group; the project holds none of them yet.
    switch (code) {
        case ItemCode::kHardware:
            return ElementViewKind::Hardware;
        case ItemCode::kDeviceComments:
            return ElementViewKind::DeviceComments;
        case ItemCode::kUsedDevices:
            return ElementViewKind::UsedDevices;
        case ItemCode::kDeviceMonitor:
            return ElementViewKind::DeviceMonitor;
        default:
            return std::nullopt;
    }
}

QList<ProjectItemCode> StandardElementCodes(const CData& data) {
    if (data.IsLocked()) return {};
    // The hardware, then each network, the three device tables, each CNC
    // program and cam, and each program; the groups that are not held yet
    // add nothing, and an element of its own password would be left out.
    return {ItemCode::kHardware, ItemCode::kDeviceComments, ItemCode::kUsedDevices,
            ItemCode::kDeviceMonitor};
}
