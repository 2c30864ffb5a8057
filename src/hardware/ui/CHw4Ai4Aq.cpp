/*
 * Builds and runs the page for a module with four analog inputs and four outputs. The constructor
 * creates one row of controls per channel, with handlers that write straight into the module's
 * IoSettings; Load copies those settings back into the controls. Each handler fetches the settings
 * anew through ModuleIo and gives up on null, so no pointer to a module is kept between edits.
 * Input rows use array entries 2 to 5, while output rows use 0 to 3.
 */
#include "hardware/ui/CHw4Ai4Aq.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <type_traits>

#include "hardware/BitField.h"
#include "hardware/CHWConfg.h"
#include "hardware/HardwareTexts.h"
#include "hardware/ui/HwComboBox.h"

namespace T = HardwareTexts;
using namespace HwPageRules;

namespace {

// The 2-bit mode of output k inside its byte.
quint8 AqMode(const IoSettings& io, int k) {
    return io.aqWorkMode[k] & 0x03;
}

}  // namespace

// The member pointer and index name one array entry without tying the edit to a particular module,
// so the same control serves whichever module ModuleIo returns at the time of the edit. The
// callback returns true only after storing, and a refused value leaves both the field and the
// modified mark alone.
template <typename Field>
QLineEdit* CHw4Ai4Aq::FieldEdit(Field IoSettings::*array, int index, IntRange range, bool message) {
    return IntEdit([this, array, index, range, message](qint64 value) {
        IoSettings* io = ModuleIo();
        if (io == nullptr) return false;
        auto& field = (io->*array)[index];
        if (!range.Contains(value)) {
            if (message) RangeMessage(range);
            return false;
        }
        // The cast takes the type of the array entry. Negative values wrap in unsigned storage: an
        // offset of -1 is kept as 255 in a byte, and SignedByte turns it back when Load shows it.
        field = static_cast<std::remove_reference_t<decltype(field)>>(value);
        MarkModified();
        // Reloading rewrites all rows, so the edit shows the number as stored rather than as
        // typed.
        Load();
        return true;
    });
}

CHw4Ai4Aq::CHw4Ai4Aq(const HwEditContext& context, QWidget* parent) : HwPage(context, parent) {
    AddHeader(T::kAnalogHeader);
    auto* inBox = new QGroupBox(this);
    auto* inGrid = new QGridLayout(inBox);
    const QStringView inHeaders[] = {T::kAiTableNumber, T::kChannelType, T::kWorkMode,
                                     T::kUpperRange,    T::kOffset,      T::kSampleCount};
    // The fourth title spans columns 3 to 5, above the lower limit, the tilde and the upper limit,
    // which is why the next title starts at column 6.
    const int inColumns[] = {0, 1, 2, 3, 6, 7};
    for (int i = 0; i < 6; ++i)
        inGrid->addWidget(ColumnTitle(inHeaders[i], inBox), 0, inColumns[i], 1, i == 3 ? 3 : 1);
    for (int k = 0; k < kChannels; ++k) {
        InputRow& row = inputs_[k];
        // Channel 3 gives slot 5, the last entry of aiWorkMode; a larger kChannels or kFirstInput
        // would run past that array.
        const int slot = kFirstInput + k;
        row.number = new QLabel(inBox);
        row.mode = new HwComboBox(inBox);
        row.mode->addItems({T::kAiMode0.toString(), T::kAiMode1.toString(), T::kAiMode2.toString(),
                            T::kAiMode3.toString(), T::kAiMode4.toString()});
        // Limits refuse a bad value silently, while offset and sample count pass true and show the
        // allowed range.
        row.lower = FieldEdit(&IoSettings::aiBtmLimit, slot, kAnalogLowerRange, false);
        row.lower->setReadOnly(true);
        row.upper = FieldEdit(&IoSettings::aiTopLimit, slot, kAnalogUpperRange, false);
        row.offset = FieldEdit(&IoSettings::aiCorrection, slot, kOffsetRange, true);
        row.samples = FieldEdit(&IoSettings::aiSampingTimes, slot, kSampleRange, true);
        inGrid->addWidget(row.number, k + 1, 0);
        inGrid->addWidget(new QLabel(QStringLiteral("ADI%1").arg(k), inBox), k + 1, 1);
        inGrid->addWidget(row.mode, k + 1, 2);
        inGrid->addWidget(row.lower, k + 1, 3);
        inGrid->addWidget(new QLabel(QStringLiteral("~"), inBox), k + 1, 4);
        inGrid->addWidget(row.upper, k + 1, 5);
        inGrid->addWidget(row.offset, k + 1, 6);
        inGrid->addWidget(row.samples, k + 1, 7);
        // The activated signal comes from a user's choice only, so setCurrentIndex in Load does
        // not write back or mark the project modified.
        connect(row.mode, &QComboBox::activated, this, [this, slot](int index) {
            IoSettings* io = ModuleIo();
            if (io == nullptr) return;
            io->aiWorkMode[slot] = quint8(index);
            MarkModified();
        });
    }
    // Column 8 is empty and takes the spare width, which keeps the channel columns together at the
    // left.
    inGrid->setColumnStretch(8, 1);
    PageLayout()->addWidget(inBox);

    auto* outBox = new QGroupBox(this);
    auto* outGrid = new QGridLayout(outBox);
    const QStringView outHeaders[] = {T::kChannel, T::kChannelType, T::kWorkMode, T::kUpperRange};
    for (int i = 0; i < 4; ++i)
        outGrid->addWidget(ColumnTitle(outHeaders[i], outBox), 0, i, 1, i == 3 ? 3 : 1);
    for (int k = 0; k < kChannels; ++k) {
        OutputRow& row = outputs_[k];
        row.number = new QLabel(outBox);
        row.mode = new HwComboBox(outBox);
        row.mode->addItem(T::kAiMode2.toString());
        row.lower = FieldEdit(&IoSettings::aqBtmLimit, k, kAnalogLowerRange, false);
        row.lower->setReadOnly(true);
        row.upper = FieldEdit(&IoSettings::aqTopLimit, k, kAnalogUpperRange, false);
        outGrid->addWidget(row.number, k + 1, 0);
        outGrid->addWidget(new QLabel(QStringLiteral("DAQ%1").arg(k), outBox), k + 1, 1);
        outGrid->addWidget(row.mode, k + 1, 2);
        outGrid->addWidget(row.lower, k + 1, 3);
        outGrid->addWidget(new QLabel(QStringLiteral("~"), outBox), k + 1, 4);
        outGrid->addWidget(row.upper, k + 1, 5);
        connect(row.mode, &QComboBox::activated, this, [this, k](int index) {
            IoSettings* io = ModuleIo();
            if (io == nullptr) return;
            // The index is cut to the two bits of an output mode before it is stored, matching the
            // mask AqMode applies on reading.
            io->aqWorkMode[k] = quint8(CutToBits(quint32(index), IoSettings::kAqWorkModeBits));
            MarkModified();
            Load();
        });
    }
    outGrid->setColumnStretch(6, 1);
    PageLayout()->addWidget(outBox);
    PageLayout()->addStretch();
}

void CHw4Ai4Aq::Load() {
    const IoSettings* io = ModuleIo();
    // Besides the null case, this stops a nested call made while the controls are being filled.
    // The flag must be cleared at the end, or later calls would do nothing.
    if (io == nullptr || loading) return;
    loading = true;
    // The channel lookups take a position one higher than the zero-based module index: module 0 is
    // asked for as position 1.
    const qsizetype position = qsizetype(moduleIndex) + 1;
    const quint32 firstAi = Config().FirstAiChannel(position);
    const quint32 firstAq = Config().FirstAqChannel(position);
    for (int k = 0; k < kChannels; ++k) {
        const int slot = kFirstInput + k;
        InputRow& in = inputs_[k];
        // Numbers run on from the module's first channel: if that is 4, the rows read AI4 to AI7.
        in.number->setText(QStringLiteral("AI%1").arg(firstAi + quint32(k)));
        in.mode->setCurrentIndex(io->aiWorkMode[slot]);
        // Lower limits can be negative, so the stored word is read as signed: 4294951296 shows as
        // -16000. Upper limits start at 1 and need no such step.
        in.lower->setText(QString::number(SignedWord(io->aiBtmLimit[slot])));
        in.upper->setText(QString::number(io->aiTopLimit[slot]));
        in.offset->setText(QString::number(SignedByte(io->aiCorrection[slot])));
        in.samples->setText(QString::number(io->aiSampingTimes[slot]));
        OutputRow& out = outputs_[k];
        out.number->setText(QStringLiteral("AQ%1").arg(firstAq + quint32(k)));
        out.mode->setCurrentIndex(AqMode(*io, k));
        out.lower->setText(QString::number(SignedWord(io->aqBtmLimit[k])));
        out.upper->setText(QString::number(io->aqTopLimit[k]));
    }
    loading = false;
}
