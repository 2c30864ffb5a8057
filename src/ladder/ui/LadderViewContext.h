#pragma once

#include <QString>
#include <functional>

#include "common/ProjectItemCode.h"
#include "ladder/CLadder.h"

class CInsLib;
class CProgram;
class MonitorLink;
class QWidget;
struct LdOperand;

// What a ladder window reads from the project and the link, given by the
// application when it registers the ladder views (tests fill it by hand).
struct LadderViewContext {
    // The program an element code names (none: the window shows nothing).
    std::function<CProgram*(ProjectItemCode)> program;
    std::function<const CInsLib&()> insLib;
    // The project's modified flag.
    std::function<void()> markModified;
    // The link runs the online operation in online mode.
    std::function<bool()> isOnline;
    // Compiles the program with its report and redraws the views.
    std::function<void(CProgram&)> compile;
    // Device comments: operand text to device, and a device's comment.
    CLadder::DeviceParser parse;
    CLadder::DeviceCommentLookup deviceComment;
    // The value text of an operand in online mode; empty: OnlineValueText.
    std::function<QString(const LdOperand&)> onlineValue;
    // The link as the online display reaches it: the online state, the
    // requests, the selected monitor row and the set-value dialog; none
    // (or empty): the view asks the link for nothing.
    std::function<MonitorLink*()> link;
    // The global monitor row of a program's first row; -1 when the program
    // has none.
    std::function<int(const CProgram&)> monitorRowBase;
    // The variable view of the program window's upper pane; empty: none.
    std::function<QWidget*(ProjectItemCode, QWidget*)> variableView;
};
