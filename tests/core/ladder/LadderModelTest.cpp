/*
 * Exercises the ladder model without any drawing: text and codes become elements, elements and
 * nodes form a graph, and walks, copying, deletion and layout work on that graph. Most graphs are
 * built by hand from a root node with the Contact, Coil and Connect helpers, where a null end node
 * stands for the right rail. Rows, columns and network widths come from LayoutNetwork, so a test
 * has to call it before it looks anything up by position.
 */
#include <gtest/gtest.h>

#include <limits>

#include "LadderFixture.h"
#include "LadderSamples.h"
#include "ladder/LdElementKind.h"
#include "ladder/LdWalk.h"

using namespace LadderSamples;

TEST_F(LadderTest, InstructionTextMakesElements) {
    // Empty and blank text both give null, so a caller has to check the result before using it.
    EXPECT_EQ(CLadder::ParseInstructionText(QString(), insLib_), nullptr);
    EXPECT_EQ(CLadder::ParseInstructionText(QStringLiteral(" \t  "), insLib_), nullptr);

    const auto alone = CLadder::ParseInstructionText(QStringLiteral(" LD "), insLib_);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->kind, static_cast<quint8>(LdElementKind::Contact));
    EXPECT_EQ(alone->code, 3840);
    ASSERT_EQ(alone->operands.size(), 1);
    EXPECT_EQ(alone->operands[0].text, u"???");
    EXPECT_EQ(alone->operands[0].label, u"S");
    EXPECT_EQ(alone->width, 2);
    EXPECT_EQ(alone->height, 1);
    EXPECT_EQ(alone->flags, LdElement::Fresh);

    // Tabs and runs of blanks separate words alike. LD takes one operand, so the surplus X1 is
    // dropped without an error.
    const auto extra = CLadder::ParseInstructionText(QStringLiteral("LD\tX0  X1"), insLib_);
    ASSERT_EQ(extra->operands.size(), 1);
    EXPECT_EQ(extra->operands[0].text, u"X0");

    const auto unknown = CLadder::ParseInstructionText(QStringLiteral("FOO A B"), insLib_);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->kind, static_cast<quint8>(LdElementKind::Box));
    EXPECT_EQ(unknown->code, 0);
    EXPECT_EQ(unknown->mnemonic, u"FOO");
    EXPECT_EQ(unknown->width, 3);
    ASSERT_EQ(unknown->operands.size(), 2);
    EXPECT_EQ(unknown->operands[0].label, u"A");
    EXPECT_EQ(unknown->operands[1].label, u"B");
    EXPECT_EQ(unknown->operands[1].text, u"???");
    EXPECT_EQ(unknown->operands[1].GetDirection(), 0);
    EXPECT_EQ(unknown->operands[1].flags, 0x0084);  // class 4, decimal

    // D1 is at index 1 in the list but is the first output, and its role is 0.
    const auto mov = CLadder::ParseInstructionText(QStringLiteral("MOV D0 D1"), insLib_);
    ASSERT_EQ(mov->operands.size(), 2);
    EXPECT_EQ(mov->operands[1].GetDirection(), 1);
    EXPECT_EQ(mov->operands[1].GetClass(), 4);
    EXPECT_EQ(CLadder::OperandRole(mov->operands, 1), 0);
    // An unknown code gives null, unlike an unknown mnemonic, which still gives a box.
    EXPECT_EQ(CLadder::NewElement(0x7777, insLib_), nullptr);
}

TEST_F(LadderTest, ElementKindFollowsTheCode) {
    // Neighbouring codes can differ in kind: 3840 is a contact and 3842 a series contact, 0xFF05 a
    // contact and 0xFF04 a series contact. Code 0 has to map to a box because unknown mnemonics
    // carry it.
    const std::pair<quint16, LdElementKind> cases[] = {
        {3840, LdElementKind::Contact},
        {0x3000, LdElementKind::Contact},
        {0xFF05, LdElementKind::Contact},
        {3847, LdElementKind::Coil},
        {3, LdElementKind::Coil},
        {0xD800, LdElementKind::Coil},
        {3842, LdElementKind::SeriesContact},
        {0x5000, LdElementKind::SeriesContact},
        {0xFF04, LdElementKind::SeriesContact},
        {0xD280, LdElementKind::Box},
        {0x000D, LdElementKind::Box},
        {0, LdElementKind::Box},
    };
    for (const auto& [code, kind] : cases)
        EXPECT_EQ(LdElementKindFromCode(code), kind) << code;
}

TEST_F(LadderTest, NewProgramHoldsOneNopNetwork) {
    CLadder ladder;
    // Before InitNew there is no current step, which -1 expresses; afterwards the first network is
    // current.
    EXPECT_EQ(ladder.GetCurrentStep(), -1);
    ladder.InitNew(insLib_);
    EXPECT_EQ(ladder.GetCurrentStep(), 0);
    ASSERT_EQ(ladder.Networks().size(), 1u);
    const LdNetwork& network = *ladder.Networks()[0];
    EXPECT_EQ(network.title, u"网络注释");
    ASSERT_NE(network.root, nullptr);
    ASSERT_EQ(network.root->outgoing.size(), 1u);
    EXPECT_EQ(network.root->outgoing[0]->mnemonic, u"NOP");
    // The NOP runs straight to the right rail, so a new network has a root and one element but no
    // second node.
    EXPECT_EQ(network.root->outgoing[0]->endNode, nullptr);
    EXPECT_EQ(ladder.GetProgramComment(), u"程序注释");
}

TEST_F(LadderTest, WalksVisitAMergeNodeOnceThroughTheLowerContact) {
    LdNetwork network;
    network.root.reset(new LdNode);
    auto* merge = new LdNode;
    LdElement* upper = Contact(network.root.get(), merge, QStringLiteral("X0"));
    LdElement* lower = Contact(network.root.get(), merge, QStringLiteral("X1"));
    LdElement* coil = Coil(merge, QStringLiteral("Y0"));
    QList<const LdNode*> nodes;
    // Returning false from the callback lets the walk continue to the next node.
    WalkNodes(network.root.get(), [&](const LdNode& n) {
        nodes.append(&n);
        return false;
    });
    // Both contacts end at merge, yet it is visited once, because only the lower contact descends
    // into it.
    EXPECT_EQ(nodes, (QList<const LdNode*>{network.root.get(), merge}));
    EXPECT_FALSE(CLadder::DescendsFrom(*upper));
    EXPECT_TRUE(CLadder::DescendsFrom(*lower));
    EXPECT_EQ(CLadder::NextElementAfter(network.root.get(), lower), coil);
    EXPECT_EQ(CLadder::FirstRailElement(network.root.get()), coil);
    EXPECT_EQ(CLadder::FirstEndNode(network.root.get()), nullptr);
    // The lower contact leads into merge and does not leave it, but it still counts as part of
    // merge's subtree.
    EXPECT_TRUE(CLadder::SubtreeContains(merge, lower));
    const LdBlock block = CLadder::LocateElement(upper);
    EXPECT_EQ(block.firstOutgoing, 0);
    EXPECT_EQ(block.firstIncoming, 0);
    // The coil ends at the rail, so there is no end node whose incoming list could hold it, and
    // the index is -1.
    EXPECT_EQ(CLadder::LocateElement(coil).firstIncoming, -1);

    CLadder::LayoutNetwork(network, LdMetrics{}, false);
    // Positions are given as column, then row: the lower contact is at column 0, row 1, and the
    // merge node at column 2 because a contact is two columns wide.
    EXPECT_EQ(CLadder::FindElementAt(network.root.get(), 0, 1), lower);
    EXPECT_EQ(CLadder::FindNodeAt(network.root.get(), 2, 0), merge);

    // The copy must be deep. Its merge node has to list the copy's own contacts in the same order,
    // or it would point into the original network and dangle once that is gone.
    const LdNetwork copy(network);
    const LdNode* copiedMerge = copy.root->outgoing[0]->endNode;
    ASSERT_NE(copiedMerge, nullptr);
    ASSERT_EQ(copiedMerge->incoming.size(), 2u);
    EXPECT_EQ(copiedMerge->incoming[0], copy.root->outgoing[0].get());
    EXPECT_EQ(copiedMerge->incoming[1], copy.root->outgoing[1].get());
    EXPECT_EQ(copiedMerge->outgoing[0]->operands[0].text, u"Y0");
}

TEST_F(LadderTest, NetworkWithoutRootIsEmptyForEveryWalk) {
    LdNetwork network;
    EXPECT_EQ(CLadder::FindElementAt(network.root.get(), 0, 0), nullptr);
    EXPECT_EQ(CLadder::FindNodeAt(network.root.get(), 0, 0), nullptr);
    EXPECT_EQ(CLadder::FirstRailElement(network.root.get()), nullptr);
    EXPECT_EQ(CLadder::FirstEndNode(network.root.get()), nullptr);
    EXPECT_EQ(CLadder::FindFirstMarkedElement(network.root.get()), nullptr);
    QList<LdElement*> elements;
    QList<LdNode*> nodes;
    CLadder::CollectMarked(network.root.get(), elements, nodes);
    // There is nothing to check after this call; it only has to cope with a null root.
    CLadder::MarkNodes(network.root.get(), 1);
    EXPECT_TRUE(elements.isEmpty());
    CLadder::LayoutNetwork(network, LdMetrics{}, true);
    // The minimum width seen with a coil does not apply here: without a root both sizes are 0.
    EXPECT_EQ(network.width, 0);
    EXPECT_EQ(network.rows, 0);
}

TEST_F(LadderTest, DeletingPartOfAGraphDetachesWhatStays) {
    LdNetwork network;
    network.root.reset(new LdNode);
    auto* merge = new LdNode;
    LdElement* upper = Contact(network.root.get(), merge, QStringLiteral("X0"));
    LdElement* lower = Contact(network.root.get(), merge, QStringLiteral("X1"));
    Coil(merge, QStringLiteral("Y0"));
    // Free the merge node and the coil: both contacts stay and end at the rail.
    DeleteNodeTree(merge);
    // The contacts still belong to the root, so an end node left set would point at freed memory
    // in the next walk.
    EXPECT_EQ(lower->endNode, nullptr);
    EXPECT_EQ(upper->endNode, nullptr);
}

TEST_F(LadderTest, LayoutPlacesCoilsAfterTheContactArea) {
    struct Case {
        int contacts;
        qint32 coilColumn;
        qint32 width;
    };
    // One contact fills columns 0 and 1, but the coil still waits until column 10, giving 10 + 2 =
    // 12. Five contacts fill 10 columns and push the coil to 11, giving 13.
    for (const Case& c : {Case{1, 10, 12}, Case{5, 11, 13}}) {
        LdNetwork network;
        network.root.reset(new LdNode);
        LdNode* node = network.root.get();
        for (int i = 0; i < c.contacts; ++i) {
            auto* next = new LdNode;
            Contact(node, next, QStringLiteral("X%1").arg(i));
            node = next;
        }
        LdElement* coil = Coil(node, QStringLiteral("Y0"));
        CLadder::LayoutNetwork(network, LdMetrics{}, false);
        EXPECT_EQ(coil->column, c.coilColumn) << c.contacts;
        EXPECT_EQ(network.width, c.width) << c.contacts;
    }
}

TEST_F(LadderTest, BoxHeightAndLowerBranchesFollowTheRows) {
    LdElement box;
    box.kind = static_cast<quint8>(LdElementKind::Box);
    for (int i = 0; i < 5; ++i)
        box.operands.append(Operand(QStringLiteral("I"), 0, 4, QStringLiteral("D0")));
    for (int i = 0; i < 2; ++i)
        box.operands.append(Operand(QStringLiteral("O"), 1, 4, QStringLiteral("D1")));
    // The larger side counts, not the sum: 5 inputs against 2 outputs make 5 operand rows. As 5 is
    // an exact multiple of the five units in a cell, one more row is added and the box grows to 3;
    // 4 inputs would give 2.
    EXPECT_EQ(CLadder::BoxHeight(box, LdMetrics{}), 3);

    LdNetwork network;
    network.root.reset(new LdNode);
    auto* merge = new LdNode;
    Connect(network.root.get(), merge, 2, QStringLiteral("BOX"), 0, {}, 3, 3);
    LdElement* lower = Contact(network.root.get(), merge, QStringLiteral("X1"));
    Coil(merge, QStringLiteral("Y0"));
    CLadder::LayoutNetwork(network, LdMetrics{}, false);
    // The box covers rows 0 to 2, so the branch below it starts at row 3. The merge node sits
    // after the widest branch, the 3 columns of the box, not the 2 of the contact.
    EXPECT_EQ(lower->row, 3);
    EXPECT_EQ(merge->column, 3);
}

TEST_F(LadderTest, LayoutOfHugeStacksStaysWithinRange) {
    // 40,000 boxes of the largest height in parallel reach past the range of
    // a row number; the rows stop at the largest one instead of wrapping.
    LdNetwork network;
    network.root.reset(new LdNode);
    for (int i = 0; i < 40000; ++i)
        Connect(network.root.get(), nullptr, 2, QStringLiteral("BOX"), 0, {}, 3,
                LdElement::MaxSize);
    CLadder::LayoutNetwork(network, LdMetrics{}, false);
    EXPECT_EQ(network.rows, std::numeric_limits<qint32>::max());
    // A wrapped row number could turn negative, so the last box is checked as well as the total.
    EXPECT_GT(network.root->outgoing.back()->row, 0);
}
