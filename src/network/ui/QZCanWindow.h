#pragma once

#include <QSplitter>

#include "network/QZCanPageSink.h"
#include "network/QZCanPaneHooks.h"
#include "network/QZCanWindowHooks.h"
#include "network/ui/NetworkEditContext.h"
#include "project/ui/ElementWindow.h"

class CNetQZCAN;
class CViewMon;
class CViewQZCanCfg;
class CViewQZCanTop;

// The window of a QZ-CAN network: the bus drawing over the pages of the
// selected node, 40 % and 60 % of the height. It finds its network by its
// element code at every use; the link reaches its pages through
// QZCanPageSink and the network group through QZCanWindowHooks.
class QZCanWindow : public QSplitter,
                    public ElementWindow,
                    public QZCanPaneHooks,
                    public QZCanWindowHooks,
                    public QZCanPageSink {
public:
    QZCanWindow(const NetworkEditContext& context, ProjectItemCode itemCode,
                QWidget* parent = nullptr);

    CNetQZCAN* Network() const;
    CViewQZCanTop* Topology() const { return top_; }
    CViewQZCanCfg* Config() const { return cfg_; }

    // ElementWindow
    ProjectItemCode ItemCode() const override { return itemCode_; }
    bool QueryCommand(int commandId, CommandState* state) const override;
    bool ExecuteCommand(int commandId) override;
    void RefreshAfterComm() override;
    // Brought to the front while the link runs its online operation: the
    // pages follow the link's mode and the ND list publishes its rows.
    void StartMonitoring(bool onlineMode) override;

    // After the network was replaced (import) or pasted into: a valid node
    // is selected, then the pages read it.
    void RefreshAfterImport();

    // QZCanPaneHooks
    void BeforeSelectionChange() override;
    void AfterSelectionChange() override;
    void InvalidatePane() override;

    // QZCanWindowHooks
    void ClearMonitorValues() override;
    void UpdateStatusPageLayout() override;
    void UpdateDebugPageControls() override;
    void ReloadAxisPage() override;
    void InvalidateTopology() override;

    // QZCanPageSink
    int DebugPageStation() const override;
    int SdoPageStation() const override;
    void ShowServoState(quint8 station, const ServoStatus& status) override;
    void ShowDeviceState() override;
    void ShowDeviceIdentity(quint8 station, quint8 type, quint16 model, quint16 version) override;
    void ShowReadValue(quint8 station, quint16 value) override;

private:
    // The ND list of the node status page when it holds the window's focus:
    // the edit and device commands are then its own.
    CViewMon* FocusedNdList() const;
    // The pages whose controls depend on the link's mode follow it.
    void FollowLinkMode();

    NetworkEditContext context_;
    ProjectItemCode itemCode_;
    CViewQZCanTop* top_;
    CViewQZCanCfg* cfg_;
};
