#pragma once

#include <array>

#include "hardware/ui/HwPage.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
struct PortSettings;

// Tab "主机RS485配置": station, baud rate, mode, data format and reply
// time-out of the two RS485 channels. A channel that the model lacks is
// hidden.
class CHwRS485Set : public HwPage {
public:
    CHwRS485Set(const HwEditContext& context, QWidget* parent);
    void Load() override;

private:
    struct Column {
        QGroupBox* box = nullptr;
        QLineEdit* station = nullptr;
        QComboBox* baudrate = nullptr;
        QComboBox* mode = nullptr;
        QComboBox* protocol = nullptr;
        QLineEdit* timeout = nullptr;
    };
    PortSettings& Port(int channel) const;
    void FillProtocols(int channel);
    std::array<Column, 2> columns_;
};
