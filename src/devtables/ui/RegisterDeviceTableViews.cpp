/*
 * Ties three element view kinds to one shared DeviceTableViews, so the windows opened through the
 * factories and the caller's refresh calls work on the same object. A window is created only when
 * its lambda runs.
 */
#include "devtables/ui/RegisterDeviceTableViews.h"

#include "devtables/ui/CViewCom.h"
#include "devtables/ui/CViewMon.h"
#include "devtables/ui/CViewUse.h"
#include "devtables/ui/DeviceTableViews.h"
#include "project/ui/ElementViewFactories.h"

std::shared_ptr<DeviceTableViews> RegisterDeviceTableViews(ElementViewFactories& factories,
                                                           DeviceTableAccess access) {
    auto views = std::make_shared<DeviceTableViews>(std::move(access));
    // Each lambda holds its own copy of the shared_ptr, which keeps the object alive even if the
    // caller drops the returned pointer.
    factories.Register(ElementViewKind::DeviceComments,
                       [views](ProjectItemCode, QWidget* parent) -> QWidget* {
                           return views->CreateCommentView(parent);
                       });
    factories.Register(ElementViewKind::UsedDevices,
                       [views](ProjectItemCode, QWidget* parent) -> QWidget* {
                           return views->CreateUsedDeviceView(parent);
                       });
    factories.Register(ElementViewKind::DeviceMonitor,
                       [views](ProjectItemCode, QWidget* parent) -> QWidget* {
                           return views->CreateMonitorView(parent);
                       });
    return views;
}
