/*
 * Tests how monitor requests over a whole program group reach single rows. The group numbers the
 * rows of its programs in one sequence, a program's visible variables before its body items.
 * Collecting starts at a cursor, takes rows of the wanted type, skips the others and moves the
 * cursor on. Storing a reply has to start at the same cursor, so that the values meet the rows
 * they were asked for. Writes address one row by its number.
 */
#include <QList>
#include <array>

#include "CompileFixture.h"
#include "common/GlobalObject.h"
#include "program/CProGro.h"

namespace {

// Programs whose bodies and variable panes publish monitor rows.
class MonitorRoutingTest : public CompileTest {
protected:
    CProgram& Add(ProgramKind kind, int number) {
        QString refusal;
        CProgram* program = group_.InsertProgram(NewProgram(kind, number), &refusal);
        EXPECT_NE(program, nullptr);
        return *program;
    }

    MonitorItem Device(QStringView text, DataType type) {
        MonitorItem item;
        EXPECT_TRUE(item.device.Parse(text, nullptr, memLib_));
        item.SetDataType(type);
        return item;
    }

    static MonitorItem Local(quint8 kind, quint16 number, DataType type) {
        MonitorItem item;
        item.device.SetKind(kind);
        item.device.SetNumber(number);
        item.SetDataType(type);
        return item;
    }

    // Bit items X0.0, X0.1, ... in the body's list.
    void AddBits(CProgram& program, int count, int first) {
        for (int i = 0; i < count; ++i) {
            const QString text = QStringLiteral("X%1.%2").arg((first + i) / 8).arg((first + i) % 8);
            program.GetMonitor().Items().append(Device(text, DT_BOOL));
        }
    }

    // An address takes two bytes, low byte first, so the 64-byte buffer holds up to 32.
    static QList<quint16> Addresses(const std::array<quint8, 64>& buffer, int count) {
        QList<quint16> addresses;
        for (int i = 0; i < count; ++i)
            addresses.append(quint16(buffer[2 * i] | (buffer[2 * i + 1] << 8)));
        return addresses;
    }

    // The range is half open: the item at index to is left out.
    static QList<quint16> BitAddresses(const CProgram& program, int from, int to) {
        QList<quint16> addresses;
        for (int i = from; i < to; ++i)
            addresses.append(program.GetMonitor().Items()[i].device.GetBitAddress());
        return addresses;
    }

    CProGro group_;
};

TEST_F(MonitorRoutingTest, ABitRequestSpansTwoProgramsInGlobalOrder) {
    // Rows 0 to 5 belong to main and rows 6 to 14 to block, whatever the order of insertion. The
    // D10 item at index 2 takes up a row although it is no bit.
    CProgram& block = Add(PK_FUNCTION_BLOCK, 0);  // after every main program
    CProgram& main = Add(PK_MAIN, 0);
    AddBits(main, 6, 0);
    AddBits(block, 8, 16);
    block.GetMonitor().Items().insert(2, Device(u"D10", DT_INT16));  // not a bit: skipped

    std::array<quint8, 64> buffer{};
    // From row 2 on, main gives its last four items. The other six come from the block, passing
    // over index 2, so its items 0, 1 and 3 to 6 are taken.
    int cursor = 2;
    const int count = group_.CollectBitAddresses(buffer, cursor, 10, false);
    ASSERT_EQ(count, 10);
    EXPECT_EQ(Addresses(buffer, count),
              BitAddresses(main, 2, 6) + BitAddresses(block, 0, 2) + BitAddresses(block, 3, 7));
    EXPECT_EQ(cursor, 6 + 7) << "left on the first item not taken";

    const int rest = group_.CollectBitAddresses(buffer, cursor, 10, false);
    EXPECT_EQ(Addresses(buffer, rest), BitAddresses(block, 7, 9));
    EXPECT_EQ(cursor, 6 + 9);
    EXPECT_EQ(group_.CollectBitAddresses(buffer, cursor, 10, false), 0);
}

TEST_F(MonitorRoutingTest, DeviceMonitorModeCollectsNothingFromPrograms) {
    CProgram& main = Add(PK_MAIN, 0);
    AddBits(main, 3, 0);
    std::array<quint8, 64> buffer{};
    int cursor = 0;
    // With true, the three rows added above count as none; the last check shows that they are
    // still there.
    EXPECT_EQ(group_.GetMonitorRowCount(true), 0);
    EXPECT_EQ(group_.CollectBitAddresses(buffer, cursor, 26, true), 0);
    EXPECT_EQ(group_.CollectTempNumbers(buffer, cursor, 12, true), 0);
    EXPECT_EQ(group_.GetMonitorRowCount(false), 3);
}

TEST_F(MonitorRoutingTest, VariableRowsGiveLocalNumbersAndTakeTheirValues) {
    CProgram& main = Add(PK_MAIN, 0);
    AddVar(main, VC_INTERNAL, DT_BOOL, QStringLiteral("Run"));
    AddVar(main, VC_INTERNAL, DT_INT16, QStringLiteral("Count"));
    // Both variables are visible and take rows 0 and 1, so X0.3 is row 2 and the local item row 3.
    main.GetVarList().SetVisibleRows(0, 1);
    main.GetMonitor().Items() = {Device(u"X0.3", DT_BOOL),
                                 Local(CMem::kLocalTempKind, 1, DT_INT16)};
    QList<int> shownVars;
    QList<int> shownItems;
    ProgramMonitor::WindowHooks hooks;
    hooks.rebuildItems = [] { return 1; };
    hooks.varValuesStored = [&](const QList<int>& rows) { shownVars += rows; };
    hooks.itemValueStored = [&](int item) { shownItems.append(item); };
    main.GetMonitor().SetWindowHooks(hooks);

    EXPECT_EQ(main.GetMonitorRowCount(), 4);
    bool found = false;
    // The base of part 1, the body, is 2 because the two variable rows come first.
    EXPECT_EQ(group_.GetMonitorRowBase(main, 1, found), 2);
    EXPECT_TRUE(found);

    std::array<quint8, 64> buffer{};
    int cursor = 0;
    ASSERT_EQ(group_.CollectTempNumbers(buffer, cursor, 12, false), 3);
    EXPECT_EQ(buffer[0], 0);  // slots of Run and Count, then the body's local
    EXPECT_EQ(buffer[1], 1);
    EXPECT_EQ(buffer[2], 1);
    // Three numbers, but four rows passed: X0.3 is no local variable and is skipped.
    EXPECT_EQ(cursor, 4);

    cursor = 0;
    ASSERT_EQ(group_.CollectBitAddresses(buffer, cursor, 26, false), 1) << "variables are skipped";
    EXPECT_EQ(Addresses(buffer, 1), BitAddresses(main, 0, 1));

    // Four bytes per value, low byte first: 34 12 00 00 is 0x1234. With the cursor back at 0, the
    // third value passes over the X0.3 row and lands in the body's local item.
    const quint8 reply[] = {1, 0, 0, 0, 0x34, 0x12, 0, 0, 7, 0, 0, 0};
    cursor = 0;
    EXPECT_EQ(group_.StoreTempValues(reply, cursor, 3), 3);
    EXPECT_EQ(main.GetVarList().GetCurrentVars()[0].value, 1u);
    EXPECT_EQ(main.GetVarList().GetCurrentVars()[1].value, 0x1234u);
    EXPECT_EQ(main.GetMonitor().Items()[1].currentValue, 7u);
    EXPECT_EQ(shownVars, (QList<int>{0, 1}));
    EXPECT_EQ(shownItems, QList<int>{1});

    // Bit 2 of 0x04 is set and the call starts reading at bit 2, so X0.3 becomes 1; reading from
    // bit 0 would give 0.
    const quint8 bits[] = {0x04};
    cursor = 0;
    EXPECT_EQ(group_.StoreBitValues(bits, 2, cursor, 1), 1);
    EXPECT_EQ(main.GetMonitor().Items()[0].currentValue, 1u);

    EXPECT_EQ(main.RefreshMonitorList(), 3) << "the body's item 1 after two variable rows";
    group_.ClearMonitorLists();
    EXPECT_EQ(main.GetMonitorRowCount(), 0);
}

TEST_F(MonitorRoutingTest, WritesReachBodyItemsOnly) {
    // The word payload asks the device-kind table for the word width.
    GlobalInstallation<CMemLib> table(&memLib_);
    CProgram& main = Add(PK_MAIN, 0);
    AddVar(main, VC_INTERNAL, DT_BOOL, QStringLiteral("Run"));
    main.GetVarList().SetVisibleRows(0, 0);
    CProgram& block = Add(PK_FUNCTION_BLOCK, 2);
    block.GetMonitor().Items() = {Device(u"Y0.1", DT_BOOL), Device(u"D20", DT_INT16)};
    block.GetMonitor().Items()[0].setValue = 1;
    block.GetMonitor().Items()[1].setValue = 0x0102;

    std::array<quint8, CMemMon::kWriteBufferBytes> payload{};
    // Starts at -1, so the 0 expected for a refused row shows that the call wrote it.
    int length = -1;
    EXPECT_EQ(group_.BuildBitWriteRequest(payload, length, 0), 0) << "a variable row";
    EXPECT_EQ(length, 0);
    EXPECT_EQ(group_.BuildBitWriteRequest(payload, length, 1),
              block.GetMonitor().Items()[0].device.GetBitAddress());
    EXPECT_EQ(length, 2);
    // A set bit is sent as FF, not as its value 1.
    EXPECT_EQ(payload[0], 0xFF);
    EXPECT_EQ(group_.BuildWordWriteRequest(payload, length, 2),
              block.GetMonitor().Items()[1].device.GetWordAddress());
    EXPECT_EQ(length, 2);
    // The word 0x0102 goes out high byte first, the reverse of the collected addresses, and
    // overwrites the FF left from the bit request.
    EXPECT_EQ(payload[0], 0x01);
    EXPECT_EQ(payload[1], 0x02);
    EXPECT_EQ(group_.BuildWordWriteRequest(payload, length, 3), 0) << "past the last row";
}

}  // namespace
