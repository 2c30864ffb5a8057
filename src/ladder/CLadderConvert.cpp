// The two conversions between a ladder body and an instruction-list body.

#include <unordered_set>

#include "ladder/CLadder.h"
#include "ladder/LadderTexts.h"
#include "ladder/LdEditOp.h"
#include "ladder/LdWalk.h"
#include "model/CInsLib.h"
#include "program/CILData.h"

namespace {

// The comment's lines: a line feed ends a line, and a line that already
// holds 80 characters is ended before the next character.
QStringList SplitComment(const QString& comment) {
    // With a width of 80, a line of 200 characters comes out as 80, 80 and 40, while one of
    // exactly 80 stays whole because the break waits for a further character.
    constexpr qsizetype kWidth = 80;
    QStringList lines;
    QString line;
    for (const QChar c : comment) {
        if (c == u'\n') {
            lines.append(line);
            line.clear();
            continue;
        }
        if (line.size() >= kWidth) {
            lines.append(line);
            line.clear();
        }
        line.append(c);
    }
    // The rest is appended even when empty, so "a" followed by a line feed gives two lines, "a"
    // and an empty one.
    lines.append(line);
    return lines;
}

// Replays instruction-list lines on a stack of open graph blocks.
class LadderBuilder {
public:
    LadderBuilder(LdNetworkList& networks, const CInsLib& insLib, const LdMetrics& metrics)
        : networks_(networks), insLib_(insLib), metrics_(metrics) {}
    // A null root counts no node as reached, so whatever is still in made_ is deleted; after
    // Finish the list is already empty.
    ~LadderBuilder() { FreeLooseNodes(nullptr); }
    LadderBuilder(const LadderBuilder&) = delete;
    LadderBuilder& operator=(const LadderBuilder&) = delete;

    // The mark waits for the next BeginNetwork, so it lands on the network that this line opens
    // or, failing that, on a later one.
    void Bookmark() { pendingBookmark_ = true; }
    void Line(const QString& mnemonic, const QString& text);
    void Finish() { CloseNetwork(); }

private:
    struct Block {
        // Start and end are the points a parallel branch is joined to, and end is also where the
        // next series element is attached.
        LdNode* start = nullptr;
        LdNode* end = nullptr;  // null: the part ends in an output
    };

    LdNode* NewNode() {
        // Until its network closes, a node is held by the raw pointer in made_; CloseNetwork then
        // gives it to the graph or deletes it.
        auto* node = new LdNode;
        made_.push_back(node);
        return node;
    }
    std::unique_ptr<LdElement> Make(const QString& text) {
        std::unique_ptr<LdElement> element = CLadder::ParseInstructionText(text, insLib_, metrics_);
        // Text the parser rejects becomes a call element holding the same text, so the line still
        // has a place in the graph.
        if (!element) element = CLadder::NewCallElement(text, {}, metrics_);
        return element;
    }
    // The start node owns the element through its outgoing list, and the end node gets a plain
    // pointer. A null end makes the element run to the rail.
    static LdElement* Place(std::unique_ptr<LdElement> element, LdNode* start, LdNode* end) {
        LdElement* raw = element.get();
        raw->startNode = start;
        raw->endNode = end;
        start->outgoing.push_back(std::move(element));
        if (end != nullptr) end->incoming.push_back(raw);
        return raw;
    }
    void BeginNetwork() {
        // The old network must be closed before blocks_ is cleared, because its root is the start
        // of the first block. lastOutput_ is left alone, since an ANB may have to resume the
        // network just closed.
        CloseNetwork();
        blocks_.clear();
        current_ = std::make_unique<LdNetwork>();
        if (pendingBookmark_) current_->flags |= LdNetwork::Bookmarked;
        pendingBookmark_ = false;
    }
    void EnsureOpen() {
        if (!current_) BeginNetwork();
        if (blocks_.empty()) {
            // The first block starts and ends at one node, so an AND form that comes without a
            // load still hangs its element on the root.
            LdNode* node = NewNode();
            blocks_.push_back({node, node});
        }
    }
    void CloseNetwork();
    // Frees the nodes made for the network that its graph does not reach
    // (none for a sound program); `root` null frees every one left.
    void FreeLooseNodes(const LdNode* root);

    LdNetworkList& networks_;
    const CInsLib& insLib_;
    const LdMetrics& metrics_;
    std::vector<Block> blocks_;
    std::vector<LdNode*> branches_;
    std::vector<LdNode*> made_;
    std::unique_ptr<LdNetwork> current_;
    LdElement* lastOutput_ = nullptr;
    bool newNetwork_ = true;
    bool pendingBookmark_ = false;
};

void LadderBuilder::CloseNetwork() {
    if (!current_) return;
    // The first block's start is the root. Blocks above it that were never joined are not reached
    // from there, and their nodes are freed as loose ones.
    LdNode* root = blocks_.empty() ? nullptr : blocks_.front().start;
    FreeLooseNodes(root);
    current_->root.reset(root);
    networks_.push_back(std::move(current_));
}

void LadderBuilder::FreeLooseNodes(const LdNode* root) {
    std::unordered_set<const LdNode*> reached;
    WalkNodes(root, [&](const LdNode& node) {
        reached.insert(&node);
        return false;
    });
    // Links between kept and dropped nodes are cut in a pass of their own. Deleting here already
    // would free elements that later rounds still read through the incoming lists.
    for (LdNode* node : made_) {
        if (reached.count(node)) continue;
        for (const auto& element : node->outgoing) {
            LdNode* end = element->endNode;
            if (end == nullptr || !reached.count(end)) continue;
            auto& in = end->incoming;
            in.erase(std::remove(in.begin(), in.end(), element.get()), in.end());
        }
        for (LdElement* in : node->incoming) {
            // An element that leaves a kept node for a dropped one is turned into one that runs to
            // the rail.
            if (in->startNode && reached.count(in->startNode)) in->endNode = nullptr;
        }
    }
    for (LdNode* node : made_) {
        if (!reached.count(node)) delete node;
    }
    // The remaining nodes now belong to the tree under the root, so the builder must forget them
    // or it would free them a second time.
    made_.clear();
}

void LadderBuilder::Line(const QString& mnemonic, const QString& text) {
    static const QStringList kAlone{"FOR", "DFOR", "NEXT", "LBL", "END",
                                    "RET", "RTMU", "NOP",  "RTMD"};
    auto replaced = [&](const QString& name) {
        // Everything from the first blank on is kept: for the text "AND X0" and the name "LD" the
        // result is "LD X0".
        const qsizetype blank = text.indexOf(u' ');
        return blank < 0 ? name : name + text.mid(blank);
    };
    if (CInsLib::IsLdForm(mnemonic) && mnemonic != u"INV") {
        // A load opens a network only after an output or when none is open. Otherwise it adds a
        // block to the stack, which a later ORB or ANB joins to the one below.
        if (newNetwork_ || !current_) BeginNetwork();
        newNetwork_ = false;
        LdNode* start = NewNode();
        LdNode* end = NewNode();
        Place(Make(text), start, end);
        blocks_.push_back({start, end});
        return;
    }
    if (CInsLib::IsOrForm(mnemonic)) {
        newNetwork_ = false;
        EnsureOpen();
        // The element spans the whole top block, from its start to its end, and so lies parallel
        // to everything gathered there so far.
        const Block& top = blocks_.back();
        Place(Make(replaced(CInsLib::OrToLd(mnemonic))), top.start, top.end);
        return;
    }
    if (CInsLib::IsAndForm(mnemonic) || mnemonic == u"INV") {
        newNetwork_ = false;
        EnsureOpen();
        const QString made = mnemonic == u"INV" ? text : replaced(CInsLib::AndToLd(mnemonic));
        Block* block = &blocks_.back();
        // After an output the series goes on from the point where that output branched off. In LD
        // X0, OUT Y0, AND X1, OUT Y1, the contact X1 starts at the node between X0 and Y0.
        if (block->end == nullptr) {
            block = &blocks_.front();
            block->end = lastOutput_ ? lastOutput_->startNode : block->start;
        }
        LdNode* end = NewNode();
        Place(Make(made), block->end, end);
        block->end = end;
        return;
    }
    if (kAlone.contains(mnemonic)) {
        BeginNetwork();
        // The instruction fills a network by itself, so the flag makes a following load open
        // another one.
        newNetwork_ = true;
        LdNode* start = NewNode();
        Place(Make(text), start, nullptr);
        blocks_.push_back({start, nullptr});
        return;
    }
    if (mnemonic == u"ORB" || mnemonic == u"ANB") {
        newNetwork_ = false;
        if (mnemonic == u"ANB" && blocks_.size() == 1 && lastOutput_ != nullptr &&
            !networks_.empty() && networks_.back()->root) {
            // The load before it began a network after an output: the rung
            // goes on from the point before that output.
            std::unique_ptr<LdNetwork> previous = std::move(networks_.back());
            networks_.pop_back();
            // The earlier network object is dropped once its root is taken over, so its bookmark
            // has to be carried across.
            current_->flags |= previous->flags & LdNetwork::Bookmarked;
            LdNode* root = previous->root.release();
            // The old root goes to the bottom of the stack, making it the root again at closing.
            // After LD X0, OUT Y0, LD X1, ANB, the join below hangs X1 on the node where Y0
            // starts.
            blocks_.insert(blocks_.begin(), Block{root, lastOutput_->startNode});
        }
        if (blocks_.size() < 2) return;
        const Block b2 = blocks_.back();
        blocks_.pop_back();
        Block& b1 = blocks_.back();
        // ORB joins the two starts, so the blocks lie in parallel; ANB joins the upper block's
        // start to the lower one's end, so they follow each other.
        LdNode* target = mnemonic == u"ORB" ? b1.start : b1.end;
        if (target == nullptr) return;
        for (auto& element : b2.start->outgoing) {
            element->startNode = target;
            target->outgoing.push_back(std::move(element));
        }
        // The emptied start node stays in made_ and is freed as a loose node when the network
        // closes.
        b2.start->outgoing.clear();
        if (mnemonic == u"ORB") {
            if (b2.end != nullptr && b1.end != nullptr && b2.end != b1.end) {
                for (LdElement* in : b2.end->incoming) {
                    in->endNode = b1.end;
                    b1.end->incoming.push_back(in);
                }
                b2.end->incoming.clear();
            }
        } else {
            b1.end = b2.end;
        }
        return;
    }
    if (mnemonic == u"MPS") {
        EnsureOpen();
        if (newNetwork_) {
            Block& first = blocks_.front();
            // After an output the top block has no end, so the branch point is the node that
            // output started from.
            first.end = lastOutput_ ? lastOutput_->startNode : first.start;
            branches_.push_back(first.end);
        } else {
            branches_.push_back(blocks_.back().end);
        }
        newNetwork_ = false;
        return;
    }
    if (mnemonic == u"MRD" || mnemonic == u"MPP") {
        newNetwork_ = false;
        EnsureOpen();
        if (branches_.empty()) return;
        // MRD returns to the saved point and keeps it, MPP also drops it. In LD X0, MPS, AND X1,
        // OUT Y0, MPP, OUT Y1, the output Y1 starts at X0's end, parallel to X1.
        blocks_.front().end = branches_.back();
        if (mnemonic == u"MPP") branches_.pop_back();
        return;
    }
    // Outputs and boxes.
    newNetwork_ = true;
    EnsureOpen();
    Block& top = blocks_.back();
    LdNode* start = top.end;
    // An output uses up the open end. In LD X0, OUT Y0, OUT Y1 the second output finds none and
    // shares the start node of the first.
    if (start != nullptr)
        top.end = nullptr;
    else
        start = lastOutput_ ? lastOutput_->startNode : top.start;
    lastOutput_ = Place(Make(text), start, nullptr);
}

}  // namespace

void CLadder::ConvertToIL(CILData& il, const CInsLib& insLib) {
    modified_ = true;
    static_cast<void>(CompileNetworks(true, insLib, nullptr, false, nullptr));
    const bool comments = SharedDisplay().networkCommentsShown;
    QStringList lines;
    for (std::size_t i = 0; i < networks_.size() && i < compiled_.size(); ++i) {
        const LdNetwork& network = *networks_[i];
        const auto& list = compiled_[i].list;
        // A network that compiled to no instructions leaves nothing in the text, not even its
        // title or comment.
        if (list.empty()) continue;
        // The header follows the network's first instruction on its line
        // (a line cannot hold the line feed that would end it).
        const QString header =
            LadderTexts::kNetworkHeader.arg(QString::number(i + 1), network.title);
        if (!network.comment.isEmpty() && comments) {
            for (const QString& line : SplitComment(network.comment))
                lines.append(QStringLiteral("//") + line);
        }
        const bool disabled = (network.flags & LdNetwork::Disabled) != 0;
        for (std::size_t k = 0; k < list.size(); ++k) {
            // Each instruction of a disabled network is written as a comment line, so the text
            // keeps it without running it.
            QString line = disabled ? QStringLiteral("//") : QString();
            line += list[k].mnemonic;
            for (const LdOperand& operand : list[k].operands)
                line += u'\t' + operand.text;
            if (k == 0) line += header;
            lines.append(line);
        }
    }
    FreeCompiledData();
    il.InitEmpty();
    il.InsertTextAtCaret(lines);
    il.SetAnchor(il.GetCaret());

    // The hit, the edit target and the anchor can name nodes of the graphs, and the undo log
    // refers to the networks, so they are cleared before the networks are freed.
    lastHit_ = {};
    editTarget_ = {};
    anchorBlock_ = {};
    undoLog_.clear();
    currentStep_ = -1;
    stepOpen_ = 0;
    FreeNetworks(networks_);
    scroll_ = {};
    modified_ = true;
}

void CLadder::ConvertFromIL(CILData& il, const CInsLib& insLib) {
    lastHit_ = {};
    editTarget_ = {};
    anchorBlock_ = {};
    modified_ = true;
    undoLog_.clear();
    FreeNetworks(networks_);
    FreeCompiledData();
    scroll_ = {};
    {
        LadderBuilder builder(networks_, insLib, metrics_);
        const qsizetype count = il.GetLineCount();
        for (qsizetype i = 0; i < count; ++i) {
            const ILLine& line = il.GetLine(i);
            if (line.flags & ILLine::kBookmark) builder.Bookmark();
            if (line.flags & ILLine::kNoInstruction) continue;
            // The builder compares with upper-case names such as "ORB", so the mnemonic is raised
            // first.
            const QString mnemonic = il.SplitLine(i).toUpper();
            if (mnemonic.isEmpty()) continue;
            QString text = mnemonic;
            for (const ILOperand& operand : il.GetLine(i).operands)
                text += u' ' + operand.text;
            builder.Line(mnemonic, text);
        }
        // A network joins the list when the next one begins; the last has no successor and needs
        // this call.
        builder.Finish();
    }
    // A program without instructions still gets one network, so the ladder is not left without
    // any.
    if (networks_.empty()) networks_.push_back(NewNetwork(insLib, metrics_));
    for (auto& network : networks_)
        LayoutNetwork(*network, metrics_, true);
    // The conversion is step 0: it cannot be undone.
    currentStep_ = 0;
    stepOpen_ = 0;
    LdUndoRecord record;
    record.step = 0;
    record.operation = static_cast<qint32>(LdEditOp::NewProgram);
    for (const auto& network : networks_)
        record.networks.push_back(network.get());
    record.indices = {-1};
    undoLog_.push_back(std::move(record));
    // The lines are emptied last, after their operands have been copied into the elements' text.
    il.InitEmpty();
}
