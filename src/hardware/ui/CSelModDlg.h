#pragma once

#include <QDialog>
#include <QString>

class CDevLib;
class QPushButton;
class QTableWidget;

// "添加设备": picks one entry of a catalogue folder. With `sideFilter` set it
// lists only the expansion modules allowed on the side `rightSide` names.
class CSelModDlg : public QDialog {
public:
    CSelModDlg(const CDevLib& devLib, QWidget* parent = nullptr);

    quint8 sideFilter = 1;
    quint8 rightSide = 1;
    QString folder;
    // On entry the name to preselect; on OK the chosen entry's name.
    QString deviceName;

    // Fills the list; exec() calls it too.
    void Fill();
    int exec() override;
    QTableWidget* List() const { return list_; }

private:
    void OnItemChanged();

    const CDevLib& devLib_;
    QTableWidget* list_;
    QPushButton* ok_;
};
