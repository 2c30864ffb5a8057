/*
 * Covers the rules behind the rows of the monitor table, without a window. Format and length
 * choices arrive as the displayed texts and change the data type and display format of a
 * MonitorItem. Further functions work out which rows are visible and check what a user wants to
 * add, returning the field at fault together with a message.
 */
#include <gtest/gtest.h>

#include "DevTablesFixture.h"
#include "devtables/DevTablesTexts.h"
#include "devtables/MonitorRowRules.h"

namespace {

using MonitorRowRulesTest = DevTablesTest;

// Real is a data type but is offered among the formats. Choosing hex therefore turns DT_REAL32
// into DT_INT32, and choosing real restores the type and sets the display back to decimal. C200
// offers real, the word D0 does not, and a bit has no formats at all.
TEST_F(MonitorRowRulesTest, FormatChoicesSwitchBetweenRealAndInteger) {
    MonitorItem real = MonitorItem::ForDevice(Dev("C200"));
    real.SetDataType(DT_REAL32);
    ApplyFormatChoice(real, QStringLiteral("十六进制"));
    EXPECT_EQ(real.GetDataType(), DT_INT32);
    EXPECT_EQ(real.GetDisplayFormat(), DF_HEX);
    ApplyFormatChoice(real, DevTablesTexts::kRealFormat.toString());
    EXPECT_EQ(real.GetDataType(), DT_REAL32);
    EXPECT_EQ(real.GetDisplayFormat(), DF_DECIMAL);
    EXPECT_EQ(MonitorFormatText(real), u"浮点数");
    EXPECT_TRUE(MonitorFormatChoices(real, *lib).contains(u"浮点数"));

    MonitorItem word = MonitorItem::ForDevice(Dev("D0"));
    EXPECT_FALSE(MonitorFormatChoices(word, *lib).contains(u"浮点数"));
    EXPECT_TRUE(MonitorFormatChoices(MonitorItem::ForDevice(Dev("M0.0")), *lib).isEmpty());
    EXPECT_EQ(MonitorFormatText(MonitorItem::ForDevice(Dev("M0.0"))), QString());
}

// Choosing the length an item already has changes nothing, so real survives. Going to a word gives
// DT_INT16, and going back gives DT_INT32: the earlier real is not remembered. The display format
// stays hex throughout.
TEST_F(MonitorRowRulesTest, LengthChoiceKeepsRealAndTheFormat) {
    MonitorItem item = MonitorItem::ForDevice(Dev("C200"));
    item.SetDataType(DT_REAL32);
    item.SetDisplayFormat(DF_HEX);
    ApplyLengthChoice(item, DevTablesTexts::kDoubleWordDevice.toString());
    EXPECT_EQ(item.GetDataType(), DT_REAL32);
    ApplyLengthChoice(item, DevTablesTexts::kWordDevice.toString());
    EXPECT_EQ(item.GetDataType(), DT_INT16);
    EXPECT_EQ(item.GetDisplayFormat(), DF_HEX);
    ApplyLengthChoice(item, DevTablesTexts::kDoubleWordDevice.toString());
    EXPECT_EQ(item.GetDataType(), DT_INT32);
    for (const QString& choice : MonitorLengthChoices(Dev("D0"), *lib))
        EXPECT_NE(choice, QString()) << "no unnamed length";
}

// The last row is top + perPage, one more than fits, but at most count - 1: top 3 gives 3..13, and
// top 30 of 40 rows gives 30..39. The selection is relative to the first row, so row 7 becomes 4.
// A top of -1 counts as 0, and an empty table gives -1 for all three.
TEST_F(MonitorRowRulesTest, PublishedRangeIncludesThePartlyShownRow) {
    const struct {
        int top, perPage, count, selected;
        PublishedRange expected;
    } cases[] = {
        {0, 10, 0, -1, {-1, -1, -1}},  {0, 10, 5, -1, {0, 4, -1}}, {3, 10, 40, 7, {3, 13, 4}},
        {30, 10, 40, 39, {30, 39, 9}}, {-1, 10, 3, 0, {0, 2, 0}},
    };
    for (const auto& c : cases) {
        const PublishedRange r = ComputePublishedRange(c.top, c.perPage, c.count, c.selected);
        EXPECT_EQ(r.first, c.expected.first) << c.top << "/" << c.count;
        EXPECT_EQ(r.last, c.expected.last) << c.top << "/" << c.count;
        EXPECT_EQ(r.selected, c.expected.selected) << c.top << "/" << c.count;
    }
}

// 1000 is the largest count accepted. The device is judged as well as the count, and the return
// value names the field that was refused.
TEST_F(MonitorRowRulesTest, AddChecksRefuseWhatCannotBeAdded) {
    CMem device;
    QString message;
    EXPECT_EQ(CheckMonitorAdd("K3M0", 1, *lib, device, &message), AddField::Device);
    EXPECT_EQ(message, DevTablesTexts::kNoThreeByteMonitor);
    EXPECT_EQ(CheckMonitorAdd("D0V1", 1, *lib, device, &message), AddField::Device);
    EXPECT_EQ(message, DevTablesTexts::kNoIndexedMonitor);
    EXPECT_EQ(CheckMonitorAdd("D0", ParseAddCount("1001"), *lib, device, &message),
              AddField::Count);
    EXPECT_EQ(CheckMonitorAdd("D0", ParseAddCount("1000"), *lib, device, &message), AddField::None);
    EXPECT_EQ(device.Format(), u"D0");

    QString text = QStringLiteral("sd5");
    EXPECT_EQ(CheckCommentAdd(text, 1, *lib, device, &message), AddField::Device);
    EXPECT_EQ(message, u"SD5是系统装置,不能给系统装置添加注释.");
    // Empty text and a number too large for 64 bits both become one more than the limit, so the
    // ordinary range check refuses them without a separate error path.
    EXPECT_EQ(ParseAddCount(""), kMaxAddCount + 1);
    EXPECT_EQ(ParseAddCount("99999999999999999999"), kMaxAddCount + 1);
}

}  // namespace
