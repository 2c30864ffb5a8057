#pragma once

#include <functional>

class CComCom;
class CData;
class CInsLib;
class CKeywordLib;
class CMemLib;
class OutputList;
class ProjectViews;
class UiPrompts;

// What closing a project touches, read from the globals by the caller.
struct ProjectCloseParts {
    CData& data;
    const CComCom& link;
    CInsLib& insLib;
    CMemLib& memLib;
    CKeywordLib& keywordLib;
    OutputList& output;
    ProjectViews& views;
    UiPrompts& prompts;
};

// Closes the project; false when closing was refused (online mode), cancelled
// at the save question, or the save that the user asked for did not happen.
// Then nothing has changed. Otherwise the element windows are closed (when a
// project was open), the project is reset, the model's libraries are emptied
// and the output list is cleared. `save` saves the project and says whether
// it was saved.
[[nodiscard]] bool CloseProject(const ProjectCloseParts& parts, const std::function<bool()>& save);
