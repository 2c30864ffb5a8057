#include "comm/CComCom.h"

#include "comm/CommTexts.h"
#include "common/IniFile.h"
#include "common/ProgramPaths.h"

namespace {

const char* const kFormatTexts[] = {"8 N 2", "8 E 1", "8 O 1", "7 N 2", "7 E 1", "7 O 1"};

}  // namespace

CComCom::CComCom() {
    LoadSettings();
}

void CComCom::LoadSettings() {
    const IniFile ini(ProgramPaths::UserFileWithDefault(QStringLiteral("swconf.cof")));
    const QString section = QStringLiteral("COM");
    auto byte = [&](const char* key) { return quint8(ini.GetInt(section, key) & 0xFF); };
    state.baudrate = byte("baudrate");
    state.comAddr = byte("comAddr");
    state.comId = byte("comId");
    channel = quint32(ini.GetInt(section, QStringLiteral("channel")));
    state.comMode = byte("comMode");
    state.protocol = byte("protocol");
    state.retryInterval = byte("retryInterval");
    state.retryTimes = byte("retryTimes");
}

void CComCom::OnTimerTick(int /*timerId*/) {}

QString CComCom::GetSettingsText() const {
    if (channel > 1) return CommTexts::kSettingsUsb.toString();
    return GetStationText(state.comId, state.baudrate, state.protocol, state.comMode,
                          state.comAddr);
}

QString CComCom::GetStationText(quint8 port, quint8 baudIndex, quint8 format, quint8 mode,
                                quint8 station) {
    const QString stationText = station == 0 ? CommTexts::kBroadcast.toString()
                                             : CommTexts::kStation.toString().arg(station);
    return CommTexts::kSettingsLine.arg(QString::number(port),
                                        QString::number(BaudRateFromIndex(baudIndex)),
                                        GetFormatText(format, mode), stationText);
}

QString CComCom::GetFormatText(quint8 format, quint8 mode) {
    QString text =
        format < std::size(kFormatTexts) ? QString::fromLatin1(kFormatTexts[format]) : QString();
    if (mode == 0) text += QStringLiteral(", RTU");
    if (mode == 1) text += QStringLiteral(", ASCII");
    return text;
}

quint32 BaudRateFromIndex(quint8 index) {
    static const quint32 rates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    return index < std::size(rates) ? rates[index] : 9600;
}
