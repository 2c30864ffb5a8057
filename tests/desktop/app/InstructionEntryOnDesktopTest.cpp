#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "LadderQueries.h"
#include "ScriptedPrompts.h"
#include "TestSupport.h"
#include "VirtualDesktop.h"
#include "WaitFor.h"
#include "XInput.h"
#include "app/CMainFrame.h"
#include "app/CSplashWnd.h"
#include "app/CZelkorCtrlApp.h"
#include "app/MessageBoxPrompts.h"
#include "ladder/CLadder.h"
#include "ladder/ui/CLdAssist.h"
#include "ladder/ui/CViewLD.h"
#include "output/OutputList.h"
#include "program/ui/CAstEdit.h"
#include "project/CData.h"

// The instruction assistant on a real desktop: the whole program started on
// a sample project, a window manager that activates the window the user
// clicks, and the user's mouse and keys as X input. While the assistant runs,
// nothing reaches the windows under it, whichever window the desktop brings
// forward.
namespace {

using TestSupport::WaitFor;

// Runs `action` once, from within whatever loop then runs, as soon as
// `condition` holds: how a test acts inside a modal window's own loop.
class When : public QObject {
public:
    When(std::function<bool()> condition, std::function<void()> action)
        : condition_(std::move(condition)), action_(std::move(action)) {
        timer_.callOnTimeout(this, &When::Poll);
        timer_.start(10);
    }
    bool Done() const { return done_; }

private:
    void Poll() {
        if (done_ || !condition_()) return;
        timer_.stop();
        done_ = true;
        action_();
    }
    std::function<bool()> condition_;
    std::function<void()> action_;
    QTimer timer_;
    bool done_ = false;
};

class InstructionEntryOnDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        if (!VirtualDesktop::Get().Ready())
            GTEST_SKIP() << "no desktop: " << VirtualDesktop::Get().Problem().toStdString();
        const QString path = folder_.filePath(QStringLiteral("KR1.qproj"));
        ASSERT_TRUE(QFile::copy(
            QDir(TestSupport::DataDir()).filePath(QStringLiteral("samples/KR1示例.qproj")), path));
        app_ = std::make_unique<CZelkorCtrlApp>(&prompts_);
        ASSERT_TRUE(app_->InitInstance({QStringLiteral("korvane"), path}));
        frame_ = app_->MainFrame();
        ASSERT_EQ(TheData().open, 1) << prompts_.Texts().join('\n').toStdString();
        // The desktop has given the program's window the keyboard.
        ASSERT_TRUE(WaitFor(
            [this] { return frame_->isActiveWindow() && QApplication::activeWindow() == frame_; }));
        QMdiSubWindow* front = frame_->MdiArea()->activeSubWindow();
        ASSERT_NE(front, nullptr);
        view_ = front->findChild<CViewLD*>();
        ASSERT_NE(view_, nullptr) << front->windowTitle().toStdString();
        ASSERT_TRUE(WaitFor([this] { return view_->viewport()->isVisible(); }));
        // Any modal window other than the assistant and the boxes a test
        // shows is a fault: it is recorded and closed so that the test ends.
        watchdog_.callOnTimeout([this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || qobject_cast<QMessageBox*>(modal) ||
                qobject_cast<CLdAssist*>(modal))
                return;
            unexpected_ << modal->metaObject()->className() + (u' ' + modal->windowTitle());
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
        watchdog_.start(50);
    }
    void TearDown() override {
        watchdog_.stop();
        if (app_) {
            prompts_.answers = {PromptAnswer::No};
            frame_->close();
            app_->ExitInstance(0);
        }
        CSplashWnd::EnableSplashScreen(false);
    }

    CLadder& Ladder() { return view_->Editor()->Ladder(); }
    LdElement* Find(const QString& operand) {
        return LadderQueries::FindByOperand(*Ladder().Networks()[0], operand);
    }
    // Clicks an element of the first network.
    void ClickElement(const QString& operand) {
        LdElement* element = Find(operand);
        ASSERT_NE(element, nullptr) << operand.toStdString();
        ASSERT_TRUE(
            XInput::Click(*view_->viewport(), LadderQueries::SymbolPoint(Ladder(), 0, *element)));
        ASSERT_TRUE(WaitFor([element] { return (element->flags & LdElement::Selected) != 0; }));
    }
    static CLdAssist* Assistant() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* assist = qobject_cast<CLdAssist*>(window); assist && assist->isVisible())
                return assist;
        return nullptr;
    }
    // Types `text` into the ladder and runs `script` once the assistant
    // that its first key opens is up and has taken every key typed.
    void TypeIntoAssistant(const QString& text, const std::function<void(CLdAssist&)>& script) {
        bool ran = false;
        When up(
            [&text] {
                CLdAssist* assist = Assistant();
                return assist && assist->IsShown() && assist->Input()->text() == text;
            },
            [&] {
                script(*Assistant());
                ran = true;
                // A script that stopped short leaves the assistant open:
                // closed here, so that the test ends.
                if (!WaitFor([] { return Assistant() == nullptr; })) {
                    ADD_FAILURE() << "the assistant is still open";
                    Assistant()->reject();
                }
            });
        ASSERT_TRUE(XInput::Type(text));
        ASSERT_TRUE(WaitFor([&ran] { return ran; }))
            << "the assistant did not take \"" << text.toStdString()
            << "\": " << (Assistant() ? Assistant()->Input()->text().toStdString() : "not up");
    }
    // Sends `keys`, then waits until the assistant's line has taken a key
    // typed after them: X input arrives in order, so the keys before it have
    // been handled. What they typed into the line is taken out again.
    static void SendKeysAndSettle(CLdAssist& assist, const QStringList& keys) {
        const QString before = assist.Input()->text();
        ASSERT_TRUE(XInput::Keys(keys + QStringList{QStringLiteral("9")}));
        ASSERT_TRUE(WaitFor([&] { return assist.Input()->text().endsWith(u'9'); }))
            << "line \"" << assist.Input()->text().toStdString() << "\" after "
            << keys.join(u' ').toStdString();
        ASSERT_TRUE(assist.Input()->text().startsWith(before))
            << assist.Input()->text().toStdString();
        const QStringList erase(assist.Input()->text().size() - before.size(),
                                QStringLiteral("BackSpace"));
        ASSERT_TRUE(XInput::Keys(erase));
        ASSERT_TRUE(WaitFor([&] { return assist.Input()->text() == before; }));
    }
    // A click on the main window: `point` in its own coordinates, or on its
    // title bar, which only the window manager sees.
    bool ClickTitleBar() {
        const QRect outer = frame_->frameGeometry();
        const QRect inner = frame_->geometry();
        const int y = (outer.top() + inner.top()) / 2;
        return XInput::Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                QString::number(outer.center().x()), QString::number(y),
                                QStringLiteral("click"), QStringLiteral("1")});
    }

    QTemporaryDir folder_;
    ScriptedPrompts prompts_;
    std::unique_ptr<CZelkorCtrlApp> app_;
    CMainFrame* frame_ = nullptr;
    QPointer<CViewLD> view_;
    QTimer watchdog_;
    QStringList unexpected_;
};

TEST_F(InstructionEntryOnDesktop, NothingUnderTheAssistantActsWhicheverWindowIsBroughtForward) {
    ClickElement(QStringLiteral("M0.5"));
    const int outputLines = TheOutputList().Count();
    TypeIntoAssistant(QStringLiteral("ld x0.7"), [&](CLdAssist& assist) {
        // A click on the title bar, then the keys that close the project
        // or the ladder's window.
        ASSERT_TRUE(ClickTitleBar());
        SendKeysAndSettle(assist, {QStringLiteral("ctrl+n")});
        SendKeysAndSettle(assist, {QStringLiteral("ctrl+o")});
        SendKeysAndSettle(assist, {QStringLiteral("ctrl+F4")});
        // A click on the empty ladder below the networks, then the keys of
        // commands that act on the ladder and the menus.
        ASSERT_TRUE(XInput::Click(*view_->viewport(), QPoint(view_->viewport()->width() / 2,
                                                             view_->viewport()->height() - 10)));
        SendKeysAndSettle(assist, {QStringLiteral("Delete"), QStringLiteral("F7"),
                                   QStringLiteral("ctrl+F7"), QStringLiteral("alt+e")});
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
        ASSERT_TRUE(unexpected_.isEmpty()) << unexpected_.join('\n').toStdString();
        ASSERT_EQ(TheData().open, 1) << "the project was closed under the assistant";
        ASSERT_FALSE(view_.isNull()) << "the ladder's window was closed under the assistant";
        EXPECT_NE(Find(QStringLiteral("M0.5")), nullptr) << "Delete reached the ladder";
        EXPECT_EQ(TheOutputList().Count(), outputLines) << "a compile ran";
        EXPECT_TRUE(prompts_.shown.isEmpty()) << prompts_.Texts().join('\n').toStdString();
        // The assistant is in front again, and its Enter places what it holds.
        ASSERT_TRUE(WaitFor([&assist] { return assist.isActiveWindow(); }));
        EXPECT_EQ(assist.Input()->text(), QStringLiteral("ld x0.7"));
        ASSERT_TRUE(XInput::Keys({QStringLiteral("Return")}));
    });
    ASSERT_TRUE(WaitFor([] { return Assistant() == nullptr; }));
    ASSERT_FALSE(view_.isNull());
    LdElement* placed = Find(QStringLiteral("x0.7"));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->mnemonic, QStringLiteral("LD"));
    // The windows under it take their keys again.
    EXPECT_TRUE(WaitFor([this] { return frame_->isActiveWindow(); }));
}

TEST_F(InstructionEntryOnDesktop, AMessageBoxOverTheAssistantTakesItsOwnClickAndEnter) {
    ClickElement(QStringLiteral("M0.5"));
    TypeIntoAssistant(QStringLiteral("ld x0.7"), [&](CLdAssist& assist) {
        MessageBoxPrompts boxes;
        const QString failure = QStringLiteral("读取回复数据出错.");
        const auto box = [] {
            auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return shown && shown->isActiveWindow() ? shown : nullptr;
        };
        // Answers the box by `answer`; a box that stays open is a fault,
        // closed so that the test ends.
        const auto answered = [&box](const std::function<bool(QMessageBox&)>& answer) {
            QPointer<QMessageBox> shown = box();
            EXPECT_TRUE(answer(*shown));
            if (!WaitFor([&shown] { return shown.isNull() || !shown->isVisible(); })) {
                ADD_FAILURE() << "the box did not take its answer";
                shown->done(QMessageBox::Ok);
            }
        };
        // Its 确定 clicked with the mouse.
        When click([&box] { return box() != nullptr; },
                   [&answered] {
                       answered([](QMessageBox& shown) {
                           QAbstractButton* ok = shown.button(QMessageBox::Ok);
                           return XInput::Click(*ok, ok->rect().center());
                       });
                   });
        boxes.Warn(failure);
        EXPECT_TRUE(click.Done());
        ASSERT_TRUE(assist.isVisible());
        // Its Enter.
        When enter(
            [&box] { return box() != nullptr; },
            [&answered] {
                answered([](QMessageBox&) { return XInput::Keys({QStringLiteral("Return")}); });
            });
        boxes.Warn(failure);
        EXPECT_TRUE(enter.Done());
        ASSERT_TRUE(assist.isVisible()) << "the box's Enter closed the assistant";
        EXPECT_EQ(assist.Input()->text(), QStringLiteral("ld x0.7"));
        EXPECT_EQ(Find(QStringLiteral("x0.7")), nullptr);
        // The keys are the assistant's again.
        ASSERT_TRUE(WaitFor([&assist] { return assist.isActiveWindow(); }));
        ASSERT_TRUE(XInput::Keys({QStringLiteral("BackSpace"), QStringLiteral("6")}));
        ASSERT_TRUE(WaitFor([&assist] { return assist.Input()->text() == "ld x0.6"; }))
            << assist.Input()->text().toStdString();
        ASSERT_TRUE(XInput::Keys({QStringLiteral("Return")}));
    });
    ASSERT_TRUE(WaitFor([] { return Assistant() == nullptr; }));
    EXPECT_NE(Find(QStringLiteral("x0.6")), nullptr);
    EXPECT_EQ(Find(QStringLiteral("x0.7")), nullptr);
    EXPECT_TRUE(unexpected_.isEmpty()) << unexpected_.join('\n').toStdString();
}

}  // namespace
