/*
 * Turns editing commands into undoable steps on the ladder program. A typical command asks its
 * Can... method, closes an open edit box, reads the selection, fills an LdUndoRecord, calls
 * OpenStep and then Execute, and ends with MarkModified and Changed. The inserting commands share
 * RunInsert for this, and text typed in a box goes through CloseEditBox to CommitText. Selection
 * lives as flags on networks and elements, and the edit target lives in the ladder, so pointers
 * held there are checked against the program before text is stored. The flag online_ blocks the
 * edits, while boxOpen_ tells whether the edit target means anything.
 */
#include "ladder/LdEditor.h"

#include <algorithm>

#include "ladder/CLadder.h"
#include "ladder/LadderTexts.h"
#include "ladder/LdBlockStore.h"
#include "ladder/LdDetachedElement.h"
#include "ladder/LdEditOp.h"
#include "ladder/LdEditorHost.h"
#include "ladder/LdElementKind.h"
#include "ladder/LdWalk.h"

namespace {

// The flag on the network itself means it is selected as a whole. A selection of elements inside
// it does not set this, so commands on blocks refuse such a network and commands on networks look
// for it.
bool IsWhole(const LdNetwork& network) {
    return (network.flags & LdNetwork::Selected) != 0;
}

// Gives -1 for an empty list, so a range that starts at 0 can never seem to cover it.
qint32 LastIndex(std::size_t size) {
    return static_cast<qint32>(size) - 1;
}

// TABs expanded to 8 columns, as comments are stored.
QString ExpandTabs(const QString& text) {
    QString out;
    qint32 column = 0;
    for (QChar c : text) {
        if (c == u'\t') {
            // Fills up to the next multiple of 8: a TAB at column 3 gives 5 spaces, one at column
            // 8 gives a full 8.
            const qint32 spaces = 8 - column % 8;
            out.append(QString(spaces, u' '));
            column += spaces;
        } else {
            out.append(c);
            // A line break restarts the count, because tab stops are measured from the start of
            // each line.
            column = (c == u'\n' || c == u'\r') ? 0 : column + 1;
        }
    }
    return out;
}

// Compares addresses and never reads `element`, so it can test a pointer kept from before an edit
// that may have removed the element.
bool ContainsElement(const LdNetwork& network, const LdElement* element) {
    if (element == nullptr) return false;
    return WalkElements(network.root.get(),
                        [&](const LdElement& each) { return &each == element; });
}

}  // namespace

LdEditor::LdEditor(CLadder& ladder, const CInsLib& insLib, LdEditorHost& host)
    : ladder_(ladder), insLib_(insLib), host_(host) {}

void LdEditor::Changed() {
    host_.Repaint();
}

void LdEditor::MarkModified() {
    // The notifier is optional, and calling an empty std::function would throw.
    if (modified_) modified_();
}

// Looks for the address without reading `network`. Besides giving the position, this tells whether
// a network remembered in an edit target still belongs to the program; null gives -1.
qint32 LdEditor::IndexOf(const LdNetwork* network) const {
    const auto& networks = ladder_.Networks();
    for (std::size_t i = 0; i < networks.size(); ++i) {
        if (networks[i].get() == network) return static_cast<qint32>(i);
    }
    return -1;
}

LdNetwork* LdEditor::CurrentNetwork() const {
    return ladder_.GetCurrentNetwork();
}

LdElement* LdEditor::WireElement(const LdNetwork& network) const {
    return CLadder::FindFirstMarkedElement(network.root.get());
}

// The old selection is cleared first, since clearing afterwards would also wipe the new mark. With
// a null `element` nothing stays selected and only the network is scrolled to.
void LdEditor::SelectOnly(LdNetwork& network, LdElement* element) {
    ladder_.ClearSelection(0, nullptr, false);
    if (element != nullptr) element->flags |= LdElement::Selected;
    ScrollIntoView(network, element);
}

void LdEditor::SelectNetworkOnly(LdNetwork& network) {
    ladder_.ClearSelection(0, nullptr, false);
    network.flags |= LdNetwork::Selected;
    ScrollIntoView(network, nullptr);
}

void LdEditor::ScrollIntoView(const LdNetwork& network, const LdElement* element) {
    (void)ladder_.EnsureCursorVisible(network, element, host_.ClientWidth(), host_.ClientHeight());
}

// --- Edit boxes ---------------------------------------------------------------

bool LdEditor::IsOperandBoxOpen() const {
    if (!boxOpen_) return false;
    const LdHitKind kind = ladder_.EditTarget().kind;
    // The range covers the box inputs and outputs too, as their kinds lie between those of the
    // first and second operand. It depends on the order of LdHitKind.
    return kind == LdHitKind::NetworkTitle ||
           (kind >= LdHitKind::FirstOperand && kind <= LdHitKind::SecondOperand);
}

bool LdEditor::IsCommentBoxOpen() const {
    if (!boxOpen_) return false;
    const LdHitKind kind = ladder_.EditTarget().kind;
    return kind == LdHitKind::ProgramComment || kind == LdHitKind::NetworkComment;
}

const LdHit& LdEditor::EditTarget() const {
    return const_cast<CLadder&>(ladder_).EditTarget();
}

bool LdEditor::ShowEditBox(const LdHit& target, qint32 selectionStart, qint32 selectionEnd) {
    QString text;
    switch (target.kind) {
        case LdHitKind::ProgramComment:
            text = ladder_.GetProgramComment();
            break;
        case LdHitKind::NetworkTitle:
            if (target.network == nullptr) return false;
            text = target.network->title;
            break;
        case LdHitKind::NetworkComment:
            if (target.network == nullptr) return false;
            text = target.network->comment;
            break;
        case LdHitKind::FirstOperand:
        case LdHitKind::SecondOperand:
        case LdHitKind::BoxInput:
        case LdHitKind::BoxOutput:
            // The index comes from an earlier hit, so it is checked against the operand list
            // before use.
            if (target.element == nullptr || target.operandIndex < 0 ||
                target.operandIndex >= target.element->operands.size())
                return false;
            text = target.element->operands[target.operandIndex].text;
            break;
        default:
            return false;
    }
    // A negative start stands for the whole text, and the end passed in is then ignored.
    if (selectionStart < 0) {
        selectionStart = 0;
        selectionEnd = static_cast<qint32>(text.size());
    }
    return ShowEditBoxWithText(target, text, selectionStart, selectionEnd);
}

bool LdEditor::ShowEditBoxWithText(const LdHit& target, const QString& text, qint32 selectionStart,
                                   qint32 selectionEnd) {
    // The old box must be closed before the target is replaced: CloseEditBox reads the ladder's
    // edit target to learn where the typed text belongs.
    if (boxOpen_) CloseEditBox();
    ladder_.EditTarget() = target;
    boxOpen_ = true;
    host_.ShowEditBox(target, text, selectionStart, selectionEnd);
    return true;
}

void LdEditor::CloseEditBox() {
    if (!boxOpen_) return;
    // Cleared before the host is called, so a nested call while the box is being hidden returns at
    // once and the text is not committed twice. The text is fetched before hiding, and the target
    // is copied before it is reset.
    boxOpen_ = false;
    const QString text = host_.EditBoxText();
    host_.HideEditBox();
    const LdHit target = ladder_.EditTarget();
    ladder_.EditTarget() = {};
    CommitText(target, text);
}

void LdEditor::CommitText(const LdHit& target, const QString& typed) {
    LdUndoRecord record;
    qint32 operation = -1;
    LdNetwork* network = target.network;
    // Rejects a null or removed network before the cases below read it. Only the program comment
    // does without a network.
    if (target.kind != LdHitKind::ProgramComment && IndexOf(network) < 0) return;
    switch (target.kind) {
        case LdHitKind::ProgramComment: {
            const QString text = ExpandTabs(typed);
            // Here and in the other cases the text is compared in the form in which it would be
            // stored. Unchanged text returns before OpenStep, so closing an untouched box leaves
            // no undo step and no modified flag.
            if (text == ladder_.GetProgramComment()) return;
            operation = static_cast<qint32>(LdEditOp::SetProgramComment);
            record.text = text;
            break;
        }
        case LdHitKind::NetworkComment: {
            const QString text = ExpandTabs(typed);
            if (text == network->comment) return;
            operation = static_cast<qint32>(LdEditOp::SetNetworkComment);
            record.text = text;
            break;
        }
        case LdHitKind::NetworkTitle: {
            const QString text = typed.trimmed();
            if (text == network->title) return;
            operation = static_cast<qint32>(LdEditOp::SetNetworkTitle);
            record.text = text;
            break;
        }
        case LdHitKind::FirstOperand:
        case LdHitKind::SecondOperand:
        case LdHitKind::BoxInput:
        case LdHitKind::BoxOutput: {
            // The element may have gone with an edit made while the box was
            // open; its text then has no place to go.
            if (!ContainsElement(*network, target.element)) return;
            if (target.operandIndex < 0 || target.operandIndex >= target.element->operands.size())
                return;
            QString text = typed.trimmed();
            // The placeholder is put in before the comparison, so emptying an operand that already
            // shows it counts as no change.
            if (text.isEmpty()) text = LadderTexts::kUnknownOperand.toString();
            if (text == target.element->operands[target.operandIndex].text) return;
            operation = static_cast<qint32>(LdEditOp::SetOperandText);
            record.text = text;
            record.element = target.element;
            record.indices = {target.operandIndex};
            break;
        }
        default:
            return;
    }
    if (network != nullptr) record.networks = {network};
    ladder_.OpenStep();
    (void)ladder_.Execute(operation, record, true, insLib_);
    MarkModified();
    Changed();
}

// Measures the text with its TABs expanded, as CommitText will store it, so the height fits the
// final comment. The count is set directly and not through Execute, so growing the box while
// typing makes no undo step. An unchanged count returns false without a repaint.
bool LdEditor::SetCommentLines(const LdHit& target, const QString& text) {
    const quint8 lines =
        CLadder::MeasureTextLines(ExpandTabs(text), ladder_.CommentWidth(), ladder_.Metrics());
    if (target.kind == LdHitKind::ProgramComment) {
        if (lines == ladder_.GetProgramCommentLines()) return false;
        ladder_.SetProgramCommentLines(lines);
    } else if (target.kind == LdHitKind::NetworkComment && IndexOf(target.network) >= 0) {
        if (lines == target.network->commentLines) return false;
        target.network->commentLines = lines;
    } else {
        return false;
    }
    Changed();
    return true;
}

QRect LdEditor::EditBoxRect(const LdHit& target) const {
    const LdMetrics& m = ladder_.Metrics();
    // A program comment needs no network; the index is then -1 and the top 0. Kinds that depend on
    // an element give an empty rectangle for a network that is not in the program.
    const qint32 index = IndexOf(target.network);
    const qint32 top = index >= 0 ? ladder_.NetworkTop(index) : 0;
    const qint32 right = m.networkWidth;
    switch (target.kind) {
        case LdHitKind::ProgramComment:
            // A QRect built from two points includes both corners, hence 5 below against 6 above.
            // With 3 lines of 16 pixels it runs from 6 to 53, which is exactly 48 pixels.
            return QRect(QPoint(m.leftMargin + 5, 6),
                         QPoint(right - 1, 5 + ladder_.GetProgramCommentLines() * m.textHeight));
        case LdHitKind::NetworkTitle:
            return QRect(m.leftMargin + 4 + m.titleLabelWidth, top,
                         right - (m.leftMargin + 4 + m.titleLabelWidth), m.unit);
        case LdHitKind::NetworkComment:
            return QRect(QPoint(m.leftMargin + 5, top + m.textHeight + 6),
                         QPoint(right - 1, top + m.textHeight + 5 +
                                               target.network->commentLines * m.textHeight));
        default:
            break;
    }
    const LdElement* element = target.element;
    if (element == nullptr || index < 0) return {};
    const qint32 x = m.leftMargin + element->column * m.cellWidth;
    const qint32 rowTop = ladder_.ElementTop(index) + element->row * m.cellHeight;
    // Shown device comments take one unit on the outer side of each operand: the first operand
    // moves down by it and the second moves up.
    const qint32 comment = m.deviceCommentsShown ? m.unit : 0;
    const qint32 inputs = CLadder::CountInputRows(*element);
    switch (target.kind) {
        case LdHitKind::FirstOperand:
            return QRect(x, rowTop + comment, element->width * m.cellWidth, m.unit);
        case LdHitKind::SecondOperand:
            return QRect(x, rowTop + m.cellHeight - m.unit - comment, element->width * m.cellWidth,
                         m.unit);
        case LdHitKind::BoxInput: {
            // The field starts one cell to the left of `left` and ends one unit to the right of
            // it, so it mostly lies outside the box. BoxOutput mirrors this on the right side.
            const qint32 left = x + 14 + m.boxTextMargin;
            return QRect(left - m.cellWidth,
                         rowTop + (target.operandIndex + m.cellHeightUnits) * m.unit,
                         m.cellWidth + m.unit, m.unit);
        }
        case LdHitKind::BoxOutput: {
            const qint32 boxRight = (element->column + element->width) * m.cellWidth +
                                    m.leftMargin - 14 - m.boxTextMargin;
            // Outputs follow the inputs in the operand list but are drawn from the top row again.
            // With 2 input rows, operand 3 is output row 1, level with input 1.
            const qint32 row = target.operandIndex - inputs;
            return QRect(boxRight - m.unit, rowTop + (row + m.cellHeightUnits) * m.unit,
                         m.cellWidth + m.unit, m.unit);
        }
        default:
            return {};
    }
}

// --- Enabling -------------------------------------------------------------------

bool LdEditor::CanInsertSeries() const {
    if (online_) return false;
    const LdNetwork* network = CurrentNetwork();
    if (network == nullptr || IsWhole(*network)) return false;
    return WireElement(*network) != nullptr ||
           ladder_.GetSelectionBlock(*network).startNode != nullptr;
}

// A parallel branch has to leave one node and join another, so an open-ended block and a single
// marked node are both refused.
bool LdEditor::CanInsertParallel() const {
    if (online_) return false;
    const LdNetwork* network = CurrentNetwork();
    if (network == nullptr || IsWhole(*network)) return false;
    const LdBlock block = ladder_.GetSelectionBlock(*network);
    return block.startNode != nullptr && block.endNode != nullptr &&
           block.startNode != block.endNode;
}

bool LdEditor::CanAddBranch() const {
    if (online_) return false;
    const LdNetwork* network = CurrentNetwork();
    if (network == nullptr || IsWhole(*network)) return false;
    LdBlock block = ladder_.GetSelectionBlock(*network);
    if (block.startNode == nullptr) return false;
    // A single marked node stands for all branches leaving it. The root is refused as a start,
    // since a branch added here has to leave a node further along the network.
    if (block.startNode == block.endNode) block = BranchesBlock(block.startNode);
    if (block.startNode == nullptr || block.startNode == network->root.get()) return false;
    if (block.endNode == nullptr || IsOnMainSeriesPath(block)) return true;
    // A block in the middle of a parallel circuit may fail the test while the full set of branches
    // from its start node passes. AddBranch widens the block in the same way, so the two must stay
    // in step.
    const LdBlock branches = BranchesBlock(block.startNode);
    return branches.startNode != nullptr &&
           (branches.endNode == nullptr || IsOnMainSeriesPath(branches));
}

bool LdEditor::CanInsertNetwork() const {
    return !online_ && !boxOpen_;
}

bool LdEditor::CanDelete() const {
    if (online_) return false;
    // While a box is open, deleting or cutting concerns the text in it and not the ladder
    // selection.
    if (boxOpen_) return host_.EditBoxHasSelectedText();
    const LdNetwork* network = CurrentNetwork();
    if (network == nullptr) return false;
    if (IsWhole(*network)) return true;
    if (WireElement(*network) != nullptr) return false;
    const LdBlock block = ladder_.GetSelectionBlock(*network);
    LdNode* start = block.startNode;
    LdNode* end = block.endNode;
    if (start == nullptr || start == end) return false;
    const LdNode* root = network->root.get();
    // True when the block takes every branch leaving its start node, so that nothing would be left
    // behind that node.
    const bool allOut =
        block.firstOutgoing == 0 && block.lastOutgoing == LastIndex(start->outgoing.size());
    // The block from the root to the open end is the whole content of the network, which cannot be
    // deleted as a block.
    if (start == root && end == nullptr) return false;
    // Here everything between the root and `end` would go, and the branches behind `end` would
    // have to start at the root. With two open-ended branches behind it the deletion is refused;
    // with exactly one it is allowed.
    if (start == root && end != nullptr && allOut && block.firstIncoming == 0 &&
        block.lastIncoming == LastIndex(end->incoming.size()) && end->outgoing.size() != 1) {
        const LdBlock after = BranchesBlock(end);
        if (after.startNode != nullptr && after.endNode == nullptr) return false;
    }
    // Taking all open-ended branches from a node that has something in front of it would leave
    // that part leading nowhere.
    if (!start->incoming.empty() && end == nullptr && allOut) return false;
    return true;
}

bool LdEditor::HasSelectedNetworks() const {
    return std::any_of(ladder_.Networks().begin(), ladder_.Networks().end(),
                       [](const auto& network) { return IsWhole(*network); });
}

bool LdEditor::CanCopy() const {
    if (online_) return false;
    if (boxOpen_ && host_.EditBoxHasSelectedText()) return true;
    if (HasSelectedNetworks()) return true;
    const LdBlock block = ladder_.GetCurrentBlock();
    return block.startNode != nullptr;
}

// Tries networks first, then text for an open box, then the stored block. Offered networks need a
// network selected as a whole or an empty program.
bool LdEditor::CanPaste(bool networksOffered, bool textOffered) const {
    if (online_) return false;
    if (networksOffered && (HasSelectedNetworks() || ladder_.Networks().empty())) return true;
    if (textOffered && boxOpen_) return true;
    const LdBlockStore& store = LdBlockStore::Instance();
    if (store.IsEmpty()) return false;
    const LdNetwork* network = CurrentNetwork();
    if (network == nullptr || IsWhole(*network)) return false;
    const LdBlock stored = store.Block();
    // A wire continues on both sides, so only a stored block with an end node can be put there.
    if (WireElement(*network) != nullptr) return stored.endNode != nullptr;
    const LdBlock block = ladder_.GetSelectionBlock(*network);
    if (block.startNode == nullptr) return false;
    // The block of a marked node counts as having an end node.
    const bool hasEnd = block.endNode != nullptr;
    // Both blocks must end in a node or both run open-ended. An open-ended block cannot replace a
    // middle piece, nor a middle piece an open-ended one.
    if (hasEnd != (stored.endNode != nullptr)) return false;
    if (block.startNode == block.endNode) return true;
    if (block.startNode == network->root.get() && stored.endNode == nullptr &&
        stored.startNode != nullptr && stored.startNode->outgoing.size() > 1)
        return false;
    return true;
}

bool LdEditor::CanUndo() const {
    return !online_ && !boxOpen_ && ladder_.CanUndo();
}

bool LdEditor::CanRedo() const {
    return !online_ && !boxOpen_ && ladder_.CanRedo();
}

bool LdEditor::HasBookmarks() const {
    return BookmarkCount() > 0;
}

// --- Commands ---------------------------------------------------------------------

void LdEditor::AppendNetworkAfterLast(LdNetwork& network) {
    // Acts only when the edited network is the last one, so that another network follows it after
    // the insertion.
    if (IndexOf(&network) != LastIndex(ladder_.Networks().size())) return;
    std::unique_ptr<LdNetwork> added = CLadder::NewNetwork(insLib_, ladder_.Metrics());
    LdNetwork* raw = added.get();
    LdUndoRecord record;
    record.networks = {raw};
    record.indices = {static_cast<qint32>(ladder_.Networks().size())};
    // The record takes over ownership, while `raw` stays usable for the flag change after Execute.
    record.ownedNetworks.push_back(std::move(added));
    ladder_.OpenStep();
    (void)ladder_.Execute(static_cast<qint32>(LdEditOp::InsertNetworks), record, true, insLib_);
    // The caller is about to select the inserted element, and a whole-network mark left here would
    // compete with that selection.
    raw->flags &= ~LdNetwork::Selected;
}

bool LdEditor::RunInsert(LdNetwork& network, const LdBlock& block, qint32 operation,
                         std::unique_ptr<LdElement> element, bool selectFollower) {
    if (!element || block.startNode == nullptr) return false;
    // Kept because `element` is moved into the record below. The address later finds the element
    // in the network and selects it.
    LdElement* raw = element.get();
    LdUndoRecord record;
    record.networks = {&network};
    record.blocks = {block};
    // A replacement needs two blocks in this order: the place in the network, then the ends of the
    // detached piece that holds the new element.
    if (operation == static_cast<qint32>(LdEditOp::ReplaceBlock)) {
        LdBlock put;
        record.newBlock = DetachElement(std::move(element), put);
        record.blocks.append(put);
    } else {
        record.newElement = std::move(element);
    }
    ladder_.OpenStep();
    (void)ladder_.Execute(operation, record, true, insLib_);
    // The tree decides whether the insertion worked, as the result of Execute is dropped. After a
    // failure `raw` may no longer point to a live element, so it is only compared up to here.
    if (!ContainsElement(network, raw)) return false;
    CLadder::MarkSubtree(network.root.get(), 0);
    AppendNetworkAfterLast(network);
    LdElement* select = raw;
    if (selectFollower && raw->endNode != nullptr && !raw->endNode->outgoing.empty())
        select = raw->endNode->outgoing.front().get();
    ladder_.ClearSelection(0, nullptr, false);
    select->flags |= LdElement::Selected;
    ScrollIntoView(network, select);
    MarkModified();
    Changed();
    return true;
}

bool LdEditor::InsertSeries(const QString& mnemonic) {
    if (!CanInsertSeries()) return false;
    CloseEditBox();
    // Read again after CloseEditBox, which may have run a text edit of its own.
    LdNetwork* network = CurrentNetwork();
    if (network == nullptr) return false;
    LdBlock block;
    bool wire = false;
    LdElement* wireElement = WireElement(*network);
    if (wireElement != nullptr) {
        block = CLadder::LocateElement(wireElement);
        wire = true;
    } else {
        block = ladder_.GetSelectionBlock(*network);
        if (block.startNode != nullptr && block.startNode == block.endNode) {
            // Directly behind the node, in front of every branch leaving it.
            block.endNode = nullptr;
            block.firstIncoming = block.lastIncoming = -1;
        }
    }
    if (block.startNode == nullptr || block.startNode->outgoing.empty()) return false;
    ScrollIntoView(*network, block.startNode->outgoing.front().get());
    // A wire that ends in a node gets the contact behind it. An open-ended wire gets it in front,
    // so the wire keeps the open end.
    const qint32 operation = wire && wireElement->endNode != nullptr
                                 ? static_cast<qint32>(LdEditOp::InsertSeriesAfter)
                                 : static_cast<qint32>(LdEditOp::InsertSeriesBefore);
    return RunInsert(*network, block, operation,
                     CLadder::ParseInstructionText(mnemonic, insLib_, ladder_.Metrics()), false);
}

bool LdEditor::InsertParallel() {
    if (!CanInsertParallel()) return false;
    CloseEditBox();
    LdNetwork* network = CurrentNetwork();
    const LdBlock block = ladder_.GetSelectionBlock(*network);
    ScrollIntoView(*network, block.startNode->outgoing.front().get());
    return RunInsert(
        *network, block, static_cast<qint32>(LdEditOp::InsertParallelBelow),
        CLadder::ParseInstructionText(QStringLiteral("LD"), insLib_, ladder_.Metrics()), false);
}

bool LdEditor::AddBranch() {
    if (!CanAddBranch()) return false;
    CloseEditBox();
    LdNetwork* network = CurrentNetwork();
    LdBlock block = ladder_.GetSelectionBlock(*network);
    const bool node = block.startNode == block.endNode;
    // Repeats the choice made in CanAddBranch: a marked node, or a block off the main series path,
    // is widened to all branches of its start node, and the new OUT goes below them.
    if (node || (block.endNode != nullptr && !IsOnMainSeriesPath(block)))
        block = BranchesBlock(block.startNode);
    if (block.startNode == nullptr || block.startNode->outgoing.empty()) return false;
    ScrollIntoView(*network, block.startNode->outgoing.front().get());
    return RunInsert(
        *network, block, static_cast<qint32>(LdEditOp::InsertParallelBelow),
        CLadder::ParseInstructionText(QStringLiteral("OUT"), insLib_, ladder_.Metrics()), false);
}

void LdEditor::InsertNetwork(bool below) {
    if (!CanInsertNetwork()) return;
    const LdNetwork* current = CurrentNetwork();
    qint32 position = 0;
    // With the current network at index 2, the new one goes to 2 for above and 3 for below.
    // Without a current network it goes to the start or the end of the program.
    if (current != nullptr)
        position = IndexOf(current) + (below ? 1 : 0);
    else
        position = below ? static_cast<qint32>(ladder_.Networks().size()) : 0;
    std::unique_ptr<LdNetwork> added = CLadder::NewNetwork(insLib_, ladder_.Metrics());
    LdNetwork* raw = added.get();
    LdUndoRecord record;
    record.networks = {raw};
    record.indices = {position};
    record.ownedNetworks.push_back(std::move(added));
    ladder_.OpenStep();
    ladder_.SetAnchorBlock({});
    (void)ladder_.Execute(static_cast<qint32>(LdEditOp::InsertNetworks), record, true, insLib_);
    ScrollIntoView(*raw, nullptr);
    MarkModified();
    Changed();
}

void LdEditor::Delete() {
    if (online_ || boxOpen_) return;
    std::vector<LdNetwork*> whole;
    QList<qint32> positions;
    const auto& networks = ladder_.Networks();
    for (std::size_t i = 0; i < networks.size(); ++i) {
        if (!IsWhole(*networks[i])) continue;
        // Each position allows for the selected networks before it being removed already: 1, 3 and
        // 4 are recorded as 1, 2 and 2. It must be computed before the network joins `whole`.
        positions.append(static_cast<qint32>(i) - static_cast<qint32>(whole.size()));
        whole.push_back(networks[i].get());
    }
    // Networks selected as a whole take precedence over a block and skip CanDelete, which only
    // looks at the current network.
    if (!whole.empty()) {
        LdUndoRecord record;
        record.networks = whole;
        record.indices = positions;
        ladder_.OpenStep();
        (void)ladder_.Execute(static_cast<qint32>(LdEditOp::DeleteNetworks), record, true, insLib_);
        MarkModified();
        Changed();
        return;
    }
    if (!CanDelete()) return;
    LdNetwork* network = CurrentNetwork();
    LdUndoRecord record;
    record.networks = {network};
    record.blocks = {ladder_.GetSelectionBlock(*network)};
    ladder_.OpenStep();
    (void)ladder_.Execute(static_cast<qint32>(LdEditOp::DeleteBlock), record, true, insLib_);
    MarkModified();
    Changed();
}

// Changes only the selection, so it repaints without setting the modified flag or opening an undo
// step.
void LdEditor::SelectAll() {
    if (online_) return;
    ladder_.ClearSelection(0, nullptr, false);
    for (auto& network : ladder_.Networks())
        network->flags |= LdNetwork::Selected;
    Changed();
}

void LdEditor::EnableNetworks(bool enable) {
    if (online_) return;
    auto wanted = [&](const LdNetwork& network) {
        const bool disabled = (network.flags & LdNetwork::Disabled) != 0;
        return enable ? disabled : !disabled;
    };
    std::vector<LdNetwork*> list;
    for (auto& network : ladder_.Networks()) {
        // Networks already in the wanted state are left out, so the record names only those whose
        // state this step changes.
        if (IsWhole(*network) && wanted(*network)) list.push_back(network.get());
    }
    // The current network is used when no selected network needs the change, which includes the
    // case where the selected ones are already in the wanted state.
    if (list.empty()) {
        LdNetwork* current = CurrentNetwork();
        if (current != nullptr && wanted(*current)) list.push_back(current);
    }
    if (list.empty()) return;
    CloseEditBox();
    LdUndoRecord record;
    record.networks = list;
    ladder_.OpenStep();
    (void)ladder_.Execute(
        static_cast<qint32>(enable ? LdEditOp::EnableNetworks : LdEditOp::DisableNetworks), record,
        true, insLib_);
    MarkModified();
    Changed();
}

void LdEditor::ToggleSwitchDeviceComments() {
    // The setting moves the operand rows that EditBoxRect computes, so an open box is committed
    // first. The toggle itself is a display change and does not mark the program modified.
    CloseEditBox();
    ladder_.SetDeviceCommentsShown(!ladder_.Metrics().deviceCommentsShown);
    Changed();
}

void LdEditor::ToggleDeviceCommentTables() {
    // The flag is reached through a static accessor and belongs to no single ladder, so it is
    // shared by the open programs, though only this editor's host is repainted.
    CLadder::SharedDisplay().deviceCommentTablesShown =
        !CLadder::SharedDisplay().deviceCommentTablesShown;
    Changed();
}

bool LdEditor::Undo() {
    // CanUndo is false while a box is open, so uncommitted text cannot end up on top of an older
    // program state. A step that fails leaves the modified flag alone; Redo works the same way.
    if (!CanUndo() || !ladder_.UndoStep()) return false;
    MarkModified();
    Changed();
    return true;
}

bool LdEditor::Redo() {
    if (!CanRedo() || !ladder_.RedoStep()) return false;
    MarkModified();
    Changed();
    return true;
}
