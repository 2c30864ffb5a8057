/*
 * Checks the height and position arithmetic of program printing, then paints onto images to see
 * whether anything was drawn. The printed height is made up of the variable table, the body and
 * the gap, and PrintProgram returns its start y advanced by that height.
 */
#include <QImage>
#include <QPainter>

#include "ProgramViewFixture.h"
#include "TestSupport.h"
#include "program/ui/ProgramPrinting.h"

TEST_F(ProgramViewTest, PrintedProgramIsItsTableThenItsBodyThenTheGap) {
    CProgram* fb = AddProgram(PK_FUNCTION_BLOCK, 0, {"LD\tX0", "OUT\tY0", "END"});
    QString error;
    ASSERT_TRUE(fb->GetVarList().AddVar(VC_INPUT, &error));
    ASSERT_TRUE(fb->GetVarList().AddVar(VC_INTERNAL, &error));
    const double scale = 2.0;
    const int gap = 40;
    const int table = ProgramPrinting::VarTableHeight(fb->GetVarList(), scale);
    // Two variables at 16 a row and scale 2 give 64.
    EXPECT_EQ(table, 2 * 16 * 2);
    const int height = ProgramPrinting::ProgramPrintHeight(*fb, scale, gap);
    const int body = height - table - gap;
    EXPECT_GT(body, 0);
    EXPECT_EQ(body % 3, 0);  // three lines of one pitch

    QImage page(800, 1000, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    EXPECT_EQ(ProgramPrinting::PrintProgram(painter, *fb, scale, gap, 100, 0, 1000), 100 + height);
    // A program above the page only advances y and draws nothing.
    QImage blank(800, 1000, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QPainter other(&blank);
    // Starting at -height - 50, the program ends at -50, still above the page top at 0.
    EXPECT_EQ(ProgramPrinting::PrintProgram(other, *fb, scale, gap, -height - 50, 0, 1000), -50);
    other.end();
    QImage white(800, 1000, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(blank, white);
    painter.end();
    EXPECT_NE(page, white);
}
