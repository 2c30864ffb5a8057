#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QWidget>

#include "common/ui/ClipboardLines.h"
#include "common/ui/TextExtent.h"
#include "common/ui/WindowVisibility.h"

TEST(ClipboardLines, CopiedLinesPasteBackWithAFinalEmptyLine) {
    QStringList lines = {"a", "b"};
    CopyLinesToClipboard(lines);
    EXPECT_EQ(lines, (QStringList{"a\r\n", "b\r\n"}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "a\r\nb\r\n");

    QStringList pasted = {"first"};
    PasteLinesFromClipboard(pasted);
    EXPECT_EQ(pasted, (QStringList{"first", "a", "b", ""}));
}

TEST(ClipboardLines, EmptyListAndClipboardWithoutText) {
    QStringList none;
    CopyLinesToClipboard(none);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());

    auto* data = new QMimeData;
    data->setData("application/x-other", "payload");
    QGuiApplication::clipboard()->setMimeData(data);
    QStringList pasted;
    PasteLinesFromClipboard(pasted);
    EXPECT_TRUE(pasted.isEmpty());

    QGuiApplication::clipboard()->clear();
    PasteLinesFromClipboard(pasted);
    EXPECT_TRUE(pasted.isEmpty());
}

TEST(TextExtent, LongerTextsAreWiderAndTheTwoFormsAgree) {
    const QFont font(QStringLiteral("Courier New"), 10);
    const QSize empty = GetTextExtent(QString(), font);
    const QSize shortText = GetTextExtent(QStringLiteral("LD X0"), font);
    const QSize longText = GetTextExtent(QStringLiteral("LD X0 AND X1"), font);
    EXPECT_EQ(empty.width(), 0);
    EXPECT_GT(empty.height(), 0);
    EXPECT_GT(shortText.width(), 0);
    EXPECT_GT(longText.width(), shortText.width());
    EXPECT_EQ(shortText.height(), longText.height());
    EXPECT_EQ(GetTextExtentOnDisplay(QStringLiteral("LD X0"), font), shortText);
}

TEST(WindowVisibility, FollowsTheWidgetsOwnVisibleState) {
    EXPECT_FALSE(IsWindowVisibleSafe(nullptr));

    QWidget parent;
    auto* child = new QWidget(&parent);
    // A child is visible in its own right before its parent is shown.
    EXPECT_TRUE(IsWindowVisibleSafe(child));
    child->hide();
    EXPECT_FALSE(IsWindowVisibleSafe(child));

    QPointer<QWidget> gone = new QWidget(&parent);
    delete gone.data();
    EXPECT_FALSE(IsWindowVisibleSafe(gone));
}
