/*
 * Changes the ladder program and takes the changes back. Execute runs an edit given by an
 * operation number and an argument record, and when logging it files an undo record under the
 * current step; UndoStep and RedoStep run the records of one step backwards or forwards. Text
 * edits swap strings, network edits move networks between the list and a record, and logged graph
 * edits change a copy while the record keeps the tree from before. Records stay in step order,
 * which the discarding at both ends relies on, and OpenStep must come before the first edit of a
 * new step.
 */
#include <algorithm>
#include <limits>

#include "ladder/CLadder.h"
#include "ladder/LdDetachedElement.h"
#include "ladder/LdEditOp.h"
#include "ladder/LdElementKind.h"
#include "ladder/LdGraphIndex.h"
#include "ladder/LdWalk.h"

namespace {

// PlaceElement uses this to decide whether a parallel element rejoins the graph at the block's end
// or runs to the rail.
bool IsContact(const LdElement& element) {
    return element.kind == static_cast<quint8>(LdElementKind::Contact) ||
           element.kind == static_cast<quint8>(LdElementKind::SeriesContact);
}

bool InRange(qint32 first, qint32 last, std::size_t size) {
    // The sign is tested before the cast, because a negative number would turn into a huge
    // unsigned one. Both ends belong to the range, so first equal to last means one element.
    return first >= 0 && first <= last && static_cast<std::size_t>(last) < size;
}

bool NodeInGraph(const LdNode* root, const LdNode* node) {
    return NodeWalkIndex(root, node) >= 0;
}

// Whether `block` names a place of the graph under `root`.
bool ValidTarget(const LdNode* root, const LdBlock& block) {
    // The one place in an empty network is the block with both nodes null.
    if (block.startNode == nullptr) return root == nullptr && block.endNode == nullptr;
    if (!NodeInGraph(root, block.startNode)) return false;
    if (!InRange(block.firstOutgoing, block.lastOutgoing, block.startNode->outgoing.size()))
        return false;
    // A block that runs to the rail has no end node, so its incoming range means nothing and is
    // not checked.
    if (block.endNode == nullptr) return true;
    return NodeInGraph(root, block.endNode) &&
           InRange(block.firstIncoming, block.lastIncoming, block.endNode->incoming.size());
}

// Whether `block` names a detached block: a start node with outgoing
// elements, and an end node reached from it.
bool ValidDetached(const LdNode* start, const LdBlock& block) {
    // The block must start at the very node the argument owns, since PlaceBlock takes over that
    // node and reads the end node from the block.
    if (start == nullptr || block.startNode != start || start->outgoing.empty()) return false;
    return block.endNode == nullptr || NodeInGraph(start, block.endNode);
}

// Frees elements taken out of a graph and everything between them: they
// become the outgoing list of a scratch node that is then freed as a tree.
void FreeElements(std::vector<std::unique_ptr<LdElement>> elements) {
    if (elements.empty()) return;
    // The caller must first cut the elements' links to nodes that stay in the graph, or the tree
    // delete would follow them there.
    auto* scratch = new LdNode;
    for (auto& element : elements) {
        element->startNode = scratch;
        scratch->outgoing.push_back(std::move(element));
    }
    DeleteNodeTree(scratch);
}

}  // namespace

// Hands the network over and returns null if this record does not own it. The raw pointer in
// `networks` stays, so the record can still name the network after giving it away.
std::unique_ptr<LdNetwork> LdUndoRecord::TakeNetwork(const LdNetwork* network) {
    for (auto it = ownedNetworks.begin(); it != ownedNetworks.end(); ++it) {
        if (it->get() != network) continue;
        std::unique_ptr<LdNetwork> taken = std::move(*it);
        ownedNetworks.erase(it);
        return taken;
    }
    return nullptr;
}

void CLadder::OpenStep() {
    // Only the number moves here. The first logged edit of the step does the discarding, which
    // clearing stepOpen_ makes it do once more.
    ++currentStep_;
    stepOpen_ = 0;
}

bool CLadder::CanRedo() const {
    // Steps rise along the log, so the last record tells whether anything lies beyond the current
    // step.
    return !undoLog_.empty() && undoLog_.back().step > currentStep_;
}

// Exchanges the stored text with the one in the argument, so that running the same record again
// restores the former text. Returns the element's walk index for the undo record, or NoTextTarget
// when nothing was changed.
qint32 CLadder::SwapText(qint32 operation, LdUndoRecord& argument) {
    LdNetwork* network = argument.networks.empty() ? nullptr : argument.networks.front();
    QString* target = nullptr;
    qint32 elementIndex = argument.elementIndex;
    // A missing index becomes -1, which the bounds check below turns down.
    const qint32 operandIndex = argument.indices.value(0, -1);
    if (operation == static_cast<qint32>(LdEditOp::SetProgramComment)) {
        target = &programComment_;
    } else if (network != nullptr && NetworkIndex(network) < networks_.size()) {
        if (operation == static_cast<qint32>(LdEditOp::SetNetworkTitle)) {
            target = &network->title;
        } else if (operation == static_cast<qint32>(LdEditOp::SetNetworkComment)) {
            target = &network->comment;
        } else {
            // The element is kept by its walk index, never by its address.
            if (argument.element != nullptr)
                elementIndex = ElementWalkIndex(network->root.get(), argument.element);
            LdElement* element = ElementAtWalkIndex(network->root.get(), elementIndex);
            if (element != nullptr && operandIndex >= 0 && operandIndex < element->operands.size())
                target = &element->operands[operandIndex].text;
        }
    }
    if (target == nullptr) return NoTextTarget;
    std::swap(*target, argument.text);
    // The stored line counts belong to the old text and have to be measured again after the swap,
    // on undo and redo as well.
    if (operation == static_cast<qint32>(LdEditOp::SetProgramComment))
        programCommentLines_ = MeasureTextLines(programComment_, CommentWidth(), metrics_);
    if (operation == static_cast<qint32>(LdEditOp::SetNetworkComment))
        network->commentLines = MeasureTextLines(network->comment, CommentWidth(), metrics_);
    return elementIndex;
}

// Compares addresses without reading through `network`, and returns the size of the list when it
// is not there; callers test for that before they use the pointer.
std::size_t CLadder::NetworkIndex(const LdNetwork* network) const {
    for (std::size_t i = 0; i < networks_.size(); ++i) {
        if (networks_[i].get() == network) return i;
    }
    return networks_.size();
}

void CLadder::ClearAll() {
    // No step lies below the smallest number, so this empties the whole log. It goes first because
    // its records point at the networks freed next.
    DiscardRedoRecords(std::numeric_limits<qint32>::min());
    FreeNetworks(networks_);
}

bool CLadder::Execute(qint32 operation, LdUndoRecord& argument, bool log, const CInsLib& insLib) {
    // The anchor can name nodes of a graph this edit is about to replace or free.
    anchorBlock_ = {};
    if (log && stepOpen_ == 0) {
        // Records at the current number go too, not just later ones. After undoing step 5 and
        // opening a new step, the number is 5 again and the undone records from 5 upwards are
        // dropped.
        DiscardRedoRecords(currentStep_);
        if (currentStep_ >= MaxSteps) {
            // At the limit, step 0 is dropped and the others move down by one, so the current
            // number has to follow. With MaxSteps reached, the new edit is filed under MaxSteps -
            // 1.
            DiscardOldestRecords(0);
            --currentStep_;
        }
        // Further edits of this step skip the discarding, which would otherwise remove the records
        // the step has just filed.
        stepOpen_ = 1;
    }
    modified_ = true;
    switch (static_cast<LdEditOp>(operation)) {
        case LdEditOp::NewProgram: {
            ClearAll();
            std::unique_ptr<LdNetwork> network = NewNetwork(insLib, metrics_);
            if (log) {
                LdUndoRecord record;
                record.step = currentStep_;
                // Filed as an insertion, so undo takes the new network out of the list. The old
                // program is already gone with the log and does not come back.
                record.operation = static_cast<qint32>(LdEditOp::InsertNetworks);
                record.networks = {network.get()};
                record.indices = {0};
                undoLog_.push_back(std::move(record));
            }
            networks_.push_back(std::move(network));
            break;
        }
        case LdEditOp::ClearAll:
            // No record is filed, and the earlier ones are dropped with the networks, so this
            // cannot be undone.
            ClearAll();
            break;
        case LdEditOp::SetProgramComment:
        case LdEditOp::SetNetworkTitle:
        case LdEditOp::SetNetworkComment:
        case LdEditOp::SetOperandText: {
            const qint32 elementIndex = SwapText(operation, argument);
            if (elementIndex == NoTextTarget) break;
            if (log) {
                LdUndoRecord record;
                record.step = currentStep_;
                record.operation = operation;
                record.networks = argument.networks;
                record.indices = argument.indices;
                record.elementIndex = elementIndex;
                // After the swap the argument holds the text from before the edit, which is what
                // undo has to put back.
                record.text = argument.text;
                undoLog_.push_back(std::move(record));
            }
            break;
        }
        case LdEditOp::ReplaceBlock:
        case LdEditOp::InsertSeriesBefore:
        case LdEditOp::InsertSeriesAfter:
        case LdEditOp::InsertParallelBelow:
        case LdEditOp::InsertParallelAbove:
        case LdEditOp::DeleteBlock:
        case LdEditOp::InsertBlockParallelAbove:
        case LdEditOp::InsertBlockParallelBelow:
        case LdEditOp::InsertBlockSeriesBefore:
        case LdEditOp::InsertBlockSeriesAfter:
            ApplyGraphEdit(operation, argument, log);
            break;
        case LdEditOp::InsertNetworks:
        case LdEditOp::DeleteNetworks: {
            LdUndoRecord record;
            record.step = currentStep_;
            record.operation = operation;
            // These are plain pointers. For an insertion the networks are owned by the argument
            // until InsertNetworks moves them into the list, and the record merely remembers which
            // they were.
            record.networks = argument.networks;
            record.indices = argument.indices;
            if (operation == static_cast<qint32>(LdEditOp::InsertNetworks)) {
                InsertNetworks(argument);
            } else {
                // Logged: the record owns the deleted networks; unlogged: the
                // caller's argument does.
                DeleteNetworks(log ? record : argument);
            }
            if (log) undoLog_.push_back(std::move(record));
            break;
        }
        case LdEditOp::EnableNetworks:
        case LdEditOp::DisableNetworks: {
            const bool disable = operation == static_cast<qint32>(LdEditOp::DisableNetworks);
            LdUndoRecord record;
            record.step = currentStep_;
            record.operation = operation;
            record.networks = argument.networks;
            for (LdNetwork* network : argument.networks) {
                // The state before, so that undo gives back exactly that state
                // even for a network that was already enabled or disabled.
                record.indices.append((network->flags & LdNetwork::Disabled) != 0 ? 1 : 0);
                if (disable)
                    network->flags |= LdNetwork::Disabled;
                else
                    network->flags &= ~LdNetwork::Disabled;
            }
            if (log) undoLog_.push_back(std::move(record));
            break;
        }
    }
    // The result does not tell whether anything changed: an edit turned down for an unusable
    // target ends here as well.
    return true;
}

// Positions count in the list as the earlier entries have left it, so two neighbours go in with
// indices 1 and 2. The inserted networks become the selection.
void CLadder::InsertNetworks(LdUndoRecord& record) {
    ClearSelection(0, nullptr, false);
    for (std::size_t i = 0; i < record.networks.size(); ++i) {
        std::unique_ptr<LdNetwork> network = record.TakeNetwork(record.networks[i]);
        if (!network) continue;  // not owned here: already in a program
        // The position is clamped to the list: in a list of three, 7 means the end, and a negative
        // or missing index means the front.
        const std::size_t at =
            std::min<std::size_t>(std::max(record.indices.value(i, 0), 0), networks_.size());
        network->flags |= LdNetwork::Selected;
        networks_.insert(networks_.begin() + static_cast<std::ptrdiff_t>(at), std::move(network));
    }
}

// Positions count in the list as already shortened, so deleting the networks at 2 and 3 takes the
// indices 2 and 2.
void CLadder::DeleteNetworks(LdUndoRecord& record) {
    ClearSelection(0, nullptr, false);
    for (std::size_t i = 0; i < record.networks.size(); ++i) {
        const qint32 index = record.indices.value(i, -1);
        if (index < 0 || static_cast<std::size_t>(index) >= networks_.size() ||
            networks_[index].get() != record.networks[i])
            continue;  // a stale position: leave the list alone
        // The selection passes to the network that follows, or to the one before when the last is
        // deleted.
        if (static_cast<std::size_t>(index) + 1 < networks_.size())
            networks_[index + 1]->flags |= LdNetwork::Selected;
        else if (index > 0)
            networks_[index - 1]->flags |= LdNetwork::Selected;
        // In a run of deletions the previous round has selected this very network, so the flag is
        // cleared before it leaves the list.
        networks_[index]->flags &= ~LdNetwork::Selected;
        // The record now owns the network, at an unchanged address, so the pointers kept in
        // records still find it on undo.
        record.ownedNetworks.push_back(std::move(networks_[index]));
        networks_.erase(networks_.begin() + index);
    }
}

// --- Graph edits -------------------------------------------------------------

void CLadder::ApplyGraphEdit(qint32 operation, LdUndoRecord& argument, bool log) {
    // All checks come before the logging below, so an edit that is turned down leaves no record
    // and no moved tree. The network must be found in the list before its root is read.
    LdNetwork* network = argument.networks.empty() ? nullptr : argument.networks.front();
    if (network == nullptr || NetworkIndex(network) >= networks_.size() ||
        argument.blocks.isEmpty())
        return;
    LdBlock block = argument.blocks.front();
    if (!ValidTarget(network->root.get(), block)) return;
    const auto op = static_cast<LdEditOp>(operation);
    // The ranges here and below rely on the order of the LdEditOp values; a new operation placed
    // between them would be treated as one of the group.
    const bool placesBlock =
        op == LdEditOp::ReplaceBlock ||
        (op >= LdEditOp::InsertBlockParallelAbove && op <= LdEditOp::InsertBlockSeriesAfter);
    const bool placesElement =
        op >= LdEditOp::InsertSeriesBefore && op <= LdEditOp::InsertParallelAbove;
    if (placesBlock &&
        (argument.blocks.size() < 2 || !ValidDetached(argument.newBlock.get(), argument.blocks[1])))
        return;
    if (placesElement && !argument.newElement) return;
    if (log) {
        // The edit works on a copy; the tree before it stays in the record.
        // The target is found in the copy by walk order.
        const qint32 startIndex = NodeWalkIndex(network->root.get(), block.startNode);
        const qint32 endIndex = NodeWalkIndex(network->root.get(), block.endNode);
        LdUndoRecord record;
        record.step = currentStep_;
        record.operation = operation;
        record.networks = {network};
        record.savedRoot = std::move(network->root);
        network->root.reset(CopyNodeTree(record.savedRoot.get()));
        block.startNode = NodeAtWalkIndex(network->root.get(), startIndex);
        block.endNode = NodeAtWalkIndex(network->root.get(), endIndex);
        undoLog_.push_back(std::move(record));
    }
    switch (op) {
        case LdEditOp::ReplaceBlock:
            PlaceBlock(*network, block, std::move(argument.newBlock), argument.blocks[1]);
            break;
        case LdEditOp::DeleteBlock:
            DeleteBlock(*network, block);
            break;
        case LdEditOp::InsertBlockParallelAbove:
        case LdEditOp::InsertBlockParallelBelow:
        case LdEditOp::InsertBlockSeriesBefore:
        case LdEditOp::InsertBlockSeriesAfter: {
            // The entries follow the order of the four block operations, and the distance from
            // InsertBlockParallelAbove is the index: that operation itself gives 0 and so
            // InsertParallelAbove.
            static constexpr LdEditOp kPlaceholderOp[] = {
                LdEditOp::InsertParallelAbove, LdEditOp::InsertParallelBelow,
                LdEditOp::InsertSeriesBefore, LdEditOp::InsertSeriesAfter};
            auto placeholder = std::make_unique<LdElement>();
            placeholder->kind = static_cast<quint8>(LdElementKind::Contact);
            placeholder->mnemonic = QStringLiteral("LD");
            placeholder->code = 3840;
            // Moving the owner does not move the element, so this pointer still finds it once it
            // is in the graph.
            LdElement* raw = placeholder.get();
            PlaceElement(*network,
                         static_cast<qint32>(
                             kPlaceholderOp[operation - static_cast<qint32>(
                                                            LdEditOp::InsertBlockParallelAbove)]),
                         block, std::move(placeholder));
            PlaceBlock(*network, LocateElement(raw), std::move(argument.newBlock),
                       argument.blocks[1]);
            break;
        }
        default:
            PlaceElement(*network, operation, block, std::move(argument.newElement));
            break;
    }
    LayoutNetwork(*network, metrics_, op <= LdEditOp::InsertParallelAbove);
}

void CLadder::PlaceElement(LdNetwork& network, qint32 operation, LdBlock block,
                           std::unique_ptr<LdElement> element) {
    LdNode* const s = block.startNode;
    LdNode* const e = block.endNode;
    LdElement* x = element.get();
    // a to b are the block's places in the end node's incoming list, c to d those in the start
    // node's outgoing list. Both ends are included, hence the + 1 in the erasures.
    const qint32 a = block.firstIncoming;
    const qint32 b = block.lastIncoming;
    const qint32 c = block.firstOutgoing;
    const qint32 d = block.lastOutgoing;
    switch (static_cast<LdEditOp>(operation)) {
        case LdEditOp::InsertSeriesBefore: {
            // The new node takes over the block, and the element leads from the old start to it.
            // With outgoing p, q, r and c = d = 1, the start keeps p, x, r and the new node gets
            // q.
            auto* m = new LdNode;
            for (qint32 i = c; i <= d; ++i) {
                s->outgoing[i]->startNode = m;
                m->outgoing.push_back(std::move(s->outgoing[i]));
            }
            // The moved slots are null by now and must go before the insertion, which then puts
            // the element at the block's old place.
            s->outgoing.erase(s->outgoing.begin() + c, s->outgoing.begin() + d + 1);
            x->startNode = s;
            x->endNode = m;
            m->incoming.push_back(x);
            s->outgoing.insert(s->outgoing.begin() + c, std::move(element));
            break;
        }
        case LdEditOp::InsertSeriesAfter: {
            auto* m = new LdNode;
            x->startNode = m;
            if (s == nullptr) {
                // The empty network: the element alone, from a new left rail.
                x->endNode = nullptr;
                m->outgoing.push_back(std::move(element));
                network.root.reset(m);
                break;
            }
            if (e != nullptr) {
                // What entered the end node from the block now enters the new one, and the element
                // takes their place at position a, so the order of the other branches is kept.
                for (qint32 i = a; i <= b; ++i) {
                    e->incoming[i]->endNode = m;
                    m->incoming.push_back(e->incoming[i]);
                }
                e->incoming.erase(e->incoming.begin() + a, e->incoming.begin() + b + 1);
                x->endNode = e;
                e->incoming.insert(e->incoming.begin() + a, x);
            } else {
                // A block that runs to the rail: what reaches the rail in it now
                // reaches the new node.
                LdBlock own = block;
                // There is no incoming list for the rail, so the ends have to be found by going
                // through the block's elements.
                for (LdElement* inner : CollectBlockElements(own)) {
                    if (inner->endNode != nullptr) continue;
                    inner->endNode = m;
                    m->incoming.push_back(inner);
                }
                x->endNode = nullptr;
                // Nothing in the block ran to the rail, so nothing would lead to the new node. It
                // is deleted, and the element is freed with the parameter.
                if (m->incoming.empty()) {
                    delete m;
                    return;
                }
            }
            m->outgoing.push_back(std::move(element));
            break;
        }
        case LdEditOp::InsertParallelBelow:
        case LdEditOp::InsertParallelAbove: {
            const bool below = operation == static_cast<qint32>(LdEditOp::InsertParallelBelow);
            x->startNode = s;
            x->endNode = nullptr;
            // A contact rejoins at the end node, placed there on the same side of the block as at
            // the start. Anything else keeps a null end and runs to the rail.
            if (IsContact(*x) && e != nullptr) {
                x->endNode = e;
                e->incoming.insert(e->incoming.begin() + (below ? b + 1 : a), x);
            }
            // Below means after the block's last element, above means before its first: for a
            // block at 1 to 2, position 3 or position 1.
            s->outgoing.insert(s->outgoing.begin() + (below ? d + 1 : c), std::move(element));
            break;
        }
        default:
            break;
    }
}

// Puts the new block's own start and end nodes in the place of the old ones. All links from
// outside move over first, so the old start can then be freed as a tree that holds the old block
// alone.
void CLadder::PlaceBlock(LdNetwork& network, const LdBlock& block, LdNodeTree newBlock,
                         const LdBlock& put) {
    LdNode* const s = block.startNode;
    LdNode* const e = block.endNode;
    LdNode* const s2 = newBlock.release();
    LdNode* e2 = put.endNode;
    const qint32 c = block.firstOutgoing;
    const qint32 d = block.lastOutgoing;
    // S2 takes over what enters S and what leaves S outside the block.
    for (LdElement* in : s->incoming) {
        in->endNode = s2;
        s2->incoming.push_back(in);
    }
    s->incoming.clear();
    std::vector<std::unique_ptr<LdElement>> before;
    std::vector<std::unique_ptr<LdElement>> after;
    // The neighbours are split by side to keep their order: with outgoing p, q, r and q replaced,
    // p goes before the new block's elements and r after them.
    for (qint32 i = 0; i < static_cast<qint32>(s->outgoing.size()); ++i) {
        if (i >= c && i <= d) continue;
        s->outgoing[i]->startNode = s2;
        (i < c ? before : after).push_back(std::move(s->outgoing[i]));
    }
    // Moved-out slots are null; once they are erased, the old start holds just the elements to be
    // replaced.
    std::erase_if(s->outgoing, [](const auto& element) { return !element; });
    s2->outgoing.insert(s2->outgoing.begin(), std::make_move_iterator(before.begin()),
                        std::make_move_iterator(before.end()));
    for (auto& element : after)
        s2->outgoing.push_back(std::move(element));
    LdNode* orphan = nullptr;
    if (e != nullptr) {
        if (e2 == nullptr) {
            // The new block runs to the rail: a node of its own keeps what
            // followed the old block.
            e2 = new LdNode;
            orphan = e2;
        }
        const qint32 a = block.firstIncoming;
        const qint32 b = block.lastIncoming;
        std::vector<LdElement*> inBefore;
        std::vector<LdElement*> inAfter;
        for (qint32 i = 0; i < static_cast<qint32>(e->incoming.size()); ++i) {
            if (i >= a && i <= b) continue;
            e->incoming[i]->endNode = e2;
            (i < a ? inBefore : inAfter).push_back(e->incoming[i]);
        }
        // The old end keeps the incoming elements of the old block, while those of the neighbours
        // now end at the new node.
        std::vector<LdElement*> inBlock(e->incoming.begin() + a, e->incoming.begin() + b + 1);
        e->incoming = std::move(inBlock);
        e2->incoming.insert(e2->incoming.begin(), inBefore.begin(), inBefore.end());
        e2->incoming.insert(e2->incoming.end(), inAfter.begin(), inAfter.end());
        // What follows the old end must leave it before the delete below, which would otherwise
        // run on into the rest of the network.
        for (auto& out : e->outgoing) {
            out->startNode = e2;
            e2->outgoing.push_back(std::move(out));
        }
        e->outgoing.clear();
    }
    const bool wasRoot = network.root.get() == s;
    // The network lets go of the old start before it is deleted, or setting the new root would
    // free it again.
    if (wasRoot) network.root.release();
    // S now holds only the replaced elements, and E only their ends.
    DeleteNodeTree(s);
    if (wasRoot) network.root.reset(s2);
    // If no neighbour ended at the old end node, nothing leads to the node that stood in for it,
    // and what followed the old block is deleted with it.
    if (orphan != nullptr && orphan->incoming.empty()) DeleteNodeTree(orphan);
}

void CLadder::DeleteBlock(LdNetwork& network, const LdBlock& block) {
    LdNode* const s = block.startNode;
    LdNode* const e = block.endNode;
    // An empty network or a block without extent has nothing to remove.
    if (s == nullptr || s == e) return;
    // The block to select next is worked out while the graph is still whole, because the nodes
    // around the deleted one may be merged below.
    const LdBlock select = BlockAfterDelete(block);
    const qint32 a = block.firstIncoming;
    const qint32 b = block.lastIncoming;
    const qint32 c = block.firstOutgoing;
    const qint32 d = block.lastOutgoing;
    // These are plain pointers to elements about to be freed, so they leave the end node first.
    if (e != nullptr) e->incoming.erase(e->incoming.begin() + a, e->incoming.begin() + b + 1);
    std::vector<std::unique_ptr<LdElement>> removed;
    for (qint32 i = c; i <= d; ++i)
        removed.push_back(std::move(s->outgoing[i]));
    s->outgoing.erase(s->outgoing.begin() + c, s->outgoing.begin() + d + 1);
    // The removed elements that ended at E no longer do.
    for (auto& element : removed) {
        // With a null end the tree delete stops here and does not go on into the part of the
        // network that stays.
        if (element->endNode == e) element->endNode = nullptr;
    }
    LdNode* gone = nullptr;
    if (s->outgoing.empty()) {
        // Nothing leaves the start any more, so it merges into the end: what entered it now enters
        // the end at the block's old place, or runs to the rail if there is no end.
        for (LdElement* in : s->incoming)
            in->endNode = e;
        if (e != nullptr)
            e->incoming.insert(e->incoming.begin() + a, s->incoming.begin(), s->incoming.end());
        s->incoming.clear();
        gone = s;
        if (network.root.get() == s) {
            // The old root is released, not reset, because it is deleted further down. A null end
            // leaves the network empty.
            network.root.release();
            network.root.reset(e);
        }
    } else if (e != nullptr && e->incoming.empty()) {
        // Nothing enters the end any more, so it merges into the start: what followed the block
        // leaves the start at the block's old place.
        for (auto& out : e->outgoing)
            out->startNode = s;
        s->outgoing.insert(s->outgoing.begin() + c, std::make_move_iterator(e->outgoing.begin()),
                           std::make_move_iterator(e->outgoing.end()));
        e->outgoing.clear();
        gone = e;
    }
    FreeElements(std::move(removed));
    // The merged node's lists have been emptied, so just the node goes. If both nodes stayed in
    // use this is null and does nothing.
    delete gone;
    // The block chosen before the delete names only nodes that survive it.
    if (select.startNode != nullptr && ValidTarget(network.root.get(), select)) SelectBlock(select);
}

// --- Undo and redo ---------------------------------------------------------------

void CLadder::UndoRecord(std::size_t index) {
    if (index >= undoLog_.size()) return;
    RevertOrApply(undoLog_[index], true);
}

void CLadder::RedoRecord(std::size_t index) {
    if (index >= undoLog_.size()) return;
    RevertOrApply(undoLog_[index], false);
}

// Runs a record in either direction. It keeps in the record whatever the other direction needs, so
// a step can be undone and redone repeatedly.
void CLadder::RevertOrApply(LdUndoRecord& record, bool undo) {
    modified_ = true;
    const auto op = static_cast<LdEditOp>(record.operation);
    switch (op) {
        case LdEditOp::SetProgramComment:
        case LdEditOp::SetNetworkTitle:
        case LdEditOp::SetNetworkComment:
        case LdEditOp::SetOperandText:
            // The swap puts the other text back.
            (void)SwapText(record.operation, record);
            break;
        case LdEditOp::InsertNetworks:
        case LdEditOp::DeleteNetworks: {
            // The direction flips on undo: an insertion is undone by deleting, a deletion by
            // inserting.
            const bool insert = (op == LdEditOp::InsertNetworks) != undo;
            if (!undo) {
                if (insert)
                    InsertNetworks(record);
                else
                    DeleteNetworks(record);
                break;
            }
            // Undo runs the other operation over the entries from the last to
            // the first.
            for (std::size_t k = record.networks.size(); k-- > 0;) {
                // A record with a single entry makes the shared methods work in reverse order.
                // Deletions at 2 and 2 are undone by putting the second network back at 2 and then
                // the first at 2, which pushes the second to 3.
                LdUndoRecord one;
                one.networks = {record.networks[k]};
                one.indices = {record.indices.value(static_cast<qsizetype>(k), -1)};
                if (insert) {
                    one.ownedNetworks.push_back(record.TakeNetwork(record.networks[k]));
                    InsertNetworks(one);
                } else {
                    DeleteNetworks(one);
                    // The networks taken out go back to the lasting record; left in the temporary
                    // one they would be freed, and redo could not insert them.
                    for (auto& network : one.ownedNetworks)
                        record.ownedNetworks.push_back(std::move(network));
                }
            }
            break;
        }
        case LdEditOp::NewProgram:
        case LdEditOp::ClearAll:
            // The record of a conversion: it is step 0 and never taken back.
            break;
        case LdEditOp::EnableNetworks:
        case LdEditOp::DisableNetworks: {
            const bool disableAll = op == LdEditOp::DisableNetworks;
            for (std::size_t i = 0; i < record.networks.size(); ++i) {
                LdNetwork* network = record.networks[i];
                // Undo reads the saved state, where 1 means it was disabled; a missing entry
                // counts as the opposite of what the operation set. Redo sets the same state for
                // the whole list.
                const bool disable =
                    undo ? record.indices.value(static_cast<qsizetype>(i), disableAll ? 0 : 1) != 0
                         : disableAll;
                if (disable)
                    network->flags |= LdNetwork::Disabled;
                else
                    network->flags &= ~LdNetwork::Disabled;
            }
            break;
        }
        default: {
            if (record.networks.empty() || record.networks.front() == nullptr) break;
            LdNetwork& network = *record.networks.front();
            for (auto& each : networks_)
                each->flags &= ~LdNetwork::Selected;
            // A graph edit is undone and redone by the same swap: the record always holds the tree
            // that the network does not show.
            std::swap(network.root, record.savedRoot);
            LayoutNetwork(network, metrics_, undo);
            break;
        }
    }
}

bool CLadder::UndoStep() {
    // Step 0 is the floor, and an empty log after a conversion to text stands at -1, so neither
    // can be undone.
    if (currentStep_ <= 0) return false;
    anchorBlock_ = {};
    // Later records of a step build on the earlier ones, so they are taken back from the newest to
    // the oldest.
    for (std::size_t i = undoLog_.size(); i-- > 0;) {
        if (undoLog_[i].step == currentStep_) UndoRecord(i);
    }
    --currentStep_;
    stepOpen_ = 0;
    return true;
}

bool CLadder::RedoStep() {
    if (!CanRedo()) return false;
    anchorBlock_ = {};
    // The number moves first, because the records to run again carry the number of the step being
    // entered.
    ++currentStep_;
    for (std::size_t i = 0; i < undoLog_.size(); ++i) {
        if (undoLog_[i].step == currentStep_) RedoRecord(i);
    }
    // The next logged edit counts as the first of its step and again drops what lies on the redo
    // side.
    stepOpen_ = 0;
    return true;
}

// Drops the records from `step` upwards, including `step` itself. Going from the back suffices
// because the steps rise along the log.
void CLadder::DiscardRedoRecords(qint32 step) {
    // What a record owns on the redo side is freed with it: the networks of
    // an undone insertion, the saved tree of a graph edit.
    while (!undoLog_.empty() && undoLog_.back().step >= step)
        undoLog_.pop_back();
}

// Lowers the numbers of the records but not currentStep_, which the caller must lower by the same
// amount. With step 0, a record of step 3 becomes step 2.
void CLadder::DiscardOldestRecords(qint32 step) {
    std::size_t count = 0;
    while (count < undoLog_.size() && undoLog_[count].step <= step)
        ++count;
    undoLog_.erase(undoLog_.begin(), undoLog_.begin() + static_cast<std::ptrdiff_t>(count));
    // The dropped steps 0..step go; the next one becomes step 0. Lowering by
    // the dropped steps, not by the first remaining record's step, keeps the
    // current step pointing at the same records should a step have logged
    // nothing.
    for (LdUndoRecord& record : undoLog_)
        record.step -= step + 1;
}

// Builds the argument for one element and passes it to Execute. False means that the text did not
// parse or the mode is not 0 to 4; nothing has been changed or logged by then.
bool CLadder::InsertByText(LdNetwork& network, const LdBlock& block, const QString& text,
                           qint32 mode, bool log, const CInsLib& insLib) {
    std::unique_ptr<LdElement> element = ParseInstructionText(text, insLib, metrics_);
    if (!element) return false;
    // The mode is the index: 0 before, 1 below, 2 replace, 3 after, 4 above. Its order differs
    // from that of LdEditOp, so the number cannot be used as an operation.
    static constexpr LdEditOp kModeOp[] = {
        LdEditOp::InsertSeriesBefore, LdEditOp::InsertParallelBelow, LdEditOp::ReplaceBlock,
        LdEditOp::InsertSeriesAfter, LdEditOp::InsertParallelAbove};
    if (mode < 0 || mode > 4) return false;
    LdUndoRecord argument;
    argument.networks = {&network};
    argument.blocks = {block};
    if (kModeOp[mode] == LdEditOp::ReplaceBlock) {
        // A replacement needs a block with nodes of its own, so the element is wrapped in a
        // detached one. Its description must be the second entry of `blocks`, where ApplyGraphEdit
        // looks for it.
        LdBlock put;
        argument.newBlock = DetachElement(std::move(element), put);
        argument.blocks.append(put);
    } else {
        argument.newElement = std::move(element);
    }
    return Execute(static_cast<qint32>(kModeOp[mode]), argument, log, insLib);
}
