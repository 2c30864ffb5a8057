/*
 * Builds and searches the graph behind a ladder program: nodes own their outgoing elements, while
 * incoming elements are plain pointers back. The searches hand a callback to shared graph walkers,
 * and a callback that returns true ends the walk. Elements are made from text through the
 * instruction library, or as a generic call box when the mnemonic is unknown there. They come out
 * sized but unattached, so the caller must link them to a start node before handing over
 * ownership.
 */
#include "ladder/CLadder.h"

#include "ladder/InstructionWords.h"
#include "ladder/LadderTexts.h"
#include "ladder/LdElementKind.h"
#include "ladder/LdWalk.h"
#include "model/CInsLib.h"
#include "model/OperandSpec.h"

CLadder::DisplaySwitches& CLadder::SharedDisplay() {
    static DisplaySwitches switches;
    return switches;
}

CLadder::CLadder() : programComment_(LadderTexts::kDefaultProgramComment.toString()) {}

CLadder::~CLadder() = default;

// Members left out of the list start from their defaults: no compiled data, modified_ false and an
// empty anchor block, whose node pointers would otherwise lead into the other program. A new
// member must be added here by hand or copies silently lose it.
CLadder::CLadder(const CLadder& other)
    : scroll_(other.scroll_),
      screenMetrics_(other.screenMetrics_),
      programComment_(other.programComment_),
      programCommentLines_(other.programCommentLines_),
      headerSelected_(other.headerSelected_),
      currentStep_(other.currentStep_),
      stepOpen_(other.stepOpen_),
      localVariables_(other.localVariables_),
      metrics_(other.metrics_) {
    // The undo log refers to this program's own networks and is not copied.
    networks_.reserve(other.networks_.size());
    // Entries must not be null. Each network is copied through LdNetwork's own copy constructor,
    // so the copy's independence rests on that.
    for (const auto& network : other.networks_)
        networks_.push_back(std::make_unique<LdNetwork>(*network));
}

CLadder& CLadder::operator=(const CLadder& other) {
    // Without this test a self-assignment would drop the undo log and the compiled data, which a
    // copy does not carry.
    if (this != &other) {
        // The copy is complete before this program changes, so an exception while copying networks
        // leaves it as it was. The line below picks the move assignment, so there is no recursion.
        CLadder copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// Moving hands over the owning pointers, so networks keep their addresses. Plain fields such as
// currentStep_ are merely copied and keep their value in the source.
CLadder::CLadder(CLadder&& other) noexcept = default;
CLadder& CLadder::operator=(CLadder&& other) noexcept = default;

void CLadder::InitNew(const CInsLib& insLib) {
    // The step must be open before the logged operation runs. A fresh body goes from step -1 to
    // step 0, and CanUndo needs a step above 0, so undo cannot remove this first network.
    OpenStep();
    LdUndoRecord none;
    (void)Execute(0, none, true, insLib);
}

void CLadder::FreeNetworks(LdNetworkList& networks) {
    // Destroys the networks with the list, so node and element pointers into them must not be used
    // afterwards.
    networks.clear();
}

void CLadder::SetNetworkComment(qint32 index, const QString& text) {
    // An index outside the list is ignored. The title is written directly, with no undo record and
    // without setting modified_.
    if (index >= 0 && static_cast<std::size_t>(index) < networks_.size())
        networks_[index]->title = text;
}

// --- Queries ---------------------------------------------------------------

LdElement* CLadder::FindElementAt(const LdNode* node, qint32 column, qint32 row) {
    LdElement* found = nullptr;
    WalkElements(node, [&](LdElement& element) {
        if (element.column != column || element.row != row) return false;
        found = &element;
        return true;
    });
    return found;
}

LdNode* CLadder::FindNodeAt(LdNode* node, qint32 column, qint32 row) {
    LdNode* found = nullptr;
    WalkNodes(node, [&](LdNode& n) {
        if (n.column != column || n.row != row) return false;
        found = &n;
        return true;
    });
    return found;
}

LdElement* CLadder::FirstRailElement(const LdNode* node) {
    LdElement* found = nullptr;
    WalkElements(node, [&](LdElement& element) {
        // A null end node means the element runs to the right rail, like the single NOP of a new
        // network.
        if (element.endNode != nullptr) return false;
        found = &element;
        return true;
    });
    return found;
}

LdNode* CLadder::FirstEndNode(LdNode* node) {
    LdNode* found = nullptr;
    WalkNodes(node, [&](LdNode& n) {
        if (!n.outgoing.empty()) return false;
        found = &n;
        return true;
    });
    return found;
}

LdElement* CLadder::NextElementAfter(const LdNode* node, const LdElement* element) {
    bool seen = false;
    LdElement* found = nullptr;
    WalkElements(node, [&](LdElement& e) {
        if (seen) {
            found = &e;
            return true;
        }
        // Set after the test above, so the match itself is skipped and the next visited element is
        // returned. The result is null when the element comes last or is not in the walk.
        seen = &e == element;
        return false;
    });
    return found;
}

bool CLadder::SubtreeContains(const LdNode* node, const LdElement* element) {
    if (element == nullptr) return false;
    // Walking left only reaches nodes made earlier, so the graph being acyclic
    // ends the loop; the step bound guards a damaged graph.
    for (std::size_t steps = 0; node != nullptr && steps < (1u << 20); ++steps) {
        // An element that runs to the rail has no end node and so cannot match here.
        if (element->endNode == node) return true;
        const LdNode* next = nullptr;
        for (const LdElement* in : node->incoming) {
            const LdNode* start = in->startNode;
            // The walk goes left only through an element that is the last outgoing one of its
            // start node. With root -A- n1 -B- n2, starting at n2 finds A by way of n1; if n1 also
            // had a later branch C, B would not be last and the answer would be false.
            if (start != nullptr && !start->outgoing.empty() &&
                start->outgoing.back().get() == in) {
                next = start;
                break;
            }
        }
        node = next;
    }
    return false;
}

// Gives a block of one element, so first and last index are equal on each side. The second of
// three outgoing elements that is alone at its end node gets outgoing 1..1 and incoming 0..0. A
// missing node leaves that side's indices at their defaults.
LdBlock CLadder::LocateElement(const LdElement* element) {
    LdBlock block;
    if (element == nullptr) return block;
    block.startNode = element->startNode;
    block.endNode = element->endNode;
    if (const LdNode* start = element->startNode) {
        for (std::size_t i = 0; i < start->outgoing.size(); ++i) {
            if (start->outgoing[i].get() == element)
                block.firstOutgoing = block.lastOutgoing = static_cast<qint32>(i);
        }
    }
    if (const LdNode* end = element->endNode) {
        for (std::size_t i = 0; i < end->incoming.size(); ++i) {
            if (end->incoming[i] == element)
                block.firstIncoming = block.lastIncoming = static_cast<qint32>(i);
        }
    }
    return block;
}

void CLadder::CollectMarked(const LdNode* node, QList<LdElement*>& elements,
                            QList<LdNode*>& nodes) {
    // The nodes are handed out for editing; the walk itself changes nothing.
    WalkGraph(
        const_cast<LdNode*>(node),
        [&](LdNode& n) {
            // Both callbacks return false, so one walk covers the graph. Results are appended, so
            // the caller passes empty lists unless it wants to accumulate.
            if (n.mark != 0) nodes.append(&n);
            return false;
        },
        [&](LdElement& e, std::size_t) {
            if ((e.flags & LdElement::Selected) != 0) elements.append(&e);
            return false;
        });
}

LdElement* CLadder::FindFirstMarkedElement(const LdNode* node) {
    LdElement* found = nullptr;
    WalkElements(node, [&](LdElement& element) {
        // Tests BlockSelected, a different flag from the Selected one that CollectMarked gathers.
        if ((element.flags & LdElement::BlockSelected) == 0) return false;
        found = &element;
        return true;
    });
    return found;
}

void CLadder::MarkNodes(LdNode* node, quint8 value) {
    WalkNodes(node, [&](LdNode& n) {
        n.mark = value;
        return false;
    });
}

qint32 CLadder::CountInputRows(const LdElement& element) {
    qint32 count = 0;
    for (const LdOperand& operand : element.operands) {
        // An in-out operand takes an input row only, and one without direction takes no row;
        // OperandRole numbers rows by the same split.
        if (operand.GetDirection() == OperandSpec::Input ||
            operand.GetDirection() == OperandSpec::InOut)
            ++count;
    }
    return count;
}

qint32 CLadder::CountOutputRows(const LdElement& element) {
    qint32 count = 0;
    for (const LdOperand& operand : element.operands) {
        if (operand.GetDirection() == OperandSpec::Output) ++count;
    }
    return count;
}

// Returns the operand's row among those on its own side, or -1 for a bad index or no direction.
// For Input, Output, InOut, Output, index 2 gives input row 1 and index 3 gives output row 1. The
// side itself is not returned.
qint32 CLadder::OperandRole(const QList<LdOperand>& operands, qint32 index) {
    if (index < 0 || index >= operands.size()) return -1;
    const bool output = operands[index].GetDirection() == OperandSpec::Output;
    const bool input = !output && operands[index].GetDirection() != OperandSpec::NoDirection;
    if (!output && !input) return -1;
    qint32 row = 0;
    for (qint32 i = 0; i < index; ++i) {
        const bool isOutput = operands[i].GetDirection() == OperandSpec::Output;
        if (output ? isOutput
                   : (!isOutput && operands[i].GetDirection() != OperandSpec::NoDirection))
            ++row;
    }
    return row;
}

bool CLadder::DescendsFrom(const LdElement& element) {
    return DescendsInto(element);
}

// --- Making elements and networks -------------------------------------------

std::unique_ptr<LdElement> CLadder::ParseInstructionText(const QString& text, const CInsLib& insLib,
                                                         const LdMetrics& metrics) {
    QString mnemonic;
    QStringList words;
    SplitInstructionWords(text, mnemonic, words);
    if (mnemonic.isEmpty()) return nullptr;
    const QList<const InsRecord*> records = insLib.FindByName(mnemonic);
    // An unknown mnemonic is not an error here: it becomes a call box with the words as its
    // inputs.
    if (records.isEmpty()) return NewCallElement(mnemonic, words, metrics);
    // When several records share the name, the first one decides.
    std::unique_ptr<LdElement> element = NewElement(records.front()->code, insLib, metrics);
    if (!element) return nullptr;
    // Words fill operands by position, in NewElement's order. With two operands and three words
    // the third is dropped; with one word the second operand gets no text.
    for (qsizetype i = 0; i < words.size() && i < element->operands.size(); ++i)
        element->operands[i].text = words[i];
    return element;
}

std::unique_ptr<LdElement> CLadder::NewElement(quint16 code, const CInsLib& insLib,
                                               const LdMetrics& metrics) {
    const InsRecord* record = insLib.FindByCode(code);
    if (record == nullptr) return nullptr;
    auto element = std::make_unique<LdElement>();
    element->kind = static_cast<quint8>(LdElementKindFromCode(record->code));
    element->mnemonic = record->mnemonic;
    element->code = record->code;
    element->flags = LdElement::Fresh;
    // Two passes put inputs and in-outs before outputs whatever the record's order: Input, Output,
    // InOut becomes Input, InOut, Output. Changing this would shift which word of an instruction
    // text lands in which operand.
    auto addOperands = [&](bool outputs) {
        for (const OperandSpec& spec : record->operands) {
            if ((spec.GetDirection() == OperandSpec::Output) != outputs) continue;
            if (!outputs && spec.GetDirection() != OperandSpec::Input &&
                spec.GetDirection() != OperandSpec::InOut)
                continue;
            LdOperand operand;
            operand.label = spec.name;
            operand.SetDirection(spec.GetDirection());
            operand.SetClass(spec.GetDataType());
            element->operands.append(operand);
        }
    };
    addOperands(false);
    addOperands(true);
    element->width = MeasureBoxWidth(*record, metrics);
    // The height is taken from the element itself, so its operands must be in place first.
    element->height = BoxHeight(*element, metrics);
    return element;
}

std::unique_ptr<LdElement> CLadder::NewCallElement(const QString& mnemonic,
                                                   const QStringList& words,
                                                   const LdMetrics& metrics) {
    auto element = std::make_unique<LdElement>();
    element->kind = static_cast<quint8>(LdElementKind::Box);
    element->mnemonic = mnemonic;
    element->code = 0;
    element->flags = LdElement::Fresh;
    for (const QString& word : words) {
        LdOperand operand;
        // The word goes into the label, whereas a library element keeps its label from the record
        // and takes the word as text.
        operand.label = word;
        operand.SetDirection(OperandSpec::Input);
        operand.SetClass(4);
        element->operands.append(operand);
    }
    // There is no library record to measure, so the width is fixed.
    element->width = 3;
    element->height = BoxHeight(*element, metrics);
    return element;
}

std::unique_ptr<LdNetwork> CLadder::NewNetwork(const CInsLib& insLib, const LdMetrics& metrics) {
    auto network = std::make_unique<LdNetwork>();
    std::unique_ptr<LdElement> nop = ParseInstructionText(QStringLiteral("NOP"), insLib, metrics);
    // Reached when the library finds NOP by name but not by its code; a library without the name
    // already yields a call box above.
    if (!nop) nop = NewCallElement(QStringLiteral("NOP"), {}, metrics);
    network->root.reset(new LdNode);
    // Must come before the move below, which leaves nop null. The end node stays unset, so the
    // element runs to the rail.
    nop->startNode = network->root.get();
    network->root->outgoing.push_back(std::move(nop));
    // Box heights are not asked for because the element was given its height when it was made.
    LayoutNetwork(*network, metrics, false);
    return network;
}
