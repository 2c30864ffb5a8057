/*
 * Exercises the editing commands of CLadder together with their undo log. A command opens a step
 * and then runs one or more logged operations, and undo and redo move over whole steps. The tests
 * compare stored bytes, graph descriptions and object addresses, because later log entries refer
 * to networks and elements by pointer and need the same objects back. Step 0 is the program as
 * made and cannot be undone. The last two tests drive random edits, first through undo and redo,
 * then through storing and loading.
 */
#include <gtest/gtest.h>

#include "LadderFixture.h"
#include "LadderGraphs.h"
#include "LadderSamples.h"
#include "ladder/LdEditOp.h"
#include "ladder/LdGraphIndex.h"
#include "ladder/LdWalk.h"

using namespace LadderSamples;
using LadderGraphs::Describe;

namespace {

// The stored program, selection aside (undo clears the selection on purpose).
QByteArray Snapshot(const CLadder& ladder) {
    // Works on a deep copy, so clearing the selection for the comparison leaves the selection of
    // the tested program as it is.
    CLadder copy(ladder);
    copy.ClearSelection(0, nullptr, false);
    return StoreProgramBytes(copy);
}

qint32 Op(LdEditOp op) {
    return static_cast<qint32>(op);
}

}  // namespace

class LadderUndoTest : public LadderTest {
protected:
    // InitNew leaves one network holding a single NOP element at step 0; many tests below start
    // from that element.
    LadderUndoTest() { ladder_.InitNew(insLib_); }

    LdNetwork& Network(std::size_t index) { return *ladder_.Networks()[index]; }

    // One command: a step of its own with one logged operation.
    void Command(LdEditOp op, LdUndoRecord& argument) {
        // Without a new step the operation would belong to the step before it and be undone
        // together with that one.
        ladder_.OpenStep();
        // A failed ASSERT in a helper returns only from the helper, so the calling test records
        // the failure but still runs on.
        ASSERT_TRUE(ladder_.Execute(Op(op), argument, true, insLib_));
    }

    // Appends a new network after the last one, as the editing commands do.
    void AppendNetwork() {
        LdUndoRecord argument;
        // The record holds a new network twice: ownedNetworks carries the ownership, and networks
        // names it by raw pointer. The pointer has to be taken from the owned entry, so the order
        // of these lines matters.
        argument.ownedNetworks.push_back(CLadder::NewNetwork(insLib_));
        argument.networks = {argument.ownedNetworks.front().get()};
        // The index is the position the network will take. With one network present it is 1, just
        // behind the last.
        argument.indices = {static_cast<qint32>(ladder_.Networks().size())};
        Command(LdEditOp::InsertNetworks, argument);
    }

    // Makes network 0 hold X0 -> X1 -> coil Y0 and returns X1.
    LdElement* SeriesChain() {
        // Replaces the tree directly and logs nothing, so undo cannot go back to the state before
        // this call. Pointers to the former elements of network 0 are invalid afterwards.
        LdNetwork& network = Network(0);
        network.root.reset(new LdNode);
        auto* m1 = new LdNode;
        auto* m2 = new LdNode;
        Contact(network.root.get(), m1, QStringLiteral("X0"));
        LdElement* x1 = Contact(m1, m2, QStringLiteral("X1"));
        Coil(m2, QStringLiteral("Y0"));
        // A graph built by hand has no computed positions yet, and the tests read columns later.
        CLadder::LayoutNetwork(network, ladder_.Metrics(), true);
        return x1;
    }

    CLadder ladder_;
};

TEST_F(LadderUndoTest, InsertingAContactThenUndoingTwiceGivesBackTheNewProgram) {
    EXPECT_EQ(ladder_.GetCurrentStep(), 0);
    EXPECT_FALSE(ladder_.CanUndo());
    const QByteArray made = Snapshot(ladder_);
    // Keeps the address as well as the bytes, because undo has to leave the same network object in
    // place and not an equal one.
    const LdNetwork* const first = ladder_.Networks()[0].get();

    ladder_.OpenStep();
    const LdBlock nop = CLadder::LocateElement(Network(0).root->outgoing[0].get());
    // Placing mode 0 puts the new element where the located one stood: the NOP is gone and LD is
    // the first outgoing element.
    ASSERT_TRUE(ladder_.InsertByText(Network(0), nop, QStringLiteral("LD X0"), 0, true, insLib_));
    const QByteArray withContact = Snapshot(ladder_);
    AppendNetwork();
    const QByteArray appended = Snapshot(ladder_);
    ASSERT_EQ(ladder_.Networks().size(), 2u);
    EXPECT_EQ(Network(0).root->outgoing[0]->mnemonic, u"LD");

    // Two steps have been made, 1 for the contact and 2 for the network. The first undo takes back
    // the network, the second the contact, and a third has nothing left.
    ASSERT_TRUE(ladder_.UndoStep());
    EXPECT_EQ(ladder_.Networks().size(), 1u);
    EXPECT_EQ(Snapshot(ladder_), withContact);
    ASSERT_TRUE(ladder_.UndoStep());
    EXPECT_EQ(Snapshot(ladder_), made);
    EXPECT_EQ(ladder_.Networks()[0].get(), first);
    EXPECT_FALSE(ladder_.UndoStep());  // step 0 is the program as made

    ASSERT_TRUE(ladder_.RedoStep());
    EXPECT_EQ(Snapshot(ladder_), withContact);
    ASSERT_TRUE(ladder_.RedoStep());
    EXPECT_EQ(Snapshot(ladder_), appended);
    EXPECT_FALSE(ladder_.RedoStep());
}

// States holds 121 snapshots, the start plus one after each of the 120 commands. The log keeps
// steps 0 to 99, so 99 undos lead back to states[121 - 1 - 99] = states[21], the state after the
// command with i = 20. That is why the comment reads "comment 20" and not the original one.
TEST_F(LadderUndoTest, TheLogKeepsNinetyNineUndoableSteps) {
    std::vector<QByteArray> states{Snapshot(ladder_)};
    for (int i = 0; i < 120; ++i) {
        LdUndoRecord argument;
        argument.text = QStringLiteral("comment %1").arg(i);
        Command(LdEditOp::SetProgramComment, argument);
        states.push_back(Snapshot(ladder_));
    }
    EXPECT_EQ(ladder_.GetCurrentStep(), 99);
    int undos = 0;
    while (ladder_.UndoStep()) {
        ++undos;
        EXPECT_EQ(Snapshot(ladder_), states[states.size() - 1 - undos]);
    }
    EXPECT_EQ(undos, 99);
    EXPECT_EQ(ladder_.GetProgramComment(), u"comment 20");
    // Step numbers are shifted down when old steps drop out, so the oldest kept record is step 0
    // again.
    EXPECT_EQ(ladder_.UndoLog().front().step, 0);
}

TEST_F(LadderUndoTest, DeletingTheOnlyNetworkAndUndoingPutsTheSameObjectBack) {
    // The address must stay valid after the delete: the log keeps the removed network alive, and
    // undo puts that object back, selected.
    LdNetwork* const only = &Network(0);
    LdUndoRecord argument;
    argument.networks = {only};
    argument.indices = {0};
    Command(LdEditOp::DeleteNetworks, argument);
    EXPECT_TRUE(ladder_.Networks().empty());
    ASSERT_TRUE(ladder_.UndoStep());
    ASSERT_EQ(ladder_.Networks().size(), 1u);
    EXPECT_EQ(ladder_.Networks()[0].get(), only);
    EXPECT_NE(only->flags & LdNetwork::Selected, 0u);
}

TEST_F(LadderUndoTest, NetworkDeletesAndPastesUndoToTheFormerOrder) {
    for (int i = 0; i < 3; ++i)
        AppendNetwork();
    std::vector<LdNetwork*> before;
    for (auto& network : ladder_.Networks())
        before.push_back(network.get());

    LdUndoRecord remove;
    remove.networks = {before[1], before[2]};
    // With networks A, B, C, D, removing B at 1 moves C to 1, so both indices are 1. Undo has to
    // work backwards: C at 1 gives A, C, D, then B at 1 gives A, B, C, D. Going forwards would end
    // in A, C, B, D.
    remove.indices = {1, 1};  // each index as it stands at its own removal
    Command(LdEditOp::DeleteNetworks, remove);
    ASSERT_EQ(ladder_.Networks().size(), 2u);
    EXPECT_EQ(ladder_.Networks()[1].get(), before[3]);
    ASSERT_TRUE(ladder_.UndoStep());

    LdUndoRecord paste;
    for (int i = 0; i < 3; ++i) {
        paste.ownedNetworks.push_back(CLadder::NewNetwork(insLib_));
        paste.networks.push_back(paste.ownedNetworks.back().get());
        // Insert indices also count what was inserted before them: 2, 3 and 4 give A, B, three new
        // networks, C, D. So index 3 holds the second new one and index 5 holds C.
        paste.indices.append(2 + i);
    }
    // The pointers are copied first because the command gets the record by non-const reference and
    // may change it.
    const std::vector<LdNetwork*> pasted = paste.networks;
    Command(LdEditOp::InsertNetworks, paste);
    ASSERT_EQ(ladder_.Networks().size(), 7u);
    EXPECT_EQ(ladder_.Networks()[3].get(), pasted[1]);
    EXPECT_EQ(ladder_.Networks()[5].get(), before[2]);
    ASSERT_TRUE(ladder_.UndoStep());

    std::vector<LdNetwork*> after;
    for (auto& network : ladder_.Networks())
        after.push_back(network.get());
    EXPECT_EQ(after, before);
}

TEST_F(LadderUndoTest, DeletingTheOnlyPathBetweenTwoNodesMergesThem) {
    // X0 -> (m1) -> X1 -> (m2) -> Y0: deleting X1 joins X0 straight to Y0.
    LdElement* x1 = SeriesChain();
    LdNetwork& network = Network(0);

    LdUndoRecord argument;
    argument.networks = {&network};
    argument.blocks = {CLadder::LocateElement(x1)};
    Command(LdEditOp::DeleteBlock, argument);
    const LdElement& x0 = *network.root->outgoing[0];
    ASSERT_NE(x0.endNode, nullptr);
    ASSERT_EQ(x0.endNode->outgoing.size(), 1u);
    EXPECT_EQ(x0.endNode->outgoing[0]->operands[0].text, u"Y0");
    // The coil keeps column 10 after the chain has become shorter, because coils are laid out
    // against the right side.
    EXPECT_EQ(x0.endNode->outgoing[0]->column, 10);
    EXPECT_TRUE(LadderGraphs::Consistent(network));
    // The series neighbour to the right is selected afterwards.
    EXPECT_NE(x0.endNode->outgoing[0]->flags & LdElement::Selected, 0);
}

TEST_F(LadderUndoTest, UndoOfAGraphEditRestoresTheTreeObjectAndClearsNetworkSelection) {
    LdNetwork& network = Network(0);
    // A graph edit replaces the tree by a changed copy and leaves the former one to the log. Both
    // old pointers therefore stay usable and are valid parts of the network again after undo.
    LdNode* const before = network.root.get();
    LdElement* const nop = before->outgoing[0].get();
    ladder_.OpenStep();
    ASSERT_TRUE(ladder_.InsertByText(network, CLadder::LocateElement(nop), QStringLiteral("LD X1"),
                                     1, true, insLib_));
    EXPECT_NE(network.root.get(), before);  // the edit worked on a copy
    // Selected by hand after the edit, so that the last check proves undo clears the flag.
    network.flags |= LdNetwork::Selected;
    ASSERT_TRUE(ladder_.UndoStep());
    EXPECT_EQ(network.root.get(), before);
    EXPECT_EQ(network.root->outgoing[0].get(), nop);
    EXPECT_EQ(network.flags & LdNetwork::Selected, 0u);
}

TEST_F(LadderUndoTest, ANewStepAfterUndoingAnInsertionFreesTheDroppedNetworks) {
    AppendNetwork();
    // After this undo the appended network is no longer in the program and is kept only for redo.
    // The next step ends redo, so the network must be freed at that moment.
    ASSERT_TRUE(ladder_.UndoStep());
    EXPECT_TRUE(ladder_.CanRedo());
    LdUndoRecord argument;
    argument.text = QStringLiteral("new");
    Command(LdEditOp::SetProgramComment, argument);  // AddressSanitizer reports a leak otherwise
    EXPECT_FALSE(ladder_.CanRedo());
    // One record for step 0 and one for the new comment; the undone insertion is gone.
    EXPECT_EQ(ladder_.UndoLog().size(), 2u);
}

TEST_F(LadderUndoTest, OperandTextUndoFindsItsElementAfterLaterGraphEdits) {
    LdNetwork& network = Network(0);
    ladder_.OpenStep();
    ASSERT_TRUE(ladder_.InsertByText(network,
                                     CLadder::LocateElement(network.root->outgoing[0].get()),
                                     QStringLiteral("LD X1"), 0, true, insLib_));
    LdUndoRecord text;
    text.networks = {&network};
    // The record names its element by address. The third step puts a copied tree in place, where
    // that address does not occur, but undoing it brings the former tree back. Undo of the text
    // then finds the element and turns M5 back into X1, and redo sets M5 again.
    text.element = network.root->outgoing[0].get();
    text.indices = {0};
    text.text = QStringLiteral("M5");
    Command(LdEditOp::SetOperandText, text);
    ladder_.OpenStep();
    ASSERT_TRUE(ladder_.InsertByText(network,
                                     CLadder::LocateElement(network.root->outgoing[0].get()),
                                     QStringLiteral("LD X2"), 1, true, insLib_));
    ASSERT_TRUE(ladder_.UndoStep());
    ASSERT_TRUE(ladder_.UndoStep());
    EXPECT_EQ(network.root->outgoing[0]->operands[0].text, u"X1");
    ASSERT_TRUE(ladder_.RedoStep());
    EXPECT_EQ(network.root->outgoing[0]->operands[0].text, u"M5");
}

TEST_F(LadderUndoTest, GraphEditsFindTheirTargetByWalkOrderWhateverTheLayoutSays) {
    // Two contacts in series before a coil; the layout is then made stale so
    // that every node claims the same cell.
    LdElement* x1 = SeriesChain();
    LdNetwork& network = Network(0);
    // With all nodes at column 0 and row 0, a search by position could take the start of X0 for
    // the start of X1. The block must therefore be carried over to the copied tree by its place in
    // the walk.
    WalkNodes(network.root.get(), [](LdNode& node) {
        node.column = 0;
        node.row = 0;
        return false;
    });
    ladder_.OpenStep();
    ASSERT_TRUE(ladder_.InsertByText(network, CLadder::LocateElement(x1), QStringLiteral("LD X9"),
                                     1, true, insLib_));
    // X9 stands parallel to X1, not to X0.
    const LdNode* root = network.root.get();
    // A wrong match would show here, as X9 would become a second outgoing element of the root.
    ASSERT_EQ(root->outgoing.size(), 1u);
    const LdNode* middle = root->outgoing[0]->endNode;
    ASSERT_EQ(middle->outgoing.size(), 2u);
    EXPECT_EQ(middle->outgoing[1]->operands[0].text, u"X9");
    EXPECT_TRUE(LadderGraphs::Consistent(network));
}

TEST_F(LadderUndoTest, ATargetOutsideTheNetworkChangesNothing) {
    LdNetwork& network = Network(0);
    const QStringList before = Describe(network);
    // This node belongs to no network, so the block cannot be found in the tree. Execute still
    // returns true and the step stays open; only the graph is untouched.
    LdNode stranger;
    LdBlock block;
    block.startNode = &stranger;
    block.firstOutgoing = block.lastOutgoing = 0;
    LdUndoRecord argument;
    argument.networks = {&network};
    argument.blocks = {block};
    Command(LdEditOp::DeleteBlock, argument);
    EXPECT_EQ(Describe(network), before);
}

TEST_F(LadderUndoTest, DeletingEverythingLeavesAnEmptyNetworkThatTakesANewElement) {
    LdNetwork& network = Network(0);
    LdUndoRecord argument;
    argument.networks = {&network};
    argument.blocks = {CLadder::LocateElement(network.root->outgoing[0].get())};
    Command(LdEditOp::DeleteBlock, argument);
    EXPECT_EQ(network.root, nullptr);
    EXPECT_EQ(network.rows, 0);
    EXPECT_EQ(ladder_.HitTest(100, ladder_.ElementTop(0) + 5).kind, LdHitKind::Nothing);
    ladder_.OpenStep();
    // There is no element left to locate, so an empty block is passed, and the insertion has to
    // create the root itself. Undo takes the network back to a null root.
    ASSERT_TRUE(ladder_.InsertByText(network, {}, QStringLiteral("OUT Y0"), 3, true, insLib_));
    ASSERT_NE(network.root, nullptr);
    EXPECT_EQ(network.root->outgoing[0]->column, 10);
    ASSERT_TRUE(ladder_.UndoStep());
    EXPECT_EQ(network.root, nullptr);
}

TEST_F(LadderUndoTest, InsertByTextRefusesTextWithoutAnElement) {
    const QByteArray before = Snapshot(ladder_);
    // The step is opened before the text is judged, so a refusal leaves an opened step without any
    // change to the program.
    ladder_.OpenStep();
    EXPECT_FALSE(ladder_.InsertByText(Network(0),
                                      CLadder::LocateElement(Network(0).root->outgoing[0].get()),
                                      QStringLiteral("   "), 0, true, insLib_));
    EXPECT_EQ(Snapshot(ladder_), before);
}

TEST_F(LadderUndoTest, RandomEditsUndoToTheStartAndRedoToTheEnd) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        CLadder ladder;
        ladder.InitNew(insLib_);
        LadderGraphs::RandomEditor editor(seed, insLib_);
        std::vector<QByteArray> states{Snapshot(ladder)};
        std::vector<QStringList> graphs{Describe(ladder)};
        // The 90 edits stay below the 99 undoable steps. With more than 99 the oldest steps would
        // drop out, and undo could no longer reach states[0].
        for (int i = 0; i < 90; ++i) {
            editor.Step(ladder);
            for (const auto& network : ladder.Networks())
                ASSERT_TRUE(LadderGraphs::Consistent(*network)) << "step " << i;
            states.push_back(Snapshot(ladder));
            graphs.push_back(Describe(ladder));
        }
        for (std::size_t i = states.size() - 1; i > 0; --i) {
            ASSERT_TRUE(ladder.UndoStep());
            // The graph is compared before the bytes because its first difference is readable in
            // the failure message, while a byte mismatch says little.
            ASSERT_EQ(LadderGraphs::FirstDifference(Describe(ladder), graphs[i - 1]), "")
                << "undo to " << i - 1;
            ASSERT_EQ(Snapshot(ladder), states[i - 1]) << "undo to " << i - 1;
        }
        // Fails only if each edit made exactly one step: 90 undos have used them all up.
        EXPECT_FALSE(ladder.UndoStep());
        for (std::size_t i = 1; i < states.size(); ++i) {
            ASSERT_TRUE(ladder.RedoStep());
            ASSERT_EQ(LadderGraphs::FirstDifference(Describe(ladder), graphs[i]), "")
                << "redo to " << i;
            ASSERT_EQ(Snapshot(ladder), states[i]) << "redo to " << i;
        }
        EXPECT_FALSE(ladder.RedoStep());
    }
}

TEST_F(LadderUndoTest, EveryRandomEditReadsBackAsTheSameGraph) {
    for (unsigned seed = 101; seed <= 112; ++seed) {
        SCOPED_TRACE(seed);
        CLadder ladder;
        ladder.InitNew(insLib_);
        LadderGraphs::RandomEditor editor(seed, insLib_);
        for (int i = 0; i < 80; ++i) {
            editor.Step(ladder);
            // Stores the program itself and not a Snapshot, so the selection left by each edit has
            // to survive the round trip too.
            const QByteArray bytes = StoreProgram(ladder);
            CLadder read;
            LoadProgram(read, bytes);
            ASSERT_EQ(LadderGraphs::FirstDifference(Describe(read), Describe(ladder)), "")
                << "step " << i;
            ASSERT_EQ(StoreProgram(read), bytes) << "step " << i;
        }
    }
}
