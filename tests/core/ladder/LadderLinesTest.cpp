/*
 * Checks how networks stored as lists of instruction text become graphs of nodes and elements.
 * Describe flattens a graph into one string, so a single comparison covers mnemonics, operands,
 * branching and merging. The lines go either straight into BuildGraphFromLines or as bytes through
 * LoadNetworks, and both ways must give the same kind of graph.
 */
#include <gtest/gtest.h>

#include "LadderFixture.h"
#include "TestSupport.h"
#include "ladder/LdLinesGraph.h"

namespace {

// The graph as text: each element "MNEMONIC operand>end" in walk order, where
// end is the number of the node it ends at ("R" for the right rail).
QString Describe(const LdNode* root) {
    QStringList parts;
    QList<const LdNode*> nodes;
    // Nodes are numbered in the order they are first asked for, so asking for the root before the
    // walk makes it 0.
    auto number = [&](const LdNode* node) {
        if (node == nullptr) return QStringLiteral("R");
        if (!nodes.contains(node)) nodes.append(node);
        return QString::number(nodes.indexOf(node));
    };
    number(root);
    QList<const LdNode*> pending{root};
    for (qsizetype i = 0; i < pending.size(); ++i) {
        for (const auto& element : pending[i]->outgoing) {
            // The two number() calls may run in either order without changing the text: a pending
            // node is the root or was numbered earlier as an end node.
            parts << QStringLiteral("%1:%2 %3>%4")
                         .arg(number(pending[i]), element->mnemonic,
                              element->operands.isEmpty() ? QString() : element->operands[0].text,
                              number(element->endNode));
            // Of several elements meeting at one node only one descends into it, so the node is
            // queued once and its outgoing elements are not listed twice.
            if (CLadder::DescendsFrom(*element)) pending.append(element->endNode);
        }
    }
    return parts.join(u", ");
}

}  // namespace

TEST_F(LadderTest, OlderNetworkLinesBecomeGraphs) {
    struct Case {
        const char* name;
        QStringList lines;
        const char* graph;
    };
    // AND and OR come out as LD, and ORI as LDI, because the nodes alone express the connection.
    // The walk goes level by level, which is why "branches" lists OUT Y1 at node 1 before OUT Y0
    // at node 2.
    const Case cases[] = {
        {"series", {"LD X0", "AND X1", "OUT Y0"}, "0:LD X0>1, 1:LD X1>2, 2:OUT Y0>R"},
        {"parallel", {"LD X0", "OR X1", "OUT Y0"}, "0:LD X0>1, 0:LD X1>1, 1:OUT Y0>R"},
        {"series blocks",
         {"LD X0", "LD X1", "ORI X2", "ANB", "OUT Y0"},
         "0:LD X0>1, 1:LD X1>2, 1:LDI X2>2, 2:OUT Y0>R"},
        {"parallel blocks",
         {"LD X0", "AND X1", "LD X2", "AND X3", "ORB", "OUT Y0"},
         "0:LD X0>1, 0:LD X2>2, 1:LD X1>3, 2:LD X3>3, 3:OUT Y0>R"},
        {"branches",
         {"LD X0", "MPS", "AND X1", "OUT Y0", "MPP", "OUT Y1"},
         "0:LD X0>1, 1:LD X1>2, 1:OUT Y1>R, 2:OUT Y0>R"},
        {"outputs after outputs",
         {"LD X0", "OUT Y0", "AND X1", "OUT Y1"},
         "0:LD X0>1, 1:OUT Y0>R, 1:LD X1>2, 2:OUT Y1>R"},
        {"lines that cannot apply are skipped",
         {"ANB", "ORB", "MRD", "AND X9", "LD X0", "MPP", "OUT Y0"},
         "0:LD X0>1, 1:OUT Y0>R"},
    };
    for (const Case& c : cases) {
        const LdNodeTree root = BuildGraphFromLines(c.lines, insLib_, LdMetrics{});
        EXPECT_EQ(Describe(root.get()), QString::fromLatin1(c.graph)) << c.name;
    }
    // No lines give no tree at all, not a lone root node.
    EXPECT_EQ(BuildGraphFromLines({}, insLib_, LdMetrics{}), nullptr);
}

TEST_F(LadderTest, OlderNetworkListReadsThroughTheStream) {
    const QByteArray bytes = TestSupport::Hex(
        "20 00 01 00 00 00  01 00 00  FF FE FF 01 54 00  FF FE FF 00  02  03 00 00 00"
        "05 4C 44 20 58 30  05 4F 52 20 58 31  06 4F 55 54 20 59 30");  // "LD X0", "OR X1", "OUT
                                                                        // Y0"
    const LdNetworkList networks = LoadNetworks(bytes);
    ASSERT_EQ(networks.size(), 1u);
    EXPECT_EQ(networks[0]->flags, LdNetwork::Disabled);
    EXPECT_EQ(networks[0]->title, u"T");
    EXPECT_EQ(networks[0]->commentLines, 2);
    EXPECT_EQ(Describe(networks[0]->root.get()), u"0:LD X0>1, 0:LD X1>1, 1:OUT Y0>R");
    // The coil starts at column 10 even after a single contact and is 2 columns wide, hence 12.
    EXPECT_EQ(networks[0]->width, 12);
}

// Lines that merely cannot apply are skipped, but a cycle makes the whole build fail.
TEST_F(LadderTest, OlderLinesThatWouldLoopAreRefused) {
    // An output first, then a branch at its start joined back in parallel:
    // the joined contact would end where it starts.
    EXPECT_THROW(
        BuildGraphFromLines({"OUT Y0", "MPS", "LD X0", "ORB", "OUT Y1"}, insLib_, LdMetrics{}),
        ArchiveError);
}
