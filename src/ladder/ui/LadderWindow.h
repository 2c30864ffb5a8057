#pragma once

#include <QWidget>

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
    QWidget* VariablePane() const { return variables_; }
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
    QWidget* variables_ = nullptr;
    CViewLD* view_ = nullptr;
    bool variablesActive_ = false;
    bool split_ = false;
};
