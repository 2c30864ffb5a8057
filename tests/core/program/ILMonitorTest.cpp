/*
 * Covers the online monitor of instruction-list programs, from choosing the operands to poll up to
 * showing and writing their values. Line puts a line into the program and fills in its operands;
 * Build turns a range of lines into MonitorItems. The requests and replies then walk those items
 * with a cursor, and StoreValue copies an item's value back to its operand, which
 * BuildOnlineLineText reads for display. Line must come before Build, and set values must be in
 * the operands before Build, because it copies them into the items.
 */
#include <gtest/gtest.h>

#include <array>

#include "DeviceTableFixture.h"
#include "TestSupport.h"
#include "common/ValueText.h"
#include "program/CProgram.h"
#include "program/ILMonitor.h"

namespace {

using ILMonitor::OperandRef;

// How a test operand was resolved, as the checker leaves it.
enum class As { Device, Constant, Temp, Io, Refused };

// An instruction-list program whose lines carry the check results the
// monitor reads, written by hand so that each case says exactly what the
// operands are.
class ILMonitorTest : public DeviceTableTest {
protected:
    void SetUp() override {
        DeviceTableTest::SetUp();
        program.language = PL_IL;
        program.GetIL().InitEmpty();
    }

    // Appends a line and resolves its operands in order.
    void Line(const QString& text, std::initializer_list<std::pair<As, DataType>> operands) {
        CILData& il = program.GetIL();
        // InitEmpty leaves one empty line. The first call fills it and later calls append, so a
        // line's index equals the number of Line calls before it.
        const qsizetype index =
            il.GetLineCount() == 1 && il.GetLine(0).text.isEmpty() ? 0 : il.GetLineCount();
        if (index == 0)
            il.AppendToLine(0, text);
        else
            il.InsertLine(index, text);
        (void)il.SplitLine(index);
        ILLine& line = il.LineForCheck(index);
        // An ASSERT leaves only this helper, not the calling test, so the failure message names
        // the text.
        ASSERT_EQ(line.operands.size(), qsizetype(operands.size())) << text.toStdString();
        int k = 0;
        for (const auto& [as, type] : operands) {
            ILOperand& operand = line.operands[k++];
            // The data type and the display form share the flags word with the accepted bit, each
            // shifted to its own place. Every operand starts out with decimal display.
            operand.flags = quint16(ILOperand::kAccepted | (type << ILOperand::kDataTypeShift) |
                                    (DF_DECIMAL << ILOperand::kDisplayShift));
            switch (as) {
                case As::Device:
                    ASSERT_TRUE(operand.address.Parse(operand.text, nullptr, *lib))
                        << operand.text.toStdString();
                    break;
                case As::Constant:
                    operand.flags |= ILOperand::kConstant;
                    // Skips the leading letter of the constant, so K5 gives 5.
                    operand.value = operand.text.mid(1).toUInt();
                    break;
                case As::Temp:
                case As::Io:
                    operand.flags |= as == As::Temp ? ILOperand::kTempLocal : ILOperand::kIoLocal;
                    operand.address.SetKind(as == As::Temp ? CMem::kLocalTempKind
                                                           : CMem::kLocalIoKind);
                    // k has already moved on, so the first operand gets number 5 and the second 6.
                    operand.address.SetNumber(quint16(k + 4));
                    operand.address.SetValid(true);
                    break;
                case As::Refused:
                    // Clears the accepted bit set above, so the monitor must pass this operand
                    // over.
                    operand.flags = 0;
                    break;
            }
        }
    }

    // Gives write access through LineForCheck, which keeps the check results; AppendToLine changes
    // the text and the line then shows no values.
    ILOperand& Operand(int line, int k) { return program.GetIL().LineForCheck(line).operands[k]; }
    QList<MonitorItem>& Items() { return program.GetMonitor().Items(); }
    // Returns the index of the selected operand's item, or -1 when it has no item or is not a
    // device.
    int Build(int first, int last, OperandRef selected = {}) {
        return ILMonitor::BuildMonitorList(program.GetIL(), first, last, selected, Items());
    }
    static QByteArray Payload(const std::array<quint8, 8>& buffer, int length) {
        return QByteArray(reinterpret_cast<const char*>(buffer.data()), length);
    }
    // The i-th address of a request, stored low byte first.
    static quint16 Address(const std::array<quint8, 64>& buffer, int i) {
        return quint16(buffer[std::size_t(2 * i)] | buffer[std::size_t(2 * i + 1)] << 8);
    }

    CProgram program;
};

TEST_F(ILMonitorTest, ListsThePolledOperandsOfTheVisibleLinesInOrder) {
    Line("LD\tX0.1", {{As::Device, DT_BOOL}});
    Line("MOV\tK5\tD10", {{As::Constant, DT_INT16}, {As::Device, DT_INT16}});
    Line("ADD\ttmp\tio\tD12", {{As::Temp, DT_INT16}, {As::Io, DT_INT16}, {As::Device, DT_INT16}});
    Line("WAND\tD0\tD1\tBAD",
         {{As::Device, DT_WORD}, {As::Device, DT_DWORD}, {As::Refused, DT_WORD}});
    Line("OUT\tY0.0", {{As::Device, DT_BOOL}});

    // Lines 1 to 3, asked past the end too: the last line is clamped.
    EXPECT_EQ(Build(1, 99), -1);
    ASSERT_EQ(Items().size(), 7) << "the constant and the refused operand give no item";
    const struct {
        int line, operand;
        quint8 kind;
        DataType type;
    } expected[] = {
        {1, 1, 5, DT_INT16},
        {2, 0, CMem::kLocalTempKind, DT_INT16},
        {2, 1, CMem::kLocalIoKind, DT_INT16},
        {2, 2, 5, DT_INT16},
        // A WORD is read like a 16-bit integer, a DWORD like a 32-bit one.
        {3, 0, 5, DT_UINT16},
        {3, 1, 5, DT_UINT32},
        {4, 0, 2, DT_BOOL},
    };
    for (int i = 0; i < Items().size(); ++i) {
        SCOPED_TRACE(i);
        const MonitorItem& item = Items()[i];
        EXPECT_EQ(ILMonitor::RefOf(item), (OperandRef{expected[i].line, expected[i].operand}));
        EXPECT_EQ(item.device.GetKind(), expected[i].kind);
        EXPECT_EQ(item.GetDataType(), expected[i].type);
    }
    EXPECT_EQ(Items()[1].device.GetNumber(), 5) << "a local keeps its slot as number";

    // The selected operand gives its item's index only when it is a device.
    Operand(1, 1).setValue = 1234;
    EXPECT_EQ(Build(0, 4, {1, 1}), 1);
    EXPECT_EQ(Items()[1].setValue, 1234u);
    EXPECT_EQ(Build(0, 4, {2, 0}), -1) << "a local variable";
    EXPECT_EQ(Build(0, 4, {1, 0}), -1) << "a constant";
    EXPECT_EQ(Build(2, 4, {1, 1}), -1) << "scrolled out of view";
}

TEST_F(ILMonitorTest, PacksWholeItemsUnderTheMaximumAndResumesOnTheNext) {
    Line("MOV\tK2M0\tK4M8", {{As::Device, DT_INT16}, {As::Device, DT_INT32}});
    Line("DMOV\tD20\tD30", {{As::Device, DT_INT32}, {As::Device, DT_INT16}});
    // Items 0 and 1 are the bit groups K2M0 and K4M8, which are polled as bytes; items 2 and 3 are
    // D20 and D30, polled as words.
    Build(0, 1);
    std::array<quint8, 64> buffer{};
    int cursor = 0;
    using Class = CProgram::MonitorClass;
    // A K2 group takes two byte addresses; with one left it waits.
    EXPECT_EQ(program.CollectMonitorRequest(Class::Bytes, buffer, cursor, 1), 0);
    EXPECT_EQ(cursor, 0);
    // The return value counts addresses and the cursor names the next item to ask for. An item is
    // never split over two requests.
    EXPECT_EQ(program.CollectMonitorRequest(Class::Bytes, buffer, cursor, 5), 2);
    EXPECT_EQ(cursor, 1) << "K4M8 does not fit in the 3 left";
    const quint16 m8 = Operand(0, 1).address.GetByteAddress();
    // The request takes up again at K4M8, which needs four byte addresses in a row, M8's own and
    // the three after it.
    EXPECT_EQ(program.CollectMonitorRequest(Class::Bytes, buffer, cursor, 26), 4);
    EXPECT_EQ(Address(buffer, 0), m8);
    EXPECT_EQ(Address(buffer, 3), m8 + 3);

    // A 32-bit word item takes two addresses and four reply bytes.
    cursor = 0;
    EXPECT_EQ(program.CollectMonitorRequest(Class::Words, buffer, cursor, 1), 0);
    // The byte items are passed over even though nothing was packed, and the cursor waits at D20,
    // which needs two addresses.
    EXPECT_EQ(cursor, 2);
    // Two addresses for D20 and one for D30.
    EXPECT_EQ(program.CollectMonitorRequest(Class::Words, buffer, cursor, 26), 3);
    const quint16 d20 = Operand(1, 0).address.GetWordAddress();
    EXPECT_EQ(Address(buffer, 0), d20);
    EXPECT_EQ(Address(buffer, 1), d20 + 1);

    QList<int> stored;
    ProgramMonitor::WindowHooks hooks;
    hooks.rebuildItems = [] { return -1; };
    // Called for each item that received a value; passing the item on to StoreValue is what the
    // operand checks below rely on.
    hooks.itemValueStored = [&](int item) {
        stored.append(item);
        ILMonitor::StoreValue(program.GetIL(), Items()[item]);
    };
    program.GetMonitor().SetWindowHooks(hooks);
    // Low byte first: 78 56 34 12 is 0x12345678 for D20, and FF FF is 0xFFFF for D30.
    const std::array<quint8, 6> reply{0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF};
    // The reply must be read from the item its request began with, here item 2.
    cursor = 2;
    EXPECT_EQ(program.StoreMonitorReply(Class::Words, reply, 0, cursor, 3), 3);
    EXPECT_EQ(stored, (QList<int>{2, 3}));
    EXPECT_EQ(Operand(1, 0).value, 0x12345678u) << "the value also goes into the operand";
    EXPECT_EQ(Operand(1, 1).value, 0xFFFFu);
}

TEST_F(ILMonitorTest, WritePayloadsFollowTheItemsTypeAndDevice) {
    Line("LD\tX0.1", {{As::Device, DT_BOOL}});
    Line("MOV\tD0\tK1M0", {{As::Device, DT_INT32}, {As::Device, DT_INT16}});
    // The last D has no next word to hold a 32-bit value with.
    Line("DMOV\tD7999\tD2", {{As::Device, DT_INT32}, {As::Device, DT_INT16}});
    // Set before Build, since the payloads are made from the items and not from the operands.
    Operand(0, 0).setValue = 0xFF00;
    Operand(1, 0).setValue = 0x12345678;
    Operand(1, 1).setValue = 0xA5;
    Operand(2, 0).setValue = 0x12345678;
    Operand(2, 1).setValue = 0xBEEF;
    Build(0, 2);
    std::array<quint8, 8> buffer{};
    const struct {
        bool bit;
        // The item's index, not the program line. All five operands are devices, so the rows
        // simply count them in order.
        int row;
        OperandRef ref;
        const char* payload;
    } cases[] = {
        {true, 0, {0, 0}, "FF 00"},
        {true, 2, {1, 1}, "00 08 01 A5"},
        {false, 1, {1, 0}, "00 02 04 56 78 12 34"},  // two registers, low word first
        {false, 3, {2, 0}, "56 78"},                 // the low 16 bits only
        {false, 4, {2, 1}, "BE EF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        int length = 0;
        const CMem& device = Operand(c.ref.line, c.ref.operand).address;
        const quint16 address = c.bit ? program.BuildBitWriteRequest(buffer, length, c.row)
                                      : program.BuildWordWriteRequest(buffer, length, c.row);
        EXPECT_EQ(address, c.bit ? device.GetBitAddress() : device.GetWordAddress());
        EXPECT_EQ(Payload(buffer, length), TestSupport::Hex(c.payload));
    }
    // The difference behind the two 32-bit cases: D0 supports class 4 and gets both words, D7999
    // does not and gets only the low one.
    ASSERT_TRUE(Operand(1, 0).address.SupportsClass(4, *lib));
    ASSERT_FALSE(Operand(2, 0).address.SupportsClass(4, *lib));
}

TEST_F(ILMonitorTest, AnnotatesTheCheckedTextBehindEveryPolledOperand) {
    Line("LD\tX0.1", {{As::Device, DT_BOOL}});
    Line("MOV\tK5\tD10\t// copy", {{As::Constant, DT_INT16}, {As::Device, DT_INT16}});
    Line("ADD\tD1\tD2\tD3",
         {{As::Device, DT_INT16}, {As::Device, DT_INT16}, {As::Device, DT_INT16}});
    Operand(0, 0).value = 1;
    Operand(1, 1).value = 0xFFFF;  // -1
    Operand(2, 0).value = 7;
    Operand(2, 1).value = 255;
    // Changes the display of D2 alone; D1 and D3 stay decimal.
    ILMonitor::SetDisplayForm(program.GetIL(), {2, 1}, DF_HEX);
    Operand(2, 2).value = 262;

    const ILMonitor::OnlineText bit = ILMonitor::BuildOnlineLineText(program.GetIL().GetLine(0));
    EXPECT_EQ(bit.text, QStringLiteral("LD\tX0.1=ON"));
    const ILMonitor::OnlineText mov = ILMonitor::BuildOnlineLineText(program.GetIL().GetLine(1));
    // 0xFFFF in a signed 16-bit operand shows as -1, and the comment stays behind the value.
    EXPECT_EQ(mov.text, QStringLiteral("MOV\tK5\tD10=-1\t// copy")) << "no value for a constant";
    EXPECT_EQ(mov.operands[0].valueLength, 0);
    const ILMonitor::OnlineText add = ILMonitor::BuildOnlineLineText(program.GetIL().GetLine(2));
    const QString hex = FormatValueText(DT_INT16, DF_HEX, 255);
    EXPECT_EQ(add.text, QStringLiteral("ADD\tD1=7\tD2=%1\tD3=262").arg(hex));
    // The later operands moved right by the values inserted before them.
    EXPECT_EQ(add.operands[1].column, 9);
    EXPECT_EQ(add.operands[2].column, 9 + 3 + int(hex.size()) + 1);

    // A line changed since its check shows its own text, without values.
    program.GetIL().AppendToLine(0, QStringLiteral("\t// new"));
    const ILMonitor::OnlineText changed =
        ILMonitor::BuildOnlineLineText(program.GetIL().GetLine(0));
    EXPECT_EQ(changed.text, QStringLiteral("LD\tX0.1\t// new"));
    EXPECT_EQ(ILMonitor::OperandAt(changed, 4), -1);

    // Picking: the token and its value text belong to the operand, the
    // blanks between operands to none.
    const struct {
        int column, operand;
    } picks[] = {{0, -1},
                 {4, 0},
                 {7, 0},
                 {8, -1},
                 {9, 1},
                 {add.operands[2].End() - 1, 2},
                 {add.operands[2].End(), -1}};
    for (const auto& pick : picks)
        EXPECT_EQ(ILMonitor::OperandAt(add, pick.column), pick.operand) << pick.column;
}

TEST_F(ILMonitorTest, StringOperandsReadAsCharactersFromTheHighByte) {
    Line("ST\ts2\ts4\tD0", {{As::Temp, DT_STR2}, {As::Temp, DT_STR4}, {As::Device, DT_INT16}});
    const struct {
        int operand;
        quint32 value;
        const char* text;
    } cases[] = {
        {0, 0x4142, "AB"},       {0, 0x0042, "B"},      {0, 0, ""},
        {1, 0x41424344, "ABCD"}, {1, 0x00004344, "CD"}, {1, 0x00410042, "A\0B"},
    };
    for (const auto& c : cases) {
        Operand(0, c.operand).value = c.value;
        // This text holds a zero character, so its length has to be given; with -1 it would end
        // after the A.
        const QString expected = QString::fromLatin1(c.text, c.value == 0x00410042 ? 3 : -1);
        EXPECT_EQ(ILMonitor::ValueText(Operand(0, c.operand)), expected) << c.value;
    }
}

TEST_F(ILMonitorTest, OnlineCommandsFollowTheSelectedOperand) {
    Line("LD\tX0.1", {{As::Device, DT_BOOL}});
    Line("OUT\tY0.1", {{As::Device, DT_BOOL}});
    Line("MOV\tK5\tD10", {{As::Constant, DT_INT16}, {As::Device, DT_INT16}});
    Line("LD\ttmp", {{As::Temp, DT_BOOL}});
    Line("MOV\ttmp\tK1M0", {{As::Temp, DT_INT16}, {As::Device, DT_INT16}});
    const struct {
        OperandRef ref;
        // The expected answers of IsSetEnabled, IsForceEnabled, IsWriteEnabled,
        // IsDisplayFormEnabled and WritesWords, in that order.
        bool set, force, write, form, words;
    } cases[] = {
        {{0, 0}, true, true, false, false, false},   // X: kind 1
        {{1, 0}, true, false, false, false, false},  // Y: no force
        {{2, 0}, false, false, false, false, true},  // a constant
        {{2, 1}, false, false, true, true, true},
        {{3, 0}, false, false, false, false, false},  // a BOOL local
        {{4, 0}, false, false, false, true, true},    // a local: display form only
        {{4, 1}, false, false, true, true, false},    // a byte group is written as bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ref.line << "," << c.ref.operand);
        const ILOperand* operand = ILMonitor::Find(program.GetIL(), c.ref);
        ASSERT_NE(operand, nullptr);
        EXPECT_EQ(ILMonitor::IsSetEnabled(operand), c.set);
        EXPECT_EQ(ILMonitor::IsForceEnabled(operand), c.force);
        EXPECT_EQ(ILMonitor::IsWriteEnabled(operand), c.write);
        EXPECT_EQ(ILMonitor::IsDisplayFormEnabled(operand), c.form);
        EXPECT_EQ(ILMonitor::WritesWords(*operand), c.words);
    }
    EXPECT_FALSE(ILMonitor::IsSetEnabled(nullptr));
    // An operand or a line that does not exist gives null, and the enabling check above accepts
    // null and answers false.
    EXPECT_EQ(ILMonitor::Find(program.GetIL(), {0, 1}), nullptr);
    EXPECT_EQ(ILMonitor::Find(program.GetIL(), {9, 0}), nullptr);
}

TEST_F(ILMonitorTest, AStoredValueForAnOperandThatIsGoneChangesNothing) {
    Line("LD\tX0.1", {{As::Device, DT_BOOL}});
    Build(0, 0);
    MonitorItem item = Items()[0];
    item.currentValue = 1;
    item.ownerLink = ILMonitor::OwnerLink({0, 3});
    ILMonitor::StoreValue(program.GetIL(), item);
    item.ownerLink = ILMonitor::OwnerLink({5, 0});
    ILMonitor::StoreValue(program.GetIL(), item);
    EXPECT_EQ(Operand(0, 0).value, 0u);
    // With a link that fits, the same item does store its value, so the zero above comes from the
    // links.
    item.ownerLink = ILMonitor::OwnerLink({0, 0});
    ILMonitor::StoreValue(program.GetIL(), item);
    EXPECT_EQ(Operand(0, 0).value, 1u);
}

}  // namespace
