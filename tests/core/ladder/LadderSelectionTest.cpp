/*
 * Checks how CLadder finds, grows, shrinks and normalises a selection, which neighbour it selects
 * after a deletion, and how it scrolls an element into sight. The fixture builds small networks
 * and keeps raw pointers to their elements. Tests set Selected flags or node marks by hand, call
 * CLadder, then compare blocks by their elements and selections by first operand text. Calls that
 * take a direction share one numbering: 0 right, 1 down, 2 left, 3 up. The last test repeats
 * growth and normalising on randomly edited networks.
 */
#include <gtest/gtest.h>

#include "LadderFixture.h"
#include "LadderGraphs.h"
#include "LadderSamples.h"
#include "ladder/LdEditOp.h"

using namespace LadderSamples;

namespace {

bool Selected(const LdElement* element) {
    return (element->flags & LdElement::Selected) != 0;
}

// The selected elements of a network, by the text of their first operand.
QStringList SelectedTexts(const LdNetwork& network) {
    QStringList texts;
    // Returning false lets the walk go on, so the texts come in walk order. For an element without
    // operands, value(0) gives a default operand rather than an index error.
    WalkElements(network.root.get(), [&](const LdElement& element) {
        if (Selected(&element)) texts << element.operands.value(0).text;
        return false;
    });
    return texts;
}

}  // namespace

// Each builder call appends to ladder_ and replaces nothing, so earlier networks keep their flags
// until a test clears them. insLib_ comes from the base fixture.
class LadderSelectionTest : public LadderTest {
protected:
    // D -> E -> F in series, then the coil Y0.
    LdNetwork& Chain() {
        // A node made here has no owner until an element ends at it, so each is connected right
        // after. The coil has no end node, which stands for the right rail.
        auto network = std::make_unique<LdNetwork>();
        network->root.reset(new LdNode);
        auto* n1 = new LdNode;
        auto* n2 = new LdNode;
        auto* n3 = new LdNode;
        d_ = Contact(network->root.get(), n1, QStringLiteral("D"));
        e_ = Contact(n1, n2, QStringLiteral("E"));
        f_ = Contact(n2, n3, QStringLiteral("F"));
        coil_ = Coil(n3, QStringLiteral("Y0"));
        return Add(std::move(network));
    }

    // A and B in parallel, then C to the rail.
    LdNetwork& Parallel() {
        // A is connected before B, so it has index 0 and B index 1 both among the root's outgoing
        // and the merge node's incoming elements. The block indices and the upper and lower rows
        // expected in the tests rest on this order.
        auto network = std::make_unique<LdNetwork>();
        network->root.reset(new LdNode);
        auto* merge = new LdNode;
        a_ = Contact(network->root.get(), merge, QStringLiteral("A"));
        b_ = Contact(network->root.get(), merge, QStringLiteral("B"));
        c_ = Coil(merge, QStringLiteral("C"));
        return Add(std::move(network));
    }

    // Layout has to come before the move, which leaves `network` empty. The ladder keeps pointers
    // to networks, so the returned reference stays good when later calls append more.
    LdNetwork& Add(std::unique_ptr<LdNetwork> network) {
        CLadder::LayoutNetwork(*network, ladder_.Metrics(), true);
        ladder_.Networks().push_back(std::move(network));
        return *ladder_.Networks().back();
    }

    CLadder ladder_;
    // Borrowed pointers into networks that ladder_ owns. Parallel sets a_ to c_ and Chain sets the
    // rest, so one network of each can be used side by side; calling the same builder again moves
    // its pointers to the newer network.
    LdElement* a_ = nullptr;
    LdElement* b_ = nullptr;
    LdElement* c_ = nullptr;
    LdElement* d_ = nullptr;
    LdElement* e_ = nullptr;
    LdElement* f_ = nullptr;
    LdElement* coil_ = nullptr;
};

TEST_F(LadderSelectionTest, NormalisingGrowsToTheSmallestSeriesParallelRegion) {
    LdNetwork& network = Parallel();
    LdBlock block;
    // The outgoing and incoming indices are inclusive ranges in the lists of the start and end
    // node: two branches give 0 to 1 on both sides.
    ASSERT_TRUE(CLadder::NormaliseBlock({a_, b_}, block));
    EXPECT_EQ(block.startNode, network.root.get());
    EXPECT_EQ(block.endNode, a_->endNode);
    EXPECT_EQ(block.firstOutgoing, 0);
    EXPECT_EQ(block.lastOutgoing, 1);
    EXPECT_EQ(block.firstIncoming, 0);
    EXPECT_EQ(block.lastIncoming, 1);
    EXPECT_EQ(CLadder::CollectBlockElements(block), (QList<LdElement*>{a_, b_}));

    // A and C: the region must take B as well and runs to the rail.
    ASSERT_TRUE(CLadder::NormaliseBlock({a_, c_}, block));
    // C starts at the node where both A and B end, so a region with A and C but not B would have a
    // branch entering it halfway.
    EXPECT_EQ(block.endNode, nullptr);
    EXPECT_EQ(CLadder::CollectBlockElements(block), (QList<LdElement*>{a_, b_, c_}));

    // Elements of two networks never make one block.
    LdNetwork& other = Chain();
    (void)other;
    // e_ is null until Chain() has run, which is why the second network is built just before this
    // check.
    EXPECT_FALSE(CLadder::NormaliseBlock({a_, e_}, block));
}

TEST_F(LadderSelectionTest, SeriesAndParallelGrowthNeedWholeNodes) {
    Chain();
    LdBlock block = CLadder::LocateElement(e_);
    // Every node of the chain has a single way on, so there is no branch to take in above or
    // below.
    EXPECT_FALSE(CLadder::GrowBlockParallel(block, true));
    EXPECT_FALSE(CLadder::GrowBlockParallel(block, false));
    // For series growth the flag picks the side: true takes what follows the block, false what
    // precedes it. The block runs from E to E F, then D E F, then D E F Y0, where its end node
    // becomes null.
    ASSERT_TRUE(CLadder::GrowBlockSeries(block, true));
    EXPECT_EQ(CLadder::CollectBlockElements(block), (QList<LdElement*>{e_, f_}));
    ASSERT_TRUE(CLadder::GrowBlockSeries(block, false));
    ASSERT_TRUE(CLadder::GrowBlockSeries(block, true));
    EXPECT_EQ(block.endNode, nullptr);
    EXPECT_FALSE(CLadder::GrowBlockSeries(block, true));   // at the rail
    EXPECT_FALSE(CLadder::GrowBlockSeries(block, false));  // at the left rail
    EXPECT_EQ(CLadder::CollectBlockElements(block).size(), 4);
}

// The anchor is the part that shrinking may not cut into. An arrow pointing back toward it first
// takes away what was added on the far side, and grows the block only when nothing outside the
// anchor is left there.
TEST_F(LadderSelectionTest, CtrlArrowsShrinkTowardTheAnchorBeforeGrowing) {
    LdNetwork& network = Chain();
    e_->flags |= LdElement::Selected;
    ladder_.SetAnchorBlock(CLadder::LocateElement(e_));
    ASSERT_NE(ladder_.CtrlArrow(0), nullptr);  // Ctrl+Right
    EXPECT_EQ(SelectedTexts(network), (QStringList{"E", "F"}));
    ASSERT_NE(ladder_.CtrlArrow(2), nullptr);  // Ctrl+Left drops F again
    EXPECT_EQ(SelectedTexts(network), (QStringList{"E"}));
    (void)ladder_.CtrlArrow(0);
    // Ctrl released and pressed again: the anchor holds E and F.
    ladder_.SetAnchorBlock(ladder_.GetCurrentBlock());
    // With E and F both in the anchor, Ctrl+Left has nothing to drop, so it grows to the left and
    // returns D, the element it took in.
    EXPECT_EQ(ladder_.CtrlArrow(2), d_);
    EXPECT_EQ(SelectedTexts(network), (QStringList{"D", "E", "F"}));
}

TEST_F(LadderSelectionTest, CtrlDownTakesTheParallelBranchOrFallsBack) {
    LdNetwork& parallel = Parallel();
    a_->flags |= LdElement::Selected;
    (void)ladder_.CtrlArrow(1);
    EXPECT_EQ(SelectedTexts(parallel), (QStringList{"A", "B"}));
    ladder_.ClearSelection(0, nullptr, false);

    // No parallel branch anywhere: series growth as far as it goes, then the
    // selection stays what it was.
    LdNetwork& chain = Chain();
    // The parallel network is still in the ladder, so its selection had to be cleared first;
    // otherwise two networks would hold selected elements and the current one would be ambiguous.
    e_->flags |= LdElement::Selected;
    (void)ladder_.CtrlArrow(1);
    EXPECT_EQ(SelectedTexts(chain), (QStringList{"E"}));
}

TEST_F(LadderSelectionTest, CurrentNetworkAndBlockFollowTheFlags) {
    LdNetwork& first = Parallel();
    LdNetwork& second = Chain();
    EXPECT_EQ(ladder_.GetCurrentNetwork(), nullptr);
    f_->flags |= LdElement::Selected;
    EXPECT_EQ(ladder_.GetCurrentNetwork(), &second);
    EXPECT_EQ(CLadder::CollectBlockElements(ladder_.GetCurrentBlock()), QList<LdElement*>{f_});
    // A marked node yields the block of that node, which holds no element.
    e_->endNode->mark = 1;
    // F is still flagged at this point, so the result also shows that a marked node goes before
    // selected elements.
    const LdBlock nodeBlock = ladder_.GetCurrentBlock();
    EXPECT_EQ(nodeBlock.startNode, e_->endNode);
    EXPECT_EQ(nodeBlock.endNode, e_->endNode);
    EXPECT_TRUE(CLadder::CollectBlockElements(nodeBlock).isEmpty());
    EXPECT_EQ(ladder_.CtrlArrow(0), nullptr);
    // A network selected as a whole is current but has no block.
    first.flags |= LdNetwork::Selected;
    // The second network still holds the flagged F and the marked node, yet the network selected
    // as a whole is the current one.
    EXPECT_EQ(ladder_.GetCurrentNetwork(), &first);
    EXPECT_EQ(ladder_.GetCurrentBlock().startNode, nullptr);
    // One call has to remove all three kinds of selection set above: the network flag, the element
    // flag and the node mark.
    ladder_.ClearSelection(0, nullptr, false);
    EXPECT_EQ(ladder_.GetCurrentNetwork(), nullptr);
    EXPECT_EQ(e_->endNode->mark, 0);
}

TEST_F(LadderSelectionTest, DeletingABlockSelectsItsNeighbour) {
    // `removed` names the element to delete by its first operand text, and `selected` lists the
    // texts expected afterwards in walk order.
    struct Case {
        const char* name;
        int network;  // 0 parallel, 1 chain, 2 branch into a merge
        const char* removed;
        QStringList selected;
    };
    const Case cases[] = {
        {"upper branch: the branch below", 0, "A", {"B"}},
        {"lower branch: the branch above", 0, "B", {"A"}},
        {"everything to the rail: the part to the left", 0, "C", {"A", "B"}},
        {"a series step: its right neighbour", 1, "E", {"F"}},
        {"the last step before the rail: the step to its left", 1, "Y0", {"F"}},
        {"one of the branches into a merge: its left neighbour", 2, "Q", {"P"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This frees the elements of the case before, so the fixture's pointers may dangle. The
        // target is therefore looked up by text in the new network.
        ladder_.Networks().clear();
        LdNetwork* network = nullptr;
        if (c.network == 0) network = &Parallel();
        if (c.network == 1) network = &Chain();
        if (c.network == 2) {
            // A and P -> Q in parallel into M, then the coil.
            auto made = std::make_unique<LdNetwork>();
            made->root.reset(new LdNode);
            auto* merge = new LdNode;
            auto* middle = new LdNode;
            // A reaches the merge node before Q does, so deleting Q could lead either to the other
            // branch, A, or back along its own branch to P. The case expects P.
            Contact(made->root.get(), merge, QStringLiteral("A"));
            Contact(made->root.get(), middle, QStringLiteral("P"));
            Contact(middle, merge, QStringLiteral("Q"));
            Coil(merge, QStringLiteral("Y0"));
            network = &Add(std::move(made));
        }
        LdElement* target = nullptr;
        WalkElements(network->root.get(), [&](LdElement& e) {
            if (e.operands.value(0).text != QLatin1String(c.removed)) return false;
            target = &e;
            // Returning true ends the walk at the first match.
            return true;
        });
        ASSERT_NE(target, nullptr);
        LdUndoRecord argument;
        argument.networks = {network};
        argument.blocks = {CLadder::LocateElement(target)};
        ASSERT_TRUE(
            ladder_.Execute(static_cast<qint32>(LdEditOp::DeleteBlock), argument, false, insLib_));
        EXPECT_TRUE(LadderGraphs::Consistent(*network));
        EXPECT_EQ(SelectedTexts(*network), c.selected);
    }
}

TEST_F(LadderSelectionTest, ElementsAreFoundStepByStepInADirection) {
    LdNetwork& network = Parallel();
    // Arguments are column, row and direction. A is at column 0 row 0, B below it at row 1 and C
    // at column 10, so the search has to pass over the cells between A and C. Leaving the network
    // gives null, as below B or right of C.
    EXPECT_EQ(CLadder::FindElementInDirection(network, 0, 0, 0), c_);  // A at 0, C at 10
    EXPECT_EQ(CLadder::FindElementInDirection(network, 0, 0, 1), b_);
    EXPECT_EQ(CLadder::FindElementInDirection(network, 0, 1, 3), a_);
    EXPECT_EQ(CLadder::FindElementInDirection(network, 10, 0, 2), a_);
    EXPECT_EQ(CLadder::FindElementInDirection(network, 0, 1, 1), nullptr);
    EXPECT_EQ(CLadder::FindElementInDirection(network, 10, 0, 0), nullptr);
}

// The checks build on each other: every call starts from the scroll position that the one before
// it left. Positions count units of 14 pixels, and adding 13 before the division rounds up.
TEST_F(LadderSelectionTest, ScrollingKeepsTheCursorInSight) {
    for (int i = 0; i < 20; ++i)
        Parallel();
    // Network 0: 197 pixels each; network 10 starts at 10 + 1970.
    const qint32 width = 400;
    const qint32 height = 300;
    // From the initial position, the point lies inside the 400 by 300 window, so nothing scrolls
    // and the result is false.
    EXPECT_FALSE(ladder_.EnsureRectVisible(100, 100, width, height));
    // Below the bottom edge: (y - height + unit) / unit rounded up.
    EXPECT_TRUE(ladder_.EnsureRectVisible(100, 1000, width, height));
    // This gives 727 / 14 = 51 units, or 714 pixels, so the window reaches down to 1014 and takes
    // in 1000.
    EXPECT_EQ(ladder_.Scroll().verticalPosition, (1000 - 300 + 14 + 13) / 14);
    // Above the top edge plus one unit: y / unit rounded up.
    EXPECT_TRUE(ladder_.EnsureRectVisible(100, 500, width, height));
    EXPECT_EQ(ladder_.Scroll().verticalPosition, (500 + 13) / 14);
    // Right of the right edge.
    EXPECT_TRUE(ladder_.EnsureRectVisible(700, 500, width, height));
    // Same rule across: 327 / 14 = 23 units, or 322 pixels, which puts the right edge at 722.
    EXPECT_EQ(ladder_.Scroll().horizontalPosition, (700 - 400 + 14 + 13) / 14);

    // A message locator beyond the last network goes to the last one and
    // selects the element at its cell.
    ladder_.ScrollToNetwork(500, 0, 1, true, width, height);
    const LdNetwork& last = *ladder_.Networks().back();
    EXPECT_EQ(SelectedTexts(last), QStringList{"B"});
    // Rows are 70 pixels high and B is in row 1, so its cell runs from 70 to 140 pixels below the
    // top. The window must start at or above that cell and may end at most one unit short of its
    // bottom.
    const qint32 bottom = ladder_.ElementTop(19) + 2 * 70;
    const qint32 position = ladder_.Scroll().verticalPosition * 14;
    EXPECT_LE(position, ladder_.ElementTop(19) + 70);
    EXPECT_GE(position + height, bottom - 14);
}

TEST_F(LadderSelectionTest, CtrlUpDropsTheBottomBranchButNeverTheAnchor) {
    LdNetwork& network = Parallel();
    // G becomes the third branch, at index 2. The layout made by Parallel() does not know it, so
    // the network is laid out again before the arrows are used.
    LdElement* g = Contact(network.root.get(), a_->endNode, QStringLiteral("G"));
    CLadder::LayoutNetwork(network, ladder_.Metrics(), true);
    for (LdElement* element : {a_, b_, g})
        element->flags |= LdElement::Selected;
    ladder_.SetAnchorBlock(CLadder::LocateElement(a_));
    (void)ladder_.CtrlArrow(3);  // Ctrl+Up
    EXPECT_EQ(SelectedTexts(network), (QStringList{"A", "B"}));
    (void)ladder_.CtrlArrow(3);
    EXPECT_EQ(SelectedTexts(network), (QStringList{"A"}));
    // The top branch holds the anchor: Ctrl+Down grows instead of shrinking.
    (void)ladder_.CtrlArrow(1);
    EXPECT_EQ(SelectedTexts(network), (QStringList{"A", "B"}));

    // The block of a node never shrinks.
    LdBlock node;
    // Start and end are the same node, with A, B and G coming in and C going out. Even with
    // several incoming elements there is nothing to drop in any of the four directions.
    node.startNode = node.endNode = a_->endNode;
    node.firstIncoming = 0;
    node.lastIncoming = 2;
    node.firstOutgoing = node.lastOutgoing = 0;
    for (qint32 direction = 0; direction < 4; ++direction)
        EXPECT_FALSE(CLadder::ShrinkBlock(node, direction, {}));
}

TEST_F(LadderSelectionTest, GrowthAndNormalisingEndOnEditedNetworks) {
    // Every growth ends and keeps the element it started from; a normalised
    // pair holds both elements.
    for (unsigned seed = 1; seed <= 80; ++seed) {
        // A new ladder for each seed keeps the runs independent, so a failing seed can be repeated
        // alone.
        CLadder ladder;
        ladder.InitNew(insLib_);
        LadderGraphs::RandomEditor editor(seed, insLib_);
        for (int i = 0; i < 90; ++i)
            editor.Step(ladder);
        for (const auto& network : ladder.Networks()) {
            std::vector<LdElement*> elements;
            WalkElements(network->root.get(), [&](LdElement& e) {
                elements.push_back(&e);
                return false;
            });
            for (std::size_t i = 0; i < elements.size(); ++i) {
                for (bool down : {false, true}) {
                    LdBlock block = CLadder::LocateElement(elements[i]);
                    // Each successful step must widen the block, and the network is finite, so the
                    // loop ends. A growth that reported success without widening would hang here
                    // instead of failing an expectation.
                    while (CLadder::GrowBlockParallel(block, down) ||
                           CLadder::GrowBlockSeries(block, down)) {
                    }
                    EXPECT_TRUE(CLadder::CollectBlockElements(block).contains(elements[i]));
                }
                // The formula spreads partners over the network: with 10 elements, 0 is paired
                // with 3, 1 with 0 and 2 with 7. It can also pick the element itself, as index 1
                // of 9 does (10 % 9 = 1), so duplicates are covered too.
                const QList<LdElement*> pair{elements[i], elements[(i * 7 + 3) % elements.size()]};
                LdBlock normalised;
                // A refusal is accepted here; only a block that was produced has to hold both
                // elements.
                if (CLadder::NormaliseBlock(pair, normalised)) {
                    const QList<LdElement*> held = CLadder::CollectBlockElements(normalised);
                    EXPECT_TRUE(held.contains(pair[0]) && held.contains(pair[1]));
                }
            }
        }
    }
}
