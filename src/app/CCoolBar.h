#pragma once

#include <QDockWidget>
#include <QSize>

// A docking pane of the main window (the project pane and the output pane):
// a title, a hide button, and one child that fills it.
class CCoolBar : public QDockWidget {
    Q_OBJECT
public:
    CCoolBar(const QString& title, const QSize& defaultSize, QWidget* parent = nullptr);

    void SetChild(QWidget* child);
    QSize DefaultSize() const { return defaultSize_; }

    QSize sizeHint() const override;

private:
    QSize defaultSize_;
};
