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
    request.secretFrom = 1;
    request.secretTo = 13;
    return request;
}

ReplyCheck CheckReply(std::span<const quint8> reply, quint8 station, QString* failure) {
    if (reply.size() < 3) return ReplyCheck::Repeat;
    if (reply[0] != station) {
        *failure = QStringView(CommTexts::kWrongStation).toString();
        return ReplyCheck::Fail;
    }
    if ((reply[1] & 0x80) == 0) return ReplyCheck::Handle;
    return CComCom::GetExceptionText(reply[2], failure, false) ? ReplyCheck::Fail
                                                               : ReplyCheck::Repeat;
}

}  // namespace TransferRequests
