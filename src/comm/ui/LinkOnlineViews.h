#pragma once

#include <functional>

#include "project/OnlineViews.h"

class QWidget;

// The windows around the online operation, as the application reaches them:
// each hook is filled by whoever owns that window (the application for the
// element windows, the QZ-CAN views for their pages). An empty hook answers
// "none".
class LinkOnlineViews final : public OnlineViews {
public:
    std::function<QWidget*()> dialogParent;
    std::function<MonitorRowView*()> deviceMonitorView;
    std::function<MonitorRowView*()> qzcanMonitorView;
    std::function<quint32()> activeElementCode;
    std::function<int(quint32 networkCode)> sdoPageNode;
    std::function<int(quint32 networkCode)> debugPageNode;
    std::function<void(quint32 networkCode)> showNodeStates;
    std::function<void(quint32 networkCode, quint8 station, quint8 type, quint16 model,
                       quint16 version)>
        showDeviceIdentity;
    std::function<void(quint32 networkCode, quint8 station, std::span<const quint8> state)>
        showServoState;
    std::function<void(quint32 networkCode, quint8 station, quint16 value)> showReadValue;
    std::function<void()> refreshAfterComm;
    std::function<void()> downloadThenGoOnline;

    MonitorRowView* DeviceMonitorView() override;
    MonitorRowView* QZCanMonitorView() override;
    quint32 ActiveElementCode() const override;
    int SdoPageNode(quint32 networkCode) const override;
    int DebugPageNode(quint32 networkCode) const override;
    void ShowNodeStates(quint32 networkCode) override;
    void ShowDeviceIdentity(quint32 networkCode, quint8 station, quint8 type, quint16 model,
                            quint16 version) override;
    void ShowServoState(quint32 networkCode, quint8 station,
                        std::span<const quint8> state) override;
    void ShowReadValue(quint32 networkCode, quint8 station, quint16 value) override;
    void RefreshAfterComm() override;
    // The PLC password prompt (CAuthorityDlg).
    [[nodiscard]] bool AskPlcPassword(QString* password) override;
    void DownloadThenGoOnline() override;
};
