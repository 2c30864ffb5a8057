/*
 * Checks what the output list shows for each message and where a double click on a line leads.
 * Messages enter through the reporting calls and are read back from a CMsgList built on the
 * fixture's output. A recording target takes the jumps, so the tests can compare the places asked
 * for without opening a window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>

#include "ShellFixture.h"
#include "app/CMsgList.h"
#include "output/OutputMessages.h"
#include "output/OutputTexts.h"

namespace {

class RecordingTarget : public LocatorTarget {
public:
    void GotoHwPage(const MsgLocator& l) override { hardwarePages.append(l.index); }
    // Pairs are stored as kind, then number, the reverse of the parameter order. The locator is
    // dropped, so program jumps are checked without their index.
    bool GotoLocation(int number, int kind, const MsgLocator&) override {
        programs.append({kind, number});
        return true;
    }
    QList<int> hardwarePages;
    QList<QPair<int, int>> programs;
};

MsgLocator At(quint8 kind, quint16 program, quint16 index) {
    MsgLocator l;
    l.kind = kind;
    l.program = program;
    l.index = index;
    return l;
}

using OutputPane = ShellTest;

TEST_F(OutputPane, ShowsLinesAsTheyComeAndEmptiesOnClear) {
    ReportCompileResult(0, 0);  // before the list exists
    CMsgList list(*output);
    ReportCompiling(QStringLiteral("MPG0"), false);
    // The last field is 0, so this row shows kMaskedLine instead of its own text; the next message
    // has 1 and keeps "warn".
    AddOutputMessage({QStringLiteral("err"), At(2, 0x20, 3), kImageError, 0});
    AddOutputMessage({QStringLiteral("warn"), At(2, 0x20, 4), kImageWarning, 1});
    // Four reports give three rows: the result sent before the list existed is row 0, and
    // ReportCompiling adds none here.
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("编译完成, 0个错误, 0个警告."));
    EXPECT_EQ(list.item(1)->text(), OutputTexts::kMaskedLine);
    EXPECT_EQ(list.item(2)->text(), QStringLiteral("warn"));
    EXPECT_FALSE(list.item(2)->icon().isNull());

    ClearOutputPane();
    EXPECT_EQ(list.count(), 0);
}

TEST_F(OutputPane, DoubleClickFollowsTheLinesLocator) {
    CMsgList list(*output);
    RecordingTarget target;
    list.SetLocatorTarget(&target);
    list.resize(600, 200);
    list.show();
    AddOutputMessage({QStringLiteral("MPG2 行3"), At(2, 0x22, 3), kImageError, 1});
    AddOutputMessage({QStringLiteral("FB1 var"), At(3, 0x81, 0), kImageFindHit, 1});
    AddOutputMessage({QStringLiteral("INT5"), At(2, 0x45, 1), kImageWarning, 1});
    AddOutputMessage({QStringLiteral("hw"), At(2, 1, 6), kImageError, 1});
    AddOutputMessage({QStringLiteral("masked"), At(2, 0x20, 1), kImageError, 0});
    AddOutputMessage({QStringLiteral("report"), std::nullopt, kImagePlain, 1});
    QApplication::processEvents();

    for (int row = 0; row < list.count(); ++row) {
        const QRect box = list.visualItemRect(list.item(row));
        // Qt's item view treats a double click on a row that was not pressed before as a plain
        // press, so each row gets press and release first.
        QMouseEvent press(QEvent::MouseButtonPress, box.center(),
                          list.viewport()->mapToGlobal(box.center()), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, box.center(),
                            list.viewport()->mapToGlobal(box.center()), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &release);
        QMouseEvent twice(QEvent::MouseButtonDblClick, box.center(),
                          list.viewport()->mapToGlobal(box.center()), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &twice);
    }
    // Program 0x22 arrives as kind 0, number 2; 0x81 as {1, 1}; 0x45 as {2, 5}. The masked line
    // and the one without a locator add nothing.
    EXPECT_EQ(target.programs, (QList<QPair<int, int>>{{0, 2}, {1, 1}, {2, 5}}));
    // Program 1 leads to the hardware page instead, with the locator's index 6.
    EXPECT_EQ(target.hardwarePages, QList<int>{6});
}

TEST_F(OutputPane, SelectedLineIsWhiteOnBlueWithOrWithoutFocus) {
    CMsgList list(*output);
    // Qt paints with the Inactive group when the window loses focus, so both groups must hold the
    // same colours.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        EXPECT_EQ(list.palette().color(group, QPalette::Highlight), QColor(49, 106, 197));
        EXPECT_EQ(list.palette().color(group, QPalette::HighlightedText), QColor(Qt::white));
        EXPECT_EQ(list.palette().color(group, QPalette::Text), QColor(Qt::black));
        EXPECT_EQ(list.palette().color(group, QPalette::Base), QColor(Qt::white));
    }
}

}  // namespace
