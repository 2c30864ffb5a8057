#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <span>

// One request of a project transfer as the link sends it: the function and
// payload (the frame layer adds station and check), what the reply carries
// (`extra` bytes before `dataLength` data bytes, as the link's common
// transaction takes them), the bytes it adds to the progress count and the
// caption of the progress dialog. `secretFrom`..`secretTo` marks payload
// bytes that never reach the log, `replySecretFrom`..`replySecretTo` such
// bytes of the reply's data (counted after station and function).
struct TransferRequest {
    quint8 function = 0;
    quint16 reg = 0;  // the register address, sent when `hasRegister`
    bool hasRegister = false;
    QByteArray payload;
    quint8 extra = 0;
    quint32 dataLength = 1;
    quint32 progress = 0;
    QString caption;
    int secretFrom = 0;
    int secretTo = 0;
    int replySecretFrom = 0;
    int replySecretTo = 0;
};

// The requests both transfers begin with.
namespace TransferRequests {

// Identification (function 17): the controller's series, run state, model,
// version and protection level.
TransferRequest Identify();
// A control request (function 0x42) with one data byte in its reply.
TransferRequest Control(const QByteArray& payload, const QString& caption);
// The PLC password; its bytes are kept out of the log.
TransferRequest Password(QStringView password, const QString& caption);

// A read of `count` holding registers from `reg` (function 3); the reply
// carries a byte count and two bytes a register.
TransferRequest ReadRegisters(quint16 reg, quint8 count);
// A write of consecutive holding registers from `reg` (function 16), each
// value high byte first; the reply echoes register and quantity.
TransferRequest WriteRegisters(quint16 reg, std::span<const quint16> values);

// The tests every transfer reply passes first: a reply from another station
// fails with its text; an exception reply fails with the exception's text,
// except busy and acknowledge, whose request goes again.
enum class ReplyCheck { Handle, Repeat, Fail };
ReplyCheck CheckReply(std::span<const quint8> reply, quint8 station, QString* failure);

}  // namespace TransferRequests
