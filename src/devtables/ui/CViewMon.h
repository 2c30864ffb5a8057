#pragma once

#include <QList>
#include <QWidget>
#include <functional>

#include "devtables/MonitorRowView.h"
#include "project/ui/ElementWindow.h"

class CMem;
class CMemLib;
class CMemMon;
class DeviceTableViews;
class MonitorLink;
class QPushButton;
class QTableWidget;
struct MonitorItem;

// The device monitor window: one row per entry of a monitor table with its
// device, data length, display format, current value, set value and
// comment. Length, format and set value are edited in place; rows travel on
// the clipboard in the monitor-row format. While the link runs the online
// operation the view publishes which rows are on screen and requests writes
// and forces through the link.
//
// Embedded (in a bus node's status page) the set-value column is hidden and
// rows can be neither added, cut, pasted nor deleted.
class CViewMon : public QWidget, public ElementWindow, public MonitorRowView {
    Q_OBJECT
public:
    static constexpr int kIdAddDevice = 32791;
    enum Column {
        kColumnNone,
        kColumnDevice,
        kColumnLength,
        kColumnFormat,
        kColumnValue,
        kColumnSetValue,
        kColumnComment,
        kColumnCount
    };

    CViewMon(DeviceTableViews& views, std::function<CMemMon&()> table, bool embedded,
             QWidget* parent = nullptr);

    ProjectItemCode ItemCode() const override;
    bool IsInPlaceEditorOpen() const override;
    bool QueryCommand(int commandId, CommandState* state) const override;
    bool ExecuteCommand(int commandId) override;
    void RefreshAfterComm() override { ClearValues(); }
    void StartMonitoring(bool /*onlineMode*/) override { PublishVisibleRange(false); }

    QTableWidget* List() const { return list_; }
    QPushButton* WriteButton() const { return writeButton_; }
    // The link's side of a list that is not the project's table (a bus
    // node's ND list): in place of the device tables' link.
    void SetLink(std::function<MonitorLink*()> link) { link_ = std::move(link); }

    // Empties the list and inserts a row per entry, then publishes (no write).
    void Reload();
    void UpdateRowValue(int row) override;
    // Empties the current-value column.
    void ClearValues();
    // Rewrites the comment column.
    void RefreshComments();
    // Tells the table (and the link) which rows are on screen and which one
    // is selected; with `write` and a selected row, requests its write.
    void PublishVisibleRange(bool write);
    // Sets a device's comment (DeviceTableViews::SetDeviceComment); used by
    // a bus node's status page.
    void SetDeviceComment(const CMem& device, const QString& text);
    // Inserts devices after the last selected row (or at the end), as the
    // add command does after its dialog; returns the number inserted.
    int AddDevices(const CMem& device, quint32 count);
    // Commits a cell's in-place edit (the choice or the typed text).
    void CommitCell(int row, int column, const QString& text);
    // Opens the in-place editor of a cell (columns 2, 3 and 5).
    void EditCell(int row, int column);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CMemMon& Table() const;
    const CMemLib& MemLib() const;
    MonitorLink* Link() const;
    bool IsOnline() const;
    QList<int> SelectedRows() const;
    const MonitorItem* SingleSelectedItem() const;
    void WriteRow(int row);
    void RunAddDialog();
    void CopyRows();
    void DeleteRows();
    void PasteRows();
    void InsertRows(const QList<MonitorItem>& rows);
    void SetValueAndPublish(quint32 value);
    void RequestForce(bool cancel);
    void OnWriteButton();
    void UpdateWriteButton();
    void OnDoubleClicked(int row, int column);
    void SelectRange(int first, int count);

    DeviceTableViews& views_;
    std::function<CMemMon&()> table_;
    bool embedded_;
    QTableWidget* list_;
    QPushButton* writeButton_;
    std::function<MonitorLink*()> link_;
    // The refusal of a set value typed in place, until its box shows.
    QString pendingRefusal_;
};
