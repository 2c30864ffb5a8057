#pragma once

#include <QWidget>

#include "project/ui/ElementWindow.h"

class QSplitter;

// The client area of an element window split into two rows: for programs
// the local-variable pane over the ladder or instruction-list editor, for
// networks the topology over the network's configuration. The upper row
// starts with the given share of the height (0: there, but closed; the user
// drags the bar to open it).
//
// The frame is the element window the main window talks to: it keeps the
// element code, and hands the commands on to the pane that holds the focus
// (the lower one when neither does), then to the other pane; the in-place
// editors, undo history, refresh and monitoring go the same way.
class CChildFrame : public QWidget, public ElementWindow {
    Q_OBJECT
public:
    CChildFrame(ProjectItemCode code, QWidget* upper, QWidget* lower, double upperShare,
                QWidget* parent = nullptr);

    QSplitter* Splitter() const { return splitter_; }
    QWidget* Upper() const;
    QWidget* Lower() const;
    double UpperShare() const { return upperShare_; }

    // A pane for a view that this build does not have yet: it says so.
    static QWidget* MakePlaceholder(const QString& what, QWidget* parent = nullptr);

    // ElementWindow
    ProjectItemCode ItemCode() const override { return code_; }
    bool IsInPlaceEditorOpen() const override;
    UndoHistory* History() override;
    bool QueryCommand(int commandId, CommandState* state) const override;
    bool ExecuteCommand(int commandId) override;
    void RefreshAfterComm() override;
    void StartMonitoring(bool onlineMode) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The panes that are element windows, the one with the focus first.
    QList<ElementWindow*> Panes() const;

    ProjectItemCode code_;
    QSplitter* splitter_;
    double upperShare_;
    bool split_ = false;  // the rows were given their shares
};
