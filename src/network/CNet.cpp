/*
 * Answers questions about the nodes a network owns and removes slaves from it, in the same way for
 * each kind of bus. Lookups turn a node pointer into an index and back: IndexOfSlave gives -1 for
 * a stranger and GetSlave gives null for an index out of range, so results can be chained without
 * a check between them.
 */
#include "network/CNet.h"

#include <algorithm>

#include "model/CDevLib.h"
#include "network/NetworkTexts.h"

CNet::~CNet() = default;

QString CNet::GetDisplayName() const {
    QString where;
    // The left side is widened to 64 bits before the sign is turned, because the lowest qint32 has
    // no positive counterpart; -2 is shown as 2.
    if (position == 0)
        where = NetworkTexts::kPositionController.toString();
    else if (position > 0)
        where = NetworkTexts::kPositionRight.toString().arg(position);
    else
        where = NetworkTexts::kPositionLeft.toString().arg(-static_cast<qint64>(position));
    QStringView what;
    switch (kind) {
        case kMotion:
            what = NetworkTexts::kKindMotion;
            break;
        case kCanopen:
            what = NetworkTexts::kKindCanopen;
            break;
        default:
            what = NetworkTexts::kKindQZCan;
            break;
    }
    return where.append(NetworkTexts::kNameSeparator).append(what);
}

Node* CNet::GetSlave(int index) const {
    if (index < 0 || index >= SlaveCount()) return nullptr;
    return slaves[static_cast<size_t>(index)].get();
}

int CNet::IndexOfSlave(const Node* node) const {
    for (int i = 0; i < SlaveCount(); ++i)
        if (slaves[static_cast<size_t>(i)].get() == node) return i;
    return -1;
}

bool CNet::Contains(const Node* node) const {
    return node && (IsMaster(node) || IndexOfSlave(node) >= 0);
}

Node* CNet::GetSelectedNode() const {
    if (master && master->selected) return master.get();
    for (const auto& slave : slaves)
        if (slave->selected) return slave.get();
    return nullptr;
}

void CNet::ClearStateMarks() {
    if (master) master->stateMark = Node::kStateNone;
    for (const auto& slave : slaves)
        slave->stateMark = Node::kStateNone;
}

Node* CNet::RemoveNode(Node* slave) {
    const int index = IndexOfSlave(slave);
    if (index < 0) return nullptr;
    // The erase deletes the node, so the caller's pointer dangles from here on. Of A, B, C,
    // removing B returns C, removing C returns B; removing a lone slave returns the master.
    slaves.erase(slaves.begin() + index);
    if (index < SlaveCount()) return GetSlave(index);
    if (index > 0) return GetSlave(index - 1);
    return master.get();
}

quint32 CNet::GetFreeStation() const {
    const auto used = [this](quint32 station) {
        if (master && master->station == station) return true;
        return std::any_of(slaves.begin(), slaves.end(),
                           [station](const auto& slave) { return slave->station == station; });
    };
    // The master's station counts as used too; with 1, 2 and 4 taken the result is 3. The search
    // has no upper limit, so the caller must compare the result with the last station allowed.
    quint32 station = 1;
    while (used(station))
        ++station;
    return station;
}

const DevTypeInfo* CNet::GetMasterEntry(const CDevLib& devLib) const {
    return master ? devLib.Find(master->identity) : nullptr;
}

const DevTypeInfo* CNet::GetSlaveEntry(int index, const CDevLib& devLib) const {
    const Node* slave = GetSlave(index);
    return slave ? devLib.Find(slave->identity) : nullptr;
}
