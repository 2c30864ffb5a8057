/*
 * Checks how ProjectOnline gives the monitored rows one common numbering: the visible rows of the
 * device table first, then the rows of the programs. Collecting addresses, storing replies and
 * building writes all use that numbering, so the tests place rows on both sides of the boundary
 * and check which side is served. FakeProgramRows stands in for the program group, and
 * ScriptedOnlineViews says which window is in front. The fixture loads the sample controller's
 * device library before a test adds rows, and a test must set the visible range before table rows
 * count.
 */
#include <gtest/gtest.h>

#include <array>

#include "SampleModel.h"
#include "common/GlobalObject.h"
#include "devtables/CMemMon.h"
#include "model/CInsLib.h"
#include "model/CMem.h"
#include "model/CMemLib.h"
#include "program/CProGro.h"
#include "program/CProgram.h"
#include "project/CData.h"
#include "project/OnlineViews.h"
#include "project/ProgramMonitorRows.h"
#include "project/ProjectOnline.h"

namespace {

using Slice = OnlineHost::Slice;

// Program rows: each a kind and an address (or slot number), as the program
// group would hold them.
class FakeProgramRows final : public ProgramMonitorRows {
public:
    // For the reply kinds, value keeps what Store last wrote, so a test can see which row a reply
    // reached.
    struct Row {
        Kind kind;
        quint16 address;
        quint32 value = 0;
    };
    std::vector<Row> rows;
    std::vector<int> firstBits;  // the bit offsets that bit replies came with
    int cleared = 0;
    int ended = 0;
    // The row as ProjectOnline passed it on, which shows whether the table's rows were subtracted
    // first.
    struct Write {
        bool bit;
        int row;
    };
    std::vector<Write> writes;

    // Device-monitor mode hides the programs entirely, so their rows drop out of the common
    // numbering.
    int GetMonitorRowCount(bool deviceMonitorMode) const override {
        return deviceMonitorMode ? 0 : int(rows.size());
    }
    // Walks on from cursor, skips rows of other kinds and writes up to maximum addresses: one byte
    // each for Temps and Io, two for the rest. The cursor is left on the next row to look at, so a
    // further call continues there.
    int Collect(Kind kind, std::span<quint8> buffer, int& cursor, int maximum,
                bool deviceMonitorMode) const override {
        if (deviceMonitorMode) return 0;
        const int width = kind == Kind::Temps || kind == Kind::Io ? 1 : 2;
        int n = 0;
        for (; cursor < int(rows.size()) && n < maximum; ++cursor) {
            const Row& row = rows[std::size_t(cursor)];
            if (row.kind != kind) continue;
            // Leaves before the cursor moves on, so a row that no longer fits is the first one of
            // the next request.
            if (std::size_t(width * (n + 1)) > buffer.size()) break;
            buffer[std::size_t(width * n)] = quint8(row.address);
            // The low byte goes first: 900 is 0x0384 and is stored as 0x84, 0x03. Address() in the
            // fixture reads it back in that order.
            if (width == 2) buffer[std::size_t(2 * n + 1)] = quint8(row.address >> 8);
            ++n;
        }
        return n;
    }
    // Gives the reply's values to the rows of this kind in the order in which Collect took their
    // addresses; both must skip the same rows, or values would land on the wrong ones. Returns how
    // many were used, which is less than count when the rows run out.
    int Store(Kind kind, std::span<const quint8> reply, int firstBit, int& cursor,
              int count) override {
        if (kind == Kind::Bits) firstBits.push_back(firstBit);
        int used = 0;
        for (; cursor < int(rows.size()) && used < count; ++cursor) {
            Row& row = rows[std::size_t(cursor)];
            if (row.kind != kind) continue;
            if (kind == Kind::Bits) {
                // Bits are counted from the lowest bit of the first byte. With firstBit 3 the
                // second value is bit 4, so 0b10110 gives 0 and then 1.
                const int bit = firstBit + used;
                row.value = (reply[std::size_t(bit / 8)] >> (bit % 8)) & 1;
            } else if (kind == Kind::Words) {
                row.value =
                    quint32(reply[std::size_t(2 * used)] | reply[std::size_t(2 * used + 1)] << 8);
            } else {
                // Bytes values lie one after the other. The remaining kinds advance four bytes per
                // value, and this fake keeps just the first of the four.
                row.value = reply[std::size_t(kind == Kind::Bytes ? used : 4 * used)];
            }
            ++used;
        }
        return used;
    }
    quint16 BuildWrite(bool bit, std::span<quint8> buffer, int& length, int row) const override {
        // The interface declares this method const, but the call has to be recorded. The cast is
        // allowed because the fixture's object is not itself const.
        const_cast<FakeProgramRows*>(this)->writes.push_back({bit, row});
        buffer[0] = 0xFF;
        buffer[1] = 0;
        length = 2;
        return rows[std::size_t(row)].address;
    }
    void ClearMonitorLists() override { ++cleared; }
    void EndMonitorAll() override { ++ended; }
};

// The test chooses the window in front through activeCode and reads refreshes afterwards. There
// are no monitor windows, and the password question is answered as cancelled.
class ScriptedOnlineViews final : public OnlineViews {
public:
    quint32 activeCode = 0;
    int refreshes = 0;
    MonitorRowView* DeviceMonitorView() override { return nullptr; }
    MonitorRowView* QZCanMonitorView() override { return nullptr; }
    quint32 ActiveElementCode() const override { return activeCode; }
    // A node other than -1, so that a test expecting -1 shows that ProjectOnline decided without
    // using this page's answer.
    int SdoPageNode(quint32) const override { return 4; }
    int DebugPageNode(quint32) const override { return 5; }
    void ShowNodeStates(quint32) override {}
    void ShowDeviceIdentity(quint32, quint8, quint8, quint16, quint16) override {}
    void ShowServoState(quint32, quint8, std::span<const quint8>) override {}
    void ShowReadValue(quint32, quint8, quint16) override {}
    void RefreshAfterComm() override { ++refreshes; }
    bool AskPlcPassword(QString*) override { return false; }
    void DownloadThenGoOnline() override {}
};

class ProjectOnlineRouting : public ::testing::Test {
protected:
    // A new project's: the sample controller and main program 0.
    void SetUp() override {
        // The library comes first: the device texts that AddRow parses belong to this controller.
        lib->Load(SampleController().GetIniPath());
        data->model = SampleController();
        ASSERT_TRUE(data->ProGro().CreateDefaultMainProgram(insLib));
    }
    // With DT_NONE the item keeps the type it got when it was added. A failed ASSERT leaves just
    // this helper and marks the test as failed.
    void AddRow(const QString& text, DataType type = DT_NONE) {
        CMem device;
        QString error;
        ASSERT_TRUE(device.Parse(text, &error)) << error.toStdString();
        MonitorItem& item = data->memMon.AddDevice(device);
        if (type != DT_NONE) item.SetDataType(type);
    }
    // Both ends count: 5 to 34 are 30 rows.
    void ShowTableRows(int first, int last) {
        data->memMon.firstVisibleRow = first;
        data->memMon.lastVisibleRow = last;
    }
    // Returns the number of addresses written and moves position to the row where the next request
    // goes on. Pass the same position again to continue, or set it to 0 to start another slice.
    int Collect(Slice slice, int& position, std::array<quint8, 64>& buffer) {
        qint32 cursor = position;
        const int n = online.CollectMonitorAddresses(slice, buffer, &cursor);
        position = cursor;
        return n;
    }
    static quint16 Address(const std::array<quint8, 64>& buffer, int i) {
        return quint16(buffer[std::size_t(2 * i)] | buffer[std::size_t(2 * i + 1)] << 8);
    }

    ScopedGlobal<CMemLib> lib;
    ScopedGlobal<CData> data;
    CInsLib insLib;
    ScriptedOnlineViews views;
    FakeProgramRows programs;
    bool deviceMonitor = false;
    // Declared last because it is built from the members above. The mode is passed as a function,
    // so a test can switch deviceMonitor midway and the next call sees it.
    ProjectOnline online{*data, views, [this] { return deviceMonitor; }, &programs};
};

TEST_F(ProjectOnlineRouting, NumbersTheVisibleRowsOfTheTableThenThePrograms) {
    EXPECT_EQ(online.GetLastMonitorIndex(), -1);
    // Eight bits to a byte address: i = 13 gives M1.5.
    for (int i = 0; i < 40; ++i)
        AddRow(QStringLiteral("M%1.%2").arg(i / 8).arg(i % 8));
    EXPECT_EQ(online.GetLastMonitorIndex(), -1) << "no visible range";
    ShowTableRows(5, 34);  // 30 rows
    programs.rows = {{ProgramMonitorRows::Kind::Bits, 900},
                     {ProgramMonitorRows::Kind::Words, 77},
                     {ProgramMonitorRows::Kind::Bits, 901}};
    // 30 visible table rows and 3 program rows make 33, so the last index is 32.
    EXPECT_EQ(online.GetLastMonitorIndex(), 32);
    EXPECT_EQ(online.GetMonitorTableBase(data->memMon), 0);

    std::array<quint8, 64> buffer{};
    int position = 0;
    // The buffer has room for 32 two-byte addresses, so it is the request's own limit that stops
    // at 26.
    EXPECT_EQ(Collect(Slice::Bits, position, buffer), 26);
    EXPECT_EQ(position, 26);
    CMem m;
    ASSERT_TRUE(m.Parse(QStringLiteral("M0.5")));
    // Index 0 is the first visible row, not the first row of the table: row 5 is M0.5.
    EXPECT_EQ(Address(buffer, 0), m.GetBitAddress());
    EXPECT_EQ(Collect(Slice::Bits, position, buffer), 6) << "4 table rows and 2 program rows";
    EXPECT_EQ(Address(buffer, 4), 900);
    EXPECT_EQ(Address(buffer, 5), 901);
    // Past the end of all 33 rows. The Words row between the two Bits rows was stepped over
    // without giving an address.
    EXPECT_EQ(position, 33);

    // Device-monitor mode: the programs have no rows.
    deviceMonitor = true;
    EXPECT_EQ(online.GetLastMonitorIndex(), 29);
}

TEST_F(ProjectOnlineRouting, GroupAndWideRowsTakeSeveralAddresses) {
    AddRow(QStringLiteral("K4M0"));
    AddRow(QStringLiteral("D10"), DT_INT32);
    AddRow(QStringLiteral("D20"));
    ShowTableRows(0, 2);
    std::array<quint8, 64> buffer{};
    int position = 0;
    // The K4M0 row alone gives four addresses that follow one another; the two D rows give none in
    // this slice.
    EXPECT_EQ(Collect(Slice::Bytes, position, buffer), 4);
    EXPECT_EQ(Address(buffer, 3), Address(buffer, 0) + 3);
    position = 0;
    // D10 as a 32-bit value takes two neighbouring word addresses and D20 takes one, which makes
    // 3.
    EXPECT_EQ(Collect(Slice::Words, position, buffer), 3);
    EXPECT_EQ(Address(buffer, 1), Address(buffer, 0) + 1);
}

TEST_F(ProjectOnlineRouting, SplitsABitReplyBetweenTheTableAndThePrograms) {
    for (int i = 0; i < 3; ++i)
        AddRow(QStringLiteral("M0.%1").arg(i));
    ShowTableRows(0, 2);
    programs.rows = {{ProgramMonitorRows::Kind::Bits, 900}, {ProgramMonitorRows::Kind::Bits, 901}};
    const std::array<quint8, 1> reply{0b10110};  // rows 0-2: 0 1 1, programs: 0 1
    online.StoreMonitorValues(Slice::Bits, reply, 0, 5);
    EXPECT_EQ(data->memMon.items[0].currentValue, 0u);
    EXPECT_EQ(data->memMon.items[1].currentValue, 1u);
    EXPECT_EQ(data->memMon.items[2].currentValue, 1u);
    // The programs get the same reply with a bit offset of 3, the number of bits the table used,
    // since a reply cannot be cut in the middle of a byte.
    EXPECT_EQ(programs.firstBits, std::vector<int>{3});
    EXPECT_EQ(programs.rows[0].value, 0u);
    EXPECT_EQ(programs.rows[1].value, 1u);

    // A reply that starts in the programs goes to them alone.
    programs.firstBits.clear();
    const std::array<quint8, 1> later{0b01};
    online.StoreMonitorValues(Slice::Bits, later, 3, 2);
    // Index 3 is the first program row, so the table takes nothing and the offset is back to 0.
    // The row's value was 0 before, so the 1 below must come from this reply.
    EXPECT_EQ(programs.firstBits, std::vector<int>{0});
    EXPECT_EQ(programs.rows[0].value, 1u);
}

TEST_F(ProjectOnlineRouting, SplitsAWordReplyByItsBytes) {
    AddRow(QStringLiteral("D1"));
    ShowTableRows(0, 0);
    programs.rows = {{ProgramMonitorRows::Kind::Words, 5}};
    const std::array<quint8, 4> reply{0x34, 0x12, 0x78, 0x56};
    // The table's one word uses the first two bytes, so the programs' part starts at the third.
    // Both words have their low byte first.
    online.StoreMonitorValues(Slice::Words, reply, 0, 2);
    EXPECT_EQ(data->memMon.items[0].currentValue, 0x1234u);
    EXPECT_EQ(programs.rows[0].value, 0x5678u);
}

TEST_F(ProjectOnlineRouting, VariableRequestsSkipTheTables) {
    AddRow(QStringLiteral("M0.0"));
    AddRow(QStringLiteral("M0.1"));
    ShowTableRows(0, 1);
    programs.rows = {{ProgramMonitorRows::Kind::Bits, 1}, {ProgramMonitorRows::Kind::Temps, 6}};
    std::array<quint8, 64> buffer{};
    int position = 0;
    // The table's two rows and the programs' Bits row are passed over, and the position still ends
    // behind all four rows. The address takes a single byte here.
    EXPECT_EQ(Collect(Slice::TempVars, position, buffer), 1);
    EXPECT_EQ(buffer[0], 6);
    EXPECT_EQ(position, 4);
}

TEST_F(ProjectOnlineRouting, WritesGoToTheSourceOfTheRow) {
    AddRow(QStringLiteral("D3"));
    ShowTableRows(0, 0);
    data->memMon.items[0].setValue = 0x0102;
    programs.rows = {{ProgramMonitorRows::Kind::Bits, 0x31}};
    std::array<quint8, 16> buffer{};
    int length = 0;
    CMem d3;
    ASSERT_TRUE(d3.Parse(QStringLiteral("D3")));
    EXPECT_EQ(online.BuildWriteRequest(false, buffer, &length, 0), d3.GetWordAddress());
    EXPECT_EQ(length, 2);
    // The value 0x0102 is written high byte first, the reverse of the order used for addresses and
    // replies.
    EXPECT_EQ(buffer[0], 0x01);
    EXPECT_EQ(buffer[1], 0x02);
    EXPECT_EQ(online.BuildWriteRequest(true, buffer, &length, 1), 0x31);
    ASSERT_EQ(programs.writes.size(), 1u);
    // Index 1 less the one visible table row gives program row 0.
    EXPECT_EQ(programs.writes[0].row, 0) << "relative to the first program row";
    // A negative row belongs to neither source. The length must go back to 0, or the 2 left by the
    // call before would look like data to send.
    EXPECT_EQ(online.BuildWriteRequest(true, buffer, &length, -1), 0);
    EXPECT_EQ(length, 0);
}

TEST_F(ProjectOnlineRouting, ResetAndEndOfTheDisplay) {
    AddRow(QStringLiteral("D3"));
    ShowTableRows(0, 0);
    // Both selections start on a real row, so the -1 afterwards is the work of the reset and not a
    // default.
    data->memMon.selectedRow = 0;
    data->selectedMonitorRow = 0;
    online.ResetMonitorRanges();
    EXPECT_EQ(data->selectedMonitorRow, -1);
    EXPECT_EQ(data->memMon.firstVisibleRow, -1);
    EXPECT_EQ(data->memMon.lastVisibleRow, -1);
    EXPECT_EQ(data->memMon.selectedRow, -1);
    EXPECT_EQ(programs.cleared, 1);
    online.EndOnlineDisplay();
    EXPECT_EQ(views.refreshes, 1);
    EXPECT_EQ(programs.ended, 1);
}

TEST_F(ProjectOnlineRouting, TheActiveProgramOnlyForAProgramWindow) {
    EXPECT_FALSE(online.ActiveProgram().has_value()) << "no window in front";
    // Creates a program with a given kind and number, since the number is part of the code by
    // which it is looked up later.
    const auto add = [&](ProgramKind kind, int number) {
        NewProgramSettings settings;
        settings.name = QStringLiteral("P%1").arg(number);
        settings.number = number;
        settings.language = PL_IL;
        return data->ProGro().CreateProgram(kind, settings, insLib, nullptr);
    };
    ASSERT_TRUE(add(PK_FUNCTION_BLOCK, 3));
    ASSERT_TRUE(add(PK_INTERRUPT, 5));
    // Program 0 was already created by SetUp; the first case below relies on it.
    ASSERT_TRUE(data->ProGro().GetProgramByCode(ProgramItemCode(PK_MAIN, 0)));
    // Each kind of program in front, with the scope and number its header carries.
    const struct {
        ProgramKind kind;
        int number;
        int scope;
    } cases[] = {{PK_MAIN, 0, 0}, {PK_FUNCTION_BLOCK, 3, 1}, {PK_INTERRUPT, 5, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        views.activeCode = ProgramItemCode(c.kind, c.number);
        const auto header = online.ActiveProgram();
        ASSERT_TRUE(header.has_value());
        EXPECT_EQ(header->scope, c.scope);
        EXPECT_EQ(header->number, c.number);
    }
    // The code is well formed, but block 4 was not created, so the kind of window alone is not
    // enough to give a header.
    views.activeCode = ProgramItemCode(PK_FUNCTION_BLOCK, 4);
    EXPECT_FALSE(online.ActiveProgram().has_value()) << "no such program";
    views.activeCode = ItemCode::kDeviceMonitor;
    EXPECT_FALSE(online.ActiveProgram().has_value());
    EXPECT_EQ(online.SdoPageNode(), -1) << "no QZ-CAN network";
}

TEST_F(ProjectOnlineRouting, AProgramsRowsFollowTheTablesAndTheProgramsBeforeIt) {
    auto add = [&](int number, int items) {
        NewProgramSettings settings;
        settings.name = QStringLiteral("P%1").arg(number);
        settings.number = number;
        settings.language = PL_IL;
        CProgram* program = data->ProGro().CreateProgram(PK_MAIN, settings, insLib, nullptr);
        EXPECT_TRUE(program);
        // The items stay empty because just their number matters for the rows that follow.
        for (int i = 0; i < items; ++i)
            program->GetMonitor().Items().append(MonitorItem());
        return program;
    };
    for (int i = 0; i < 4; ++i)
        AddRow(QStringLiteral("M0.%1").arg(i));
    ShowTableRows(1, 3);
    const CProgram* first = add(10, 3);
    const CProgram* second = add(11, 2);
    bool found = false;
    // Asks the group itself how many rows come before the first program, so the test does not
    // depend on what SetUp's main program adds.
    const int before = data->ProGro().GetMonitorRowBase(*first, 0, found);
    ASSERT_TRUE(found);
    EXPECT_EQ(online.GetProgramRowBase(*first), 3 + before);
    // The 3 visible table rows, the rows before the first program, and then that program's own 3
    // items.
    EXPECT_EQ(online.GetProgramRowBase(*second), 3 + before + 3);
    CProgram stranger;
    // A program outside the group has no rows in the numbering, and -1 cannot be mistaken for a
    // row index.
    EXPECT_EQ(online.GetProgramRowBase(stranger), -1);
    deviceMonitor = true;
    EXPECT_EQ(online.GetProgramRowBase(*first), -1) << "device-monitor mode polls no program";
}

}  // namespace
