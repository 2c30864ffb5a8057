#pragma once

#include <QIcon>
#include <QListWidget>

class LocatorTarget;
class OutputList;

// The output pane's list: one line per output line, with its icon; a
// double-click follows the line's locator to the place it names.
class CMsgList : public QListWidget {
    Q_OBJECT
public:
    explicit CMsgList(OutputList& lines, QWidget* parent = nullptr);

    // Where double-clicked locators lead; none: nowhere.
    void SetLocatorTarget(LocatorTarget* target) { target_ = target; }

    // Follows the locator of the first selected line; false when it leads
    // nowhere.
    bool FollowSelected();

    static QIcon ImageIcon(quint32 image);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void OnLineAdded(int row);

    OutputList& lines_;
    LocatorTarget* target_ = nullptr;
};
