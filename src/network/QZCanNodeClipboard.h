#pragma once

#include <QByteArray>
#include <QString>

class CDevLib;

// The node clipboard: one node record under the registered format's MIME
// type. A payload is taken only when it is exactly one readable node record
// of a device of the catalogue; anything else is refused with a message.
namespace QZCanNodeClipboard {

// "application/x-QZCAN_SLAVE_CLIP_FMT".
QString MimeType();
// Larger payloads are refused before they are read.
inline constexpr qsizetype kMaxPayloadBytes = 1 << 20;
// Whether the payload holds exactly one node record of a catalogue device;
// otherwise false with the message to show.
[[nodiscard]] bool CheckPayload(const QByteArray& payload, const CDevLib& devLib, QString* message);

}  // namespace QZCanNodeClipboard
