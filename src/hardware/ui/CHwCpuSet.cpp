/*
 * Edits the CPU's general settings: what happens to non-retentive memory, the soft switch and the
 * scan time-out. The constructor builds the controls and connects handlers that write into
 * Config().cpu and mark the project modified; Load goes the other way and sets the controls from
 * the stored values. Radio button ids equal the stored values 1 and 0, so a clicked id is saved
 * without translation. Some controls are built but hidden, and Load fills them too, so they must
 * exist before it runs.
 */
#include "hardware/ui/CHwCpuSet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "hardware/CHWConfg.h"
#include "hardware/HardwareTexts.h"

namespace T = HardwareTexts;

namespace {

// A group box with two radio buttons: "on" has id 1, "off" id 0.
QButtonGroup* TwoChoices(QWidget* page, QVBoxLayout* layout, QStringView title, QStringView on,
                         QStringView off, QStringView note = {}) {
    auto* box = new QGroupBox(title.toString(), page);
    auto* row = new QHBoxLayout(box);
    auto* group = new QButtonGroup(box);
    auto* first = new QRadioButton(on.toString(), box);
    auto* second = new QRadioButton(off.toString(), box);
    // These ids are what the click handlers store and what Load looks up, so changing them would
    // change the saved settings.
    group->addButton(first, 1);
    group->addButton(second, 0);
    row->addWidget(first);
    row->addWidget(second);
    // With the default empty note no label is created, and the buttons are followed directly by
    // the stretch.
    if (!note.isEmpty()) row->addWidget(new QLabel(note.toString(), box));
    row->addStretch();
    layout->addWidget(box);
    return group;
}

}  // namespace

CHwCpuSet::CHwCpuSet(const HwEditContext& context, QWidget* parent) : HwPage(context, parent) {
    AddHeader(T::kCpuHeader);
    QVBoxLayout* layout = PageLayout();
    clear_ = TwoChoices(this, layout, T::kClearGroup, T::kClear, T::kNoClear);
    softSwitch_ =
        TwoChoices(this, layout, T::kSoftSwitchGroup, T::kEnable, T::kDisable, T::kSoftSwitchNote);
    auto* scanBox = new QGroupBox(T::kScanGroup.toString(), this);
    auto* scanForm = new QFormLayout(scanBox);
    // Both limits are accepted: 5 and 6000 are stored, while 4 and 6001 leave the old time-out in
    // place and return false.
    timeout_ = IntEdit([this](qint64 value) {
        // Stored when in range; the modified flag is set either way.
        const bool stored = HwPageRules::CommitInRange(Config().cpu.timeoutScanTime, value,
                                                       HwPageRules::kScanTimeoutRange);
        MarkModified();
        return stored;
    });
    scanForm->addRow(T::kScanTimeout.toString(), timeout_);
    layout->addWidget(scanBox);
    // Kept hidden: the user cannot reach them.
    fixScan_ = new QCheckBox(T::kFixScan.toString(), this);
    fixScan_->hide();
    fixScanTime_ = IntEdit([this](qint64 value) {
        const bool stored =
            HwPageRules::CommitInRange(Config().cpu.fixScanTime, value, HwPageRules::kFixScanRange);
        MarkModified();
        return stored;
    });
    fixScanTime_->hide();
    // TwoChoices returns the button group and not its box, so the box goes into a holder widget
    // that can be hidden as a whole.
    auto* warnHolder = new QWidget(this);
    auto* warnLayout = new QVBoxLayout(warnHolder);
    stopWhenWarn_ = TwoChoices(warnHolder, warnLayout, T::kWarnGroup, T::kStop, T::kKeep);
    warnHolder->hide();
    // The defaults are read using the ini path of the current model, looked up at the moment the
    // action runs and not when the page is built.
    AddDefaultsButton([this] { Config().LoadCpuDefaults(Model().GetIniPath()); });
    layout->addStretch();

    // idClicked reports user clicks only; setChecked in Load does not raise it, so filling the
    // page does not mark the project modified.
    connect(clear_, &QButtonGroup::idClicked, this, [this](int id) {
        Config().cpu.isClrNonretainMem = quint8(id);
        MarkModified();
    });
    connect(softSwitch_, &QButtonGroup::idClicked, this, [this](int id) {
        Config().cpu.isSoftSwitchValid = quint8(id);
        MarkModified();
    });
}

void CHwCpuSet::Load() {
    loading = true;
    const CpuSettings& cpu = Config().cpu;
    // Any stored value other than 1 selects the "off" button. Without this mapping a value such as
    // 2 would find no button, and setChecked would be called on a null pointer.
    clear_->button(cpu.isClrNonretainMem == 1 ? 1 : 0)->setChecked(true);
    softSwitch_->button(cpu.isSoftSwitchValid == 1 ? 1 : 0)->setChecked(true);
    stopWhenWarn_->button(cpu.isStopWhenWarn == 1 ? 1 : 0)->setChecked(true);
    fixScan_->setChecked(cpu.isFixScanTime != 0);
    timeout_->setText(QString::number(cpu.timeoutScanTime));
    fixScanTime_->setText(QString::number(cpu.fixScanTime));
    fixScanTime_->setEnabled(cpu.isFixScanTime == 1);
    loading = false;
}
