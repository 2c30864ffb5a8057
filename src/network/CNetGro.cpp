/*
 * Keeps the project's list of networks in step with the model and moves it to and from the project
 * file and the download. A new QZ-CAN network is built by NewQZCan and numbered against the list
 * it will join, so it has to be pushed there before the next one is numbered. Loading and
 * uploading fill their networks outside the member list and hand them over at the end, which
 * leaves the group as it was when the input is refused.
 */
#include "network/CNetGro.h"

#include <algorithm>

#include "common/Archive.h"
#include "model/DevTypeInfo.h"
#include "network/CNetCanopen.h"
#include "network/CNetQZCAN.h"
#include "network/NetReadContext.h"
#include "network/NetworkRecordReading.h"
#include "network/NetworkViewHooks.h"
#include "network/QZCanWindowHooks.h"

namespace {

const QString kNetworkSection = QStringLiteral("NWConfig");
constexpr quint16 kDigestOnlyVersion = 32;
constexpr quint16 kPasswordTextVersion = 33;

bool SupportsQZCan(const DevTypeInfo& model) {
    return model.GetIniInt(kNetworkSection, QStringLiteral("IsSptQZCAN")) != 0;
}

}  // namespace

CNetGro::CNetGro() = default;

CNetGro::~CNetGro() {
    RemoveAll();
}

CNet* CNetGro::At(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return networks[static_cast<size_t>(index)].get();
}

// Takes the list as a parameter because ReadRecord numbers networks in a list that is not yet the
// group's. Ids 1 and 3 in use give 2, so the id of a removed network is given out again.
quint32 CNetGro::NextFreeId(const std::vector<std::unique_ptr<CNet>>& list) {
    quint32 id = 1;
    while (std::any_of(list.begin(), list.end(), [id](const auto& net) { return net->id == id; }))
        ++id;
    return id;
}

quint32 CNetGro::NextFreeNetworkId() const {
    return NextFreeId(networks);
}

std::unique_ptr<CNetQZCAN> CNetGro::NewQZCan(const DevTypeInfo& model,
                                             const std::vector<std::unique_ptr<CNet>>& list) {
    auto net = std::make_unique<CNetQZCAN>(model);
    net->Initialize();
    net->id = NextFreeId(list);
    return net;
}

void CNetGro::ReleaseAll(std::vector<std::unique_ptr<CNet>>& list) {
    for (const auto& net : list)
        net->Release();
    list.clear();
}

void CNetGro::RemoveAll() {
    ReleaseAll(networks);
}

void CNetGro::CreateModelNetworks(const DevTypeInfo& model) {
    networks.clear();
    // Being pushed first, the QZ-CAN network gets id 1 and the CANopen network 2; a model with
    // CANopen alone gives that one id 1.
    if (SupportsQZCan(model)) networks.push_back(NewQZCan(model, networks));
    if (model.GetIniInt(kNetworkSection, QStringLiteral("IsSptCANopen")) != 0) {
        auto net = std::make_unique<CNetCanopen>();
        net->Initialize();
        net->id = NextFreeNetworkId();
        networks.push_back(std::move(net));
    }
}

void CNetGro::SyncQZCan(const DevTypeInfo& model) {
    const bool supported = SupportsQZCan(model);
    bool found = false;
    for (auto it = networks.begin(); it != networks.end();) {
        if ((*it)->kind != CNet::kQZCan) {
            ++it;
            continue;
        }
        if (!supported) {
            // erase returns the element after the removed one, so the iterator must not be
            // advanced again.
            it = networks.erase(it);
            continue;
        }
        static_cast<CNetQZCAN&>(**it).SetMasterModel(model);
        found = true;
        ++it;
    }
    if (supported && !found) networks.push_back(NewQZCan(model, networks));
}

bool CNetGro::AddUploadedQZCanNet(const DevTypeInfo& model, const CDevLib& devLib,
                                  quint32 nodeCount, const QByteArray& bytes, QString* error) {
    std::unique_ptr<CNetQZCAN> net = NewQZCan(model, networks);
    CNetQZCAN::ReadResult result = net->LoadUploadedNodes(nodeCount, bytes, devLib);
    if (!result.ok) {
        if (error) *error = result.message;
        return false;
    }
    networks.push_back(std::move(net));
    return true;
}

CNet* CNetGro::FindByKind(quint8 kind) const {
    for (const auto& net : networks)
        if (net->kind == kind) return net.get();
    return nullptr;
}

CNetQZCAN* CNetGro::FindQZCan() const {
    // The cast relies on kind being kQZCan on CNetQZCAN objects alone.
    return static_cast<CNetQZCAN*>(FindByKind(CNet::kQZCan));
}

int CNetGro::FindIndexById(quint32 id) const {
    for (int i = 0; i < Count(); ++i)
        if (networks[static_cast<size_t>(i)]->id == id) return i;
    return -1;
}

quint32 CNetGro::GetDownloadSize() const {
    quint32 size = 0;
    for (const auto& net : networks)
        size += net->GetDownloadSize();
    return size;
}

void CNetGro::BuildDownload(QByteArray& out) const {
    for (const auto& net : networks)
        net->AppendDownloadData(out);
}

QString CNetGro::LoadName(const DevTypeInfo& model) {
    return model.GetIniString(kNetworkSection, QStringLiteral("NetGroupName"));
}

void CNetGro::WriteRecord(Archive& ar) const {
    ar.WriteU16(kRecordVersion);
    ar.WriteString(protection.digest);
    // Holds the place of the password text, which ReadRecord skips from version 33 on.
    ar.WriteString(QString());
    ar.WriteU32(static_cast<quint32>(networks.size()));
    for (const auto& net : networks) {
        ar.WriteU8(net->kind);
        net->WriteRecord(ar);
    }
}

void CNetGro::ReadRecord(Archive& ar, const NetReadContext& context) {
    const quint16 version = ar.ReadU16();
    if (version < kDigestOnlyVersion || version > kRecordVersion)
        NetworkRecordReading::ThrowReadError();
    ProtectionRecord read;
    read.digest = ar.ReadString();
    if (version >= kPasswordTextVersion) ar.ReadString();  // never kept
    read.ResetAfterLoad();
    // Versions 32 and 33 end here: the protection is replaced and the networks stay as they are.
    if (version < kRecordVersion) {
        protection = read;
        return;
    }
    std::vector<std::unique_ptr<CNet>> list;
    QStringList dropped;
    const quint32 count = NetworkRecordReading::ReadSignedCount(ar, 1);
    for (quint32 i = 0; i < count; ++i) {
        // Another kind has nothing stored after its kind byte, so the next pass starts at the next
        // network; no object is created for it.
        if (ar.ReadU8() != CNet::kQZCan) continue;
        std::unique_ptr<CNetQZCAN> net = NewQZCan(context.model, list);
        // Reports go to a local list first, so the caller sees none of them when a later network
        // throws.
        net->ReadRecord(ar, NetReadContext{context.model, context.devLib, &dropped});
        list.push_back(std::move(net));
    }
    // Nothing is read from the archive past this point, so a damaged record has thrown before the
    // old networks are released.
    RemoveAll();
    networks = std::move(list);
    protection = read;
    if (context.dropped) context.dropped->append(dropped);
}

void CNetGro::RefreshQZCanViews(NetworkViewHooks& views) {
    CNetQZCAN* net = FindQZCan();
    if (!net) return;
    QZCanWindowHooks* window = views.FindQZCanWindow(net->GetItemCode());
    if (!window) return;
    window->ClearMonitorValues();
    window->UpdateStatusPageLayout();
    window->UpdateDebugPageControls();
    window->ReloadAxisPage();
    // The marks are cleared before the topology is invalidated, so that its redrawing finds them
    // gone.
    net->ClearStateMarks();
    window->InvalidateTopology();
}
