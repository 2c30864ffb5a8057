/*
 * CProGro holds the programs of a project in one list per kind, and these tests cover its sorting,
 * limits, lookups, deletion rule and record. Programs are made by Add, owned by the group and
 * found by number, by position in a list, by a global index or by an item code, which must not be
 * mixed up. Two tests follow data that crosses programs: the variable table shared by main
 * programs and the function blocks published as instructions. The record tests load into a second
 * group, which a failed load must leave unchanged.
 */
#include <gtest/gtest.h>

#include "RecordTestSupport.h"
#include "TestSupport.h"
#include "common/Md5Digest.h"
#include "model/CInsLib.h"
#include "model/DevTypeInfo.h"
#include "program/CProGro.h"
#include "program/ProgramTexts.h"

namespace {

// An empty library is enough to create, store and load the programs here; the test that publishes
// function blocks fills one of its own.
const CInsLib kInsLib;

const DevTypeInfo kProject = [] {
    DevTypeInfo model;
    model.name = QStringLiteral("ZK100");
    model.code1 = 3;
    model.code2 = 7;
    return model;
}();

// The name carries a blank at each end to show the trimming. The result is null when the group
// refuses; otherwise the group keeps ownership and the pointer dies with the program.
CProgram* Add(CProGro& group, ProgramKind kind, int number, int language = PL_IL) {
    NewProgramSettings settings;
    settings.name = QStringLiteral(" P%1 ").arg(number);
    settings.number = number;
    settings.language = language;
    return group.CreateProgram(kind, settings, kInsLib, nullptr);
}

// Keeps the order of the list, so comparing the result also checks the sorting.
QList<int> Numbers(const CProGro& group, ProgramKind kind) {
    QList<int> numbers;
    for (const auto& program : group.GetList(kind))
        numbers.append(program->number);
    return numbers;
}

QByteArray StoreGroup(CProGro& group) {
    return RecordTest::Store([&](Archive& ar) { group.Serialize(ar, kProject, kInsLib); });
}

}  // namespace

TEST(CProGro, ListsStaySortedByNumber) {
    CProGro group;
    for (int n : {5, 2, 9})
        ASSERT_TRUE(Add(group, PK_MAIN, n));
    EXPECT_EQ(Numbers(group, PK_MAIN), (QList<int>{2, 5, 9}));
    EXPECT_EQ(group.GetProgram(5, PK_MAIN)->name, QStringLiteral("P5"));  // trimmed
    // Renumbering through the properties re-sorts the list.
    ProgramProperties edited = group.GetProgram(9, PK_MAIN)->GetProperties();
    edited.number = 1;
    // The program is looked up by its old number 9, while the new number comes with the edited
    // properties.
    const ProgramProperties::Change change = group.ApplyProperties(9, PK_MAIN, edited);
    EXPECT_TRUE(change.changed);
    EXPECT_TRUE(change.numberChanged);
    EXPECT_EQ(Numbers(group, PK_MAIN), (QList<int>{1, 2, 5}));
    EXPECT_FALSE(group.ApplyProperties(9, PK_MAIN, edited).modified);  // no such program now
}

TEST(CProGro, LimitsOfEachKind) {
    const struct {
        ProgramKind kind;
        int limit;
        QStringView refusal;
    } cases[] = {
        {PK_MAIN, 20, ProgramTexts::kMainProgramLimit},
        {PK_FUNCTION_BLOCK, 60, ProgramTexts::kFunctionBlockLimit},
        {PK_INTERRUPT, 6, ProgramTexts::kInterruptProgramLimit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        CProGro group;
        // Numbers 0 to limit - 1 fill the list, so the next creation has to fail.
        for (int n = 0; n < c.limit; ++n)
            ASSERT_TRUE(Add(group, c.kind, n));
        QString refusal;
        EXPECT_FALSE(group.CanCreate(c.kind, &refusal));
        EXPECT_EQ(refusal, c.refusal.toString());
        // Emptied so that the text compared below must come from InsertProgram and not from
        // CanCreate.
        refusal.clear();
        EXPECT_FALSE(Add(group, c.kind, c.limit));
        auto imported = std::make_unique<CProgram>();
        imported->kind = c.kind;
        EXPECT_FALSE(group.InsertProgram(std::move(imported), &refusal));
        EXPECT_EQ(refusal, c.refusal.toString());
        EXPECT_EQ(int(group.GetList(c.kind).size()), c.limit);
        // The search does not know the limit: with 0 to 19 taken it answers 20. CanCreate has to
        // be asked separately.
        EXPECT_EQ(group.FindFreeNumber(c.kind), c.limit);
    }
}

TEST(CProGro, LookupsByNumberCodeAndGlobalIndex) {
    CProGro group;
    EXPECT_EQ(group.FindFreeNumber(PK_FUNCTION_BLOCK), 0);
    Add(group, PK_MAIN, 0);
    Add(group, PK_MAIN, 1);
    for (int n : {0, 1, 3})
        Add(group, PK_FUNCTION_BLOCK, n);
    Add(group, PK_INTERRUPT, 4);
    // The lowest gap in 0, 1, 3.
    EXPECT_EQ(group.FindFreeNumber(PK_FUNCTION_BLOCK), 2);
    // FindProgram gives the position in the list, not the number: block 3 comes third, at position
    // 2.
    EXPECT_EQ(group.FindProgram(3, PK_FUNCTION_BLOCK), 2);
    EXPECT_EQ(group.FindProgram(2, PK_FUNCTION_BLOCK), -1);
    EXPECT_EQ(group.GetProgramCount(), 6);

    // The global index runs through main programs, function blocks and interrupts in turn. With
    // two main programs, index 4 is position 2 among the blocks, which holds number 3.
    const struct {
        int index;
        int kind;
        int number;
    } order[] = {{0, 0, 0}, {1, 0, 1}, {2, 1, 0}, {3, 1, 1}, {4, 1, 3}, {5, 2, 4}};
    for (const auto& o : order) {
        ASSERT_TRUE(group.GetProgramAt(o.index));
        EXPECT_EQ(group.GetProgramAt(o.index)->kind, o.kind);
        EXPECT_EQ(group.GetProgramAt(o.index)->number, o.number);
        EXPECT_EQ(group.GetKindOfIndex(o.index), o.kind);
    }
    EXPECT_EQ(group.GetProgramAt(6), nullptr);
    EXPECT_EQ(group.GetProgramAt(-1), nullptr);

    // After 0x16 comes a digit for kind + 1, then number + 1: 0x16204000 has 2 for kind 1 and 04
    // for number 3. A zero in either place names no program, and 0x16203000 fails because block 2
    // does not exist.
    const struct {
        quint32 code;
        int kind;
        int number;
    } codes[] = {{0x16101000, 0, 0},  {0x16102000, 0, 1},  {0x16204000, 1, 3},
                 {0x16305000, 2, 4},  {0x16203000, -1, 0}, {0x16100000, -1, 0},
                 {0x16000000, -1, 0}, {0x11020000, -1, 0}};
    for (const auto& c : codes) {
        SCOPED_TRACE(c.code);
        CProgram* program = group.GetProgramByCode(c.code);
        if (c.kind < 0) {
            EXPECT_EQ(program, nullptr);
            continue;
        }
        ASSERT_TRUE(program);
        EXPECT_EQ(program->kind, c.kind);
        EXPECT_EQ(program->number, c.number);
        // GetItemCode has to build the same code that found the program.
        EXPECT_EQ(program->GetItemCode(), c.code);
    }
}

TEST(CProGro, TheLastMainProgramCannotBeDeleted) {
    CProGro group;
    CProgram* first = group.CreateDefaultMainProgram(kInsLib);
    EXPECT_EQ(first->name, QStringLiteral("主程序"));
    EXPECT_EQ(first->language, PL_LADDER);
    EXPECT_EQ(first->GetLadder().Networks().size(), 1u);
    QString refusal;
    EXPECT_FALSE(group.CanDeleteProgram(0, PK_MAIN, &refusal));
    EXPECT_EQ(refusal, QStringLiteral("删除失败.必须至少有一个主程序存在."));
    // A program that does not exist cannot be deleted either, and the refusal text may be left out
    // with a null pointer.
    EXPECT_FALSE(group.CanDeleteProgram(3, PK_FUNCTION_BLOCK, nullptr));
    Add(group, PK_MAIN, 1);
    Add(group, PK_FUNCTION_BLOCK, 3);
    // With a second main program, the default one may go too.
    EXPECT_TRUE(group.CanDeleteProgram(0, PK_MAIN, nullptr));
    EXPECT_TRUE(group.CanDeleteProgram(3, PK_FUNCTION_BLOCK, nullptr));
    group.DeleteProgram(3, PK_FUNCTION_BLOCK);
    EXPECT_TRUE(group.GetList(PK_FUNCTION_BLOCK).empty());
    // Goes past the rule checked above and removes the main programs as well, leaving a group
    // without programs.
    group.DeleteAll();
    EXPECT_EQ(group.GetProgramCount(), 0);
}

TEST(CProGro, MainProgramsShareOneVariableTable) {
    CProGro group;
    CProgram* first = group.CreateDefaultMainProgram(kInsLib);
    QString error;
    ASSERT_TRUE(first->GetVarList().AddVar(VC_INTERNAL, &error));
    ASSERT_TRUE(first->GetVarList().AddVar(VC_INTERNAL, &error));
    // A new main program starts with a copy of the first one's table and
    // history; a function block starts empty.
    CProgram* second = Add(group, PK_MAIN, 4);
    EXPECT_EQ(second->GetVarCount(), 2);
    EXPECT_TRUE(second->GetVarList().CanUndo());
    EXPECT_EQ(Add(group, PK_FUNCTION_BLOCK, 0)->GetVarCount(), 0);
    EXPECT_EQ(Add(group, PK_INTERRUPT, 0)->GetVarCount(), 0);

    CProgram* third = Add(group, PK_MAIN, 2);
    ASSERT_TRUE(third->GetVarList().AddVar(VC_INTERNAL, &error));
    second->GetVarList().SetVisibleRows(0, 1);
    // Takes a position in the list, not a number, hence the lookup. The table and history of that
    // program replace those of the other main programs; without this call the third variable would
    // exist in one of them only.
    group.SyncMainVarLists(group.FindProgram(2, PK_MAIN));
    EXPECT_EQ(second->GetVarList().GetVisibleCount(), 2);  // each pane keeps its own window
    for (const auto& program : group.GetList(PK_MAIN)) {
        EXPECT_EQ(program->GetVarCount(), 3);
        // The empty table at the start and one state for each of the three added variables.
        EXPECT_EQ(program->GetVarList().GetSnapshotCount(), 4);
    }
}

TEST(CProGro, FunctionBlocksArePublishedAsInstructions) {
    CProGro group;
    CInsLib insLib;
    InsGroup basic;
    basic.name = QStringLiteral("basic");
    basic.records.append(InsRecord{0x0100, QStringLiteral("LD"), {}, {}, {}});
    insLib.AppendGroup(basic);
    insLib.AppendGroup(InsGroup{});
    // A leftover in the last group, using the code that FB0 will get. Publishing must remove it,
    // or a lookup by that code could find the wrong record.
    insLib.GetLastGroup().records.append(InsRecord{0xF000, QStringLiteral("FB9"), {}, {}, {}});

    const struct {
        int number;
        QList<VarClass> classes;
        quint16 code;
    } blocks[] = {
        {7, {VC_INPUT, VC_INPUT, VC_OUTPUT, VC_INTERNAL}, 0xF307},
        {0, {}, 0xF000},
        {59, {VC_INPUT, VC_INOUT, VC_OUTPUT, VC_OUTPUT}, 0xF43B},
    };
    for (const auto& b : blocks) {
        CProgram* block = Add(group, PK_FUNCTION_BLOCK, b.number);
        QString error;
        for (VarClass c : b.classes)
            ASSERT_TRUE(block->GetVarList().AddVar(c, &error));
    }
    // Rewrites the last group of the library, so that group has to be the one meant for function
    // blocks. The groups before it stay.
    group.RegisterFBInstructions(insLib);
    ASSERT_EQ(insLib.Groups().size(), 2);
    EXPECT_EQ(insLib.Groups()[0].records.size(), 1);
    const QList<InsRecord>& records = insLib.Groups().last().records;
    ASSERT_EQ(records.size(), 3);
    // The code is 0xF000 plus the pin count in the next digit plus the number in the low byte.
    // Block 7 has two inputs and one output, giving 0xF307; its internal variable is no pin. Block
    // 59 has four pins and 59 is 0x3B, giving 0xF43B. Pin names count up within each class.
    const struct {
        quint16 code;
        const char* mnemonic;
        QStringList pins;
    } expected[] = {
        {0xF000, "FB0", {}},
        {0xF307, "FB7", {"In1", "In2", "Out1"}},
        {0xF43B, "FB59", {"In1", "InOut1", "Out1", "Out2"}},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(records[i].code, expected[i].code);
        EXPECT_EQ(records[i].mnemonic, QString::fromUtf8(expected[i].mnemonic));
        EXPECT_TRUE(records[i].description.isEmpty());
        QStringList pins;
        for (const OperandSpec& spec : records[i].operands)
            pins.append(spec.name);
        EXPECT_EQ(pins, expected[i].pins);
    }
    EXPECT_EQ(insLib.FindByCode(0xF307)->mnemonic, QStringLiteral("FB7"));
}

TEST(CProGro, ModifiedNotifierReachesEveryProgram) {
    int modified = 0;
    CProGro group;
    CProgram* before = Add(group, PK_MAIN, 0);
    // Must reach the program that already exists and be handed on to those created later; the two
    // calls below test one of each.
    group.SetModifiedNotifier([&] { ++modified; });
    CProgram* after = Add(group, PK_FUNCTION_BLOCK, 0);
    before->GetIL().PushSnapshot();
    // An undo with nothing to undo still notifies. Creating the program did not, so the total is
    // 2.
    after->GetIL().Undo();
    EXPECT_EQ(modified, 2);
}

// --- record ----------------------------------------------------------------------

namespace {

// A group of every kind with protected lists and programs.
void FillSample(CProGro& group) {
    CProgram* main = group.CreateDefaultMainProgram(kInsLib);
    // Switched from ladder before the text is added, so that the record holds a program with
    // instruction lines.
    main->language = PL_IL;
    main->GetIL().InsertTextAtCaret({QStringLiteral("LD\tX0"), QStringLiteral("OUT\tY0")});
    // Number 3 is added before number 1, so the stored order depends on the sorting.
    Add(group, PK_MAIN, 3, PL_FBD);
    Add(group, PK_MAIN, 1, PL_LADDER)->GetLadder().SetProgramComment(QStringLiteral("ladder"));
    CProgram* block = Add(group, PK_FUNCTION_BLOCK, 2);
    QString error;
    EXPECT_TRUE(block->GetVarList().AddVar(VC_INPUT, &error));
    block->SetPassword(QStringLiteral("pw"));
    Add(group, PK_INTERRUPT, 4, PL_ST);
    group.groupProtection.digest = GetPasswordDigest(u"group");
    // The protection records are indexed by program kind. The main list gets no digest, which lets
    // the load test tell a list with a password from one without.
    group.listProtection[PK_FUNCTION_BLOCK].digest = GetPasswordDigest(u"fb");
}

}  // namespace

TEST(CProGroRecord, WritesReadsAndWritesTheSameBytes) {
    CProGro group;
    FillSample(group);
    const QByteArray bytes = StoreGroup(group);
    EXPECT_EQ(bytes.left(2), TestSupport::Hex("21 00"));
    CProGro loaded;
    bool all = false;
    ASSERT_TRUE(RecordTest::Load(
        bytes, [&](Archive& ar) { loaded.Serialize(ar, kProject, kInsLib); }, nullptr, &all));
    EXPECT_TRUE(all);
    EXPECT_EQ(Numbers(loaded, PK_MAIN), (QList<int>{0, 1, 3}));
    EXPECT_EQ(loaded.GetProgram(1, PK_MAIN)->GetLadder().GetProgramComment(),
              QStringLiteral("ladder"));
    EXPECT_EQ(Numbers(loaded, PK_FUNCTION_BLOCK), QList<int>{2});
    EXPECT_EQ(Numbers(loaded, PK_INTERRUPT), QList<int>{4});
    EXPECT_TRUE(loaded.groupProtection.IsLocked());
    EXPECT_TRUE(loaded.listProtection[PK_FUNCTION_BLOCK].IsLocked());
    // Loading locks what has a password and leaves the rest open.
    EXPECT_FALSE(loaded.listProtection[PK_MAIN].IsLocked());
    EXPECT_TRUE(loaded.GetProgram(2, PK_FUNCTION_BLOCK)->IsLocked());
    EXPECT_EQ(StoreGroup(loaded), bytes);
}

TEST(CProGroRecord, Version20HasDigestsOnlyAndLocksThem) {
    QByteArray v20 = TestSupport::Hex("20 00");
    for (const char* password : {"a", "b", "c", "d"})
        v20 += Archive::EncodeString(GetPasswordDigest(QString::fromLatin1(password)));
    // Three program counts of zero, one for each kind, follow the four digests.
    v20 += TestSupport::Hex("00 00 00 00  00 00 00 00  00 00 00 00");
    CProGro loaded;
    ASSERT_TRUE(
        RecordTest::Load(v20, [&](Archive& ar) { loaded.Serialize(ar, kProject, kInsLib); }));
    // This version stores no lock state beside the digest, so a password alone has to lock the
    // record.
    EXPECT_TRUE(loaded.groupProtection.IsLocked());
    for (const ProtectionRecord& record : loaded.listProtection)
        EXPECT_TRUE(record.IsLocked());
    // The first digest belongs to the group and the other three to the lists.
    EXPECT_EQ(loaded.groupProtection.digest, GetPasswordDigest(u"a"));
}

TEST(CProGroRecord, DamagedRecordsFailAndLeaveTheGroup) {
    CProGro group;
    FillSample(group);
    const QByteArray bytes = StoreGroup(group);
    CProGro target;
    // The sample has no main program with number 5, so this one cannot be confused with a loaded
    // program.
    Add(target, PK_MAIN, 5);
    const auto read = [&](Archive& ar) { target.Serialize(ar, kProject, kInsLib); };
    // The sample also has a group password, so protection taken over before the failure would show
    // up here.
    const auto unchanged = [&] {
        return target.GetProgramCount() == 1 && target.GetProgram(5, PK_MAIN) &&
               !target.groupProtection.HasPassword();
    };

    QByteArray otherVersion = bytes;
    // Neither 0x20 nor 0x21, the versions that the tests above load.
    otherVersion[0] = 0x22;
    QString error;
    EXPECT_FALSE(RecordTest::Load(otherVersion, read, &error));
    EXPECT_EQ(error, ProgramTexts::kGroupReadError.toString());
    EXPECT_TRUE(unchanged());

    // A failing program fails the group with the program's message; the
    // programs read before it do not stay.
    CProGro single;
    single.CreateDefaultMainProgram(kInsLib);
    Add(single, PK_MAIN, 1);
    QByteArray badProgram = StoreGroup(single);
    // The last match lies in the second program, so the first one has been read in full before the
    // failure.
    const qsizetype secondAt = badProgram.lastIndexOf(TestSupport::Hex("23 00"));
    badProgram[secondAt] = 0x30;
    EXPECT_FALSE(RecordTest::Load(badProgram, read, &error));
    EXPECT_EQ(error, ProgramTexts::kProgramReadError.toString());
    EXPECT_TRUE(unchanged());

    // The last four bytes ask for 0xFFFFFFFF programs with nothing behind them, which must fail
    // and not lead to a huge allocation.
    EXPECT_FALSE(
        RecordTest::Load(TestSupport::Hex("21 00 00 00 00 00 00 00 00 00 FF FF FF FF"), read));
    // The same target serves for each cut, so a single load that leaves something behind is
    // noticed.
    RecordTest::ExpectEveryTruncationFails(bytes, read, unchanged);
}
