/*
 * Runs a text search over a group of programs and checks the hit count, the report lines and the
 * locators that lead back to each hit. The fixture fills a CProGro with small instruction-list
 * programs, and FindInPrograms writes a start line, one line per hit and a closing total into an
 * OutputList. Lines copies that list into plain values to compare. Passing nullptr as the program
 * searches the whole group, while a given program limits the search to it.
 */
#include <gtest/gtest.h>

#include "CatalogueLibrary.h"
#include "TestSupport.h"
#include "output/OutputList.h"
#include "output/OutputTexts.h"
#include "program/CProGro.h"
#include "program/FindInPrograms.h"

namespace {

// Built on the first call and then shared by the later ones, so the catalogue is loaded only once
// per test run.
const CInsLib& InsLib() {
    static const CInsLib lib = CatalogueLibrary();
    return lib;
}

// The lines are used only for an instruction-list program; for another language the program is
// created and its body left alone.
CProgram* Add(CProGro& group, ProgramKind kind, int number, const QString& name,
              const QStringList& lines, int language = PL_IL) {
    NewProgramSettings settings;
    settings.name = name;
    settings.number = number;
    settings.language = language;
    CProgram* program = group.CreateProgram(kind, settings, InsLib(), nullptr);
    EXPECT_TRUE(program);
    if (language == PL_IL) {
        CILData& il = program->GetIL();
        il.InitEmpty();
        il.InsertTextAtCaret(lines);
    }
    return program;
}

struct Found {
    QString text;
    std::optional<MsgLocator> locator;
    quint32 image;
};

QList<Found> Lines(const OutputList& out) {
    QList<Found> lines;
    for (int i = 0; i < out.Count(); ++i)
        lines.append({out.Line(i).text, out.Line(i).locator, out.Line(i).image});
    return lines;
}

// The program value joins kind and number: 0x20 is main program 0, 0x42 interrupt program 2 and
// 0x83 function block 3. Part 0 is the variable table and part 1 the code. The index counts from
// 0, whereas the report text counts rows from 1.
MsgLocator Hit(quint16 program, quint16 part, quint16 index) {
    MsgLocator locator;
    locator.kind = MsgLocator::kFindHit;
    locator.program = program;
    locator.part = part;
    locator.index = index;
    return locator;
}

// Main programs 0 and 1, function block 3 and interrupt program 2 in
// instruction list, with X1 in bodies and in a variable, created out of order.
class FindInProgramsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Add(group, PK_INTERRUPT, 2, "int", {"LD\tX1", "OUT\tY1"});
        fb = Add(group, PK_FUNCTION_BLOCK, 3, "fb", {"LD\tX10", "AND\tX1\t// x1"});
        // Holds no X1, so it must add no line to the report.
        Add(group, PK_MAIN, 1, "second", {"LD\tM0"});
        main0 = Add(group, PK_MAIN, 0, "main", {"LD\tX1", "OUT\tY0", "LD\tx1"});
        QString error;
        ASSERT_TRUE(fb->GetVarList().AddVar(VC_INPUT, &error));
        fb->GetVarList().SetVarComment("start X1", 0);
    }

    CProGro group;
    CProgram* main0 = nullptr;
    CProgram* fb = nullptr;
    OutputList out;
};

}  // namespace

TEST_F(FindInProgramsTest, AllProgramsInMainFbIntOrder) {
    // The shared word rule: a digit does not join words, so X10 holds X1.
    EXPECT_EQ(FindInPrograms(group, nullptr, "X1", true, true, out), 5);
    QList<Found> lines = Lines(out);
    // The start line, five hits and the closing line.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[3].text, QString("FB3    程序代码 行1     字串:  LD\tX10"));
    // With the X10 hit taken out, the later lines move up by one, so the indexes below skip it.
    lines.removeAt(3);
    EXPECT_EQ(lines[0].text, QString("正在程序中查找..."));
    EXPECT_FALSE(lines[0].locator);
    EXPECT_EQ(lines[1].text, QString("MPG0   程序代码 行1     字串:  LD\tX1"));
    EXPECT_EQ(lines[1].locator, Hit(0x20, 1, 0));
    EXPECT_EQ(lines[1].image, quint32(kImageFindHit));
    EXPECT_EQ(lines[2].text, QString("FB3    局部变量表 行1     字串:  start X1"));
    EXPECT_EQ(lines[2].locator, Hit(0x83, 0, 0));
    EXPECT_EQ(lines[3].text, QString("FB3    程序代码 行2     字串:  AND\tX1\t// x1"));
    EXPECT_EQ(lines[3].locator, Hit(0x83, 1, 1));
    EXPECT_EQ(lines[4].text, QString("INT2   程序代码 行1     字串:  LD\tX1"));
    EXPECT_EQ(lines[4].locator, Hit(0x42, 1, 0));
    EXPECT_EQ(lines[5].text, QString("查找结束, 共找到5处"));
}

TEST_F(FindInProgramsTest, CurrentProgramWithoutMatchCase) {
    // Ignoring case adds the x1 of the third line to the X1 of the first; the hits in other
    // programs stay out.
    EXPECT_EQ(FindInPrograms(group, main0, "x1", false, false, out), 2);
    const QList<Found> lines = Lines(out);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].text, QString("正在“MPG0: main”中查找..."));
    EXPECT_EQ(lines[1].locator, Hit(0x20, 1, 0));
    EXPECT_EQ(lines[2].text, QString("MPG0   程序代码 行3     字串:  LD\tx1"));
    EXPECT_EQ(lines[2].locator, Hit(0x20, 1, 2));
    EXPECT_EQ(lines[3].text, QString("查找结束, 共找到2处"));
}

TEST_F(FindInProgramsTest, LockedProgramCountsItsHitsMasked) {
    main0->SetPassword("pw");
    main0->protection.unlocked = false;
    // Matching case leaves only the X1 of the first line. The hit is still counted, but its line
    // shows neither text nor a locator.
    EXPECT_EQ(FindInPrograms(group, main0, "X1", true, false, out), 1);
    const QList<Found> lines = Lines(out);
    ASSERT_EQ(lines.size(), 2);  // the start line about a locked program is left out
    EXPECT_EQ(lines[0].text, OutputTexts::kMaskedLine.toString());
    EXPECT_FALSE(lines[0].locator);
    EXPECT_EQ(lines[1].text, QString("查找结束, 共找到1处"));
}

TEST(FindInPrograms, EmptyGroupFindsNothing) {
    CProGro group;
    OutputList out;
    EXPECT_EQ(FindInPrograms(group, nullptr, "X1", false, false, out), 0);
    // Even without programs the start and closing lines are written.
    ASSERT_EQ(out.Count(), 2);
    EXPECT_EQ(out.Line(1).text, QString("查找结束, 共找到0处"));
}
