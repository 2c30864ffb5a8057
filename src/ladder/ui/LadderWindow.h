#pragma once

#include <QWidget>

#include "common/ui/DeferredPane.h"
#include "ladder/ui/LadderViewContext.h"
#include "project/ui/ElementWindow.h"

class CViewLD;
class QSplitter;

// The window of a ladder-diagram program: the variable view in the upper
// pane (when the application gives one) over the ladder view. Commands go to
// the pane that last had the focus.
class LadderWindow : public QWidget, public ElementWindow {
    Q_OBJECT
public:
    LadderWindow(ProjectItemCode itemCode, const LadderViewContext& context,
                 QWidget* parent = nullptr);

    CViewLD* View() const { return view_; }
    // The variable pane's widget (none without a factory), built when the
    // pane first has a size or when asked for before that.
    QWidget* VariablePane() const;
    QSplitter* Splitter() const { return splitter_; }

    // ElementWindow
    ProjectItemCode ItemCode() const override { return itemCode_; }
    bool IsInPlaceEditorOpen() const override;
    bool QueryCommand(int commandId, CommandState* state) const override;
    bool ExecuteCommand(int commandId) override;
    bool InsertInstruction(const QString& mnemonic) override;
    void ShowLocation(const MsgLocator& locator) override;
    void StartMonitoring(bool onlineMode) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ElementWindow* ActiveVariablePane() const;

    ProjectItemCode itemCode_;
    QSplitter* splitter_ = nullptr;
    // A project opens many windows that wait unseen behind the one in front,
    // and a main program's pane starts closed: its widget comes when seen.
    DeferredPane* variables_ = nullptr;
    CViewLD* view_ = nullptr;
    bool variablesActive_ = false;
    bool split_ = false;
};
