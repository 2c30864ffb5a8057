#pragma once

#include <QWidget>

#include "project/ui/ElementWindow.h"

class CCncCodeView;
class CCncGraphView;
class QSplitter;

// The window of one CNC program: the G-code editor in the upper row of a
// splitter over the tool-path view in the lower row, each half as high as
// the window. Both panes show the line store of the program's number. The
// main window routes the Edit commands to the editor and Compile to the
// tool-path view, which accepts it and does nothing.
class CncWindow : public QWidget, public ElementWindow {
    Q_OBJECT
public:
    CncWindow(quint32 programNumber, QWidget* parent = nullptr);

    quint32 ProgramNumber() const { return programNumber_; }
    CCncCodeView* CodeView() const { return code_; }
    CCncGraphView* GraphView() const { return graph_; }
    QSplitter* Splitter() const { return splitter_; }

    // ElementWindow
    quint32 ItemCode() const override;
    bool QueryCommand(int commandId, CommandState* state) const override;
    bool ExecuteCommand(int commandId) override;

    // The ProjectItemCode of CNC program n: (0x1701 + n) << 16.
    static quint32 ItemCodeOf(quint32 programNumber) { return (0x1701u + programNumber) << 16; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    quint32 programNumber_;
    QSplitter* splitter_;
    CCncCodeView* code_;
    CCncGraphView* graph_;
    bool graphActive_ = false;
    bool split_ = false;  // the two rows were given half the height each  // the tool-path pane was
                          // the last to take the focus
};
