#include <gtest/gtest.h>

#include "model/CInsLib.h"

namespace {

InsRecord Rec(const char* mnemonic, quint16 code) {
    InsRecord r;
    r.mnemonic = QString::fromLatin1(mnemonic);
    r.code = code;
    return r;
}

InsGroup Group(const char* name, QList<InsRecord> records) {
    InsGroup g;
    g.name = QString::fromLatin1(name);
    g.records = std::move(records);
    return g;
}

// Overloads stand next to each other; a run of MOV spills from the first
// group into the second, and a later MOV stands apart. The last group holds
// the function-block calls, its first record continuing the second group's
// run of OUT.
CInsLib SampleLibrary() {
    CInsLib lib;
    lib.AppendGroup(Group("contacts", {Rec("LD", 0x2000), Rec("LD", 0xD000), Rec("ld", 0x0F00),
                                       Rec("MOV", 0x000D), Rec("MOV", 0x080D)}));
    lib.AppendGroup(Group("applied", {Rec("MOV", 0x100D), Rec("ADD", 0x0010), Rec("MOV", 0x000D),
                                      Rec("CALLX", 0xF03C), Rec("OUT", 0x3000)}));
    lib.AppendGroup(Group("fb", {Rec("OUT", 0xF13C), Rec("FB5", 0xF205), Rec("FB7", 0xF007)}));
    return lib;
}

// Where a found record sits: "group/record".
QString Where(const CInsLib& lib, const InsRecord* rec) {
    if (!rec) return QStringLiteral("none");
    for (int g = 0; g < lib.Groups().size(); ++g)
        for (int r = 0; r < lib.Groups()[g].records.size(); ++r)
            if (&lib.Groups()[g].records[r] == rec) return QStringLiteral("%1/%2").arg(g).arg(r);
    return QStringLiteral("elsewhere");
}

QStringList Where(const CInsLib& lib, const QList<const InsRecord*>& records) {
    QStringList out;
    for (const InsRecord* rec : records)
        out << Where(lib, rec);
    return out;
}

OperandSpec Op(const char* name, quint16 direction, QList<quint8> kinds = {}) {
    OperandSpec op;
    op.name = QString::fromLatin1(name);
    op.flags = direction;
    op.deviceKinds = std::move(kinds);
    return op;
}

}  // namespace

TEST(InsLibFindByName, ReturnsTheFirstRunOfMatchesWithoutRegardToCase) {
    const CInsLib lib = SampleLibrary();
    struct Case {
        const char* mnemonic;
        QStringList expected;
    };
    const Case cases[] = {
        {"ld", {"0/0", "0/1", "0/2"}},
        {"Mov", {"0/3", "0/4", "1/0"}},  // across the group boundary; not 1/2
        {"ADD", {"1/1"}},
        {"out", {"1/4", "2/0"}},  // a run may continue into the last group
        {"fb7", {"2/2"}},         // only in the last group
        {"LDI", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mnemonic);
        EXPECT_EQ(Where(lib, lib.FindByName(QString::fromLatin1(c.mnemonic))), c.expected);
    }
    EXPECT_TRUE(CInsLib().FindByName("LD").isEmpty());
}

TEST(InsLibFindByCode, FindsCallsByBlockNumberAndOthersByExactCode) {
    const CInsLib lib = SampleLibrary();
    struct Case {
        quint16 code;
        const char* expected;
    };
    const Case cases[] = {
        {0x000D, "0/3"},  // the first of two records with this code
        {0x0F00, "0/2"},  {0x3000, "1/4"},
        {0xF305, "2/1"},  // block 5 although its record carries 0xF2
        {0xF805, "2/1"},  {0xF007, "2/2"},
        {0xF006, "none"}, {0xF03C, "1/3"},  // low byte 60: exact code over all groups
        {0xF13C, "2/0"},  {0xF93C, "none"},
        {0xF905, "none"},  // high byte beyond 0xF8
        {0x1234, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Where(lib, lib.FindByCode(c.code)), QString::fromLatin1(c.expected));
    }
    EXPECT_EQ(CInsLib().FindByCode(0x000D), nullptr);
    EXPECT_EQ(CInsLib().FindByCode(0xF001), nullptr);
}

TEST(InsLibLookups, FollowChangesToTheLibrary) {
    CInsLib lib = SampleLibrary();
    ASSERT_EQ(lib.FindByName("FB7").size(), 1);
    ASSERT_NE(lib.FindByCode(0xF13C), nullptr);

    // Registering function blocks rewrites the last group in place.
    lib.GetLastGroup().records = {Rec("FB9", 0xF109), Rec("MOV", 0x000D)};
    EXPECT_EQ(Where(lib, lib.FindByName("fb9")), QStringList{"2/0"});
    EXPECT_EQ(Where(lib, lib.FindByCode(0xF009)), "2/0");
    EXPECT_EQ(Where(lib, lib.FindByCode(0xF007)), "none");
    EXPECT_TRUE(lib.FindByName("FB7").isEmpty());
    EXPECT_EQ(Where(lib, lib.FindByCode(0xF13C)), "none");
    EXPECT_EQ(Where(lib, lib.FindByName("MOV")), (QStringList{"0/3", "0/4", "1/0"}));
    EXPECT_EQ(Where(lib, lib.FindByName("OUT")), QStringList{"1/4"});

    // A new last group turns the old one into an ordinary group.
    lib.AppendGroup(Group("fb", {Rec("ADD", 0xF101)}));
    EXPECT_EQ(Where(lib, lib.FindByName("FB9")), QStringList{"2/0"});
    EXPECT_EQ(Where(lib, lib.FindByCode(0xF001)), "3/0");
    EXPECT_EQ(Where(lib, lib.FindByCode(0xF109)), "none");

    lib.Clear();
    EXPECT_TRUE(lib.FindByName("MOV").isEmpty());
    EXPECT_EQ(lib.FindByCode(0x000D), nullptr);
}

TEST(InsLibContactForms, ConvertBetweenLoadSeriesAndParallelForms) {
    struct Case {
        const char* in;
        const char* ldToAnd;
        const char* ldToOr;
        const char* andToLd;
        const char* orToLd;
    };
    const Case cases[] = {
        {"ldp", "ANDP", "ORP", "LDP", "LDP"},
        {"and", "AND", "AND", "LD", "AND"},
        {"ORI", "ORI", "ORI", "ORI", "LDI"},
        {"LDI", "ANI", "ORI", "LDI", "LDI"},
        {"dld<>", "DAND<>", "DOR<>", "DLD<>", "DLD<>"},
        {"FLD>=", "FAND>=", "FOR>=", "FLD>=", "FLD>="},
        {"dbani", "DBANI", "DBANI", "DBLDI", "DBANI"},
        {"out", "OUT", "OUT", "OUT", "OUT"},
        {"INV", "INV", "INV", "INV", "INV"},
        {"ORB", "ORB", "ORB", "ORB", "ORB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        const QString in = QString::fromLatin1(c.in);
        EXPECT_EQ(CInsLib::LdToAnd(in), QString::fromLatin1(c.ldToAnd));
        EXPECT_EQ(CInsLib::LdToOr(in), QString::fromLatin1(c.ldToOr));
        EXPECT_EQ(CInsLib::AndToLd(in), QString::fromLatin1(c.andToLd));
        EXPECT_EQ(CInsLib::OrToLd(in), QString::fromLatin1(c.orToLd));
    }
}

TEST(InsLibContactForms, FamilyEdgeAndEndTests) {
    struct Case {
        const char* in;
        bool ld, andForm, orForm, edge, notRetOrEnd;
    };
    const Case cases[] = {
        {"LD", true, false, false, false, true},
        {"inv", true, false, false, false, true},
        {"bani", false, true, false, false, true},
        {"FOR<=", false, false, true, false, true},
        {"ORB", false, false, false, false, true},
        {"ANB", false, false, false, false, true},
        {"LDP", true, false, false, true, true},
        {"ldp", true, false, false, false, true},  // the edge test minds case
        {"ORF", false, false, true, true, true},
        {"END", false, false, false, false, false},
        {"RET", false, false, false, false, false},
        {"end", false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        const QString in = QString::fromLatin1(c.in);
        EXPECT_EQ(CInsLib::IsLdForm(in), c.ld);
        EXPECT_EQ(CInsLib::IsAndForm(in), c.andForm);
        EXPECT_EQ(CInsLib::IsOrForm(in), c.orForm);
        EXPECT_EQ(CInsLib::IsEdgeContact(in), c.edge);
        EXPECT_EQ(CInsLib::IsNotRetOrEnd(in), c.notRetOrEnd);
    }
}

TEST(InsLibOperands, CountByDirectionAndCheckDeviceKinds) {
    InsRecord rec;
    rec.operands = {Op("a", OperandSpec::Input, {1, 7}), Op("b", OperandSpec::Output),
                    Op("h", OperandSpec::NoDirection), Op("c", OperandSpec::InOut),
                    Op("d", OperandSpec::Output | (4 << OperandSpec::DataTypeShift))};
    const auto name = [](const OperandSpec* op) { return op ? op->name : QStringLiteral("none"); };
    EXPECT_EQ(name(CInsLib::GetInputOperand(rec, 0)), "a");
    EXPECT_EQ(name(CInsLib::GetInputOperand(rec, 1)), "c");  // in-out counts as input
    EXPECT_EQ(name(CInsLib::GetInputOperand(rec, 2)), "none");
    EXPECT_EQ(name(CInsLib::GetInputOperand(rec, -1)), "none");
    EXPECT_EQ(name(CInsLib::GetOutputOperand(rec, 0)), "b");
    EXPECT_EQ(name(CInsLib::GetOutputOperand(rec, 1)), "d");
    EXPECT_EQ(name(CInsLib::GetOutputOperand(rec, 2)), "none");

    EXPECT_TRUE(CInsLib::AllowsDeviceType(rec.operands[0], 7));
    EXPECT_FALSE(CInsLib::AllowsDeviceType(rec.operands[0], 2));
    EXPECT_FALSE(CInsLib::AllowsDeviceType(rec.operands[1], 0));
}
