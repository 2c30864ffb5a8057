// The download-selection dialog: boxes that cannot be unchecked, and the
// size rule refusing a click with its message.
#include <gtest/gtest.h>

#include <QCheckBox>

#include "ScriptedPrompts.h"
#include "comm/TransferTexts.h"
#include "comm/ui/CSelDld.h"

TEST(CSelDld, ProgramsAndConfigurationStayCheckedAndTheSizeRuleRefusesAClick) {
    ScopedGlobal<UiPrompts, ScriptedPrompts> prompts;
    DownloadSelection remembered = DownloadSelection::FromFlags(0x01);  // as an upload reported
    CSelDld dialog(remembered, 50000, 30000, nullptr);
    EXPECT_FALSE(dialog.ProgramBox()->isChecked());
    dialog.ProgramBox()->click();
    EXPECT_TRUE(dialog.ProgramBox()->isChecked());
    dialog.ConfigurationBox()->click();
    EXPECT_TRUE(dialog.ConfigurationBox()->isChecked());

    dialog.CommentsBox()->click();
    EXPECT_TRUE(dialog.CommentsBox()->isChecked());
    dialog.MonitorTableBox()->click();  // 50000 + 30000 reaches the limit
    EXPECT_FALSE(dialog.MonitorTableBox()->isChecked());
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown[0].text, TransferTexts::kTextsTooLarge.toString());
    EXPECT_EQ(dialog.Selection().Flags(), 0x07);
}
