#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "common/ProjectItemCode.h"
#include "common/ProtectionRecord.h"
#include "network/Node.h"

class Archive;
class CDevLib;
struct DevTypeInfo;
struct NetReadContext;

// A field-bus network of the project: one master and a list of slaves that
// it owns. The kind says which bus it is; only the QZ-CAN network carries
// configuration.
class CNet {
public:
    enum Kind : quint8 { kMotion = 0, kCanopen = 1, kQZCan = 2 };

    CNet() = default;
    CNet(const CNet&) = delete;
    CNet& operator=(const CNet&) = delete;
    virtual ~CNet();

    ProtectionRecord protection;
    // Number within the group; given again on every opening, never stored.
    quint32 id = 0;
    quint8 kind = kMotion;
    // 0 the controller itself, n > 0 the n-th module to the right, n < 0 the
    // (-n)-th to the left.
    qint32 position = 0;

    // The group calls Release just before it deletes a network and
    // Initialize right after it creates one.
    virtual void Release() = 0;
    virtual void Initialize() = 0;
    // Position text, ": ", kind text.
    virtual QString GetDisplayName() const;
    virtual quint32 GetDownloadSize() const { return 0; }
    virtual void AppendDownloadData(QByteArray& out) const { Q_UNUSED(out); }
    // The network's record in the group record; nothing for kinds without one.
    virtual void WriteRecord(Archive& ar) const { Q_UNUSED(ar); }
    // Reads the record; throws ArchiveError when it is damaged.
    virtual void ReadRecord(Archive& ar, const NetReadContext& context) {
        Q_UNUSED(ar);
        Q_UNUSED(context);
    }

    // The element code of the network's window: (0x1101 + id) << 16.
    quint32 GetItemCode() const { return ItemCode::Network(int(id)); }
    // The network id of an element code.
    static quint32 IdOfItemCode(quint32 itemCode) { return (itemCode - 0x11010000u) >> 16; }

    bool IsUnlocked() const { return !protection.IsLocked(); }

    Node* GetMaster() const { return master.get(); }
    int SlaveCount() const { return static_cast<int>(slaves.size()); }
    Node* GetSlave(int index) const;
    // -1 when the node is not a slave of this network.
    int IndexOfSlave(const Node* node) const;
    bool Contains(const Node* node) const;
    // The master when it is selected, else the first selected slave, else null.
    Node* GetSelectedNode() const;
    bool IsMaster(const Node* node) const { return node && node == master.get(); }
    // Clears the online state mark of every node.
    void ClearStateMarks();
    // Deletes the slave and returns the slave now at its index, else the one
    // before, else the master; null (and nothing deleted) for a node that is
    // not a slave. The caller sets the project's modified flag.
    Node* RemoveNode(Node* slave);
    // The lowest station from 1 upward that no node uses.
    quint32 GetFreeStation() const;
    // The catalogue entries of the master and of slave i; null when absent.
    const DevTypeInfo* GetMasterEntry(const CDevLib& devLib) const;
    const DevTypeInfo* GetSlaveEntry(int index, const CDevLib& devLib) const;

protected:
    std::vector<std::unique_ptr<Node>> slaves;  // display order
    std::unique_ptr<Node> master;
};
