#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>

#include "LadderViewFixture.h"
#include "WaitFor.h"
#include "app/MessageBoxPrompts.h"
#include "common/CommonTexts.h"
#include "common/ui/CFindReplaceDlg.h"
#include "ladder/LadderTexts.h"
#include "ladder/ui/LadderWindow.h"
#include "program/ui/CAstEdit.h"
#include "program/ui/CAstTree.h"
#include "shell/CommandId.h"

namespace {

using TestSupport::WaitFor;

// Instruction entry as the user meets it: the real dialog, run modally, fed
// with key events through the window in front.
class LadderEntryTest : public LadderViewTest {
protected:
    LadderEntryTest() {
        QString error;
        EXPECT_TRUE(program_.GetVarList().AddVar(VC_INTERNAL, &error)) << error.toStdString();
        program_.GetVarList().SetVarName(QStringLiteral("lamp"), 0);
    }

    // Runs the assistant modally; `script` acts on it once it is up, and the
    // dialog is closed afterwards should the script have left it open.
    void RunAssistWith(std::function<void(CLdAssist&)> script) {
        assistHook_ = [this, script](CLdAssist& assist) {
            QTimer::singleShot(0, &assist, [&assist, script] {
                script(assist);
                if (assist.isVisible()) assist.reject();
            });
            const int result = assist.exec();
            lines_ << assist.Input()->text();
            return result;
        };
    }
    static bool IsUp(CLdAssist& assist) {
        return assist.isVisible() && assist.IsShown() && assist.Input()->hasFocus();
    }
    // What the dialog is doing, for a failure message.
    static std::string State(CLdAssist& assist) {
        const QWidget* active = QApplication::activeWindow();
        return QStringLiteral("visible %1 shown %2 focus %3 popup %4 active %5 line \"%6\"")
            .arg(assist.isVisible())
            .arg(assist.IsShown())
            .arg(assist.Input()->hasFocus())
            .arg(Popup() && Popup()->isVisible())
            .arg(active ? QString::fromLatin1(active->metaObject()->className()) : QString())
            .arg(assist.Input()->text())
            .toStdString();
    }
    // Keys as the platform delivers them: to a window, which hands them to
    // its focus widget.
    static void Type(QWindow* window, const QString& text) {
        for (QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }
    static void Press(QWindow* window, Qt::Key key) { QTest::keyClick(window, key); }
    static CAssist* Popup() { return CAssist::Existing(); }
    static QString Selected() { return Popup() ? Popup()->Tree()->GetSelectedWord() : QString(); }
    static QStringList Items() {
        QStringList texts;
        CAstTree* tree = Popup()->Tree();
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            texts << tree->topLevelItem(i)->text(0);
        return texts;
    }
    void SelectElement(std::size_t network, const QString& operand) {
        LdElement* element = Find(Net(network), operand);
        ASSERT_NE(element, nullptr) << operand.toStdString();
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, SymbolPoint(network, *element));
        ASSERT_NE(element->flags & LdElement::Selected, 0);
    }

    // The dialog ended with `line` in its input line, an element of
    // `mnemonic` with the operand stands in the first network, and the popup
    // is gone.
    void ExpectPlaced(const QString& line, const QString& operand, const QString& mnemonic) {
        EXPECT_EQ(lines_, QStringList{line});
        LdElement* placed = Find(Net(0), operand);
        ASSERT_NE(placed, nullptr) << operand.toStdString();
        EXPECT_EQ(placed->mnemonic, mnemonic);
        EXPECT_FALSE(Popup() && Popup()->isVisible());
    }

    QStringList lines_;
};

TEST_F(LadderEntryTest, ThePopupOffersKeywordsAndVariablesAndItsChoiceLandsInTheLine) {
    View();
    Rung(0, {"LD X0.0"}, "OUT Y0.0");
    SelectElement(0, "X0.0");
    bool ran = false;
    RunAssistWith([&](CLdAssist& assist) {
        ASSERT_TRUE(WaitFor([&] { return IsUp(assist) && Popup() && Popup()->isVisible(); }))
            << State(assist);
        ran = true;
        QWindow* window = assist.windowHandle();
        // "l": the program's variable comes first, alphabetically.
        EXPECT_EQ(assist.Input()->text(), "l");
        EXPECT_EQ(Selected(), "lamp");
        EXPECT_EQ(Popup()->Tree()->currentItem()->data(0, Qt::UserRole).toInt(), 1);
        EXPECT_FALSE(assist.OkButton()->isEnabled());
        // The list: alphabetical whatever the letter case, keywords with the
        // tags of their operands.
        const QStringList items = Items();
        EXPECT_TRUE(
            std::is_sorted(items.begin(), items.end(), [](const QString& a, const QString& b) {
                return a.compare(b, Qt::CaseInsensitive) < 0;
            }));
        const auto ld = std::find_if(items.begin(), items.end(),
                                     [](const QString& item) { return item.startsWith("LD "); });
        ASSERT_NE(ld, items.end());
        EXPECT_EQ(*ld, QStringLiteral("LD      (b) "));
        // The popup hangs below the line and leaves the modes and buttons free.
        for (int mode = 0; mode < 3; ++mode) {
            QRadioButton* radio = assist.ModeButton(mode);
            const QRect area(radio->mapToGlobal(QPoint(0, 0)), radio->size());
            EXPECT_FALSE(Popup()->frameGeometry().intersects(area)) << mode;
        }
        const QRect ok(assist.OkButton()->mapToGlobal(QPoint(0, 0)), assist.OkButton()->size());
        EXPECT_FALSE(Popup()->frameGeometry().intersects(ok));

        Type(window, "d x2.0");
        EXPECT_EQ(assist.Input()->text(), "ld x2.0");
        EXPECT_EQ(Selected(), "LD");
        EXPECT_EQ(assist.InstructionText(), "LD x2.0");
        // Down walks the list, each candidate taking the first word's place.
        for (int i = 0; i < 40 && Selected() != "LDF"; ++i)
            Press(window, Qt::Key_Down);
        ASSERT_EQ(Selected(), "LDF");
        EXPECT_EQ(assist.Input()->text(), "LDF x2.0");
        EXPECT_EQ(assist.Input()->cursorPosition(), 3);
        // Enter takes the choice and closes the popup; the dialog stays.
        Press(window, Qt::Key_Return);
        EXPECT_FALSE(Popup()->isVisible());
        EXPECT_TRUE(assist.isVisible());
        EXPECT_EQ(assist.Input()->text(), "LDF x2.0");
        EXPECT_EQ(assist.InstructionText(), "LDF x2.0");
        EXPECT_TRUE(assist.OkButton()->isEnabled());
        // Enter again is OK.
        Press(window, Qt::Key_Return);
        EXPECT_FALSE(assist.isVisible());
    });
    QTest::keyClick(View().windowHandle(), 'l');
    EXPECT_TRUE(ran);
    ExpectPlaced("LDF x2.0", "x2.0", "LDF");
}

TEST_F(LadderEntryTest, AWholeInstructionTypedIsPlacedByOneEnter) {
    View();
    Rung(0, {"LD X0.0"}, "OUT Y0.0");
    SelectElement(0, "X0.0");
    bool ran = false;
    RunAssistWith([&](CLdAssist& assist) {
        ASSERT_TRUE(WaitFor([&] { return IsUp(assist) && Popup() && Popup()->isVisible(); }))
            << State(assist);
        ran = true;
        QWindow* window = assist.windowHandle();
        Type(window, "df x2.1");
        // The popup still offers the first word while the operand is typed.
        ASSERT_TRUE(Popup()->isVisible());
        EXPECT_EQ(Selected(), "LDF");
        ASSERT_TRUE(assist.OkButton()->isEnabled());
        Press(window, Qt::Key_Return);
        EXPECT_FALSE(assist.isVisible());
    });
    QTest::keyClick(View().windowHandle(), 'l');
    EXPECT_TRUE(ran);
    ExpectPlaced("LDF x2.1", "x2.1", "LDF");
}

TEST_F(LadderEntryTest, EscapeClosesThePopupAndADoubleClickPutsItsItemInTheLine) {
    View();
    Rung(0, {"LD X0.0"}, "OUT Y0.0");
    SelectElement(0, "Y0.0");
    RunAssistWith([&](CLdAssist& assist) {
        ASSERT_TRUE(WaitFor([&] { return IsUp(assist) && Popup() && Popup()->isVisible(); }))
            << State(assist);
        // Escape closes the popup only; typing on shows it again.
        Type(assist.windowHandle(), "u");
        ASSERT_TRUE(Popup()->isVisible());
        Press(assist.windowHandle(), Qt::Key_Escape);
        EXPECT_FALSE(Popup()->isVisible());
        EXPECT_TRUE(assist.isVisible());
        Type(assist.windowHandle(), " Y0.3");
        ASSERT_TRUE(Popup()->isVisible());
        CAstTree* tree = Popup()->Tree();
        const QList<QTreeWidgetItem*> set = tree->findItems("SET", Qt::MatchStartsWith);
        ASSERT_FALSE(set.isEmpty());
        tree->scrollToItem(set.front());
        const QPoint centre = tree->visualItemRect(set.front()).center();
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        EXPECT_FALSE(Popup()->isVisible());
        EXPECT_EQ(assist.Input()->text(), "SET Y0.3");
        EXPECT_TRUE(assist.Input()->hasFocus());
        Press(assist.windowHandle(), Qt::Key_Return);
    });
    QTest::keyClick(View().windowHandle(), 'o');
    ASSERT_EQ(lines_, QStringList{"SET Y0.3"});
    ASSERT_NE(Find(Net(0), "Y0.3"), nullptr);
    EXPECT_EQ(Find(Net(0), "Y0.3")->mnemonic, "SET");
}

TEST_F(LadderEntryTest, KeysTypedBeforeTheDialogShowsAreKeptInOrder) {
    View();
    Rung(0, {"LD X0.0", "LD X0.1"}, "OUT Y0.0");
    SelectElement(0, "Y0.0");
    const QString typed = QStringLiteral("OUT Y0.2");
    RunAssistWith([&](CLdAssist& assist) {
        // Every key has arrived once the line is as long as what was typed.
        ASSERT_TRUE(WaitFor([&] {
            return IsUp(assist) && assist.Input()->text().size() >= typed.size();
        })) << State(assist);
        EXPECT_EQ(assist.Input()->text(), typed);
        EXPECT_EQ(assist.Mode(), 2);
        // The caret stands after the operand: Enter takes the popup's choice
        // ("OUT") and is OK at once.
        Press(assist.windowHandle(), Qt::Key_Return);
        EXPECT_FALSE(assist.isVisible());
    });
    // One burst, all of it queued for the ladder's window before the first
    // key opens the dialog.
    QWindow* window = View().windowHandle();
    for (QChar c : typed) {
        const int key = c == u' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode());
        QCoreApplication::postEvent(window,
                                    new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, c));
        QCoreApplication::postEvent(window,
                                    new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, c));
    }
    ASSERT_TRUE(WaitFor([&] { return !lines_.isEmpty(); }));
    EXPECT_EQ(lines_, QStringList{typed});
    ASSERT_NE(Find(Net(0), "Y0.2"), nullptr);
    EXPECT_EQ(Find(Net(0), "Y0.2")->mnemonic, "OUT");
    EXPECT_EQ(Find(Net(0), "Y0.0"), nullptr);
    // The keys after the dialog are the view's again: one dialog was opened.
    EXPECT_EQ(assistTexts_.size(), 1);
}

// A message box that comes up over the assistant (a link failure in device
// monitoring, a failed auto-save) takes its own clicks and keys: its Enter
// closes it and places nothing, and the assistant takes keys afterwards.
TEST_F(LadderEntryTest, AMessageBoxOverTheAssistantTakesItsOwnInput) {
    View();
    Rung(0, {"LD X0.0"}, "OUT Y0.0");
    SelectElement(0, "X0.0");
    MessageBoxPrompts boxes;
    const QString failure = QStringLiteral("读取回复数据出错.");
    // Shows the message as the program does, and `answer` acts on the box
    // once it is in front; a box left open is closed so the test goes on.
    const auto showBox = [&](std::function<void(QMessageBox&)> answer) {
        bool answered = false;
        QTimer::singleShot(0, [&answered, answer] {
            QMessageBox* box = nullptr;
            ASSERT_TRUE(WaitFor([&] {
                box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                return box && box->isActiveWindow();
            }));
            answer(*box);
            answered = true;
            if (box->isVisible()) {
                ADD_FAILURE() << "the box is still open";
                box->done(QMessageBox::Cancel);
            }
        });
        boxes.Warn(failure);
        return answered;
    };
    bool ran = false;
    RunAssistWith([&](CLdAssist& assist) {
        ASSERT_TRUE(WaitFor([&] { return IsUp(assist) && Popup() && Popup()->isVisible(); }))
            << State(assist);
        Type(assist.windowHandle(), "d x0.7");
        ASSERT_EQ(assist.Input()->text(), "ld x0.7");

        // Its 确定 clicked with the mouse.
        EXPECT_TRUE(showBox([](QMessageBox& box) {
            QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
        }));
        ASSERT_TRUE(assist.isVisible());
        // Its Enter, after a Down that the popup must not see either.
        EXPECT_TRUE(showBox([](QMessageBox& box) {
            QTest::keyClick(box.windowHandle(), Qt::Key_Down);
            QTest::keyClick(box.windowHandle(), Qt::Key_Return);
        }));
        ASSERT_TRUE(assist.isVisible()) << "the box's Enter closed the assistant";
        EXPECT_EQ(assist.Input()->text(), "ld x0.7");
        EXPECT_EQ(Find(Net(0), "x0.7"), nullptr);
        EXPECT_TRUE(lines_.isEmpty());

        // The keys are the assistant's again: those the desktop hands to it
        // once it is in front again, and those still aimed at the ladder.
        assist.activateWindow();
        ASSERT_TRUE(WaitFor([&] { return assist.isActiveWindow(); })) << State(assist);
        Press(assist.windowHandle(), Qt::Key_Backspace);
        Type(View().windowHandle(), "6");
        EXPECT_EQ(assist.Input()->text(), "ld x0.6") << State(assist);
        ran = true;
        Press(assist.windowHandle(), Qt::Key_Return);
    });
    QTest::keyClick(View().windowHandle(), 'l');
    EXPECT_TRUE(ran);
    ExpectPlaced("LD x0.6", "x0.6", "LD");
    EXPECT_EQ(Find(Net(0), "x0.7"), nullptr);
}

// The desktop may bring the window under the assistant forward (a click on
// it): its commands' keys, its menus' Alt keys and its closing still do
// nothing, and the assistant comes back in front.
TEST_F(LadderEntryTest, TheWindowUnderTheAssistantBroughtForwardTakesNoCommand) {
    View();
    Rung(0, {"LD X0.0"}, "OUT Y0.0");
    SelectElement(0, "X0.0");
    int deletes = 0;
    QAction remove(&View());
    remove.setShortcut(QKeySequence::Delete);
    QObject::connect(&remove, &QAction::triggered, [&deletes] { ++deletes; });
    View().addAction(&remove);
    QMenuBar bar(&View());
    bool menuOpened = false;
    QMenu* edit = bar.addMenu(QStringLiteral("编辑(&E)"));
    QObject::connect(edit, &QMenu::aboutToShow, [&menuOpened] { menuOpened = true; });
    RunAssistWith([&](CLdAssist& assist) {
        ASSERT_TRUE(WaitFor([&] { return IsUp(assist); })) << State(assist);
        QApplication::setActiveWindow(&View());
        QTest::keyClick(View().windowHandle(), Qt::Key_Delete);
        QTest::keyClick(View().windowHandle(), Qt::Key_E, Qt::AltModifier);
        EXPECT_FALSE(View().close());
        EXPECT_EQ(deletes, 0);
        EXPECT_FALSE(menuOpened);
        ASSERT_TRUE(WaitFor([&] { return assist.isActiveWindow(); })) << State(assist);
        EXPECT_TRUE(View().isVisible());
    });
    QTest::keyClick(View().windowHandle(), 'l');
    ASSERT_EQ(lines_.size(), 1);
    EXPECT_NE(Find(Net(0), "X0.0"), nullptr);
    // With the assistant gone, the window's commands act again.
    QApplication::setActiveWindow(&View());
    QTest::keyClick(View().windowHandle(), Qt::Key_Delete);
    EXPECT_EQ(deletes, 1);
}

// An Enter that cannot place the instruction takes the popup's word and
// leaves the caret where the typing stopped.
TEST_F(LadderEntryTest, AnEnterThatCannotPlaceLeavesTheCaretWhereItWas) {
    View();
    Rung(0, {"LD X0.0"}, "OUT Y0.0");
    // A box cannot stand where the rung starts at the left rail.
    SelectElement(0, "X0.0");
    RunAssistWith([&](CLdAssist& assist) {
        ASSERT_TRUE(WaitFor([&] { return IsUp(assist) && Popup() && Popup()->isVisible(); }))
            << State(assist);
        QWindow* window = assist.windowHandle();
        Type(window, "mr t0 100");
        ASSERT_EQ(Selected(), "TMR");
        ASSERT_FALSE(assist.OkButton()->isEnabled());
        Press(window, Qt::Key_Return);
        ASSERT_TRUE(assist.isVisible());
        EXPECT_EQ(assist.Input()->text(), "TMR t0 100");
        EXPECT_EQ(assist.Input()->cursorPosition(), assist.Input()->text().size());
        Type(window, "0");
        EXPECT_EQ(assist.Input()->text(), "TMR t0 1000");
        // In the middle of the operands the caret stays there as well.
        for (int i = 0; i < 4; ++i)
            Press(window, Qt::Key_Left);
        Type(window, "2");
        ASSERT_TRUE(Popup()->isVisible());
        Press(window, Qt::Key_Return);
        EXPECT_EQ(assist.Input()->cursorPosition(), 8);
        Type(window, "3");
        EXPECT_EQ(assist.Input()->text(), "TMR t0 231000");
    });
    QTest::keyClick(View().windowHandle(), 't');
    EXPECT_EQ(lines_, QStringList{"TMR t0 231000"});
    EXPECT_EQ(Find(Net(0), "t0"), nullptr);
}

TEST_F(LadderEntryTest, GoToPreselectsItsNumberSoThatTypingReplacesIt) {
    View();
    for (int i = 0; i < 11; ++i)
        ASSERT_TRUE(View().ExecuteCommand(kIdLdInsertNetworkBelow));
    ASSERT_EQ(Ladder().Networks().size(), 12u);
    bool ran = false;
    gotoAnswer_ = [&](QDialog& dialog) {
        QTimer::singleShot(0, &dialog, [&] {
            auto* spin = dialog.findChild<QSpinBox*>();
            EXPECT_TRUE(WaitFor([&] { return dialog.isVisible() && spin->hasFocus(); }));
            ran = true;
            EXPECT_EQ(spin->text(), "1");
            Type(dialog.windowHandle(), "9");
            EXPECT_EQ(spin->text(), "9");
            Press(dialog.windowHandle(), Qt::Key_Return);
            if (dialog.isVisible()) dialog.reject();
        });
        return dialog.exec();
    };
    ASSERT_TRUE(View().ExecuteCommand(kIdEditGoto));
    EXPECT_TRUE(ran);
    EXPECT_NE(Net(8).flags & LdNetwork::Selected, 0u);
    EXPECT_EQ(Net(11).flags & LdNetwork::Selected, 0u);
}

TEST_F(LadderEntryTest, ClosingReplaceAfterReplaceAllLeavesTheSearchedWindowInFront) {
    View();
    Rung(0, {"LD X0.0", "LD X0.1"}, "OUT Y0.0");
    view_.reset();
    CProgram other;
    other.InitLadder(insLib_);
    QMainWindow frame;
    auto* area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    auto* searched = new LadderWindow(ProgramItemCode(PK_MAIN, 0), Context(&program_));
    auto* second = new LadderWindow(ProgramItemCode(PK_MAIN, 1), Context(&other));
    QMdiSubWindow* front = area->addSubWindow(searched);
    area->addSubWindow(second)->show();
    front->show();
    frame.resize(1000, 700);
    frame.show();
    frame.activateWindow();
    area->setActiveSubWindow(front);
    ASSERT_TRUE(
        WaitFor([&] { return frame.isActiveWindow() && area->activeSubWindow() == front; }));
    searched->View()->setFocus();

    ASSERT_TRUE(searched->ExecuteCommand(kIdEditReplace));
    CFindReplaceDlg* dialog = searched->View()->FindDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitFor([&] { return dialog->isActiveWindow(); }));
    const QList<QLineEdit*> fields = dialog->findChildren<QLineEdit*>();
    ASSERT_EQ(fields.size(), 2);
    fields[0]->setText(QStringLiteral("X0."));
    fields[1]->setText(QStringLiteral("X1."));
    QPushButton* all = nullptr;
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == CommonTexts::kReplaceAll.toString()) all = button;
    ASSERT_NE(all, nullptr);
    QTest::mouseClick(all, Qt::LeftButton);
    ASSERT_FALSE(prompts_.shown.empty());
    EXPECT_EQ(prompts_.shown.back().text, LadderTexts::kReplaceDone.toString().arg(2));
    ASSERT_TRUE(dialog->close());
    // The desktop makes the main window active again.
    frame.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return frame.isActiveWindow(); }));
    EXPECT_EQ(area->activeSubWindow(), front);
    EXPECT_NE(Find(Net(0), "X1.0"), nullptr);
    EXPECT_NE(Find(Net(0), "X1.1"), nullptr);
}

}  // namespace
