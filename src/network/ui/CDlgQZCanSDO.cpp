/*
 * Turns clicks on the read and write buttons into link requests and shows the replies, above a
 * list of the network's monitor table. A request returns nothing here: the answer comes in later
 * through one of the Show methods, which checks the selection again because the user may have
 * moved on. Network, link and context are fetched from the view on each use. A rebuild fills the
 * table held by the network first and then reloads the list that reads it.
 */
#include "network/ui/CDlgQZCanSDO.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "devtables/ui/CViewMon.h"
#include "devtables/ui/DeviceTableViews.h"
#include "model/CMem.h"
#include "network/CANNode.h"
#include "network/CNetQZCAN.h"
#include "network/NetworkTexts.h"
#include "network/QZCanLink.h"
#include "network/QZCanNodePage.h"
#include "network/QZCanParamAccess.h"
#include "network/ui/CViewQZCanCfg.h"

namespace T = NetworkTexts;

// The view must already hold its context and network callback, because both are used while the
// page is being built.
CDlgQZCanSDO::CDlgQZCanSDO(CViewQZCanCfg& view, QWidget* parent) : QWidget(parent), view_(view) {
    accessRow_ = new QWidget(this);
    address_ = new QLineEdit(accessRow_);
    read_ = new QPushButton(T::kSdoRead.toString(), accessRow_);
    readValue_ = new QLineEdit(accessRow_);
    readValue_->setReadOnly(true);
    write_ = new QPushButton(T::kSdoWrite.toString(), accessRow_);
    writeValue_ = new QLineEdit(accessRow_);
    auto* row = new QHBoxLayout(accessRow_);
    row->setContentsMargins(6, 4, 6, 4);
    row->addWidget(new QLabel(T::kSdoAddress.toString(), accessRow_));
    row->addWidget(address_);
    row->addWidget(read_);
    row->addWidget(readValue_);
    row->addWidget(write_);
    row->addWidget(writeValue_);
    row->addStretch(1);
    state_ = new QLabel(T::kSdoStateInitial.toString(), this);
    identity_ = new QLabel(T::kSdoIdentityInitial.toString(), this);
    for (QLabel* line : {state_, identity_})
        line->setContentsMargins(8, 2, 8, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(accessRow_);
    layout->addWidget(state_);
    layout->addWidget(identity_);
    const NetworkEditContext& context = view_.Context();
    if (context.deviceTables) {
        // The list gets a callback instead of a table, so each call looks up the current network.
        // The callback dereferences the result, which works because GetNetMonitorTable does not
        // return null.
        list_ = new CViewMon(
            context.deviceTables(), [this]() -> CMemMon& { return *GetNetMonitorTable(); }, true,
            this);
        if (context.ndListLink) list_->SetLink(context.ndListLink);
        layout->addWidget(list_, 1);
    } else {
        layout->addStretch(1);
    }
    connect(read_, &QPushButton::clicked, this, [this] { OnReadValue(); });
    connect(write_, &QPushButton::clicked, this, [this] { OnWriteValue(); });
    RebuildMonitorTable(false);
    UpdateLayout();
}

int CDlgQZCanSDO::GetSelectedStation() const {
    return view_.SelectedStation();
}

CMemMon* CDlgQZCanSDO::GetNetMonitorTable() const {
    CNetQZCAN* net = view_.GetNetwork();
    static CMemMon empty;  // a window whose network is gone shows nothing
    if (!net) {
        empty.Clear();
        return &empty;
    }
    return &net->monitorTable;
}

void CDlgQZCanSDO::Refresh() {
    UpdateLayout();
    RebuildMonitorTable(false);
}

void CDlgQZCanSDO::UpdateLayout() {
    const bool slave = GetSelectedStation() >= 0;
    const bool online = view_.IsOnlineMode();
    accessRow_->setVisible(slave);
    read_->setEnabled(online);
    write_->setEnabled(online);
    state_->setVisible(slave && online);
    identity_->setVisible(slave && online && identityShown_);
    // Going offline forgets the identity, so after reconnecting the line stays hidden until a new
    // identity reply arrives.
    if (!online) identityShown_ = false;
}

void CDlgQZCanSDO::BuildMonitorTable() {
    RebuildMonitorTable(true);
}

void CDlgQZCanSDO::RebuildMonitorTable(bool writeComments) {
    CNetQZCAN* net = view_.GetNetwork();
    if (!net) return;
    const NetworkEditContext& context = view_.Context();
    // An empty setter means that no comments are written. It is filled only if the caller asks for
    // comments and there is a list to write them through.
    QZCanNodePage::CommentSetter setComment;
    if (list_ && writeComments) {
        setComment = [this](const CMem& device, const QString& text) {
            list_->SetDeviceComment(device, text);
        };
    }
    QZCanNodePage::BuildMonitorTable(*net, context.memLib(), setComment);
    if (list_) list_->Reload();
}

void CDlgQZCanSDO::StoreMonitorFormats() {
    if (CNetQZCAN* net = view_.GetNetwork()) QZCanNodePage::StoreMonitorFormats(*net);
}

void CDlgQZCanSDO::Show(const QString& message) const {
    if (view_.Context().showMessage) view_.Context().showMessage(message);
}

// Tests the mode again, whatever the button's state. The station test must come before the cast:
// -1 for the master would turn into station 255.
void CDlgQZCanSDO::OnReadValue() {
    const int station = GetSelectedStation();
    QZCanLink* link = view_.Link();
    if (station < 0 || !link || !link->IsOnlineMode()) return;
    const auto address = QZCanParamAccess::ParseAddress(address_->text(), false);
    if (!address.ok) return Show(address.message);
    link->RequestReadParam(quint8(station), address.value);
}

// The address is parsed before the value, so if both are bad only the address message appears and
// nothing is sent.
void CDlgQZCanSDO::OnWriteValue() {
    const int station = GetSelectedStation();
    QZCanLink* link = view_.Link();
    if (station < 0 || !link || !link->IsOnlineMode()) return;
    const auto address = QZCanParamAccess::ParseAddress(address_->text(), true);
    if (!address.ok) return Show(address.message);
    const auto value = QZCanParamAccess::ParseValue(writeValue_->text());
    if (!value.ok) return Show(value.message);
    link->RequestWriteParam(quint8(station), address.value, value.value);
}

void CDlgQZCanSDO::ShowDeviceState() {
    const CNetQZCAN* net = view_.GetNetwork();
    const Node* node = net ? net->GetSelectedNode() : nullptr;
    if (!node || net->IsMaster(node)) return;
    state_->setText(QZCanParamAccess::StateLine(*node));
}

// A reply from a station that is no longer selected is dropped. With the master selected the
// station is -1, which no quint8 equals. The flag lets later UpdateLayout calls keep the line
// visible.
void CDlgQZCanSDO::ShowDeviceIdentity(quint8 station, quint8 type, quint16 model, quint16 version) {
    if (GetSelectedStation() != int(station)) return;
    identity_->setText(QZCanParamAccess::IdentityLine(type, model, version));
    identityShown_ = true;
    identity_->setVisible(view_.IsOnlineMode());
}

void CDlgQZCanSDO::ShowReadValue(quint8 station, quint16 value) {
    if (GetSelectedStation() != int(station)) return;
    readValue_->setText(QString::number(value));
}
