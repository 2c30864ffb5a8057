// A selected row of the comment and used-device windows is drawn as one
// band, white on blue, across every cell.
#include <gtest/gtest.h>

#include <QImage>
#include <QTableWidget>
#include <QTest>
#include <cstdlib>

#include "DeviceViewFixture.h"
#include "devtables/ui/CViewCom.h"
#include "devtables/ui/CViewUse.h"

namespace {

const QColor kHighlight(49, 106, 197);

// The style may shade the band by a step.
bool IsHighlight(const QColor& colour) {
    return std::abs(colour.red() - kHighlight.red()) <= 3 &&
           std::abs(colour.green() - kHighlight.green()) <= 3 &&
           std::abs(colour.blue() - kHighlight.blue()) <= 3;
}

class SelectedRowLook : public DeviceViewTest {
protected:
    // Clicks a row's device cell and reads the colour in the middle of each
    // visible cell of the row.
    static QList<QColor> RowColours(QWidget& view, QTableWidget* list, int row) {
        view.resize(700, 300);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 1)).center());
        Settle();
        const QImage image = list->viewport()->grab().toImage();
        QList<QColor> colours;
        for (int column = 1; column < list->columnCount(); ++column) {
            const QRect cell = list->visualRect(list->model()->index(row, column));
            // A point of the cell right of its text.
            const QPoint at(std::min(cell.right() - 3, image.width() - 3), cell.center().y());
            colours.append(image.pixelColor(at));
        }
        return colours;
    }
};

TEST_F(SelectedRowLook, TheCommentWindowHighlightsTheWholeRow) {
    comments.SetComment({Dev("X0.0"), QStringLiteral("启动按钮")});
    comments.SetComment({Dev("X0.1"), QStringLiteral("停止按钮")});
    CViewCom view(*views);
    QTableWidget* list = view.List();
    ASSERT_GE(list->rowCount(), 2);
    for (const QColor& colour : RowColours(view, list, 1))
        EXPECT_TRUE(IsHighlight(colour)) << colour.name().toStdString();
}

TEST_F(SelectedRowLook, TheUsedDeviceWindowHighlightsTheWholeRow) {
    comments.SetComment({Dev("X0.0"), QStringLiteral("启动按钮")});
    for (const char* text : {"X0.0", "X0.1", "D100"})
        used.Add(Dev(QString::fromLatin1(text)), *lib);
    CViewUse view(*views);
    QTableWidget* list = view.List();
    ASSERT_GE(list->rowCount(), 2);
    for (const QColor& colour : RowColours(view, list, 0))
        EXPECT_TRUE(IsHighlight(colour)) << colour.name().toStdString();
}

}  // namespace
