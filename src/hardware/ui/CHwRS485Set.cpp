/*
 * Edits the two serial ports com1 and com2 through two equal columns of controls. The callbacks
 * capture the channel index and call Port when they run, so each writes its field directly into
 * the configuration. The combo boxes store the position of the chosen entry, not its text. The
 * format list depends on the mode, so FillProtocols rebuilds it on every load and after each mode
 * change.
 */
#include "hardware/ui/CHwRS485Set.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "hardware/CHWConfg.h"
#include "hardware/HardwareTexts.h"
#include "hardware/ui/HwComboBox.h"

namespace T = HardwareTexts;
using HwPageRules::CommitInRange;

CHwRS485Set::CHwRS485Set(const HwEditContext& context, QWidget* parent) : HwPage(context, parent) {
    AddHeader(T::kRs485Header);
    auto* portBox = new QGroupBox(T::kPortGroup.toString(), this);
    auto* row = new QHBoxLayout(portBox);
    const QStringView titles[] = {T::kChannel1, T::kChannel2};
    const char* existKeys[] = {"isCom1Exist", "isCom2Exist"};
    for (int channel = 0; channel < 2; ++channel) {
        Column& column = columns_[channel];
        column.box = new QGroupBox(titles[channel].toString(), portBox);
        auto* form = new QFormLayout(column.box);
        column.station = IntEdit([this, channel](qint64 value) {
            // A rejected value leaves the port untouched. Testing the qint64 before the cast
            // matters, as 257 would otherwise be stored as 1.
            if (!HwPageRules::kStationRange.Contains(value)) {
                RangeMessage(HwPageRules::kStationRange);
                return false;
            }
            // Channel 1's station marks the project only when it changes.
            const bool changed = Port(channel).id != value;
            Port(channel).id = quint8(value);
            // The index counts from zero, so 1 is com2: entering the same station again marks the
            // project there but not for com1.
            if (channel == 1 || changed) MarkModified();
            return true;
        });
        form->addRow(T::kStation.toString(), column.station);
        column.baudrate = new HwComboBox(column.box);
        // The position is what gets stored, 3 for 9600, so reordering or inserting entries would
        // change the meaning of existing settings.
        column.baudrate->addItems(
            {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"});
        form->addRow(T::kBaudrate.toString(), column.baudrate);
        column.mode = new HwComboBox(column.box);
        column.mode->addItems({QStringLiteral("MODBUS-RTU"), QStringLiteral("MODBUS-ASCII"),
                               QStringLiteral("自由协议RS指令")});
        form->addRow(T::kMode.toString(), column.mode);
        column.protocol = new HwComboBox(column.box);
        form->addRow(T::kProtocol.toString(), column.protocol);
        column.timeout = IntEdit([this, channel](qint64 value) {
            if (!HwPageRules::kPortTimeoutRange.Contains(value)) {
                RangeMessage(HwPageRules::kPortTimeoutRange);
                return false;
            }
            Port(channel).timeout = quint32(value);
            MarkModified();
            return true;
        });
        auto* timeoutRow = new QHBoxLayout;
        timeoutRow->addWidget(column.timeout);
        timeoutRow->addWidget(new QLabel(T::kTimeoutUnit.toString(), column.box));
        form->addRow(T::kPortTimeout.toString(), timeoutRow);
        row->addWidget(column.box);
        // A column whose key reads 0 is built and then hidden, not skipped, so Load and
        // FillProtocols can use both columns without null tests.
        column.box->setVisible(Config().GetModuleDeviceInt(Model(), 0, QStringLiteral("HwConfig"),
                                                           QLatin1String(existKeys[channel])) != 0);

        connect(column.baudrate, &QComboBox::activated, this, [this, channel](int index) {
            Port(channel).baudrate = quint8(index);
            MarkModified();
        });
        connect(column.mode, &QComboBox::activated, this, [this, channel](int index) {
            // The mode must be stored before FillProtocols runs, because the list length comes
            // from port.mode and not from the combo box.
            Port(channel).mode = quint8(index);
            FillProtocols(channel);
            MarkModified();
        });
        connect(column.protocol, &QComboBox::activated, this, [this, channel](int index) {
            Port(channel).protocol = quint8(index);
            MarkModified();
        });
    }
    row->addStretch();
    PageLayout()->addWidget(portBox);
    AddDefaultsButton([this] { Config().LoadPortDefaults(Model().GetIniPath()); });
    PageLayout()->addStretch();
}

// Returns the configuration's own struct, so assignments through the reference are edits. An index
// other than 0 means com2.
PortSettings& CHwRS485Set::Port(int channel) const {
    return channel == 0 ? Config().com1 : Config().com2;
}

void CHwRS485Set::FillProtocols(int channel) {
    // ProtocolCount must not exceed these six entries. The list shows the first ones, so a count
    // of 3 would offer only the formats with 8 data bits.
    static const char* const kFormats[] = {"8, N, 2", "8, E, 1", "8, O, 1",
                                           "7, N, 2", "7, E, 1", "7, O, 1"};
    PortSettings& port = Port(channel);
    // Comes before the list is filled so that the selection at the end uses the adjusted format.
    // Since Load calls this method too, the adjustment is not tied to a user action.
    HwPageRules::ClampProtocol(port);
    QComboBox* combo = columns_[channel].protocol;
    // Without it each call would append the formats again below the old ones.
    combo->clear();
    for (int i = 0; i < HwPageRules::ProtocolCount(port.mode); ++i)
        combo->addItem(QLatin1String(kFormats[i]));
    combo->setCurrentIndex(port.protocol);
}

void CHwRS485Set::Load() {
    loading = true;
    for (int channel = 0; channel < 2; ++channel) {
        const PortSettings& port = Port(channel);
        Column& column = columns_[channel];
        column.station->setText(QString::number(port.id));
        column.baudrate->setCurrentIndex(port.baudrate);
        column.mode->setCurrentIndex(port.mode);
        FillProtocols(channel);
        column.timeout->setText(QString::number(port.timeout));
    }
    loading = false;
}
