#pragma once

#include <QList>
#include <QWidget>

#include "devtables/CommentRows.h"
#include "project/ui/ElementWindow.h"

class DeviceTableViews;
class QTabBar;
class QTableWidget;
class QTableWidgetItem;
class CMem;
class CMemCom;
class CMemLib;

// The device-comment window: a tab for all kinds and one per comment group
// over a list of devices and their comments, edited in place.
class CViewCom : public QWidget, public ElementWindow {
    Q_OBJECT
public:
    // Commands of the window's context menu.
    static constexpr int kIdAddComment = 32772;
    static constexpr int kIdInsertToMonitor = 32774;

    CViewCom(DeviceTableViews& views, QWidget* parent = nullptr);

    ProjectItemCode ItemCode() const override;
    bool IsInPlaceEditorOpen() const override;
    bool QueryCommand(int commandId, CommandState* state) const override;
    bool ExecuteCommand(int commandId) override;

    QTabBar* Tabs() const { return tabs_; }
    QTableWidget* List() const { return list_; }

    // Selects the tab of a kind (CMemCom::kAllKinds: the first tab).
    void SelectTypeTab(quint8 kind);
    // Rebuilds the rows of the current filter.
    void Fill();
    // Opens the in-place editor on a row's comment.
    void EditRow(int row);
    // Adds the comments of the dialog's run of devices; what the add command
    // does after its dialog.
    void AddComments(const CMem& first, quint32 count, const QString& comment);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CMemCom& Comments() const;
    const CMemLib& MemLib() const;
    void OnTabChanged(int index);
    void OnDoubleClicked(int row, int column);
    void OnItemChanged(QTableWidgetItem* item);
    bool IsSystemTab() const;
    bool HasSelection() const;
    QList<int> SelectedRows() const;
    // Stores a row's comment when it differs; true when it changed.
    bool SetRowComment(int row, const QString& text);
    void RunAddDialog();
    void CopyRows();
    void CutRows();
    void PasteRows();
    void DeleteRows();
    void InsertToMonitor();
    int LastVisibleRow() const;

    DeviceTableViews& views_;
    QTabBar* tabs_;
    QTableWidget* list_;
    QList<quint8> tabKinds_;
    QList<CommentRow> rows_;
    bool filling_ = false;
};
