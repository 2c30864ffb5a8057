#pragma once

#include <QWidget>

#include "project/ui/ElementWindow.h"

class CamCurveStores;
class CPane1View;
class CPane2View;
class QSplitter;

// The window of one cam: the curve pane over the lower pane, each half of
// the height. It shows and edits the store of its own cam number.
class CamWindow : public QWidget, public ElementWindow {
    Q_OBJECT
public:
    CamWindow(CamCurveStores& stores, quint32 number, QWidget* parent = nullptr);

    quint32 ItemCode() const override;
    bool QueryCommand(int commandId, CommandState* state) const override;
    bool ExecuteCommand(int commandId) override;

    quint32 Number() const { return number_; }
    CPane1View* CurvePane() const { return curvePane_; }
    CPane2View* LowerPane() const { return lowerPane_; }

private:
    quint32 number_;
    QSplitter* splitter_;
    CPane1View* curvePane_;
    CPane2View* lowerPane_;
    // The pane that had the focus last: Delete goes to the curve pane only.
    bool curvePaneActive_ = true;
};
