// Frames of the link: building requests in RTU and ASCII framing, checking
// and decoding replies, reply lengths, exception and settings texts.
#include <QByteArrayView>

#include "comm/CComCom.h"
#include "comm/CharFormat.h"
#include "comm/CommTexts.h"
#include "common/ModbusChecks.h"

namespace {

// Turns requests into bytes for the line, and checks and decodes what comes back, in RTU (mode 0)
// or ASCII. BuildFrame writes a request with its check, GetResponseLength tells how long the
// normal reply is, CheckResponse verifies the check, and AsciiToBinary turns an ASCII reply into
// the byte order RTU uses, so that later code reads both alike. The check has to come before the
// decoding, because AsciiToBinary verifies nothing and overwrites the characters. The other
// methods give the mask positions for logged frames and the texts for exceptions and settings.
constexpr quint8 kColon = 0x3A;
constexpr quint8 kCr = 0x0D;
constexpr quint8 kLf = 0x0A;
// The check covers at most 255 bytes (its length is one byte wide); the
// collected characters of an ASCII reply are bounded the same way.
constexpr int kMaxChecked = 255;

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The value of a hexadecimal character (either case); others count as 0.
quint8 HexValue(quint8 c) {
    // The top bit is dropped, so 0xB1 counts as '1' (0x31).
    c &= 0x7F;
    if (c >= '0' && c <= '9') return quint8(c - '0');
    if (c >= 'A' && c <= 'F') return quint8(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return quint8(c - 'a' + 10);
    return 0;
}

quint8 HexPair(quint8 high, quint8 low) {
    return quint8((HexValue(high) << 4) | HexValue(low));
}

QByteArrayView AsView(std::span<const quint8> bytes) {
    return QByteArrayView(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

}  // namespace

// Returns the frame length, or 0 when the frame does not fit into out. Station 1 with function 17
// and no data in ASCII: the sum is 0x12, its negative 0xEE, and the frame is ':0111EE' with CR LF,
// 9 characters.
int CComCom::BuildFrame(quint8 station, quint8 mode, quint8 function, quint16 reg, bool hasRegister,
                        std::span<const quint8> data, std::span<quint8> out) {
    std::array<quint8, 4> head{station, function, quint8(reg >> 8), quint8(reg & 0xFF)};
    const int headLength = hasRegister ? 4 : 2;
    const int body = headLength + int(data.size());
    if (mode == 0) {
        if (body + 2 > int(out.size()) || body > kMaxChecked) return 0;
        std::copy_n(head.begin(), headLength, out.begin());
        std::copy(data.begin(), data.end(), out.begin() + headLength);
        const quint16 crc = Crc16Modbus(AsView(out.first(body)));
        // The CRC goes out low byte first, unlike the register in head, which goes high byte
        // first.
        out[body] = quint8(crc & 0xFF);
        out[body + 1] = quint8(crc >> 8);
        return body + 2;
    }
    const int length = 1 + 2 * (body + 1) + 2;
    if (length > int(out.size())) return 0;
    int at = 0;
    quint8 sum = 0;
    auto put = [&](quint8 byte) {
        out[at++] = quint8(kHexDigits[byte >> 4]);
        out[at++] = quint8(kHexDigits[byte & 0x0F]);
    };
    out[at++] = kColon;
    for (int i = 0; i < headLength; ++i) {
        put(head[i]);
        sum = quint8(sum + head[i]);
    }
    for (const quint8 byte : data) {
        put(byte);
        sum = quint8(sum + byte);
    }
    // The sum runs over the bytes, not their characters; adding the LRC to it gives 0 modulo 256.
    put(quint8(-sum));
    out[at++] = kCr;
    out[at++] = kLf;
    return at;
}

bool CComCom::CheckResponse(quint8 mode, std::span<const quint8> frame) {
    if (mode == 0) {
        const int body = int(frame.size()) - 2;
        if (body < 1 || body > kMaxChecked) return false;
        const quint16 crc = Crc16Modbus(AsView(frame.first(body)));
        return frame[body] == (crc & 0xFF) && frame[body + 1] == (crc >> 8);
    }
    // Without a ':' this runs to the end, nothing is collected and the reply is rejected.
    std::size_t at = 0;
    while (at < frame.size() && (frame[at] & 0x7F) != kColon)
        ++at;
    // Collect from the ':' until CR LF.
    std::array<quint8, kMaxChecked> collected{};
    int count = 0;
    bool ended = false;
    for (; at < frame.size(); ++at) {
        if (count == kMaxChecked) return false;
        collected[count++] = quint8(frame[at] & 0x7F);
        if (count >= 2 && collected[count - 2] == kCr && collected[count - 1] == kLf) {
            ended = true;
            break;
        }
    }
    // Five characters are the least: ':', the LRC pair and CR LF.
    if (!ended || count < 5) return false;
    // The pairs between the ':' and the LRC: 33 characters hold 14, with the LRC at index 29 and
    // 30.
    const int pairs = (count - 5) / 2;
    quint8 sum = 0;
    for (int i = 0; i < pairs; ++i)
        sum = quint8(sum + HexPair(collected[1 + 2 * i], collected[2 + 2 * i]));
    return quint8(-sum) == HexPair(collected[count - 4], collected[count - 3]);
}

// The result counts the LRC byte too: a 33-character reply that starts with ':' gives 15 bytes.
// Decoding begins after the first ':' and stops at CR LF; without a ':' the result is 0. Bytes
// beyond the result keep their old characters.
int CComCom::AsciiToBinary(std::span<quint8> frame) {
    std::array<quint8, kFrameSize> copy{};
    const std::size_t size = std::min(frame.size(), copy.size());
    std::copy_n(frame.begin(), size, copy.begin());
    std::size_t at = 0;
    while (at < size && (copy[at] & 0x7F) != kColon)
        ++at;
    ++at;
    int written = 0;
    while (at + 1 < size) {
        const quint8 high = copy[at] & 0x7F;
        const quint8 low = copy[at + 1] & 0x7F;
        if (high == kCr && low == kLf) break;
        frame[written++] = HexPair(high, low);
        at += 2;
    }
    return written;
}

// secret counts from the start of the payload, and head is the number of bytes before it. The
// check is masked too, because it is computed over the secret bytes. With head 2 and the mask {1,
// 12}, RTU hides 12 bytes from index 3, and ASCII without noise hides 24 characters from index 7.
std::array<CommLog::Mask, 2> CComCom::SecretMasks(quint8 mode, std::span<const quint8> frame,
                                                  int head, CommLog::Mask secret) {
    const int size = int(frame.size());
    if (mode == 0) return {{{head + secret.offset, secret.length}, {size - 2, 2}}};
    // ASCII: the pairs count from the ':' (noise may come before it), the
    // LRC pair precedes the CR LF.
    int colon = 0;
    while (colon < size && (frame[colon] & 0x7F) != kColon)
        ++colon;
    int end = colon + 1;
    while (end + 1 < size && ((frame[end] & 0x7F) != kCr || (frame[end + 1] & 0x7F) != kLf))
        ++end;
    return {{{colon + 1 + 2 * (head + secret.offset), 2 * secret.length}, {end - 2, 2}}};
}

int CComCom::GetResponseLength(quint8 mode, quint8 function, quint8 extra, quint32 dataLength) {
    switch (function) {
        case 3:
        case 5:
        case 6:
        case 15:
        case 16:
        case 17:
        case 0x41:
        case 0x42:
        case 0x43:
        case 0x44:
            break;
        default:
            return 0;
    }
    // Added in 64 bits, so a dataLength near the 32-bit limit cannot wrap past the size test.
    const quint64 data = quint64(extra) + dataLength;
    if (data > kFrameSize) return 0;
    // RTU adds station, function and two CRC bytes. ASCII doubles the data and adds the ':', four
    // characters for station and function, two for the LRC, and CR LF: 12 data bytes give 16 and
    // 33.
    return mode == 0 ? int(data + 4) : int(data * 2 + 9);
}

// With online set, the result tells OnOnlineException whether the mode must end; codes 2, 3, 5, 6
// and 9 then leave it running. text may be null when only the result is wanted.
bool CComCom::GetExceptionText(quint8 code, QString* text, bool online, quint32 step) {
    auto set = [text](QStringView value) {
        if (text) *text = value.toString();
    };
    switch (code) {
        case 1:
            set(CommTexts::kExIllegalFunction);
            return true;
        case 2:
            set(CommTexts::kExIllegalAddress);
            return !online;
        case 3:
            set(online ? QStringView() : CommTexts::kExIllegalValue);
            return !online;
        case 4:
            set(CommTexts::kExDeviceFailure);
            return true;
        case 5:
        case 6:
            set(QStringView());
            return false;
        case 7:
            set(online && step == kStepWriteParam ? CommTexts::kExWriteParamFailed
                                                  : CommTexts::kExNotDownloading);
            return true;
        case 8:
            set(CommTexts::kExNoPermission);
            return true;
        case 9:
            set(CommTexts::kExWrongPassword);
            return !online;
        case 10:
            set(CommTexts::kExPlcTimeout);
            return true;
        case 11:
            set(CommTexts::kExNoProgram);
            return true;
        default:
            set(CommTexts::kExUnknown);
            return true;
    }
}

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
        IsKnownCharFormat(format) ? QString::fromLatin1(CharFormatOf(format).text) : QString();
    if (mode == 0) text += CommTexts::kRtuSuffix;
    if (mode == 1) text += CommTexts::kAsciiSuffix;
    return text;
}

quint32 BaudRateFromIndex(quint8 index) {
    static const quint32 rates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    // An index past the table falls back to 9600.
    return index < std::size(rates) ? rates[index] : 9600;
}
