/*
 * A payload is tested by actually loading it: its bytes are wrapped as an archive, one node record
 * is read against the device library, and the node is then discarded, so that only the verdict and
 * a message come out.
 */
#include "network/QZCanNodeClipboard.h"

#include <QBuffer>

#include "common/Archive.h"
#include "network/CANNode.h"
#include "network/CNetQZCAN.h"
#include "network/NetworkRecordReading.h"
#include "network/NetworkTexts.h"

namespace QZCanNodeClipboard {

QString MimeType() {
    return QStringLiteral("application/x-") + CNetQZCAN::kClipboardFormat.toString();
}

bool CheckPayload(const QByteArray& payload, const CDevLib& devLib, QString* message) {
    QString why;
    bool ok = false;
    if (payload.isEmpty() || payload.size() > kMaxPayloadBytes) {
        why = NetworkTexts::kReadError.toString();
    } else {
        QByteArray data = payload;
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        Archive ar(buffer, Archive::Mode::Load);
        try {
            // An ArchiveError thrown here leaves ok false, because ok is set only once the read
            // has returned.
            const std::unique_ptr<CANNode> node = CANNode::ReadRecord(ar, devLib, &why);
            // Bytes after the record mean the payload is not ours.
            ok = node != nullptr && ar.Remaining() == 0;
            if (node && !ok) why = NetworkTexts::kReadError.toString();
        } catch (const ArchiveError& e) {
            why = NetworkRecordReading::MessageOf(e);
        }
    }
    // The caller may pass null for message, and on success its text is left untouched.
    if (!ok && message) *message = why;
    return ok;
}

}  // namespace QZCanNodeClipboard
