#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <span>

class MonitorRowView;

// What the online routing of the project needs of the windows around it:
// the views that show the polled rows, the window in front, the QZ-CAN
// pages, and the prompts and commands of the online operation. The user
// interface implements it; tests script it.
class OnlineViews {
public:
    virtual ~OnlineViews() = default;

    // The view of the open device-monitor window; null when it is closed.
    virtual MonitorRowView* DeviceMonitorView() = 0;
    // The monitor list of the QZ-CAN node status page; null when none.
    virtual MonitorRowView* QZCanMonitorView() = 0;
    // The element code of the active window; 0 when none.
    virtual quint32 ActiveElementCode() const = 0;
    // The station selected on the node status page or the servo debug page
    // of the network window with that code when the page is visible; -1
    // when it is not or the master is selected.
    virtual int SdoPageNode(quint32 networkCode) const = 0;
    virtual int DebugPageNode(quint32 networkCode) const = 0;
    // The network window's topology repainted and the status page showing
    // the selected node's state after a node-state poll.
    virtual void ShowNodeStates(quint32 networkCode) = 0;
    virtual void ShowDeviceIdentity(quint32 networkCode, quint8 station, quint8 type, quint16 model,
                                    quint16 version) = 0;
    virtual void ShowServoState(quint32 networkCode, quint8 station,
                                std::span<const quint8> state) = 0;
    virtual void ShowReadValue(quint32 networkCode, quint8 station, quint16 value) = 0;
    // The windows drop the values they showed (the project's
    // RefreshAfterComm).
    virtual void RefreshAfterComm() = 0;
    // The PLC password prompt; false when cancelled.
    [[nodiscard]] virtual bool AskPlcPassword(QString* password) = 0;
    // PLC > Download, then Debug > Online mode once the download is done.
    virtual void DownloadThenGoOnline() = 0;
};
