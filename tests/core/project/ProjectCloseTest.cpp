/*
 * Closes a project under different answers, link states and open states, and checks that either
 * everything is reset or nothing is touched. CloseScene owns the parts that CloseProject works on,
 * with scripted prompts for the answers and a callback that stands for saving. Online mode is
 * refused first, then a modified project brings up the save question, and only after that are the
 * project, libraries, output and windows cleared. Two predicates describe the outcomes, so a
 * half-finished close satisfies neither.
 */
#include <gtest/gtest.h>

#include "ScriptedPrompts.h"
#include "comm/CComCom.h"
#include "common/IniFile.h"
#include "model/CInsLib.h"
#include "model/CKeywordLib.h"
#include "model/CMemLib.h"
#include "output/OutputList.h"
#include "project/CData.h"
#include "project/ProjectClose.h"
#include "project/ProjectViews.h"

namespace {

// Element windows that only count what the project asks of them.
class CountingViews final : public ProjectViews {
public:
    void OpenAllElementViews() override {}
    void RedrawAllViews() override {}
    void RefreshAfterComm() override {}
    void OpenElementView(ProjectItemCode) override {}
    void CloseElementView(ProjectItemCode) override {}
    void CloseAllElementViews() override { ++closeAll; }
    ProjectItemCode ActiveElementCode() const override { return 0; }
    int closeAll = 0;
};

// An open, modified project with loaded libraries and an output line.
struct CloseScene {
    // Gives each part some content that a reset must remove, because an empty library or output
    // list would look the same before and after closing.
    CloseScene() {
        data.open = 1;
        data.modified = 1;
        data.projectInfo.name = QStringLiteral("泵站");
        IniFile ini;
        ini.LoadText(QStringLiteral("[Memory]\nMemTypeNum=1\n1=5,D,0,0,1,(2,0,7999,0,0,0),\n"));
        memLib.Load(ini);
        InsGroup group;
        group.name = QStringLiteral("基本指令");
        insLib.AppendGroup(group);
        keywordLib.LoadText(QStringLiteral("LD\nAND\n"));
        output.Add({QStringLiteral("编译完成, 0个错误, 0个警告."), std::nullopt});
    }

    // The callback counts its calls and returns the chosen result, so a test can tell a save that
    // failed from one that was never tried.
    bool Close(bool saveSucceeds) {
        const ProjectCloseParts parts{data,       link,   insLib, memLib,
                                      keywordLib, output, views,  prompts};
        return CloseProject(parts, [this, saveSucceeds] {
            ++saves;
            return saveSucceeds;
        });
    }

    bool Untouched() const {
        return data.open == 1 && data.modified == 1 && !memLib.IsEmpty() &&
               !insLib.Groups().isEmpty() && keywordLib.Contains(QStringLiteral("AND")) &&
               output.Count() == 1 && views.closeAll == 0;
    }
    // The project name goes back to the default 项目 instead of becoming empty. Window closing is
    // left out here because it depends on whether a project was open.
    bool Reset() const {
        return data.open == 0 && data.modified == 0 &&
               data.projectInfo.name == QStringLiteral("项目") && memLib.IsEmpty() &&
               insLib.Groups().isEmpty() && keywordLib.GetArray().isEmpty() && output.Count() == 0;
    }

    CData data;
    CComCom link;
    CInsLib insLib;
    CMemLib memLib;
    CKeywordLib keywordLib;
    OutputList output;
    CountingViews views;
    ScriptedPrompts prompts;
    int saves = 0;
};

// Only Yes may call the save, and a failed save must stop the close, or the changes would be lost.
TEST(ProjectClose, SaveQuestionDecidesWhetherTheProjectIsDiscarded) {
    const struct {
        const char* name;
        PromptAnswer answer;
        bool saveSucceeds;
        bool closed;
        int saves;
    } cases[] = {
        {"cancel keeps the project", PromptAnswer::Cancel, true, false, 0},
        {"no discards the changes", PromptAnswer::No, true, true, 0},
        {"yes with a save that succeeds", PromptAnswer::Yes, true, true, 1},
        {"yes with a save that fails keeps the project", PromptAnswer::Yes, false, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own scene, since a successful close empties the one it ran on.
        CloseScene fresh;
        fresh.prompts.answers = {c.answer};
        EXPECT_EQ(fresh.Close(c.saveSucceeds), c.closed);
        EXPECT_EQ(fresh.saves, c.saves);
        ASSERT_EQ(fresh.prompts.shown.size(), 1);
        EXPECT_EQ(fresh.prompts.shown[0].text, QStringLiteral("是否保存修改到泵站?"));
        EXPECT_EQ(fresh.prompts.shown[0].icon, PromptIcon::Exclamation);
        EXPECT_EQ(fresh.prompts.shown[0].buttons, PromptButtons::YesNoCancel);
        if (c.closed) {
            EXPECT_TRUE(fresh.Reset());
            EXPECT_EQ(fresh.views.closeAll, 1);
        } else {
            EXPECT_TRUE(fresh.Untouched());
        }
    }
}

TEST(ProjectClose, OnlineModeRefusesButDeviceMonitorModeDoesNot) {
    CloseScene s;
    s.link.operation = kCommOnline;
    s.link.monitorOnly = 0;
    EXPECT_FALSE(s.Close(true));
    // The refusal is the only prompt, so the link state is checked before the save question is
    // asked.
    EXPECT_EQ(s.prompts.Texts(), QStringList{QStringLiteral("在线状态下禁止关闭工程!")});
    EXPECT_TRUE(s.Untouched());

    s.prompts.shown.clear();
    // The link is still online here; the monitorOnly flag alone lifts the refusal. The project is
    // still modified, so the save question follows and needs a scripted answer.
    s.link.monitorOnly = 1;
    s.prompts.answers = {PromptAnswer::No};
    EXPECT_TRUE(s.Close(true));
    EXPECT_TRUE(s.Reset());
}

TEST(ProjectClose, UnmodifiedOrNoProjectClosesWithoutAsking) {
    CloseScene s;
    s.data.modified = 0;
    // Passing false shows that the save plays no part here: if it were called, its failure would
    // keep the project open.
    EXPECT_TRUE(s.Close(false));
    EXPECT_TRUE(s.Reset());
    EXPECT_EQ(s.views.closeAll, 1);

    // With no project open the libraries and the output list are emptied
    // all the same; there are no windows to close.
    s.output.Add({QStringLiteral("x"), std::nullopt});
    s.keywordLib.LoadText(QStringLiteral("LD"));
    EXPECT_TRUE(s.Close(false));
    EXPECT_TRUE(s.Reset());
    // Still 1 from the first close, so the second one did not ask the views to close again.
    EXPECT_EQ(s.views.closeAll, 1);
    EXPECT_TRUE(s.prompts.shown.isEmpty());
    EXPECT_EQ(s.saves, 0);
}

}  // namespace
