#pragma once

#include "comm/ui/DeviceDataDialog.h"

class QLineEdit;

// The batch device-data dialog "批量数据读写": reads a range of Modbus
// registers from the controller into the link's table, lets the user change
// values in the list, writes the table back, and saves and imports it as a
// ".devsdata" file. The transfers run on the link's tick; the dialog follows
// them with a 100 ms timer and cannot be closed while one runs.
class DlgDevData : public DeviceDataDialog {
    Q_OBJECT
public:
    DlgDevData(CComCom& link, const CDevLib& catalogue, QWidget* parent = nullptr);

    // Debug > "批量数据读写": refused while the link runs the online operation
    // (either mode), else the dialog, modal.
    static void Open(CComCom& link, const CDevLib& catalogue, QWidget* parent);

    void RefreshList() override;
    void OnReadFromDevice() override;

    QLineEdit* StartEdit() const { return startEdit_; }
    QLineEdit* EndEdit() const { return endEdit_; }

private:
    bool HasData() const override;
    const DeviceDataIdentity& Identity() const override;
    void EnableOwnControls(bool busy, bool hasData) override;
    void EndListEdit(int row, int column, const QString& text) override;
    void SaveFile(const QString& path) override;
    [[nodiscard]] bool LoadFile(const QString& path) override;

    QLineEdit* startEdit_;
    QLineEdit* endEdit_;
};
