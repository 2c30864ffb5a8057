#pragma once

#include <array>

#include "hardware/ui/HwPage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// Tab "温度参数设置" of the four-channel temperature modules: the sensor
// type, and per channel the resolution, the offset and whether it is on.
class CHwE4Tc : public HwPage {
public:
    CHwE4Tc(const HwEditContext& context, QWidget* parent);
    void Load() override;

    static constexpr int kChannels = 4;
    static constexpr quint8 kThermocoupleK = 4;  // "K热电偶"

private:
    bool IsThermocouple() const;
    // Stores the sensor type, resolutions and switches shown.
    void CommitChoices();

    QLabel* typeLabel_ = nullptr;
    QComboBox* thermocouple_ = nullptr;
    QComboBox* rtd_ = nullptr;
    std::array<QLabel*, kChannels> numbers_{};
    std::array<QComboBox*, kChannels> resolutions_{};
    std::array<QLineEdit*, kChannels> offsets_{};
    std::array<QCheckBox*, kChannels> switches_{};
};
