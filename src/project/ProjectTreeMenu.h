#pragma once

#include <QList>
#include <optional>

#include "common/ProjectItemCode.h"

class CData;

// The commands of the project tree's context menus.
enum TreeCommandId : int {
    kTreeProperties = 32868,
    kTreeNewProgram = 32829,
    kTreeNewCam = 208,
    kTreeNewCnc = 209,
    kTreeDelete = 32830,
    kTreeCompile = 32832,
    kTreePrint = 214,
    kTreeConvertToLd = 191,
    kTreeConvertToIl = 192,
    kTreeExport = 32815,
    kTreeImport = 32814,
};

// The context menus, one per kind of node.
enum class TreePopup {
    Project,       // compile, properties
    NHCM,          // export, import
    Program,       // compile, import (the program group)
    ProgramGroup,  // new program (a program list)
    ProgramItem,   // compile, delete, export, convert, properties, print
    CamGroup,      // new cam
    CncGroup,      // new CNC program
    Cam,           // delete, export, import, properties
    Cnc,           // delete, export, import, properties
};

// An entry of a popup: a command, a separator (0), or the start and end of
// the "转换语言" sub-menu (-1, -2).
inline constexpr int kMenuSeparator = 0;
inline constexpr int kMenuConvertBegin = -1;
inline constexpr int kMenuConvertEnd = -2;

// The entries of a popup, in order.
QList<int> TreePopupEntries(TreePopup popup);

// The popup of a node and the entries shown disabled.
struct TreeMenu {
    TreePopup popup = TreePopup::Project;
    QList<int> disabled;

    bool IsDisabled(int command) const { return disabled.contains(command); }
};

// The link states that gate the tree: online mode is the online operation
// with the monitor-only flag clear; device-monitor mode disables nothing.
// None for a node without a menu (used devices, the network group node, the
// instruction nodes, and codes of elements the project does not hold).
std::optional<TreeMenu> MenuForTreeNode(const CData& data, ProjectItemCode code, bool onlineMode);
