/*
 * Checks the rules behind the node page, the parameter access and the servo axis page without
 * opening a window: which tab to show, which ND words a parameter can take, which stations are
 * allowed, how typed numbers are parsed and which axis values are stored. The functions work on a
 * network's nodes or on plain values. A station change runs in steps: CheckStation only judges the
 * number, the caller writes it and sorts the node in again, and BuildMonitorTable then lists the
 * words of the selected node, or of every slave when the master is selected.
 */
#include <gtest/gtest.h>

#include "NetworkFixture.h"
#include "common/GlobalObject.h"
#include "model/CMemLib.h"
#include "network/AxisPageFields.h"
#include "network/NetworkTexts.h"
#include "network/QZCanNodePage.h"
#include "network/QZCanParamAccess.h"

namespace T = NetworkTexts;
using namespace QZCanNodePage;

TEST(QZCanNodePage, TabsFollowTheSelection) {
    struct Case {
        Tabs before;
        bool servo;
        Tabs after;
    };
    // The pairs are the tab count and the current tab. Going from two tabs to four opens tab 3,
    // but with four already there the current one is kept, so stepping between servo nodes stays
    // on the same tab. Without a servo node the count is 2, and a current tab outside 0 and 1,
    // such as 3 or -1, becomes 0.
    const Case cases[] = {
        {{2, 0}, true, {4, 3}},  // a servo node opens its axis page
        {{2, 1}, true, {4, 3}},
        {{4, 1}, true, {4, 1}},  // a second servo node keeps tab 1
        {{4, 2}, true, {4, 2}},
        {{4, 3}, false, {2, 0}},  // master or other node: servo tabs go,
                                  // tab 0
        {{4, 2}, false, {2, 0}},
        {{4, 1}, false, {2, 1}},
        {{2, 1}, false, {2, 1}},
        {{2, -1}, false, {2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.before.count << "/" << c.before.current << " " << c.servo);
        EXPECT_EQ(PlanTabs(c.before, c.servo), c.after);
    }
}

TEST(QZCanNodePage, NdChooserOffersFreeWordsAndTheParametersOwn) {
    NetworkFixture f;
    ScopedGlobal<CMemLib> memLib;
    memLib->Load(f.model.GetIniPath());
    auto net = f.MakeNet({{"IO", 3}});
    CANNode& io = *net->GetCanSlave(0);
    // P1 and P2 map ND indexes 0 and 1 (fixed), P3 is not mapped.
    NodeParam& p3 = io.params[2];
    ASSERT_FALSE(p3.ndMapped);
    EXPECT_TRUE(NdChoices(io, io.params[0]).isEmpty()) << "a fixed mapping offers nothing";
    QStringList choices = NdChoices(io, p3);
    // The empty entry comes first and stands for no mapping. Station 3 owns ND20 to ND29; offsets
    // 0 and 1 are taken by P1 and P2, which leaves ND22 to ND29.
    EXPECT_EQ(choices.first(), QString());
    EXPECT_EQ(choices.mid(1),
              (QStringList{"ND22", "ND23", "ND24", "ND25", "ND26", "ND27", "ND28", "ND29"}));
    EXPECT_EQ(NdChoiceOf(io, p3), QString());

    // Station 3, entry ND25: index 5; after station 4 the word is ND35.
    ASSERT_TRUE(ApplyNdChoice(io, p3, u"ND25"));
    EXPECT_TRUE(p3.ndMapped);
    EXPECT_EQ(p3.ndIndex, 5);
    EXPECT_TRUE(NdChoices(io, p3).contains("ND25"));
    // ndIndex holds the offset within the node's ten words and not the word number, so it needs no
    // update here: (4 - 1) * 10 + 5 is 35.
    io.station = 4;
    EXPECT_EQ(NdChoiceOf(io, p3), u"ND35");

    // Words outside the node's ten, and other texts, are refused.
    for (const char16_t* bad : {u"ND29", u"ND40", u"D35", u"NDx", u"ND-1"}) {
        SCOPED_TRACE(QString::fromUtf16(bad).toStdString());
        EXPECT_FALSE(ApplyNdChoice(io, p3, bad));
        EXPECT_EQ(p3.ndIndex, 5);
    }
    ASSERT_TRUE(ApplyNdChoice(io, p3, u""));
    EXPECT_FALSE(p3.ndMapped);

    // All ten indexes used by other parameters: only the empty entry.
    for (quint16 i = 2; i < 10; ++i) {
        NodeParam other;
        other.name = "x";
        other.ndMapped = true;
        other.ndIndex = i;
        io.params.push_back(other);
    }
    // The parameter is taken from the list again, because push_back may have moved the elements
    // and left p3 dangling.
    EXPECT_EQ(NdChoices(io, io.params[2]), QStringList{QString()});
}

TEST(QZCanNodePage, StationChangeRules) {
    NetworkFixture f;
    auto net = f.MakeNet({{"HW", 31}, {"IO", 1}, {"SV", 2}});
    CANNode& io = *net->GetCanSlave(1);
    CANNode& hw = *net->GetCanSlave(0);
    ASSERT_TRUE(hw.IsHandwheel());
    // Station 31 is also occupied by the handwheel, yet the text is the handwheel one, so that
    // rule is checked before the conflict.
    EXPECT_EQ(CheckStation(*net, io, 31), T::kStation31Handwheel.toString());
    EXPECT_EQ(CheckStation(*net, io, 2), T::kStationConflict.toString());
    EXPECT_EQ(CheckStation(*net, io, 1), QString());
    EXPECT_EQ(CheckStation(*net, io, 30), QString());
    EXPECT_EQ(CheckStation(*net, hw, 31), QString());
}

TEST(QZCanNodePage, StationChangeRenumbersTheNdWordsAndTheMonitorList) {
    NetworkFixture f;
    ScopedGlobal<CMemLib> memLib;
    memLib->Load(f.model.GetIniPath());
    auto net = f.MakeNet({{"IO", 1}, {"SV", 2}});
    CANNode* sv = net->GetCanSlave(1);
    ASSERT_TRUE(net->SelectNode(sv, nullptr));
    QStringList comments;
    const CommentSetter record = [&](const CMem& d, const QString& text) {
        comments.append(d.Format() + "=" + text);
    };
    BuildMonitorTable(*net, *memLib, record);
    // SV maps three of its four parameters. 0x6081 is unmapped and takes no offset, so 0x603F
    // follows directly with ND12.
    EXPECT_EQ(comments,
              (QStringList{"ND10=节点2--状态字", "ND11=节点2--位置", "ND12=节点2--故障"}));

    // The page's station change: the ND words follow the station.
    ASSERT_TRUE(CheckStation(*net, *sv, 5).isEmpty());
    sv->station = 5;
    // Moves the node already in the list. The pointer sv stays valid, as it is used again below.
    net->InsertSorted(*sv);
    comments.clear();
    BuildMonitorTable(*net, *memLib, record);
    EXPECT_EQ(sv->GetNdDeviceTexts(), (QStringList{"ND40", "ND41", "ND42"}));
    EXPECT_EQ(comments,
              (QStringList{"ND40=节点5--状态字", "ND41=节点5--位置", "ND42=节点5--故障"}));
    ASSERT_EQ(net->monitorTable.items.size(), 3);
    EXPECT_EQ(net->monitorTable.items[0].device.Format(), u"ND40");

    // The master lists every slave's words in network order.
    ASSERT_TRUE(net->SelectNode(net->GetMaster(), nullptr));
    BuildMonitorTable(*net, *memLib, nullptr);
    QStringList listed;
    for (const MonitorItem& item : net->monitorTable.items)
        listed.append(item.device.Format());
    EXPECT_EQ(listed, (QStringList{"ND0", "ND1", "ND40", "ND41", "ND42"}));
}

TEST(QZCanNodePage, FormatsChosenInTheListSurviveARebuild) {
    NetworkFixture f;
    ScopedGlobal<CMemLib> memLib;
    memLib->Load(f.model.GetIniPath());
    auto net = f.MakeNet({{"IO", 1}, {"SV", 2}});
    ASSERT_TRUE(net->SelectNode(net->GetSlave(0), nullptr));
    BuildMonitorTable(*net, *memLib, nullptr);
    ASSERT_EQ(net->monitorTable.items.size(), 2);
    net->monitorTable.items[1].SetDisplayFormat(DF_HEX);
    net->monitorTable.items[1].SetDataType(DT_UINT16);
    // The next build replaces the table's items, so formats chosen there have to be stored before
    // the selection changes.
    StoreMonitorFormats(*net);
    // Another node and back.
    ASSERT_TRUE(net->SelectNode(net->GetSlave(1), nullptr));
    BuildMonitorTable(*net, *memLib, nullptr);
    ASSERT_TRUE(net->SelectNode(net->GetSlave(0), nullptr));
    BuildMonitorTable(*net, *memLib, nullptr);
    EXPECT_EQ(net->monitorTable.items[1].GetDisplayFormat(), DF_HEX);
    EXPECT_EQ(net->monitorTable.items[1].GetDataType(), DT_UINT16);
    // The first word was not edited and keeps the default, so formats are kept for each word and
    // not for the list as a whole.
    EXPECT_EQ(net->monitorTable.items[0].GetDisplayFormat(), DF_DECIMAL);
}

TEST(QZCanParamAccess, AddressAndValueTexts) {
    struct Case {
        const char16_t* text;
        QStringView readMessage;  // empty: accepted with `value`
        QStringView writeMessage;
        quint16 value;
    };
    // A number without 0x is decimal, so 1F is a bad address and not 31. A number too large for 16
    // bits is a range error, not a syntax error, even at fourteen digits. Reading takes the full
    // 16 bits; writing already refuses 0x1FFF but takes 4095.
    const Case cases[] = {
        {u"0x1FFF", {}, T::kWriteAddressRange, 0x1FFF},
        {u"4095", {}, {}, 4095},
        {u"0xFFF", {}, {}, 4095},
        {u" 0x10 ", {}, {}, 16},
        {u"0XffFF", {}, T::kWriteAddressRange, 0xFFFF},
        {u"65536", T::kReadAddressRange, T::kWriteAddressRange, 0},
        {u"0x10000", T::kReadAddressRange, T::kWriteAddressRange, 0},
        {u"99999999999999", T::kReadAddressRange, T::kWriteAddressRange, 0},
        {u"1F", T::kBadParamAddress, T::kBadParamAddress, 0},
        {u"-5", T::kBadParamAddress, T::kBadParamAddress, 0},
        {u"0x", T::kBadParamAddress, T::kBadParamAddress, 0},
        {u"", T::kBadParamAddress, T::kBadParamAddress, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        for (bool write : {false, true}) {
            const auto parsed = QZCanParamAccess::ParseAddress(c.text, write);
            const QStringView expected = write ? c.writeMessage : c.readMessage;
            EXPECT_EQ(parsed.message, expected.toString());
            EXPECT_EQ(parsed.ok, expected.isEmpty());
            if (parsed.ok) {
                EXPECT_EQ(parsed.value, c.value);
            }
        }
    }
    EXPECT_EQ(QZCanParamAccess::ParseValue(u"65536").message, T::kWriteValueRange.toString());
    EXPECT_EQ(QZCanParamAccess::ParseValue(u"0xFFFF").value, 65535);
    EXPECT_EQ(QZCanParamAccess::ParseValue(u"-1").message, T::kBadWriteValue.toString());
    EXPECT_EQ(QZCanParamAccess::ParseValue(u"12").value, 12);
}

TEST(QZCanParamAccess, StateAndIdentityLines) {
    Node node;
    // An offline mark hides a line fault; with no mark set the fault is shown. A mark without a
    // text, such as 2, leaves the state blank.
    const struct {
        quint8 mark;
        quint8 fault;
        QString line;
    } states[] = {
        {Node::kStateNone, 0, "设备状态: 正常连接中 "},
        {Node::kStateNone, 1, "设备状态: 故障中 "},
        {Node::kStateTypeDiffers, 0, "设备状态: 设备类型不一致 "},
        {Node::kStateOffline, 1, "设备状态: 掉线 "},
        {2, 0, "设备状态:  "},
    };
    for (const auto& s : states) {
        node.stateMark = s.mark;
        node.lineFault = s.fault;
        EXPECT_EQ(QZCanParamAccess::StateLine(node), s.line);
    }
    // The version shows its high and low byte, so 0x0203 reads 2.3. Model 14 of type 1 has a name
    // and 15 does not, as checked below.
    EXPECT_EQ(QZCanParamAccess::IdentityLine(1, 15, 0x0203),
              u"设备类型: 伺服驱动器; 设备型号: 未知; 设备版本: 2.3");
    EXPECT_NE(QZCanParamAccess::ModelName(1, 14), u"未知");
    EXPECT_NE(QZCanParamAccess::ModelName(2, 16), u"未知");
    EXPECT_EQ(QZCanParamAccess::ModelName(2, 17), u"未知");
    EXPECT_NE(QZCanParamAccess::ModelName(4, 2), u"未知");
    EXPECT_EQ(QZCanParamAccess::ModelName(3, 1), u"未知");
    EXPECT_EQ(QZCanParamAccess::IdentityLine(9, 1, 0x0100),
              u"设备类型: 未知; 设备型号: 未知; 设备版本: 1.0");
}

TEST(AxisPageFields, StoresOnlyValuesInRangeAndReportsChanges) {
    struct Case {
        void (*edit)(AxisPageFields&);
        bool stored;
        bool (*check)(const AxisParams&);
    };
    // Each case starts from the defaults and changes at most one field. Values at a limit are
    // stored, such as 5.0 for the ramp time and 131072 for the travel, and the next step up, 5.1
    // and 131073, leaves the default in place.
    const Case cases[] = {
        {[](AxisPageFields& f) { f.homingRampTime = "0.5"; }, false,
         [](const AxisParams& a) { return a.homingRampTime == 1.0f; }},
        {[](AxisPageFields& f) { f.homingRampTime = "5.1"; }, false,
         [](const AxisParams& a) { return a.homingRampTime == 1.0f; }},
        {[](AxisPageFields& f) { f.homingRampTime = "5.0"; }, true,
         [](const AxisParams& a) { return a.homingRampTime == 5.0f; }},
        {[](AxisPageFields& f) { f.homingSpeed = "19"; }, false,
         [](const AxisParams& a) { return a.homingSpeed == 50; }},
        {[](AxisPageFields& f) { f.homingSpeed = "1000"; }, true,
         [](const AxisParams& a) { return a.homingSpeed == 1000; }},
        {[](AxisPageFields& f) { f.linearTravel = "131073"; }, false,
         [](const AxisParams& a) { return a.linearTravelPerRev == 10000; }},
        {[](AxisPageFields& f) { f.linearTravel = "131072"; }, true,
         [](const AxisParams& a) { return a.linearTravelPerRev == 131072; }},
        {[](AxisPageFields& f) { f.rotaryTravel = "50"; }, true,
         [](const AxisParams& a) { return a.rotaryTravelPerRev == 50; }},
        {[](AxisPageFields& f) { f.gearIn = "0"; }, false,
         [](const AxisParams& a) { return a.gearIn == 1; }},
        {[](AxisPageFields& f) { f.gearOut = "100"; }, true,
         [](const AxisParams& a) { return a.gearOut == 100; }},
        {[](AxisPageFields& f) { f.gearOut = "-3"; }, false,
         [](const AxisParams& a) { return a.gearOut == 1; }},
        {[](AxisPageFields& f) { f.linear = false; }, true,
         [](const AxisParams& a) { return a.axisType == 1; }},
        // The encoder check box alone is a change.
        {[](AxisPageFields& f) { f.autoEncoderType = false; }, true,
         [](const AxisParams& a) { return !a.autoEncoderType; }},
        {[](AxisPageFields& f) { f.linearUnit = "毫米"; }, true,
         [](const AxisParams& a) { return a.linearUnit == u"毫米"; }},
        {[](AxisPageFields&) {}, false, [](const AxisParams&) { return true; }},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i++);
        AxisParams axis;
        AxisPageFields fields = AxisPageFields::Load(axis);
        c.edit(fields);
        // False covers both a refused value and no change at all, so the check below tells whether
        // the old value is still there.
        EXPECT_EQ(fields.StoreInto(axis), c.stored);
        EXPECT_TRUE(c.check(axis));
    }
}

TEST(AxisPageFields, LoadShowsTheFieldsAndTheRowsFollowTheType) {
    AxisParams axis;
    const AxisPageFields f = AxisPageFields::Load(axis);
    EXPECT_EQ(f.homingSpeed, u"50");
    EXPECT_EQ(f.homingRampTime, u"1.0");
    EXPECT_EQ(f.linearUnit, u"微米");
    EXPECT_TRUE(f.autoEncoderType);
    using E = AxisPageFields::Enabling;
    // The second and third flags swap with the axis type; a false second argument turns all three
    // off whatever the type.
    EXPECT_EQ(AxisPageFields::EnablingOf(axis, true), (E{true, true, false}));
    axis.axisType = 1;
    EXPECT_EQ(AxisPageFields::EnablingOf(axis, true), (E{true, false, true}));
    EXPECT_EQ(AxisPageFields::EnablingOf(axis, false), (E{false, false, false}));
}
