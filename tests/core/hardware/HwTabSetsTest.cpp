/*
 * Checks two functions of HwTabSets: the list of tabs built for a controller, and the choice of a
 * page from a grid row and a wanted tab. Both tests run small tables of cases. ChoosePage also
 * writes its choice into the shared config, so each case starts from the selection left by the one
 * before.
 */
#include <gtest/gtest.h>

#include "HwTestSupport.h"
#include "hardware/HwTabSets.h"

using HwTabSets::PageKind;

TEST(HwTabSets, CpuOutputTabFollowsTheModelCode) {
    struct Case {
        quint16 code1;
        PageKind page;
    };
    // Of the nine tabs just the page at index 5 varies with the code: 1, 3 and 5 give three
    // different pages.
    for (const Case& c :
         {Case{1, PageKind::OutputSet2}, Case{3, PageKind::OutputSet}, Case{5, PageKind::Empty}}) {
        const auto tabs = HwTabSets::TabsOf(MakeDevTypeInfo(1, "M", "KR1", c.code1, 0x100, 1));
        ASSERT_EQ(tabs.size(), 9);
        EXPECT_EQ(tabs[5].text, u"高速输出点设置");
        EXPECT_EQ(tabs[5].page, c.page) << c.code1;
        EXPECT_EQ(tabs[8].page, PageKind::Protect);
    }
}

TEST(HwTabSets, ChoosePageFollowsRowAndTab) {
    CHWConfg config;
    config.leftModules = {HwTest::Module(0x344)};
    config.rightModules = {HwTest::Module(0x111), HwTest::Module(0x101), HwTest::Module(0x999),
                           HwTest::Module(0x541)};
    const DevTypeInfo model = HwTest::Kr2Controller();
    struct Case {
        qsizetype row;
        int tab;
        bool buildTabs;
        int chosenTab;
        PageKind page;
        int moduleIndex;
    };
    // Row 0 is the left module, row 1 the controller, and right modules start at row 2, so row 5
    // gives moduleIndex 3.
    const Case cases[] = {
        {1, 8, true, 8, PageKind::Protect, -1},
        {2, 8, true, 1, PageKind::Module8yDo, 0},  // two tabs: the second
        {2, -3, true, 0, PageKind::ModuleDi, 0},
        {3, 8, true, 0, PageKind::Module8yDo, 1},  // one tab
        {4, 0, true, -1, PageKind::None, -1},      // unknown module code
        {5, 0, true, 0, PageKind::Module4Tc, 3},
        {1, -1, true, 0, PageKind::Rs485, -1},
        {1, 12, true, 9, PageKind::None, -1},   // past the last CPU tab
        {0, 0, false, -1, PageKind::None, -1},  // a left module has no page
    };
    for (const Case& c : cases) {
        const HwTabSets::Choice choice = HwTabSets::ChoosePage(config, model, c.row, c.tab);
        EXPECT_EQ(choice.buildTabs, c.buildTabs) << c.row << "," << c.tab;
        EXPECT_EQ(choice.tab, c.chosenTab) << c.row << "," << c.tab;
        EXPECT_EQ(choice.page, c.page) << c.row << "," << c.tab;
        EXPECT_EQ(choice.moduleIndex, c.moduleIndex) << c.row << "," << c.tab;
        EXPECT_EQ(config.selectedRow, quint32(c.row));
        // A chosen tab of -1 has no unsigned form to compare, so selectedTab is left out then.
        if (c.chosenTab >= 0) {
            EXPECT_EQ(config.selectedTab, quint32(c.chosenTab));
        }
    }
}
