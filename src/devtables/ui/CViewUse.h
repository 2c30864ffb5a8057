#pragma once

#include <QList>
#include <QWidget>

#include "project/ui/ElementWindow.h"

class DeviceTableViews;
class QTabBar;
class QTableWidget;

// The used-device window: a tab for all kinds and one per device kind of the
// model over the list of devices the last compile found, with their counts
// and comments. It only reads; a compile refreshes it.
class CViewUse : public QWidget, public ElementWindow {
    Q_OBJECT
public:
    CViewUse(DeviceTableViews& views, QWidget* parent = nullptr);

    ProjectItemCode ItemCode() const override;
    bool QueryCommand(int commandId, CommandState* state) const override;
    bool ExecuteCommand(int commandId) override;

    QTabBar* Tabs() const { return tabs_; }
    QTableWidget* List() const { return list_; }

    // Rebuilds the rows of the list's kind filter.
    void Fill();

private:
    void OnTabChanged(int index);

    DeviceTableViews& views_;
    QTabBar* tabs_;
    QTableWidget* list_;
    QList<quint8> tabKinds_;
};
