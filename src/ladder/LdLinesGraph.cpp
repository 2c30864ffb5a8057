/*
 * Rebuilds a network's node graph by feeding its instruction lines, in order, to a builder that
 * works on a stack of open blocks. AddLine sorts each line by mnemonic into opening, extending or
 * joining a block, saving or returning to a branch point, or adding an output. Nodes stay in the
 * builder's pool while joins rewire elements and leave emptied nodes behind. Finish comes last: it
 * separates the nodes that walks reach from the leftovers and hands the reached ones to the
 * returned tree.
 */
#include "ladder/LdLinesGraph.h"

#include <algorithm>
#include <unordered_map>

#include "ladder/CLadder.h"
#include "ladder/LadderTexts.h"
#include "ladder/LdWalk.h"
#include "model/CInsLib.h"

namespace {

struct Block {
    LdNode* start;
    LdNode* end;  // null: outputs only, to the right rail
};

class LinesGraphBuilder {
public:
    LinesGraphBuilder(const CInsLib& insLib, const LdMetrics& metrics)
        : insLib_(insLib), metrics_(metrics) {}

    // Exact names are tested before the LD, OR and AND forms, and whatever matches none of them is
    // tried as an output. The blank before the operands stays in rest_, so Make can append it to a
    // converted mnemonic: "OR X1" leaves " X1".
    void AddLine(const QString& line) {
        const QString text = line.trimmed();
        const qsizetype blank = text.indexOf(u' ');
        const QString mnemonic = blank < 0 ? text : text.left(blank);
        rest_ = blank < 0 ? QString() : text.mid(blank);
        const QString upper = mnemonic.toUpper();
        // The flag describes the directly preceding line only, so it is saved for MPS and cleared
        // before the dispatch, where AddOutput may set it again.
        const bool wasAfterOutput = afterOutput_;
        afterOutput_ = false;
        if (upper == u"ANB")
            JoinSeries();
        else if (upper == u"ORB")
            JoinParallel();
        else if (upper == u"MPS")
            PushBranch(wasAfterOutput);
        else if (upper == u"MRD" || upper == u"MPP")
            ReadBranch(upper == u"MPP");
        else if (upper == u"INV")
            blocks_.empty() ? OpenBlock(mnemonic) : Continue(mnemonic);
        else if (CInsLib::IsLdForm(mnemonic))
            OpenBlock(mnemonic);
        else if (CInsLib::IsOrForm(mnemonic))
            AddParallel(CInsLib::OrToLd(mnemonic));
        else if (CInsLib::IsAndForm(mnemonic))
            Continue(CInsLib::AndToLd(mnemonic));
        else
            AddOutput(mnemonic);
    }

    LdNodeTree Finish();

private:
    LdNode* NewNode() {
        pool_.push_back(std::make_unique<LdNode>());
        return pool_.back().get();
    }

    std::unique_ptr<LdElement> Make(const QString& mnemonic) const {
        return CLadder::ParseInstructionText(mnemonic + rest_, insLib_, metrics_);
    }

    static LdElement* Link(std::unique_ptr<LdElement> element, LdNode* start, LdNode* end) {
        LdElement* raw = element.get();
        raw->startNode = start;
        raw->endNode = end;
        start->outgoing.push_back(std::move(element));
        if (end != nullptr) end->incoming.push_back(raw);
        return raw;
    }

    void OpenBlock(const QString& mnemonic) {
        std::unique_ptr<LdElement> element = Make(mnemonic);
        if (!element) return;
        LdNode* start = NewNode();
        LdNode* end = NewNode();
        Link(std::move(element), start, end);
        blocks_.push_back({start, end});
    }

    void AddParallel(const QString& mnemonic) {
        if (blocks_.empty()) return;
        std::unique_ptr<LdElement> element = Make(mnemonic);
        if (!element) return;
        Link(std::move(element), blocks_.back().start, blocks_.back().end);
    }

    // Appends in series and moves the block's end to a new node. A block made of outputs alone has
    // no end yet, so the element goes on from the node where the last output starts.
    void Continue(const QString& mnemonic) {
        if (blocks_.empty()) return;
        Block* target = &blocks_.back();
        if (target->end == nullptr) {
            if (last_ == nullptr) return;
            blocks_.front().end = last_->startNode;
            target = &blocks_.front();
        }
        std::unique_ptr<LdElement> element = Make(mnemonic);
        if (!element) return;
        LdNode* end = NewNode();
        Link(std::move(element), target->end, end);
        target->end = end;
    }

    // LD A, LD B, ANB: blocks 1-2 and 3-4 become one block 1-4, with B now starting at node 2.
    // Node 3 stays in the pool without elements.
    void JoinSeries() {
        if (blocks_.size() < 2) return;
        const Block top = blocks_.back();
        Block& below = blocks_[blocks_.size() - 2];
        if (below.end == nullptr || top.end == nullptr || below.end == top.start) return;
        for (auto& element : top.start->outgoing) {
            element->startNode = below.end;
            below.end->outgoing.push_back(std::move(element));
        }
        // The moved-from entries are null, and Finish dereferences every entry in the outgoing
        // lists of all pooled nodes.
        top.start->outgoing.clear();
        below.end = top.end;
        blocks_.pop_back();
    }

    void JoinParallel() {
        if (blocks_.size() < 2) return;
        const Block top = blocks_.back();
        Block& below = blocks_[blocks_.size() - 2];
        // The top block's end node is given up by the join, so elements starting there would be
        // lost with it.
        if (below.end == nullptr || top.end == nullptr || !top.end->outgoing.empty() ||
            below.start == top.start || below.end == top.end)
            return;
        for (auto& element : top.start->outgoing) {
            element->startNode = below.start;
            below.start->outgoing.push_back(std::move(element));
        }
        top.start->outgoing.clear();
        for (LdElement* element : top.end->incoming) {
            element->endNode = below.end;
            below.end->incoming.push_back(element);
        }
        top.end->incoming.clear();
        blocks_.pop_back();
    }

    void PushBranch(bool wasAfterOutput) {
        if (blocks_.empty()) return;
        LdNode* node = blocks_.back().end;
        if (wasAfterOutput && last_ != nullptr) {
            node = last_->startNode;
            blocks_.front().end = node;
        }
        if (node != nullptr) branches_.push_back(node);
    }

    // LD X0, MPS, AND X1, OUT Y1, MPP, OUT Y2: MPS saves the node after X0, AND moves the block's
    // end past X1, and MPP moves it back, so Y2 starts where X1 does.
    void ReadBranch(bool pop) {
        if (blocks_.empty() || branches_.empty()) return;
        blocks_.front().end = branches_.back();
        if (pop) branches_.pop_back();
    }

    // The block's end does not move, so consecutive outputs share a start node. With no block
    // open, the output starts at a new node that becomes the graph's root.
    void AddOutput(const QString& mnemonic) {
        std::unique_ptr<LdElement> element = Make(mnemonic);
        if (!element) return;
        LdNode* start = nullptr;
        if (blocks_.empty()) {
            start = NewNode();
            blocks_.push_back({start, nullptr});
        } else {
            start = blocks_.back().end != nullptr ? blocks_.back().end
                                                  : (last_ ? last_->startNode : nullptr);
        }
        if (start == nullptr) return;
        last_ = Link(std::move(element), start, nullptr);
        afterOutput_ = true;
    }

    const CInsLib& insLib_;
    const LdMetrics& metrics_;
    std::vector<std::unique_ptr<LdNode>> pool_;
    std::vector<Block> blocks_;
    std::vector<LdNode*> branches_;
    // Stays valid through joins: they move the owning pointer, not the element, and update its
    // startNode.
    LdElement* last_ = nullptr;
    bool afterOutput_ = false;
    QString rest_;
};

[[noreturn]] void ThrowDamaged() {
    throw ArchiveError(ArchiveError::Kind::BadRecord, LadderTexts::kReadProgramFailed.toString());
}

LdNodeTree LinesGraphBuilder::Finish() {
    if (blocks_.empty()) return {};
    LdNode* root = blocks_.front().start;
    // OUT Y0, MPS and then an OR form arrive here: MPS makes the block end at its own start, so
    // the OR links that node to itself.
    if (!root->incoming.empty()) ThrowDamaged();
    // Number the nodes that walks reach, in the order they enter them; a node
    // entered twice means a loop.
    std::unordered_map<const LdNode*, std::size_t> order;
    std::vector<LdNode*> stack{root};
    order.emplace(root, 0);
    while (!stack.empty()) {
        LdNode* node = stack.back();
        stack.pop_back();
        for (auto it = node->outgoing.rbegin(); it != node->outgoing.rend(); ++it) {
            if (!DescendsInto(**it)) continue;
            if (!order.emplace((*it)->endNode, order.size()).second) ThrowDamaged();
            stack.push_back((*it)->endNode);
        }
    }
    // Detach what the walks never reach: it came from lines left unjoined.
    for (const auto& node : pool_) {
        const bool reached = order.count(node.get()) != 0;
        for (const auto& element : node->outgoing) {
            LdNode* end = element->endNode;
            if (end == nullptr) continue;
            const bool endReached = order.count(end) != 0;
            // A reached element now runs to the right rail, because its end node is freed with the
            // pool; an unreached one is struck from the list of a node that outlives it.
            if (reached && !endReached) {
                element->endNode = nullptr;
            } else if (!reached && endReached) {
                auto& in = end->incoming;
                in.erase(std::remove(in.begin(), in.end(), element.get()), in.end());
            }
        }
    }
    // Every element must lead to a node entered later, or the graph loops.
    for (const auto& [node, index] : order) {
        for (const auto& element : node->outgoing) {
            if (element->endNode != nullptr && order.at(element->endNode) <= index) ThrowDamaged();
        }
    }
    LdNodeTree tree;
    // Reached nodes leave the pool and belong to the tree through its root; the others are freed
    // with the builder. Releasing waits until the checks are done, so a throw leaves the pool
    // owning everything.
    for (auto& node : pool_) {
        if (order.count(node.get()) == 0) continue;
        LdNode* raw = node.release();
        if (raw == root) tree.reset(raw);
    }
    return tree;
}

}  // namespace

LdNodeTree BuildGraphFromLines(const QStringList& lines, const CInsLib& insLib,
                               const LdMetrics& metrics) {
    LinesGraphBuilder builder(insLib, metrics);
    for (const QString& line : lines)
        builder.AddLine(line);
    return builder.Finish();
}
