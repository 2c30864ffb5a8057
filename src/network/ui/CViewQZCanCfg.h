#pragma once

#include <QWidget>
#include <functional>

#include "network/ui/NetworkEditContext.h"

class CDlgQZCanAxis;
class CDlgQZCanDebug;
class CDlgQZCanPara;
class CDlgQZCanSDO;
class CNetQZCAN;
class CViewQZCanTop;
class QStackedWidget;
class QTabBar;
class QZCanLink;

// The lower pane of a QZ-CAN network's window: the tabs over the pages of
// the node selected in the drawing. The servo tabs come and go with the
// selection.
class CViewQZCanCfg : public QWidget {
public:
    enum Tab { kTabPara = 0, kTabSdo = 1, kTabDebug = 2, kTabAxis = 3 };

    CViewQZCanCfg(const NetworkEditContext& context, std::function<CNetQZCAN*()> network,
                  QWidget* parent = nullptr);

    CNetQZCAN* GetNetwork() const { return network_(); }
    const NetworkEditContext& Context() const { return context_; }
    QZCanLink* Link() const;
    bool IsOnlineMode() const;
    // The station of the selected slave; -1 for the master or no network.
    int SelectedStation() const;
    void SetTopologyView(CViewQZCanTop* view) { topology_ = view; }
    CViewQZCanTop* GetTopologyView() const { return topology_; }

    // Brings tabs and pages in line with the selected node; makes the master
    // the selected node when the network has none.
    void UpdatePages();
    void OnNodeSelected() { UpdatePages(); }
    void StoreMonitorFormats();

    QTabBar* Tabs() const { return tabs_; }
    CDlgQZCanPara* ParaPage() const { return para_; }
    CDlgQZCanSDO* SdoPage() const { return sdo_; }
    CDlgQZCanDebug* DebugPage() const { return debug_; }
    CDlgQZCanAxis* AxisPage() const { return axis_; }
    QWidget* CurrentPage() const;

private:
    NetworkEditContext context_;
    std::function<CNetQZCAN*()> network_;
    CViewQZCanTop* topology_ = nullptr;
    QTabBar* tabs_;
    QStackedWidget* stack_;
    CDlgQZCanPara* para_;
    CDlgQZCanSDO* sdo_;
    CDlgQZCanDebug* debug_;
    CDlgQZCanAxis* axis_;
    bool updating_ = false;
};
