/*
 * Supplies what a network window asks of its project, without a main window. The device table
 * views and the network context are both wired to the members here, so a change made through
 * either raises the same counter, and messages end up in a list instead of a box.
 */
#pragma once

#include <memory>

#include "TestSupport.h"
#include "devtables/CMemCom.h"
#include "devtables/CMemMon.h"
#include "devtables/CMemUse.h"
#include "devtables/ui/DeviceTableViews.h"
#include "model/CDevLib.h"
#include "model/CMemLib.h"
#include "network/CNetGro.h"
#include "network/QZCanLink.h"
#include "network/ui/NetworkEditContext.h"
#include "output/OutputList.h"

// The project around a network window: the device tables of its ND words and
// a context over a group, a catalogue, a device-kind table and a link, with
// the modified flag counted and messages recorded.
struct NetworkWindowContext {
    // The callbacks keep references to the arguments, which must outlive this object. They also
    // capture `this`, so the object must stay where it was built: in a copy they would still point
    // to the first one.
    NetworkWindowContext(CNetGro& group, const CDevLib& devLib, const CMemLib& memLib,
                         const DevTypeInfo& model, QZCanLink& link) {
        (void)comments.Reset(memLib, model);
        DeviceTableAccess access;
        access.comments = [this]() -> CMemCom& { return comments; };
        access.usedDevices = [this]() -> CMemUse& { return used; };
        access.monitorTable = [this]() -> CMemMon& { return monitor; };
        access.memLib = [&memLib]() -> const CMemLib& { return memLib; };
        access.output = [this]() -> OutputList& { return output; };
        access.markModified = [this] { ++modified; };
        // Built before the context callback that dereferences it can be called.
        tables = std::make_unique<DeviceTableViews>(access);

        context.group = [&group]() -> CNetGro& { return group; };
        context.devLib = [&devLib]() -> const CDevLib& { return devLib; };
        context.memLib = [&memLib]() -> const CMemLib& { return memLib; };
        context.markModified = [this] { ++modified; };
        context.deviceTables = [this]() -> DeviceTableViews& { return *tables; };
        context.link = [&link]() -> QZCanLink* { return &link; };
        context.showMessage = [this](const QString& text) { messages.append(text); };
        context.programDir = [] { return TestSupport::DataDir(); };
    }

    CMemCom comments;
    CMemUse used;
    CMemMon monitor;
    OutputList output;
    std::unique_ptr<DeviceTableViews> tables;
    NetworkEditContext context;
    int modified = 0;
    QStringList messages;
};
