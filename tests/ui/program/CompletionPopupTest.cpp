/*
 * Drives the completion popup with synthetic key and mouse events and checks both the popup's
 * selection and the text left in the editor. An application-wide event filter is told of the popup
 * and its key target through the host callback, which lets keys act on the popup while the editor
 * keeps the focus. The filter and host must be in place before typing starts, and the host has to
 * be cleared before the filter it refers to is destroyed. Most tests use a program editor with one
 * variable, "lamp"; the last one repeats the wiring for a single-line input.
 */
#include <QKeyEvent>
#include <QTest>
#include <memory>

#include "ProgramViewFixture.h"
#include "TestSupport.h"
#include "app/CompletionPopupFilter.h"
#include "program/ui/CAstEdit.h"
#include "program/ui/CAstTree.h"
#include "program/ui/CViewIL.h"

namespace {

// An editor in a window of its own, the popup served by the shell's filter.
class CompletionPopupTest : public ProgramViewTest {
protected:
    // The variable is added before the view exists, and the view must be exposed before it is
    // activated and focused, since the tests check that it holds the focus.
    void SetUp() override {
        ProgramViewTest::SetUp();
        qApp->installEventFilter(&filter);
        CAssist::SetHost(
            [this](QWidget* popup, QWidget* keyTarget) { filter.SetPopup(popup, keyTarget); });
        program = AddProgram(PK_FUNCTION_BLOCK, 0, {""});
        QString error;
        ASSERT_TRUE(program->GetVarList().AddVar(VC_INTERNAL, &error));
        program->GetVarList().SetVarName("lamp", 0);
        view = std::make_unique<CViewIL>(program->GetItemCode(), Access());
        view->resize(640, 400);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->activateWindow();
        view->setFocus();
    }
    void TearDown() override {
        // The view goes first, while the filter and host still work. The host callback captures
        // this fixture, so it must not outlive it.
        view.reset();
        CAssist::SetHost({});
        qApp->removeEventFilter(&filter);
        ProgramViewTest::TearDown();
    }
    // Null until a popup has been created, so tests assert it before the first dereference.
    CAssist* Popup() { return CAssist::Existing(); }
    // Keys as the platform delivers them, each with a time of its own: the
    // shell's filter tells a key passed on to the parents by its time.
    void Key(int key, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        // Incrementing first gives the first press 1001 and its release 1002, so no two events
        // sent here share a time.
        press.setTimestamp(++time);
        QApplication::sendEvent(view.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        release.setTimestamp(++time);
        QApplication::sendEvent(view.get(), &release);
    }
    // The key code comes from the upper-case character while the text keeps its case: "l" is sent
    // as Qt::Key_L with the text "l".
    void Type(const QString& text) {
        for (QChar c : text)
            Key(c == u' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode()), QString(c));
    }
    QString Selected() { return Popup() ? Popup()->Tree()->GetSelectedWord() : QString(); }

    CompletionPopupFilter filter;
    CProgram* program = nullptr;
    std::unique_ptr<CViewIL> view;
    quint64 time = 1000;
};

}  // namespace

TEST_F(CompletionPopupTest, TypingSelectsByPrefixAndKeysReachThePopupWhileTheEditorKeepsFocus) {
    Type("l");
    ASSERT_TRUE(Popup());
    ASSERT_TRUE(Popup()->isVisible());
    // Alphabetical, letter case ignored: the variable "lamp" comes before "LD".
    EXPECT_EQ(Selected(), QString("lamp"));
    Type("d");
    EXPECT_EQ(Selected(), QString("LD"));
    EXPECT_TRUE(view->hasFocus());

    Key(Qt::Key_Down);
    // Read from the popup, so the test does not depend on which instruction follows LD in the
    // list.
    const QString next = Selected();
    EXPECT_NE(next, QString("LD"));
    EXPECT_TRUE(next.startsWith("LD", Qt::CaseInsensitive));
    EXPECT_EQ(program->GetIL().GetCaret(), (ILPosition{0, 2}));  // the editor ignored Down
    EXPECT_TRUE(view->hasFocus());

    Key(Qt::Key_Return);
    EXPECT_FALSE(Popup()->isVisible());
    // A single line holding the whole word shows that Return accepted the selection and did not
    // also split the line.
    EXPECT_EQ(Lines(program->GetIL()), QStringList{next});
    EXPECT_TRUE(view->hasFocus());
}

TEST_F(CompletionPopupTest, EscapeAndUnmatchedWordsHideThePopup) {
    Type("MO");
    ASSERT_TRUE(Popup() && Popup()->isVisible());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Popup()->isVisible());
    EXPECT_TRUE(view->hasFocus());
    // Escape hides the popup only until the next character: the word is now "MOV" and matches
    // again.
    Type("V");
    EXPECT_TRUE(Popup()->isVisible());
    Type("QQ");
    EXPECT_FALSE(Popup()->isVisible());
    // Backspacing to a matching word shows it again, and to nothing hides it.
    Type(" L");
    EXPECT_TRUE(Popup()->isVisible());
    Key(Qt::Key_Backspace);
    // Backspace removed the "L" only; the typed space is stored as a tab.
    EXPECT_EQ(Lines(program->GetIL()), QStringList{"MOVQQ\t"});
}

TEST_F(CompletionPopupTest, DoubleClickOnAVariableHandsItsNameToTheEditor) {
    // The prefix "la" belongs to the operand, so the current item is the variable and not an
    // instruction.
    Type("LD la");
    ASSERT_TRUE(Popup() && Popup()->isVisible());
    CAstTree* tree = Popup()->Tree();
    QTreeWidgetItem* item = tree->currentItem();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->data(0, Qt::UserRole).toInt(), 1);
    // The item's rectangle is in viewport coordinates, so the click has to go to the viewport and
    // not to the tree itself.
    const QPoint centre = tree->visualItemRect(item).center();
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_FALSE(Popup()->isVisible());
    // The chosen name replaces the typed "la" instead of being appended to it.
    EXPECT_EQ(Lines(program->GetIL()), QStringList{"LD\tlamp"});
}

TEST_F(CompletionPopupTest, KeywordItemsCarryTheirOperandTags) {
    Type("MOV");
    ASSERT_TRUE(Popup() && Popup()->isVisible());
    const QString text = Popup()->Tree()->currentItem()->text(0);
    // The name is padded with spaces to eight characters before the operand tags.
    EXPECT_TRUE(text.startsWith("MOV     ")) << text.toStdString();
    EXPECT_TRUE(text.contains("(W) ")) << text.toStdString();
}

TEST_F(ProgramViewTest, InputLineTakesThePopupsWord) {
    CompletionPopupFilter filter;
    qApp->installEventFilter(&filter);
    CAssist::SetHost(
        [&filter](QWidget* popup, QWidget* keyTarget) { filter.SetPopup(popup, keyTarget); });
    {
        // The inner scope destroys the input line before the host is cleared and the filter
        // removed.
        CAstEdit edit;
        edit.resize(300, 24);
        edit.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
        edit.activateWindow();
        edit.setFocus();
        quint64 time = 5000;
        const auto key = [&](int code, const QString& text) {
            QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
            press.setTimestamp(++time);
            QApplication::sendEvent(&edit, &press);
        };
        key(Qt::Key_L, "l");
        key(Qt::Key_D, "d");
        ASSERT_TRUE(CAssist::Existing() && CAssist::Existing()->isVisible());
        EXPECT_EQ(CAssist::Existing()->Tree()->GetSelectedWord(), QString("LD"));
        // Typing moves the popup's selection to "LD" but leaves the typed letters as they were.
        EXPECT_EQ(edit.GetFirstWord(), QString("ld"));
        key(Qt::Key_Space, " ");
        key(Qt::Key_X, "X");
        key(Qt::Key_0, "0");
        key(Qt::Key_Down, {});
        const QString next = CAssist::Existing()->Tree()->GetSelectedWord();
        // Down swaps just the first word, so "ld X0" keeps its operand, and the cursor lands right
        // after the new word, before the space.
        EXPECT_EQ(edit.text(), next + " X0");
        EXPECT_EQ(edit.cursorPosition(), next.size());
        EXPECT_TRUE(edit.hasFocus());
        key(Qt::Key_Escape, {});
        EXPECT_FALSE(CAssist::Existing()->isVisible());
        // Escape closes the popup without restoring the typed "ld".
        EXPECT_EQ(edit.text(), next + " X0");
    }
    CAssist::SetHost({});
    qApp->removeEventFilter(&filter);
}
