#pragma once

#include <QWidget>

#include "output/MsgLocator.h"
#include "program/ui/ProgramViewAccess.h"
#include "project/ui/ElementWindow.h"

class CViewIL;
class DeferredPane;
class CViewVar;
class QSplitter;

// The window of an instruction-list program: the local-variable pane in the
// upper row of a splitter (15 % of the height for a function block, closed
// for main and interrupt programs) over the editor. Variable commands go to
// the pane; the Edit commands go to whichever of the two last had the focus;
// everything else to the editor.
class ILProgramWindow : public QWidget, public ElementWindow {
    Q_OBJECT
public:
    ILProgramWindow(ProjectItemCode itemCode, ProgramViewAccess access, QWidget* parent = nullptr);
    ~ILProgramWindow() override;

    // The variable pane's table, built when the pane first has a size or
    // when asked for before that.
    CViewVar* VarView() const;
    CViewIL* Editor() const { return il_; }
    QSplitter* Splitter() const { return splitter_; }
    // Shows the place of an output line: the body's line (part 1) or the
    // variable row (part 0).
    void GotoLocator(const MsgLocator& locator);

    // ElementWindow
    ProjectItemCode ItemCode() const override { return itemCode_; }
    bool IsInPlaceEditorOpen() const override;
    bool QueryCommand(int commandId, CommandState* state) const override;
    bool ExecuteCommand(int commandId) override;
    bool InsertInstruction(const QString& mnemonic) override;
    void ShowLocation(const MsgLocator& locator) override { GotoLocator(locator); }
    // In online mode the program's rows follow the window (the variable
    // pane's visible rows, the editor's visible operands); device-monitor
    // mode polls no program rows.
    void StartMonitoring(bool onlineMode) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool RoutesToVars(int commandId) const;
    // The program's monitor reaches the two panes through these.
    void SetMonitorHooks();

    ProjectItemCode itemCode_;
    QSplitter* splitter_;
    // A project opens many windows that wait unseen behind the one in front,
    // and a main program's pane starts closed: the table comes when seen.
    DeferredPane* varPane_;
    CViewIL* il_;
    bool varActive_ = false;
    bool split_ = false;
};
