/*
 * Right-clicks each companion dialog and checks the one menu entry and the About box that it leads
 * to. The menu and the box must both have come and gone by the time the sent event returns, so
 * ChooseAbout starts a polling timer first and lets it work from inside their event loops. The
 * timer fills an AboutShown, which the test then compares with the texts expected for that
 * program.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "ScriptedPrompts.h"
#include "companion/CompanionAboutDlg.h"
#include "gearcalc/GearcalcDlg.h"
#include "verisum/CVerisumDlg.h"

// A right click on either companion's window offers its About box, which
// shows the program's icon, name and version.
namespace {

struct AboutShown {
    QStringList entries;
    QString caption;
    QString name;
    QString version;
    bool icon = false;
};

// Right-clicks the first label of `dialog`, chooses the menu entry by its
// accelerator and reads the About box that opens.
AboutShown ChooseAbout(QDialog& dialog) {
    AboutShown shown;
    bool done = false;
    QTimer poll;
    poll.callOnTimeout([&] {
        auto* box = qobject_cast<CompanionAboutDlg*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // The entries double as the mark that the key is already on its way. Without that test
            // each 10 ms tick would queue another key press while the menu is still up.
            if (!menu || !shown.entries.isEmpty()) return;
            for (const QAction* action : menu->actions())
                shown.entries.append(action->text());
            // Outside this timer's call, which cannot run again until the
            // About box that the key opens has closed.
            QTimer::singleShot(0, menu, [menu] { QTest::keyClick(menu, Qt::Key_A); });
            return;
        }
        poll.stop();
        shown.caption = box->windowTitle();
        shown.name = box->findChild<QLabel*>(QStringLiteral("aboutName"))->text();
        shown.version = box->findChild<QLabel*>(QStringLiteral("aboutVersion"))->text();
        const QLabel* icon = box->findChild<QLabel*>(QStringLiteral("aboutIcon"));
        shown.icon = !icon->pixmap().isNull() && !box->windowIcon().isNull();
        // Closing the box is what lets the sendEvent call below return.
        box->accept();
        done = true;
    });
    poll.start(10);

    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QLabel* label = dialog.findChild<QLabel*>();
    EXPECT_NE(label, nullptr);
    // EXPECT does not leave the function, and ASSERT cannot be used in one that returns a value,
    // hence the explicit return before the null label is used.
    if (!label) return shown;
    const QPoint at = label->rect().center();
    // The event goes to a child label, so the menu comes up only if the label passes it on to the
    // dialog.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, label->mapToGlobal(at));
    QApplication::sendEvent(label, &event);
    EXPECT_TRUE(done) << "no About box came up";
    return shown;
}

TEST(CompanionAbout, ContextMenuEntryShowsTheProgramsAboutBox) {
    ScriptedPrompts prompts;
    const struct {
        std::function<std::unique_ptr<QDialog>()> make;
        const char* name;
    } cases[] = {
        {[&prompts] { return std::make_unique<GearcalcDlg>(prompts); }, "Gearcalc"},
        {[&prompts] { return std::make_unique<CVerisumDlg>(prompts); }, "Verisum"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        const std::unique_ptr<QDialog> dialog = c.make();
        const AboutShown shown = ChooseAbout(*dialog);
        // The & makes A the accelerator, the key that ChooseAbout presses.
        EXPECT_EQ(shown.entries, QStringList{QStringLiteral("&About %1...").arg(name)});
        EXPECT_EQ(shown.caption, QStringLiteral("关于 %1").arg(name));
        EXPECT_EQ(shown.name, name);
        EXPECT_EQ(shown.version, QStringLiteral("版本 1.0.0.1"));
        EXPECT_TRUE(shown.icon);
        EXPECT_TRUE(dialog->isVisible()) << "the program goes on";
        EXPECT_TRUE(prompts.shown.isEmpty());
    }
}

}  // namespace
