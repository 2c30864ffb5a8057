/*
 * Turns a TransferProject into the ordered payloads of a download, and builds the payloads of the
 * control requests. BuildDownloadFrames passes one FrameList through a helper per area; each
 * helper appends its records, so the order of the calls is the order of sending. A record starts
 * with its area number (0 to 6), then indexes or a sub-number, then data. Numbers of several bytes
 * go low byte first, except the version in the properties header. Lengths and counts are announced
 * in a header record ahead of the texts they describe, so both must be cut to the same limit.
 */
#include "comm/TransferFormat.h"

#include <algorithm>

namespace TransferFormat {
namespace {

// Keeps the low 16 bits and drops the rest: 0x1234 goes out as 34 12.
void PutU16(QByteArray& out, quint32 value) {
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

void PutU32(QByteArray& out, quint32 value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// Only the low byte of each value is kept, so a caller must split larger numbers itself or use
// PutU16.
QByteArray Bytes(std::initializer_list<quint32> values) {
    QByteArray out;
    for (const quint32 value : values)
        out.append(char(value & 0xFF));
    return out;
}

QStringView Cut(QStringView text, qsizetype characters) {
    return text.left(std::min(text.size(), characters));
}

// Two bytes per UTF-16 unit after the cut: 25 characters with a limit of 20 give 40.
quint32 ByteLength(QStringView text, qsizetype characters) {
    return quint32(Cut(text, characters).size() * 2);
}

// Collects the frames of one download.
class FrameList {
public:
    void Add(TransferStage stage, QByteArray payload, quint32 progress, PayloadRange secret = {}) {
        frames_.push_back({stage, std::move(payload), progress, secret.from, secret.to});
    }

    // A text frame: the prefix, the length byte, the text; counts its bytes.
    void AddText(TransferStage stage, QByteArray prefix, QStringView text) {
        // The length byte counts bytes, not characters, so it can describe at most 127 characters.
        // An empty text still makes a frame, with length 0.
        const QByteArray bytes = TextBytes(text);
        prefix.append(char(bytes.size()));
        prefix.append(bytes);
        Add(stage, prefix, quint32(bytes.size()));
    }

    // A chunked text: frames of at most 30 characters, numbered from
    // `firstSeq`; an empty text sends none.
    void AddChunks(TransferStage stage, const QByteArray& prefix, QStringView text,
                   quint32 firstSeq) {
        // Seventy characters from firstSeq 2 become frames 2, 3 and 4 with 60, 60 and 20 bytes.
        // The number is one byte; the longest text cut to 5000 characters takes 167 frames, which
        // still fits.
        quint32 seq = firstSeq;
        for (qsizetype offset = 0; offset < text.size(); offset += kTextChunkCharacters) {
            QByteArray framePrefix = prefix;
            framePrefix.append(char(seq & 0xFF));
            AddText(stage, framePrefix, text.mid(offset, kTextChunkCharacters));
            ++seq;
        }
    }

    // Moves the frames out, so the list is finished once this has been called.
    std::vector<TransferFrame> Take() { return std::move(frames_); }

private:
    std::vector<TransferFrame> frames_;
};

void AddHardware(FrameList& frames, const TransferProject& project) {
    // Padded with zeros or cut to exactly 128 bytes, so that each slice below has its full length
    // whatever the project holds.
    QByteArray block = project.hardwareBlock.leftJustified(128, '\0', true);
    for (int part = 0; part < 5; ++part) {
        // Record 2, for example, takes block bytes 44 to 79, 36 in all; the progress of the five
        // records adds up to 128.
        const int from = kHardwareRecordBounds[part];
        const int length = kHardwareRecordBounds[part + 1] - from;
        frames.Add(TransferStage::Hardware,
                   Bytes({0x01, 0x00, quint32(part)}) + block.mid(from, length), quint32(length),
                   HardwarePasswordBytes(part));
    }
    for (qsizetype n = 0; n < project.modules.size(); ++n) {
        const TransferModule& module = project.modules[n];
        QByteArray data = module.data;
        // `data` is a copy, so clearing the byte changes what travels and leaves the project's
        // module as it was.
        if (module.code == 0x101 && data.size() >= 2) data[1] = 0;
        // Modules count from 1 because index 0 belongs to the hardware block. Sub-record 0 gives
        // the code and the size in 16-bit words; sub-record 1 gives the size in bytes and the
        // data.
        QByteArray header = Bytes({0x01, quint32(n + 1), 0x00});
        PutU16(header, module.code);
        PutU16(header, quint32(data.size() / 2));
        frames.Add(TransferStage::Modules, header, 4);
        QByteArray frame = Bytes({0x01, quint32(n + 1), 0x01, quint32(data.size())});
        frames.Add(TransferStage::Modules, frame + data, quint32(data.size()));
    }
}

void AddPrograms(FrameList& frames, const TransferProject& project) {
    // Indexed by the value of Kind, so the array needs one slot for each kind.
    int counts[3] = {0, 0, 0};
    for (const TransferProgram& program : project.programs)
        ++counts[program.kind];
    frames.Add(TransferStage::ProgramInfo,
               Bytes({0x02, 0x00, quint32(counts[0]), project.mainBitTemps, project.mainWordTemps,
                      project.mainDwordTemps, quint32(counts[1]), quint32(counts[2])}),
               6);
    // Both records use the program's position in the global list: sub-record 0 says what it is,
    // sub-record 1 carries its header.
    for (qsizetype i = 0; i < project.programs.size(); ++i) {
        const TransferProgram& program = project.programs[i];
        frames.Add(TransferStage::ProgramInfo,
                   Bytes({0x02, 0x01, quint32(i), 0x00, program.kind, program.number}), 2);
        const QByteArray header = ProgramHeader(program);
        frames.Add(TransferStage::ProgramInfo,
                   Bytes({0x02, 0x01, quint32(i), 0x01, quint32(header.size())}) + header,
                   quint32(header.size()));
    }

    // Chunks are numbered across the whole image, not per program, so one chunk may hold the end
    // of one program and the start of the next. The word count in each program header gives the
    // length of its part.
    const QByteArray image = project.CodeImage();
    quint32 chunk = 0;
    for (qsizetype offset = 0; offset < image.size(); offset += kCodeChunkBytes, ++chunk) {
        QByteArray bytes = image.mid(offset, kCodeChunkBytes);
        // Swaps the two bytes of each 16-bit word in the copy. The chunk size is even, so no word
        // is split between chunks.
        for (qsizetype k = 0; k + 1 < bytes.size(); k += 2)
            std::swap(bytes[k], bytes[k + 1]);
        QByteArray frame = Bytes({0x02, 0x02});
        PutU16(frame, chunk);
        frame.append(char(bytes.size()));
        frames.Add(TransferStage::ProgramCode, frame + bytes, quint32(bytes.size()));
    }

    if (!project.hasQZCan) return;
    for (qsizetype s = 0; s < project.slaves.size(); ++s) {
        const TransferSlave& slave = project.slaves[s];
        const quint32 index = quint32(s);
        frames.Add(TransferStage::QZCan,
                   Bytes({0x02, 0x03, index, 0x00, slave.station, slave.typeCode,
                          slave.offlineAction, slave.MappedCount()}),
                   4);
        // Sixty bytes are 30 mapped parameters of two bytes. A slave without any still sends both
        // records, empty and with no progress.
        const QByteArray part1 = slave.ndNumbers.left(60);
        frames.Add(TransferStage::QZCan, Bytes({0x02, 0x03, index, 0x01}) + part1,
                   quint32(part1.size()));
        const QByteArray part2 = slave.objectIndexes.left(60);
        frames.Add(TransferStage::QZCan, Bytes({0x02, 0x03, index, 0x02}) + part2,
                   quint32(part2.size()));
        // Only servo axis modules have sub-records 3 and 4, which are padded or cut to their fixed
        // 11 and 14 bytes.
        if (!slave.IsServoAxis()) continue;
        frames.Add(
            TransferStage::QZCan,
            Bytes({0x02, 0x03, index, 0x03}) + slave.axisRecord.leftJustified(11, '\0', true), 11);
        frames.Add(
            TransferStage::QZCan,
            Bytes({0x02, 0x03, index, 0x04}) + slave.axisGearRecord.leftJustified(14, '\0', true),
            14);
    }
}

void AddDeviceComments(FrameList& frames, const TransferProject& project) {
    QByteArray count = Bytes({0x03, 0x00, 0x00});
    PutU16(count, quint32(project.comments.size()));
    frames.Add(TransferStage::Comments, count, 2);
    for (qsizetype e = 0; e < project.comments.size(); ++e) {
        const TransferComment& entry = project.comments[e];
        const QStringView device = Cut(entry.device, 20);
        const QStringView comment = Cut(entry.comment, 5000);
        QByteArray prefix = Bytes({0x03});
        // Entries count from 1, since number 0 is taken by the count record above.
        PutU16(prefix, quint32(e + 1));
        QByteArray header = prefix + Bytes({0x00});
        PutU16(header, ByteLength(device, 20));
        PutU16(header, ByteLength(comment, 5000));
        frames.Add(TransferStage::Comments, header, 4);
        frames.AddText(TransferStage::Comments, prefix + Bytes({0x01}), device);
        // Sub-number 0 is the header and 1 the device, so the comment's chunks start at 2.
        frames.AddChunks(TransferStage::Comments, prefix, comment, 2);
    }
}

void AddProgramTexts(FrameList& frames, const TransferProject& project) {
    for (qsizetype i = 0; i < project.programs.size(); ++i) {
        const TransferProgram& program = project.programs[i];
        const QStringView name = Cut(program.name, 20);
        const QStringView comment = Cut(program.comment, 500);
        // Four 16-bit numbers follow the three leading bytes: name length, number of body
        // comments, comment length and number of variables. They make up the 8 bytes of progress.
        QByteArray record = Bytes({0x04, quint32(i), 0x00});
        PutU16(record, ByteLength(name, 20));
        PutU16(record, quint32(program.bodyComments.size()));
        PutU16(record, ByteLength(comment, 500));
        PutU16(record, quint32(program.variables.size()));
        frames.Add(TransferStage::Comments, record, 8);
        // The name goes as number 0 under the same prefix as the program comment, whose chunks
        // therefore start at 1. A comment of 500 characters uses numbers 1 to 17.
        frames.AddText(TransferStage::Comments, Bytes({0x04, quint32(i), 0x01, 0x00}), name);
        frames.AddChunks(TransferStage::Comments, Bytes({0x04, quint32(i), 0x01}), comment, 1);

        for (qsizetype j = 0; j < program.bodyComments.size(); ++j) {
            const TransferBodyComment& body = program.bodyComments[j];
            const QStringView text = Cut(body.text, 5000);
            // Body comments count from 0. Their header has sub-number 0 and there is no name
            // record, so the text starts at 1.
            QByteArray prefix = Bytes({0x04, quint32(i), 0x02});
            PutU16(prefix, quint32(j));
            QByteArray header = prefix + Bytes({0x00});
            PutU16(header, body.position);
            PutU16(header, ByteLength(text, 5000));
            frames.Add(TransferStage::Comments, header, 4);
            frames.AddChunks(TransferStage::Comments, prefix, text, 1);
        }
        for (qsizetype j = 0; j < program.variables.size(); ++j) {
            const TransferVariable& variable = program.variables[j];
            const QStringView varName = Cut(variable.name, 20);
            const QStringView varComment = Cut(variable.comment, 5000);
            // Same layout as a body comment, but the name takes sub-number 1 and pushes the
            // comment's chunks to 2 and up.
            QByteArray prefix = Bytes({0x04, quint32(i), 0x03});
            PutU16(prefix, quint32(j));
            QByteArray header = prefix + Bytes({0x00});
            PutU16(header, ByteLength(varName, 20));
            PutU16(header, ByteLength(varComment, 5000));
            frames.Add(TransferStage::Comments, header, 4);
            frames.AddText(TransferStage::Comments, prefix + Bytes({0x01}), varName);
            frames.AddChunks(TransferStage::Comments, prefix, varComment, 2);
        }
    }
}

void AddProperties(FrameList& frames, const TransferProperties& properties) {
    QByteArray header =
        Bytes({0x05, 0x00, quint32(properties.version >> 8), quint32(properties.version & 0xFF),
               ByteLength(properties.name, 20), ByteLength(properties.designer, 20),
               ByteLength(properties.company, 20)});
    // Needs two bytes: 2048 characters make 4096 bytes.
    PutU16(header, ByteLength(properties.comment, kProjectCommentCharacters));
    PutU16(header, properties.creationYear);
    header += Bytes({properties.creationMonth, properties.creationDay, properties.creationHour,
                     properties.creationMinute, properties.creationSecond, 0x00});
    // The 15 bytes are everything after the two leading bytes, the closing zero included.
    frames.Add(TransferStage::Properties, header, 15);
    frames.AddText(TransferStage::Properties, Bytes({0x05, 0x01}), Cut(properties.name, 125));
    if (!properties.designer.isEmpty())
        frames.AddText(TransferStage::Properties, Bytes({0x05, 0x02}),
                       Cut(properties.designer, 125));
    if (!properties.company.isEmpty())
        frames.AddText(TransferStage::Properties, Bytes({0x05, 0x03}),
                       Cut(properties.company, 125));
    // The comment has a sub-record of its own, so its chunks start at 0; a full one takes numbers
    // 0 to 68.
    frames.AddChunks(TransferStage::Properties, Bytes({0x05, 0x04}),
                     Cut(properties.comment, kProjectCommentCharacters), 0);
}

void AddMonitorTable(FrameList& frames, const TransferProject& project) {
    QByteArray count = Bytes({0x06, 0x00});
    PutU16(count, quint32(project.monitorItems.size()));
    frames.Add(TransferStage::MonitorTable, count, 2);
    for (qsizetype j = 0; j < project.monitorItems.size(); ++j) {
        const TransferMonitorItem& item = project.monitorItems[j];
        const QByteArray device = TextBytes(item.device);
        QByteArray prefix = Bytes({0x06, 0x01});
        PutU16(prefix, quint32(j));
        // Progress 7 covers the two type bytes, the four bytes of the set value and the device
        // length; the device text follows in a second frame.
        QByteArray frame = prefix + Bytes({0x00, item.dataType, item.displayFormat});
        PutU32(frame, item.setValue);
        frame.append(char(device.size()));
        frames.Add(TransferStage::MonitorTable, frame, 7);
        frames.AddText(TransferStage::MonitorTable, prefix + Bytes({0x01}), item.device);
    }
}

// Always 12 bytes: a shorter digest is filled up with zeros, a longer one is cut. Without a digest
// all are zero, and the header's separate flag tells the two cases apart.
QByteArray DigestBytes(const TransferProgram& program) {
    QByteArray bytes(12, '\0');
    for (qsizetype k = 0; k < std::min<qsizetype>(12, program.digest.size()); ++k)
        bytes[k] = char(program.digest[k].unicode() & 0xFF);
    return bytes;
}

}  // namespace

PayloadRange HardwarePasswordBytes(int part) {
    if (part < 0 || part > 4) return {};
    // Intersects the password's bytes with the record's. Record 3 (80 to 93) gives from 96, to 94,
    // so nothing; record 4 (94 to 127) gives 96 to 108.
    const int from = std::max(kHardwarePasswordAt, kHardwareRecordBounds[part]);
    const int to =
        std::min(kHardwarePasswordAt + kHardwarePasswordBytes, kHardwareRecordBounds[part + 1]);
    if (from >= to) return {};
    // Turns block positions into payload positions: for record 4 the shift is 3 - 94 = -91, so the
    // range becomes 5 to 17.
    const int shift = kHardwareRecordHeader - kHardwareRecordBounds[part];
    return {from + shift, to + shift};
}

QByteArray TextBytes(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text)
        PutU16(bytes, c.unicode());
    return bytes;
}

QString TextFromBytes(const char* bytes, qsizetype byteCount) {
    QString text;
    text.reserve(byteCount / 2);
    for (qsizetype k = 0; k + 1 < byteCount; k += 2)
        text.append(QChar(char16_t(quint8(bytes[k]) | (quint8(bytes[k + 1]) << 8))));
    return text;
}

QByteArray ProgramHeader(const TransferProgram& program) {
    const bool hasDigest = !program.digest.isEmpty();
    const quint32 codeWords = quint32(program.code.size() / 2);
    QByteArray header;
    // Interrupt headers have their own field order: 6 bytes, the digest, 2 bytes and the word
    // count make 22, and sources up to 4 add 2 more.
    if (program.kind == TransferProgram::kInterrupt) {
        header = Bytes({program.interruptEnabled, program.bitTemps, program.wordTemps,
                        program.dwordTemps, hasDigest ? 1u : 0u, program.priority});
        header += DigestBytes(program);
        header += Bytes({program.ladder ? 1u : 0u, 0x00});
        PutU16(header, codeWords);
        // The edge travels inverted: 0 is sent as 1, and any other value as 0.
        if (program.number <= 3) {
            header += Bytes({program.edge == 0 ? 1u : 0u, 0x00});
        } else if (program.number == 4) {
            PutU16(header, program.timerPeriod);
        }
        return header;
    }
    header = Bytes({hasDigest ? 1u : 0u, program.ladder ? 1u : 0u});
    header += DigestBytes(program);
    PutU16(header, codeWords);
    if (program.kind == TransferProgram::kFunctionBlock) {
        header += Bytes({program.inCount, program.inOutCount, program.outCount, program.bitTemps,
                         program.wordTemps, program.dwordTemps});
        PutU16(header, program.ioTypeMask);
    }
    return header;
}

// Must use the same selection bit and limit as the download itself, or the answer no longer
// matches what is sent.
bool CutsProjectComment(const TransferProject& project) {
    return (project.selection & TransferSelection::kComments) != 0 &&
           project.properties.comment.size() > kProjectCommentCharacters;
}

// Hardware and programs are added whatever the selection says; only the comments and monitor table
// bits are tested here.
std::vector<TransferFrame> BuildDownloadFrames(const TransferProject& project) {
    FrameList frames;
    frames.Add(TransferStage::Selection, Bytes({0x00, project.selection}), 1);
    AddHardware(frames, project);
    AddPrograms(frames, project);
    if (project.selection & TransferSelection::kComments) {
        AddDeviceComments(frames, project);
        AddProgramTexts(frames, project);
        AddProperties(frames, project.properties);
    }
    if (project.selection & TransferSelection::kMonitorTable) AddMonitorTable(frames, project);
    return frames.Take();
}

// Always 13 bytes: a leading zero and 12 password bytes, zero-filled or cut.
// TransferRequests::Password hides bytes 1 to 12 and relies on this layout.
QByteArray PasswordRequest(QStringView password) {
    QByteArray payload = Bytes({0x00});
    for (qsizetype k = 0; k < 12; ++k)
        payload.append(k < password.size() ? char(password[k].unicode() & 0xFF) : '\0');
    return payload;
}

QByteArray StopForDownloadRequest() {
    return Bytes({0x01, 0x01, 0x00});
}

// Differs from RunAfterDownloadRequest in the third byte, 0x00 against 0xFF, and in the four bytes
// of the total.
QByteArray EndOfDownloadRequest(quint32 total) {
    QByteArray payload = Bytes({0x01, 0x02, 0x00});
    PutU32(payload, total);
    return payload;
}

QByteArray RunAfterDownloadRequest() {
    return Bytes({0x01, 0x02, 0xFF});
}

QByteArray StartUploadRequest() {
    return Bytes({0x03, 0x01});
}

}  // namespace TransferFormat
