#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "devtables/CMemMon.h"
#include "network/CANNode.h"
#include "network/CNet.h"
#include "network/QZCanTopology.h"

class CDevLib;
class QZCanPaneHooks;
struct DevTypeInfo;

// The QZ-CAN network: the controller as master and up to the model's number
// of bus modules as slaves. It keeps these invariants:
// - the slaves stand in ascending station order, except that a handwheel
//   module always stands first (records and the upload keep the order they
//   were written in);
// - station 31 belongs to the handwheel module, every other slave has a
//   station from 1 to 30, and no two slaves share one;
// - at most one handwheel module;
// - exactly one node is selected; after creation the master.
//
// "Online" below is the link's online operation with the monitor-only flag
// clear; the caller passes it. Editing operations report whether the network
// changed (the caller then sets the project's modified flag) and the message
// to show, if any.
class CNetQZCAN : public CNet {
public:
    static constexpr quint16 kRecordVersion = 256;
    // The registered name of the node clipboard format.
    static constexpr QStringView kClipboardFormat = u"QZCAN_SLAVE_CLIP_FMT";

    struct EditResult {
        bool modified = false;  // the network changed
        QString message;        // to show to the user; empty for none
        QByteArray clipboard;   // cut: the payload to put on the clipboard
    };
    struct ReadResult {
        bool ok = false;
        QString message;      // why the input was refused
        QStringList dropped;  // slaves that could not be rebuilt
    };

    // A new network for the project's model: its master is selected, carries
    // the model's name and identity and the station "CANMasterId" of section
    // "NWConfig" of the model ini; no slaves.
    explicit CNetQZCAN(const DevTypeInfo& model);

    void Release() override {}
    void Initialize() override {}
    // "QZ-CAN".
    QString GetDisplayName() const override;
    // The slaves' download records in list order; the master adds nothing.
    quint32 GetDownloadSize() const override;
    void AppendDownloadData(QByteArray& out) const override;
    // The network record: version 256, digest, an empty password text,
    // position, the slave count and one node record per slave.
    void WriteRecord(Archive& ar) const override;
    // Replaces protection, position and slaves with the record's; throws
    // ArchiveError (leaving the network unchanged) when it is damaged.
    void ReadRecord(Archive& ar, const NetReadContext& context) override;

    // Makes the master follow the project's model (name, identity, station).
    void SetMasterModel(const DevTypeInfo& model);

    CANNode* GetCanSlave(int index) const { return static_cast<CANNode*>(GetSlave(index)); }
    bool HasHandwheel() const;
    // "CANSlaveMaxNum" of section "NWConfig" of the master's model ini; 0
    // when the key or the entry is missing.
    int GetSlaveLimit(const CDevLib& devLib) const;

    // --- editing ---
    // Whether the device selection for adding may be shown: false in online
    // mode (no message) and when the slave limit is reached (with its message).
    [[nodiscard]] bool CanAddNode(bool online, const CDevLib& devLib, QString* message) const;
    // Adds the catalogue device of that name: the handwheel module at station
    // 31 in front, any other at the lowest free station in station order.
    // Selects it and scrolls it into view.
    [[nodiscard]] EditResult AddNode(const QString& deviceName, bool online, const CDevLib& devLib,
                                     QZCanPaneHooks* pane);
    // The clipboard payload of the selected slave (one node record); empty
    // when the master is selected.
    [[nodiscard]] QByteArray CopyNodes() const;
    // Removes the selected slave (not in online mode for cut), its ND
    // comments first; selects the neighbour. Cut also returns the payload.
    [[nodiscard]] EditResult CutNodes(bool online, const CANNode::CommentRemover& removeComment,
                                      QZCanPaneHooks* pane);
    [[nodiscard]] EditResult DeleteNodes(const CANNode::CommentRemover& removeComment,
                                         QZCanPaneHooks* pane);
    // Adds the node of a clipboard payload at a free station; its ND words
    // follow the new station. Refuses a damaged payload with its message.
    [[nodiscard]] EditResult PasteNodes(const QByteArray& payload, bool online,
                                        const CDevLib& devLib, QZCanPaneHooks* pane);

    // --- selection ---
    // Makes a node of this network the selected one; false when it already is
    // or is not in the network.
    bool SelectNode(Node* node, QZCanPaneHooks* pane);
    // Master, first slave, ... last slave, master again.
    Node* NextNode() const;
    Node* PreviousNode() const;
    void SelectNext(QZCanPaneHooks* pane);
    void SelectPrevious(QZCanPaneHooks* pane);

    // Takes a new slave and inserts it in station order (after the handwheel
    // module); returns it.
    CANNode* InsertSorted(std::unique_ptr<CANNode> slave);
    // Moves a slave of this network to its place after its station changed.
    // The caller sets the project's modified flag.
    void InsertSorted(CANNode& slave);

    // --- the network file ---
    // Writes the network record as the whole file.
    [[nodiscard]] bool ExportFile(const QString& path, QString* error) const;
    // Reads a network file into a new network and, only when it is whole,
    // takes its protection, position and slaves (master and id stay). The
    // master is then selected.
    [[nodiscard]] ReadResult ImportFile(const QString& path, const CDevLib& devLib,
                                        QZCanPaneHooks* pane);
    [[nodiscard]] ReadResult ImportBytes(const QByteArray& bytes, const CDevLib& devLib,
                                         QZCanPaneHooks* pane);

    // --- upload ---
    // Rebuilds the slaves from `count` consecutive download records in
    // record order. Leaves the network unchanged and returns false with the
    // message when the bytes do not hold them, or when a record names no bus
    // device of the catalogue or breaks the station rules: what the
    // controller returns is taken whole or not at all.
    [[nodiscard]] ReadResult LoadUploadedNodes(quint32 count, const QByteArray& bytes,
                                               const CDevLib& devLib);

    // The network's own device monitor table, which the node status page
    // fills and shows; it is not stored.
    CMemMon monitorTable;

    // --- topology pane ---
    QZCanTopology::ScrollState scroll;
    // The node under a pane point, or null.
    Node* HitTest(QPoint panePoint) const;
    // Recomputes the ranges; done at the start of every drawing.
    void UpdateScrollBars();
    void OnSize(int width, int height);
    // Scrolls horizontally so that the node's cell is in view.
    void EnsureVisible(const Node* node, QZCanPaneHooks* pane);
    // The cell number of a node for the geometry functions.
    int CellOf(const Node* node) const;

private:
    struct Body {
        ProtectionRecord protection;
        qint32 position = 0;
        std::vector<std::unique_ptr<Node>> slaves;
    };
    static Body ReadBody(Archive& ar, const CDevLib& devLib, QStringList* dropped);
    // The network's station rule that a slave read after `slaves` breaks
    // (an invalid station, a station in use, a second handwheel); empty when
    // it keeps them all.
    static QStringView StationRefusal(const std::vector<std::unique_ptr<Node>>& slaves,
                                      const CANNode& slave);
    // Appends a slave that was read unless its station breaks the network's
    // rules, which drops it with a report.
    static void AcceptReadSlave(std::vector<std::unique_ptr<Node>>& slaves,
                                std::unique_ptr<CANNode> slave, QStringList* dropped);
    void TakeBody(Body&& body, QZCanPaneHooks* pane);
    // Places a new slave by the rules of adding and pasting.
    [[nodiscard]] EditResult PlaceNewSlave(std::unique_ptr<CANNode> slave, bool newHandwheel,
                                           QZCanPaneHooks* pane);
    EditResult RemoveSelected(const CANNode::CommentRemover& removeComment, QZCanPaneHooks* pane);
};
