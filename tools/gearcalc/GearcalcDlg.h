#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "common/UiPrompts.h"
#include "gearcalc/GearcalcValues.h"

class QLineEdit;
class QPushButton;

// The electronic-gear calculator's one window: the nine fields of the form,
// three calculation buttons (the pulse frequency is the default one, so
// Enter in any field runs it), and the results of all three calculations
// from the start values when it opens. A failed check shows its message,
// then selects and focuses the offending field.
class GearcalcDlg : public QDialog {
    Q_OBJECT

public:
    explicit GearcalcDlg(UiPrompts& prompts, QWidget* parent = nullptr);

    QLineEdit* Edit(GearField field) const { return edits_[std::size_t(field)]; }
    const GearcalcValues& Values() const { return values_; }

    void OnCalcGearRatio();
    void OnCalcSpeed();
    void OnCalcPulseFreq();

private:
    using Calculation = std::optional<GearCheckFailure> (*)(GearcalcValues&);

    // Reads every field, runs the calculation and writes every field back;
    // on a failure nothing is written and the failing field gets the focus.
    void Run(Calculation calculation);
    void ShowFailure(const GearCheckFailure& failure);

    UiPrompts& prompts_;
    GearcalcValues values_;
    std::array<QLineEdit*, kGearFieldCount> edits_{};
};
