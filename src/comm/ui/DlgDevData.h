#pragma once

#include <QDialog>
#include <functional>
#include <optional>

class CComCom;
class CDevLib;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class XListCtrl;

// The batch device-data dialog "批量数据读写": reads a range of Modbus
// registers from the controller into the link's table, lets the user change
// values in the list, writes the table back, and saves and imports it as a
// ".devsdata" file. The transfers run on the link's tick; the dialog follows
// them with a 100 ms timer and cannot be closed while one runs.
class DlgDevData : public QDialog {
    Q_OBJECT
public:
    DlgDevData(CComCom& link, const CDevLib& catalogue, QWidget* parent = nullptr);
    ~DlgDevData() override;

    // Debug > "批量数据读写": refused while the link runs the online operation
    // (either mode), else the dialog, modal.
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

    QLineEdit* StartEdit() const { return startEdit_; }
    QLineEdit* EndEdit() const { return endEdit_; }
    XListCtrl* List() const { return list_; }
    QPushButton* ReadButton() const { return readButton_; }
    QPushButton* WriteButton() const { return writeButton_; }
    QPushButton* ImportButton() const { return importButton_; }
    QPushButton* SaveButton() const { return saveButton_; }
    QPushButton* CloseButton() const { return closeButton_; }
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
    bool KeepEntriesAsked();
    void OnListDblClick(QPoint point);
    void OnListEndEdit();
    QString ChoosePathWithDialog(bool save);

    CComCom& link_;
    const CDevLib& catalogue_;
    QLineEdit* startEdit_;
    QLineEdit* endEdit_;
    XListCtrl* list_;
    QPushButton* readButton_;
    QPushButton* writeButton_;
    QPushButton* importButton_;
    QPushButton* saveButton_;
    QPushButton* closeButton_;
    QProgressBar* progress_;
    QLabel* modelLine_;
    QTimer* timer_;
};
