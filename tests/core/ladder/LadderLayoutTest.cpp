#include <gtest/gtest.h>

#include "LadderFixture.h"
#include "LadderSamples.h"
#include "ladder/LdElementKind.h"
#include "ladder/LdTextMeasurer.h"
#include "model/InsRecord.h"

using namespace LadderSamples;

namespace {

// Every character 8 pixels wide; lines wrap at whole characters.
class FixedWidthMeasurer : public LdTextMeasurer {
public:
    qint32 TextWidth(const QString& text, qint32) const override {
        return static_cast<qint32>(text.size()) * 8;
    }
    qint32 WrappedHeight(const QString& text, qint32 width, qint32 lineHeight,
                         qint32) const override {
        const qint64 perLine = std::max<qint64>(width / 8, 1);
        qint64 lines = 0;
        for (const QString& line : text.split(u'\n'))
            lines += std::max<qint64>((line.size() + perLine - 1) / perLine, 1);
        return static_cast<qint32>(lines * lineHeight);
    }
};

InsRecord BoxRecord(const QString& mnemonic, int inputs, int outputs, const QString& name) {
    InsRecord record;
    record.mnemonic = mnemonic;
    record.code = 0x000D;
    for (int i = 0; i < inputs + outputs; ++i) {
        OperandSpec spec;
        spec.name = name;
        spec.flags = i < inputs ? OperandSpec::Input : OperandSpec::Output;
        record.operands.append(spec);
    }
    return record;
}

}  // namespace

class LadderLayoutTest : public LadderTest {
protected:
    LadderLayoutTest() { ladder_.Metrics().measurer = &measurer_; }

    // Network 0: X0 and X1 in parallel, then the coil Y0.
    // Network 1: the box MOV D0 D1 alone.
    void MakeSample() {
        auto first = std::make_unique<LdNetwork>();
        first->root.reset(new LdNode);
        auto* merge = new LdNode;
        x0_ = Contact(first->root.get(), merge, QStringLiteral("X0"));
        x1_ = Contact(first->root.get(), merge, QStringLiteral("X1"));
        coil_ = Coil(merge, QStringLiteral("Y0"));
        auto second = std::make_unique<LdNetwork>();
        second->root.reset(new LdNode);
        box_ = Connect(second->root.get(), nullptr, 2, QStringLiteral("MOV"), 0x000D,
                       {Operand(QStringLiteral("S"), 0, 4, QStringLiteral("D0")),
                        Operand(QStringLiteral("D"), 1, 4, QStringLiteral("D1"))},
                       3, 1);
        ladder_.Networks().push_back(std::move(first));
        ladder_.Networks().push_back(std::move(second));
        ladder_.RelayoutAll();
    }

    FixedWidthMeasurer measurer_;
    CLadder ladder_;
    LdElement* x0_ = nullptr;
    LdElement* x1_ = nullptr;
    LdElement* coil_ = nullptr;
    LdElement* box_ = nullptr;
};

TEST_F(LadderLayoutTest, BoxWidthMeasuresTheLongestRowWithTheMeasurer) {
    LdMetrics metrics;
    metrics.measurer = &measurer_;
    struct Case {
        InsRecord record;
        qint32 width;
    };
    const Case cases[] = {
        // " MOV " = 40 px: (40 + 20 + 32) / 56 rounds up to 2, at least 3.
        {BoxRecord(QStringLiteral("MOV"), 1, 1, QStringLiteral("S")), 3},
        // 18 characters: (144 + 52) / 56 = 3.5 -> 4.
        {BoxRecord(QStringLiteral("LONGMNEMONICNAME"), 1, 1, QStringLiteral("S")), 4},
        // Row "INPUTNAMEINPUTNAME" (18 + 2 blanks) beats the mnemonic: (160 + 52) / 56 -> 4.
        {BoxRecord(QStringLiteral("ADD"), 2, 1, QStringLiteral("INPUTNAME")), 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CLadder::MeasureBoxWidth(c.record, metrics), c.width)
            << c.record.mnemonic.toStdString();
    // Contacts and coils are two columns whatever the measurer says.
    InsRecord contact = BoxRecord(QStringLiteral("LDVERYLONGNAME"), 1, 0, QStringLiteral("S"));
    contact.code = 3840;
    EXPECT_EQ(CLadder::MeasureBoxWidth(contact, metrics), 2);
}

TEST_F(LadderLayoutTest, BoxHeightsFollowTheOperandRows) {
    struct Case {
        int inputs;
        int outputs;
        qint32 units;
        qint32 height;
    };
    // n = max(i, o), one more when n is a multiple of the cell height units.
    const Case cases[] = {{0, 0, 5, 1}, {1, 1, 5, 2}, {4, 1, 5, 2}, {5, 2, 5, 3},
                          {3, 0, 3, 3}, {2, 0, 3, 2}, {10, 0, 5, 4}};
    for (const Case& c : cases) {
        LdMetrics metrics;
        metrics.deviceCommentsShown = c.units == 5;
        metrics.DeriveCellSizes();
        LdElement box;
        box.kind = static_cast<quint8>(LdElementKind::Box);
        for (int i = 0; i < c.inputs + c.outputs; ++i)
            box.operands.append(
                Operand(QStringLiteral("P"), i < c.inputs ? 0 : 1, 4, QStringLiteral("D0")));
        EXPECT_EQ(CLadder::BoxHeight(box, metrics), c.height)
            << c.inputs << "/" << c.outputs << " at " << c.units;
    }
}

TEST_F(LadderLayoutTest, NetworksStackWithTitlesCommentsAndTables) {
    MakeSample();
    // Header: the network gap alone while the program comment is hidden.
    EXPECT_EQ(ladder_.HeaderHeight(), 10);
    // 16 title + 2 rows x 70 + 10 row gap + (0 + 1) x 16 + 5 table + 10 gap.
    EXPECT_EQ(ladder_.NetworkHeight(*ladder_.Networks()[0]), 197);
    EXPECT_EQ(ladder_.NetworkTop(1), 207);
    EXPECT_EQ(ladder_.ElementTop(1), 233);
    EXPECT_EQ(ladder_.TotalHeight(), 404);

    CLadder::SharedDisplay().programCommentShown = true;
    CLadder::SharedDisplay().networkCommentsShown = true;
    ladder_.Networks()[0]->commentLines = 3;
    EXPECT_EQ(ladder_.HeaderHeight(), 10 + 16 + 5);
    EXPECT_EQ(ladder_.NetworkHeight(*ladder_.Networks()[0]), 197 + 3 * 16 + 5);
    EXPECT_EQ(ladder_.ElementTop(0), 31 + 16 + 53 + 10);

    CLadder::SharedDisplay().deviceCommentTablesShown = false;
    EXPECT_EQ(ladder_.NetworkHeight(*ladder_.Networks()[1]), 197 + 16 + 5 - 21);
}

TEST_F(LadderLayoutTest, DeviceCommentTableRowsAndTheirCellHeights) {
    MakeSample();
    LdNetwork& second = *ladder_.Networks()[1];
    auto parse = [](const QString& text, CMem&, QString& formatted) {
        if (text.isEmpty() || QStringLiteral("XYDM").indexOf(text[0].toUpper()) < 0) return false;
        formatted = text.toUpper();
        return true;
    };
    auto comment = [](const CMem&) { return QStringLiteral("有注释"); };
    CLadder::CollectDeviceComments(second, parse, comment);
    ASSERT_EQ(second.deviceComments.size(), 2);
    EXPECT_EQ(second.deviceComments[0].key, u"D0");
    EXPECT_EQ(CLadder::FindDeviceCommentRow(second, box_, 1), 1);
    EXPECT_EQ(CLadder::CountDeviceCommentLines(second), 2);
    EXPECT_EQ(ladder_.NetworkHeight(second), 197 + 2 * 16);

    // Contacts and coils add rows to the table but not to its height.
    LdNetwork& first = *ladder_.Networks()[0];
    CLadder::CollectDeviceComments(first, parse, comment);
    EXPECT_EQ(first.deviceComments.size(), 3);
    EXPECT_EQ(CLadder::CountDeviceCommentLines(first), 0);
    // A device without a comment gets no row; the same device twice one row.
    x1_->operands[0].text = QStringLiteral("x0");
    CLadder::CollectDeviceComments(first, parse, [](const CMem&) { return QStringLiteral("c"); });
    ASSERT_EQ(first.deviceComments.size(), 2);
    EXPECT_EQ(first.deviceComments[0].elements.size(), 2);
    CLadder::CollectDeviceComments(first, parse, [](const CMem&) { return QString(); });
    EXPECT_TRUE(first.deviceComments.isEmpty());

    // Hiding the contact and coil comments makes cells 3 units high.
    ladder_.SetDeviceCommentsShown(false);
    EXPECT_EQ(ladder_.Metrics().cellHeight, 42);
    EXPECT_EQ(ladder_.NetworkHeight(first), 16 + 2 * 42 + 10 + 21 + 10);
    ladder_.SetDeviceCommentsShown(true);
    EXPECT_EQ(ladder_.Metrics().cellHeight, 70);
}

TEST_F(LadderLayoutTest, ZoomStaysBetweenUnitEightAndTwentyFive) {
    int steps = 0;
    while (ladder_.Zoom(+1))
        ++steps;
    EXPECT_EQ(steps, 11);
    EXPECT_EQ(ladder_.Metrics().unit, 25);
    EXPECT_EQ(ladder_.Metrics().textHeight, 27);
    EXPECT_EQ(ladder_.Metrics().cellWidth, 100);
    EXPECT_EQ(ladder_.Metrics().cellHeight, 125);
    EXPECT_EQ(ladder_.Metrics().networkWidth, 48 * 25);
    EXPECT_FALSE(ladder_.Zoom(+1));
    while (ladder_.Zoom(-1))
        ++steps;
    EXPECT_EQ(ladder_.Metrics().unit, 8);
    EXPECT_EQ(ladder_.Metrics().textHeight, 10);
    EXPECT_FALSE(ladder_.Zoom(-1));
    EXPECT_EQ(steps, 11 + 17);
}

TEST_F(LadderLayoutTest, CommentLinesAreMeasuredAndCappedAt255) {
    LdMetrics metrics;
    metrics.measurer = &measurer_;
    EXPECT_EQ(CLadder::MeasureTextLines(QString(), 100, metrics), 1);
    EXPECT_EQ(CLadder::MeasureTextLines(QStringLiteral("a\nb\n"), 100, metrics), 3);
    // 25 characters at 8 pixels in 100 pixels: 12 a line, 3 lines of 14
    // pixels = 42 pixels = 3 text lines.
    EXPECT_EQ(CLadder::MeasureTextLines(QString(25, u'x'), 100, metrics), 3);
    QStringList many;
    for (int i = 0; i < 300; ++i)
        many << QStringLiteral("l");
    EXPECT_EQ(CLadder::MeasureTextLines(many.join(u'\n'), 100, metrics), 255);

    // The network comment operation measures at network width - margin - 4.
    ladder_.InitNew(insLib_);
    ladder_.OpenStep();
    LdUndoRecord argument;
    argument.networks = {ladder_.Networks()[0].get()};
    argument.text = QString(88 * 2, u'x');  // 704 pixels: two lines of 704
    ASSERT_TRUE(ladder_.Execute(4, argument, true, insLib_));
    EXPECT_EQ(ladder_.Networks()[0]->commentLines, 2);
}

TEST_F(LadderLayoutTest, ScrollRangesFollowTheProgramSize) {
    MakeSample();
    ladder_.Scroll().verticalPosition = 500;
    ladder_.Scroll().horizontalPosition = -3;
    ladder_.UpdateScrollBars();
    EXPECT_EQ(ladder_.Scroll().verticalRange, 404 / 14);
    EXPECT_EQ(ladder_.Scroll().verticalPosition, 404 / 14 - 1);
    // The box network is 13 columns wide: (56 x 13 + 20) / 14 + 1.
    EXPECT_EQ(ladder_.Scroll().horizontalRange, 54);
    EXPECT_EQ(ladder_.Scroll().horizontalPosition, 0);
}

TEST_F(LadderLayoutTest, ScrollCommandsAndTheWheelStayWithinTheRange) {
    MakeSample();
    ladder_.UpdateScrollBars();  // vertical range 28, page 16
    using Command = CLadder::ScrollCommand;
    EXPECT_FALSE(ladder_.ScrollBy(true, Command::LineBack));
    EXPECT_TRUE(ladder_.ScrollBy(true, Command::LineForward));
    EXPECT_EQ(ladder_.Scroll().verticalPosition, 1);
    EXPECT_TRUE(ladder_.ScrollBy(true, Command::PageForward));
    EXPECT_EQ(ladder_.Scroll().verticalPosition, 17);
    EXPECT_TRUE(ladder_.ScrollBy(true, Command::PageForward));
    EXPECT_EQ(ladder_.Scroll().verticalPosition, 28);
    EXPECT_TRUE(ladder_.ScrollBy(true, Command::Track, 5));
    EXPECT_EQ(ladder_.Scroll().verticalPosition, 5);
    EXPECT_TRUE(ladder_.Wheel(false));
    EXPECT_EQ(ladder_.Scroll().verticalPosition, 8);
    EXPECT_TRUE(ladder_.Wheel(true));
    EXPECT_EQ(ladder_.Scroll().verticalPosition, 6);
    EXPECT_TRUE(ladder_.ScrollBy(true, Command::Track, -40));
    EXPECT_EQ(ladder_.Scroll().verticalPosition, 0);
    EXPECT_FALSE(ladder_.Wheel(true));
    EXPECT_TRUE(ladder_.ScrollBy(false, Command::PageForward));
    EXPECT_EQ(ladder_.Scroll().horizontalPosition, 16);
}

TEST_F(LadderLayoutTest, PrintHeightUsesScaledMetricsAndRestoresTheScreen) {
    MakeSample();
    ladder_.Scroll().verticalPosition = 7;
    // Unit (14 - 4) x 2 = 20; every other length grows as the unit did, by
    // 20 / 14: text 22, gaps 14 and 7. Header 14, each network
    // 22 + 2 x 100 + 14 + (22 + 7) + 14 = 279.
    EXPECT_EQ(ladder_.GetPrintHeight(2.0), 14 + 2 * 279);
    EXPECT_EQ(ladder_.Metrics().unit, 14);
    EXPECT_EQ(ladder_.Metrics().cellHeight, 70);
    EXPECT_EQ(ladder_.Scroll().verticalPosition, 7);
    EXPECT_EQ(ladder_.TotalHeight(), 404);
}

TEST_F(LadderLayoutTest, HitTestTellsWhatLiesUnderAPoint) {
    MakeSample();
    LdNetwork* first = ladder_.Networks()[0].get();
    LdNetwork* second = ladder_.Networks()[1].get();
    LdNode* root = first->root.get();
    // Network 0 starts at 10, its element area (T) at 36; the wire of row r
    // runs at 36 + 70 r + 35. Network 1 starts at 207, T = 233.
    struct Case {
        qint32 x;
        qint32 y;
        LdHitKind kind;
        const void* what;  // element or node
        qint32 operand;
    };
    const Case cases[] = {
        {100, 5, LdHitKind::Nothing, nullptr, -1},         // header band
        {10, 15, LdHitKind::NetworkMargin, nullptr, -1},   // title line, margin
        {50, 15, LdHitKind::Nothing, nullptr, -1},         // number label
        {200, 15, LdHitKind::NetworkTitle, nullptr, -1},   // title text
        {10, 30, LdHitKind::NetworkMargin, nullptr, -1},   // row gap, margin
        {100, 30, LdHitKind::Nothing, nullptr, -1},        // row gap
        {10, 100, LdHitKind::NetworkMargin, nullptr, -1},  // element area margin
        {22, 120, LdHitKind::Node, root, -1},              // the root's vertical line
        {300, 71, LdHitKind::Wire, coil_, -1},             // wire up to the coil
        {60, 40, LdHitKind::OperandComment, x0_, 0},       // top unit band
        {60, 56, LdHitKind::FirstOperand, x0_, 0},         // second unit band
        {60, 80, LdHitKind::Element, x0_, -1},             // the symbol
        {60, 110, LdHitKind::OperandComment, x1_, 0},      // row 1
        {600, 55, LdHitKind::FirstOperand, coil_, 0},      // coil operand
        {100, 180, LdHitKind::DeviceCommentTable, nullptr, -1},
        {10, 180, LdHitKind::NetworkMargin, nullptr, -1},
        {100, 200, LdHitKind::Nothing, nullptr, -1},   // gap after the network
        {560, 310, LdHitKind::BoxInput, box_, 0},      // left of the box
        {740, 310, LdHitKind::BoxOutput, box_, 1},     // right of the box
        {600, 250, LdHitKind::Element, box_, -1},      // box body
        {100, 5000, LdHitKind::Nothing, nullptr, -1},  // below every network
    };
    for (const Case& c : cases) {
        const LdHit hit = ladder_.HitTest(c.x, c.y);
        EXPECT_EQ(hit.kind, c.kind) << c.x << "," << c.y;
        const bool onElement =
            c.kind == LdHitKind::Element || c.kind == LdHitKind::Wire ||
            (c.kind >= LdHitKind::FirstOperand && c.kind != LdHitKind::DeviceCommentTable);
        const void* what = c.kind == LdHitKind::Node ? static_cast<const void*>(hit.node)
                           : onElement               ? static_cast<const void*>(hit.element)
                                                     : nullptr;
        EXPECT_EQ(what, c.what) << c.x << "," << c.y;
        EXPECT_EQ(hit.operandIndex, c.operand) << c.x << "," << c.y;
        const LdNetwork* network = c.y < 10 || c.y >= 404 ? nullptr : c.y < 207 ? first : second;
        EXPECT_EQ(hit.network, network) << c.x << "," << c.y;
    }
    // The margin stays on the screen when scrolled: client x = 40 - 2 x 14.
    ladder_.Scroll().horizontalPosition = 2;
    EXPECT_EQ(ladder_.HitTest(40, 100).kind, LdHitKind::NetworkMargin);
    ladder_.Scroll().horizontalPosition = 0;
    EXPECT_EQ(ladder_.HitTest(40, 100).kind, LdHitKind::Element);

    // Without contact and coil comments: cells of 3 units, the operand on top.
    ladder_.SetDeviceCommentsShown(false);
    EXPECT_EQ(ladder_.HitTest(60, 40).kind, LdHitKind::FirstOperand);
    EXPECT_EQ(ladder_.HitTest(60, 56).kind, LdHitKind::Element);
}

TEST_F(LadderLayoutTest, ANetworkWithoutRootLaysOutAndHitsAsEmpty) {
    auto empty = std::make_unique<LdNetwork>();
    ladder_.Networks().push_back(std::move(empty));
    ladder_.RelayoutAll();
    EXPECT_EQ(ladder_.Networks()[0]->rows, 0);
    EXPECT_EQ(ladder_.Networks()[0]->width, 0);
    EXPECT_EQ(ladder_.NetworkHeight(*ladder_.Networks()[0]), 16 + 70 + 10 + 21 + 10);
    for (qint32 y = 36; y < 106; y += 7) {
        const LdHit hit = ladder_.HitTest(100, y);
        EXPECT_EQ(hit.kind, LdHitKind::Nothing);
        EXPECT_EQ(hit.network, ladder_.Networks()[0].get());
    }
}
