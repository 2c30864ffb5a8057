#pragma once

#include <array>

#include "hardware/ui/HwPage.h"

class QComboBox;
class QLabel;
class QLineEdit;

// Tab "模拟量配置" of the four-input, four-output analog module: mode, value
// range, offset and sample count of each input; mode and value range of each
// output.
class CHw4Ai4Aq : public HwPage {
public:
    CHw4Ai4Aq(const HwEditContext& context, QWidget* parent);
    void Load() override;

    static constexpr int kChannels = 4;
    static constexpr int kFirstInput = 2;  // inputs use aiWorkMode[2..5] and friends

private:
    struct InputRow {
        QLabel* number = nullptr;
        QComboBox* mode = nullptr;
        QLineEdit* lower = nullptr;
        QLineEdit* upper = nullptr;
        QLineEdit* offset = nullptr;
        QLineEdit* samples = nullptr;
    };
    struct OutputRow {
        QLabel* number = nullptr;
        QComboBox* mode = nullptr;
        QLineEdit* lower = nullptr;
        QLineEdit* upper = nullptr;
    };
    // An edit that stores into a field of the module when the value is in
    // range; `message` shows the range when it is not.
    template <typename Field>
    QLineEdit* FieldEdit(Field IoSettings::*array, int index, HwPageRules::IntRange range,
                         bool message);
    std::array<InputRow, kChannels> inputs_;
    std::array<OutputRow, kChannels> outputs_;
};
