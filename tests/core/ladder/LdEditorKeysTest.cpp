/*
 * Presses keys and clicks in the ladder editor and checks where the cursor ends up. After each key
 * press the position is turned into a short text, so a whole path through operands, elements and
 * networks is compared as one list. Rungs are built by typed entry and the start is set through
 * selection flags. The box texts come from the recording host, which holds what the editor last
 * asked it to show.
 */
#include "LdEditorSupport.h"
#include "model/InsRecord.h"
#include "model/OperandSpec.h"

namespace {

// The mnemonic of the first library box with `inputs` inputs and `outputs`
// outputs.
QString BoxWith(const CInsLib& lib, int inputs, int outputs) {
    for (const InsGroup& group : lib.Groups()) {
        for (const InsRecord& record : group.records) {
            if (LdElementKindFromCode(record.code) != LdElementKind::Box) continue;
            int in = 0;
            int out = 0;
            for (const OperandSpec& spec : record.operands) {
                // An operand that is both read and written counts as an input here, so it takes up
                // one of the requested inputs.
                if (spec.GetDirection() == OperandSpec::Output)
                    ++out;
                else if (spec.GetDirection() == OperandSpec::Input ||
                         spec.GetDirection() == OperandSpec::InOut)
                    ++in;
            }
            // A mnemonic may belong to several records. Only the record that a lookup by name
            // returns first is accepted, so the counts hold for the box found under that name.
            if (in == inputs && out == outputs && lib.FindByName(record.mnemonic).size() >= 1 &&
                lib.FindByName(record.mnemonic).front() == &record)
                return record.mnemonic;
        }
    }
    return {};
}

}  // namespace

class LdEditorKeysTest : public LdEditorTest {
protected:
    using Key = LdEditor::Key;

    // What is at the cursor: the open box's kind and text, or the selected
    // element, or the selected network.
    QString Cursor() {
        // An open box is reported ahead of any selection. The number is the hit kind: in the paths
        // below 4 is a network title, 10 a first operand, 11 a box input, 12 a box output and 13 a
        // second operand.
        if (editor_.IsBoxOpen())
            return QStringLiteral("box %1 %2").arg(int(editor_.EditTarget().kind)).arg(host_.text);
        for (std::size_t i = 0; i < ladder_.Networks().size(); ++i) {
            const LdNetwork& network = Net(i);
            if ((network.flags & LdNetwork::Selected) != 0) return QStringLiteral("net %1").arg(i);
            QString found;
            WalkElements(network.root.get(), [&](const LdElement& element) {
                if ((element.flags & LdElement::Selected) == 0) return false;
                // value(0) gives a default operand with empty text when the element has none,
                // where plain indexing would be out of range.
                found = QStringLiteral("el %1 %2")
                            .arg(element.mnemonic, element.operands.value(0).text);
                return true;
            });
            if (!found.isEmpty()) return found;
        }
        return QStringLiteral("nothing");
    }

    // Returns the cursor after each press. The key's own result is dropped, so a key that moves
    // nothing shows up as the previous entry repeated.
    QStringList Press(Key key, int times = 1) {
        QStringList cursors;
        for (int i = 0; i < times; ++i) {
            (void)editor_.OnKeyDown(key, false);
            cursors << Cursor();
        }
        return cursors;
    }
};

TEST_F(LdEditorKeysTest, DownPassesThroughFirstOperandElementAndSecondOperand) {
    // The display switches are shared between ladders, and the fixture's destructor puts them
    // back. The paths below are those with network comments hidden.
    CLadder::SharedDisplay().networkCommentsShown = false;
    Rung(0, {"LD= D0 K5"}, "OUT Y0");
    Rung(1, {"LD X1"}, "OUT Y1");
    LdElement* compare = Find(Net(0), "D0");
    ASSERT_NE(compare, nullptr);
    ASSERT_EQ(compare->operands.size(), 2);
    Select(Net(0), compare);
    // Up opens the first operand; Down from it selects the element; Down
    // opens the second operand; Down then leaves for the next network.
    EXPECT_EQ(Press(Key::Up), QStringList{"box 10 D0"});
    EXPECT_EQ(Press(Key::Down, 3),
              (QStringList{"el LD= D0", "box 13 K5", "box 4 " + Net(1).title}));
    // And back up: title, (row 0 of the previous network is not above)...
    Select(Net(0), compare);
    EXPECT_EQ(Press(Key::Down), QStringList{"box 13 K5"});
    EXPECT_EQ(Press(Key::Up), QStringList{"el LD= D0"});
    EXPECT_EQ(Press(Key::Up), QStringList{"box 10 D0"});
    EXPECT_EQ(Press(Key::Up), QStringList{"box 4 " + Net(0).title});
}

TEST_F(LdEditorKeysTest, DownBelowTheLastNetworkAppendsOneNetworkAsOneStep) {
    Rung(0, {"LD X0"}, "OUT Y0");
    ASSERT_EQ(ladder_.Networks().size(), 2u);
    Select(Net(1), Net(1).root->outgoing.front().get());  // the NOP
    const qint32 step = ladder_.GetCurrentStep();
    // The new network itself is selected, not its NOP. Appending is a single step, so one undo
    // removes it.
    EXPECT_EQ(Press(Key::Down), QStringList{"net 2"});
    EXPECT_EQ(ladder_.Networks().size(), 3u);
    EXPECT_EQ(ladder_.GetCurrentStep(), step + 1);
    ASSERT_TRUE(editor_.Undo());
    EXPECT_EQ(ladder_.Networks().size(), 2u);
}

TEST_F(LdEditorKeysTest, LeftAndRightAtTheEndsOfARow) {
    Rung(0, {"LD X0", "LD X1"}, "OUT Y0");
    Select(Net(0), Find(Net(0), "X1"));
    // Left of the first contact comes the network itself, and a further press stays there. Right
    // goes back in through X0 and stops at the coil.
    EXPECT_EQ(Press(Key::Left, 3), (QStringList{"el LD X0", "net 0", "net 0"}));
    EXPECT_EQ(Press(Key::Right, 4),
              (QStringList{"el LD X0", "el LD X1", "el OUT Y0", "el OUT Y0"}));
}

TEST_F(LdEditorKeysTest, TabVisitsThreeInputsThenTheOutputThenTheNextRow) {
    const QString box = BoxWith(insLib_, 3, 1);
    ASSERT_FALSE(box.isEmpty());
    // The box is typed in the coil's place; D1 to D3 fill its inputs and D4 its output.
    Rung(0, {"LD X0"}, box + " D1 D2 D3 D4");
    // A second row: a branch coil below the box.
    LdElement* boxElement = nullptr;
    WalkElements(Net(0).root.get(), [&](LdElement& element) {
        if (element.mnemonic != box) return false;
        boxElement = &element;
        return true;
    });
    ASSERT_NE(boxElement, nullptr);
    Select(Net(0), boxElement);
    ASSERT_TRUE(editor_.AddBranch());
    LdElement* branch = Find(Net(0), "???");
    ASSERT_NE(branch, nullptr);
    branch->operands[0].text = QStringLiteral("Y9");
    Select(Net(0), Find(Net(0), "X0"));
    // The first Tab opens the operand of the selected X0 without moving on. After the branch row
    // the last press enters network 1, where the NOP is selected as an element and no box opens.
    EXPECT_EQ(Press(Key::Tab, 7), (QStringList{"box 10 X0", "box 11 D1", "box 11 D2", "box 11 D3",
                                               "box 12 D4", "box 10 Y9", "el NOP ???"}));
}

// Tab stays on the NOP of the last network, where Down would append another network.
TEST_F(LdEditorKeysTest, TabOnTheLastOperandOfTheLastNetworkDoesNothing) {
    Rung(0, {}, "OUT Y0");
    Select(Net(1), Net(1).root->outgoing.front().get());
    const QStringList before{Cursor()};
    EXPECT_EQ(Press(Key::Tab), before);
}

TEST_F(LdEditorKeysTest, ClicksSelectBlocksAndCtrlJoinsThem) {
    Rung(0, {"LD X0", "LD X1", "LD X2"}, "OUT Y0");
    const LdMetrics& m = ladder_.Metrics();
    auto click = [&](const char* text, bool ctrl) {
        LdElement* element = Find(Net(0), QString::fromLatin1(text));
        const qint32 x = m.leftMargin + element->column * m.cellWidth + 5;
        const qint32 y = ladder_.ElementTop(0) + element->row * m.cellHeight + 2 * m.unit + 7;
        editor_.OnLButtonDown(x, y, ctrl);
    };
    // X1 is never clicked; it becomes selected because it lies between the two clicked contacts.
    // The coil lies outside that block.
    click("X0", false);
    click("X2", true);
    // The smallest block holding both: X0, X1 and X2.
    for (const char* text : {"X0", "X1", "X2"})
        EXPECT_NE(Find(Net(0), QString::fromLatin1(text))->flags & LdElement::Selected, 0) << text;
    EXPECT_EQ(Find(Net(0), "Y0")->flags & LdElement::Selected, 0);
    // Online, arrow keys do nothing.
    editor_.SetOnline(true);
    EXPECT_FALSE(editor_.OnKeyDown(LdEditor::Key::Left, false));
}
