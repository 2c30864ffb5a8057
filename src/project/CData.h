#pragma once

#include <QtGlobal>

#include "common/GlobalObject.h"
#include "project/ProjectInfo.h"

// The project: one global object that holds every element of the project.
//
// This holds what the workstation shell reads and resets: the modified and
// open flags, the project information and the selected monitor row. The
// model record, the hardware configuration, the network, CNC and cam groups,
// the device tables and the program group join it with their own work, and
// so do the project file, the element windows and compile-all.
class CData {
public:
    CData() { Reset(); }
    virtual ~CData() = default;

    quint8 modified = 0;
    quint8 open = 0;
    ProjectInfo projectInfo;
    qint32 selectedMonitorRow = -1;

    // Returns the project to the empty state: flags cleared and the project
    // information at its defaults (the password text is kept).
    void Reset();

    bool IsLocked() const { return projectInfo.IsLocked(); }
};

inline CData& TheData() {
    return GlobalObject<CData>::Get();
}
