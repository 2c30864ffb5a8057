// The network compiler: every network's graph reduced to a tree of series
// and parallel blocks and emitted as stack-machine instructions.

#include <QHash>
#include <algorithm>
#include <array>
#include <optional>

#include "ladder/CLadder.h"
#include "ladder/LadderDiagnostics.h"
#include "ladder/LdElementKind.h"
#include "ladder/LdWalk.h"
#include "model/CInsLib.h"
#include "program/CProgram.h"
#include "program/CompileTexts.h"

namespace {

enum class Shape : quint8 { Leaf, Series, Parallel };

// The emission state of a block: the branch states of a parallel block whose
// branches need stack instructions, and the stack instruction emitted before
// a branch.
enum class Mark : quint8 {
    // The order of these values matters: IsBranchState and IsStackMark test ranges, so a new value
    // must go inside the right group. Branch states sit on a parallel block and say what its next
    // branch needs; stack marks sit on a branch and say what was emitted before it.
    None,
    PreMps,
    BranchMps,
    BranchMrd,
    BranchMrdAdded,
    BranchMpp,
    BranchMppAdded,
    StackMps,
    StackMrd,
    StackMpp,
};

bool IsBranchState(Mark mark) {
    return mark >= Mark::PreMps && mark <= Mark::BranchMppAdded;
}
bool IsStackMark(Mark mark) {
    return mark >= Mark::StackMps;
}

// Negative, so it can never be a node index. The right rail has no Node, and code must test for
// this value before using an end as an index.
constexpr qint32 kRail = -1;

// The stack instructions the emission adds (shared texts).
const QString kAnb = QStringLiteral("ANB");
const QString kOrb = QStringLiteral("ORB");
const QString kMps = QStringLiteral("MPS");
const QString kMrd = QStringLiteral("MRD");
const QString kMpp = QStringLiteral("MPP");

// An element of the network or a block of them, from node `start` to node
// `end` (kRail: the right rail). A leaf's `members` are its further outputs
// once it heads an output group.
struct Item {
    Shape shape = Shape::Leaf;
    Mark mark = Mark::None;
    // Filled in by ContainsOutput after the reduction; before that it says nothing, not even for a
    // leaf.
    bool containsOutput = false;
    qint32 start = 0;
    qint32 end = kRail;
    // Set for leaves only and null in blocks. It points into the editor's graph, which must not
    // change while the network is compiled.
    const LdElement* element = nullptr;
    std::vector<qint32> members;
};

// The lists hold indices into items_, not pointers, because that vector grows during the
// reduction. Their vertical order decides which items are neighbours for a parallel join.
struct Node {
    std::vector<qint32> in;   // items ending here, top to bottom
    std::vector<qint32> out;  // items starting here, top to bottom
};

bool IsOutputKind(const LdElement& element) {
    return element.kind == quint8(LdElementKind::Coil) ||
           element.kind == quint8(LdElementKind::Box);
}

// Puts the new id in the place of the old one, so the order from top to bottom is kept.
void ReplaceIn(std::vector<qint32>& list, qint32 from, qint32 to) {
    for (qint32& id : list) {
        if (id == from) {
            id = to;
            return;
        }
    }
}

void RemoveFrom(std::vector<qint32>& list, qint32 id) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == id) {
            list.erase(list.begin() + std::ptrdiff_t(i));
            return;
        }
    }
}

// Compiles one network. Reduction works on a worklist of nodes: a node with
// one incoming and one outgoing item joins them in series, adjacent outgoing
// items with the same end node join in parallel. Blocks are flattened as
// they form (a series block never holds a series block, nor a parallel one a
// parallel one), so the tree comes out in the form the emission expects. Each
// join removes an item, and a node is examined again only when a join
// touched it, so the work grows with the size of the network, not its square.
class NetworkCompiler {
public:
    explicit NetworkCompiler(const CInsLib& insLib) : insLib_(insLib) {}

    // Starts a network whose instructions go to `list`. The working lists
    // keep their memory from one network to the next.
    void Reset(std::vector<LdElement>& list) {
        // The compiler writes through this pointer until the next Reset, so the list must stay
        // where it is meanwhile.
        list_ = &list;
        items_.clear();
        // Only the nodes used by the last network are cleared. nodes_ itself never shrinks, so the
        // vectors inside keep their memory.
        for (std::size_t i = 0; i < nodeCount_; ++i) {
            nodes_[i].in.clear();
            nodes_[i].out.clear();
        }
        nodeCount_ = 0;
        alive_ = 0;
        tree_ = -1;
    }

    // Reads the graph; `onInv` is called for each misplaced INV.
    template <typename OnInv>
    void Collect(const LdNode* root, OnInv&& onInv) {
        // An empty network leaves no items. Reduce then succeeds, Emit does nothing, and the
        // instruction list stays empty.
        if (root == nullptr) return;
        // Nodes and elements are numbered by address through sorted lists.
        nodeIds_.clear();
        elementIds_.clear();
        WalkElements(root, [&](const LdElement& element) {
            // An INV is reported here when it is neither the first item leaving its start node nor
            // the first entering its end node. One that ends at the right rail has no end node and
            // is not judged here.
            if (element.mnemonic == u"INV" && element.endNode != nullptr &&
                element.startNode->outgoing.front().get() != &element &&
                element.endNode->incoming.front() != &element)
                onInv(element);
            Item item;
            item.element = &element;
            // An element's id is its position in items_. The leaves therefore come first, and the
            // blocks made later are added behind them.
            elementIds_.push_back({&element, qint32(items_.size())});
            items_.push_back(std::move(item));
            return false;
        });
        WalkNodes(root, [&](const LdNode& node) {
            nodeIds_.push_back({&node, 0});
            return false;
        });
        // The root stays node 0.
        std::sort(nodeIds_.begin() + 1, nodeIds_.end());
        // Sorted by address, so the incoming lists below can be turned into ids by binary search.
        std::sort(elementIds_.begin(), elementIds_.end());
        nodeCount_ = nodeIds_.size();
        if (nodes_.size() < nodeCount_) nodes_.resize(nodeCount_);
        // Numbers are given only after sorting, so a node's id is its index in both nodeIds_ and
        // nodes_.
        for (std::size_t i = 0; i < nodeCount_; ++i)
            nodeIds_[i].second = qint32(i);
        for (std::size_t i = 0; i < items_.size(); ++i) {
            Item& item = items_[i];
            item.start = NodeId(item.element->startNode);
            item.end = NodeId(item.element->endNode);
            // Items are added in walk order, which gives each outgoing list its order from top to
            // bottom.
            nodes_[std::size_t(item.start)].out.push_back(qint32(i));
        }
        // Incoming lists in the graph's order.
        for (std::size_t i = 0; i < nodeCount_; ++i) {
            for (const LdElement* in : nodeIds_[i].first->incoming) {
                const auto hit = std::lower_bound(elementIds_.begin(), elementIds_.end(),
                                                  std::pair<const LdElement*, qint32>{in, -1});
                // With -1 as the second part the search lands just before the real entry, whose id
                // is zero or more. An incoming element that was not collected is left out.
                if (hit != elementIds_.end() && hit->first == in)
                    nodes_[i].in.push_back(hit->second);
            }
        }
        alive_ = qint32(items_.size());
    }

    // False when the graph does not reduce to one block.
    bool Reduce() {
        // Every node starts on the worklist. The flag keeps a node from standing there twice, and
        // is cleared when the node is taken off, so a later join can queue it again.
        queued_.assign(nodeCount_, 1);
        std::vector<qint32>& work = work_;
        work.clear();
        for (std::size_t i = 0; i < nodeCount_; ++i)
            work.push_back(qint32(i));
        auto push = [&](qint32 node) {
            // The right rail is no node and nothing is joined across it.
            if (node == kRail || queued_[std::size_t(node)]) return;
            queued_[std::size_t(node)] = 1;
            work.push_back(node);
        };
        while (!work.empty() && alive_ > 1) {
            const qint32 v = work.back();
            work.pop_back();
            queued_[std::size_t(v)] = 0;
            // The parallel join comes first because it can bring the outgoing items down to one,
            // which makes the series join possible in the same visit.
            JoinParallel(v, push);
            Node& node = nodes_[std::size_t(v)];
            if (node.in.size() == 1 && node.out.size() == 1) JoinSeries(v, push);
        }
        if (items_.empty()) return true;
        // A bridge stays irreducible. With items from the root to A and to B, from A to B, and
        // from A and B to the rail, A has one item in and two out, B two in and one out. No rule
        // applies and five items are left.
        if (alive_ != 1) return false;
        tree_ = FindTop();
        return true;
    }

    // The order of the passes is fixed: grouping can replace the top of the tree and shorten
    // blocks, the output flags are then set on the final tree, and the emission reads both.
    void Emit() {
        if (tree_ < 0) return;
        tree_ = GroupOutputs(tree_);
        ContainsOutput(tree_);
        EmitItem(-1, tree_, 0);
    }

private:
    template <typename Push>
    void JoinParallel(qint32 v, Push&& push) {
        std::vector<qint32>& out = nodes_[std::size_t(v)].out;
        std::size_t i = 0;
        // Only neighbours with the same end are joined. With a and b ending at node 5 and c at
        // node 7, the list [a, b, c] becomes [P, c], and node 5 then sees P as its one incoming
        // item.
        while (i + 1 < out.size()) {
            const qint32 end = items_[std::size_t(out[i])].end;
            std::size_t j = i + 1;
            while (j < out.size() && items_[std::size_t(out[j])].end == end)
                ++j;
            if (j - i < 2) {
                ++i;
                continue;
            }
            // An item that is a parallel block already takes in its neighbours itself. Otherwise a
            // new block takes the first item's place in both nodes. Ids are used throughout, since
            // NewBlock may move items_.
            qint32 block = out[i];
            if (items_[std::size_t(block)].shape != Shape::Parallel) {
                block = NewBlock(Shape::Parallel, v, end);
                items_[std::size_t(block)].members.push_back(out[i]);
                if (end != kRail) ReplaceIn(nodes_[std::size_t(end)].in, out[i], block);
                out[i] = block;
            }
            // The new block replaces the first item one for one, so only the further ones lower
            // the count: joining three items takes alive_ down by two.
            for (std::size_t k = i + 1; k < j; ++k) {
                const qint32 member = out[k];
                Absorb(block, member, Shape::Parallel);
                if (end != kRail) RemoveFrom(nodes_[std::size_t(end)].in, member);
                --alive_;
            }
            out.erase(out.begin() + std::ptrdiff_t(i + 1), out.begin() + std::ptrdiff_t(j));
            // The end node has lost incoming items and may now have a single one, which allows a
            // series join there.
            push(end);
            ++i;
        }
    }

    template <typename Push>
    void JoinSeries(qint32 v, Push&& push) {
        Node& node = nodes_[std::size_t(v)];
        const qint32 first = node.in.front();
        const qint32 second = node.out.front();
        // The same item on both sides starts and ends at this node, so there is nothing to join it
        // with.
        if (first == second) return;
        const qint32 start = items_[std::size_t(first)].start;
        const qint32 end = items_[std::size_t(second)].end;
        qint32 block = first;
        // A series block on the left is simply extended to the right and keeps its start. Only a
        // new block has to be entered in the start node's outgoing list.
        if (items_[std::size_t(first)].shape != Shape::Series) {
            block = NewBlock(Shape::Series, start, end);
            items_[std::size_t(block)].members.push_back(first);
            ReplaceIn(nodes_[std::size_t(start)].out, first, block);
        }
        Absorb(block, second, Shape::Series);
        // Needed for an extended block, whose end was still the node now being removed.
        items_[std::size_t(block)].end = end;
        if (end != kRail) ReplaceIn(nodes_[std::size_t(end)].in, second, block);
        // The node now lies inside the block. With empty lists, a later visit to it from the
        // worklist does nothing.
        node.in.clear();
        node.out.clear();
        --alive_;
        // Both outer nodes are looked at again: at the start the longer block may now end at the
        // same node as its neighbour, and the end has a new incoming item.
        push(start);
        push(end);
    }

    // Adding to items_ may move it, so no Item reference may be held across this call.
    qint32 NewBlock(Shape shape, qint32 start, qint32 end) {
        Item block;
        block.shape = shape;
        block.start = start;
        block.end = end;
        items_.push_back(std::move(block));
        return qint32(items_.size() - 1);
    }

    // Adds `member` to `block`, or its members when it has the same shape.
    void Absorb(qint32 block, qint32 member, Shape shape) {
        Item& from = items_[std::size_t(member)];
        std::vector<qint32>& into = items_[std::size_t(block)].members;
        // A series [a, b] that takes in a series [c, d] becomes [a, b, c, d]; taking in a parallel
        // block P gives [a, b, P]. The emptied block stays in items_, but nothing refers to it any
        // more.
        if (from.shape == shape) {
            into.insert(into.end(), from.members.begin(), from.members.end());
            from.members.clear();
        } else {
            into.push_back(member);
        }
    }

    // The block left at the left rail: the first outgoing item of the root.
    qint32 FindTop() const { return nodes_.front().out.empty() ? -1 : nodes_.front().out.front(); }

    qint32 NodeId(const LdNode* node) const {
        if (node == nullptr) return kRail;
        // The root stands outside the sorted range, so it is tested on its own before the search.
        if (node == nodeIds_.front().first) return 0;
        const auto hit = std::lower_bound(nodeIds_.begin() + 1, nodeIds_.end(),
                                          std::pair<const LdNode*, qint32>{node, -1});
        return hit != nodeIds_.end() && hit->first == node ? hit->second : kRail;
    }

    bool IsOutputLeaf(qint32 id) const {
        const Item& item = items_[std::size_t(id)];
        // The shape is tested first because a block has no element to look at.
        return item.shape == Shape::Leaf && IsOutputKind(*item.element);
    }

    // Joins coils and boxes that follow each other in a parallel block into
    // output groups; returns what takes the item's place.
    qint32 GroupOutputs(qint32 id) {
        // The reference stays valid through the recursion, since no items are added once the
        // reduction is done.
        Item& item = items_[std::size_t(id)];
        if (item.shape == Shape::Leaf) return id;
        std::vector<qint32>& members = item.members;
        for (qint32& member : members)
            member = GroupOutputs(member);
        if (item.shape == Shape::Series) return id;
        std::size_t k = 0;
        while (k + 1 < members.size()) {
            // `k` stays put after a merge, so a whole run folds into its first output: [c1, c2,
            // c3] becomes c1 with the members c2 and c3. The group then needs the incoming result
            // only once.
            if (IsOutputLeaf(members[k]) && IsOutputLeaf(members[k + 1])) {
                Item& head = items_[std::size_t(members[k])];
                Item& follower = items_[std::size_t(members[k + 1])];
                head.members.push_back(members[k + 1]);
                head.members.insert(head.members.end(), follower.members.begin(),
                                    follower.members.end());
                follower.members.clear();
                members.erase(members.begin() + std::ptrdiff_t(k + 1));
            } else {
                ++k;
            }
        }
        // If the block was nothing but outputs, the group takes its place. It then stands directly
        // in the series and needs no branch instructions.
        return members.size() == 1 ? members.front() : id;
    }

    bool ContainsOutput(qint32 id) {
        Item& item = items_[std::size_t(id)];
        if (item.shape == Shape::Leaf) {
            item.containsOutput = IsOutputKind(*item.element);
            return item.containsOutput;
        }
        bool any = false;
        // The call stands left of || on purpose: every member must be visited to get its own flag,
        // even when an earlier one already had an output.
        for (const qint32 member : item.members)
            any = ContainsOutput(member) || any;
        items_[std::size_t(id)].containsOutput = any;
        return any;
    }

    // True when branch i + 1 is the last to fetch the saved result. That is the last branch, or an
    // output just before it: after MPP and the output, the last branch goes on with the same
    // result. Three branches A, coil, C therefore give MPS, A, MPP, coil, C.
    bool NextBranchTakesMpp(const Item& parent, std::size_t i) const {
        const std::size_t next = i + 1;
        const std::size_t n = parent.members.size();
        return next + 1 == n || (next + 2 == n && IsOutputLeaf(parent.members[next]));
    }

    Mark NextBranchState(const Item& parent, std::size_t i) const {
        return NextBranchTakesMpp(parent, i) ? Mark::BranchMpp : Mark::BranchMrd;
    }

    void Append(const LdElement& element, QString mnemonic) {
        LdElement& copy = list_->emplace_back();
        copy.column = element.column;
        copy.row = element.row;
        copy.width = element.width;
        copy.height = element.height;
        copy.kind = element.kind;
        copy.mnemonic = std::move(mnemonic);
        // The code is still that of the drawn element, even where the mnemonic has another form.
        // The check looks the record up by mnemonic and sets the code anew.
        copy.code = element.code;
        copy.flags = element.flags;
        copy.operands = element.operands;
    }

    void AppendStack(const QString& mnemonic) {
        // Added instructions have no place in the drawing and no operands, so the check never
        // looks for a drawn element to write back to.
        LdElement& made = list_->emplace_back();
        made.kind = quint8(LdElementKind::Box);
        made.mnemonic = mnemonic;
    }

    QString LibraryName(const LdElement& element) const {
        const InsRecord* record = insLib_.FindByCode(element.code);
        return record ? record->mnemonic : element.mnemonic;
    }

    void AppendOutputs(const Item& item, bool libraryNames) {
        // The head of the group comes first, then its further outputs, all driven by the same
        // result with no stack instruction between them.
        Append(*item.element, libraryNames ? LibraryName(*item.element) : item.element->mnemonic);
        for (const qint32 further : item.members) {
            const LdElement& element = *items_[std::size_t(further)].element;
            Append(element, libraryNames ? LibraryName(element) : element.mnemonic);
        }
    }

    void EmitItem(qint32 parentId, qint32 id, std::size_t i) {
        if (items_[std::size_t(id)].shape != Shape::Leaf) return EmitBlock(parentId, id, i);
        const Item& item = items_[std::size_t(id)];
        // The whole network is a single item, so there is no neighbour that could call for another
        // form and the library's name is used.
        if (parentId < 0) return AppendOutputs(item, true);
        Item& parent = items_[std::size_t(parentId)];
        const std::size_t n = parent.members.size();
        const LdElement& element = *item.element;
        if (IsOutputKind(element)) {
            if (parent.shape == Shape::Parallel &&
                (parent.mark == Mark::PreMps || parent.mark == Mark::BranchMrd ||
                 parent.mark == Mark::BranchMpp)) {
                // A first output uses the result directly, without MPS. With two branches the
                // second simply continues from it; with more, the next branch has to save the
                // result, which BranchMps asks for.
                if (i == 0) {
                    if (n > 2) parent.mark = Mark::BranchMps;
                } else if (parent.mark == Mark::BranchMrd) {
                    // The Added state tells EmitBlock that this output has fetched the saved
                    // result already, so the following branch does not fetch it again.
                    parent.mark = Mark::BranchMrdAdded;
                    AppendStack(kMrd);
                } else if (parent.mark == Mark::BranchMpp) {
                    parent.mark = Mark::BranchMppAdded;
                    AppendStack(kMpp);
                }
            }
            return AppendOutputs(item, false);
        }
        // A contact: its load form, then the form its place needs. A contact
        // kept in its series or parallel form is turned back first, so that
        // no contact is ever left out of the list.
        const std::array<QString, 3>& forms = ContactForms(element);
        // In a parallel block the first contact loads and the others take the OR form. In a series
        // the first loads too, unless the branch began at a stack mark: the result is then already
        // there and the contact must take the AND form.
        if (parent.shape == Shape::Parallel)
            Append(element, forms[i != 0 ? 2 : 0]);
        else
            Append(element, forms[i != 0 || IsStackMark(parent.mark) ? 1 : 0]);
    }

    // The load, series and parallel form of a contact, remembered per code.
    const std::array<QString, 3>& ContactForms(const LdElement& element) {
        const InsRecord* record = insLib_.FindByCode(element.code);
        if (record != nullptr) {
            // Only codes the library knows are remembered. For others the name comes from the
            // element itself, so the code alone would not identify the forms.
            const auto hit = contactForms_.constFind(element.code);
            if (hit != contactForms_.constEnd()) return *hit;
        }
        QString name = record ? record->mnemonic : element.mnemonic;
        // An AND or OR form is turned back into the load form first, because both other forms are
        // derived from that.
        if (CInsLib::IsAndForm(name))
            name = CInsLib::AndToLd(name);
        else if (CInsLib::IsOrForm(name))
            name = CInsLib::OrToLd(name);
        std::array<QString, 3> forms{name, CInsLib::LdToAnd(name), CInsLib::LdToOr(name)};
        if (record == nullptr) {
            // One slot serves all unknown codes. The returned reference holds only until the next
            // call.
            unknownForms_ = std::move(forms);
            return unknownForms_;
        }
        return *contactForms_.insert(element.code, std::move(forms));
    }

    void EmitBlock(qint32 parentId, qint32 id, std::size_t i) {
        auto emitMembers = [&] {
            const std::size_t count = items_[std::size_t(id)].members.size();
            for (std::size_t k = 0; k < count; ++k)
                EmitItem(id, items_[std::size_t(id)].members[k], k);
        };
        // The top block has nothing before it to be joined with, so it needs neither ANB nor ORB.
        if (parentId < 0) return emitMembers();
        Item& parent = items_[std::size_t(parentId)];
        Item& item = items_[std::size_t(id)];
        if (parent.shape == Shape::Series) {
            // Branches with outputs behind something in series all need the result from the left.
            // A block at the very start of its series is not marked, as there is no earlier result
            // to save.
            if (i >= 1 && item.shape == Shape::Parallel) {
                for (const qint32 member : item.members) {
                    if (items_[std::size_t(member)].containsOutput) {
                        item.mark = Mark::PreMps;
                        break;
                    }
                }
            }
            emitMembers();
            // A block without outputs leaves a result of its own, which ANB joins to the one
            // before. Contact a, then b parallel to c, then a coil gives: LD a, LD b, OR c, ANB,
            // coil.
            if (!items_[std::size_t(id)].containsOutput &&
                (i >= 1 || IsStackMark(items_[std::size_t(parentId)].mark)))
                AppendStack(kAnb);
            return;
        }
        const std::size_t n = parent.members.size();
        if (IsBranchState(parent.mark)) {
            // The first branch saves the incoming result, the middle ones read it with MRD, and
            // the last takes it off with MPP. Three branches give MPS, A, MRD, B, MPP, C.
            if (i == 0) {
                item.mark = Mark::StackMps;
                AppendStack(kMps);
                parent.mark = NextBranchState(parent, i);
            } else if (i + 1 == n) {
                // The mark is set even when no MPP is added here, because the result is available
                // either way and the branch's first contact must take the AND form.
                item.mark = Mark::StackMpp;
                if (parent.mark == Mark::BranchMpp) AppendStack(kMpp);
            } else if (parent.mark == Mark::BranchMps) {
                item.mark = Mark::StackMps;
                AppendStack(kMps);
                parent.mark = NextBranchState(parent, i);
            } else if (parent.mark == Mark::BranchMrd || parent.mark == Mark::BranchMrdAdded) {
                if (parent.mark == Mark::BranchMrd) AppendStack(kMrd);
                item.mark = Mark::StackMrd;
                parent.mark = NextBranchState(parent, i);
            } else if (parent.mark == Mark::BranchMpp || parent.mark == Mark::BranchMppAdded) {
                if (parent.mark == Mark::BranchMpp) AppendStack(kMpp);
                item.mark = Mark::StackMpp;
            }
        }
        emitMembers();
        // Each further branch without outputs is joined to those above it. Two branches a-b and
        // c-d give LD a, AND b, LD c, AND d, ORB.
        if (!items_[std::size_t(id)].containsOutput &&
            (i >= 1 || IsStackMark(items_[std::size_t(parentId)].mark)))
            AppendStack(kOrb);
    }

    const CInsLib& insLib_;
    std::vector<LdElement>* list_ = nullptr;
    std::vector<Item> items_;
    std::vector<Node> nodes_;
    // The number of nodes in the current network. nodes_ may be longer, kept from a larger one, so
    // loops must go by this count.
    std::size_t nodeCount_ = 0;
    std::vector<std::pair<const LdNode*, qint32>> nodeIds_;
    std::vector<std::pair<const LdElement*, qint32>> elementIds_;
    std::vector<qint32> work_;
    std::vector<char> queued_;
    // Depends only on the library, so Reset leaves it alone and all networks share it.
    QHash<quint16, std::array<QString, 3>> contactForms_;
    std::array<QString, 3> unknownForms_;
    // Items not yet joined into another. The reduction has succeeded when one is left.
    qint32 alive_ = 0;
    qint32 tree_ = -1;
};

}  // namespace

// Fills compiled_ with one entry per network, at the same index. The return value counts only
// misplaced INV elements; a network that does not reduce is just marked here, and LadderCheck::Run
// reports and counts it.
qint32 CLadder::CompileNetworks(bool includeDisabled, const CInsLib& insLib, CProgram* program,
                                bool contentVisible, OutputList* out) {
    FreeCompiledData();
    compiled_.resize(networks_.size());
    qint32 errors = 0;
    std::optional<LadderDiagnostics> diagnostics;
    // Without both a program and an output list the compile runs silently, and misplaced INV
    // elements are not counted either.
    if (program != nullptr && out != nullptr) diagnostics.emplace(*program, *out, contentVisible);
    NetworkCompiler compiler(insLib);
    for (std::size_t i = 0; i < networks_.size(); ++i) {
        const LdNetwork& network = *networks_[i];
        LdCompiledNetwork& compiled = compiled_[i];
        const bool disabled = (network.flags & LdNetwork::Disabled) != 0;
        // A network left out keeps its index with `compiled` unset, so the entries still line up
        // with networks_.
        if (disabled && !includeDisabled) continue;
        compiled.compiled = true;
        // The compiler keeps the address of this list. That holds because compiled_ got its full
        // size before the loop.
        compiler.Reset(compiled.list);
        compiled.list.reserve(16);
        compiler.Collect(network.root.get(), [&](const LdElement& element) {
            // A disabled network may be compiled on request but adds no errors.
            if (!diagnostics || disabled) return;
            diagnostics->Element(qint32(i), element,
                                 QStringView(CompileTexts::kInvPlacement).toString(), true);
            program->powerFlowError = true;
            ++errors;
        });
        if (!compiler.Reduce()) {
            // The list stays empty while `compiled` remains set, so the check still reaches this
            // network and can report it.
            compiled.reducible = false;
            continue;
        }
        compiler.Emit();
    }
    return errors;
}

void CLadder::FreeCompiledData() {
    // Ends the life of every compiled list, so no reference obtained from CompiledData may be used
    // afterwards.
    compiled_.clear();
}
