#pragma once

// Sample ladder graphs shared by the ladder tests and benchmarks: hand-made
// elements and a generator of random valid (series-parallel) networks.

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <random>

#include "ladder/CLadder.h"

namespace LadderSamples {

// The bytes that `store(Archive&)` writes.
template <typename Store>
QByteArray StoredBytes(Store&& store) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Archive ar(buffer, Archive::Mode::Store);
    store(ar);
    return bytes;
}

inline QByteArray StoreProgramBytes(const CLadder& ladder) {
    return StoredBytes([&](Archive& ar) { ladder.Store(ar); });
}

inline QByteArray StoreNetworkBytes(const LdNetworkList& networks) {
    return StoredBytes([&](Archive& ar) { CLadder::StoreNetworks(ar, networks); });
}

inline LdOperand Operand(const QString& label, quint8 direction, quint8 dataClass,
                         const QString& text) {
    LdOperand operand;
    operand.label = label;
    operand.SetDirection(direction);
    operand.SetClass(dataClass);
    operand.text = text;
    return operand;
}

// Appends an element from `start` to `end` (null: the right rail) at the end
// of both lists and returns it.
inline LdElement* Connect(LdNode* start, LdNode* end, quint8 kind, const QString& mnemonic,
                          quint16 code, QList<LdOperand> operands = {}, qint32 width = 2,
                          qint32 height = 1) {
    auto element = std::make_unique<LdElement>();
    element->kind = kind;
    element->mnemonic = mnemonic;
    element->code = code;
    element->width = width;
    element->height = height;
    element->operands = std::move(operands);
    element->startNode = start;
    element->endNode = end;
    LdElement* raw = element.get();
    start->outgoing.push_back(std::move(element));
    if (end != nullptr) end->incoming.push_back(raw);
    return raw;
}

inline LdElement* Contact(LdNode* start, LdNode* end, const QString& device) {
    return Connect(start, end, 0, QStringLiteral("LD"), 3840,
                   {Operand(QStringLiteral("S"), 0, 0, device)});
}

inline LdElement* Coil(LdNode* start, const QString& device) {
    return Connect(start, nullptr, 1, QStringLiteral("OUT"), 3847,
                   {Operand(QStringLiteral("D"), 1, 0, device)});
}

// `length` contacts in series before one coil, as long instruction lists of
// AND lines give them. With `coilUnderEach`, every node also drives a coil on
// the row below the contact that leaves it, a staircase: each node still has
// its coil to come while everything behind its contact is read, so the nodes
// nest `length` + 1 deep.
inline std::unique_ptr<LdNetwork> ContactChain(int length, bool coilUnderEach = false) {
    auto network = std::make_unique<LdNetwork>();
    network->root.reset(new LdNode);
    LdNode* node = network->root.get();
    for (int i = 0; i < length; ++i) {
        auto* next = new LdNode;  // owned through the contact that ends at it
        Contact(node, next, QStringLiteral("X%1").arg(i));
        if (coilUnderEach) Coil(node, QStringLiteral("Y%1").arg(i));
        node = next;
    }
    Coil(node, QStringLiteral("Y"));
    return network;
}

// Random networks whose graphs are built the way the editor builds them:
// blocks in series and in parallel, ending at the right rail.
class RandomLadder {
public:
    explicit RandomLadder(unsigned seed) : random_(seed) {}

    std::unique_ptr<LdNetwork> Network() {
        auto network = std::make_unique<LdNetwork>();
        network->title = Text(12);
        network->comment = Text(40);
        network->commentLines = static_cast<quint8>(Pick(1, 255));
        network->flags = static_cast<quint32>(Pick(0, 7));
        if (Pick(0, 30) == 0) return network;  // everything deleted: no root
        network->root.reset(new LdNode);
        Block(network->root.get(), nullptr, 0);
        return network;
    }

    LdNetworkList Networks(int count) {
        LdNetworkList networks;
        for (int i = 0; i < count; ++i)
            networks.push_back(Network());
        return networks;
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    QString Text(int maxLength) {
        static const QString kLetters = QStringLiteral("ABCXYZMDT0123456789 _程序网络注释");
        QString text;
        const int length = Pick(0, maxLength);
        for (int i = 0; i < length; ++i)
            text.append(kLetters[Pick(0, static_cast<int>(kLetters.size()) - 1)]);
        return text;
    }

    void Leaf(LdNode* start, LdNode* end) {
        const bool box = Pick(0, 5) == 0;
        QList<LdOperand> operands;
        const int count = box ? Pick(0, 6) : Pick(0, 1);
        for (int i = 0; i < count; ++i)
            operands.append(Operand(Text(4), static_cast<quint8>(Pick(0, 3)),
                                    static_cast<quint8>(Pick(0, 15)), Text(8)));
        const quint8 kind = box ? 2 : (end == nullptr ? 1 : static_cast<quint8>(Pick(0, 1) * 3));
        Connect(start, end, kind, Text(6), static_cast<quint16>(Pick(0, 0xFFFF)), operands,
                box ? Pick(3, 8) : 2, box ? Pick(1, 4) : 1);
    }

    // A series-parallel block from `start` to `end`.
    void Block(LdNode* start, LdNode* end, int depth) {
        const int choice = depth > 5 ? 0 : Pick(0, 5);
        if (choice <= 1) {
            Leaf(start, end);
        } else if (choice <= 3) {
            auto* middle = new LdNode;  // owned through the element that ends at it last
            Block(start, middle, depth + 1);
            Block(middle, end, depth + 1);
        } else {
            const int branches = Pick(2, 3);
            for (int i = 0; i < branches; ++i)
                Block(start, end, depth + 1);
        }
    }

    std::mt19937 random_;
};

}  // namespace LadderSamples
