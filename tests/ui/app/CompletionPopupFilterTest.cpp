/*
 * Installs the filter on the application and sends it made-up key and mouse events, then checks
 * who received the keys and whether the popup is still visible. Editor and list both record their
 * keys in order of arrival, so a key delivered twice shows up as an extra entry. The popup must be
 * visible and handed to the filter before events are sent.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "app/CompletionPopupFilter.h"

namespace {

// The override does not call the base class, so a key event stays accepted and travels no further
// up the parents.
class KeyRecorder : public QWidget {
public:
    using QWidget::QWidget;
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys.append(event->key()); }
};

class CompletionPopup : public ::testing::Test {
protected:
    CompletionPopup() {
        editor.setGeometry(0, 0, 600, 400);
        editor.show();
        popup.setGeometry(100, 100, 150, 120);
        list = new KeyRecorder(&popup);
        // The list fills the whole popup, so a point inside the popup is also inside the list.
        list->setGeometry(0, 0, 150, 120);
        popup.show();
        filter.SetPopup(&popup, list);
        // On the application object the filter sees the events of all widgets in this thread, not
        // just those of the popup.
        qApp->installEventFilter(&filter);
    }
    // The application outlives the fixture, so the filter is taken off before it is destroyed.
    ~CompletionPopup() override { qApp->removeEventFilter(&filter); }

    void Press(QWidget* target, QPoint globalPos, Qt::MouseButton button) {
        // The event carries the point twice, in the target's own coordinates and on the screen.
        QMouseEvent press(QEvent::MouseButtonPress, target->mapFromGlobal(globalPos), globalPos,
                          button, button, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }

    KeyRecorder editor;
    // Declared after the editor and so destroyed before it: once a test makes the editor its
    // parent, the popup has left the editor's children before the editor deletes them.
    QWidget popup{nullptr, Qt::Tool | Qt::FramelessWindowHint};
    KeyRecorder* list;
    CompletionPopupFilter filter;
};

TEST_F(CompletionPopup, KeysElsewhereAlsoReachThePopupList) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&editor, &down);
    EXPECT_EQ(editor.keys, QList<int>{Qt::Key_Down}) << "the key still reaches its window";
    EXPECT_EQ(list->keys, QList<int>{Qt::Key_Down});

    QKeyEvent inList(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(list, &inList);
    // Down came by way of the editor and Up directly; a copied Up would make three entries.
    EXPECT_EQ(list->keys, (QList<int>{Qt::Key_Down, Qt::Key_Up})) << "not twice";

    popup.hide();
    QApplication::sendEvent(&editor, &down);
    EXPECT_EQ(list->keys.size(), 2) << "nothing while the popup is hidden";
}

TEST_F(CompletionPopup, KeyPassedOnToParentWidgetsReachesThePopupOnce) {
    // A plain widget ignores the key, so it travels up to the editor.
    QWidget inner(&editor);
    inner.setGeometry(10, 10, 50, 50);
    inner.show();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // The application's filter meets this one press twice, at the inner widget and again at the
    // editor, yet the list may get it only once.
    QApplication::sendEvent(&inner, &down);
    EXPECT_EQ(editor.keys, QList<int>{Qt::Key_Down}) << "the key went on to the editor";
    EXPECT_EQ(list->keys, QList<int>{Qt::Key_Down});
}

TEST_F(CompletionPopup, KeysOfAnotherWindowAreThatWindowsAlone) {
    // The popup belongs to the editor's window, as the editors show it.
    popup.setParent(&editor, popup.windowFlags());
    // setParent() hides a widget, even when it was visible before.
    popup.show();
    KeyRecorder box;  // a message box over the editor
    box.show();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&box, &enter);
    EXPECT_EQ(box.keys, QList<int>{Qt::Key_Return});
    EXPECT_TRUE(list->keys.isEmpty());
    // The counterpart to the empty list above: the popup is still listening, so it was the other
    // window that kept Return away.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&editor, &down);
    EXPECT_EQ(list->keys, QList<int>{Qt::Key_Down}) << "the editor's keys still reach the list";
}

TEST_F(CompletionPopup, ClickInsideKeepsItAndClickOutsideHidesIt) {
    Press(list, popup.mapToGlobal(QPoint(10, 10)), Qt::LeftButton);
    EXPECT_TRUE(popup.isVisible());
    // The point (500, 350) lies in the 600 by 400 editor but clear of the popup, which was placed
    // at x 100 to 250 and y 100 to 220.
    Press(&editor, editor.mapToGlobal(QPoint(500, 350)), Qt::MiddleButton);
    EXPECT_TRUE(popup.isVisible()) << "only left and right buttons";
    Press(&editor, editor.mapToGlobal(QPoint(500, 350)), Qt::RightButton);
    EXPECT_FALSE(popup.isVisible());
}

}  // namespace
