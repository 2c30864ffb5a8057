#pragma once

#include <QPoint>
#include <QWidget>

#include "cnc/ui/ToolPathPicture.h"

struct CncLineStore;

// The lower pane of a CNC window: the tool path of one CNC program as an
// orthographic picture with grid and axis triad. Pan with the left button,
// turn with the right, zoom with Ctrl and the wheel. The pan, angles and zoom
// live in the program's line store, found afresh by number in every handler.
class CCncGraphView : public QWidget {
    Q_OBJECT
public:
    CCncGraphView(quint32 programNumber, QWidget* parent = nullptr);

    quint32 ProgramNumber() const { return programNumber_; }
    // The picture the view paints from; it draws afresh only after a change.
    const ToolPathPicture& Picture() const { return picture_; }

public slots:
    // Repaints the whole view after the program's text, selection or caret changed.
    void OnToolPathRedraw();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    CncLineStore* Store() const;

    quint32 programNumber_;
    ToolPathPicture picture_;
    QPoint last_;
    bool panning_ = false;
    bool rotating_ = false;
};
