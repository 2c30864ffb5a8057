/*
 * Exercises the local variable table of a program: editing rows with undo, their order and limits,
 * the views derived from them (temp slots, pins, monitor buffers, search hits) and the stored
 * record. The table keeps a bounded list of states; an accepted edit adds one and a refused AddVar
 * adds none, which is why several tests count snapshots. Table gives a reset table with one state,
 * and TableOf fills that state directly. Rows are addressed by position, so a sort, move or delete
 * changes which variable a row number means.
 */
#include <gtest/gtest.h>

#include <QtEndian>

#include "model/ModelLibraries.h"

#include "DeviceTableFixture.h"
#include "RecordTestSupport.h"
#include "TestSupport.h"
#include "model/CKeywordLib.h"
#include "output/OutputList.h"
#include "program/CVarList.h"
#include "program/ProgramTexts.h"

namespace {

CVarList Table() {
    CVarList table;
    table.Reset();
    return table;
}

// Comment, selection and value keep their defaults, so a test sets them only where it checks them.
VarRecord Var(const char* name, quint8 varClass, quint8 type) {
    VarRecord record;
    record.name = QString::fromUtf8(name);
    record.varClass = varClass;
    record.type = type;
    return record;
}

// A table holding exactly these records in this order.
CVarList TableOf(const QList<VarRecord>& records) {
    CVarList table = Table();
    // Written straight into the current state, past the snapshot, sorting and limit checks of the
    // normal edits. This allows repeated names and unsorted rows, and leaves the snapshot count at
    // 1.
    table.CurrentVarsForUpdate() = records;
    return table;
}

QStringList Names(const CVarList& table) {
    QStringList names;
    for (const VarRecord& record : table.GetCurrentVars())
        names.append(record.name);
    return names;
}

}  // namespace

TEST(CVarList, NewVariablesTakeTheSmallestFreeNumber) {
    CVarList table = Table();
    QString error;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(table.AddVar(VC_INPUT, &error));
    EXPECT_EQ(Names(table), (QStringList{"EL1", "EL2", "EL3"}));
    // Frees number 2 while 3 stays in use, so the next input fills the gap as EL2 instead of
    // becoming EL4. It still goes behind EL3, since the number plays no part in the order of rows.
    table.DeleteRows({1});
    EXPECT_TRUE(table.GetCurrentVars()[1].selected);  // EL3 took EL2's place
    ASSERT_TRUE(table.AddVar(VC_INPUT, &error));
    EXPECT_EQ(Names(table), (QStringList{"EL1", "EL3", "EL2"}));
    ASSERT_TRUE(table.AddVar(VC_INTERNAL, &error));
    EXPECT_EQ(Names(table).last(), QStringLiteral("L1"));
    // Adding a row must move the selection to a single row; the one selected by the delete may not
    // stay selected beside it.
    int selected = 0;
    for (const VarRecord& record : table.GetCurrentVars())
        selected += record.selected ? 1 : 0;
    EXPECT_EQ(selected, 1);
    // Case is ignored when looking for clashes, so el1 to el3 are taken by EL1 to EL3. The result
    // keeps the spelling asked for.
    EXPECT_EQ(table.MakeUniqueName(QStringLiteral("el")), QStringLiteral("el4"));
}

TEST(CVarList, RecordsStandInTheTwelveGroups) {
    // Twelve is four classes times three types. Classes run input, in-out, output, internal, and
    // inside each the types run BOOL, INT16, INT32. Records of one group keep their relative
    // order, as i1 and i1b show.
    CVarList table = TableOf({Var("t32", VC_INTERNAL, DT_INT32), Var("o1", VC_OUTPUT, DT_BOOL),
                              Var("tb", VC_INTERNAL, DT_BOOL), Var("io16", VC_INOUT, DT_INT16),
                              Var("i32", VC_INPUT, DT_INT32), Var("i1", VC_INPUT, DT_BOOL),
                              Var("i1b", VC_INPUT, DT_BOOL), Var("o16", VC_OUTPUT, DT_INT16),
                              Var("io1", VC_INOUT, DT_BOOL), Var("t16", VC_INTERNAL, DT_INT16)});
    table.Sort();
    EXPECT_EQ(Names(table),
              (QStringList{"i1", "i1b", "i32", "io1", "io16", "o1", "o16", "tb", "t16", "t32"}));
    // A type change alone leaves the record in place until the next sort.
    table.SetVarType(DT_INT16, 0);
    EXPECT_EQ(Names(table).front(), QStringLiteral("i1"));
    table.Sort();
    EXPECT_EQ(Names(table).mid(0, 3), (QStringList{"i1b", "i1", "i32"}));
    // The table offers only BOOL, INT16 and INT32.
    table.SetVarType(DT_REAL32, 0);
    EXPECT_EQ(table.GetCurrentVars()[0].type, DT_BOOL);
}

TEST(CVarList, ThirtyStatesAreKept) {
    CVarList table = Table();
    // An edit aimed at a missing row must not add a state, or undo would gain steps that change
    // nothing.
    for (int i = 0; i < 35; ++i)
        table.SetVarComment(QString::number(i), 0);  // no row yet: nothing happens
    EXPECT_EQ(table.GetSnapshotCount(), 1);
    QString error;
    ASSERT_TRUE(table.AddVar(VC_INTERNAL, &error));
    // AddVar made a second state, and 34 comments bring the total to 36. The cap of 30 drops the
    // oldest six: the empty table, the row without a comment, and comments 0 to 3. The 29 undos
    // therefore end on comment 4.
    for (int i = 0; i < 34; ++i)
        table.SetVarComment(QString::number(i), 0);
    EXPECT_EQ(table.GetSnapshotCount(), 30);
    int undone = 0;
    while (table.CanUndo()) {
        table.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, 29);
    EXPECT_EQ(table.GetCurrentVars()[0].comment, QStringLiteral("4"));
}

TEST(CVarList, UndoBringsDeletedRowsBackAndAnEditDropsRedo) {
    CVarList table = TableOf({Var("a", VC_INTERNAL, DT_BOOL), Var("b", VC_INTERNAL, DT_BOOL),
                              Var("c", VC_INTERNAL, DT_BOOL)});
    // Both row numbers refer to the table before the call, and the two deletions form one state,
    // so a single Undo brings a and c back.
    table.DeleteRows({0, 2});
    EXPECT_EQ(Names(table), QStringList{"b"});
    table.Undo();
    EXPECT_EQ(Names(table), (QStringList{"a", "b", "c"}));
    EXPECT_TRUE(table.CanRedo());
    // An edit after an Undo replaces the undone states, so the delete can no longer be redone.
    table.MoveDown(0);
    EXPECT_EQ(Names(table), (QStringList{"b", "a", "c"}));
    EXPECT_FALSE(table.CanRedo());
    table.MoveUp(2);
    EXPECT_EQ(Names(table), (QStringList{"b", "c", "a"}));
    // Two moves were made since the delete was undone, so two steps lead back to the starting
    // order.
    table.Undo();
    table.Undo();
    EXPECT_EQ(Names(table), (QStringList{"a", "b", "c"}));
}

TEST(CVarList, LimitsRefuseAndChangeNothing) {
    // Inputs, outputs and in-outs share one limit of eight, so eight in-outs leave no room for an
    // output. Internal variables have a limit of their own.
    const struct {
        QList<VarRecord> start;
        VarClass added;
        QStringView message;
    } cases[] = {
        {QList<VarRecord>(8, Var("io", VC_INOUT, DT_BOOL)), VC_OUTPUT, ProgramTexts::kIoVarLimit},
        {QList<VarRecord>(CVarList::kMaxTempVars, Var("t", VC_INTERNAL, DT_INT16)), VC_INTERNAL,
         ProgramTexts::kTempVarLimit},
    };
    for (const auto& c : cases) {
        CVarList table = TableOf(c.start);
        QString error;
        EXPECT_FALSE(table.AddVar(c.added, &error));
        EXPECT_EQ(error, c.message.toString());
        // A refused add may not leave a snapshot behind, or Undo would offer a step without
        // effect.
        EXPECT_EQ(table.GetSnapshotCount(), 1);
        EXPECT_EQ(table.GetCurrentVars().size(), c.start.size());
    }
    // Class changes meet the same limits.
    CVarList table = TableOf(QList<VarRecord>(8, Var("io", VC_INPUT, DT_BOOL)) +
                             QList<VarRecord>{Var("t", VC_INTERNAL, DT_BOOL)});
    QString error;
    // Row 8 is the internal t, which would become the ninth io variable. Turning row 0 from input
    // to output keeps the total at eight and passes; making row 0 internal brings it down to
    // seven.
    EXPECT_FALSE(table.SetVarClass(VC_OUTPUT, 8, &error));
    EXPECT_EQ(error, ProgramTexts::kIoVarLimit.toString());
    EXPECT_TRUE(table.SetVarClass(VC_OUTPUT, 0, &error));  // among io classes
    EXPECT_TRUE(table.SetVarClass(VC_INTERNAL, 0, &error));
    EXPECT_EQ(table.CountIoVars(), 7);
    EXPECT_EQ(table.GetCurrentVars().last().varClass, VC_INTERNAL);
}

TEST(CVarList, PastingTakesWhatFitsAndRenamesClashes) {
    CVarList table = TableOf(QList<VarRecord>{Var("Speed", VC_INTERNAL, DT_BOOL)} +
                             QList<VarRecord>(6, Var("x", VC_INPUT, DT_BOOL)));
    table.Sort();
    QString error;
    // Six inputs leave room for two more, so p1 and p2 are taken and p3 and p4 are not. The result
    // is false because something was left out, yet the internal speed at the end of the list is
    // still merged.
    EXPECT_FALSE(table.MergePasted(
        {Var("p1", VC_INPUT, DT_BOOL), Var("p2", VC_INPUT, DT_BOOL), Var("p3", VC_INPUT, DT_BOOL),
         Var("p4", VC_INPUT, DT_BOOL), Var("speed", VC_INTERNAL, DT_INT32)},
        &error));
    EXPECT_EQ(error, ProgramTexts::kIoVarLimit.toString());
    EXPECT_EQ(table.CountIoVars(), 8);
    // p1 and p2 join the end of the inputs, ahead of the internal rows. The pasted speed clashes
    // with Speed once case is ignored and becomes speed1.
    EXPECT_EQ(Names(table).mid(6), (QStringList{"p1", "p2", "Speed", "speed1"}));
    // The whole paste is one state, so one Undo takes it back.
    EXPECT_EQ(table.GetSnapshotCount(), 2);
}

TEST(CVarList, SlotsCountsAndPins) {
    CVarList table = TableOf({Var("in1", VC_INPUT, DT_BOOL), Var("in2", VC_INPUT, DT_INT32),
                              Var("out1", VC_OUTPUT, DT_INT16), Var("a", VC_INTERNAL, DT_BOOL),
                              Var("b", VC_INTERNAL, DT_BOOL), Var("c", VC_INTERNAL, DT_INT16),
                              Var("d", VC_INTERNAL, DT_INT32)});
    EXPECT_EQ(table.CountIoVars(), 3);
    EXPECT_EQ(table.CountTempVars(), 4);
    EXPECT_EQ(table.CountTempVarsOfType(DT_BOOL), 2);
    EXPECT_EQ(table.CountVarsOfClass(VC_OUTPUT), 1);
    // Slots number the internal variables from 0 in row order, across types; io rows have none and
    // give -1.
    const int expectedSlots[] = {-1, -1, -1, 0, 1, 2, 3};
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(table.GetTempSlot(row), expectedSlots[row]) << row;

    // Pin names come from the class and the position in it, not from the variable: the in-out x
    // below becomes InOut1. In the flags the type is shifted left by 2, and the lowest two bits
    // are 0 for an input, 1 for an output and 2 for an in-out. Inputs also carry 0x40, the
    // difference between 0x03C0 and 0x0380.
    const QList<OperandSpec> pins = table.BuildPinList();
    ASSERT_EQ(pins.size(), 3);
    EXPECT_EQ(pins[0].name, QStringLiteral("In1"));
    EXPECT_EQ(pins[1].name, QStringLiteral("In2"));
    EXPECT_EQ(pins[2].name, QStringLiteral("Out1"));
    EXPECT_EQ(pins[0].flags, 0x03C0);                        // input BOOL, constant allowed
    EXPECT_EQ(pins[1].flags, 0x03C0 | (DT_INT32 << 2));      // input INT32
    EXPECT_EQ(pins[2].flags, 0x0380 | (DT_INT16 << 2) | 1);  // output INT16
    // The order of the kinds is part of the check, since QList compares element by element.
    EXPECT_EQ(pins[0].deviceKinds, (QList<quint8>{1, 2, 3, 4, 7, 8, 9}));
    EXPECT_EQ(pins[2].deviceKinds, (QList<quint8>{1, 2, 3, 4, 5, 6, 8, 7, 10, 12, 11, 13}));

    CVarList inOut = TableOf({Var("x", VC_INOUT, DT_INT32)});
    EXPECT_EQ(inOut.BuildPinList()[0].name, QStringLiteral("InOut1"));
    EXPECT_EQ(inOut.BuildPinList()[0].flags, 0x0380 | (DT_INT32 << 2) | 2);
}

TEST(CVarList, UploadBuildersNameAndTypeTheVariables) {
    CVarList table = Table();
    // Two inputs and one output share the EL numbering. Read in pairs of bits from the low end,
    // 0x2D gives 1, 3, 2, in line with the expected BOOL, INT32, INT16. The last three arguments
    // count temps by type: one BOOL, no INT16, two INT32.
    table.BuildFbVarsForUpload(2, 0, 1, 0x2D, 1, 0, 2);
    EXPECT_EQ(Names(table), (QStringList{"EL1", "EL2", "EL3", "L1", "L2", "L3"}));
    const QList<VarRecord>& vars = table.GetCurrentVars();
    const quint8 types[] = {DT_BOOL, DT_INT32, DT_INT16, DT_BOOL, DT_INT32, DT_INT32};
    const quint8 classes[] = {VC_INPUT, VC_INPUT, VC_OUTPUT, VC_INTERNAL, VC_INTERNAL, VC_INTERNAL};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(vars[i].type, types[i]) << i;
        EXPECT_EQ(vars[i].varClass, classes[i]) << i;
    }
    // The built table is a starting state, with nothing to undo.
    EXPECT_EQ(table.GetSnapshotCount(), 1);
    // Replaces the whole table, so the EL variables are gone. From here on the rows are fetched
    // anew instead of through vars, which refers to the earlier list.
    table.BuildTempsForUpload(1, 1, 1);
    EXPECT_EQ(Names(table), (QStringList{"L1", "L2", "L3"}));
    EXPECT_EQ(table.GetCurrentVars()[1].type, DT_INT16);
}

TEST(CVarList, VisibleRowsArePackedAndFilled) {
    CVarList table = TableOf({Var("i", VC_INPUT, DT_BOOL), Var("o", VC_OUTPUT, DT_BOOL),
                              Var("a", VC_INTERNAL, DT_BOOL), Var("b", VC_INTERNAL, DT_INT16)});
    EXPECT_EQ(table.GetVisibleCount(), 0);
    // Both ends belong to the range: rows 1 to 3 are o, a and b, while i stays out of view.
    table.SetVisibleRows(1, 3);
    EXPECT_EQ(table.GetVisibleCount(), 3);
    quint8 buffer[4] = {};
    int cursor = 0;
    // The bytes written are temp slots, 0 for a and 1 for b, not row numbers. The cursor ends at 3
    // though two bytes were written, so it follows rows and is reset before each new walk.
    EXPECT_EQ(table.PackVisibleTemps(buffer, cursor, 12), 2);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[1], 1);
    EXPECT_EQ(cursor, 3);
    cursor = 0;
    EXPECT_EQ(table.PackVisibleIo(buffer, cursor, 12), 1);
    // o is the second io variable, so its number is 1 even though i is not visible.
    EXPECT_EQ(buffer[0], 1);
    // Two little-endian 32-bit values, 1 and 0x102. They go to the visible temps in order, passing
    // over o, and the result lists the table rows that were filled.
    const QByteArray values = TestSupport::Hex("01 00 00 00 02 01 00 00");
    cursor = 0;
    const QList<int> rows =
        table.StoreTempValues(reinterpret_cast<const quint8*>(values.constData()), cursor, 2);
    EXPECT_EQ(rows, (QList<int>{2, 3}));
    EXPECT_EQ(table.GetCurrentVars()[3].value, 0x102u);
}

// GoogleTest makes a new fixture object for each test, so keywords loaded in one test do not reach
// the next.
class CVarListNames : public DeviceTableTest {
protected:
    ScopedGlobal<CKeywordLib> keywords;
};

TEST_F(CVarListNames, ValidateNameTable) {
    keywords->LoadText(QStringLiteral("VAR\n"));
    CVarList table =
        TableOf({Var("Speed", VC_INTERNAL, DT_BOOL), Var("Pos", VC_INTERNAL, DT_BOOL)});
    // row is the row being renamed, whose own name is no clash: speed is fine for row 0, but SPEED
    // is refused for row 1. With -1 no row is exempt, so speed is refused there too. The last
    // three names fail in turn on a leading digit, on the keyword loaded above and on being a
    // device.
    const struct {
        QString name;
        int row;
        QStringView error;
    } cases[] = {
        {"speed", 0, {}},
        {"SPEED", 1, ProgramTexts::kVarExists},
        {"speed", -1, ProgramTexts::kVarExists},
        {"Other", -1, {}},
        {"1abc", 0, ProgramTexts::kInvalidVarName},
        {"VAR", 0, ProgramTexts::kInvalidVarName},
        {"D0", 0, ProgramTexts::kInvalidVarName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QString error;
        const CInsLib insLib;
        EXPECT_EQ(
            table.ValidateName(c.name, c.row, ModelLibraries{*lib, insLib, *keywords}, &error),
            c.error.isEmpty());
        EXPECT_EQ(error, c.error.toString());
    }
}

TEST(CVarList, FindInTableWritesOneHitPerField) {
    ScopedGlobal<OutputList> output;
    VarRecord record = Var("Speed", VC_INTERNAL, DT_BOOL);
    record.comment = QStringLiteral("speed of axis");
    CVarList table = TableOf({Var("x", VC_INTERNAL, DT_BOOL), record});
    // The name and the comment of the second row both hold the text, and each gives a line of its
    // own. With these arguments speed also finds Speed.
    EXPECT_EQ(table.FindInTable(QStringLiteral("speed"), false, true, QStringLiteral("FB7"), 0x87,
                                true, *output),
              2);
    ASSERT_EQ(output->Count(), 2);
    // The text counts rows from 1 and locator.index from 0, so 行2 and index 1 are the same row.
    EXPECT_EQ(output->Line(0).text, QStringLiteral("FB7    局部变量表 行2     字串:  Speed"));
    ASSERT_TRUE(output->Line(1).locator.has_value());
    const MsgLocator locator = *output->Line(1).locator;
    EXPECT_EQ(locator.kind, MsgLocator::kFindHit);
    EXPECT_EQ(locator.program, 0x87);
    EXPECT_EQ(locator.part, 0);
    EXPECT_EQ(locator.index, 1);
    EXPECT_EQ(output->Line(1).image, kImageFindHit);
    EXPECT_EQ(table.GetTableHeight(1.5), 48);
}

// --- record ----------------------------------------------------------------------

namespace {

QByteArray StoreTable(CVarList& table) {
    return RecordTest::Store([&](Archive& ar) { table.Serialize(ar); });
}

}  // namespace

TEST(CVarListRecord, WritesReadsAndWritesTheSameBytes) {
    VarRecord a = Var("速度", VC_INPUT, DT_INT16);
    a.comment = QStringLiteral("comment");
    a.selected = true;
    a.value = 99;  // monitored values are not saved
    CVarList table = TableOf({a, Var("L1", VC_INTERNAL, DT_INT32)});
    // Gives the source a second state; the loaded table has one, since only the current state is
    // stored.
    table.PushSnapshot();
    const QByteArray bytes = StoreTable(table);
    // Two bytes of version, then a four-byte count of records.
    EXPECT_EQ(bytes.left(6), TestSupport::Hex("20 00 02 00 00 00"));
    CVarList loaded;
    bool all = false;
    ASSERT_TRUE(RecordTest::Load(
        bytes, [&](Archive& ar) { loaded.Serialize(ar); }, nullptr, &all));
    EXPECT_TRUE(all);
    EXPECT_EQ(loaded.GetSnapshotCount(), 1);
    EXPECT_EQ(loaded.GetCurrentIndex(), 0);
    ASSERT_EQ(loaded.GetCurrentVars().size(), 2);
    EXPECT_EQ(loaded.GetCurrentVars()[0].name, a.name);
    EXPECT_EQ(loaded.GetCurrentVars()[0].comment, a.comment);
    EXPECT_TRUE(loaded.GetCurrentVars()[0].selected);
    EXPECT_EQ(loaded.GetCurrentVars()[0].value, 0u);
    EXPECT_EQ(StoreTable(loaded), bytes);
}

TEST(CVarListRecord, DamagedRecordsFailWithTheMessageAndLeaveTheTable) {
    CVarList table = TableOf({Var("a", VC_OUTPUT, DT_BOOL), Var("b", VC_INTERNAL, DT_INT16)});
    const QByteArray bytes = StoreTable(table);
    // Shared by all failing loads below, so rows left behind by one would show up in the later
    // checks.
    CVarList target = TableOf({Var("keep", VC_INTERNAL, DT_BOOL)});
    const auto read = [&](Archive& ar) { target.Serialize(ar); };
    const auto unchanged = [&] { return Names(target) == QStringList{"keep"}; };

    // Another version fails the read with the table's message.
    QByteArray badVersion = bytes;
    badVersion[0] = 0x21;
    QString error;
    EXPECT_FALSE(RecordTest::Load(badVersion, read, &error));
    EXPECT_EQ(error, ProgramTexts::kVarListReadError.toString());
    EXPECT_TRUE(unchanged());
    // A count of 0x7FFFFFFF with no records behind it must end as a failed read.
    EXPECT_FALSE(RecordTest::Load(TestSupport::Hex("20 00 FF FF FF 7F"), read));
    RecordTest::ExpectEveryTruncationFails(bytes, read, unchanged);
}

TEST(CVarListRecord, AVariableWithoutAGroupIsLeftOutAndNamed) {
    // The record to be damaged stands in the middle, so a and c show that reading goes on at the
    // right place after it.
    CVarList table = TableOf({Var("a", VC_OUTPUT, DT_BOOL), Var("b", VC_INTERNAL, DT_INT16),
                              Var("c", VC_INTERNAL, DT_INT32)});
    const QByteArray bytes = StoreTable(table);
    // The class of the middle record "b" follows its name and empty comment.
    const qsizetype middleAt = bytes.indexOf(RecordTest::Store([](Archive& ar) {
        // Encoded, "b" takes six bytes (FF FE FF, the length 1 and two for the character) and the
        // empty comment four, which is the 6 + 4 below. The class fills four bytes and the type
        // follows at middleAt + 4.
        ar.WriteString(QStringLiteral("b"));
        ar.WriteString(QString());
    })) + 6 + 4;
    // DT_INT8 has a wording of its own, while the other types are named by number. 0x1234 is
    // reported as 4660, so the value is not cut to its low byte 0x34 before it is judged.
    const struct {
        qsizetype at;
        quint32 value;
        QString what;
    } cases[] = {
        {middleAt + 4, DT_INT8, QStringLiteral("字节装置")},
        {middleAt + 4, DT_REAL32, QStringLiteral("数据类型%1").arg(int(DT_REAL32))},
        {middleAt + 4, 0x1234, QStringLiteral("数据类型4660")},
        {middleAt, 4, QStringLiteral("变量类别4")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        QByteArray changed = bytes;
        QByteArray value(4, 0);
        qToLittleEndian(c.value, value.data());
        // Four bytes replace four, so the layout stays intact and only this field is out of range.
        changed.replace(c.at, 4, value);
        CVarList target = TableOf({Var("keep", VC_INTERNAL, DT_BOOL)});
        QList<CVarList::DroppedVar> dropped;
        bool all = false;
        ASSERT_TRUE(RecordTest::Load(
            changed, [&](Archive& ar) { target.Serialize(ar, &dropped); }, nullptr, &all));
        EXPECT_TRUE(all) << "the left-out record is read whole";
        EXPECT_EQ(Names(target), (QStringList{"a", "c"}));
        ASSERT_EQ(dropped.size(), 1);
        // The program title comes from the caller; the dropped entry adds the variable's name and
        // the reason.
        EXPECT_EQ(dropped[0].Describe(QStringLiteral("MPG0: 主程序")),
                  QStringLiteral("MPG0: 主程序: 已删除变量表不支持的局部变量b(%1)").arg(c.what));
    }
}
