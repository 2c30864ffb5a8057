/*
 * Turns a typed character, a double-click or a tree entry into an instruction placed in a ladder
 * network. RequestAt maps the selection to a block and a preferred mode, CheckPlacement parses the
 * text and lets GetInsertModes rule which places fit, and PlaceInstruction runs the edit. The
 * modes shared by these steps are 0 for series, 1 for parallel and 2 for replace, while 5 means
 * that nothing fits. A request points straight into the network, so PlaceInstruction tests it
 * again before it changes the ladder.
 */
#include <QStringList>

#include "ladder/CLadder.h"
#include "ladder/InstructionWords.h"
#include "ladder/LdEditOp.h"
#include "ladder/LdEditor.h"
#include "ladder/LdElementKind.h"
#include "ladder/LdWalk.h"
#include "model/CInsLib.h"

namespace {

// Steps a block may grow in series at most while testing it; far more than
// any network has nodes.
constexpr int kSeriesSteps = 1 << 16;

// Growing changes the block it is given, so each direction is tried on a copy of its own and the
// caller's block stays as it was.
bool AdmitsParallelStep(const LdBlock& block) {
    LdBlock up = block;
    LdBlock down = block;
    return CLadder::GrowBlockParallel(up, false) || CLadder::GrowBlockParallel(down, true);
}

bool HasIncoming(const LdNode* node) {
    return node != nullptr && !node->incoming.empty();
}

}  // namespace

// Gives the block that spans every branch leaving the node. An empty block, with a null startNode,
// comes back for a null node, a node without branches, or branches that do not form one block.
LdBlock LdEditor::BranchesBlock(LdNode* node) {
    LdBlock block;
    if (node == nullptr || node->outgoing.empty()) return block;
    QList<LdElement*> branches;
    for (const auto& element : node->outgoing)
        branches.append(element.get());
    if (!CLadder::NormaliseBlock(branches, block)) return {};
    return block;
}

// Widens a copy of the block in series, first to one side until that is refused and then to the
// other. If a parallel step is possible at any extent on the way, something runs beside the block
// and it is not on the main path.
bool LdEditor::IsOnMainSeriesPath(const LdBlock& block) {
    LdBlock trial = block;
    for (int step = 0; step < kSeriesSteps; ++step) {
        if (AdmitsParallelStep(trial)) return false;
        if (CLadder::GrowBlockSeries(trial, false)) continue;
        if (CLadder::GrowBlockSeries(trial, true)) continue;
        return true;
    }
    return true;
}

// Sets the three flags and returns the mode to propose. The block is in and out: in the last case
// it is widened to all branches of its start node, so callers must go on with the changed block.
qint32 LdEditor::GetInsertModes(const LdElement& element, LdBlock& block, bool& series,
                                bool& parallel, bool& replace) {
    series = parallel = replace = false;
    const auto kind = static_cast<LdElementKind>(element.kind);
    // A block without a start node has no place to insert at, so it is refused here before the
    // node is read below.
    if (kind == LdElementKind::SeriesContact || block.startNode == nullptr) return 5;
    if (kind == LdElementKind::Contact) {
        series = true;
        // An open-ended block has no end node for a contact to join, which leaves series as the
        // sole choice. With an end node all three are allowed and replace is proposed.
        if (block.endNode == nullptr) return 0;
        parallel = replace = true;
        return 2;
    }
    if (block.endNode == nullptr) {
        // Elements of other kinds may take over an open-ended piece. They may also go parallel to
        // it, but only if something enters its start node.
        replace = true;
        parallel = HasIncoming(block.startNode);
        return 2;
    }
    if (IsOnMainSeriesPath(block)) {
        if (!HasIncoming(block.startNode)) return 5;
        parallel = true;
        return 1;
    }
    const LdBlock branches = BranchesBlock(block.startNode);
    if (branches.startNode == nullptr) return 5;
    // Open-ended branches skip this test. Closed ones must not have anything beside them at any
    // series extent, or the new parallel branch is refused.
    if (branches.endNode != nullptr) {
        LdBlock trial = branches;
        for (int step = 0; step < kSeriesSteps; ++step) {
            if (AdmitsParallelStep(trial)) return 5;
            if (!CLadder::GrowBlockSeries(trial, false) && !CLadder::GrowBlockSeries(trial, true))
                break;
        }
    }
    if (!HasIncoming(branches.startNode)) return 5;
    // The parallel insert then goes below all branches of the node, not just below the selected
    // one.
    block = branches;
    parallel = true;
    return 1;
}

// Fills in the target of a request. A wire wins over the selection and always asks for mode 2;
// otherwise blockMode applies, unless a node is marked, which forces series. On false the request
// may be partly filled, so callers discard it.
bool LdEditor::RequestAt(LdNetwork& network, LdElement* wire, qint32 blockMode,
                         LdInsertRequest& request) const {
    if (wire != nullptr) {
        request.block = CLadder::LocateElement(wire);
        request.wireSelected = true;
        request.mode = 2;
    } else {
        request.block = ladder_.GetSelectionBlock(network);
        if (request.block.startNode == nullptr) return false;
        request.mode = blockMode;
        if (request.block.startNode == request.block.endNode) {
            // A marked node: in front of every branch that leaves it.
            request.block = BranchesBlock(request.block.startNode);
            request.nodeSelected = true;
            request.mode = 0;
            if (request.block.startNode == nullptr) return false;
        }
    }
    request.network = &network;
    return true;
}

// A request whose network is null means that typing is not accepted here: the editor is online,
// the character is no ASCII letter or digit, or no suitable place is selected.
LdInsertRequest LdEditor::RequestForTyping(QChar character) const {
    LdInsertRequest request;
    const bool letterOrDigit = (character >= u'A' && character <= u'Z') ||
                               (character >= u'a' && character <= u'z') ||
                               (character >= u'0' && character <= u'9');
    if (online_ || !letterOrDigit) return request;
    LdNetwork* network = CurrentNetwork();
    if (network == nullptr || (network->flags & LdNetwork::Selected) != 0) return request;
    if (!RequestAt(*network, WireElement(*network), 0, request)) return {};
    request.text = QString(character);
    return request;
}

LdInsertRequest LdEditor::RequestForDoubleClick() const {
    LdInsertRequest request;
    LdHit& hit = const_cast<CLadder&>(ladder_).LastHit();
    // The last hit is remembered from earlier, so its network is looked up in the list before it
    // is used.
    if (online_ || hit.network == nullptr || IndexOf(hit.network) < 0) return request;
    LdNetwork* network = hit.network;
    LdElement* element = hit.element;
    // Compares addresses only, so an element that has left the network is dropped without being
    // read.
    if (element != nullptr &&
        !WalkElements(network->root.get(), [&](const LdElement& each) { return &each == element; }))
        element = nullptr;
    const bool wire = element != nullptr && (element->flags & LdElement::BlockSelected) != 0;
    if (!RequestAt(*network, wire ? element : nullptr, 2, request)) return {};
    // The box is prefilled only when an existing element is edited. A mnemonic LD with operand
    // I0.0 gives "LD  I0.0", with two spaces before each operand.
    if (element != nullptr && !wire && !request.nodeSelected) {
        QString text = element->mnemonic;
        for (const LdOperand& operand : element->operands)
            text += QStringLiteral("  ") + operand.text;
        request.text = text;
    }
    return request;
}

// Parses the text only to learn the kind of element; nothing is inserted and the parsed element is
// dropped on return. Text without a known mnemonic returns early with no mode proposed.
LdPlacement LdEditor::CheckPlacement(const LdInsertRequest& request, const QString& text) const {
    LdPlacement placement;
    placement.block = request.block;
    QString mnemonic;
    QStringList words;
    SplitInstructionWords(text, mnemonic, words);
    if (mnemonic.isEmpty() || request.block.startNode == nullptr) return placement;
    if (insLib_.FindByName(mnemonic).isEmpty()) return placement;
    std::unique_ptr<LdElement> element =
        CLadder::ParseInstructionText(text, insLib_, ladder_.Metrics());
    if (!element) return placement;
    placement.proposed = GetInsertModes(*element, placement.block, placement.series,
                                        placement.parallel, placement.replace);
    // A marked node takes series inserts only. A contact proposed as 2 becomes 0, and an element
    // that cannot go in series becomes 5. The block is restored because GetInsertModes may have
    // widened it.
    if (request.nodeSelected) {
        placement.parallel = placement.replace = false;
        placement.proposed = placement.series ? 0 : 5;
        placement.block = request.block;
    }
    // On a wire, mode 2 stands for filling the wire, and only a contact may do so.
    if (request.wireSelected) {
        placement.series = placement.parallel = false;
        placement.replace = element->kind == static_cast<quint8>(LdElementKind::Contact);
        placement.proposed = placement.replace ? 2 : 5;
        placement.block = request.block;
    }
    placement.accepted = placement.proposed != 5;
    return placement;
}

bool LdEditor::PlaceInstruction(const LdInsertRequest& request, const QString& text, qint32 mode,
                                bool keepSelection) {
    if (online_ || request.network == nullptr || IndexOf(request.network) < 0) return false;
    // Runs after the network was found in the list, since it reads through that pointer. It
    // catches a start node that was removed since the request was made.
    if (!CLadder::NodeInNetwork(*request.network, request.block.startNode)) return false;
    const LdPlacement placement = CheckPlacement(request, text);
    if (!placement.accepted || !placement.Allowed(mode)) return false;
    std::unique_ptr<LdElement> element =
        CLadder::ParseInstructionText(text, insLib_, ladder_.Metrics());
    if (!element) return false;
    LdEditOp operation = LdEditOp::InsertSeriesBefore;
    if (mode == 1) {
        operation = LdEditOp::InsertParallelBelow;
    } else if (mode == 2 && request.wireSelected) {
        const LdNode* start = placement.block.startNode;
        const qint32 index = placement.block.firstOutgoing;
        // The wire's own element decides the side: if it leads on to an end node the contact goes
        // after it, otherwise before it.
        const bool hasNext = start != nullptr && index >= 0 &&
                             index < static_cast<qint32>(start->outgoing.size()) &&
                             start->outgoing[index]->endNode != nullptr;
        operation = hasNext ? LdEditOp::InsertSeriesAfter : LdEditOp::InsertSeriesBefore;
    } else if (mode == 2) {
        operation = LdEditOp::ReplaceBlock;
    }
    // The block comes from the placement, not the request, as it may have been widened. The
    // selection is kept for series inserts only.
    return RunInsert(*request.network, placement.block, static_cast<qint32>(operation),
                     std::move(element), keepSelection && mode == 0);
}

bool LdEditor::InsertFromTree(const QString& text) {
    if (online_) return false;
    CloseEditBox();
    LdNetwork* network = CurrentNetwork();
    if (network == nullptr || (network->flags & LdNetwork::Selected) != 0) return false;
    // The letter merely passes the character test, so that the target is found just as for typing;
    // the real text replaces it below.
    LdInsertRequest request = RequestForTyping(u'A');
    if (request.network == nullptr) return false;
    request.text = text;
    const LdPlacement placement = CheckPlacement(request, text);
    if (!placement.accepted) return false;
    // Series is preferred over the proposal, so a contact on a closed block, proposed as 2, is
    // inserted with 0 and does not overwrite the block.
    const qint32 mode = request.wireSelected ? 2 : placement.series ? 0 : placement.proposed;
    return PlaceInstruction(request, text, mode, true);
}
