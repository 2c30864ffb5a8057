/*
 * Edits the IoSettings of one temperature module, with the module code deciding whether the
 * thermocouple list or the RTD list is visible. Load copies the stored values into the widgets and
 * holds `loading` true while it does so. CommitChoices goes the other way and writes sensor type,
 * resolutions and switches for all four channels in one pass, whichever control was used. Offsets
 * take their own path: the edit callback checks and stores the one value, then runs CommitChoices
 * and Load.
 */
#include "hardware/ui/CHwE4Tc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "hardware/CHWConfg.h"
#include "hardware/HardwareTexts.h"

namespace T = HardwareTexts;
using namespace HwPageRules;

namespace {

// Compared with ModuleCode(); a module with another code is treated as an RTD module.
constexpr quint16 kThermocoupleModule = 0x441;

}  // namespace

CHwE4Tc::CHwE4Tc(const HwEditContext& context, QWidget* parent) : HwPage(context, parent) {
    AddHeader(T::kTcHeader);
    auto* typeRow = new QHBoxLayout;
    typeLabel_ = new QLabel(this);
    thermocouple_ = new QComboBox(this);
    thermocouple_->addItems({QStringLiteral("S热电偶"), QStringLiteral("R热电偶"),
                             QStringLiteral("B热电偶"), QStringLiteral("N热电偶"),
                             QStringLiteral("K热电偶"), QStringLiteral("E热电偶"),
                             QStringLiteral("J热电偶")});
    // The list is for display only: Load selects entry 4 and CommitChoices stores kThermocoupleK
    // without reading the combo.
    thermocouple_->setEnabled(false);
    rtd_ = new QComboBox(this);
    rtd_->addItem(QStringLiteral("PT100"));
    typeRow->addWidget(typeLabel_);
    typeRow->addWidget(thermocouple_);
    typeRow->addWidget(rtd_);
    typeRow->addStretch();
    PageLayout()->addLayout(typeRow);

    auto* box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    const QStringView headers[] = {T::kAiTableNumber, T::kResolution, T::kOffset, T::kChannelOn};
    for (int i = 0; i < 4; ++i)
        grid->addWidget(ColumnTitle(headers[i], box), 0, i);
    for (int k = 0; k < kChannels; ++k) {
        numbers_[k] = new QLabel(box);
        resolutions_[k] = new QComboBox(box);
        resolutions_[k]->addItems({T::kRes0.toString(), T::kRes1.toString(), T::kRes2.toString()});
        // `k` is captured by value because the callback runs after the loop has ended.
        offsets_[k] = IntEdit([this, k](qint64 value) {
            IoSettings* io = ModuleIo();
            if (io == nullptr) return false;
            if (!CommitInRange(io->aiCorrection[k], value, kOffsetRange)) {
                RangeMessage(kOffsetRange);
                return false;
            }
            // Also supplies the MarkModified call for the new offset.
            CommitChoices();
            Load();
            return true;
        });
        switches_[k] = new QCheckBox(box);
        grid->addWidget(numbers_[k], k + 1, 0);
        grid->addWidget(resolutions_[k], k + 1, 1);
        grid->addWidget(offsets_[k], k + 1, 2);
        grid->addWidget(switches_[k], k + 1, 3, Qt::AlignHCenter);
        // activated and clicked come from user actions only, so the setters in Load do not trigger
        // a commit.
        connect(resolutions_[k], &QComboBox::activated, this, [this] { CommitChoices(); });
        connect(switches_[k], &QCheckBox::clicked, this, [this] {
            CommitChoices();
            Load();
        });
    }
    grid->setColumnStretch(4, 1);
    PageLayout()->addWidget(box);
    auto* note = new QLabel(T::kTcNote.toString(), this);
    note->setWordWrap(true);
    PageLayout()->addWidget(note);
    PageLayout()->addStretch();
}

bool CHwE4Tc::IsThermocouple() const {
    // The bounds are tested first so that an index of -1 or one past the list yields false without
    // touching rightModules.
    return moduleIndex >= 0 && moduleIndex < Config().rightModules.size() &&
           Config().rightModules[moduleIndex].ModuleCode() == kThermocoupleModule;
}

void CHwE4Tc::CommitChoices() {
    IoSettings* io = ModuleIo();
    if (io == nullptr || loading) return;
    io->aiWorkMode[0] = IsThermocouple() ? kThermocoupleK : quint8(rtd_->currentIndex());
    for (int k = 0; k < kChannels; ++k) {
        io->aiRes[k] = quint8(resolutions_[k]->currentIndex());
        // Load ticks the box for exactly 1, so a stored 3 shows as off and becomes 0 at the next
        // commit.
        io->aiSampingTimes[k] = switches_[k]->isChecked() ? 1 : 0;
    }
    MarkModified();
}

void CHwE4Tc::Load() {
    const IoSettings* io = ModuleIo();
    if (io == nullptr || loading) return;
    loading = true;
    const bool thermocouple = IsThermocouple();
    typeLabel_->setText((thermocouple ? T::kThermocoupleType : T::kRtdType).toString());
    thermocouple_->setVisible(thermocouple);
    rtd_->setVisible(!thermocouple);
    thermocouple_->setCurrentIndex(kThermocoupleK);
    rtd_->setCurrentIndex(0);
    const quint32 first = Config().FirstAiChannel(qsizetype(moduleIndex) + 1);
    for (int k = 0; k < kChannels; ++k) {
        // With `first` 4 the four rows read AI4 to AI7.
        numbers_[k]->setText(QStringLiteral("AI%1").arg(first + quint32(k)));
        resolutions_[k]->setCurrentIndex(io->aiRes[k]);
        offsets_[k]->setText(QString::number(SignedByte(io->aiCorrection[k])));
        switches_[k]->setChecked(io->aiSampingTimes[k] == 1);
    }
    loading = false;
}
