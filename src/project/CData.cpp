#include "project/CData.h"

void CData::Reset() {
    modified = 0;
    open = 0;

    const QString passwordText = projectInfo.passwordText;
    projectInfo = ProjectInfo();
    projectInfo.passwordText = passwordText;
    projectInfo.StampCreationTime();

    // The element groups (networks, hardware modules, cams, CNC programs,
    // device comments, used devices, monitor table, programs) are emptied
    // here once they are members of the project.
}
