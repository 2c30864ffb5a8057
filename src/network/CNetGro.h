#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "common/ProtectionRecord.h"
#include "network/CNet.h"

class Archive;
class CDevLib;
class CNetQZCAN;
class NetworkViewHooks;
struct DevTypeInfo;
struct NetReadContext;

// The project's field-bus networks, in the order of creation or of the
// project file. A model whose ini sets "IsSptQZCAN" of section "NWConfig"
// gets a QZ-CAN network, one that sets "IsSptCANopen" an empty CANopen
// network; only the QZ-CAN network is stored in full.
class CNetGro {
public:
    static constexpr quint16 kRecordVersion = 34;

    CNetGro();
    ~CNetGro();
    CNetGro(const CNetGro&) = delete;
    CNetGro& operator=(const CNetGro&) = delete;

    ProtectionRecord protection;

    int Count() const { return static_cast<int>(networks.size()); }
    CNet* At(int index) const;

    // Replaces every network by the model's networks (new project).
    void CreateModelNetworks(const DevTypeInfo& model);
    // After a change of model: removes the QZ-CAN networks when the model
    // lacks the bus, else makes their master follow the model; creates one
    // when the model has the bus and the group none. CANopen networks stay.
    void SyncQZCan(const DevTypeInfo& model);
    // Appends a QZ-CAN network rebuilt from uploaded node records. Appends
    // nothing and returns false with the message when the bytes are damaged
    // or a node cannot be rebuilt.
    [[nodiscard]] bool AddUploadedQZCanNet(const DevTypeInfo& model, const CDevLib& devLib,
                                           quint32 nodeCount, const QByteArray& bytes,
                                           QString* error);
    // Releases and deletes every network.
    void RemoveAll();

    CNet* FindByKind(quint8 kind) const;
    CNetQZCAN* FindQZCan() const;
    int FindIndexById(quint32 id) const;
    // The lowest id from 1 upward that no network uses.
    quint32 NextFreeNetworkId() const;

    quint32 GetDownloadSize() const;
    // Every network's download bytes in list order.
    void BuildDownload(QByteArray& out) const;
    // The networks' part of compile-all; nothing to find yet.
    [[nodiscard]] bool Check() const { return true; }
    // The group's caption: "NetGroupName" of section "NWConfig".
    static QString LoadName(const DevTypeInfo& model);
    bool HasPassword() const { return protection.HasPassword(); }

    // The group record: version 34, digest, an empty password text, the
    // network count, then each network's kind byte and record.
    void WriteRecord(Archive& ar) const;
    // Reads versions 32 (digest only), 33 (and the password text) and 34
    // (and the networks, replacing the list). Throws ArchiveError and leaves
    // the group unchanged when the record is damaged or of another version.
    void ReadRecord(Archive& ar, const NetReadContext& context);

    // After every operation of the link: refreshes the open window of the
    // first QZ-CAN network and clears its state marks.
    void RefreshQZCanViews(NetworkViewHooks& views);

private:
    static std::unique_ptr<CNetQZCAN> NewQZCan(const DevTypeInfo& model,
                                               const std::vector<std::unique_ptr<CNet>>& list);
    static quint32 NextFreeId(const std::vector<std::unique_ptr<CNet>>& list);
    static void ReleaseAll(std::vector<std::unique_ptr<CNet>>& list);

    std::vector<std::unique_ptr<CNet>> networks;
};
