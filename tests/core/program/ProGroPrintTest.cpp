/*
 * Checks how CProGro stacks its programs for printing and chooses those that belong on a page. A
 * fake painter supplies fixed heights and notes each printed program with its y, so the positions
 * can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QPair>

#include "program/CProGro.h"
#include "program/ProgramPrintPainter.h"

namespace {

// Heights by program number; records what was printed where.
class FakePainter : public ProgramPrintPainter {
public:
    int ProgramHeight(const CProgram& program) override {
        return program.kind == PK_MAIN ? (program.number == 0 ? 100 : 50) : 200;
    }
    void PrintProgram(const CProgram& program, int y) override {
        printed.append({program.GetShortName(), y});
    }
    QList<QPair<QString, int>> printed;
};

TEST(ProGroPrint, PagesPrintTheProgramsReachingIntoTheirBand) {
    CProGro group;
    QString refusal;
    // The programs go in out of print order. Main programs come first by number, then function
    // blocks: MPG0 covers 0 to 100, MPG1 100 to 150 and FB0 150 to 350.
    for (const auto& [kind, number] :
         {QPair<ProgramKind, int>{PK_FUNCTION_BLOCK, 0}, QPair<ProgramKind, int>{PK_MAIN, 1},
          QPair<ProgramKind, int>{PK_MAIN, 0}}) {
        auto program = std::make_unique<CProgram>();
        program->kind = kind;
        program->number = number;
        ASSERT_NE(group.InsertProgram(std::move(program), &refusal), nullptr);
    }
    FakePainter painter;
    EXPECT_EQ(group.GetPrintHeight(painter), 350);

    int y = 0;
    group.PrintPage(painter, 0, 100, y);
    EXPECT_EQ(painter.printed, (QList<QPair<QString, int>>{{QStringLiteral("MPG0"), 0}}));
    EXPECT_EQ(y, 100) << "the walk stops at the program that starts below the band";

    painter.printed.clear();
    // The walk starts again at the top, so y goes back to 0. MPG0 ends at 100, before the band,
    // and is skipped, while MPG1 starts above 120 but reaches into it.
    y = 0;
    group.PrintPage(painter, 120, 220, y);
    EXPECT_EQ(painter.printed, (QList<QPair<QString, int>>{{QStringLiteral("MPG1"), 100},
                                                           {QStringLiteral("FB0"), 150}}));
    EXPECT_EQ(y, 350);
}

}  // namespace
