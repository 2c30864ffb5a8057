/*
 * Edits a working copy of the link settings: a user's choice in a list or number field goes
 * straight into settings_, which the caller reads through Values(). The channel governs the other
 * fields, so ApplyChannel rebuilds the baud, mode and format lists and corrects settings_ where a
 * value does not fit them. Detection runs inside OnAutoDetect on a separate probe, handles events
 * so that the stop button works, and copies the probe back after success. While detecting_ is set,
 * OK, Cancel and closing the window are ignored. The detection switches are written to the
 * settings file at each toggle.
 */
#include "comm/ui/CComSet.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "comm/CharFormat.h"
#include "comm/CommTexts.h"
#include "common/IniFile.h"
#include "common/ProgramPaths.h"
#include "common/UiPrompts.h"

namespace {

// The stations the field and OK accept.
constexpr int kStationLow = 1;
constexpr int kStationHigh = 247;

// The order is port, baud rate, protocol, station. The pointer arrays in the constructor and in
// ToggleSwitch and the menu's names follow the same order, so a change here must be made there
// too.
const char* const kSwitchKeys[] = {"isDetectPort", "isDetectBaudrate", "isDetectProtocol",
                                   "isDetectNodeId"};

QString SettingsPath() {
    return ProgramPaths::UserFileWithDefault(CommTexts::kSettingsFile.toString());
}

}  // namespace

CComSet::CComSet(CComCom& link, const Settings& settings, QWidget* parent,
                 std::optional<QList<CComPort::PortEntry>> ports)
    : QDialog(parent),
      link_(link),
      settings_(settings),
      channel_(new QComboBox(this)),
      port_(new QComboBox(this)),
      station_(new RangeSpinBox(kStationLow, kStationHigh, this)),
      baud_(new QComboBox(this)),
      mode_(new QComboBox(this)),
      format_(new QComboBox(this)),
      retries_(new RangeSpinBox(0, 5, this)),
      interval_(new RangeSpinBox(1, 20, this)),
      detect_(new QPushButton(CommTexts::kAutoDetect.toString(), this)),
      stop_(new QPushButton(CommTexts::kStopDetect.toString(), this)),
      options_(new QPushButton(CommTexts::kDetectOptions.toString(), this)),
      ok_(new QPushButton(CommTexts::kOk.toString(), this)),
      cancel_(new QPushButton(CommTexts::kCancel.toString(), this)),
      status_(new QLabel(this)) {
    setWindowTitle(CommTexts::kComSetTitle.toString());
    channel_->addItem(QStringLiteral("RS485"), 0);
    channel_->addItem(QStringLiteral("RS232"), 1);
    // A list given by the caller replaces the system's, even when it is empty; the port list then
    // shows the "no port" entry.
    FillPortList(ports ? *ports : CComPort::ListPorts());
    SelectPort();
    ShowStation();
    retries_->setValue(settings_.retries);
    interval_->setValue(settings_.interval);

    auto* form = new QFormLayout;
    form->addRow(CommTexts::kChannelLabel.toString(), channel_);
    form->addRow(CommTexts::kPortLabel.toString(), port_);
    form->addRow(CommTexts::kStationLabel.toString(), station_);
    form->addRow(CommTexts::kBaudLabel.toString(), baud_);
    form->addRow(CommTexts::kModeLabel.toString(), mode_);
    form->addRow(CommTexts::kFormatLabel.toString(), format_);
    form->addRow(CommTexts::kRetriesLabel.toString(), retries_);
    form->addRow(CommTexts::kIntervalLabel.toString(), interval_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(detect_);
    buttons->addWidget(stop_);
    buttons->addWidget(options_);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(status_);
    stop_->hide();
    status_->hide();

    // The switches from the settings file; missing keys are off.
    const IniFile ini(SettingsPath());
    bool* switches[] = {&switches_.port, &switches_.baudrate, &switches_.protocol,
                        &switches_.nodeId};
    for (int i = 0; i < 4; ++i)
        *switches[i] = ini.GetInt(QStringLiteral("COM"), QString::fromLatin1(kSwitchKeys[i])) != 0;
    options_->setMenu(nullptr);
    // The menu is built anew at each click, so its check marks show the switches as they are now.
    // exec() returns after the menu has closed, which lets the menu live on the stack.
    connect(options_, &QPushButton::clicked, this, [this] {
        QMenu menu(this);
        const QStringView names[] = {CommTexts::kDetectPort, CommTexts::kDetectBaudrate,
                                     CommTexts::kDetectProtocol, CommTexts::kDetectNodeId};
        const bool on[] = {switches_.port, switches_.baudrate, switches_.protocol,
                           switches_.nodeId};
        for (int i = 0; i < 4; ++i) {
            QAction* item = menu.addAction(names[i].toString(), [this, i] { ToggleSwitch(i); });
            item->setCheckable(true);
            item->setChecked(on[i]);
        }
        menu.exec(options_->mapToGlobal(options_->rect().bottomRight()));
    });

    // The lists report through activated, which Qt sends for a user's choice but not for
    // setCurrentIndex, so filling them from code does not come back into these handlers. RS232
    // forces its own baud index, hence a return to RS485 starts from a fixed one.
    connect(channel_, &QComboBox::activated, this, [this] {
        settings_.channel = quint8(channel_->currentData().toInt());
        if (settings_.channel == 0) settings_.baudIndex = 5;  // 38400
        ApplyChannel();
    });
    // The port number is the upper half of the item data: port 3 in use is stored as 0x30001, and
    // the shift gives 3.
    connect(port_, &QComboBox::activated, this,
            [this] { settings_.port = quint8(port_->currentData().toUInt() >> 16); });
    connect(baud_, &QComboBox::activated, this,
            [this] { settings_.baudIndex = quint8(baud_->currentData().toInt()); });
    connect(format_, &QComboBox::activated, this,
            [this] { settings_.format = quint8(format_->currentData().toInt()); });
    // The rows stand in the order of the mode values, so the row number is the mode. The formats
    // depend on it and must be refilled before the current one is looked up.
    connect(mode_, &QComboBox::activated, this, [this] {
        settings_.mode = quint8(mode_->currentIndex());
        FillFormats();
        // Going from ASCII to RTU on RS485 cuts the formats from 0..5 to 0..2. Format 4 is then
        // missing and becomes 2, the last one offered; format 1 stays.
        if (format_->findData(settings_.format) < 0)
            settings_.format = quint8(format_->itemData(format_->count() - 1).toInt());
        SelectData(format_, settings_.format, &settings_.format);
    });
    connect(station_, &QSpinBox::valueChanged, this,
            [this](int v) { settings_.station = quint8(v); });
    // A number typed outside a field's range is refused with the range; the
    // box waits until the key that typed it has been handled.
    for (RangeSpinBox* field : {station_, retries_, interval_}) {
        connect(field, &RangeSpinBox::typedOutOfRange, this, [field] {
            const QString message =
                CommTexts::kRangeMessage.toString().arg(field->minimum()).arg(field->maximum());
            QMetaObject::invokeMethod(
                field, [message] { ThePrompts().Warn(message); }, Qt::QueuedConnection);
        });
    }
    connect(retries_, &QSpinBox::valueChanged, this,
            [this](int v) { settings_.retries = quint8(v); });
    connect(interval_, &QSpinBox::valueChanged, this,
            [this](int v) { settings_.interval = quint8(v); });
    connect(detect_, &QPushButton::clicked, this, &CComSet::OnAutoDetect);
    connect(stop_, &QPushButton::clicked, this, &CComSet::OnStopDetect);
    connect(ok_, &QPushButton::clicked, this, &CComSet::accept);
    connect(cancel_, &QPushButton::clicked, this, &CComSet::reject);
    // The baud, mode and format lists are still empty up to here. This call fills them and sets
    // which fields can be used.
    ApplyChannel();
}

void CComSet::FillPortList(const QList<CComPort::PortEntry>& ports) {
    port_->clear();
    if (ports.isEmpty()) {
        // The data of this entry holds port number 0 in its upper half.
        port_->addItem(CommTexts::kNoPort.toString(), 1u);
        return;
    }
    for (const CComPort::PortEntry& entry : ports) {
        const uint data = (uint(entry.number) << 16) | (entry.inUse ? 1u : 0u);
        port_->addItem(entry.inUse ? CommTexts::kPortInUse.toString()
                                         .arg(entry.number)
                                         .arg(CommTexts::kInUse.toString())
                                   : CommTexts::kPortFree.toString().arg(entry.number),
                       data);
    }
}

// Compares the number half of the item data alone, so the port is found whether or not it is
// marked as in use.
void CComSet::SelectPort() {
    for (int i = 0; i < port_->count(); ++i) {
        if ((port_->itemData(i).toUInt() >> 16) == settings_.port) {
            port_->setCurrentIndex(i);
            return;
        }
    }
    if (port_->currentIndex() != 0) {
        port_->setCurrentIndex(0);
        settings_.port = quint8(port_->itemData(0).toUInt() >> 16);
    }
}

// Keeps a list and its setting in agreement: a value the list does not offer selects the first
// row, and that row's data is written back through `value`. The list must be filled before the
// call.
void CComSet::SelectData(QComboBox* list, int data, quint8* value) {
    const int at = list->findData(data);
    if (at >= 0) {
        list->setCurrentIndex(at);
        return;
    }
    list->setCurrentIndex(0);
    *value = quint8(list->itemData(0).toInt());
}

void CComSet::FillFormats() {
    format_->clear();
    // On RS485, RTU gets formats 0 to 2 and ASCII 0 to 5. On RS232 the loop keeps just format 1,
    // which then sits in row 0; a format must therefore be found by its data, not by its row.
    const int formats = settings_.mode == 0 || settings_.channel == 1 ? 3 : 6;
    for (int f = 0; f < formats; ++f) {
        if (settings_.channel == 1 && f != 1) continue;  // RS232: "8, E, 1" only
        format_->addItem(QString::fromLatin1(CharFormatOf(quint8(f)).text)
                             .replace(QStringLiteral(" "), QStringLiteral(", ")),
                         f);
    }
}

void CComSet::ApplyChannel() {
    // Signals of the four lists stay blocked until the function returns, so nothing outside sees
    // them half filled.
    const QSignalBlocker blocks[] = {QSignalBlocker(channel_), QSignalBlocker(baud_),
                                     QSignalBlocker(mode_), QSignalBlocker(format_)};
    // Comes before the channel is tested, because an unknown channel is replaced here by that of
    // the first row, RS485.
    SelectData(channel_, settings_.channel, &settings_.channel);
    const bool rs232 = settings_.channel == 1;
    baud_->clear();
    mode_->clear();
    // RS232 has one fixed set of values, and they overwrite the settings, including those passed
    // to the constructor. After a change to RS232 and back, the station is 1, the mode RTU and the
    // format 1, not what was chosen earlier.
    if (rs232) {
        settings_.station = 1;
        settings_.baudIndex = 7;
        settings_.mode = 0;
        settings_.format = 1;
        baud_->addItem(QString::number(BaudRateFromIndex(7)), 7);
        mode_->addItem(QStringLiteral("RTU"));
    } else {
        for (int b = 0; b < 8; ++b)
            baud_->addItem(QString::number(BaudRateFromIndex(quint8(b))), b);
        mode_->addItem(QStringLiteral("RTU"));
        mode_->addItem(QStringLiteral("ASCII"));
    }
    // An index the list lacks falls to the last row: on RS485 the rows hold 0 to 7, so 9 becomes
    // 7.
    if (baud_->findData(settings_.baudIndex) >= 0) {
        baud_->setCurrentIndex(baud_->findData(settings_.baudIndex));
    } else {
        baud_->setCurrentIndex(baud_->count() - 1);
        settings_.baudIndex = quint8(baud_->currentData().toInt());
    }
    // Must precede FillFormats, which takes a nonzero mode on RS485 for ASCII and would offer six
    // formats for a mode of 2.
    if (settings_.mode > 1) settings_.mode = 0;
    mode_->setCurrentIndex(std::min<int>(settings_.mode, mode_->count() - 1));
    FillFormats();
    SelectData(format_, settings_.format, &settings_.format);
    ShowStation();
    SetControlsEnabled(true);
}

// With `enabled` true, the fields that RS232 fixes still stay grey on that channel. The stop
// button is left alone, so it can be pressed while the others are disabled for a detection.
void CComSet::SetControlsEnabled(bool enabled) {
    const bool rs485 = settings_.channel == 0;
    channel_->setEnabled(enabled);
    port_->setEnabled(enabled);
    station_->setEnabled(enabled && rs485);
    baud_->setEnabled(enabled && rs485);
    mode_->setEnabled(enabled && rs485);
    format_->setEnabled(enabled && rs485);
    retries_->setEnabled(enabled);
    interval_->setEnabled(enabled);
    detect_->setEnabled(enabled && rs485);
    options_->setEnabled(enabled && rs485);
    ok_->setEnabled(enabled);
    cancel_->setEnabled(enabled);
}

// Loads the file first and changes one key, so the file's other entries survive; if it cannot be
// loaded, a new one with this key is written. The result of saving is dropped: after a failure the
// switch still holds in this dialog.
void CComSet::SaveSwitch(const char* key, bool on) {
    IniFile ini;
    const QString path = SettingsPath();
    if (!ini.Load(path)) ini = IniFile();
    ini.SetString(QStringLiteral("COM"), QString::fromLatin1(key),
                  on ? QStringLiteral("1") : QStringLiteral("0"));
    static_cast<void>(ini.SaveAs(path, nullptr));
}

void CComSet::ToggleSwitch(int index) {
    bool* switches[] = {&switches_.port, &switches_.baudrate, &switches_.protocol,
                        &switches_.nodeId};
    if (index < 0 || index > 3) return;
    *switches[index] = !*switches[index];
    SaveSwitch(kSwitchKeys[index], *switches[index]);
}

// Shows what a detection found. The baud and mode rows do not change with it, but the formats are
// refilled because the mode may be another one.
void CComSet::ShowSettings() {
    SelectPort();
    baud_->setCurrentIndex(std::max(baud_->findData(settings_.baudIndex), 0));
    mode_->setCurrentIndex(std::min<int>(settings_.mode, mode_->count() - 1));
    FillFormats();
    SelectData(format_, settings_.format, &settings_.format);
    ShowStation();
}

void CComSet::ShowStation() {
    // A detection may find a station up to 254, which the field shows
    // although OK accepts 1 to 247 only.
    const QSignalBlocker block(station_);
    // The maximum is raised before the value is set, since the box would otherwise cut 254 down to
    // 247.
    station_->setMaximum(std::max<int>(kStationHigh, settings_.station));
    station_->setValue(settings_.station);
}

void CComSet::OnAutoDetect() {
    // The status line lengthens the window while the detection runs.
    const int heightBefore = height();
    SetControlsEnabled(false);
    detect_->hide();
    stop_->show();
    status_->show();
    // Set before AutoDetect starts, because events are handled while it runs and accept, reject
    // and closeEvent must already see it.
    detecting_ = true;
    detectCancel_ = false;
    // The detection works on this copy, so a failed or stopped run leaves settings_ as it was.
    CComCom::DetectSettings probe{settings_.port, settings_.baudIndex, settings_.format,
                                  settings_.mode, settings_.station};
    // The first callback repaints at once instead of waiting for the event loop. The second
    // handles pending events before it answers, so a click on the stop button can set
    // detectCancel_ in time for that answer.
    const CComCom::DetectProgress progress{[this](const QString& text) {
                                               status_->setText(text);
                                               status_->repaint();
                                           },
                                           [this] {
                                               QCoreApplication::processEvents();
                                               return detectCancel_;
                                           }};
    const bool found = link_.AutoDetect(switches_, &probe, progress);
    status_->hide();
    // The layout is recalculated with the status line hidden; until then its minimum height could
    // keep the window from shrinking back.
    layout()->activate();
    resize(width(), heightBefore);
    if (found) {
        ThePrompts().Inform(CommTexts::kDetectSucceeded.toString());
        settings_.port = probe.port;
        settings_.baudIndex = probe.baudIndex;
        settings_.format = probe.format;
        settings_.mode = probe.mode;
        settings_.station = probe.station;
        ShowSettings();
    } else {
        ThePrompts().Show(CommTexts::kDetectFailed.toString(), PromptIcon::Information,
                          PromptButtons::Ok);
    }
    detecting_ = false;
    detectCancel_ = true;
    SetControlsEnabled(true);
    stop_->hide();
    detect_->show();
}

void CComSet::accept() {
    if (detecting_) return;
    // The station field may show a detected station above 247, for instance 250. OK refuses it
    // here and keeps the dialog open with the number selected.
    if (settings_.station < kStationLow || settings_.station > kStationHigh) {
        ThePrompts().Warn(CommTexts::kRangeMessage.toString().arg(kStationLow).arg(kStationHigh));
        station_->setFocus();
        station_->selectAll();
        return;
    }
    QDialog::accept();
}

// Escape arrives here as well as the Cancel button, so both are held off during a detection.
void CComSet::reject() {
    if (!detecting_) QDialog::reject();
}

// The detection's callbacks use this dialog's widgets, so the window must stay until AutoDetect
// has returned.
void CComSet::closeEvent(QCloseEvent* event) {
    if (detecting_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}
