/*
 * Runs the editor's commands on one small rung and compares the element texts, flags and network
 * counts they leave behind. The fixture enters its rung by simulated typing, so a test starts with
 * undo steps already recorded and with nothing selected. Tests choose a target by writing
 * selection flags through Select or SelectWire, and the editor call that follows reads its target
 * from those flags. Edits accumulate within a test, so later expectations build on earlier ones,
 * and elements are looked up again after an edit.
 */
#include "LdEditorSupport.h"

// The rung LD X0 - LD X1 - OUT Y0 in network 0 (network 1 is the empty
// network that the entry appended).
class LdEditorCommandsTest : public LdEditorTest {
protected:
    LdEditorCommandsTest() { Rung(0, {"LD X0", "LD X1"}, "OUT Y0"); }
};

// An empty network holds a single NOP. Typing the coil into the last network appends one more; the
// contacts then go into network 0, which is no longer last, so the count stays at 2.
TEST_F(LdEditorCommandsTest, EntryBuildsTheRungAndAppendsOneNetwork) {
    EXPECT_EQ(Elements(Net(0)), (QStringList{"LD X0", "LD X1", "OUT Y0"}));
    ASSERT_EQ(ladder_.Networks().size(), 2u);
    EXPECT_EQ(Elements(Net(1)), QStringList{"NOP"});
    EXPECT_GT(modified_, 0);
}

TEST_F(LdEditorCommandsTest, EnablingFollowsTheSelection) {
    struct Case {
        const char* name;
        const char* element;  // first operand of the selected element
        // True selects a wire through the given element instead of the element itself. Which wire
        // depends on the element: for a contact the one behind it, for the coil the one in front.
        bool wire;
        bool series, parallel, branch, remove;
    };
    // The coil takes neither a parallel insert nor a delete but does allow a branch, while the
    // first contact is the reverse. A wire offers nothing but the series insert.
    const Case cases[] = {
        {"first contact", "X0", false, true, true, false, true},
        {"middle contact", "X1", false, true, true, true, true},
        {"coil", "Y0", false, true, false, true, false},
        {"wire behind a contact", "X0", true, true, false, false, false},
        {"wire in front of the coil", "Y0", true, true, false, false, false},
    };
    for (const Case& c : cases) {
        LdElement* element = Find(Net(0), QString::fromLatin1(c.element));
        ASSERT_NE(element, nullptr) << c.name;
        if (c.wire)
            SelectWire(element);
        else
            Select(Net(0), element);
        EXPECT_EQ(editor_.CanInsertSeries(), c.series) << c.name;
        EXPECT_EQ(editor_.CanInsertParallel(), c.parallel) << c.name;
        EXPECT_EQ(editor_.CanAddBranch(), c.branch) << c.name;
        EXPECT_EQ(editor_.CanDelete(), c.remove) << c.name;
    }
    // The whole rung, left rail to right rail, may not be deleted.
    ladder_.ClearSelection(0, nullptr, false);
    for (const char* text : {"X0", "X1", "Y0"})
        Find(Net(0), QString::fromLatin1(text))->flags |= LdElement::Selected;
    EXPECT_FALSE(editor_.CanDelete());
    // Online, nothing edits.
    Select(Net(0), Find(Net(0), "X1"));
    // X1 is selected, which allowed both series insert and delete in the table above, so those two
    // refusals can only come from the online state.
    editor_.SetOnline(true);
    EXPECT_FALSE(editor_.CanInsertSeries());
    EXPECT_FALSE(editor_.CanDelete());
    EXPECT_FALSE(editor_.CanInsertNetwork());
    EXPECT_FALSE(editor_.CanSelectAll());
}

TEST_F(LdEditorCommandsTest, SeriesContactGoesWhereTheSelectionSays) {
    // A wire behind a contact: the new contact goes behind it.
    SelectWire(Find(Net(0), "X0"));
    ASSERT_TRUE(editor_.InsertSeries("LDP"));
    EXPECT_EQ(Elements(Net(0)), (QStringList{"LD X0", "LDP ???", "LD X1", "OUT Y0"}));
    // A wire in front of the coil: in front of the coil.
    SelectWire(Find(Net(0), "Y0"));
    ASSERT_TRUE(editor_.InsertSeries("LDF"));
    EXPECT_EQ(Elements(Net(0)), (QStringList{"LD X0", "LDP ???", "LD X1", "LDF ???", "OUT Y0"}));
    // An element: to its left, and the new element is selected.
    Select(Net(0), Find(Net(0), "X0"));
    ASSERT_TRUE(editor_.InsertSeries("LDI"));
    EXPECT_EQ(Elements(Net(0)).front(), "LDI ???");
    EXPECT_NE(Net(0).root->outgoing.front()->flags & LdElement::Selected, 0);
}

TEST_F(LdEditorCommandsTest, AddBranchOnTheCoilAddsAParallelCoil) {
    Select(Net(0), Find(Net(0), "Y0"));
    ASSERT_TRUE(editor_.AddBranch());
    EXPECT_EQ(Elements(Net(0)), (QStringList{"LD X0", "LD X1", "OUT Y0", "OUT ???"}));
    // The first contact's block starts at the left rail: no branch there.
    Select(Net(0), Find(Net(0), "X0"));
    EXPECT_FALSE(editor_.CanAddBranch());
    // The command refuses by itself too, in agreement with its enabling query, and reports that by
    // returning false.
    EXPECT_FALSE(editor_.AddBranch());
}

// Filling the last network records two steps: replacing the NOP, then appending a fresh network.
// The first undo takes the count from 3 back to 2 and leaves OUT Y1; the second brings back the
// NOP.
TEST_F(LdEditorCommandsTest, InsertingIntoTheLastNetworkIsTwoUndoSteps) {
    Rung(1, {}, "OUT Y1");
    const std::size_t count = ladder_.Networks().size();
    ASSERT_EQ(count, 3u);
    ASSERT_TRUE(editor_.Undo());
    EXPECT_EQ(ladder_.Networks().size(), 2u);
    EXPECT_EQ(Elements(Net(1)), QStringList{"OUT Y1"});
    ASSERT_TRUE(editor_.Undo());
    EXPECT_EQ(Elements(Net(1)), QStringList{"NOP"});
}

TEST_F(LdEditorCommandsTest, DeletingWholeNetworksComesBackInPlaceAndOrder) {
    // Three inserts take the two networks of the fixture to five.
    for (int i = 0; i < 3; ++i) {
        editor_.GoTo(2);
        editor_.InsertNetwork(true);
    }
    ASSERT_EQ(ladder_.Networks().size(), 5u);
    // Titles tell the networks apart, so the check sees their order and not just their number.
    // They are written directly, not through an editor command.
    for (std::size_t i = 0; i < 5; ++i)
        Net(i).title = QStringLiteral("N%1").arg(i + 1);
    auto titles = [&] {
        QStringList list;
        for (const auto& network : ladder_.Networks())
            list << network->title;
        return list;
    };
    // The indices count from 0: the first pair removes N2 and N4 with N3 left between them, the
    // second the neighbours N2 and N3. One undo must restore both networks, and the second pass
    // relies on the first having done so.
    for (const auto& pair : {std::pair{1, 3}, std::pair{1, 2}}) {
        ladder_.ClearSelection(0, nullptr, false);
        Net(pair.first).flags |= LdNetwork::Selected;
        Net(pair.second).flags |= LdNetwork::Selected;
        ASSERT_TRUE(editor_.CanDelete());
        editor_.Delete();
        EXPECT_EQ(ladder_.Networks().size(), 3u);
        ASSERT_TRUE(editor_.Undo());
        EXPECT_EQ(titles(), (QStringList{"N1", "N2", "N3", "N4", "N5"}));
    }
}

TEST_F(LdEditorCommandsTest, DeletingTheFirstContactLetsTheRestStartAtTheRail) {
    Select(Net(0), Find(Net(0), "X0"));
    editor_.Delete();
    EXPECT_EQ(Elements(Net(0)), (QStringList{"LD X1", "OUT Y0"}));
    ASSERT_TRUE(editor_.Undo());
    EXPECT_EQ(Elements(Net(0)), (QStringList{"LD X0", "LD X1", "OUT Y0"}));
}

TEST_F(LdEditorCommandsTest, EnableAndDisableActOnlyOnNetworksThatChange) {
    Select(Net(0), Find(Net(0), "X1"));
    // Only an element is selected, yet the network holding it is what gets enabled or disabled. An
    // unchanged step number shows that the redundant call recorded nothing to undo.
    const qint32 step = ladder_.GetCurrentStep();
    editor_.EnableNetworks(true);  // already enabled: nothing
    EXPECT_EQ(ladder_.GetCurrentStep(), step);
    editor_.EnableNetworks(false);
    EXPECT_NE(Net(0).flags & LdNetwork::Disabled, 0u);
    editor_.EnableNetworks(true);
    EXPECT_EQ(Net(0).flags & LdNetwork::Disabled, 0u);
}

TEST_F(LdEditorCommandsTest, PlacementModesOfCoilsAndContacts) {
    // Selects the element at `at`, opens a typing request there and asks which placements `text`
    // would be allowed.
    auto modes = [&](const char* text, const char* at) {
        Select(Net(0), Find(Net(0), QString::fromLatin1(at)));
        LdInsertRequest request = editor_.RequestForTyping(u'A');
        return editor_.CheckPlacement(request, QString::fromLatin1(text));
    };
    LdPlacement p = modes("OUT Y5", "Y0");
    EXPECT_TRUE(p.replace);
    EXPECT_TRUE(p.parallel);
    EXPECT_FALSE(p.series);
    // Placement modes are 0 for series, 1 for parallel and 2 for replace. A coil typed on a coil
    // proposes replacing it.
    EXPECT_EQ(p.proposed, 2);
    p = modes("OUT Y5", "X1");
    EXPECT_EQ(p.proposed, 1);
    EXPECT_TRUE(p.parallel);
    EXPECT_FALSE(p.replace);
    p = modes("OUT Y5", "X0");
    // A coil at the first contact would need a branch at the left rail, which AddBranch refuses as
    // well.
    EXPECT_FALSE(p.accepted);
    p = modes("LD X5", "X1");
    EXPECT_TRUE(p.series && p.parallel && p.replace);
    EXPECT_EQ(p.proposed, 2);
    p = modes("NOSUCH X5", "X1");
    EXPECT_FALSE(p.accepted);
    // On a wire only a contact, inserted on the wire.
    SelectWire(Find(Net(0), "X0"));
    LdInsertRequest wire = editor_.RequestForTyping(u'A');
    EXPECT_TRUE(wire.wireSelected);
    p = editor_.CheckPlacement(wire, "LD X7");
    EXPECT_TRUE(p.accepted && p.replace && !p.series && !p.parallel);
    EXPECT_FALSE(editor_.CheckPlacement(wire, "OUT Y7").accepted);
    // On a wire, mode 2 inserts and removes nothing: X0 and X1 both stay, with X7 between them.
    ASSERT_TRUE(editor_.PlaceInstruction(wire, "LD X7", 2, false));
    EXPECT_EQ(Elements(Net(0)), (QStringList{"LD X0", "LD X7", "LD X1", "OUT Y0"}));
}

// Rung depends on this: with the coil still selected, typing X0 and then X1 gives X0, X1, Y0. If
// the selection moved to the new contact, the next one would land in front of it.
TEST_F(LdEditorCommandsTest, SeriesLeftByTypingKeepsTheSelectionOnTheElementBehind) {
    Select(Net(0), Find(Net(0), "X1"));
    ASSERT_TRUE(Type("LD M0", 0));
    EXPECT_EQ(Elements(Net(0)), (QStringList{"LD X0", "LD M0", "LD X1", "OUT Y0"}));
    EXPECT_NE(Find(Net(0), "X1")->flags & LdElement::Selected, 0);
    EXPECT_EQ(Find(Net(0), "M0")->flags & LdElement::Selected, 0);
}

TEST_F(LdEditorCommandsTest, DoubleClickRequestsReplaceWithTheElementsText) {
    LdElement* x1 = Find(Net(0), "X1");
    const qint32 index = 0;
    // The small offsets put the point inside X1's cell; the assertion on the last hit confirms
    // that before the request is examined.
    const qint32 x = ladder_.Metrics().leftMargin + x1->column * ladder_.Metrics().cellWidth + 5;
    const qint32 y = ladder_.ElementTop(index) + x1->row * ladder_.Metrics().cellHeight +
                     2 * ladder_.Metrics().unit + 7;
    editor_.OnLButtonDown(x, y, false);
    ASSERT_EQ(ladder_.LastHit().element, x1);
    // The request takes no position, so the button press before it has to supply the target.
    const LdInsertRequest request = editor_.RequestForDoubleClick();
    EXPECT_EQ(request.mode, 2);
    // The text offered for editing has two spaces after the mnemonic, unlike the single space in
    // the Elements form.
    EXPECT_EQ(request.text, "LD  X1");
}

TEST_F(LdEditorCommandsTest, CommittingAnEmptyOperandStoresQuestionMarks) {
    LdHit hit;
    hit.kind = LdHitKind::FirstOperand;
    hit.network = &Net(0);
    hit.element = Find(Net(0), "X1");
    hit.operandIndex = 0;
    ASSERT_TRUE(editor_.ShowEditBox(hit));
    EXPECT_EQ(host_.text, "X1");
    // The editor reads the box back through the host, so this assignment plays the part of the
    // user's typing. Closing the box commits it, and blanks count as empty.
    host_.text = "  ";
    editor_.CloseEditBox();
    EXPECT_EQ(Elements(Net(0)), (QStringList{"LD X0", "LD ???", "OUT Y0"}));
    ASSERT_TRUE(editor_.Undo());
    EXPECT_EQ(Elements(Net(0)), (QStringList{"LD X0", "LD X1", "OUT Y0"}));
}
