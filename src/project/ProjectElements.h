#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "common/ProjectItemCode.h"
#include "project/ElementViewKind.h"

class CData;
class CProgram;

// The kind of view that shows the element of `code`; none for a code that
// names no element with a window of its own, an element the project does not
// hold, or an element that may not open now (see FirstLockOf).
std::optional<ElementViewKind> ElementViewKindOf(const CData& data, ProjectItemCode code);

// The elements whose windows open when a project is created, opened or
// uploaded, in the order they are opened (the last one ends up in front):
// the hardware, each network, the three device tables, each CNC program and
// each cam table, then each main program, function block and interrupt
// program. Locked elements are left out, and all of them while the project
// is locked.
QList<ProjectItemCode> StandardElementCodes(const CData& data);

// Whether the element of `code` has a password and was not unlocked: the
// project, the hardware, the network group and each network, the device
// tables, the program group, each program list and each program, the CNC
// list and each CNC program, the cam list and each cam table. Any other
// code, and an element the project does not hold, is not locked.
bool IsElementLocked(const CData& data, ProjectItemCode code);

// The codes whose locks an element window checks before it opens, in order:
// the project, then the element's group, its list and the element itself.
QList<ProjectItemCode> LockChainOf(ProjectItemCode code);

// The first code of the lock chain that is locked; none when the element's
// window may open as far as the locks go.
std::optional<ProjectItemCode> FirstLockOf(const CData& data, ProjectItemCode code);

// The title of the element's window: "硬件配置", the network's display name,
// "装置注释", "已使用装置", "装置监控", "CNC%d: %s", "CAM%d: %s", "MPG%d: %s",
// "FB%d: %s" or "INT%d: %s" (number and name); empty for a code that names no
// element the project holds.
QString ElementWindowTitle(const CData& data, ProjectItemCode code);

// The program has no password, or it was given since the project was loaded.
bool IsProgramUnlocked(const CProgram& program);
