#pragma once

#include <QDialog>
#include <QStringView>
#include <functional>
#include <optional>

#include "comm/CComCom.h"

class CDevLib;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class XListCtrl;
struct DeviceDataIdentity;

// What the batch and the retentive device-data dialogs have in common: the
// value list with its in-place editor, the read, write, import, save and close
// buttons, the progress bar and the model line that a 100 ms timer keeps up to
// date, the file chooser and the password prompt, the transfers started on the
// link and followed to their end, and the guard that keeps the dialog open
// while a transfer runs. A dialog lays the widgets out and supplies its data.
class DeviceDataDialog : public QDialog {
    Q_OBJECT
public:
    ~DeviceDataDialog() override;

    // The file chooser (save: true for the save dialog); an empty path
    // cancels. Replaced by tests.
    std::function<QString(bool save)> choosePath;
    // The PLC password prompt; none when cancelled. Replaced by tests.
    std::function<std::optional<QString>()> askPassword;

    // Rebuilds the list from the link's data.
    virtual void RefreshList() = 0;
    // Enables the controls and follows the running transfer.
    void UpdateControls();

    // Each dialog checks what its read needs, then calls StartRead().
    virtual void OnReadFromDevice() = 0;
    void OnWriteToDevice();
    void OnSaveToFile();
    void OnLoadFromFile();
    void OnListDblClick(QPoint point);
    void OnListEndEdit();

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
    using StartFunction = bool (CComCom::*)(std::function<std::optional<QString>()>,
                                            CComCom::DeviceDataFinished);
    // The link's operations and start functions of a dialog's two transfers.
    struct Transfers {
        quint32 readOperation;
        quint32 writeOperation;
        StartFunction startRead;
        StartFunction startWrite;
    };
    // The file chooser's default file name, filter and suffix.
    struct FileKind {
        QStringView name;
        QStringView filter;
        QStringView suffix;
    };

    DeviceDataDialog(CComCom& link, const CDevLib& catalogue, Transfers transfers, FileKind file,
                     QWidget* parent);
    // Makes the shared widgets: the list (`firstColumn` the caption of its
    // first column), the buttons with the dialog's own `extraButton` (if
    // any, returned) before "关闭", the progress bar and the model line. A
    // dialog makes the widgets that lead its focus chain first, calls this
    // once, then lays the widgets out.
    QPushButton* BuildWidgets(QStringView firstColumn, QStringView extraButton = {});

    // Debug menu: the dialogs are refused, with a warning, while the link
    // runs the online operation (either mode).
    [[nodiscard]] static bool RefusedWhileOnline(const CComCom& link);

    void closeEvent(QCloseEvent* event) override;

    bool Transferring() const;
    // True when there is no data to lose or the user agrees to drop it.
    [[nodiscard]] bool MayDropData();
    // Starts the read; the list is rebuilt once it has succeeded.
    void StartRead();

    // The dialog's data.
    virtual bool HasData() const = 0;
    virtual const DeviceDataIdentity& Identity() const = 0;
    // Enables the dialog's own controls beside the shared ones.
    virtual void EnableOwnControls(bool busy, bool hasData) = 0;
    // Takes an edit of the list that was not cancelled.
    virtual void EndListEdit(int row, int column, const QString& text) = 0;
    // Saves the data to, or loads it from, a file the user chose, telling
    // the user when that fails; a failed load leaves the data as it was.
    virtual void SaveFile(const QString& path) = 0;
    [[nodiscard]] virtual bool LoadFile(const QString& path) = 0;

    CComCom& link_;
    const CDevLib& catalogue_;

private:
    // Makes a button that Enter does not press.
    QPushButton* MakeButton(QStringView text);
    void StartTransfer(StartFunction start, bool refreshWhenDone);
    QString ChoosePathWithDialog(bool save);

    Transfers transfers_;
    FileKind file_;
    XListCtrl* list_ = nullptr;
    QPushButton* readButton_ = nullptr;
    QPushButton* writeButton_ = nullptr;
    QPushButton* importButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* modelLine_ = nullptr;
    QTimer* timer_;
};
