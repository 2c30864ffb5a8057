/*
 * Edits the stopOutKeepY bytes, one bit per output, through eight bit boxes and a three-state box
 * for each column. Bytes selects the CPU's array or the module's, and Mask says which bits of a
 * column count. A click on either kind of box changes the bytes first and then calls Load, which
 * redraws both kinds from them, so the two views agree.
 */
#include "hardware/ui/CHwFreezeSet.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

#include "hardware/CHWConfg.h"
#include "hardware/HardwareTexts.h"

namespace T = HardwareTexts;
using HwPageRules::ByteBoxState;

CHwFreezeSet::CHwFreezeSet(const HwEditContext& context, QWidget* parent, int moduleColumns)
    : HwPage(context, parent), moduleColumns_(moduleColumns) {
    AddHeader(T::kFreezeHeader);
    auto* box = new QGroupBox(T::kSelect.toString(), this);
    auto* grid = new QGridLayout(box);
    const int columns = moduleColumns_ == 0 ? 4 : moduleColumns_;
    const int doNum = Config().io.doNum;
    for (int c = 0; c < columns; ++c) {
        auto* byteBox = new QCheckBox(QStringLiteral("Y%1").arg(c), box);
        byteBox->setTristate(true);
        grid->addWidget(byteBox, 0, c);
        byteBoxes_.append(byteBox);
        bool anyShown = false;
        for (int bit = 0; bit < 8; ++bit) {
            auto* bitBox = new QCheckBox(QStringLiteral("Y%1.%2").arg(c).arg(bit), box);
            grid->addWidget(bitBox, bit + 1, c);
            bitBoxes_.append(bitBox);
            // With doNum 14 the CPU page shows bits 0 to 5 of column 1, since 8 + 5 is below 14,
            // and hides columns 2 and 3 together with their byte boxes.
            const bool shown = moduleColumns_ != 0 || c * 8 + bit < doNum;
            bitBox->setVisible(shown);
            anyShown = anyShown || shown;
            connect(bitBox, &QCheckBox::clicked, this, [this] { CommitBits(); });
        }
        byteBox->setVisible(anyShown);
        connect(byteBox, &QCheckBox::clicked, this, [this, c] {
            quint8* bytes = Bytes();
            if (bytes == nullptr) return;
            // The new byte is worked out from the stored one, not from the state Qt gave the box
            // on the click; Load then sets the state that fits.
            bytes[c] = HwPageRules::ByteAfterClick(bytes[c], Mask(c));
            MarkModified();
            Load();
        });
    }
    grid->setColumnStretch(columns, 1);
    PageLayout()->addWidget(box);
    auto* defaults = new QPushButton(T::kDefaults.toString(), this);
    defaults->hide();
    PageLayout()->addStretch();
}

// The pointer leads into the configuration itself, so writes take effect at once. It is null when
// a module page has no IoSettings, which callers must test.
quint8* CHwFreezeSet::Bytes() const {
    if (moduleColumns_ == 0) return Config().io.stopOutKeepY.data();
    IoSettings* io = ModuleIo();
    return io == nullptr ? nullptr : io->stopOutKeepY.data();
}

quint8 CHwFreezeSet::Mask(int column) const {
    return moduleColumns_ == 0 ? HwPageRules::CpuByteMask(column, Config().io.doNum) : 0xFF;
}

void CHwFreezeSet::CommitBits() {
    quint8* bytes = Bytes();
    if (bytes == nullptr) return;
    // Hidden boxes are read too. Load has set them from the stored bits, so bits beyond doNum keep
    // their value here.
    for (int c = 0; c < byteBoxes_.size(); ++c) {
        quint8 byte = 0;
        for (int bit = 0; bit < 8; ++bit)
            if (bitBoxes_[c * 8 + bit]->isChecked()) byte |= quint8(1u << bit);
        bytes[c] = byte;
    }
    MarkModified();
    Load();
}

void CHwFreezeSet::Load() {
    const quint8* bytes = Bytes();
    if (bytes == nullptr) return;
    // A module's boxes carry its own output addresses.
    const quint32 first =
        moduleColumns_ == 0 ? 0 : Config().FirstOutputByte(qsizetype(moduleIndex) + 1);
    for (int c = 0; c < byteBoxes_.size(); ++c) {
        // `first` is used as a point number, so dividing by 8 gives the byte: with `first` 16,
        // column 1 is Y3 and its bit 3 is point 27, labelled Y3.3.
        if (moduleColumns_ != 0) byteBoxes_[c]->setText(QStringLiteral("Y%1").arg(first / 8 + c));
        switch (HwPageRules::ByteState(bytes[c], Mask(c))) {
            case ByteBoxState::Unticked:
                byteBoxes_[c]->setCheckState(Qt::Unchecked);
                break;
            case ByteBoxState::Ticked:
                byteBoxes_[c]->setCheckState(Qt::Checked);
                break;
            case ByteBoxState::Partial:
                byteBoxes_[c]->setCheckState(Qt::PartiallyChecked);
                break;
        }
        for (int bit = 0; bit < 8; ++bit) {
            QCheckBox* bitBox = bitBoxes_[c * 8 + bit];
            const quint32 point = first + quint32(c * 8 + bit);
            if (moduleColumns_ != 0)
                bitBox->setText(QStringLiteral("Y%1.%2").arg(point / 8).arg(point % 8));
            // setChecked does not emit clicked, so this does not lead back into CommitBits.
            bitBox->setChecked((bytes[c] >> bit) & 1);
        }
    }
}
