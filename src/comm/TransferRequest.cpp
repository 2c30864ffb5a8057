/*
 * Fills in the requests that transfers share, with the reply length each expects, and sorts
 * replies into handle, repeat or fail.
 */
#include "comm/TransferRequest.h"

#include "comm/CComCom.h"
#include "comm/CommTexts.h"
#include "comm/TransferFormat.h"
#include "comm/TransferTexts.h"

namespace TransferRequests {

TransferRequest Identify() {
    TransferRequest request;
    request.function = 17;
    request.extra = 1;
    request.dataLength = 11;
    request.caption = TransferTexts::kReadIdentity.toString();
    return request;
}

TransferRequest Control(const QByteArray& payload, const QString& caption) {
    TransferRequest request;
    request.function = TransferFormat::kControlFunction;
    request.payload = payload;
    request.caption = caption;
    return request;
}

TransferRequest Password(QStringView password, const QString& caption) {
    TransferRequest request = Control(TransferFormat::PasswordRequest(password), caption);
    // Byte 0 is the leading zero; the password fills bytes 1 to 12, and the end is exclusive.
    request.secretFrom = 1;
    request.secretTo = 13;
    return request;
}

TransferRequest ReadRegisters(quint16 reg, quint8 count) {
    TransferRequest request;
    request.function = 3;
    request.reg = reg;
    request.hasRegister = true;
    // Modbus sends numbers high byte first, so the count's high byte, zero here, leads.
    request.payload.append(char(0));
    request.payload.append(char(count));
    request.extra = 1;
    request.dataLength = 2u * count;
    return request;
}

TransferRequest WriteRegisters(quint16 reg, std::span<const quint16> values) {
    // The byte count below is a single byte, so at most 127 values fit. Three values give 00 03 06
    // and then six bytes.
    const auto count = quint8(values.size());
    TransferRequest request;
    request.function = 16;
    request.reg = reg;
    request.hasRegister = true;
    request.payload.append(char(0));
    request.payload.append(char(count));
    request.payload.append(char(2 * count));
    for (const quint16 value : values) {
        request.payload.append(char(value >> 8));
        request.payload.append(char(value & 0xFF));
    }
    // A good reply to function 16 echoes the start register and the quantity, two bytes each.
    request.dataLength = 4;
    return request;
}

ReplyCheck CheckReply(std::span<const quint8> reply, quint8 station, QString* failure) {
    // Also guards the reads of reply[0] to reply[2] below.
    if (reply.size() < 3) return ReplyCheck::Repeat;
    if (reply[0] != station) {
        *failure = QStringView(CommTexts::kWrongStation).toString();
        return ReplyCheck::Fail;
    }
    // An exception reply sets the top bit of the function, such as 0x83 for function 3, and
    // carries its code in the next byte.
    if ((reply[1] & 0x80) == 0) return ReplyCheck::Handle;
    return CComCom::GetExceptionText(reply[2], failure, false) ? ReplyCheck::Fail
                                                               : ReplyCheck::Repeat;
}

}  // namespace TransferRequests
