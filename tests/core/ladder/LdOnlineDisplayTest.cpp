/*
 * Checks the online view of a ladder program, from choosing what to monitor to showing values and
 * enabling device commands. A test adds rungs, compiles them and then builds the monitor list for
 * a band of the document, which fills the program's monitor items. Requests are collected from
 * those items; replies are stored into them and a hook passes each value on to the ladder operand.
 * List rows and monitor items share one numbering, so an index from either side fits both. Changes
 * to devices, types, values to set or network flags must come before the build that is meant to
 * see them.
 */
#include <array>

#include "LadderCompileFixture.h"
#include "LadderQueries.h"
#include "common/GlobalObject.h"
#include "common/ValueText.h"
#include "ladder/LdConduction.h"
#include "ladder/LdDeviceCommands.h"
#include "ladder/LdMonitorList.h"

namespace {

using MonitorClass = CProgram::MonitorClass;

// Compiled ladder programs over the sample model, their monitor lists built
// for a band of the document, and the replies of the online cycle stored
// into their operands through the program's monitor rows.
class LdOnlineDisplayTest : public LadderCompileTest {
protected:
    LdOnlineDisplayTest() {
        ProgramMonitor::WindowHooks hooks;
        // Runs for each item as its value is stored and hands it to the list, which writes it into
        // the operand. Without this hook a reply would stop at the monitor items. The indices are
        // kept so that a test can check the order.
        hooks.itemValueStored = [this](int item) {
            stored_.append(item);
            EXPECT_TRUE(list_.Store(Ladder(), item, program_->GetMonitor().Items()[item]));
        };
        program_->GetMonitor().SetWindowHooks(hooks);
    }

    void Compile() {
        const ILCheckCounts counts = CompileLadder();
        ASSERT_EQ(counts.errors, 0) << OutputTexts().join(u'\n').toStdString();
    }

    // The list for the band from the element area of network `first` to the
    // end of network `last`.
    qint32 Build(std::size_t first, std::size_t last, const LdHit& hit = {}) {
        // The band starts at the element area, below the top of the network, and ends where the
        // network after `last` begins. The list takes a height, not a bottom edge, hence the
        // subtraction. The result is the row chosen by the hit, or -1 if it chooses none.
        const qint32 top = Ladder().ElementTop(first);
        const qint32 bottom = Ladder().NetworkTop(last + 1);
        return list_.Build(Ladder(), top, bottom - top, hit, program_->GetMonitor().Items());
    }
    QStringList RowTexts() {
        QStringList texts;
        for (int row = 0; row < list_.Count(); ++row) {
            const LdOperand* operand = list_.Operand(Ladder(), row);
            // A row without an operand shows as a dash, so it appears in the comparison.
            texts.append(operand ? operand->text : QStringLiteral("-"));
        }
        return texts;
    }
    QList<quint16> Addresses(MonitorClass what) {
        // Addresses arrive as two bytes each, low byte first: 0x34, 0x12 reads as 0x1234. With 26
        // of them 52 of the 64 bytes are used.
        std::array<quint8, 64> buffer{};
        int cursor = 0;
        const int n = program_->CollectMonitorRequest(what, buffer, cursor, 26);
        QList<quint16> addresses;
        for (int i = 0; i < n; ++i)
            addresses.append(
                quint16(buffer[std::size_t(2 * i)] | buffer[std::size_t(2 * i + 1)] << 8));
        return addresses;
    }
    CMem Device(const char* text) {
        CMem device;
        // A function that returns a value cannot use the ASSERT form, which returns without one.
        EXPECT_TRUE(device.Parse(QString::fromLatin1(text), nullptr, memLib_)) << text;
        return device;
    }
    // The operand must exist in that network, since the pointer is dereferenced after the check.
    LdElement& Element(std::size_t network, const char* operand) {
        LdElement* element = LadderQueries::FindByOperand(*Ladder().Networks().at(network),
                                                          QString::fromLatin1(operand));
        EXPECT_NE(element, nullptr) << operand;
        return *element;
    }
    // An operand index of -1 goes with hits that are on no particular operand, such as an
    // element's body.
    static LdHit Hit(LdNetwork& network, LdElement& element, LdHitKind kind, qint32 operand) {
        LdHit hit;
        hit.kind = kind;
        hit.network = &network;
        hit.element = &element;
        hit.operandIndex = operand;
        return hit;
    }

    GlobalInstallation<CMemLib> globalMemLib_{&memLib_};
    LdMonitorList list_;
    QList<int> stored_;
};

// Rows follow the program from rung to rung. A request takes the rows of one class and keeps their
// order, so Y0.1 in row 3 is the third bit address and D100 in row 2 the first word address.
TEST_F(LdOnlineDisplayTest, PublishesTheOperandsOfTheEnabledNetworksOnScreen) {
    Rung({"LD X0.0", "OUT Y0.0"});
    Rung({"LD= D100 5", "OUT Y0.1"});
    Rung({"LD X0.2", "MOV D0 D1"});
    Compile();

    // The immediate 5 shows no value and takes no row.
    Build(0, 2);
    EXPECT_EQ(RowTexts(), (QStringList{"X0.0", "Y0.0", "D100", "Y0.1", "X0.2", "D0", "D1"}));
    EXPECT_EQ(Addresses(MonitorClass::Bits),
              (QList<quint16>{Device("X0.0").GetBitAddress(), Device("Y0.0").GetBitAddress(),
                              Device("Y0.1").GetBitAddress(), Device("X0.2").GetBitAddress()}));
    EXPECT_EQ(Addresses(MonitorClass::Words),
              (QList<quint16>{Device("D100").GetWordAddress(), Device("D0").GetWordAddress(),
                              Device("D1").GetWordAddress()}));

    // Scrolled so that only the last network is on screen.
    Build(2, 2);
    EXPECT_EQ(RowTexts(), (QStringList{"X0.2", "D0", "D1"}));
    EXPECT_EQ(Addresses(MonitorClass::Bits), QList<quint16>{Device("X0.2").GetBitAddress()});

    // A disabled network gives nothing even on screen.
    Ladder().Networks()[1]->flags |= LdNetwork::Disabled;
    // The flag was set after compiling and no new compile follows: the list looks at it on each
    // build.
    Build(0, 2);
    EXPECT_EQ(RowTexts(), (QStringList{"X0.0", "Y0.0", "X0.2", "D0", "D1"}));

    // A band above every element area gives nothing.
    EXPECT_EQ(list_.Build(Ladder(), 0, Ladder().ElementTop(0), {}, program_->GetMonitor().Items()),
              -1);
    // The band ended exactly where the first element area begins, so its end is exclusive. Such a
    // build also drops the rows and items of the one before.
    EXPECT_EQ(list_.Count(), 0);
    EXPECT_TRUE(program_->GetMonitor().Items().isEmpty());
}

TEST_F(LdOnlineDisplayTest, StoredValuesReachTheOperandsAndDecideConduction) {
    Rung({"LD X0.0", "LDI X0.1", "OUT Y0.0"});
    Rung({"LD= D100 5", "OUT Y0.1"});
    Compile();
    Build(0, 1);
    LdElement& open = Element(0, "X0.0");
    LdElement& closed = Element(0, "X0.1");
    LdElement& coil = Element(0, "Y0.0");
    LdElement& compare = Element(1, "D100");

    // Bits of X0.0, X0.1, Y0.0, Y0.1 (1, 1, 1, 0) from bit 3 of the reply on.
    const quint8 bits[] = {quint8(0b0111 << 3)};
    int cursor = 0;
    // The reply byte is 0x38, read from bit 3 upwards: bits 3, 4 and 5 are set for X0.0, X0.1 and
    // Y0.0, and bit 6 is clear for Y0.1. The result is the number of addresses served.
    EXPECT_EQ(program_->StoreMonitorReply(MonitorClass::Bits, bits, 3, cursor, 4), 4);
    EXPECT_TRUE(IsConducting(open));
    EXPECT_FALSE(IsConducting(closed)) << "LDI of a set bit";
    EXPECT_EQ(coil.operands[0].value1, 1u);

    // Words in a reply have their low byte first, so 5, 0 is the value 5. It equals the immediate
    // in the compare contact, which therefore conducts; the later 6 does not.
    const quint8 words[] = {5, 0};
    cursor = 0;
    EXPECT_EQ(program_->StoreMonitorReply(MonitorClass::Words, words, 0, cursor, 1), 1);
    EXPECT_EQ(compare.operands[0].value1, 5u);
    EXPECT_TRUE(IsConducting(compare)) << "D100 = 5";
    const quint8 other[] = {6, 0};
    cursor = 0;
    EXPECT_EQ(program_->StoreMonitorReply(MonitorClass::Words, other, 0, cursor, 1), 1);
    EXPECT_FALSE(IsConducting(compare));
    // The rows are X0.0, X0.1, Y0.0, D100, Y0.1. The bit reply fills 0, 1, 2 and 4 and skips the
    // word in row 3, which the two word replies then fill once each.
    EXPECT_EQ(stored_, (QList<int>{0, 1, 2, 4, 3, 3}));
}

TEST_F(LdOnlineDisplayTest, ByteGroupsAndThirtyTwoBitOperandsTakeEveryAddressAndWholeValues) {
    Rung({"LD X0.0", "MOV D0 D1"});
    Compile();
    // A three-byte group and a REAL32 operand, as the checker leaves them.
    LdElement& mov = Element(0, "D0");
    // Devices and types are replaced after compiling, so the build below has to take them from the
    // operands as they now stand.
    mov.operands[0].device = Device("K3M10");
    mov.operands[0].SetClass(DT_INT32);
    mov.operands[1].device = Device("D20");
    mov.operands[1].SetClass(DT_REAL32);
    Build(0, 0);

    const quint16 m10 = Device("K3M10").GetByteAddress();
    EXPECT_EQ(Addresses(MonitorClass::Bytes),
              (QList<quint16>{m10, quint16(m10 + 1), quint16(m10 + 2)}));
    const quint16 d20 = Device("D20").GetWordAddress();
    // A 32-bit operand asks for two consecutive words although it has a single row.
    EXPECT_EQ(Addresses(MonitorClass::Words), (QList<quint16>{d20, quint16(d20 + 1)}));

    const quint8 bytes[] = {0x56, 0x34, 0x12};
    int cursor = 0;
    // The count is in addresses, not operands: three bytes make up one value, 0x56 + (0x34 << 8) +
    // (0x12 << 16).
    EXPECT_EQ(program_->StoreMonitorReply(MonitorClass::Bytes, bytes, 0, cursor, 3), 3);
    EXPECT_EQ(mov.operands[0].value1, 0x123456u) << "least significant byte first";
    const quint8 real[] = {0x00, 0x00, 0xC0, 0x3F};  // 1.5f
    cursor = 0;
    EXPECT_EQ(program_->StoreMonitorReply(MonitorClass::Words, real, 0, cursor, 2), 2);
    // The value keeps the raw bit pattern of the REAL32, low word first from the reply; 1.5 is not
    // converted to an integer.
    EXPECT_EQ(mov.operands[1].value1, 0x3FC00000u);
}

// Write payloads of a typed operand with the value to set 0x12345678.
struct WriteCase {
    const char* device;
    DataType type;
    const char* payload;  // empty: no request
};

class LdOnlineWriteTest : public LdOnlineDisplayTest,
                          public ::testing::WithParamInterface<WriteCase> {};

TEST_P(LdOnlineWriteTest, BuildsTheWordWriteOfTheSelectedOperand) {
    Rung({"LD X0.0", "MOV D0 D1"});
    Compile();
    LdNetwork& network = *Ladder().Networks()[0];
    LdElement& mov = Element(0, "D0");
    LdOperand& target = mov.operands[1];
    target.device = Device(GetParam().device);
    target.SetClass(GetParam().type);
    // Set before the build, because the build copies the value to set into the monitor item from
    // which the request is made.
    target.value2 = 0x12345678;
    const qint32 row = Build(0, 0, Hit(network, mov, LdHitKind::BoxOutput, 1));
    // The row chosen by the hit serves as the index for the write request.
    ASSERT_EQ(row, 2) << "X0.0, D0, then the clicked output";
    // The longest payload in the table is 7 bytes, so 8 are enough.
    std::array<quint8, 8> buffer{};
    int length = 0;
    const quint16 address = program_->BuildWordWriteRequest(buffer, length, row);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer.data()), length),
              TestSupport::Hex(GetParam().payload));
    // A length of zero means that no request was made, and then the returned address is not
    // examined.
    if (length > 0) {
        EXPECT_EQ(address, target.device.GetWordAddress());
    }
}

// The value 0x12345678 has the low word 0x5678, sent as 56 78: high byte first, the opposite of
// the replies. In the 32-bit writes 12 34 follows it. The byte type yields no request even on
// C200, which does take 32-bit writes.
INSTANTIATE_TEST_SUITE_P(Types, LdOnlineWriteTest,
                         ::testing::Values(WriteCase{"D10", DT_INT16, "56 78"},
                                           WriteCase{"D10", DT_WORD, "56 78"},
                                           // A 32-bit type on a device of 32-bit values: the low
                                           // word first, each word most significant byte first.
                                           WriteCase{"C200", DT_DWORD, "00 02 04 56 78 12 34"},
                                           WriteCase{"C200", DT_REAL32, "00 02 04 56 78 12 34"},
                                           // Without 32-bit values only the low 16 bits go.
                                           WriteCase{"D9999", DT_INT32, "56 78"},
                                           WriteCase{"C200", DT_BYTE, ""}));

// With both networks in the band the rows are X0.0, Y0.0, D100, D0, D1, numbered from 0. A click
// on the body of a bit contact stands for its operand, so row 0 is chosen without an operand
// index.
TEST_F(LdOnlineDisplayTest, TheLastClickChoosesTheSelectedRow) {
    Rung({"LD X0.0", "OUT Y0.0"});
    Rung({"LD= D100 5", "MOV D0 D1"});
    Compile();
    LdNetwork& first = *Ladder().Networks()[0];
    LdNetwork& second = *Ladder().Networks()[1];
    LdElement& contact = Element(0, "X0.0");
    LdElement& coil = Element(0, "Y0.0");
    LdElement& compare = Element(1, "D100");
    LdElement& mov = Element(1, "D0");
    EXPECT_EQ(Build(0, 1, Hit(first, contact, LdHitKind::Element, -1)), 0);
    EXPECT_EQ(Build(0, 1, Hit(first, coil, LdHitKind::FirstOperand, 0)), 1);
    EXPECT_EQ(Build(0, 1, Hit(second, mov, LdHitKind::BoxInput, 0)), 3);
    // The body of a compare contact chooses nothing: its operand is no bit.
    EXPECT_EQ(Build(0, 1, Hit(second, compare, LdHitKind::Element, -1)), -1);
    EXPECT_EQ(Build(0, 1, Hit(second, mov, LdHitKind::Element, -1)), -1) << "a box body";
    // Off screen: no row.
    EXPECT_EQ(Build(1, 1, Hit(first, coil, LdHitKind::FirstOperand, 0)), -1);
    // The value to set travels with the row.
    coil.operands[0].value2 = 0xFF00;
    Build(0, 0);
    // Row 1 is Y0.0, the coil whose value was set just before the build.
    EXPECT_EQ(program_->GetMonitor().Items()[1].setValue, 0xFF00u);
}

// Which device commands a click enables in online mode.
struct EnableCase {
    const char* name;
    const char* element;  // an operand text of the element clicked
    LdHitKind kind;       // what the click hit
    qint32 operand;       // the operand index of the hit
    const char* enabled;  // S set ON/OFF, F force ON/OFF/cancel, W write, N formats
};

class LdDeviceCommandTest : public LdOnlineDisplayTest,
                            public ::testing::WithParamInterface<EnableCase> {};

TEST_P(LdDeviceCommandTest, EnablesByTheClick) {
    Rung({"LD X0.0", "LD M5.0", "OUT Y0.0"});
    Rung({"LD= D100 5", "MOV D0 D1"});
    Compile();
    const EnableCase& c = GetParam();
    std::size_t index = 0;
    LdElement* element = nullptr;
    // The increment still runs after the match and before the loop ends, so the network found is
    // at index - 1. For an element in network 0 the loop leaves index at 1.
    for (; index < Ladder().Networks().size() && element == nullptr; ++index)
        element = LadderQueries::FindByOperand(*Ladder().Networks()[index],
                                               QString::fromLatin1(c.element));
    ASSERT_NE(element, nullptr);
    const LdHit hit = Hit(*Ladder().Networks()[index - 1], *element, c.kind, c.operand);
    QString enabled;
    // One command stands for each group, and the letters are added in this order, so an expected
    // text must keep it too: "SF", not "FS".
    const std::pair<LdDeviceCommand, char> letters[] = {
        {LdDeviceCommand::SetOn, 'S'},
        {LdDeviceCommand::ForceOn, 'F'},
        {LdDeviceCommand::WriteValue, 'W'},
        {LdDeviceCommand::Decimal, 'N'},
    };
    for (const auto& [command, letter] : letters)
        if (IsDeviceCommandEnabled(command, Ladder(), hit, true)) enabled += QChar(letter);
    EXPECT_EQ(enabled, QString::fromLatin1(c.enabled)) << c.name;
    // The pairs follow their first.
    EXPECT_EQ(IsDeviceCommandEnabled(LdDeviceCommand::SetOff, Ladder(), hit, true),
              enabled.contains(u'S'));
    EXPECT_EQ(IsDeviceCommandEnabled(LdDeviceCommand::CancelForce, Ladder(), hit, true),
              enabled.contains(u'F'));
    EXPECT_EQ(IsDeviceCommandEnabled(LdDeviceCommand::Hexadecimal, Ladder(), hit, true),
              enabled.contains(u'N'));
    // Nothing outside online mode.
    EXPECT_FALSE(IsDeviceCommandEnabled(LdDeviceCommand::SetOn, Ladder(), hit, false));
}

// Bit operands can be set, and of these only X can also be forced. Word operands can be written
// and shown in another format. Clicks on a comment, on an immediate or on the body of a compare
// contact or box enable none of these.
INSTANTIATE_TEST_SUITE_P(
    Clicks, LdDeviceCommandTest,
    ::testing::Values(EnableCase{"X contact body", "X0.0", LdHitKind::Element, -1, "SF"},
                      EnableCase{"X contact operand", "X0.0", LdHitKind::FirstOperand, 0, "SF"},
                      // M is no device of kind 1: set but no force.
                      EnableCase{"M contact body", "M5.0", LdHitKind::Element, -1, "S"},
                      EnableCase{"Y coil body", "Y0.0", LdHitKind::Element, -1, "S"},
                      EnableCase{"Y coil comment", "Y0.0", LdHitKind::OperandComment, 0, ""},
                      EnableCase{"compare body", "D100", LdHitKind::Element, -1, ""},
                      EnableCase{"compare word", "D100", LdHitKind::FirstOperand, 0, "WN"},
                      EnableCase{"compare immediate", "D100", LdHitKind::SecondOperand, 1, ""},
                      EnableCase{"box output", "D0", LdHitKind::BoxOutput, 1, "WN"},
                      EnableCase{"box body", "D0", LdHitKind::Element, -1, ""}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "X contact body" becomes
        // "X_contact_body". The names must also stay distinct.
        QString name = QString::fromLatin1(info.param.name);
        name.replace(u' ', u'_');
        return name.toStdString();
    });

TEST_F(LdOnlineDisplayTest, CommandsActOnTheClickedOperandOfAnElementStillInTheProgram) {
    Rung({"LD= D100 5", "MOV D0 D1"});
    Compile();
    LdNetwork& network = *Ladder().Networks()[0];
    LdElement& compare = Element(0, "D100");
    // A click on the body acts on the first operand. This holds for a compare contact as well,
    // although a body click there enables no set, force, write or format command.
    EXPECT_EQ(DeviceCommandTarget(Ladder(), Hit(network, compare, LdHitKind::Element, -1)),
              &compare.operands[0]);
    EXPECT_EQ(DeviceCommandTarget(Ladder(), Hit(network, compare, LdHitKind::SecondOperand, 1)),
              &compare.operands[1]);
    EXPECT_EQ(DeviceCommandTarget(Ladder(), Hit(network, compare, LdHitKind::Node, -1)), nullptr);
    EXPECT_EQ(DeviceCommandTarget(Ladder(), {}), nullptr);

    // A click kept from an element the program no longer holds acts on nothing.
    LdElement stray;
    // The stray element has a valid operand and the hit names a real network, so only the search
    // for the element in the program can reject it.
    stray.operands.append(compare.operands[0]);
    const LdHit stale = Hit(network, stray, LdHitKind::FirstOperand, 0);
    EXPECT_EQ(DeviceCommandTarget(Ladder(), stale), nullptr);
    EXPECT_FALSE(IsDeviceCommandEnabled(LdDeviceCommand::WriteValue, Ladder(), stale, true));
    // Cancel all forces needs no click, only online mode.
    EXPECT_TRUE(IsDeviceCommandEnabled(LdDeviceCommand::CancelAllForces, Ladder(), {}, true));
    EXPECT_FALSE(IsDeviceCommandEnabled(LdDeviceCommand::CancelAllForces, Ladder(), {}, false));
}

TEST(LdOnlineValueText, FollowsTheOperandsTypeAndFormat) {
    LdOperand operand;
    operand.SetClass(DT_INT16);
    // As a signed 16-bit number 0xFFFE is -2.
    operand.value1 = 0xFFFE;
    EXPECT_EQ(OnlineValueText(operand), "-2") << "decimal when made";
    // Clears just the format bits before putting in the new format, so the other flags of the
    // operand survive.
    operand.flags =
        quint16((operand.flags & ~LdOperand::FormatMask) | (DF_HEX << LdOperand::FormatShift));
    // The expected text comes from the formatter itself, so this checks that the operand's format
    // is used and not how hexadecimal is laid out.
    EXPECT_EQ(OnlineValueText(operand), FormatValueText(DT_INT16, DF_HEX, 0xFFFE));
    operand.SetClass(DT_STR4);
    operand.value1 = 0x00414243;
    // Characters are taken from the most significant byte down, and the leading zero byte adds
    // none: 0x41, 0x42, 0x43 give ABC. A value of all zeros, as below, gives an empty text.
    EXPECT_EQ(OnlineValueText(operand), "ABC");
    operand.SetClass(DT_STR2);
    operand.value1 = 0;
    EXPECT_EQ(OnlineValueText(operand), "");
}

}  // namespace
