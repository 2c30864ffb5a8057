#pragma once

#include <QDialog>

#include "comm/CComCom.h"
#include "comm/CComPort.h"
#include "comm/ui/RangeSpinBox.h"

class QComboBox;
class QLabel;
class QPushButton;

// "通讯设置": the link settings, with the detection of the settings by the
// identify request. The detection switches are the dialog's own and are
// saved in "swconf.cof" as soon as they are toggled.
class CComSet : public QDialog {
    Q_OBJECT
public:
    struct Settings {
        quint8 channel = 1;  // 0 RS485, 1 RS232
        quint8 port = 1;
        quint8 station = 1;
        quint8 baudIndex = 4;
        quint8 mode = 0;  // 0 RTU, 1 ASCII
        quint8 format = 1;
        quint8 retries = 3;
        quint8 interval = 1;
    };

    // `link` runs the detection; the port list is read from the system
    // unless `ports` is given.
    CComSet(CComCom& link, const Settings& settings, QWidget* parent = nullptr,
            std::optional<QList<CComPort::PortEntry>> ports = std::nullopt);

    Settings Values() const { return settings_; }
    CComCom::DetectSwitches Switches() const { return switches_; }
    bool IsDetecting() const { return detecting_; }

    // The switches' menu items and the two detection buttons.
    void ToggleSwitch(int index);  // 0 port, 1 baud rate, 2 protocol, 3 station
    void OnAutoDetect();
    void OnStopDetect() { detectCancel_ = true; }

    QComboBox* ChannelList() const { return channel_; }
    QComboBox* PortList() const { return port_; }
    QComboBox* BaudList() const { return baud_; }
    QComboBox* ModeList() const { return mode_; }
    QComboBox* FormatList() const { return format_; }
    QSpinBox* StationEdit() const { return station_; }
    QSpinBox* RetriesEdit() const { return retries_; }
    QPushButton* DetectButton() const { return detect_; }

    void accept() override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FillPortList(const QList<CComPort::PortEntry>& ports);
    void SelectPort();
    void FillFormats();
    void ApplyChannel();
    void SelectData(QComboBox* list, int data, quint8* value);
    void SetControlsEnabled(bool enabled);
    void SaveSwitch(const char* key, bool on);
    void ShowSettings();
    void ShowStation();

    CComCom& link_;
    Settings settings_;
    CComCom::DetectSwitches switches_;
    bool detecting_ = false;
    bool detectCancel_ = true;
    QComboBox* channel_;
    QComboBox* port_;
    RangeSpinBox* station_;
    QComboBox* baud_;
    QComboBox* mode_;
    QComboBox* format_;
    RangeSpinBox* retries_;
    RangeSpinBox* interval_;
    QPushButton* detect_;
    QPushButton* stop_;
    QPushButton* options_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QLabel* status_;
};
