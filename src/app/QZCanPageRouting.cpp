#include "app/QZCanPageRouting.h"

#include <QWidget>

#include "comm/ui/LinkOnlineViews.h"
#include "devtables/ui/CViewMon.h"
#include "network/ServoStatus.h"
#include "network/ui/CDlgQZCanSDO.h"
#include "network/ui/CViewQZCanCfg.h"
#include "network/ui/QZCanWindow.h"

namespace {

using WindowFinder = std::function<QWidget*(quint32)>;

QZCanWindow* FindQZCanWindow(const WindowFinder& find, quint32 itemCode) {
    if (!itemCode || !find) return nullptr;
    return dynamic_cast<QZCanWindow*>(find(itemCode));
}

}  // namespace

void RouteQZCanPages(LinkOnlineViews& views, std::function<QWidget*(quint32 itemCode)> findWindow,
                     std::function<quint32()> monitoredNetwork) {
    const WindowFinder find = std::move(findWindow);
    views.sdoPageNode = [find](quint32 code) {
        const QZCanPageSink* sink = FindQZCanWindow(find, code);
        return sink ? sink->SdoPageStation() : -1;
    };
    views.debugPageNode = [find](quint32 code) {
        const QZCanPageSink* sink = FindQZCanWindow(find, code);
        return sink ? sink->DebugPageStation() : -1;
    };
    views.showNodeStates = [find](quint32 code) {
        if (QZCanPageSink* sink = FindQZCanWindow(find, code)) sink->ShowDeviceState();
    };
    views.showDeviceIdentity = [find](quint32 code, quint8 station, quint8 type, quint16 model,
                                      quint16 version) {
        if (QZCanPageSink* sink = FindQZCanWindow(find, code))
            sink->ShowDeviceIdentity(station, type, model, version);
    };
    views.showServoState = [find](quint32 code, quint8 station, std::span<const quint8> state) {
        QZCanPageSink* sink = FindQZCanWindow(find, code);
        // A reply too short to decode shows nothing.
        const std::optional<ServoStatus> status = ServoStatus::Decode(state);
        if (sink && status) sink->ShowServoState(station, *status);
    };
    views.showReadValue = [find](quint32 code, quint8 station, quint16 value) {
        if (QZCanPageSink* sink = FindQZCanWindow(find, code)) sink->ShowReadValue(station, value);
    };
    views.qzcanMonitorView = [find, monitored = std::move(monitoredNetwork)]() -> MonitorRowView* {
        QZCanWindow* window = FindQZCanWindow(find, monitored ? monitored() : 0);
        return window ? window->Config()->SdoPage()->MonitorList() : nullptr;
    };
}
