#pragma once

#include <QWidget>

class CMemMon;
class CViewMon;
class CViewQZCanCfg;
class QLabel;
class QLineEdit;
class QPushButton;

// The node status and parameter access page: the ND words of the selected
// node (of every node for the master) with their values, and for a slave
// the parameter read and write by address, its connection state and its
// identity.
class CDlgQZCanSDO : public QWidget {
public:
    explicit CDlgQZCanSDO(CViewQZCanCfg& view, QWidget* parent = nullptr);

    // The station of the selected slave, -1 for the master.
    int GetSelectedStation() const;
    void Refresh();
    void UpdateLayout();
    // The ND list rebuilt from the mappings, and the ND words' comments
    // written: after the user changed a station or a mapping.
    void BuildMonitorTable();
    void StoreMonitorFormats();
    CMemMon* GetNetMonitorTable() const;

    void OnReadValue();
    void OnWriteValue();
    // Replies of the link.
    void ShowDeviceState();
    void ShowDeviceIdentity(quint8 station, quint8 type, quint16 model, quint16 version);
    void ShowReadValue(quint8 station, quint16 value);

    QLineEdit* AddressEdit() const { return address_; }
    QLineEdit* ReadValueEdit() const { return readValue_; }
    QLineEdit* WriteValueEdit() const { return writeValue_; }
    QPushButton* ReadButton() const { return read_; }
    QPushButton* WriteButton() const { return write_; }
    QLabel* StateLine() const { return state_; }
    QLabel* IdentityLine() const { return identity_; }
    CViewMon* MonitorList() const { return list_; }

private:
    void Show(const QString& message) const;
    // As the page is made or shown the list alone is rebuilt: opening a
    // project or looking at a node changes nothing in the project.
    void RebuildMonitorTable(bool writeComments);

    CViewQZCanCfg& view_;
    QWidget* accessRow_;
    QLineEdit* address_;
    QPushButton* read_;
    QLineEdit* readValue_;
    QPushButton* write_;
    QLineEdit* writeValue_;
    QLabel* identity_;
    QLabel* state_;
    CViewMon* list_ = nullptr;
    bool identityShown_ = false;
};
