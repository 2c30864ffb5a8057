/*
 * Joins the bus drawing and the node pages into one window and passes calls between them. Commands
 * go first to the ND list if it has the focus, otherwise to the drawing. A selection change comes
 * in as a before and after pair around the change, so the pages can save from the old node and
 * then load the new one. Calls from the link and the network group are handed on to the page
 * concerned. No network pointer is stored, so a replaced network is picked up at the next lookup.
 */
#include "network/ui/QZCanWindow.h"

#include "devtables/ui/CViewMon.h"
#include "network/CNetGro.h"
#include "network/CNetQZCAN.h"
#include "network/ui/CDlgQZCanAxis.h"
#include "network/ui/CDlgQZCanDebug.h"
#include "network/ui/CDlgQZCanPara.h"
#include "network/ui/CDlgQZCanSDO.h"
#include "network/ui/CViewQZCanCfg.h"
#include "network/ui/CViewQZCanTop.h"
#include "shell/CommandId.h"

QZCanWindow::QZCanWindow(const NetworkEditContext& context, ProjectItemCode itemCode,
                         QWidget* parent)
    : QSplitter(Qt::Vertical, parent), context_(context), itemCode_(itemCode) {
    // Both panes get this lookup instead of a pointer, so each call searches the group again and
    // may return null.
    auto network = [this] { return Network(); };
    top_ = new CViewQZCanTop(context_, network, this, nullptr);
    cfg_ = new CViewQZCanCfg(context_, network, nullptr);
    cfg_->SetTopologyView(top_);
    addWidget(top_);
    addWidget(cfg_);
    setStretchFactor(0, 2);
    setStretchFactor(1, 3);
    setSizes({400, 600});
    setChildrenCollapsible(false);
    // The pages are filled last, once both panes exist and the lower one knows the drawing.
    cfg_->UpdatePages();
}

// Gives null when there is no group callback, when the group has no network with this id, or when
// the network found is of another kind. The kind test is what makes the downcast valid, so it must
// stay in front of it.
CNetQZCAN* QZCanWindow::Network() const {
    if (!context_.group) return nullptr;
    CNetGro& group = context_.group();
    const int index = group.FindIndexById(CNet::IdOfItemCode(itemCode_));
    CNet* net = index < 0 ? nullptr : group.At(index);
    return net && net->kind == CNet::kQZCan ? static_cast<CNetQZCAN*>(net) : nullptr;
}

CViewMon* QZCanWindow::FocusedNdList() const {
    CViewMon* list = cfg_->SdoPage()->MonitorList();
    // focusWidget() is the child that last took the focus within this window, which may sit on a
    // page now hidden; the visibility test below rules that case out.
    const QWidget* focus = focusWidget();
    return list && focus && list->isVisible() && list->isAncestorOf(focus) ? list : nullptr;
}

bool QZCanWindow::QueryCommand(int commandId, CommandState* state) const {
    // A focused ND list gives the final answer, even when it returns false; the drawing's commands
    // are not tried after it.
    if (const CViewMon* list = FocusedNdList()) return list->QueryCommand(commandId, state);
    switch (commandId) {
        case kIdEditCut:
        case kIdEditDelete:
            state->enabled = top_->CanCutOrDelete();
            return true;
        case kIdEditCopy:
            state->enabled = top_->CanCopy();
            return true;
        case kIdEditPaste:
            state->enabled = top_->CanPaste();
            return true;
        // These commands are claimed but disabled, and ExecuteCommand accepts them without acting,
        // so the two switches must list the same ids.
        case kIdEditSelectAll:
        case kIdEditUndo:
        case kIdEditRedo:
        case kIdCompile:
            state->enabled = false;
            return true;
        default:
            return false;
    }
}

bool QZCanWindow::ExecuteCommand(int commandId) {
    if (CViewMon* list = FocusedNdList()) return list->ExecuteCommand(commandId);
    switch (commandId) {
        case kIdEditCut:
            top_->CutNodes();
            return true;
        case kIdEditCopy:
            top_->CopyNodes();
            return true;
        case kIdEditPaste:
            top_->PasteNodes();
            return true;
        case kIdEditDelete:
            top_->DeleteNodes();
            return true;
        case kIdEditSelectAll:
        case kIdEditUndo:
        case kIdEditRedo:
        case kIdCompile:
            return true;
        default:
            return false;
    }
}

void QZCanWindow::RefreshAfterComm() {
    // An upload may have replaced the slaves.
    RefreshAfterImport();
    ClearMonitorValues();
    FollowLinkMode();
}

void QZCanWindow::StartMonitoring(bool /*onlineMode*/) {
    FollowLinkMode();
    // The list publishes its rows after the pages have taken on the link's mode.
    if (CViewMon* list = cfg_->SdoPage()->MonitorList()) list->PublishVisibleRange(false);
}

void QZCanWindow::FollowLinkMode() {
    UpdateStatusPageLayout();
    UpdateDebugPageControls();
    ReloadAxisPage();
}

void QZCanWindow::RefreshAfterImport() {
    CNetQZCAN* net = Network();
    if (!net) return;
    // The pages read the selected node, so when nothing is selected the master is chosen before
    // they update.
    if (!net->GetSelectedNode()) net->SelectNode(net->GetMaster(), nullptr);
    cfg_->UpdatePages();
    InvalidateTopology();
}

// Must run while the old node is still selected, because the monitor formats being stored belong
// to it.
void QZCanWindow::BeforeSelectionChange() {
    cfg_->StoreMonitorFormats();
}

void QZCanWindow::AfterSelectionChange() {
    cfg_->OnNodeSelected();
}

void QZCanWindow::InvalidatePane() {
    // A scroll area draws on its viewport, so the update has to be requested there; it is queued,
    // not painted at once.
    top_->viewport()->update();
}

void QZCanWindow::ClearMonitorValues() {
    if (CViewMon* list = cfg_->SdoPage()->MonitorList()) list->ClearValues();
}

void QZCanWindow::UpdateStatusPageLayout() {
    cfg_->SdoPage()->UpdateLayout();
}

void QZCanWindow::UpdateDebugPageControls() {
    cfg_->DebugPage()->UpdateControls();
}

void QZCanWindow::ReloadAxisPage() {
    cfg_->AxisPage()->ExchangeAxisData(false);
}

void QZCanWindow::InvalidateTopology() {
    top_->viewport()->update();
}

int QZCanWindow::DebugPageStation() const {
    // The link gets -1 unless the page is both the current one and really on screen; a current
    // page in a hidden window also gives -1.
    if (cfg_->CurrentPage() != cfg_->DebugPage() || !cfg_->DebugPage()->isVisible()) return -1;
    return cfg_->DebugPage()->GetSelectedStation();
}

int QZCanWindow::SdoPageStation() const {
    if (cfg_->CurrentPage() != cfg_->SdoPage() || !cfg_->SdoPage()->isVisible()) return -1;
    return cfg_->SdoPage()->GetSelectedStation();
}

void QZCanWindow::ShowServoState(quint8 station, const ServoStatus& status) {
    cfg_->DebugPage()->ShowServoState(station, status);
}

void QZCanWindow::ShowDeviceState() {
    cfg_->SdoPage()->ShowDeviceState();
    // The drawing is repainted along with the status page, so both follow a change of device
    // state.
    InvalidateTopology();
}

void QZCanWindow::ShowDeviceIdentity(quint8 station, quint8 type, quint16 model, quint16 version) {
    cfg_->SdoPage()->ShowDeviceIdentity(station, type, model, version);
}

void QZCanWindow::ShowReadValue(quint8 station, quint16 value) {
    cfg_->SdoPage()->ShowReadValue(station, value);
}
