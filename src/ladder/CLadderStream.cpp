#include <algorithm>
#include <vector>

#include "common/ArchiveBuffer.h"
#include "common/ArchiveTextCache.h"
#include "ladder/CLadder.h"
#include "ladder/LadderTexts.h"
#include "ladder/LdLinesGraph.h"
#include "ladder/LdWalk.h"

namespace {

// Smallest stored sizes, against which counts are checked before anything is
// made: an operand holds two texts and two bytes, an element its fixed fields,
// an empty mnemonic and its descend byte, a network its three flag bytes, two
// empty texts, its line count and an absent root.
constexpr qint64 kMinOperandBytes = 4;
constexpr qint64 kMinElementBytes = 17;
constexpr qint64 kMinNetworkBytes = 7;
constexpr qint64 kMinLineBytes = 1;
// Room reserved ahead for counted lists: the items themselves are far larger
// in memory than their smallest stored form, so a count only steers how much
// is reserved up to these caps.
constexpr quint32 kReserveOperands = 16;
constexpr quint32 kReserveItems = 1024;
constexpr quint32 kReserveOutgoing = 64;
constexpr quint8 kMaxElementKind = 3;
constexpr quint8 kMaxDirection = 3;
constexpr quint8 kMaxClass = 15;

[[noreturn]] void ThrowDamaged() {
    throw ArchiveError(ArchiveError::Kind::BadRecord, LadderTexts::kReadProgramFailed.toString());
}

template <typename Sink>
void StoreNode(Sink& ar, const LdNode* root) {
    if (root == nullptr) {
        ar.WriteU8(0);
        return;
    }
    WalkGraph(
        root,
        [&](const LdNode& node) {
            ar.WriteU8(1);
            ar.WriteU32(static_cast<quint32>(node.incoming.size()));
            ar.WriteU32(static_cast<quint32>(node.outgoing.size()));
            return false;
        },
        [&](const LdElement& element, std::size_t) {
            ar.WriteU8(element.kind);
            ar.WriteString(element.mnemonic);
            ar.WriteU16(element.code);
            ar.WriteU32(static_cast<quint32>(element.height));
            ar.WriteU32(static_cast<quint32>(element.width));
            ar.WriteU32(static_cast<quint32>(element.operands.size()));
            for (const LdOperand& operand : element.operands) {
                ar.WriteString(operand.label);
                ar.WriteU8(operand.GetDirection());
                ar.WriteU8(operand.GetClass());
                ar.WriteString(operand.text);
            }
            // The end node's record follows when walks descend from here.
            ar.WriteU8(DescendsInto(element) ? 1 : 0);
            return false;
        });
}

std::unique_ptr<LdElement> LoadElement(Archive& ar, ArchiveTextCache& texts) {
    auto element = std::make_unique<LdElement>();
    element->kind = ar.ReadU8();
    if (element->kind > kMaxElementKind) ThrowDamaged();
    element->mnemonic = ar.ReadString(texts);
    element->code = ar.ReadU16();
    const quint32 height = ar.ReadU32();
    const quint32 width = ar.ReadU32();
    constexpr auto kMaxSize = static_cast<quint32>(LdElement::MaxSize);
    if (height > kMaxSize || width > kMaxSize) ThrowDamaged();
    element->height = static_cast<qint32>(height);
    element->width = static_cast<qint32>(width);
    element->flags = LdElement::Fresh;
    const quint32 count = ar.ReadCount(kMinOperandBytes);
    element->operands.reserve(std::min(count, kReserveOperands));
    for (quint32 i = 0; i < count; ++i) {
        LdOperand operand;
        operand.label = ar.ReadString(texts);
        const quint8 direction = ar.ReadU8();
        const quint8 dataClass = ar.ReadU8();
        if (direction > kMaxDirection || dataClass > kMaxClass) ThrowDamaged();
        operand.SetDirection(direction);
        operand.SetClass(dataClass);
        operand.text = ar.ReadString(texts);
        element->operands.append(operand);
    }
    return element;
}

// Reads a node record and everything that follows it. Elements that wait for
// their end node are kept on a stack; a node takes its incoming elements from
// its top. Every count is checked against what remains and against that
// stack, so a damaged record throws instead of building a broken graph.
LdNodeTree LoadNode(Archive& ar, ArchiveTextCache& texts) {
    if (ar.ReadU8() == 0) return {};
    if (ar.ReadU32() != 0) ThrowDamaged();  // nothing can end at the left rail
    struct Frame {
        LdNode* node;
        quint32 remaining;
    };
    const quint32 rootCount = ar.ReadCount(kMinElementBytes);
    LdNodeTree root(new LdNode);
    root->outgoing.reserve(std::min(rootCount, kReserveOutgoing));
    LdWalkArena arena;
    std::pmr::vector<LdElement*> pending(arena.get());
    std::pmr::vector<Frame> frames(arena.get());
    pending.reserve(16);
    frames.reserve(16);
    frames.push_back({root.get(), rootCount});
    while (!frames.empty()) {
        if (frames.back().remaining == 0) {
            frames.pop_back();
            continue;
        }
        --frames.back().remaining;
        LdNode* node = frames.back().node;
        std::unique_ptr<LdElement> element = LoadElement(ar, texts);
        element->startNode = node;
        pending.push_back(element.get());
        node->outgoing.push_back(std::move(element));
        if (ar.ReadU8() == 0) continue;  // no descend
        if (ar.ReadU8() == 0) continue;  // an absent end node: the element stays pending
        const quint32 incoming = ar.ReadU32();
        // The element just read must be the last incoming one of its end node.
        if (incoming == 0 || incoming > pending.size()) ThrowDamaged();
        // A node whose last element leads on is done with: only nodes that
        // still wait for elements count towards the nesting.
        if (frames.back().remaining == 0) frames.pop_back();
        if (frames.size() >= CLadder::MaxNodeNesting) ThrowDamaged();
        const quint32 count = ar.ReadCount(kMinElementBytes);
        // Owned by the graph from here on, through its last incoming element.
        auto* next = new LdNode;
        next->outgoing.reserve(std::min(count, kReserveOutgoing));
        next->incoming.assign(pending.end() - incoming, pending.end());
        pending.resize(pending.size() - incoming);
        for (LdElement* in : next->incoming)
            in->endNode = next;
        frames.push_back({next, count});
    }
    // Elements left on the stack end at the right rail.
    return root;
}

template <typename Sink>
void StoreNetwork(Sink& ar, const LdNetwork& network) {
    ar.WriteU8((network.flags & LdNetwork::Disabled) != 0 ? 1 : 0);
    ar.WriteU8((network.flags & LdNetwork::Selected) != 0 ? 1 : 0);
    ar.WriteU8((network.flags & LdNetwork::Bookmarked) != 0 ? 1 : 0);
    ar.WriteString(network.title);
    ar.WriteString(network.comment);
    ar.WriteU8(network.commentLines);
    StoreNode(ar, network.root.get());
}

std::unique_ptr<LdNetwork> LoadNetworkHead(Archive& ar, ArchiveTextCache& texts) {
    auto network = std::make_unique<LdNetwork>();
    if ((ar.ReadU8() & 1) != 0) network->flags |= LdNetwork::Disabled;
    if ((ar.ReadU8() & 1) != 0) network->flags |= LdNetwork::Selected;
    if ((ar.ReadU8() & 1) != 0) network->flags |= LdNetwork::Bookmarked;
    network->title = ar.ReadString(texts);
    network->comment = ar.ReadString(texts);
    network->commentLines = ar.ReadU8();
    return network;
}

}  // namespace

void CLadder::Serialize(Archive& ar, const CInsLib& insLib) {
    if (ar.IsStoring()) {
        Store(ar);
        return;
    }
    if (ar.ReadU16() != ProgramVersion) ThrowDamaged();
    LoadProgram(ar, insLib);
}

void CLadder::Store(Archive& ar) const {
    const DisplaySwitches& display = SharedDisplay();
    ar.WriteU16(ProgramVersion);
    ar.WriteU8(display.programCommentShown ? 1 : 0);
    ar.WriteU8(display.networkCommentsShown ? 1 : 0);
    ar.WriteU8(display.deviceCommentTablesShown ? 1 : 0);
    ar.WriteU8(headerSelected_);
    ar.WriteString(programComment_);
    ar.WriteU8(programCommentLines_);
    StoreNetworks(ar, networks_);
}

void CLadder::LoadProgram(Archive& ar, const CInsLib& insLib) {
    DisplaySwitches display;
    display.programCommentShown = ar.ReadU8() != 0;
    display.networkCommentsShown = ar.ReadU8() != 0;
    display.deviceCommentTablesShown = ar.ReadU8() != 0;
    const quint8 headerSelected = ar.ReadU8() != 0 ? 1 : 0;
    QString comment = ar.ReadString();
    const quint8 commentLines = ar.ReadU8();
    LdNetworkList networks = LoadNetworks(ar, insLib, metrics_);
    // Nothing changes before the whole record was read.
    SharedDisplay() = display;
    headerSelected_ = headerSelected;
    programComment_ = std::move(comment);
    programCommentLines_ = commentLines;
    networks_ = std::move(networks);
    ++currentStep_;
    stepOpen_ = 0;
}

void CLadder::SerializeNetworks(Archive& ar, LdNetworkList& networks, const CInsLib& insLib) {
    if (ar.IsStoring())
        StoreNetworks(ar, networks);
    else
        networks = LoadNetworks(ar, insLib);
}

void CLadder::StoreNetworks(Archive& ar, const LdNetworkList& networks) {
    ar.WriteU16(NetworkListVersion);
    ar.WriteU32(static_cast<quint32>(networks.size()));
    ArchiveBuffer buffer;
    for (const auto& network : networks) {
        StoreNetwork(buffer, *network);
        buffer.Flush(ar, ArchiveBuffer::kFlushBytes);
    }
    buffer.Flush(ar);
}

LdNetworkList CLadder::LoadNetworks(Archive& ar, const CInsLib& insLib, const LdMetrics& metrics) {
    const quint16 version = ar.ReadU16();
    if (version != NetworkListVersion && version != NetworkListVersionLines) ThrowDamaged();
    const quint32 count = ar.ReadCount(kMinNetworkBytes);
    LdNetworkList networks;
    networks.reserve(std::min(count, kReserveItems));
    ArchiveTextCache texts;
    for (quint32 i = 0; i < count; ++i) {
        std::unique_ptr<LdNetwork> network = LoadNetworkHead(ar, texts);
        if (version == NetworkListVersion) {
            network->root = LoadNode(ar, texts);
        } else {
            const quint32 lineCount = ar.ReadCount(kMinLineBytes);
            QStringList lines;
            lines.reserve(std::min(lineCount, kReserveItems));
            for (quint32 k = 0; k < lineCount; ++k)
                lines.append(ar.ReadString(texts));
            network->root = BuildGraphFromLines(lines, insLib, metrics);
        }
        LayoutNetwork(*network, metrics, false);
        networks.push_back(std::move(network));
    }
    return networks;
}
