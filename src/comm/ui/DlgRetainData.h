#pragma once

#include "comm/RetainData.h"
#include "comm/ui/DeviceDataDialog.h"

class QTabBar;

// The retentive-data dialog "掉电保持数据读写": reads the controller's seven
// retentive areas into the link's data, shows one area a tab, lets the user
// change values and move an area to other device numbers, writes the data
// back, and saves and imports it as a ".retain" file. The transfers run on
// the link's tick; the dialog follows them with a 100 ms timer and cannot be
// closed while one runs.
class DlgRetainData : public DeviceDataDialog {
    Q_OBJECT
public:
    DlgRetainData(CComCom& link, const CDevLib& catalogue, QWidget* parent = nullptr);
    ~DlgRetainData() override;

    // Debug > "掉电保持数据读写": refused while the link runs the online
    // operation (either mode), else the dialog, modal.
    static void Open(CComCom& link, const CDevLib& catalogue, QWidget* parent);

    void RefreshList() override;
    void OnReadFromDevice() override;
    void OnShiftArea();

    QTabBar* Tabs() const { return tabs_; }
    QPushButton* ShiftButton() const { return shiftButton_; }

private:
    RetainData& Data() const;
    // The area shown on the current tab; null when the data has none there.
    RetainData::Area* ShownArea() const;
    bool HasData() const override;
    const DeviceDataIdentity& Identity() const override;
    void EnableOwnControls(bool busy, bool hasData) override;
    void EndListEdit(int row, int column, const QString& text) override;
    void SaveFile(const QString& path) override;
    [[nodiscard]] bool LoadFile(const QString& path) override;
    void EndValueEdit(int row, const QString& text);
    void EndShiftEdit(const QString& text);

    QTabBar* tabs_;
    QPushButton* shiftButton_;
};
