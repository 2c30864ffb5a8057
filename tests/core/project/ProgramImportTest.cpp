/*
 * Imports single programs into the program group of a sample project and checks the number they
 * get, the limits per kind and the shared variable table of the main programs. Main programs and
 * function blocks are renumbered on import, while an interrupt program keeps its number because
 * that number is its source. A refused import returns null, sets a message and must leave the
 * group's numbers as they were. The helpers build bare programs, fill a group up to a given size
 * and list its numbers for comparison.
 */
#include <gtest/gtest.h>

#include "ProjectFileFixture.h"
#include "program/CProGro.h"
#include "program/ProgramTexts.h"
#include "project/CData.h"
#include "project/ProgramImport.h"

namespace {

// Returns an owning pointer because inserting or importing hands the program over to the group.
// Its variable table is left empty.
std::unique_ptr<CProgram> Program(ProgramKind kind, int number) {
    auto program = std::make_unique<CProgram>();
    program->kind = kind;
    program->number = number;
    program->language = PL_IL;
    program->name = QStringLiteral("导入");
    return program;
}

// Tries numbers upwards from 0 and skips those in use, so programs already in the sample are kept
// and counted. A failed insert ends only this helper, which is why the caller checks the size
// again.
void Fill(CProGro& group, ProgramKind kind, int count) {
    for (int n = 0; int(group.GetList(kind).size()) < count; ++n) {
        if (group.FindProgram(n, kind) >= 0) continue;
        QString refusal;
        ASSERT_TRUE(group.InsertProgram(Program(kind, n), &refusal)) << refusal.toStdString();
    }
}

QList<int> Numbers(const CProGro& group, ProgramKind kind) {
    QList<int> numbers;
    for (const auto& program : group.GetList(kind))
        numbers.append(program->number);
    return numbers;
}

class ProgramImportInto : public ProjectFileTest {
protected:
    void SetUp() override { BuildSample(data, QStringLiteral("KR2-24T")); }
    CData data;
};

TEST_F(ProgramImportInto, MainProgramsAndBlocksTakeTheSmallestFreeNumber) {
    CProGro& group = data.ProGro();
    ASSERT_EQ(Numbers(group, PK_MAIN), (QList<int>{0, 1}));
    // Leaves 0 and 3 in the group. The import asks for 3, which is taken, and gets 1, the smallest
    // gap, rather than 4. The expected list 0, 1, 3 also shows that it is placed in number order.
    group.DeleteProgram(1, PK_MAIN);
    QString refusal;
    ASSERT_TRUE(group.InsertProgram(Program(PK_MAIN, 3), &refusal));

    CProgram* imported = ImportProgramIntoGroup(group, Program(PK_MAIN, 3), &refusal);
    ASSERT_TRUE(imported) << refusal.toStdString();
    EXPECT_EQ(imported->number, 1);
    EXPECT_EQ(Numbers(group, PK_MAIN), (QList<int>{0, 1, 3}));

    imported = ImportProgramIntoGroup(group, Program(PK_FUNCTION_BLOCK, 0), &refusal);
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->number, 1);
    EXPECT_EQ(imported->GetItemCode(), 0x16202000u);
}

TEST_F(ProgramImportInto, EveryKindStopsAtItsLimitAndChangesNothing) {
    const struct {
        ProgramKind kind;
        int limit;
        QStringView message;
    } cases[] = {
        {PK_MAIN, 20, ProgramTexts::kMainProgramLimit},
        {PK_FUNCTION_BLOCK, 60, ProgramTexts::kFunctionBlockLimit},
        {PK_INTERRUPT, 6, ProgramTexts::kInterruptProgramLimit},
    };
    CProGro& group = data.ProGro();
    for (const auto& c : cases) {
        // Stops one short of the limit, so the next import is the last allowed one. For main
        // programs that is 19 programs numbered 0 to 18, and the import gets 19.
        Fill(group, c.kind, c.limit - 1);
        ASSERT_EQ(int(group.GetList(c.kind).size()), c.limit - 1);
        QString refusal;
        // An interrupt program is not renumbered, so it has to ask for a free number itself. The
        // other kinds would be given one anyway.
        const int free = group.FindFreeNumber(c.kind);
        CProgram* last = ImportProgramIntoGroup(group, Program(c.kind, free), &refusal);
        ASSERT_TRUE(last) << refusal.toStdString();
        EXPECT_EQ(last->number, c.limit - 1);

        const QList<int> before = Numbers(group, c.kind);
        // Number 0 is already taken for interrupt programs as well, yet the limit message is
        // expected, so the limit has to be reported ahead of the taken source.
        EXPECT_FALSE(ImportProgramIntoGroup(group, Program(c.kind, 0), &refusal));
        EXPECT_EQ(refusal, c.message.toString());
        EXPECT_EQ(Numbers(group, c.kind), before);
    }
}

TEST_F(ProgramImportInto, InterruptProgramKeepsItsSourceOrIsRefused) {
    CProGro& group = data.ProGro();
    ASSERT_EQ(Numbers(group, PK_INTERRUPT), (QList<int>{0}));
    QString refusal;
    CProgram* imported = ImportProgramIntoGroup(group, Program(PK_INTERRUPT, 4), &refusal);
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->number, 4);
    EXPECT_EQ(Numbers(group, PK_INTERRUPT), (QList<int>{0, 4}));

    EXPECT_FALSE(ImportProgramIntoGroup(group, Program(PK_INTERRUPT, 4), &refusal));
    EXPECT_EQ(refusal, ProgramTexts::kInterruptSourceTaken.toString());
    // Sources run from 0 to 5, matching the limit of six interrupt programs, so 6 and -1 are just
    // outside the range on either side.
    EXPECT_FALSE(ImportProgramIntoGroup(group, Program(PK_INTERRUPT, 6), &refusal));
    EXPECT_FALSE(ImportProgramIntoGroup(group, Program(PK_INTERRUPT, -1), &refusal));
    EXPECT_EQ(Numbers(group, PK_INTERRUPT), (QList<int>{0, 4}));
}

TEST_F(ProgramImportInto, MainProgramsKeepOneSharedVariableTable) {
    CProGro& group = data.ProGro();
    // Held as a copy, so the later comparison is with the table as it was before the import.
    const QList<VarRecord> shared = group.GetProgram(0, PK_MAIN)->GetVarList().GetCurrentVars();
    ASSERT_FALSE(shared.isEmpty());

    // An empty table takes the shared one.
    QString refusal;
    CProgram* empty = ImportProgramIntoGroup(group, Program(PK_MAIN, 0), &refusal);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetVarList().GetCurrentVars(), shared);

    // A table of its own would make the main programs differ: refused.
    auto different = Program(PK_MAIN, 0);
    // Starts from the shared table and adds one variable, so the two tables differ in that
    // variable alone.
    different->GetVarList() = group.GetProgram(0, PK_MAIN)->GetVarList();
    ASSERT_TRUE(different->GetVarList().AddVar(VC_INTERNAL, &refusal)) << refusal.toStdString();
    const QList<int> before = Numbers(group, PK_MAIN);
    EXPECT_FALSE(ImportProgramIntoGroup(group, std::move(different), &refusal));
    EXPECT_EQ(refusal, ProjectTexts::kImportVarTableDiffers.toString());
    EXPECT_EQ(Numbers(group, PK_MAIN), before);
}

}  // namespace
