#pragma once

#include <QByteArray>
#include <QStringView>
#include <vector>

#include "comm/TransferProject.h"

// The payloads in which a project travels to the controller (function 0x41
// records, function 0x42 control requests) and the bytes each record adds to
// the transfer's progress count. The frame layer adds station, function and
// check.

// The part of the download a record belongs to; it names the progress caption.
enum class TransferStage : quint8 {
    Selection,
    Hardware,
    Modules,
    ProgramInfo,
    ProgramCode,
    QZCan,
    Comments,
    Properties,
    MonitorTable,
};

struct TransferFrame {
    TransferStage stage = TransferStage::Selection;
    QByteArray payload;
    quint32 progress = 0;
    // Payload bytes secretFrom..secretTo (exclusive) carry a secret that
    // never reaches the log.
    int secretFrom = 0;
    int secretTo = 0;
};

namespace TransferFormat {

inline constexpr quint8 kDownloadFunction = 0x41;
inline constexpr quint8 kControlFunction = 0x42;
inline constexpr quint8 kUploadFunction = 0x44;
inline constexpr int kTextChunkCharacters = 30;
inline constexpr int kCodeChunkBytes = 60;
// The longest project name, designer or company text that one frame carries
// in either framing: its record takes up to 125 characters, of which an
// ASCII frame holds 121.
inline constexpr int kFramedTextCharacters = 121;
// The project comment travels cut to its first 2048 characters, and the
// properties header declares only what travels, so that an upload asks for
// no chunk the controller never received.
inline constexpr int kProjectCommentCharacters = 2048;

// The 128-byte hardware block travels in five records: record n carries the
// block bytes from kHardwareRecordBounds[n] up to the next bound, after a
// 3-byte header. The block holds the PLC password in bytes 96-107.
inline constexpr int kHardwareRecordBounds[] = {0, 12, 44, 80, 94, 128};
inline constexpr int kHardwareRecordHeader = 3;
inline constexpr int kHardwarePasswordAt = 96;
inline constexpr int kHardwarePasswordBytes = 12;

// Bytes from..to (exclusive) of a record's payload.
struct PayloadRange {
    int from = 0;
    int to = 0;
};
// Where hardware record `part` (0 to 4) carries PLC password bytes, in its
// download payload and, since an upload's reply echoes the header, in the
// reply's data after station and function; empty for the records without.
PayloadRange HardwarePasswordBytes(int part);

// Every record of a download, in the order the controller takes them: the
// selection, the hardware block and modules, the program group, identities
// and headers, the code image, the QZ-CAN slaves (when the model has the
// bus), then with comments selected the device comments, the program texts
// and the project properties, and with the monitor table selected its items.
std::vector<TransferFrame> BuildDownloadFrames(const TransferProject& project);

// Whether the download of `project` cuts its project comment (the comments
// are selected and the comment is longer than what travels).
bool CutsProjectComment(const TransferProject& project);

// The header of a program's area-2 record: 16 bytes for a main program, 24
// for a function block, 24 for an interrupt program (22 for source 5).
QByteArray ProgramHeader(const TransferProgram& program);

// Control requests.
QByteArray PasswordRequest(QStringView password);  // low bytes of 12 characters
QByteArray StopForDownloadRequest();
QByteArray EndOfDownloadRequest(quint32 total);
QByteArray RunAfterDownloadRequest();
QByteArray StartUploadRequest();

// Texts: UTF-16 code units, low byte first.
QByteArray TextBytes(QStringView text);
// Reads `byteCount` bytes of text (an odd last byte is ignored).
QString TextFromBytes(const char* bytes, qsizetype byteCount);

}  // namespace TransferFormat
