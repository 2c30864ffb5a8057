/*
 * Keeps the tab bar and the stacked pages in step with the node selected in the network. A
 * selection change or a tab click ends in UpdatePages, which settles the selected node, adjusts
 * the tabs, and then refreshes and shows one page. The four pages live as long as the view; only
 * the tabs are added and removed. Tab indexes must match the Tab enum.
 */
#include "network/ui/CViewQZCanCfg.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "network/CANNode.h"
#include "network/CNetQZCAN.h"
#include "network/NetworkTexts.h"
#include "network/QZCanLink.h"
#include "network/QZCanNodePage.h"
#include "network/ui/CDlgQZCanAxis.h"
#include "network/ui/CDlgQZCanDebug.h"
#include "network/ui/CDlgQZCanPara.h"
#include "network/ui/CDlgQZCanSDO.h"

namespace T = NetworkTexts;

CViewQZCanCfg::CViewQZCanCfg(const NetworkEditContext& context, std::function<CNetQZCAN*()> network,
                             QWidget* parent)
    : QWidget(parent), context_(context), network_(std::move(network)) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    tabs_ = new QTabBar(this);
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(9.5);
    tabs_->setFont(font);
    tabs_->setFixedHeight(30);
    tabs_->setExpanding(false);
    tabs_->addTab(T::kTabNdConfig.toString());
    tabs_->addTab(T::kTabNdMonitor.toString());
    stack_ = new QStackedWidget(this);
    para_ = new CDlgQZCanPara(*this, stack_);
    sdo_ = new CDlgQZCanSDO(*this, stack_);
    debug_ = new CDlgQZCanDebug(*this, stack_);
    axis_ = new CDlgQZCanAxis(*this, stack_);
    for (QWidget* page : {static_cast<QWidget*>(para_), static_cast<QWidget*>(sdo_),
                          static_cast<QWidget*>(debug_), static_cast<QWidget*>(axis_)})
        stack_->addWidget(page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tabs_);
    layout->addWidget(stack_, 1);
    // Connected after the first tabs are added, since adding the first one already emits
    // currentChanged. Pages are therefore first refreshed when UpdatePages is called from outside.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int) {
        if (!updating_) UpdatePages();
    });
}

QZCanLink* CViewQZCanCfg::Link() const {
    return context_.link ? context_.link() : nullptr;
}

bool CViewQZCanCfg::IsOnlineMode() const {
    const QZCanLink* link = Link();
    return link && link->IsOnlineMode();
}

// The master and a missing selection give the same -1, so callers test for a negative value before
// using the station.
int CViewQZCanCfg::SelectedStation() const {
    const CNetQZCAN* net = GetNetwork();
    const Node* node = net ? net->GetSelectedNode() : nullptr;
    if (!node || net->IsMaster(node)) return -1;
    return int(node->station);
}

QWidget* CViewQZCanCfg::CurrentPage() const {
    return stack_->currentWidget();
}

void CViewQZCanCfg::StoreMonitorFormats() {
    if (CNetQZCAN* net = GetNetwork()) QZCanNodePage::StoreMonitorFormats(*net);
}

void CViewQZCanCfg::UpdatePages() {
    CNetQZCAN* net = GetNetwork();
    if (!net) return;
    // Every page reads the selected node: there is always one.
    if (!net->GetSelectedNode()) net->SelectNode(net->GetMaster(), nullptr);
    const Node* node = net->GetSelectedNode();
    // The master test must stay first: the cast to CANNode is made only for nodes that are not the
    // master.
    const bool servo = !net->IsMaster(node) && static_cast<const CANNode*>(node)->IsServoAxis();

    // Removing, adding and selecting tabs can emit currentChanged, which would enter UpdatePages
    // again with the tabs half changed.
    updating_ = true;
    const QZCanNodePage::Tabs plan =
        QZCanNodePage::PlanTabs({int(tabs_->count()), tabs_->currentIndex()}, servo);
    // Tabs go from the end, so the first ones keep their indexes: from four down to two, index 3
    // is removed and then 2. The servo tabs are added as a pair, in enum order.
    while (tabs_->count() > plan.count)
        tabs_->removeTab(tabs_->count() - 1);
    if (tabs_->count() < plan.count) {
        tabs_->addTab(T::kTabJog.toString());
        tabs_->addTab(T::kTabAxis.toString());
    }
    tabs_->setCurrentIndex(plan.current);
    updating_ = false;

    // For the first two pages the monitor formats are stored before Refresh, because the SDO
    // page's refresh rebuilds the monitor table they are taken from.
    switch (plan.current) {
        case kTabPara:
            StoreMonitorFormats();
            para_->Refresh();
            stack_->setCurrentWidget(para_);
            break;
        case kTabSdo:
            StoreMonitorFormats();
            sdo_->Refresh();
            stack_->setCurrentWidget(sdo_);
            break;
        case kTabDebug:
            stack_->setCurrentWidget(debug_);
            debug_->UpdateControls();
            break;
        case kTabAxis:
            stack_->setCurrentWidget(axis_);
            axis_->ExchangeAxisData(false);
            break;
        default:
            break;
    }
}
