/*
 * Turns mouse clicks and the arrow, Tab and Enter keys into changes of the selection and of the
 * open edit box. A click is hit-tested and handled by the kind of thing hit; a key goes through
 * OnKeyDown to a handler that looks first at the open box and its target, then at the selected
 * networks and elements. The state they share is the selection flags in the graph and the ladder's
 * edit target, which handlers copy before they close the box. Moves end in SelectOnly,
 * SelectNetworkOnly or ShowEditBox, and operands are edited only while offline.
 */
#include <algorithm>
#include "ladder/CLadder.h"
#include "ladder/LdEditor.h"
#include "ladder/LdEditorHost.h"
#include "ladder/LdElementKind.h"
#include "ladder/LdWalk.h"

namespace {

bool IsContactOrCoil(const LdElement& element) {
    return element.kind == static_cast<quint8>(LdElementKind::Contact) ||
           element.kind == static_cast<quint8>(LdElementKind::Coil);
}

bool IsBox(const LdElement& element) {
    return element.kind == static_cast<quint8>(LdElementKind::Box);
}

// The visitor returns false throughout, so the walk covers the whole network. The result is 0 if
// no element is visited.
qint32 LargestColumn(const LdNetwork& network) {
    qint32 largest = 0;
    WalkElements(network.root.get(), [&](const LdElement& element) {
        largest = std::max(largest, element.column);
        return false;
    });
    return largest;
}

}  // namespace

// Returning true from the visitor ends the walk, so with several selected elements the first in
// walk order wins. Only the Selected bit counts; an element marked BlockSelected by a click on its
// wire is not found here.
LdElement* LdEditor::FirstSelectedElement(const LdNetwork& network) const {
    LdElement* found = nullptr;
    WalkElements(network.root.get(), [&](LdElement& element) {
        if ((element.flags & LdElement::Selected) == 0) return false;
        found = &element;
        return true;
    });
    return found;
}

// The range check lets callers pass an index without knowing whether the element has that operand;
// they get false and nothing scrolls or opens. Scrolling comes before ShowEditBox so that the box
// opens on an element already brought into view.
bool LdEditor::OpenOperand(LdNetwork& network, LdElement& element, LdHitKind kind, qint32 index) {
    if (index < 0 || index >= element.operands.size()) return false;
    LdHit hit;
    hit.kind = kind;
    hit.network = &network;
    hit.element = &element;
    hit.operandIndex = index;
    ScrollIntoView(network, &element);
    return ShowEditBox(hit);
}

// Outputs follow the inputs in the operand list, so a box with no inputs opens at index 0 as
// BoxOutput. Series contacts are neither contact, coil nor box here and give false, which makes
// ScanTab pass over them.
bool LdEditor::OpenFirstEditable(LdNetwork& network, LdElement& element) {
    if (IsContactOrCoil(element)) return OpenOperand(network, element, LdHitKind::FirstOperand, 0);
    if (!IsBox(element)) return false;
    if (CLadder::CountInputRows(element) > 0)
        return OpenOperand(network, element, LdHitKind::BoxInput, 0);
    if (CLadder::CountOutputRows(element) > 0)
        return OpenOperand(network, element, LdHitKind::BoxOutput,
                           CLadder::CountInputRows(element));
    return false;
}

// --- Mouse -----------------------------------------------------------------------

void LdEditor::OnLButtonDown(qint32 x, qint32 y, bool ctrl) {
    // Closing comes before the hit test, so the pointers in the hit are taken from the model as
    // the close leaves it.
    CloseEditBox();
    LdBlock anchor = ladder_.AnchorBlock();
    // Shrinks the anchor to its end node, so a span kept from an earlier Ctrl action does not
    // outlive this click. A Ctrl click on an element sets a new anchor further down.
    anchor.startNode = anchor.endNode;
    ladder_.SetAnchorBlock(anchor);
    const LdHit hit = ladder_.HitTest(x, y);
    ladder_.LastHit() = hit;
    LdNetwork* network = hit.network;
    switch (hit.kind) {
        case LdHitKind::ProgramHeader:
            if (ctrl) {
                ladder_.ClearSelection(0, nullptr, true);
                ladder_.SetHeaderSelected(!ladder_.IsHeaderSelected());
            } else {
                ladder_.ClearSelection(0, nullptr, false);
                ladder_.SetHeaderSelected(true);
            }
            break;
        case LdHitKind::NetworkMargin:
            if (ctrl) {
                ladder_.ClearSelection(0, nullptr, true);
                network->flags ^= LdNetwork::Selected;
            } else {
                ladder_.ClearSelection(0, nullptr, false);
                network->flags |= LdNetwork::Selected;
            }
            break;
        case LdHitKind::ProgramComment:
        case LdHitKind::NetworkTitle:
        case LdHitKind::NetworkComment:
            ladder_.ClearSelection(0, nullptr, false);
            (void)ShowEditBox(hit);
            break;
        case LdHitKind::FirstOperand:
        case LdHitKind::SecondOperand:
        case LdHitKind::BoxInput:
        case LdHitKind::BoxOutput:
            ladder_.ClearSelection(0, nullptr, false);
            // Operand boxes stay shut while online, though the click still clears the selection.
            // Titles and comments, handled above, open in either state.
            if (!online_) (void)ShowEditBox(hit);
            break;
        case LdHitKind::Element:
        case LdHitKind::OperandComment:
            // Online a click selects just the one element, and Ctrl makes no difference.
            if (online_) {
                SelectOnly(*network, hit.element);
                break;
            }
            if (ctrl) {
                // Elements picked with Ctrl replace a selection of networks or of the header, so
                // those flags are dropped first. The clicked element's bit is then flipped, and
                // the anchor is taken from the current block only after that flip.
                network->flags &= ~LdNetwork::Selected;
                ladder_.ClearSelection(0, network, false);
                ladder_.SetHeaderSelected(false);
                CLadder::MarkNodes(network->root.get(), 0);
                hit.element->flags ^= LdElement::Selected;
                ladder_.SetAnchorBlock(ladder_.GetCurrentBlock());
            } else {
                ladder_.ClearSelection(0, nullptr, false);
                hit.element->flags |= LdElement::Selected;
            }
            CLadder::SelectBlock(ladder_.GetSelectionBlock(*network));
            break;
        case LdHitKind::Node:
            ladder_.ClearSelection(0, nullptr, false);
            if (!online_) hit.node->mark = 1;
            break;
        case LdHitKind::Wire:
            ladder_.ClearSelection(0, nullptr, false);
            // A wire click sets BlockSelected and not Selected, so FirstSelectedElement does not
            // treat the element as the starting point of a key move.
            if (!online_) hit.element->flags |= LdElement::BlockSelected;
            break;
        default:
            ladder_.ClearSelection(0, nullptr, false);
            break;
    }
    Changed();
}

// Gives an empty string unless device comments are shown and the point lies on an operand comment.
// The text itself comes from the callback, so the editor needs no knowledge of where comments are
// stored.
QString LdEditor::TooltipAt(qint32 x, qint32 y,
                            const std::function<QString(const LdNetwork&, const LdElement&,
                                                        qint32)>& operandComment) const {
    if (!ladder_.Metrics().deviceCommentsShown) return {};
    const LdHit hit = ladder_.HitTest(x, y);
    if (hit.kind != LdHitKind::OperandComment || hit.element == nullptr) return {};
    return operandComment(*hit.network, *hit.element, hit.operandIndex);
}

// --- Keys ----------------------------------------------------------------------

void LdEditor::OnCtrlDown() {
    // The block current when Ctrl goes down becomes the anchor for the moves made while it is
    // held; OnCtrlUp puts back an empty block.
    ladder_.SetAnchorBlock(ladder_.GetCurrentBlock());
}

void LdEditor::OnCtrlUp() {
    ladder_.SetAnchorBlock({});
}

// Returns whether the key was used. Changed is called even when the handler gives false, because a
// handler may have closed the box before it found nowhere to go, as HandleLeftRight can. Online,
// keys are refused before anything is touched.
bool LdEditor::OnKeyDown(Key key, bool ctrl) {
    if (online_) return false;
    bool done = false;
    switch (key) {
        case Key::Tab:
        case Key::Enter:
            done = HandleTabEnter();
            break;
        case Key::Left:
            done = HandleLeftRight(false, ctrl);
            break;
        case Key::Right:
            done = HandleLeftRight(true, ctrl);
            break;
        case Key::Up:
            done = HandleUp(ctrl);
            break;
        case Key::Down:
            done = HandleDown(ctrl);
            break;
    }
    Changed();
    return done;
}

// Works out a starting element, from the open operand box or from the selection, and then moves
// along its row. For a box with inputs and outputs, pressing Right from an input goes to the box
// itself, then to its first output, then to the next element on the row; Left runs the same way
// back.
bool LdEditor::HandleLeftRight(bool right, bool ctrl) {
    LdElement* from = nullptr;
    LdNetwork* network = nullptr;
    if (IsOperandBoxOpen()) {
        const LdHit target = ladder_.EditTarget();
        if (target.kind == LdHitKind::NetworkTitle) return false;
        network = target.network;
        CloseEditBox();
        // The target was copied before the close, so its network and element are looked up again
        // by address before they are used. If either is no longer there, the key does nothing
        // more.
        if (IndexOf(network) < 0 || !WalkElements(network->root.get(), [&](const LdElement& e) {
                return &e == target.element;
            }))
            return false;
        // This is the operand side from which the arrow points into the box: inputs for Right,
        // outputs for Left. From the other side the arrow leads away, and the search along the row
        // starts at once.
        const LdHitKind back = right ? LdHitKind::BoxInput : LdHitKind::BoxOutput;
        if (target.kind == back) {
            SelectOnly(*network, target.element);
            return true;
        }
        from = target.element;
    } else {
        network = CurrentNetwork();
        if (network == nullptr) return false;
        if ((network->flags & LdNetwork::Selected) != 0) {
            // Right steps from a selected network onto its first element; Left has nowhere further
            // to go. This undoes the last step of a run of Left keys, which ends by selecting the
            // network.
            if (!right) return false;
            LdNode* root = network->root.get();
            if (root == nullptr || root->outgoing.empty()) return false;
            SelectOnly(*network, root->outgoing.front().get());
            return true;
        }
        from = FirstSelectedElement(*network);
        if (from == nullptr) return false;
        qint32 selected = 0;
        WalkElements(network->root.get(), [&](const LdElement& e) {
            if ((e.flags & LdElement::Selected) != 0) ++selected;
            return false;
        });
        // Only a box selected on its own opens its operands. With more elements selected the arrow
        // moves on from the first of them.
        if (selected == 1 && IsBox(*from)) {
            const qint32 inputs = CLadder::CountInputRows(*from);
            if (!right && inputs > 0) return OpenOperand(*network, *from, LdHitKind::BoxInput, 0);
            if (right && CLadder::CountOutputRows(*from) > 0)
                return OpenOperand(*network, *from, LdHitKind::BoxOutput, inputs);
        }
    }
    if (ctrl) {
        // CtrlArrow takes directions as numbers: 0 is right, 1 down, 2 left and 3 up, the same as
        // FindElementInDirection. The key counts as used even when no element comes back to scroll
        // to.
        if (LdElement* shown = ladder_.CtrlArrow(right ? 0 : 2)) ScrollIntoView(*network, shown);
        return true;
    }
    if (right) {
        // Bounds the search so that gaps in the row are crossed but the loop still ends. From
        // column 2 with the next element at column 5, it tries 3, 4 and 5. Other rows are not
        // tried.
        const qint32 last = LargestColumn(*network) + 1;
        for (qint32 column = from->column + 1; column <= last; ++column) {
            if (LdElement* found = CLadder::FindElementAt(network->root.get(), column, from->row)) {
                SelectOnly(*network, found);
                return true;
            }
        }
        return false;
    }
    for (qint32 column = from->column - 1; column >= 0; --column) {
        if (LdElement* found = CLadder::FindElementAt(network->root.get(), column, from->row)) {
            SelectOnly(*network, found);
            return true;
        }
    }
    // With nothing further left, the selection passes from the elements to the network as a whole.
    CLadder::MarkSubtree(network->root.get(), 0);
    network->flags |= LdNetwork::Selected;
    ScrollIntoView(*network, nullptr);
    return true;
}

// Shared end of the Up and Down handlers once they know the element to leave. Callers that have
// just closed one of its operand boxes pass skipOperand as true; otherwise the key would open an
// operand of the same element again instead of moving on.
bool LdEditor::MoveVertical(LdNetwork& network, LdElement& element, bool down, bool ctrl,
                            bool skipOperand) {
    if (ctrl) {
        if (LdElement* shown = ladder_.CtrlArrow(down ? 1 : 3)) ScrollIntoView(network, shown);
        return true;
    }
    // Up needs operand 0 and Down needs operand 1, so the least sizes are 1 and 2. A contact with
    // a single operand therefore lets Down fall through to the element below.
    if (!skipOperand && IsContactOrCoil(element) && element.operands.size() >= (down ? 2 : 1))
        return OpenOperand(network, element,
                           down ? LdHitKind::SecondOperand : LdHitKind::FirstOperand, down ? 1 : 0);
    if (!down) {
        // Above the top row lies the network's own text. The comment sits between title and
        // elements, so it is the first stop when shown, and the title otherwise.
        if (element.row == 0) {
            LdHit hit;
            hit.network = &network;
            hit.kind = CLadder::SharedDisplay().networkCommentsShown ? LdHitKind::NetworkComment
                                                                     : LdHitKind::NetworkTitle;
            ScrollIntoView(network, nullptr);
            return ShowEditBox(hit);
        }
        LdElement* found = CLadder::FindElementInDirection(network, element.column, element.row, 3);
        if (found == nullptr) return false;
        SelectOnly(network, found);
        return true;
    }
    if (LdElement* found =
            CLadder::FindElementInDirection(network, element.column, element.row, 1)) {
        SelectOnly(network, found);
        return true;
    }
    // Nothing lies below in this network, so Down goes to the title of the next one. After the
    // last network it calls InsertNetwork, so this key can change the program and not just the
    // selection.
    const qint32 index = IndexOf(&network);
    auto& networks = ladder_.Networks();
    if (index + 1 < static_cast<qint32>(networks.size())) {
        CLadder::MarkSubtree(network.root.get(), 0);
        LdHit hit;
        hit.network = networks[index + 1].get();
        hit.kind = LdHitKind::NetworkTitle;
        ScrollIntoView(*hit.network, nullptr);
        return ShowEditBox(hit);
    }
    InsertNetwork(true);
    return true;
}

// Tries the cases in a fixed order: open operand or title box, open comment box, selected network,
// then the current block. The first that applies decides, so a selection is not looked at while a
// box is open.
bool LdEditor::HandleUp(bool ctrl) {
    auto& networks = ladder_.Networks();
    const bool programComment = CLadder::SharedDisplay().programCommentShown;
    if (IsOperandBoxOpen()) {
        const LdHit target = ladder_.EditTarget();
        LdNetwork* network = target.network;
        LdElement* element = target.element;
        const qint32 inputs = element != nullptr ? CLadder::CountInputRows(*element) : 0;
        switch (target.kind) {
            case LdHitKind::BoxInput:
                if (target.operandIndex > 0)
                    return OpenOperand(*network, *element, LdHitKind::BoxInput,
                                       target.operandIndex - 1);
                CloseEditBox();
                ScrollIntoView(*network, element);
                return true;
            case LdHitKind::BoxOutput:
                // Outputs are numbered on from the inputs: with two input rows the first output is
                // index 2, and Up from there leaves the box upwards. Up from input 0 only closes
                // the edit box and keeps its element in view.
                if (target.operandIndex > inputs)
                    return OpenOperand(*network, *element, LdHitKind::BoxOutput,
                                       target.operandIndex - 1);
                CloseEditBox();
                ScrollIntoView(*network, element);
                return MoveVertical(*network, *element, false, false, true);
            // A contact or coil reads from top to bottom as first operand, element, second
            // operand. Up from the second therefore selects the element, and Up from the first
            // goes past it.
            case LdHitKind::SecondOperand:
                CloseEditBox();
                SelectOnly(*network, element);
                return true;
            case LdHitKind::FirstOperand:
                CloseEditBox();
                return MoveVertical(*network, *element, false, ctrl, true);
            case LdHitKind::NetworkTitle: {
                const qint32 index = IndexOf(network);
                // Tested before the close: when nothing lies above, the title box stays open and
                // the key is reported as unused.
                if (index == 0 && !programComment) return false;
                CloseEditBox();
                if (!programComment) {
                    LdNetwork& previous = *networks[index - 1];
                    if (previous.root && !previous.root->outgoing.empty())
                        SelectOnly(previous, previous.root->outgoing.front().get());
                    return true;
                }
                ladder_.Scroll().verticalPosition = 0;
                LdHit hit;
                hit.kind = LdHitKind::ProgramComment;
                return ShowEditBox(hit);
            }
            default:
                return false;
        }
    }
    if (IsCommentBoxOpen()) {
        const LdHit target = ladder_.EditTarget();
        if (target.kind != LdHitKind::NetworkComment) return false;
        LdHit hit = target;
        hit.kind = LdHitKind::NetworkTitle;
        return ShowEditBox(hit);
    }
    // Searching from the top finds the uppermost selected network, while HandleDown searches from
    // the bottom. With networks 1 to 3 selected, Up goes to 0 and Down to 4.
    for (std::size_t i = 0; i < networks.size(); ++i) {
        if ((networks[i]->flags & LdNetwork::Selected) == 0) continue;
        if (i > 0) {
            SelectNetworkOnly(*networks[i - 1]);
            return true;
        }
        if (!programComment) return false;
        ladder_.ClearSelection(0, nullptr, false);
        ladder_.SetHeaderSelected(true);
        ladder_.Scroll().verticalPosition = 0;
        return true;
    }
    LdNetwork* network = CurrentNetwork();
    if (network == nullptr) return false;
    const QList<LdElement*> elements = CLadder::CollectBlockElements(ladder_.GetCurrentBlock());
    if (elements.isEmpty()) return false;
    return MoveVertical(*network, *elements.front(), false, ctrl, false);
}

bool LdEditor::HandleDown(bool ctrl) {
    auto& networks = ladder_.Networks();
    if (IsOperandBoxOpen()) {
        const LdHit target = ladder_.EditTarget();
        LdNetwork* network = target.network;
        LdElement* element = target.element;
        // A title target carries no element, so both counts fall back to 0 instead of reading
        // through a null pointer.
        const qint32 inputs = element != nullptr ? CLadder::CountInputRows(*element) : 0;
        const qint32 count = element != nullptr ? static_cast<qint32>(element->operands.size()) : 0;
        switch (target.kind) {
            case LdHitKind::BoxInput:
                // Stops at the last input and does not run on into the outputs; Down then leaves
                // the box. Tab, by contrast, goes through inputs and outputs in one sequence.
                if (target.operandIndex + 1 < inputs)
                    return OpenOperand(*network, *element, LdHitKind::BoxInput,
                                       target.operandIndex + 1);
                CloseEditBox();
                return MoveVertical(*network, *element, true, false, true);
            case LdHitKind::BoxOutput:
                if (target.operandIndex + 1 < count)
                    return OpenOperand(*network, *element, LdHitKind::BoxOutput,
                                       target.operandIndex + 1);
                CloseEditBox();
                return MoveVertical(*network, *element, true, false, true);
            case LdHitKind::FirstOperand:
                CloseEditBox();
                SelectOnly(*network, element);
                return true;
            case LdHitKind::SecondOperand:
                CloseEditBox();
                return MoveVertical(*network, *element, true, ctrl, true);
            case LdHitKind::NetworkTitle: {
                // Mirrors the way up: title, then comment if shown, then the first element of the
                // network.
                if (CLadder::SharedDisplay().networkCommentsShown) {
                    LdHit hit = target;
                    hit.kind = LdHitKind::NetworkComment;
                    return ShowEditBox(hit);
                }
                CloseEditBox();
                if (network->root && !network->root->outgoing.empty())
                    SelectOnly(*network, network->root->outgoing.front().get());
                return true;
            }
            default:
                return false;
        }
    }
    if (IsCommentBoxOpen()) {
        const LdHit target = ladder_.EditTarget();
        if (target.kind == LdHitKind::NetworkComment) {
            CloseEditBox();
            LdNetwork* network = target.network;
            // Closing comes first, so the network is checked to be still in the list before its
            // root is read.
            if (IndexOf(network) >= 0 && network->root && !network->root->outgoing.empty())
                SelectOnly(*network, network->root->outgoing.front().get());
            return true;
        }
        // The other comment box is the program comment, which stands above the first network, so
        // Down leads to that network's title.
        if (networks.empty()) return false;
        LdHit hit;
        hit.kind = LdHitKind::NetworkTitle;
        hit.network = networks.front().get();
        return ShowEditBox(hit);
    }
    for (std::size_t i = networks.size(); i-- > 0;) {
        if ((networks[i]->flags & LdNetwork::Selected) == 0) continue;
        if (i + 1 >= networks.size()) return false;
        SelectNetworkOnly(*networks[i + 1]);
        return true;
    }
    if (ladder_.IsHeaderSelected()) {
        if (networks.empty()) return false;
        ladder_.SetHeaderSelected(false);
        SelectNetworkOnly(*networks.front());
        return true;
    }
    LdNetwork* network = CurrentNetwork();
    if (network == nullptr) return false;
    const QList<LdElement*> elements = CLadder::CollectBlockElements(ladder_.GetCurrentBlock());
    if (elements.isEmpty()) return false;
    return MoveVertical(*network, *elements.front(), true, ctrl, false);
}

// Looks for the next element with something to edit, going right along a row, then down the rows,
// then into the following networks. The start cell itself counts only if inclusive is true and
// column is 0: a start of column 0, row 3, inclusive, tests that cell and then what lies to its
// right.
void LdEditor::ScanTab(qint32 networkIndex, qint32 column, qint32 row, bool inclusive) {
    auto& networks = ladder_.Networks();
    // Each element passed over moves the scan on, so the loop ends after at
    // most every cell of every network behind the start.
    while (networkIndex < static_cast<qint32>(networks.size())) {
        LdNetwork& network = *networks[networkIndex];
        LdElement* found = nullptr;
        while (found == nullptr && row <= network.rows) {
            if (inclusive && column == 0)
                found = CLadder::FindElementAt(network.root.get(), 0, row);
            if (found == nullptr) found = CLadder::FindElementInDirection(network, column, row, 0);
            if (found == nullptr) {
                ++row;
                column = 0;
                inclusive = true;
            }
        }
        if (found == nullptr) {
            // Past the last network nothing changes.
            if (networkIndex + 1 >= static_cast<qint32>(networks.size())) return;
            CLadder::MarkSubtree(network.root.get(), 0);
            ++networkIndex;
            column = 0;
            row = 0;
            inclusive = true;
            continue;
        }
        SelectOnly(network, found);
        if (OpenFirstEditable(network, *found)) return;
        // Goes on from the element just tried and leaves it out; otherwise the same element would
        // be found again without end.
        column = found->column;
        row = found->row;
        inclusive = false;
    }
}

// Returns false for comment and title boxes and leaves them open, so Tab and Enter do not move the
// selection from there. From an operand it goes to the next operand of the same element, and after
// the last one ScanTab takes over.
bool LdEditor::HandleTabEnter() {
    if (IsCommentBoxOpen()) return false;
    if (IsOperandBoxOpen()) {
        const LdHit target = ladder_.EditTarget();
        LdNetwork* network = target.network;
        LdElement* element = target.element;
        if (target.kind == LdHitKind::NetworkTitle || element == nullptr) return false;
        const qint32 index = IndexOf(network);
        const qint32 inputs = CLadder::CountInputRows(*element);
        const qint32 count = static_cast<qint32>(element->operands.size());
        switch (target.kind) {
            case LdHitKind::BoxInput:
            case LdHitKind::BoxOutput:
                // The next index alone decides the kind. With 2 inputs and 3 operands, index 0
                // leads to input 1 and index 1 to index 2, which opens as BoxOutput; after that
                // the scan starts on the row below.
                if (target.operandIndex + 1 < count)
                    return OpenOperand(*network, *element,
                                       target.operandIndex + 1 < inputs ? LdHitKind::BoxInput
                                                                        : LdHitKind::BoxOutput,
                                       target.operandIndex + 1);
                CloseEditBox();
                ScanTab(index, 0, element->row + 1, true);
                return true;
            case LdHitKind::SecondOperand:
                CloseEditBox();
                ScanTab(index, element->column, element->row, false);
                return true;
            case LdHitKind::FirstOperand:
                CloseEditBox();
                SelectOnly(*network, element);
                if (count >= 2) return OpenOperand(*network, *element, LdHitKind::SecondOperand, 1);
                ScanTab(index, element->column, element->row, false);
                return true;
            default:
                return false;
        }
    }
    if (ladder_.IsHeaderSelected()) return false;
    auto& networks = ladder_.Networks();
    for (std::size_t i = 0; i < networks.size(); ++i) {
        LdNetwork& network = *networks[i];
        if ((network.flags & LdNetwork::Selected) != 0) return false;
        LdElement* element = FirstSelectedElement(network);
        if (element == nullptr) continue;
        if (OpenFirstEditable(network, *element)) return true;
        // An element without an end node runs to the right rail, so nothing can follow it on its
        // row. From row 2 the scan then starts at column 0 of row 3; otherwise it goes on to the
        // right.
        if (element->endNode == nullptr)
            ScanTab(static_cast<qint32>(i), 0, element->row + 1, true);
        else
            ScanTab(static_cast<qint32>(i), element->column, element->row, false);
        return true;
    }
    return false;
}
