/*
 * Tests the editor's clipboard, find and replace, go-to and bookmark functions on small rungs.
 * Whole networks travel as a byte payload that can be pasted into another program, while a block
 * of elements goes through the shared LdBlockStore. What a paste does depends on the current
 * selection or on a marked node, so the tests set that up before each call. Find keeps its
 * position in the editor between calls, and each search goes on from the last hit.
 */
#include <QBuffer>

#include "LadderSamples.h"
#include "LdEditorSupport.h"
#include "common/Archive.h"
#include "ladder/LdBlockStore.h"

class LdEditorClipboardTest : public LdEditorTest {
protected:
    LdEditorClipboardTest() {
        // The block store is one instance for the whole process. It is emptied here and again in
        // the destructor, so that a block copied in one test cannot make a paste possible in the
        // next.
        LdBlockStore::Instance().Clear();
        Rung(0, {"LD X0", "LD X1"}, "OUT Y0");
        Rung(1, {"LD X2"}, "OUT Y1");
        Rung(2, {"LD X3"}, "OUT Y2");
    }
    ~LdEditorClipboardTest() override { LdBlockStore::Instance().Clear(); }
};

TEST_F(LdEditorClipboardTest, NetworksPasteIntoAnotherProgramAsOneUndoStep) {
    ladder_.ClearSelection(0, nullptr, false);
    for (std::size_t i = 0; i < 3; ++i)
        Net(i).flags |= LdNetwork::Selected;
    const QByteArray payload = editor_.CopyNetworks();
    ASSERT_FALSE(payload.isEmpty());

    CLadder other;
    other.InitNew(insLib_);
    RecordingHost host;
    LdEditor target(other, insLib_, host);
    // The selected network decides where the paste goes: the three networks land in front of it,
    // and the one titled "kept" moves from index 0 to index 3.
    other.Networks().front()->flags |= LdNetwork::Selected;
    other.Networks().front()->title = QStringLiteral("kept");
    EXPECT_TRUE(target.CanPaste(true, false));
    QString error;
    ASSERT_TRUE(target.PasteNetworks(payload, &error)) << error.toStdString();
    ASSERT_EQ(other.Networks().size(), 4u);
    EXPECT_EQ(Elements(*other.Networks()[0]), (QStringList{"LD X0", "LD X1", "OUT Y0"}));
    EXPECT_EQ(Elements(*other.Networks()[2]), (QStringList{"LD X3", "OUT Y2"}));
    EXPECT_EQ(other.Networks()[3]->title, "kept");
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NE(other.Networks()[i]->flags & LdNetwork::Selected, 0u);
    // One undo removes all three, so the paste must have been logged as a single step.
    ASSERT_TRUE(target.Undo());
    ASSERT_EQ(other.Networks().size(), 1u);
    EXPECT_EQ(other.Networks()[0]->title, "kept");
}

TEST_F(LdEditorClipboardTest, ALongSeriesNetworkPastesBack) {
    // The chain has 3,000 contacts and a coil, hence the 3,001 elements looked for below.
    ladder_.Networks()[1] = LadderSamples::ContactChain(3000);
    ladder_.ClearSelection(0, nullptr, false);
    Net(1).flags |= LdNetwork::Selected;
    const QByteArray payload = editor_.CopyNetworks();
    const std::size_t before = ladder_.Networks().size();
    QString error;
    ASSERT_TRUE(editor_.PasteNetworks(payload, &error)) << error.toStdString();
    ASSERT_EQ(ladder_.Networks().size(), before + 1);
    int longNetworks = 0;
    for (const auto& network : ladder_.Networks())
        longNetworks += Elements(*network).size() == 3001 ? 1 : 0;
    EXPECT_EQ(longNetworks, 2) << "the network and its pasted copy";
}

TEST_F(LdEditorClipboardTest, ForeignOrDamagedPayloadsAreRefusedAndChangeNothing) {
    ladder_.ClearSelection(0, nullptr, false);
    Net(1).flags |= LdNetwork::Selected;
    const QByteArray good = editor_.CopyNetworks();
    const std::size_t before = ladder_.Networks().size();
    const qint32 step = ladder_.GetCurrentStep();
    QByteArray wrongVersion = good;
    // The payload starts with a 16-bit version, so changing byte 0 is enough to make it foreign.
    // Bytes 2 to 5 are the network count, which becomes 0x7F7F7F7F, far more than the data can
    // hold.
    wrongVersion[0] = char(0x55);
    QByteArray cut = good.left(good.size() / 2);
    QByteArray hugeCount = good;
    hugeCount[2] = hugeCount[3] = hugeCount[4] = hugeCount[5] = char(0x7F);
    for (const QByteArray& payload :
         {QByteArray("not ladder data"), QByteArray(), wrongVersion, cut, hugeCount}) {
        QString error;
        EXPECT_FALSE(editor_.PasteNetworks(payload, &error)) << payload.toHex().toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(ladder_.Networks().size(), before);
        // An unchanged step shows that a refused payload does not leave an empty step in the undo
        // log.
        EXPECT_EQ(ladder_.GetCurrentStep(), step);
    }
}

TEST_F(LdEditorClipboardTest, BlocksPasteOverBlocksOfTheirKindOnly) {
    // A middle piece (X1, with an end node).
    Select(Net(0), Find(Net(0), "X1"));
    ASSERT_TRUE(editor_.CopySelectionBlock());
    // An end node marks a middle piece; a block that runs to the right rail has none. The pasting
    // rules below rest on this difference.
    EXPECT_NE(LdBlockStore::Instance().Block().endNode, nullptr);
    // Not over a coil.
    Select(Net(1), Find(Net(1), "Y1"));
    EXPECT_FALSE(editor_.CanPaste(false, false));
    EXPECT_FALSE(editor_.PasteBlock());
    // Over another middle piece, twice, each a fresh copy.
    Select(Net(1), Find(Net(1), "X2"));
    EXPECT_TRUE(editor_.CanPaste(false, false));
    ASSERT_TRUE(editor_.PasteBlock());
    EXPECT_EQ(Elements(Net(1)), (QStringList{"LD X1", "OUT Y1"}));
    Select(Net(2), Find(Net(2), "X3"));
    ASSERT_TRUE(editor_.PasteBlock());
    EXPECT_EQ(Elements(Net(2)), (QStringList{"LD X1", "OUT Y2"}));
    // Onto a wire.
    SelectWire(Find(Net(0), "X0"));
    ASSERT_TRUE(editor_.PasteBlock());
    EXPECT_EQ(Elements(Net(0)), (QStringList{"LD X0", "LD X1", "LD X1", "OUT Y0"}));
    ASSERT_TRUE(editor_.Undo());
    EXPECT_EQ(Elements(Net(0)), (QStringList{"LD X0", "LD X1", "OUT Y0"}));
    // A piece that runs to the rail pastes only over one that does too.
    Select(Net(0), Find(Net(0), "Y0"));
    ASSERT_TRUE(editor_.CopySelectionBlock());
    // Network 1 holds X1 here because the earlier paste replaced its X2.
    Select(Net(1), Find(Net(1), "X1"));
    EXPECT_FALSE(editor_.PasteBlock());
    Select(Net(1), Find(Net(1), "Y1"));
    ASSERT_TRUE(editor_.PasteBlock());
    EXPECT_EQ(Elements(Net(1)), (QStringList{"LD X1", "OUT Y0"}));
}

TEST_F(LdEditorClipboardTest, AMiddlePieceIsSplicedInAtAMarkedNode) {
    Select(Net(0), Find(Net(0), "X1"));
    ASSERT_TRUE(editor_.CopySelectionBlock());
    // The node between X2 and the coil Y1.
    ladder_.ClearSelection(0, nullptr, false);
    // The mark sits on the node and not on an element, so the element selection is cleared first.
    // The piece is put between what enters the node and what leaves it: X2, then X1, then Y1.
    LdNode* node = Find(Net(1), "X2")->endNode;
    ASSERT_NE(node, nullptr);
    node->mark = 1;
    EXPECT_TRUE(editor_.CanPaste(false, false));
    ASSERT_TRUE(editor_.PasteBlock());
    EXPECT_EQ(Elements(Net(1)), (QStringList{"LD X2", "LD X1", "OUT Y1"}));
    // A piece that runs to the rail is not spliced at a node.
    Select(Net(0), Find(Net(0), "Y0"));
    ASSERT_TRUE(editor_.CopySelectionBlock());
    ladder_.ClearSelection(0, nullptr, false);
    // A piece that ends at the rail has no end node to which the following coil could be joined,
    // so it is refused.
    Find(Net(2), "X3")->endNode->mark = 1;
    EXPECT_FALSE(editor_.CanPaste(false, false));
    EXPECT_FALSE(editor_.PasteBlock());
}

// --- Find, replace, go-to, bookmarks ---------------------------------------------------------

TEST(LdFindInString, WholeWordsAndCase) {
    struct Case {
        const char* text;
        const char* word;
        bool matchCase, wholeWord, found;
        qint32 at;
    };
    const Case cases[] = {
        {"X10", "X1", false, true, false, -1},  {"X1.2", "X1", false, true, false, -1},
        {"X1_A", "X1", false, true, false, -1}, {"AX1", "X1", false, true, false, -1},
        {"X1 Y", "X1", false, true, true, 0},   {"X1", "X1", false, true, true, 0},
        {"Y X1", "X1", false, true, true, 2},   {"X10 X1", "X1", false, true, true, 4},
        {"ld", "LD", false, false, true, 0},    {"ld", "LD", true, false, false, -1},
        {"X10", "X1", false, false, true, 0},   {"", "X1", false, false, false, -1},
    };
    for (const Case& c : cases) {
        // Goes in as the place to start from and comes back as the place of the match, so it is
        // checked only after a hit.
        qint32 start = 0;
        const bool found =
            LdEditor::FindInString(QString::fromLatin1(c.text), QString::fromLatin1(c.word), start,
                                   c.matchCase, c.wholeWord);
        EXPECT_EQ(found, c.found) << c.text << " / " << c.word;
        if (found) {
            EXPECT_EQ(start, c.at) << c.text;
        }
    }
}

class LdEditorFindTest : public LdEditorTest {
protected:
    LdEditorFindTest() {
        Rung(0, {"LD X1", "LD X10"}, "OUT Y1");
        Rung(1, {"LD X1.2"}, "OUT Y0");
        // Only the first title holds the search text; the others are set so that they add no hits
        // to the expected order.
        Net(0).title = QStringLiteral("X1 and X1");
        Net(1).title = QStringLiteral("none");
        Net(2).title = QStringLiteral("none");
    }
};

TEST_F(LdEditorFindTest, FindWalksTitlesMnemonicsAndOperandsInOrder) {
    QStringList seen;
    for (int i = 0; i < 6; ++i) {
        if (!editor_.FindNext("X1", {}, false, true, false)) {
            seen << "none";
            continue;
        }
        const auto& pos = editor_.GetFindPosition();
        // The number is the place behind the hit, from which the next search goes on. In "X1 and
        // X1" the hits start at 0 and 7, which gives 2 and 9. Titles have no element and show -1.
        // A search that finds nothing also resets the position, so the fifth call finds the first
        // hit again.
        seen << QStringLiteral("%1:%2:%3:%4")
                    .arg(int(pos.kind))
                    .arg(pos.network)
                    .arg(pos.element)
                    .arg(pos.number);
    }
    // The title twice, then X1 (element 0, operand 0) and Y1 not (whole
    // word), then not found, then from the start again.
    EXPECT_EQ(seen,
              (QStringList{"4:0:-1:2", "4:0:-1:9", "10:0:0:0", "none", "4:0:-1:2", "4:0:-1:9"}));
    // Lower case finds a mnemonic.
    editor_.ResetFindPosition();
    ASSERT_TRUE(editor_.FindNext("ld", {}, false, false, false));
    EXPECT_EQ(editor_.GetFindPosition().kind, LdHitKind::Element);
}

TEST_F(LdEditorFindTest, FindFromASelectedContactStartsBehindItsMnemonic) {
    Select(Net(0), Find(Net(0), "X10"));
    // Returns the mnemonic as the text to search for and puts the position behind it, so the next
    // search meets the operand of the same element first.
    EXPECT_EQ(editor_.ResetFindPositionFromSelection(), "LD");
    ASSERT_TRUE(editor_.FindNext("X10", {}, false, false, false));
    EXPECT_EQ(editor_.GetFindPosition().kind, LdHitKind::FirstOperand);
    EXPECT_EQ(host_.text, "X10");
}

TEST_F(LdEditorFindTest, ReplaceAllSkipsMnemonicsAndEndsWhenTheReplacementHoldsTheText) {
    // The replacement contains the search text, so the search must go on behind the inserted text;
    // otherwise it would find its own result again without end.
    const qint32 count = editor_.ReplaceAll("X1", "X1X1", true, false);
    // Two in the title, X1, X10, X1.2; never a mnemonic.
    EXPECT_EQ(count, 5);
    EXPECT_EQ(Net(0).title, "X1X1 and X1X1");
    EXPECT_EQ(Elements(Net(0)), (QStringList{"LD X1X1", "LD X1X10", "OUT Y1"}));
    EXPECT_EQ(Elements(Net(1)), (QStringList{"LD X1X1.2", "OUT Y0"}));
    // These two calls replace nothing and leave no step behind, which is why the undo below takes
    // back the change to X1.2.
    EXPECT_EQ(editor_.ReplaceAll("LD", "XX", true, false), 0);
    EXPECT_EQ(Elements(Net(1)).front(), "LD X1X1.2");
    EXPECT_EQ(editor_.ReplaceAll("nothing", "x", true, false), 0);
    // Each replacement is its own undo step.
    ASSERT_TRUE(editor_.Undo());
    EXPECT_EQ(Elements(Net(1)), (QStringList{"LD X1.2", "OUT Y0"}));
}

TEST_F(LdEditorFindTest, GoToClampsToTheLastNetwork) {
    for (int i = 0; i < 9; ++i)
        editor_.InsertNetwork(true);
    ASSERT_EQ(ladder_.Networks().size(), 12u);
    // Network numbers start at 1 here, so with 12 networks anything above 12 goes to index 11.
    // Going to another network also takes the selection off the former one.
    editor_.GoTo(9999);
    EXPECT_NE(Net(11).flags & LdNetwork::Selected, 0u);
    editor_.GoTo(1);
    EXPECT_NE(Net(0).flags & LdNetwork::Selected, 0u);
    EXPECT_EQ(Net(11).flags & LdNetwork::Selected, 0u);
}

TEST_F(LdEditorFindTest, BookmarksMarkTheProjectModifiedAndWrapAround) {
    editor_.GoTo(2);
    const int before = modified_;
    editor_.ToggleBookmark();
    EXPECT_GT(modified_, before);
    EXPECT_TRUE(editor_.HasBookmarks());
    editor_.GoTo(3);
    // The only bookmark is on network 2, at index 1. Searching forwards from network 3 has to pass
    // the end and start again at the top; searching backwards from network 1 has to pass the top
    // and go on from the end.
    editor_.NextBookmark();
    EXPECT_NE(Net(1).flags & LdNetwork::Selected, 0u);
    editor_.GoTo(1);
    editor_.PreviousBookmark();
    EXPECT_NE(Net(1).flags & LdNetwork::Selected, 0u);
    editor_.ClearBookmarks();
    EXPECT_FALSE(editor_.HasBookmarks());
}
