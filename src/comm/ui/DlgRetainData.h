#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "comm/RetainData.h"

class CComCom;
class CDevLib;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabBar;
class QTimer;
class XListCtrl;

// The retentive-data dialog "掉电保持数据读写": reads the controller's seven
// retentive areas into the link's data, shows one area a tab, lets the user
// change values and move an area to other device numbers, writes the data
// back, and saves and imports it as a ".retain" file. The transfers run on
// the link's tick; the dialog follows them with a 100 ms timer and cannot be
// closed while one runs.
class DlgRetainData : public QDialog {
    Q_OBJECT
public:
    DlgRetainData(CComCom& link, const CDevLib& catalogue, QWidget* parent = nullptr);
    ~DlgRetainData() override;

    // Debug > "掉电保持数据读写": refused while the link runs the online
    // operation (either mode), else the dialog, modal.
    static void Open(CComCom& link, const CDevLib& catalogue, QWidget* parent);

    // The file chooser (save: true for the save dialog); an empty path
    // cancels. Replaced by tests.
    std::function<QString(bool save)> choosePath;
    // The PLC password prompt; none when cancelled. Replaced by tests.
    std::function<std::optional<QString>()> askPassword;

    void RefreshList();
    void UpdateControls();

    void OnReadFromDevice();
    void OnWriteToDevice();
    void OnSaveToFile();
    void OnLoadFromFile();
    void OnShiftArea();
    void OnListDblClick(QPoint point);
    void OnListEndEdit();

    QTabBar* Tabs() const { return tabs_; }
    XListCtrl* List() const { return list_; }
    QPushButton* ReadButton() const { return buttons_[0]; }
    QPushButton* WriteButton() const { return buttons_[1]; }
    QPushButton* ImportButton() const { return buttons_[2]; }
    QPushButton* SaveButton() const { return buttons_[3]; }
    QPushButton* ShiftButton() const { return buttons_[4]; }
    QPushButton* CloseButton() const { return buttons_[5]; }
    QProgressBar* Progress() const { return progress_; }
    QLabel* ModelLine() const { return modelLine_; }

    // Enter does nothing; Esc and the window's close button only close the
    // dialog while no transfer runs.
    void accept() override {}
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool Transferring() const;
    RetainData& Data() const;
    // The area shown on the current tab; null when the data has none there.
    RetainData::Area* ShownArea() const;
    bool MayDropData();
    void EndValueEdit(int row, const QString& text);
    void EndShiftEdit(const QString& text);
    QString ChoosePathWithDialog(bool save);

    CComCom& link_;
    const CDevLib& catalogue_;
    QTabBar* tabs_;
    XListCtrl* list_;
    std::array<QPushButton*, 6> buttons_{};
    QProgressBar* progress_;
    QLabel* modelLine_;
    QTimer* timer_;
};
