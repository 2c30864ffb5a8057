/*
 * Holds the QZ-CAN network's slaves and carries out what the user does with them: adding, cutting,
 * pasting, selecting, scrolling, and moving them through files, the project record and an upload.
 * Input is first read into objects outside the network and taken over once reading has succeeded.
 * Edits end in SelectNode and EnsureVisible, which keep one node selected and tell the pane, if
 * there is one, to redraw. Stations follow one scheme throughout: the handwheel has a fixed
 * station and stands first when placed by an edit, and other slaves use 1 up to kLastStation.
 */
#include "network/CNetQZCAN.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <algorithm>

#include "common/Archive.h"
#include "common/FileErrorText.h"
#include "model/CDevLib.h"
#include "model/DevTypeInfo.h"
#include "network/CCANMater.h"
#include "network/NetReadContext.h"
#include "network/NetworkRecordReading.h"
#include "network/NetworkTexts.h"
#include "network/QZCanPaneHooks.h"

namespace {

const QString kNetworkSection = QStringLiteral("NWConfig");

void Invalidate(QZCanPaneHooks* pane) {
    if (pane) pane->InvalidatePane();
}

QString FileMessage(QStringView text, const QString& path, const QString& reason) {
    return text.toString().arg(path, reason);
}

}  // namespace

CNetQZCAN::CNetQZCAN(const DevTypeInfo& model) {
    kind = kQZCan;
    master = std::make_unique<CCANMater>();
    // A new network starts with its master selected, so the selection has a node to stand on
    // before any slave exists.
    master->selected = 1;
    SetMasterModel(model);
}

// Rewrites what comes from the model and leaves selection and slaves alone, so it also serves a
// change of model in an existing network. The identity set here is the key GetSlaveLimit uses to
// find the master in the catalogue.
void CNetQZCAN::SetMasterModel(const DevTypeInfo& model) {
    master->name = model.name;
    master->identity.productCode = model.kind;
    master->identity.revision = model.code1;
    master->identity.serialNumber = model.code2;
    master->station =
        static_cast<quint32>(model.GetIniInt(kNetworkSection, QStringLiteral("CANMasterId")));
}

QString CNetQZCAN::GetDisplayName() const {
    return NetworkTexts::kKindQZCan.toString();
}

quint32 CNetQZCAN::GetDownloadSize() const {
    quint32 size = 0;
    for (const auto& slave : slaves)
        size += slave->GetDownloadSize();
    return size;
}

void CNetQZCAN::AppendDownloadData(QByteArray& out) const {
    for (int i = 0; i < SlaveCount(); ++i)
        GetCanSlave(i)->BuildDownload(out);
}

bool CNetQZCAN::HasHandwheel() const {
    for (int i = 0; i < SlaveCount(); ++i)
        if (GetCanSlave(i)->IsHandwheel()) return true;
    return false;
}

int CNetQZCAN::GetSlaveLimit(const CDevLib& devLib) const {
    const DevTypeInfo* entry = GetMasterEntry(devLib);
    // A master that is not in the catalogue gives the limit 0, and since the callers test the
    // count with >=, no slave can then be added or pasted.
    return entry ? entry->GetIniInt(kNetworkSection, QStringLiteral("CANSlaveMaxNum")) : 0;
}

// --- records ---

void CNetQZCAN::WriteRecord(Archive& ar) const {
    ar.WriteU16(kRecordVersion);
    ar.WriteString(protection.digest);
    // Keeps the place of the password text, which ReadBody reads and throws away.
    ar.WriteString(QString());
    ar.WriteI32(position);
    ar.WriteU32(static_cast<quint32>(SlaveCount()));
    for (int i = 0; i < SlaveCount(); ++i)
        GetCanSlave(i)->WriteRecord(ar);
}

// An empty view means the slave is accepted. The slave must not yet be in the list, or it would be
// refused as a duplicate of itself.
QStringView CNetQZCAN::StationRefusal(const std::vector<std::unique_ptr<Node>>& slaves,
                                      const CANNode& slave) {
    const bool handwheel = slave.IsHandwheel();
    const bool stationValid = handwheel
                                  ? slave.station == CANNode::kHandwheelStation
                                  : slave.station >= 1 && slave.station <= CANNode::kLastStation;
    if (!stationValid) return NetworkTexts::kRuleBadStation;
    for (const auto& other : slaves) {
        // Tested before the station, because two handwheels share the same fixed station and would
        // otherwise be reported as a plain duplicate.
        if (handwheel && static_cast<const CANNode&>(*other).IsHandwheel())
            return NetworkTexts::kRuleSecondHandwheel;
        if (other->station == slave.station) return NetworkTexts::kRuleDuplicateStation;
    }
    return {};
}

void CNetQZCAN::AcceptReadSlave(std::vector<std::unique_ptr<Node>>& slaves,
                                std::unique_ptr<CANNode> slave, QStringList* dropped) {
    const QStringView refusal = StationRefusal(slaves, *slave);
    // A refused slave is deleted when this function returns, and the rest of the record is still
    // read; its station, name and the rule it broke go into the report.
    if (!refusal.isEmpty()) {
        if (dropped)
            dropped->append(NetworkTexts::kDroppedNode.arg(QString::number(slave->station),
                                                           slave->name, refusal));
        return;
    }
    // A selection stored with the slave is discarded, because TakeBody selects the master and two
    // selected nodes would break the rule of one selection.
    slave->selected = 0;
    slaves.push_back(std::move(slave));
}

// Collects everything in a Body and changes nothing in the network, so an ArchiveError thrown
// halfway does no harm to the current slaves.
CNetQZCAN::Body CNetQZCAN::ReadBody(Archive& ar, const CDevLib& devLib, QStringList* dropped) {
    if (ar.ReadU16() != kRecordVersion) NetworkRecordReading::ThrowReadError();
    Body body;
    body.protection.digest = ar.ReadString();
    ar.ReadString();  // the password text, never kept
    body.protection.ResetAfterLoad();
    body.position = ar.ReadI32();
    const quint32 count = NetworkRecordReading::ReadSignedCount(ar, CANNode::kMinRecordBytes);
    for (quint32 i = 0; i < count; ++i) {
        QString report;
        std::unique_ptr<CANNode> slave = CANNode::ReadRecord(ar, devLib, &report);
        // A null slave is a node that could not be rebuilt: it is reported and skipped, whereas a
        // damaged archive throws and ends the whole reading.
        if (slave)
            AcceptReadSlave(body.slaves, std::move(slave), dropped);
        else if (dropped)
            dropped->append(report);
    }
    return body;
}

void CNetQZCAN::TakeBody(Body&& body, QZCanPaneHooks* pane) {
    // The pane is told while the old slaves still exist; the assignment below deletes them, and
    // pointers to them must not be used afterwards.
    if (pane) pane->BeforeSelectionChange();
    protection = body.protection;
    position = body.position;
    slaves = std::move(body.slaves);
    // The slave that was selected may just have been deleted. The master object itself survives
    // the exchange, so it takes the selection.
    master->selected = 1;
    Invalidate(pane);
    if (pane) pane->AfterSelectionChange();
}

void CNetQZCAN::ReadRecord(Archive& ar, const NetReadContext& context) {
    TakeBody(ReadBody(ar, context.devLib, context.dropped), nullptr);
}

// --- editing ---

bool CNetQZCAN::CanAddNode(bool online, const CDevLib& devLib, QString* message) const {
    if (online) return false;
    // With a limit of 8, the eighth slave is still allowed and the ninth is refused.
    if (SlaveCount() >= GetSlaveLimit(devLib)) {
        if (message) *message = NetworkTexts::kSlaveLimit.toString();
        return false;
    }
    return true;
}

// Owns the slave from the call on, so a refused one is deleted on return. The caller has to check
// the slave limit beforehand; only the handwheel and station rules are tested here.
CNetQZCAN::EditResult CNetQZCAN::PlaceNewSlave(std::unique_ptr<CANNode> slave, bool newHandwheel,
                                               QZCanPaneHooks* pane) {
    EditResult result;
    CANNode* placed = nullptr;
    if (slave->IsHandwheel()) {
        if (HasHandwheel()) {
            result.message = NetworkTexts::kSecondHandwheel.toString();
            return result;
        }
        slave->station = CANNode::kHandwheelStation;
        // A pasted handwheel keeps the offline action it was copied with; only a newly created one
        // is set to warn.
        if (newHandwheel) slave->offlineAction = CANNode::kWarn;
        slave->selected = 0;
        placed = slave.get();
        slaves.insert(slaves.begin(), std::move(slave));
    } else {
        // Asked while the slave is still outside the list, so its own old station does not count
        // as used. With the master on 1 and slaves on 2 and 4, it gets 3 and is sorted in between
        // them.
        const quint32 station = GetFreeStation();
        if (station > CANNode::kLastStation) {
            result.message = NetworkTexts::kNoFreeStation.toString();
            return result;
        }
        slave->station = station;
        slave->selected = 0;
        placed = InsertSorted(std::move(slave));
    }
    result.modified = true;
    // Comes after the insertion, because SelectNode refuses a node that the network does not
    // contain.
    SelectNode(placed, pane);
    EnsureVisible(placed, pane);
    return result;
}

CNetQZCAN::EditResult CNetQZCAN::AddNode(const QString& deviceName, bool online,
                                         const CDevLib& devLib, QZCanPaneHooks* pane) {
    EditResult result;
    if (online) return result;
    if (!CanAddNode(online, devLib, &result.message)) return result;
    ClearStateMarks();
    const int index = devLib.FindByName(deviceName);
    if (index < 0) return result;
    const DevTypeInfo entry = devLib.At(index);
    return PlaceNewSlave(std::make_unique<CANNode>(entry), true, pane);
}

QByteArray CNetQZCAN::CopyNodes() const {
    const Node* selected = GetSelectedNode();
    const int index = IndexOfSlave(selected);
    // The index is -1 both when the master is selected and when nothing is, so the empty result
    // tells CutNodes that there is nothing to cut.
    if (index < 0) return QByteArray();
    QByteArray payload;
    QBuffer buffer(&payload);
    buffer.open(QIODevice::WriteOnly);
    Archive ar(buffer, Archive::Mode::Store);
    GetCanSlave(index)->WriteRecord(ar);
    return payload;
}

CNetQZCAN::EditResult CNetQZCAN::RemoveSelected(const CANNode::CommentRemover& removeComment,
                                                QZCanPaneHooks* pane) {
    EditResult result;
    const int index = IndexOfSlave(GetSelectedNode());
    if (index < 0) return result;
    // The comments have to go first, since RemoveNode deletes the slave that knows them.
    if (removeComment) GetCanSlave(index)->RemoveNdComments(removeComment);
    Node* neighbour = RemoveNode(GetSlave(index));
    ClearStateMarks();
    result.modified = true;
    // The removed slave took the selection with it, so the neighbour, or the master when no slave
    // is left, receives it.
    SelectNode(neighbour, pane);
    EnsureVisible(neighbour, pane);
    return result;
}

CNetQZCAN::EditResult CNetQZCAN::CutNodes(bool online, const CANNode::CommentRemover& removeComment,
                                          QZCanPaneHooks* pane) {
    if (online) return EditResult();
    // The copy is made before the removal, which destroys the node it is taken from.
    const QByteArray payload = CopyNodes();
    if (payload.isEmpty()) return EditResult();
    EditResult result = RemoveSelected(removeComment, pane);
    result.clipboard = payload;
    return result;
}

CNetQZCAN::EditResult CNetQZCAN::DeleteNodes(const CANNode::CommentRemover& removeComment,
                                             QZCanPaneHooks* pane) {
    return RemoveSelected(removeComment, pane);
}

CNetQZCAN::EditResult CNetQZCAN::PasteNodes(const QByteArray& payload, bool online,
                                            const CDevLib& devLib, QZCanPaneHooks* pane) {
    EditResult result;
    std::unique_ptr<CANNode> slave;
    QByteArray data = payload;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    Archive ar(buffer, Archive::Mode::Load);
    try {
        // The payload is read before the online state is looked at, so damaged data is reported in
        // either case. A null slave leaves its reason in the message.
        slave = CANNode::ReadRecord(ar, devLib, &result.message);
    } catch (const ArchiveError& e) {
        result.message = NetworkRecordReading::MessageOf(e);
        return result;
    }
    if (!slave || online) return result;
    if (SlaveCount() >= GetSlaveLimit(devLib)) {
        result.message = NetworkTexts::kSlaveLimit.toString();
        return result;
    }
    ClearStateMarks();
    // The station stored in the payload is replaced on placing, so a copy can be pasted next to
    // its original.
    return PlaceNewSlave(std::move(slave), false, pane);
}

// --- selection and order ---

bool CNetQZCAN::SelectNode(Node* node, QZCanPaneHooks* pane) {
    Node* old = GetSelectedNode();
    // Null, a node of another network and the node already selected all end here, without any call
    // to the pane.
    if (!Contains(node) || node == old) return false;
    // The hooks enclose the change: the first one still finds the old node selected, the second
    // one the new node.
    if (pane) pane->BeforeSelectionChange();
    if (old) old->selected = 0;
    node->selected = 1;
    Invalidate(pane);
    if (pane) pane->AfterSelectionChange();
    return true;
}

// Walks in a ring through the master: with slaves A and B the order is master, A, B, master.
// Without slaves it stays on the master.
Node* CNetQZCAN::NextNode() const {
    const Node* selected = GetSelectedNode();
    if (!selected || IsMaster(selected)) return SlaveCount() > 0 ? GetSlave(0) : master.get();
    const int index = IndexOfSlave(selected);
    return index + 1 < SlaveCount() ? GetSlave(index + 1) : master.get();
}

// The same ring backwards: from the master to the last slave, and from the first slave to the
// master.
Node* CNetQZCAN::PreviousNode() const {
    const Node* selected = GetSelectedNode();
    if (!selected || IsMaster(selected))
        return SlaveCount() > 0 ? GetSlave(SlaveCount() - 1) : master.get();
    const int index = IndexOfSlave(selected);
    return index > 0 ? GetSlave(index - 1) : master.get();
}

void CNetQZCAN::SelectNext(QZCanPaneHooks* pane) {
    Node* next = NextNode();
    SelectNode(next, pane);
    // Also runs when the selection did not change, which brings a selected node that was scrolled
    // away back into view.
    EnsureVisible(next, pane);
}

void CNetQZCAN::SelectPrevious(QZCanPaneHooks* pane) {
    Node* previous = PreviousNode();
    SelectNode(previous, pane);
    EnsureVisible(previous, pane);
}

CANNode* CNetQZCAN::InsertSorted(std::unique_ptr<CANNode> slave) {
    // The raw pointer stays valid after the move, because ownership passes to the list and the
    // object stays where it is; the comparison below reads the station through it.
    CANNode* placed = slave.get();
    if (slave->IsHandwheel()) {
        slaves.insert(slaves.begin(), std::move(slave));
        return placed;
    }
    // Skips the handwheel, which is expected at index 0, so that its station takes no part in the
    // order. Among stations 2 and 5 a new 3 goes before the 5, and an equal station goes behind
    // the existing one.
    const size_t first = HasHandwheel() ? 1 : 0;
    auto at = std::find_if(slaves.begin() + static_cast<std::ptrdiff_t>(first), slaves.end(),
                           [&](const auto& other) { return other->station > placed->station; });
    slaves.insert(at, std::move(slave));
    return placed;
}

// Puts a slave already in the list back in order, for use when its station has changed. A node
// that is not in the list is left alone.
void CNetQZCAN::InsertSorted(CANNode& slave) {
    const int index = IndexOfSlave(&slave);
    if (index < 0) return;
    std::unique_ptr<Node> taken = std::move(slaves[static_cast<size_t>(index)]);
    // Moving the pointer out leaves a null in the list, and the search in the other InsertSorted
    // would dereference it, so the slot is erased first.
    slaves.erase(slaves.begin() + index);
    InsertSorted(std::unique_ptr<CANNode>(static_cast<CANNode*>(taken.release())));
}

// --- the network file ---

bool CNetQZCAN::ExportFile(const QString& path, QString* error) const {
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed export
    // leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = FileMessage(NetworkTexts::kFileOpenError, path, FileErrorText(file));
        return false;
    }
    try {
        Archive ar(file, Archive::Mode::Store);
        WriteRecord(ar);
    } catch (const ArchiveError&) {
        if (error) *error = FileMessage(NetworkTexts::kFileWriteError, path, FileErrorText(file));
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error) *error = FileMessage(NetworkTexts::kFileWriteError, path, FileErrorText(file));
        return false;
    }
    return true;
}

namespace {

// Turns an ArchiveError into a failed result. The reports of dropped nodes are cleared then,
// because nothing was taken over and they would describe nodes that never arrived.
template <typename ReadAll>
CNetQZCAN::ReadResult ReadGuarded(ReadAll&& readAll) {
    CNetQZCAN::ReadResult result;
    try {
        readAll(result);
        result.ok = true;
    } catch (const ArchiveError& e) {
        result.message = NetworkRecordReading::MessageOf(e);
        result.dropped.clear();
    }
    return result;
}

}  // namespace

CNetQZCAN::ReadResult CNetQZCAN::ImportFile(const QString& path, const CDevLib& devLib,
                                            QZCanPaneHooks* pane) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ReadResult result;
        result.message = FileMessage(NetworkTexts::kFileOpenError, path, FileErrorText(file));
        return result;
    }
    return ReadGuarded([&](ReadResult& result) {
        Archive ar(file, Archive::Mode::Load);
        // TakeBody must stay behind the complete reading: a throw in ReadBody skips it and the
        // network keeps its content.
        Body body = ReadBody(ar, devLib, &result.dropped);
        TakeBody(std::move(body), pane);
    });
}

CNetQZCAN::ReadResult CNetQZCAN::ImportBytes(const QByteArray& bytes, const CDevLib& devLib,
                                             QZCanPaneHooks* pane) {
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return ReadGuarded([&](ReadResult& result) {
        Archive ar(buffer, Archive::Mode::Load);
        Body body = ReadBody(ar, devLib, &result.dropped);
        TakeBody(std::move(body), pane);
    });
}

// --- upload ---

CNetQZCAN::ReadResult CNetQZCAN::LoadUploadedNodes(quint32 count, const QByteArray& bytes,
                                                   const CDevLib& devLib) {
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QString refusal;
    ReadResult result = ReadGuarded([&](ReadResult&) {
        Archive ar(buffer, Archive::Mode::Load);
        // The count arrives separately from the bytes, so it is checked against them before the
        // loop trusts it.
        ar.CheckCount(count, CANNode::kMinDownloadBytes);
        std::vector<std::unique_ptr<Node>> read;
        for (quint32 i = 0; i < count; ++i) {
            std::unique_ptr<CANNode> slave = CANNode::ReadDownloadRecord(ar, devLib, &refusal);
            // Stricter than an import: one node that cannot be rebuilt or breaks a rule rejects
            // the whole upload, and the slaves stay untouched.
            if (!slave) return;
            // Compares with the nodes read so far, not with the current slaves, which are about to
            // be replaced.
            const QStringView rule = StationRefusal(read, *slave);
            if (!rule.isEmpty()) {
                refusal = NetworkTexts::kUploadedNodeRefused.arg(QString::number(slave->station),
                                                                 slave->name, rule);
                return;
            }
            slave->selected = 0;
            read.push_back(std::move(slave));
        }
        slaves = std::move(read);
        master->selected = 1;
    });
    // The early returns above end the callback normally, so ReadGuarded has reported success; a
    // refusal text turns that into a failure.
    if (result.ok && !refusal.isEmpty()) {
        result.ok = false;
        result.message = refusal;
    }
    return result;
}

// --- topology pane ---

int CNetQZCAN::CellOf(const Node* node) const {
    return IsMaster(node) ? QZCanTopology::kMasterCell : IndexOfSlave(node);
}

Node* CNetQZCAN::HitTest(QPoint panePoint) const {
    const int cell = QZCanTopology::HitTest(panePoint, scroll, SlaveCount());
    if (cell == QZCanTopology::kMasterCell) return master.get();
    // A cell that belongs to no slave gives null through the range check in GetSlave.
    return GetSlave(cell);
}

void CNetQZCAN::UpdateScrollBars() {
    scroll = QZCanTopology::UpdateRanges(scroll, SlaveCount());
}

void CNetQZCAN::OnSize(int width, int height) {
    // Stores the page size alone; the ranges follow at the next UpdateScrollBars.
    scroll.pageWidth = width;
    scroll.pageHeight = height;
}

void CNetQZCAN::EnsureVisible(const Node* node, QZCanPaneHooks* pane) {
    if (!Contains(node)) return;
    // The ranges follow the slaves at once, so that a slave just added can
    // be scrolled to before the next drawing.
    UpdateScrollBars();
    scroll = QZCanTopology::MakeVisible(scroll, CellOf(node));
    Invalidate(pane);
}
