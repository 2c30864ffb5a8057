#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "common/ui/XListCtrl.h"

namespace {

// A list of 40 rows and two columns in a window that also holds a second
// widget to move the focus to.
class XListCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(300, 200);
        auto* layout = new QVBoxLayout(&window);
        list = new XListCtrl(&window);
        other = new QLineEdit(&window);
        layout->addWidget(list);
        layout->addWidget(other);
        list->setColumnCount(2);
        list->setRowCount(40);
        for (int row = 0; row < 40; ++row) {
            list->setItem(row, 0, new QTableWidgetItem(QString::number(row)));
            list->setItem(row, 1,
                          new QTableWidgetItem(QStringLiteral("%1").arg(row, 4, 16, QChar('0'))));
        }
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QPoint CellCentre(int row, int column) const {
        return list->visualRect(list->model()->index(row, column)).center();
    }

    int VisibleEditors() const {
        int count = 0;
        for (const QLineEdit* box : list->viewport()->findChildren<QLineEdit*>())
            if (box->isVisible()) ++count;
        return count;
    }

    QWidget window;
    XListCtrl* list = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(XListCtrlTest, ShowEditTakesTheCellsTextUnlessGivenOneAndSelectsIt) {
    QLineEdit* box = list->ShowEdit(3, 1, QString());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "0003");
    EXPECT_EQ(box->selectedText(), "0003");
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(list->GetEditRow(), 3);
    EXPECT_EQ(list->GetEditColumn(), 1);
    EXPECT_TRUE(list->visualRect(list->model()->index(3, 1)).intersects(box->geometry()));

    box = list->ShowEdit(4, 1, QStringLiteral("ABCD"));
    EXPECT_EQ(box->text(), "ABCD");
    EXPECT_EQ(list->GetEditText(), "ABCD");
}

TEST_F(XListCtrlTest, ShowEditTwiceLeavesOneEditorOnTheSecondCellWithoutAnEndNotification) {
    QSignalSpy ends(list, &XListCtrl::EndEdit);
    list->ShowEdit(1, 1, QString());
    list->ShowEdit(2, 1, QString());
    EXPECT_EQ(VisibleEditors(), 1);
    EXPECT_EQ(list->GetEditRow(), 2);
    EXPECT_EQ(list->GetEditText(), "0002");
    EXPECT_EQ(ends.count(), 0);
    // The list's cell is never changed by the editor.
    list->Editor()->setText(QStringLiteral("FFFF"));
    other->setFocus();
    EXPECT_EQ(ends.count(), 1);
    EXPECT_EQ(list->item(2, 1)->text(), "0002");
}

TEST_F(XListCtrlTest, LossOfFocusEndsTheEditAndEscMarksItCancelled) {
    QSignalSpy ends(list, &XListCtrl::EndEdit);
    list->ShowEdit(5, 1, QString());
    QTest::keyClicks(list->Editor(), "12");
    other->setFocus();
    ASSERT_EQ(ends.count(), 1);
    EXPECT_FALSE(list->IsEditCancelled());
    EXPECT_EQ(list->GetEditText(), "12");

    list->ShowEdit(6, 1, QString());
    QTest::keyClick(list->Editor(), Qt::Key_Escape);
    ASSERT_EQ(ends.count(), 2);
    EXPECT_TRUE(list->IsEditCancelled());
    EXPECT_TRUE(list->hasFocus());

    // A new edit clears the flag.
    list->ShowEdit(7, 1, QString());
    EXPECT_FALSE(list->IsEditCancelled());
}

TEST_F(XListCtrlTest, HideEditorsAndScrollingHideWithoutNotifyingWhileUnfocused) {
    QSignalSpy ends(list, &XListCtrl::EndEdit);
    list->ShowEdit(0, 1, QString());
    other->setFocus();
    ASSERT_EQ(ends.count(), 1);
    // The owner hides the box after the end; hiding sends nothing more.
    list->HideEditors();
    EXPECT_EQ(VisibleEditors(), 0);
    EXPECT_EQ(ends.count(), 1);

    list->ShowEdit(1, 1, QString());
    list->Editor()->clearFocus();
    ends.clear();
    list->verticalScrollBar()->setValue(10);
    EXPECT_EQ(VisibleEditors(), 0);
    EXPECT_EQ(ends.count(), 0);
}

TEST_F(XListCtrlTest, MouseNotificationsFollowTheListsOwnHandling) {
    QSignalSpy downs(list, &XListCtrl::LButtonDown);
    QSignalSpy doubles(list, &XListCtrl::DblClk);
    QSignalSpy rightUps(list, &XListCtrl::RButtonUp);
    const QPoint point = CellCentre(2, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs.at(0).at(0).toPoint(), point);
    // The selection was made before the notification went out.
    EXPECT_EQ(list->currentRow(), 2);

    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, point);
    EXPECT_EQ(doubles.count(), 1);
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, point);
    EXPECT_EQ(rightUps.count(), 1);

    // A double-click below the last row still notifies; the hit test finds no row.
    list->setRowCount(1);
    const QPoint below(5, list->viewport()->height() - 3);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, below);
    ASSERT_EQ(doubles.count(), 2);
    EXPECT_EQ(list->SubItemHitTest(below).row, -1);
    EXPECT_EQ(list->SubItemHitTest(CellCentre(0, 1)).row, 0);
    EXPECT_EQ(list->SubItemHitTest(CellCentre(0, 1)).column, 1);
}

TEST_F(XListCtrlTest, ResizingAColumnAtOrLeftOfTheEditorHidesIt) {
    list->ShowEdit(0, 1, QString());
    list->horizontalHeader()->resizeSection(1, 150);
    EXPECT_EQ(VisibleEditors(), 0);
    list->ShowEdit(0, 0, QString());
    list->horizontalHeader()->resizeSection(1, 90);
    EXPECT_EQ(VisibleEditors(), 1);
    list->horizontalHeader()->resizeSection(0, 90);
    EXPECT_EQ(VisibleEditors(), 0);
}

}  // namespace
