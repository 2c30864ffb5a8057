#include "project/ProjectClose.h"

#include "comm/CComCom.h"
#include "common/UiPrompts.h"
#include "model/CInsLib.h"
#include "model/CKeywordLib.h"
#include "model/CMemLib.h"
#include "output/OutputList.h"
#include "project/CData.h"
#include "project/ProjectTexts.h"
#include "project/ProjectViews.h"

bool CloseProject(const ProjectCloseParts& parts, const std::function<bool()>& save) {
    CData& data = parts.data;
    if (parts.link.IsOnlineMode()) {
        parts.prompts.Warn(ProjectTexts::kCloseRefusedOnline.toString());
        return false;
    }
    if (data.open) {
        if (data.modified) {
            const QString question = ProjectTexts::kSaveChangesFormat.arg(data.projectInfo.name);
            const PromptAnswer answer =
                parts.prompts.Show(question, PromptIcon::Exclamation, PromptButtons::YesNoCancel);
            if (answer == PromptAnswer::Cancel) return false;
            // A save that did not happen (its dialog cancelled, the file not
            // written) keeps the project as after Cancel.
            if (answer == PromptAnswer::Yes && !save()) return false;
        }
        parts.views.CloseAllElementViews();
    }
    data.Reset();
    parts.insLib.Clear();
    parts.memLib.Clear();
    parts.keywordLib.Clear();
    parts.output.Clear();
    return true;
}
