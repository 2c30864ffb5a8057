#include <QBuffer>
#include <QHash>
#include <QSet>

#include "common/Archive.h"
#include "ladder/CLadder.h"
#include "ladder/LdBlockStore.h"
#include "ladder/LdEditOp.h"
#include "ladder/LdEditor.h"
#include "ladder/LdWalk.h"

namespace {

// A detached deep copy of `block` (a block with distinct start and end
// nodes): the copied elements keep their order in every node, the end
// node's incoming list holds only the block's range. Empty when an element
// inside would end at a node that something outside the block also enters.
bool CopyDetached(const LdBlock& block, LdNodeTree& copy, LdBlock& copied) {
    const QList<LdElement*> elements = CLadder::CollectBlockElements(block);
    if (elements.isEmpty()) return false;
    QSet<const LdElement*> inside(elements.begin(), elements.end());
    QHash<const LdNode*, LdNode*> nodes;
    QHash<const LdElement*, LdElement*> copies;
    auto* start = new LdNode;
    copy.reset(start);
    start->column = block.startNode->column;
    start->row = block.startNode->row;
    nodes.insert(block.startNode, start);
    LdNode* end = nullptr;
    // On failure the partial copy is freed node by node: its incoming lists
    // may be incomplete, so a walk would not reach every node.
    auto fail = [&] {
        copy.release();
        for (LdNode* made : nodes) {
            made->outgoing.clear();
            delete made;
        }
        return false;
    };
    auto nodeFor = [&](LdNode* old) {
        auto it = nodes.find(old);
        if (it != nodes.end()) return it.value();
        auto* made = new LdNode;
        made->column = old->column;
        made->row = old->row;
        nodes.insert(old, made);
        return made;
    };
    for (LdElement* element : elements) {
        std::unique_ptr<LdElement> made = element->CopyUnlinked();
        made->flags =
            static_cast<quint8>(element->flags & ~(LdElement::Selected | LdElement::BlockSelected));
        LdNode* owner = nodes.value(element->startNode, nullptr);
        if (owner == nullptr) return fail();
        made->startNode = owner;
        if (element->endNode != nullptr) {
            made->endNode = nodeFor(element->endNode);
            if (element->endNode == block.endNode) end = made->endNode;
        }
        copies.insert(element, made.get());
        owner->outgoing.push_back(std::move(made));
    }
    // Incoming lists in their former order. A node inside the block must be
    // entered from inside only.
    for (auto it = nodes.begin(); it != nodes.end(); ++it) {
        const LdNode* old = it.key();
        if (old == block.startNode) continue;
        qint32 first = 0;
        qint32 last = static_cast<qint32>(old->incoming.size()) - 1;
        if (old == block.endNode) {
            first = block.firstIncoming;
            last = block.lastIncoming;
        }
        for (qint32 i = first; i <= last; ++i) {
            const LdElement* in = old->incoming[i];
            if (!inside.contains(in)) return fail();
            it.value()->incoming.push_back(copies.value(in));
        }
    }
    // A node that no walk reaches (an empty incoming list) would leak and
    // cannot happen in a block; refuse it all the same.
    for (LdNode* made : nodes) {
        if (made != start && made->incoming.empty()) return fail();
    }
    copied = {};
    copied.startNode = start;
    copied.firstOutgoing = 0;
    copied.lastOutgoing = static_cast<qint32>(start->outgoing.size()) - 1;
    if (end != nullptr) {
        copied.endNode = end;
        copied.firstIncoming = 0;
        copied.lastIncoming = static_cast<qint32>(end->incoming.size()) - 1;
    }
    return true;
}

}  // namespace

QByteArray LdEditor::CopyNetworks() const {
    LdNetworkList selected;
    for (const auto& network : ladder_.Networks()) {
        if ((network->flags & LdNetwork::Selected) != 0)
            selected.push_back(std::make_unique<LdNetwork>(*network));
    }
    if (selected.empty()) return {};
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        Archive ar(buffer, Archive::Mode::Store);
        CLadder::StoreNetworks(ar, selected);
    }
    return bytes;
}

bool LdEditor::CopySelectionBlock() {
    LdBlock block = ladder_.GetCurrentBlock();
    if (block.startNode == nullptr) return false;
    // A marked node gives the block of the branches that leave it: the part
    // behind the node is a piece of its own only where nothing else joins it.
    if (block.startNode == block.endNode) block = BranchesBlock(block.startNode);
    if (block.startNode == nullptr) return false;
    LdNodeTree copy;
    LdBlock copied;
    if (!CopyDetached(block, copy, copied)) return false;
    LdBlockStore::Instance().Store(std::move(copy), copied);
    return true;
}

bool LdEditor::PasteNetworks(const QByteArray& payload, QString* error) {
    if (online_) return false;
    LdNetworkList networks;
    QByteArray bytes = payload;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        Archive ar(buffer, Archive::Mode::Load);
        networks = CLadder::LoadNetworks(ar, insLib_, ladder_.Metrics());
    } catch (const ArchiveError& failure) {
        if (error != nullptr) *error = failure.Message();
        return false;
    }
    CloseEditBox();
    ladder_.ClearSelection(0, nullptr, true);
    if (networks.empty()) return false;
    qint32 position = 0;
    const auto& list = ladder_.Networks();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if ((list[i]->flags & LdNetwork::Selected) != 0) {
            position = static_cast<qint32>(i);
            break;
        }
    }
    LdUndoRecord record;
    for (auto& network : networks) {
        CLadder::LayoutNetwork(*network, ladder_.Metrics(), true);
        record.networks.push_back(network.get());
        record.indices.append(position++);
        record.ownedNetworks.push_back(std::move(network));
    }
    ladder_.OpenStep();
    (void)ladder_.Execute(static_cast<qint32>(LdEditOp::InsertNetworks), record, true, insLib_);
    MarkModified();
    Changed();
    return true;
}

bool LdEditor::PasteBlock() {
    const LdBlockStore& store = LdBlockStore::Instance();
    if (online_ || store.IsEmpty()) return false;
    LdNetwork* network = CurrentNetwork();
    if (network == nullptr || (network->flags & LdNetwork::Selected) != 0) return false;
    LdBlock target;
    LdEditOp operation = LdEditOp::ReplaceBlock;
    if (LdElement* wire = WireElement(*network)) {
        if (store.Block().endNode == nullptr) return false;
        target = CLadder::LocateElement(wire);
        operation = wire->endNode != nullptr ? LdEditOp::InsertBlockSeriesAfter
                                             : LdEditOp::InsertBlockSeriesBefore;
    } else {
        target = ladder_.GetSelectionBlock(*network);
        if (target.startNode == nullptr) return false;
        if (target.startNode == target.endNode) {
            // A marked node: a middle piece is spliced in at the node, in
            // front of every branch that leaves it.
            if (store.Block().endNode == nullptr) return false;
            target = BranchesBlock(target.startNode);
            if (target.startNode == nullptr) return false;
            operation = LdEditOp::InsertBlockSeriesBefore;
        } else if ((target.endNode != nullptr) != (store.Block().endNode != nullptr)) {
            return false;  // a piece goes over a block of its own kind only
        }
        if (target.startNode == network->root.get() && store.Block().endNode == nullptr &&
            store.Block().startNode->outgoing.size() > 1)
            return false;
    }
    CloseEditBox();
    LdNodeTree copy;
    LdBlock copied;
    if (!store.Copy(copy, copied)) return false;
    QList<LdElement*> pasted;
    WalkElements(copy.get(), [&](LdElement& element) {
        pasted.append(&element);
        return false;
    });
    LdUndoRecord record;
    record.networks = {network};
    record.blocks = {target, copied};
    record.newBlock = std::move(copy);
    ladder_.OpenStep();
    (void)ladder_.Execute(static_cast<qint32>(operation), record, true, insLib_);
    if (pasted.isEmpty() || !WalkElements(network->root.get(), [&](const LdElement& each) {
            return &each == pasted.front();
        }))
        return false;
    CLadder::MarkSubtree(network->root.get(), 0);
    AppendNetworkAfterLast(*network);
    ladder_.ClearSelection(0, nullptr, false);
    for (LdElement* element : pasted)
        element->flags |= LdElement::Selected;
    ScrollIntoView(*network, pasted.front());
    MarkModified();
    Changed();
    return true;
}
