#pragma once

#include <QtGlobal>

#include "common/GlobalObject.h"
#include "model/DevTypeInfo.h"
#include "project/ProjectInfo.h"

// The project: one global object that holds every element of the project.
//
// This holds what the workstation shell reads and resets: the modified and
// open flags, the project information, the controller model and the selected
// monitor row. The hardware configuration, the network, CNC and cam groups,
// the device tables and the program group join it with their own work, and
// so do the project file, the element windows and compile-all.
class CData {
public:
    CData() { Reset(); }
    virtual ~CData() = default;

    quint8 modified = 0;
    quint8 open = 0;
    ProjectInfo projectInfo;
    // The project's controller model: a copy of its catalogue entry. Empty
    // until a new project, an open or a change of model sets it; a reset
    // leaves it as it is.
    DevTypeInfo model;
    qint32 selectedMonitorRow = -1;

    // Returns the project to the empty state: flags cleared and the project
    // information at its defaults (the password text is kept). The model
    // record is not touched.
    void Reset();

    bool IsLocked() const { return projectInfo.IsLocked(); }
};

inline CData& TheData() {
    return GlobalObject<CData>::Get();
}
