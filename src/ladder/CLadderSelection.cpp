/*
 * Turns a selection in a ladder graph into a block, moves and resizes that block, predicts it
 * after a deletion and scrolls to it. An LdBlock is a region between a start and an end node,
 * given by a range of the start's outgoing and a range of the end's incoming elements; a null end
 * node means the region runs to the rail. CollectBlockElements expands a block into elements, and
 * NormaliseBlock goes the other way by growing a block with GrowBlockParallel and GrowBlockSeries,
 * the latter calling NormaliseBlock again for the neighbouring step. The selection itself lives in
 * element flags and node marks, from which GetSelectionBlock rebuilds the block on demand.
 * CtrlArrow joins these parts: it shrinks or grows the current block, then clears the old marks
 * and sets new ones.
 */
#include <algorithm>

#include "ladder/CLadder.h"
#include "ladder/LdWalk.h"

namespace {

// The cast is needed because contains() on a list of non-const pointers takes a non-const pointer;
// only addresses are compared, the element is not changed.
bool Holds(const QList<LdElement*>& elements, const LdElement* element) {
    return elements.contains(const_cast<LdElement*>(element));
}

// An empty list gives false, so in ShrinkBlock an empty anchor never stops a step from being
// dropped.
bool HoldsAnyOf(const LdBlock& block, const QList<LdElement*>& elements) {
    if (elements.isEmpty()) return false;
    for (LdElement* element : CLadder::CollectBlockElements(block)) {
        if (Holds(elements, element)) return true;
    }
    return false;
}

// Gives -1 for an empty list, which lets the index loops run zero times and matches the -1 that
// GetSelectionBlock uses for a side without elements.
qint32 LastIndex(std::size_t size) {
    return static_cast<qint32>(size) - 1;
}

}  // namespace

// Lists the block's elements depth-first, upper branches before lower ones. A block without a
// start node, or whose start and end are the same node, has no elements. Callers take front() of
// the result as the block's first element.
QList<LdElement*> CLadder::CollectBlockElements(const LdBlock& block) {
    QList<LdElement*> elements;
    LdNode* start = block.startNode;
    if (start == nullptr || start == block.endNode) return elements;
    // Ranges are clamped to the elements the node really has, so a range of 0 to 5 on a node with
    // two outgoing elements reads only 0 and 1.
    const qint32 first = std::max(block.firstOutgoing, 0);
    const qint32 last = std::min(block.lastOutgoing, LastIndex(start->outgoing.size()));
    std::vector<LdElement*> pending;
    // Pushed from last to first because the stack hands out the newest entry first; the order of
    // the result then follows the outgoing order.
    for (qint32 i = last; i >= first; --i)
        pending.push_back(start->outgoing[i].get());
    // Depth-first, entering a node only through its last incoming element and
    // never beyond the block's end node.
    while (!pending.empty()) {
        LdElement* element = pending.back();
        pending.pop_back();
        elements.append(element);
        LdNode* next = element->endNode;
        // A null next node is the rail. Without the DescendsInto test, a node where two branches
        // join would be expanded twice and its followers listed twice.
        if (next == nullptr || next == block.endNode || !DescendsInto(*element)) continue;
        for (auto it = next->outgoing.rbegin(); it != next->outgoing.rend(); ++it)
            pending.push_back(it->get());
    }
    return elements;
}

// Only adds the flag. Elements selected earlier stay selected unless the caller clears them first,
// as CtrlArrow does with MarkSubtree.
void CLadder::SelectBlock(const LdBlock& block) {
    for (LdElement* element : CollectBlockElements(block))
        element->flags |= LdElement::Selected;
}

// Sets one state on the nodes and elements reached from `node`: nodes store `value` itself,
// elements only whether it is zero. Both callbacks return false so that the walk carries on to the
// end.
void CLadder::MarkSubtree(LdNode* node, quint8 value) {
    WalkGraph(
        node,
        [&](LdNode& n) {
            n.mark = value;
            return false;
        },
        [&](LdElement& e, std::size_t) {
            if (value != 0)
                e.flags |= LdElement::Selected | LdElement::BlockSelected;
            else
                e.flags &= static_cast<quint8>(~(LdElement::Selected | LdElement::BlockSelected));
            return false;
        });
}

// Despite its name it also selects: a nonzero value marks the networks and the header, zero clears
// them. `spare` is left wholly untouched, while `keep` limits the change to nodes and elements and
// leaves the network flags and the header state as they were.
void CLadder::ClearSelection(quint8 value, const LdNetwork* spare, bool keep) {
    for (auto& network : networks_) {
        if (network.get() == spare) continue;
        MarkSubtree(network->root.get(), value);
        if (keep) continue;
        if (value != 0)
            network->flags |= LdNetwork::Selected;
        else
            network->flags &= ~LdNetwork::Selected;
    }
    if (!keep) headerSelected_ = value != 0 ? 1 : 0;
}

// Finds the smallest block that holds the listed elements, starting from the block of the first
// one. The list is passed by value because it is used up as elements are taken in; it is done when
// the list is empty. On false, `block` may already hold a partly grown region, so callers must not
// use it then.
bool CLadder::NormaliseBlock(QList<LdElement*> elements, LdBlock& block) {
    if (elements.isEmpty() || elements.front() == nullptr) return false;
    // Further copies of the first element may remain in the list; the takeHeld call after this
    // removes them, so a list naming one element twice works.
    block = LocateElement(elements.takeFirst());
    // Removes what `grown` holds from the list; false when it holds none.
    auto takeHeld = [&](const LdBlock& grown) {
        // Comparing sizes tells whether anything was removed, whichever elements and however many
        // copies of them there were.
        const qsizetype before = elements.size();
        for (LdElement* held : CollectBlockElements(grown))
            elements.removeAll(held);
        return elements.size() != before;
    };
    (void)takeHeld(block);
    using Grow = bool (*)(LdBlock&);
    static constexpr Grow kPhases[] = {
        [](LdBlock& b) { return GrowBlockParallel(b, false); },
        [](LdBlock& b) { return GrowBlockParallel(b, true); },
        [](LdBlock& b) { return GrowBlockSeries(b, false); },
        [](LdBlock& b) { return GrowBlockSeries(b, true); },
    };
    // Ends because each round either removes a listed element or enlarges the block, and a block
    // that can grow no further returns false.
    while (!elements.isEmpty()) {
        // Passes up, down, left and right; each phase grows as long as a step
        // takes in listed elements, so the block stays the smallest region
        // that holds them (E and F of a chain D-E-F stay E and F).
        bool took = false;
        for (Grow grow : kPhases) {
            // Each step is tried on a copy, so one that takes in nothing listed leaves `block` as
            // it was. The copy is renewed from `block` after each accepted step.
            for (LdBlock trial = block; !elements.isEmpty() && grow(trial); trial = block) {
                if (!takeHeld(trial)) break;
                block = trial;
                took = true;
            }
        }
        // Start again with all four phases: a block that has just grown sideways may now be able
        // to grow up or down, or the reverse.
        if (took) continue;
        // No step takes in a listed element: the region must first take in
        // something between them (B to join A and C of A||B-C). The first
        // step that grows does so; none left means the elements make no
        // block.
        bool grew = false;
        for (Grow grow : kPhases) {
            if (grow(block)) {
                (void)takeHeld(block);
                grew = true;
                break;
            }
        }
        if (!grew) return false;
    }
    return true;
}

namespace {

// The smallest branch of `block`'s start node next to the block (below it when
// `down`, else above it) that forms a block of its own with the same end: the
// outgoing and incoming ranges widen away from the block until every node
// inside is entered from within and everything that ends at the end node lies
// in the incoming range. Widening only away from the block keeps this from
// ever looking at the block itself.
bool AdjacentBranch(const LdBlock& block, bool down, LdBlock& branch) {
    // Reads the start node unchecked; GrowBlockParallel has already turned away a null start and a
    // block that is a single node.
    LdNode* start = block.startNode;
    LdNode* end = block.endNode;
    const qint32 outCount = LastIndex(start->outgoing.size()) + 1;
    // Begins with the one element next to the block. For a block on outgoing 1 to 2, that is 3
    // when going down and 0 when going up.
    qint32 outFirst = down ? block.lastOutgoing + 1 : block.firstOutgoing - 1;
    qint32 outLast = outFirst;
    qint32 inFirst = -1;
    qint32 inLast = -1;
    if (outFirst < 0 || outFirst >= outCount) return false;
    if (end != nullptr) {
        // The incoming range begins next to the block's incoming range in the same way. For a
        // block that runs to the rail there is no end node, so both indexes stay -1.
        inFirst = inLast = down ? block.lastIncoming + 1 : block.firstIncoming - 1;
        if (inFirst < 0 || inFirst > LastIndex(end->incoming.size())) return false;
    }
    // Repeats until a pass widens nothing. Say the block has outgoing 0 and incoming 0, and the
    // elements at outgoing 1 and 2 meet at a node whose single follower is incoming 1. The first
    // pass sees an element from outside entering that node and widens to outgoing 1 to 2; the
    // second finds all of it held and returns outgoing 1 to 2, incoming 1 to 1.
    for (;;) {
        branch = {start, end, inFirst, inLast, outFirst, outLast};
        const QList<LdElement*> held = CLadder::CollectBlockElements(branch);
        bool widenOut = false;
        for (const LdElement* element : held) {
            const LdNode* next = element->endNode;
            if (next == nullptr) {
                if (end != nullptr) return false;  // a rail end inside a closed block
                continue;
            }
            if (next == end) {
                qint32 index = -1;
                for (qint32 k = 0; k <= LastIndex(end->incoming.size()); ++k) {
                    if (end->incoming[k] == element) index = k;
                }
                if (index >= inFirst && index <= inLast) continue;
                // Only away from the block may the range widen.
                if (down ? index < inFirst : index > inLast) return false;
                (down ? inLast : inFirst) = index;
                continue;
            }
            // An inner node entered by an element outside the region shows that the branch is
            // joined to a further one, which has to come along.
            for (const LdElement* in : next->incoming) {
                if (!held.contains(const_cast<LdElement*>(in))) widenOut = true;
            }
        }
        if (end != nullptr) {
            // The same test from the other side: each incoming element in the range must be
            // reachable from the outgoing range.
            for (qint32 k = inFirst; k <= inLast; ++k) {
                if (!held.contains(end->incoming[k])) widenOut = true;
            }
        }
        const LdBlock before{start, end, inFirst, inLast, outFirst, outLast};
        if (widenOut) {
            (down ? outLast : outFirst) += down ? 1 : -1;
            // Running out of outgoing elements means no closed branch exists in this direction.
            if (outFirst < 0 || outLast >= outCount) return false;
        }
        // `branch` holds the range this pass began with. If the incoming range moved meanwhile,
        // another pass must check the added elements before the result counts.
        if (!widenOut && before.firstIncoming == branch.firstIncoming &&
            before.lastIncoming == branch.lastIncoming)
            return true;
    }
}

}  // namespace

// Takes in the neighbouring branch between the same two nodes. Only the edge facing that branch
// moves, and on false `block` is unchanged.
bool CLadder::GrowBlockParallel(LdBlock& block, bool down) {
    LdNode* start = block.startNode;
    if (start == nullptr || start == block.endNode || block.firstOutgoing < 0) return false;
    LdBlock branch;
    if (!AdjacentBranch(block, down, branch)) return false;
    if (down) {
        block.lastOutgoing = branch.lastOutgoing;
        block.lastIncoming = branch.lastIncoming;
    } else {
        block.firstOutgoing = branch.firstOutgoing;
        block.firstIncoming = branch.firstIncoming;
    }
    return true;
}

// Takes in the whole series step before or after the block, which may itself be a group of
// parallel branches. `block` is written only once all checks have passed, so it is unchanged on
// false.
bool CLadder::GrowBlockSeries(LdBlock& block, bool right) {
    LdNode* start = block.startNode;
    LdNode* end = block.endNode;
    if (start == nullptr || start == end) return false;
    QList<LdElement*> neighbours;
    if (right) {
        // The block must cover all incoming elements of its end node. With A||B-C and only A in
        // the block, C also follows B, so C can't be added until B is in. The left side makes the
        // same demand on the start node's outgoing elements.
        if (end == nullptr || block.firstIncoming != 0 ||
            block.lastIncoming != LastIndex(end->incoming.size()) || end->outgoing.empty())
            return false;
        for (const auto& element : end->outgoing)
            neighbours.append(element.get());
    } else {
        if (block.firstOutgoing != 0 || block.lastOutgoing != LastIndex(start->outgoing.size()) ||
            start->incoming.empty())
            return false;
        for (LdElement* element : start->incoming)
            neighbours.append(element);
    }
    LdBlock grown;
    // The neighbours are joined into one block first, so that all branches leaving or entering the
    // shared node are added together.
    if (!NormaliseBlock(neighbours, grown)) return false;
    if (right) {
        // If joining them pulled in elements beyond the shared node, the neighbours are not a
        // plain step next to this block.
        if (grown.startNode != end) return false;
        block.endNode = grown.endNode;
        block.firstIncoming = grown.firstIncoming;
        block.lastIncoming = grown.lastIncoming;
    } else {
        if (grown.endNode != start) return false;
        block.startNode = grown.startNode;
        block.firstOutgoing = grown.firstOutgoing;
        block.lastOutgoing = grown.lastOutgoing;
    }
    return true;
}

// The opposite of growing: drops the step or branch at the side away from the movement, so
// direction 0 (right) drops the left one. It refuses when nothing would be left or when the
// dropped part holds an element of `anchor`. On false `block` is unchanged.
bool CLadder::ShrinkBlock(LdBlock& block, qint32 direction, const LdBlock& anchor) {
    LdNode* start = block.startNode;
    LdNode* end = block.endNode;
    if (start == nullptr || start == end) return false;
    const QList<LdElement*> anchored = CollectBlockElements(anchor);
    auto outgoingOf = [](LdNode* node, qint32 first, qint32 last) {
        QList<LdElement*> list;
        for (qint32 i = first; i <= last; ++i)
            list.append(node->outgoing[i].get());
        return list;
    };
    LdBlock sub;
    switch (direction) {
        case 0: {  // drop the leftmost series step
            // The outgoing range joined into a block is the first series step. If it already
            // reaches the block's end or the rail, it is the only step and must stay. For D-E-F it
            // is D, and the block then starts at the node between D and E.
            if (!NormaliseBlock(outgoingOf(start, block.firstOutgoing, block.lastOutgoing), sub) ||
                sub.endNode == end || sub.endNode == nullptr || HoldsAnyOf(sub, anchored))
                return false;
            block.startNode = sub.endNode;
            block.firstOutgoing = 0;
            // The new start node lies inside the block, so all of its outgoing elements belong to
            // it.
            block.lastOutgoing = LastIndex(sub.endNode->outgoing.size());
            return true;
        }
        case 2: {  // drop the rightmost series step
            if (end != nullptr) {
                QList<LdElement*> list;
                for (qint32 i = block.firstIncoming; i <= block.lastIncoming; ++i)
                    list.append(end->incoming[i]);
                if (!NormaliseBlock(list, sub)) return false;
            } else {
                // Walk the series steps from the start node to the one that
                // reaches the rail.
                if (!NormaliseBlock(outgoingOf(start, block.firstOutgoing, block.lastOutgoing),
                                    sub))
                    return false;
                // Each turn replaces `sub` by the step after it, so the last one found is the one
                // at the rail. The counter puts a bound on the walk.
                for (std::size_t guard = 0; sub.endNode != nullptr && guard < (1u << 20); ++guard) {
                    LdNode* next = sub.endNode;
                    if (!NormaliseBlock(outgoingOf(next, 0, LastIndex(next->outgoing.size())), sub))
                        return false;
                }
            }
            // A last step that begins at the block's own start node is the whole block.
            if (sub.startNode == start || sub.startNode == nullptr || HoldsAnyOf(sub, anchored))
                return false;
            block.endNode = sub.startNode;
            block.firstIncoming = 0;
            block.lastIncoming = LastIndex(sub.startNode->incoming.size());
            return true;
        }
        case 1:    // drop the top branch
        case 3: {  // drop the bottom branch
            const bool top = direction == 1;
            // A single branch can't be dropped. The incoming range is checked too, since branches
            // may join before the end node and leave only one element there.
            if (block.lastOutgoing <= block.firstOutgoing) return false;
            if (end != nullptr && block.lastIncoming <= block.firstIncoming) return false;
            // The outermost elements at both ends pin down the branch: for a chain A1-A2 they are
            // A1 and A2. A branch of one element lists it twice, which NormaliseBlock copes with.
            QList<LdElement*> branch{
                start->outgoing[top ? block.firstOutgoing : block.lastOutgoing].get()};
            if (end != nullptr)
                branch.append(end->incoming[top ? block.firstIncoming : block.lastIncoming]);
            if (!NormaliseBlock(branch, sub) || HoldsAnyOf(sub, anchored)) return false;
            if (top) {
                // The branch may have grown over its neighbours while being joined; if it reaches
                // the far edge, nothing of the block would remain. Otherwise a branch on outgoing
                // 0 of a block 0 to 2 leaves 1 to 2.
                if (sub.lastOutgoing >= block.lastOutgoing) return false;
                block.firstOutgoing = sub.lastOutgoing + 1;
                if (end != nullptr) block.firstIncoming = sub.lastIncoming + 1;
            } else {
                if (sub.firstOutgoing <= block.firstOutgoing) return false;
                block.lastOutgoing = sub.firstOutgoing - 1;
                if (end != nullptr) block.lastIncoming = sub.firstIncoming - 1;
            }
            return true;
        }
        default:
            return false;
    }
}

// Returns the first network, in list order, that is selected as a whole or has something marked in
// it; null if there is none. The last test also finds a network where a node is marked but no
// element.
LdNetwork* CLadder::GetCurrentNetwork() const {
    for (const auto& network : networks_) {
        if ((network->flags & LdNetwork::Selected) != 0) return network.get();
        if (FindFirstMarkedElement(network->root.get()) != nullptr) return network.get();
        if (GetSelectionBlock(*network).startNode != nullptr) return network.get();
    }
    return nullptr;
}

// A marked node wins over marked elements and gives a block whose start and end are that node;
// such a block holds no elements and can't grow or shrink. Marked elements that form no block give
// an empty result.
LdBlock CLadder::GetSelectionBlock(const LdNetwork& network) const {
    QList<LdElement*> elements;
    QList<LdNode*> nodes;
    CollectMarked(network.root.get(), elements, nodes);
    LdBlock block;
    if (!nodes.isEmpty()) {
        LdNode* node = nodes.front();
        block.startNode = block.endNode = node;
        block.firstIncoming = node->incoming.empty() ? -1 : 0;
        block.lastIncoming = LastIndex(node->incoming.size());
        block.firstOutgoing = node->outgoing.empty() ? -1 : 0;
        block.lastOutgoing = LastIndex(node->outgoing.size());
        return block;
    }
    if (elements.isEmpty() || !NormaliseBlock(elements, block)) return {};
    return block;
}

// A network selected as a whole yields an empty block, so block commands don't act on it.
LdBlock CLadder::GetCurrentBlock() const {
    const LdNetwork* network = GetCurrentNetwork();
    if (network == nullptr || (network->flags & LdNetwork::Selected) != 0) return {};
    return GetSelectionBlock(*network);
}

// Steps cell by cell from the given position until an element is found or the edge is reached.
// Directions are 0 right, 1 down, 2 left and 3 up. The step comes before the test, so the starting
// cell itself is not looked at.
LdElement* CLadder::FindElementInDirection(const LdNetwork& network, qint32 column, qint32 row,
                                           qint32 direction) {
    static constexpr qint32 kLastColumn = 12;
    for (;;) {
        switch (direction) {
            case 0:
                if (column >= kLastColumn) return nullptr;
                ++column;
                break;
            case 1:
                // LayoutRows leaves the index of the lowest occupied row in `rows`, not a count,
                // so that row is still looked at.
                if (row >= network.rows) return nullptr;
                ++row;
                break;
            case 2:
                if (column <= 0) return nullptr;
                --column;
                break;
            case 3:
                if (row <= 0) return nullptr;
                --row;
                break;
            default:
                return nullptr;
        }
        if (LdElement* found = FindElementAt(network.root.get(), column, row)) return found;
    }
}

// Predicts which block to select once `block` is deleted. It must run while the block is still in
// the graph, because it grows copies of it to find the neighbours, yet the indexes it returns are
// those valid after the deletion. An empty block means there is no suitable neighbour.
LdBlock CLadder::BlockAfterDelete(const LdBlock& block) {
    LdNode* start = block.startNode;
    LdNode* end = block.endNode;
    if (start == nullptr || start == end) return {};
    const bool allOut =
        block.firstOutgoing == 0 && block.lastOutgoing == LastIndex(start->outgoing.size());
    const bool allIn = end != nullptr && block.firstIncoming == 0 &&
                       block.lastIncoming == LastIndex(end->incoming.size());
    const qint32 removedOut = block.lastOutgoing - block.firstOutgoing + 1;
    const qint32 removedIn = end != nullptr ? block.lastIncoming - block.firstIncoming + 1 : 0;
    LdBlock grown = block;
    if (!allOut && allIn) {
        // E goes; its outgoing elements continue from S at the block's place.
        if (!GrowBlockSeries(grown, true)) return {};
        LdBlock result = grown;
        result.firstOutgoing = block.firstOutgoing;
        // With the block on outgoing 1 of S and two elements leaving E, those two take over
        // positions 1 and 2 of S.
        result.lastOutgoing = block.firstOutgoing + static_cast<qint32>(end->outgoing.size()) - 1;
        return result;
    }
    if (!allOut) {
        LdBlock below = block;
        if (GrowBlockParallel(below, true)) {
            LdBlock result = block;
            // Branches below move up by the number of removed elements. If outgoing 1 goes and the
            // branch below is outgoing 2, the result is 1 + 1 - 1 = 1 to 2 - 1 = 1.
            result.firstOutgoing = block.lastOutgoing + 1 - removedOut;
            result.lastOutgoing = below.lastOutgoing - removedOut;
            if (end != nullptr) {
                result.firstIncoming = block.lastIncoming + 1 - removedIn;
                result.lastIncoming = below.lastIncoming - removedIn;
            }
            return result;
        }
        LdBlock above = block;
        if (!GrowBlockParallel(above, false)) return {};
        LdBlock result = block;
        result.firstOutgoing = above.firstOutgoing;
        // Branches above the block keep their indexes, so nothing is subtracted here.
        result.lastOutgoing = block.firstOutgoing - 1;
        if (end != nullptr) {
            result.firstIncoming = above.firstIncoming;
            result.lastIncoming = block.firstIncoming - 1;
        }
        return result;
    }
    // All of S's outgoing elements go, and S with them.
    if (end == nullptr) {
        if (!GrowBlockSeries(grown, false)) return {};
        LdBlock result;
        result.startNode = grown.startNode;
        result.firstOutgoing = grown.firstOutgoing;
        result.lastOutgoing = grown.lastOutgoing;
        return result;
    }
    if (allIn) {
        LdBlock right = block;
        // The block was the entire connection between its two nodes. The step to its right is
        // preferred; only without one does the code go on to the left.
        if (GrowBlockSeries(right, true)) {
            LdBlock result = right;
            result.startNode = end;
            result.firstOutgoing = 0;
            result.lastOutgoing = LastIndex(end->outgoing.size());
            return result;
        }
    }
    if (!GrowBlockSeries(grown, false)) return {};
    LdBlock result;
    result.startNode = grown.startNode;
    result.firstOutgoing = grown.firstOutgoing;
    result.lastOutgoing = grown.lastOutgoing;
    result.endNode = end;
    result.firstIncoming = block.firstIncoming;
    // The elements that ended at S now end at E in the block's place. With the block on incoming 1
    // of E and two elements entering S, they become incoming 1 and 2.
    result.lastIncoming = block.firstIncoming + static_cast<qint32>(start->incoming.size()) - 1;
    return result;
}

// Moves or extends the selection by one step and returns the element to bring into view, or null
// if there is no block to start from. A block made from a marked node has no elements and so gives
// null.
LdElement* CLadder::CtrlArrow(qint32 direction) {
    LdBlock block;
    // While an operand part of an element is being edited, that element is the starting block, not
    // the marked selection. The range test depends on the order of the LdHitKind values.
    const bool fromEdit = editTarget_.element != nullptr &&
                          editTarget_.kind >= LdHitKind::FirstOperand &&
                          editTarget_.kind <= LdHitKind::OperandComment;
    block = fromEdit ? LocateElement(editTarget_.element) : GetCurrentBlock();
    if (CollectBlockElements(block).isEmpty()) return nullptr;
    LdNetwork* network = nullptr;
    for (auto& each : networks_) {
        if (CollectBlockElements(block).front() != nullptr && NodeInNetwork(*each, block.startNode))
            network = each.get();
    }
    if (network == nullptr) return nullptr;
    LdElement* const startElement = CollectBlockElements(block).front();
    using Grow = bool (*)(LdBlock&);
    static constexpr Grow kRight = [](LdBlock& b) { return GrowBlockSeries(b, true); };
    static constexpr Grow kLeft = [](LdBlock& b) { return GrowBlockSeries(b, false); };
    static constexpr Grow kDown = [](LdBlock& b) { return GrowBlockParallel(b, true); };
    static constexpr Grow kUp = [](LdBlock& b) { return GrowBlockParallel(b, false); };
    // For each direction, the growth wanted and the ones to try, in order, when it isn't possible
    // yet.
    struct Rule {
        Grow primary;
        Grow fallbacks[3];
    };
    static constexpr Rule kRules[] = {
        {kRight, {kDown, kUp, kLeft}},  // 0 right
        {kDown, {kRight, kLeft, kUp}},  // 1 down
        {kLeft, {kDown, kUp, kRight}},  // 2 left
        {kUp, {kRight, kLeft, kDown}},  // 3 up
    };
    // Must come before kRules is indexed with the direction.
    if (direction < 0 || direction > 3) return nullptr;
    LdBlock result = block;
    // Shrinking goes first: moving back towards the anchor gives up what was added before, and
    // only when that is refused does the block grow.
    if (!ShrinkBlock(result, direction, anchorBlock_)) {
        LdBlock trial = block;
        const Rule& rule = kRules[direction];
        bool grown = false;
        // Widens with a fallback until the wanted growth fits. With A selected in A||B-C and
        // direction right, C can't be added yet; growing down gives A||B, after which growing
        // right adds C.
        for (;;) {
            if (rule.primary(trial)) {
                grown = true;
                break;
            }
            bool applied = false;
            for (Grow fallback : rule.fallbacks) {
                if (fallback(trial)) {
                    applied = true;
                    break;
                }
            }
            if (!applied) break;
        }
        // If the wanted growth never fits, the fallback steps are thrown away and the selection
        // stays as it was.
        if (grown) result = trial;
    }
    // Clearing has to come before SelectBlock, which only adds flags, and after the new block has
    // been worked out.
    MarkSubtree(network->root.get(), 0);
    SelectBlock(result);
    // A block that runs to the rail has no end node to take an incoming element from, so the first
    // element of the old block is returned for it, except when moving left.
    const bool toRail = result.endNode == nullptr;
    switch (direction) {
        case 2:
            return result.startNode->outgoing[result.firstOutgoing].get();
        case 0:
            if (toRail) return startElement;
            return result.endNode->incoming[result.firstIncoming];
        default:
            if (toRail) return startElement;
            return result.startNode->outgoing[result.firstOutgoing].get();
    }
}

// Handles a single point; EnsureCursorVisible covers an element by calling it for two opposite
// corners. Returns whether a scroll position changed.
bool CLadder::EnsureRectVisible(qint32 x, qint32 y, qint32 clientWidth, qint32 clientHeight) {
    // At least 1, because it is used as a divisor.
    const qint64 unit = std::max(metrics_.unit, 1);
    auto ceilDiv = [](qint64 n, qint64 d) { return n >= 0 ? (n + d - 1) / d : -((-n) / d); };
    auto adjust = [&](qint64 point, qint64 extent, qint32& position, qint32 range) {
        const qint64 origin = qint64{position} * unit;
        qint64 next = position;
        if (point < origin + unit)
            next = ceilDiv(point, unit);
        else if (point > origin + extent - unit)
            next = ceilDiv(point - extent + unit, unit);
        // Positions run from 0 to range - 1; an empty range leaves only 0.
        next = std::clamp<qint64>(next, 0, std::max(range - 1, 0));
        const bool changed = next != position;
        position = static_cast<qint32>(next);
        return changed;
    };
    // Comes first because the clamping below reads the ranges from scroll_.
    UpdateScrollBars();
    // Both axes are stored before they are combined; inside one || expression, a vertical change
    // would skip the horizontal one.
    const bool vertical = adjust(y, clientHeight, scroll_.verticalPosition, scroll_.verticalRange);
    const bool horizontal =
        adjust(x, clientWidth, scroll_.horizontalPosition, scroll_.horizontalRange);
    return vertical || horizontal;
}

// Without an element the whole network is the target. Returns false if `network` isn't one of this
// ladder's networks, which is decided by address.
bool CLadder::EnsureCursorVisible(const LdNetwork& network, const LdElement* element,
                                  qint32 clientWidth, qint32 clientHeight) {
    std::size_t index = 0;
    while (index < networks_.size() && networks_[index].get() != &network)
        ++index;
    if (index >= networks_.size()) return false;
    const qint32 top = NetworkTop(index);
    if (element == nullptr) {
        // The bottom is handled before the top, so in a network taller than the window the top has
        // the last word.
        const bool bottom =
            EnsureRectVisible(0, top + NetworkHeight(network), clientWidth, clientHeight);
        const bool first = EnsureRectVisible(0, top - 10, clientWidth, clientHeight);
        return bottom || first;
    }
    // Columns and rows are cell positions from the layout, so that must be up to date. An element
    // at column 2 with width 3 spans leftMargin + 2 to leftMargin + 5 cell widths.
    const qint32 x = metrics_.leftMargin + element->column * metrics_.cellWidth;
    const qint32 y = ElementTop(index) + element->row * metrics_.cellHeight;
    const bool corner = EnsureRectVisible(x, y, clientWidth, clientHeight);
    const bool farCorner =
        EnsureRectVisible(x + element->width * metrics_.cellWidth,
                          y + element->height * metrics_.cellHeight, clientWidth, clientHeight);
    return corner || farCorner;
}

// An index out of range goes to the nearest network. If no element lies at the given cell, the
// network as a whole is scrolled to, and with `select` the old selection is still cleared.
void CLadder::ScrollToNetwork(qint32 index, qint32 column, qint32 row, bool select,
                              qint32 clientWidth, qint32 clientHeight) {
    if (networks_.empty()) return;
    index = std::clamp<qint32>(index, 0, LastIndex(networks_.size()));
    LdNetwork& network = *networks_[index];
    LdElement* element = FindElementAt(network.root.get(), column, row);
    if (select) {
        ClearSelection(0, nullptr, false);
        if (element != nullptr) element->flags |= LdElement::Selected;
    }
    (void)EnsureCursorVisible(network, element, clientWidth, clientHeight);
}

// Compares addresses only, so `node` is never read and null gives false.
bool CLadder::NodeInNetwork(const LdNetwork& network, const LdNode* node) {
    bool found = false;
    WalkNodes(network.root.get(), [&](const LdNode& n) {
        found = &n == node;
        // Returning true ends the walk at the match; going on would overwrite `found` with false
        // at the next node.
        return found;
    });
    return found;
}
