#pragma once

#include <memory>

#include "devtables/ui/DeviceTableAccess.h"

class DeviceTableViews;
class ElementViewFactories;

// Registers the views of the device comments, the used devices and the
// device monitor table. The returned object stays alive with the factories;
// callers keep it to refresh the used-device window after a compile.
std::shared_ptr<DeviceTableViews> RegisterDeviceTableViews(ElementViewFactories& factories,
                                                           DeviceTableAccess access);
