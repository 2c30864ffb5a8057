#pragma once

// Graph descriptions and random edit steps shared by the ladder edit tests
// and benchmarks.

#include <QHash>
#include <QStringList>
#include <random>

#include "ladder/CLadder.h"
#include "ladder/LdEditOp.h"
#include "ladder/LdWalk.h"

namespace LadderGraphs {

// The graph of a network as text: nodes and elements numbered in walk order,
// every element with its fields, its start and end node, and every node with
// its incoming and outgoing elements. Two networks with the same description
// hold the same graph.
inline QStringList Describe(const LdNetwork& network) {
    QStringList lines;
    lines << QStringLiteral("net %1|%2|%3|%4")
                 .arg(network.title, network.comment)
                 .arg(network.flags & LdNetwork::Disabled)
                 .arg(network.root ? 1 : 0);
    QHash<const LdNode*, int> nodeIds;
    QHash<const LdElement*, int> elementIds;
    WalkGraph(
        static_cast<const LdNode*>(network.root.get()),
        [&](const LdNode& node) {
            nodeIds.insert(&node, static_cast<int>(nodeIds.size()));
            return false;
        },
        [&](const LdElement& element, std::size_t) {
            elementIds.insert(&element, static_cast<int>(elementIds.size()));
            return false;
        });
    WalkGraph(
        static_cast<const LdNode*>(network.root.get()),
        [&](const LdNode& node) {
            QStringList in;
            for (const LdElement* e : node.incoming)
                in << QString::number(elementIds.value(e, -1));
            QStringList out;
            for (const auto& e : node.outgoing)
                out << QString::number(elementIds.value(e.get(), -1));
            lines << QStringLiteral("node %1 at %2,%3 in[%4] out[%5]")
                         .arg(nodeIds.value(&node))
                         .arg(node.column)
                         .arg(node.row)
                         .arg(in.join(u','), out.join(u','));
            return false;
        },
        [&](const LdElement& e, std::size_t) {
            QStringList operands;
            for (const LdOperand& o : e.operands)
                operands << QStringLiteral("%1/%2/%3/%4")
                                .arg(o.label)
                                .arg(o.GetDirection())
                                .arg(o.GetClass())
                                .arg(o.text);
            lines << QStringLiteral("el %1 %2 %3 %4 k%5 %6x%7 at %8,%9 from %10 to %11 [%12]")
                         .arg(elementIds.value(&e))
                         .arg(e.mnemonic)
                         .arg(e.code)
                         .arg(e.kind)
                         .arg(e.width)
                         .arg(e.height)
                         .arg(e.column)
                         .arg(e.row)
                         .arg(nodeIds.value(e.startNode, -1))
                         .arg(e.endNode ? nodeIds.value(e.endNode, -1) : -2)
                         .arg(operands.join(u' '))
                         .arg(QString());
            return false;
        });
    lines << QStringLiteral("size %1x%2").arg(network.width).arg(network.rows);
    return lines;
}

inline QStringList Describe(const CLadder& ladder) {
    QStringList lines{ladder.GetProgramComment()};
    for (const auto& network : ladder.Networks())
        lines << Describe(*network);
    return lines;
}

// The first line in which two descriptions differ, or an empty text.
inline std::string FirstDifference(const QStringList& a, const QStringList& b) {
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (a.value(i) != b.value(i))
            return QStringLiteral("line %1: '%2' vs '%3'")
                .arg(i)
                .arg(a.value(i), b.value(i))
                .toStdString();
    }
    return {};
}

// Whether every element sits in the lists of its nodes, every walk reaches
// each node once and every node reached holds what points at it.
inline bool Consistent(const LdNetwork& network) {
    bool ok = true;
    QHash<const LdNode*, int> visits;
    WalkGraph(
        static_cast<const LdNode*>(network.root.get()),
        [&](const LdNode& node) {
            visits[&node] += 1;
            for (const LdElement* in : node.incoming)
                ok = ok && in->endNode == &node;
            return false;
        },
        [&](const LdElement& e, std::size_t index) {
            ok = ok && e.startNode != nullptr && index < e.startNode->outgoing.size() &&
                 e.startNode->outgoing[index].get() == &e;
            if (e.endNode != nullptr) {
                const auto& in = e.endNode->incoming;
                ok = ok && std::count(in.begin(), in.end(), &e) == 1;
            }
            return false;
        });
    for (int count : visits)
        ok = ok && count == 1;
    return ok;
}

// Random edit steps through the logged operations, each step the way an
// editing command makes it.
class RandomEditor {
public:
    RandomEditor(unsigned seed, const CInsLib& insLib) : random_(seed), insLib_(insLib) {}

    void Step(CLadder& ladder) {
        ladder.OpenStep();
        auto& networks = ladder.Networks();
        const int choice = Pick(0, 19);
        if (networks.empty() || choice == 0) {
            LdUndoRecord argument;
            argument.ownedNetworks.push_back(CLadder::NewNetwork(insLib_, ladder.Metrics()));
            argument.networks = {argument.ownedNetworks.front().get()};
            argument.indices = {Pick(0, static_cast<int>(networks.size()))};
            Execute(ladder, LdEditOp::InsertNetworks, argument);
            return;
        }
        LdNetwork& network = *networks[Pick(0, static_cast<int>(networks.size()) - 1)];
        if (!network.root) {
            // An empty network takes a new element from a new rail.
            if (!ladder.InsertByText(network, {}, Text(Pick(0, 1) == 0), 3, true, insLib_))
                std::abort();
            return;
        }
        std::vector<LdElement*> elements;
        WalkElements(network.root.get(), [&](LdElement& e) {
            elements.push_back(&e);
            return false;
        });
        LdElement* target = elements[Pick(0, static_cast<int>(elements.size()) - 1)];
        const LdBlock block = CLadder::LocateElement(target);
        LdUndoRecord argument;
        argument.networks = {&network};
        const std::size_t logged = ladder.UndoLog().size();
        switch (choice) {
            case 1:
            case 2: {
                if (networks.size() < 2) break;
                // Two networks from the first, each index as it stands at its
                // own removal.
                const int first = Pick(0, static_cast<int>(networks.size()) - 2);
                argument.networks = {networks[first].get(), networks[first + 1].get()};
                argument.indices = {first, first};
                Execute(ladder, LdEditOp::DeleteNetworks, argument);
                break;
            }
            case 3:
                Execute(ladder, Pick(0, 1) ? LdEditOp::EnableNetworks : LdEditOp::DisableNetworks,
                        argument);
                break;
            case 4:
            case 5: {
                const LdEditOp ops[] = {LdEditOp::SetProgramComment, LdEditOp::SetNetworkTitle,
                                        LdEditOp::SetNetworkComment};
                argument.text = QStringLiteral("text %1 with words").arg(Pick(0, 999));
                Execute(ladder, ops[Pick(0, 2)], argument);
                break;
            }
            case 6:
                if (target->operands.isEmpty()) break;
                argument.element = target;
                argument.indices = {Pick(0, static_cast<int>(target->operands.size()) - 1)};
                argument.text = QStringLiteral("M%1").arg(Pick(0, 99));
                Execute(ladder, LdEditOp::SetOperandText, argument);
                break;
            case 7:
            case 8:
                if (elements.size() < 2 && Pick(0, 3) != 0) break;
                argument.blocks = {block};
                Execute(ladder, LdEditOp::DeleteBlock, argument);
                break;
            case 9:
            case 10:
            case 11:
            case 12: {
                if (block.endNode == nullptr) break;  // blocks go between two nodes
                // A block in parallel or in series with the target.
                const LdEditOp ops[] = {
                    LdEditOp::InsertBlockParallelAbove, LdEditOp::InsertBlockParallelBelow,
                    LdEditOp::InsertBlockSeriesBefore, LdEditOp::InsertBlockSeriesAfter};
                argument.blocks = {block};
                AddDetachedContacts(argument);
                Execute(ladder, ops[choice - 9], argument);
                break;
            }
            case 13: {
                argument.blocks = {block};
                AddDetachedContacts(argument);
                if (block.endNode == nullptr) break;  // a contact pair cannot replace a coil
                Execute(ladder, LdEditOp::ReplaceBlock, argument);
                break;
            }
            default:
                break;
        }
        // Every step logs at least one operation, as every command does.
        if (ladder.UndoLog().size() != logged) return;
        // Contacts go anywhere between two nodes and in series before
        // anything; coils and boxes only beside what runs to the rail.
        int mode = Pick(0, 4);
        bool contact = true;
        if (block.endNode == nullptr) {
            const int modes[] = {0, 1, 2, 4};
            mode = modes[Pick(0, 3)];
            contact = mode == 0;
        }
        // Only a contact that opens a line gets an end node of its own when it
        // replaces a block; an AND or OR form would end at the rail.
        const QString text = mode == 2 && block.endNode != nullptr
                                 ? QStringLiteral("LD X%1").arg(Pick(0, 9))
                                 : Text(contact);
        if (!ladder.InsertByText(network, block, text, mode, true, insLib_)) std::abort();
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    QString Text(bool contact) {
        static const char* const kContacts[] = {"LD X%1", "AND M%1", "ORI X%1", "LDI X%1"};
        static const char* const kOthers[] = {"OUT Y%1", "MOV D%1 D2", "SET M%1", "CALLX A%1 B"};
        return QString::fromLatin1((contact ? kContacts : kOthers)[Pick(0, 3)]).arg(Pick(0, 9));
    }

    // Two contacts in series, detached: the block to put in.
    void AddDetachedContacts(LdUndoRecord& argument) {
        auto* start = new LdNode;
        argument.newBlock.reset(start);
        auto* middle = new LdNode;
        auto* end = new LdNode;
        auto first = CLadder::ParseInstructionText(QStringLiteral("LD X7"), insLib_);
        auto second = CLadder::ParseInstructionText(QStringLiteral("AND X8"), insLib_);
        first->startNode = start;
        first->endNode = middle;
        middle->incoming.push_back(first.get());
        second->startNode = middle;
        second->endNode = end;
        end->incoming.push_back(second.get());
        start->outgoing.push_back(std::move(first));
        middle->outgoing.push_back(std::move(second));
        LdBlock put;
        put.startNode = start;
        put.endNode = end;
        put.firstOutgoing = put.lastOutgoing = 0;
        put.firstIncoming = put.lastIncoming = 0;
        argument.blocks.append(put);
    }

    void Execute(CLadder& ladder, LdEditOp op, LdUndoRecord& argument) {
        (void)ladder.Execute(static_cast<qint32>(op), argument, true, insLib_);
    }

    std::mt19937 random_;
    const CInsLib& insLib_;
};

}  // namespace LadderGraphs
