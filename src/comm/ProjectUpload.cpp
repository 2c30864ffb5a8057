/*
 * Reads a project back from the controller, one request at a time: Next() gives the request for
 * the current step, HandleReply() checks the answer against it, and TakeData() decodes the data
 * into project_ and picks the next step. Counts and lengths from one reply size the requests that
 * follow, so the steps must run in order: hardware, modules, program headers, code, slaves, texts,
 * monitor table. index_, subIndex_, text_ and seq_ serve several steps in turn and need a reset at
 * each hand-over. Data that break a checked limit end the upload through BadData().
 */
#include "comm/ProjectUpload.h"

#include <algorithm>
#include <numeric>

#include "comm/TransferFormat.h"
#include "comm/TransferTexts.h"

namespace {

// The program group's limits: main programs, function blocks, interrupt programs.
constexpr int kProgramLimits[] = {20, 60, 6};

// Low byte first, and bits above the sixteenth are dropped: 0x0102 is appended as 02 01.
void PutU16(QByteArray& out, quint32 value) {
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// The casts keep a byte of 0x80 or more from being sign-extended where char is signed. The caller
// must make sure that at + 1 is inside the data.
quint16 U16(const QByteArray& data, qsizetype at) {
    return quint16(quint8(data[at]) | (quint8(data[at + 1]) << 8));
}

// Each value is cut to its low byte, so 256 would become 0; numbers that can grow past 255 go
// through PutU16() instead.
QByteArray Bytes(std::initializer_list<quint32> values) {
    QByteArray out;
    for (const quint32 value : values)
        out.append(char(value & 0xFF));
    return out;
}

// The length to request, which must cover every offset ReadHeader() reads for the same program.
// Kind and number have to be set first: interrupt 5 has nothing at offset 22 and is two bytes
// shorter than the other interrupts.
int HeaderLength(const TransferProgram& program) {
    if (program.kind == TransferProgram::kMain) return 16;
    if (program.kind == TransferProgram::kInterrupt && program.number == 5) return 22;
    return 24;
}

// Turns twelve bytes into twelve characters of the same code, without any text decoding. A program
// whose flag says there is no digest gets an empty string.
QString DigestOf(const QByteArray& header, qsizetype at, bool present) {
    if (!present) return {};
    QString digest;
    for (qsizetype k = 0; k < 12; ++k)
        digest.append(QChar(quint8(header[at + k])));
    return digest;
}

// The inverse of the program header; the code size in bytes.
quint32 ReadHeader(TransferProgram& program, const QByteArray& header) {
    // Interrupts have a layout of their own: flag at 4, priority at 5, digest at 6 to 17, code
    // size at 20. The other two kinds share their first 16 bytes.
    if (program.kind == TransferProgram::kInterrupt) {
        program.interruptEnabled = quint8(header[0]);
        program.bitTemps = quint8(header[1]);
        program.wordTemps = quint8(header[2]);
        program.dwordTemps = quint8(header[3]);
        program.digest = DigestOf(header, 6, header[4] == 1);
        program.priority = quint8(header[5]);
        program.ladder = header[18] == 1;
        // Bytes 22 and 23 depend on the number: for 0 to 3 the first holds the edge inverted (0
        // gives 1, anything else 0), for 4 the two hold the timer period, and for 5 they do not
        // exist.
        if (program.number <= 3) program.edge = header[22] == 0 ? 1 : 0;
        if (program.number == 4) program.timerPeriod = U16(header, 22);
        // The header counts words: 100 becomes 200 bytes. The unsigned 32-bit product also holds
        // the largest count, 65535 words or 131070 bytes.
        return 2u * U16(header, 20);
    }
    program.digest = DigestOf(header, 2, header[0] == 1);
    program.ladder = header[1] == 1;
    if (program.kind == TransferProgram::kFunctionBlock) {
        program.inCount = quint8(header[16]);
        program.inOutCount = quint8(header[17]);
        program.outCount = quint8(header[18]);
        program.bitTemps = quint8(header[19]);
        program.wordTemps = quint8(header[20]);
        program.dwordTemps = quint8(header[21]);
        program.ioTypeMask = U16(header, 22);
    }
    // A main program's header ends with this field, at bytes 14 and 15; the block above reads
    // further only for function blocks.
    return 2u * U16(header, 14);
}

}  // namespace

ProjectUpload::ProjectUpload(quint8 station, Hooks hooks)
    : station_(station), hooks_(std::move(hooks)) {}

// The reply repeats the request header before its data, so the expected length covers both: a
// 3-byte header asking for 4 bytes expects 7. HandleReply() relies on this sum.
TransferRequest ProjectUpload::Request(const QByteArray& header, quint32 dataBytes,
                                       const QString& caption, quint32 progress) const {
    TransferRequest request;
    request.function = TransferFormat::kUploadFunction;
    request.payload = header;
    request.dataLength = quint32(header.size()) + dataBytes;
    request.caption = caption;
    request.progress = progress;
    return request;
}

// Appends the byte count as the last header byte and asks for as many data bytes. The count has
// one byte only, so a text longer than 255 bytes has to go through ChunkRequest().
TransferRequest ProjectUpload::TextRequest(QByteArray header, quint32 bytes,
                                           const QString& caption) const {
    header.append(char(bytes));
    return Request(header, bytes, caption, bytes);
}

// Asks for the next piece of the text: what is still missing, but no more than one chunk. With 100
// characters announced and 90 read it asks for 10, that is 20 bytes. text_ and seq_ change only
// when the reply is taken, so a repeated call names the same chunk. Callers first test whether the
// text is complete.
TransferRequest ProjectUpload::ChunkRequest(const QByteArray& prefix, const QString& caption) {
    const qsizetype characters =
        std::min<qsizetype>(textLength_ - text_.size(), TransferFormat::kTextChunkCharacters);
    return TextRequest(prefix + Bytes({seq_}), quint32(characters * 2), caption);
}

// Prepares text_ for a text announced in bytes, two to a character. With a limit of 20, 40 bytes
// give 20 characters, while 41 (odd) and 42 (too long) end the upload. On false the state is
// already Failed and the caller must just return. seq_ is not reset here, because its first value
// differs from text to text.
bool ProjectUpload::StartText(quint32 bytes, quint32 maxCharacters) {
    if (bytes % 2 != 0 || bytes / 2 > maxCharacters) {
        BadData();
        return false;
    }
    text_.clear();
    textLength_ = bytes / 2;
    return true;
}

bool ProjectUpload::StartProjectComment() {
    // A download sends at most the comment's first characters; a header that
    // announces more (written before the header declared only what travels)
    // is read as far as the chunks go.
    if (!StartText(propertyBytes_[3], 5000)) return false;
    // The comment is complete when text_ reaches textLength_, so the cap has to lower that goal
    // itself; otherwise the step would go on asking for chunks beyond the limit.
    textLength_ = std::min<qsizetype>(textLength_, TransferFormat::kProjectCommentCharacters);
    return true;
}

std::optional<TransferRequest> ProjectUpload::Next() {
    if (state_ != State::Running) return std::nullopt;
    std::optional<TransferRequest> request = RequestFor();
    // Kept for HandleReply(), which takes the expected length and the echoed header from it.
    if (request) pending_ = *request;
    return request;
}

std::optional<TransferRequest> ProjectUpload::RequestFor() {
    const QString programInfo = TransferTexts::kUploadProgramInfo.toString();
    const QString comments = TransferTexts::kUploadComments.toString();
    const QString properties = TransferTexts::kUploadProperties.toString();
    // Steps that only move on (an empty text, the end of a list) chain here
    // without traffic.
    for (;;) {
        // Tested on every pass, because AfterTexts() can finish the upload from inside this loop.
        if (state_ != State::Running) return std::nullopt;
        switch (step_) {
            case Step::Identify:
                return TransferRequests::Identify();
            case Step::Password: {
                // The typed password stays in password_ until the reply is accepted, so repeating
                // the request does not prompt again.
                if (password_.isEmpty()) {
                    const std::optional<QString> typed =
                        hooks_.askPassword ? hooks_.askPassword() : std::nullopt;
                    // Cancelling and having no hook count the same.
                    if (!typed) {
                        Fail(TransferTexts::kUploadCancelled.toString());
                        return std::nullopt;
                    }
                    password_ = *typed;
                }
                return TransferRequests::Password(password_,
                                                  TransferTexts::kGetUploadRight.toString());
            }
            case Step::Start: {
                TransferRequest request = TransferRequests::Control(
                    TransferFormat::StartUploadRequest(), TransferTexts::kStartUpload.toString());
                // HandleReply() reads the start answer up to data[5], so six bytes must be asked
                // for.
                request.dataLength = 6;
                return request;
            }
            case Step::Selection:
                return Request(Bytes({0x00}), 1, TransferTexts::kUploadHardware.toString(), 1);
            case Step::Block: {
                // Part k runs from bounds[k] up to, but not including, bounds[k + 1]. blockPart_
                // goes from 0 to 4, which takes six bounds.
                const int* bounds = TransferFormat::kHardwareRecordBounds;
                const quint32 length = quint32(bounds[blockPart_ + 1] - bounds[blockPart_]);
                TransferRequest request =
                    Request(Bytes({0x01, 0x00, quint32(blockPart_)}), length,
                            TransferTexts::kUploadHardware.toString(), length);
                // The reply brings the PLC password back; the log never shows it.
                const TransferFormat::PayloadRange password =
                    TransferFormat::HardwarePasswordBytes(blockPart_);
                request.replySecretFrom = password.from;
                request.replySecretTo = password.to;
                return request;
            }
            case Step::ModuleHeader:
                // Modules are numbered from 1 in the request, since number 0 in this area is the
                // hardware block. index_ stays at the end of the list here; taking the group
                // record resets it.
                if (index_ == moduleCount_) {
                    step_ = Step::Group;
                    continue;
                }
                return Request(Bytes({0x01, quint32(index_ + 1), 0x00}), 4,
                               TransferTexts::kUploadHardware.toString(), 4);
            case Step::ModuleData: {
                // The header step has already given the data their announced size, filled with
                // zeros; that size is the length to ask for.
                const quint32 length = quint32(project_.modules[index_].data.size());
                return Request(Bytes({0x01, quint32(index_ + 1), 0x01, length}), length,
                               TransferTexts::kUploadModules.toString(), length);
            }
            case Step::Group:
                return Request(Bytes({0x02, 0x00}), 6, programInfo, 6);
            case Step::Identity:
                // Identity and Header alternate until every program has both; only then are all
                // the code sizes known that the code step adds up.
                if (index_ == project_.programs.size()) {
                    chunk_ = 0;
                    step_ = Step::Code;
                    continue;
                }
                return Request(Bytes({0x02, 0x01, quint32(index_), 0x00}), 2, programInfo, 2);
            case Step::Header: {
                // The length depends on the number the identity reply has just brought, so the two
                // steps cannot change places.
                const quint32 length = quint32(HeaderLength(project_.programs[index_]));
                return Request(Bytes({0x02, 0x01, quint32(index_), 0x01, length}), length,
                               programInfo, length);
            }
            case Step::Code: {
                // The code of all programs comes as one image, read until it is as long as the sum
                // of the header sizes. With 30 bytes missing the last request asks for 30. A sum
                // of zero goes on without a request.
                const qsizetype total =
                    std::accumulate(codeSizes_.begin(), codeSizes_.end(), qsizetype(0));
                if (image_.size() == total) {
                    AfterCode();
                    continue;
                }
                const quint32 length = quint32(
                    std::min<qsizetype>(total - image_.size(), TransferFormat::kCodeChunkBytes));
                QByteArray header = Bytes({0x02, 0x02});
                PutU16(header, chunk_);
                header.append(char(length));
                return Request(header, length, programInfo, length);
            }
            case Step::SlaveHeader:
                // With no slaves this holds at once, and the step sends nothing.
                if (index_ == slaveCount_) {
                    AfterPrograms();
                    continue;
                }
                return Request(Bytes({0x02, 0x03, quint32(index_), 0x00}), 4,
                               TransferTexts::kUploadQZCan.toString(), 4);
            case Step::SlavePart: {
                const TransferSlave& slave = project_.slaves[index_];
                quint32 length = 0;
                // Parts 1 and 2 are lists of two-byte entries, read up to 40 entries: 10 mapped
                // entries take 20 bytes, 50 take 80. Parts 3 and 4 have fixed lengths and are
                // reached only for servo axes.
                switch (slavePart_) {
                    case 1:
                    case 2:
                        length = 2u * std::min<quint32>(slave.MappedCount(), 40);
                        break;
                    case 3:
                        length = 11;
                        break;
                    default:
                        length = 14;
                        break;
                }
                return Request(Bytes({0x02, 0x03, quint32(index_), quint32(slavePart_)}), length,
                               TransferTexts::kUploadQZCan.toString(), length);
            }
            case Step::CommentCount:
                return Request(Bytes({0x03, 0x00, 0x00}), 2, comments, 2);
            case Step::EntryHeader: {
                // Entries are numbered from 1 in the request, because number 0 asks for the count.
                if (index_ == entryCount_) {
                    // index_ has counted comment entries up to here and counts programs from here
                    // on.
                    index_ = 0;
                    step_ = Step::ProgramRecord;
                    continue;
                }
                QByteArray header = Bytes({0x03});
                PutU16(header, quint32(index_ + 1));
                header.append('\0');
                return Request(header, 4, comments, 4);
            }
            case Step::EntryDevice: {
                QByteArray header = Bytes({0x03});
                PutU16(header, quint32(index_ + 1));
                // Sub-number 0 asks for the entry's lengths and 1 for its device text, so the
                // comment chunks begin at 2.
                header.append('\x01');
                return TextRequest(header, quint32(textLength_ * 2), comments);
            }
            case Step::EntryChunk: {
                // Also true at once for an empty comment, which is then stored without a request.
                if (text_.size() == textLength_) {
                    project_.comments[index_].comment = text_;
                    ++index_;
                    step_ = Step::EntryHeader;
                    continue;
                }
                QByteArray prefix = Bytes({0x03});
                PutU16(prefix, quint32(index_ + 1));
                return ChunkRequest(prefix, comments);
            }
            case Step::ProgramRecord:
                // The programs are walked a second time, now for their texts; the list itself
                // dates from the group record.
                if (index_ == project_.programs.size()) {
                    step_ = Step::PropertiesHeader;
                    continue;
                }
                return Request(Bytes({0x04, quint32(index_), 0x00}), 8, comments, 8);
            case Step::ProgramName:
                return TextRequest(Bytes({0x04, quint32(index_), 0x01, 0x00}),
                                   quint32(textLength_ * 2), comments);
            case Step::ProgramComment:
                if (text_.size() == textLength_) {
                    project_.programs[index_].comment = text_;
                    // subIndex_ counts the body comments first and then, from zero again, the
                    // variables of the same program.
                    subIndex_ = 0;
                    step_ = Step::BodyHeader;
                    continue;
                }
                return ChunkRequest(Bytes({0x04, quint32(index_), 0x01}), comments);
            case Step::BodyHeader: {
                if (subIndex_ == bodyCount_) {
                    subIndex_ = 0;
                    step_ = Step::VarHeader;
                    continue;
                }
                QByteArray header = Bytes({0x04, quint32(index_), 0x02});
                PutU16(header, quint32(subIndex_));
                header.append('\0');
                return Request(header, 4, comments, 4);
            }
            case Step::BodyChunk: {
                // This test has to come before the request; a finished text would otherwise ask
                // for a chunk of zero bytes.
                if (text_.size() == textLength_) {
                    project_.programs[index_].bodyComments[subIndex_].text = text_;
                    ++subIndex_;
                    step_ = Step::BodyHeader;
                    continue;
                }
                QByteArray prefix = Bytes({0x04, quint32(index_), 0x02});
                PutU16(prefix, quint32(subIndex_));
                return ChunkRequest(prefix, comments);
            }
            case Step::VarHeader: {
                // The variables are the last part of a program's texts, so the program index moves
                // on here.
                if (subIndex_ == varCount_) {
                    ++index_;
                    step_ = Step::ProgramRecord;
                    continue;
                }
                QByteArray header = Bytes({0x04, quint32(index_), 0x03});
                PutU16(header, quint32(subIndex_));
                header.append('\0');
                return Request(header, 4, comments, 4);
            }
            case Step::VarName: {
                QByteArray header = Bytes({0x04, quint32(index_), 0x03});
                PutU16(header, quint32(subIndex_));
                header.append('\x01');
                return TextRequest(header, nameBytes_, comments);
            }
            case Step::VarChunk: {
                if (text_.size() == textLength_) {
                    project_.programs[index_].variables[subIndex_].comment = text_;
                    ++subIndex_;
                    step_ = Step::VarHeader;
                    continue;
                }
                QByteArray prefix = Bytes({0x04, quint32(index_), 0x03});
                PutU16(prefix, quint32(subIndex_));
                return ChunkRequest(prefix, comments);
            }
            case Step::PropertiesHeader:
                return Request(Bytes({0x05, 0x00}), 15, properties, 15);
            case Step::PropertiesName:
            case Step::PropertiesDesigner:
            case Step::PropertiesCompany: {
                // The position of the text in propertyBytes_; plus one it is also the record's
                // sub-code.
                const int which = step_ == Step::PropertiesName       ? 0
                                  : step_ == Step::PropertiesDesigner ? 1
                                                                      : 2;
                if (propertyBytes_[which] == 0) {
                    // Stepping by number needs Name, Designer, Company and Comment to stand side
                    // by side in Step, in this order. The comment needs its target length set on
                    // entry, whether the company text before it was empty or not.
                    step_ = Step(int(step_) + 1);
                    if (step_ == Step::PropertiesComment && !StartProjectComment())
                        return std::nullopt;
                    // The project comment counts its chunks from 0, having a sub-code of its own
                    // with no length or name record in front.
                    seq_ = 0;
                    continue;
                }
                return TextRequest(Bytes({0x05, quint32(which + 1)}), propertyBytes_[which],
                                   properties);
            }
            case Step::PropertiesComment:
                if (text_.size() == textLength_) {
                    project_.properties.comment = text_;
                    AfterTexts();
                    continue;
                }
                return ChunkRequest(Bytes({0x05, 0x04}), properties);
            case Step::MonitorCount:
                return Request(Bytes({0x06, 0x00}), 2,
                               TransferTexts::kUploadMonitorTable.toString(), 2);
            case Step::MonitorItem: {
                // The only way out of the monitor table; an empty table finishes here without an
                // item request.
                if (index_ == monitorCount_) {
                    step_ = Step::Finished;
                    state_ = State::Done;
                    return std::nullopt;
                }
                QByteArray header = Bytes({0x06, 0x01});
                PutU16(header, quint32(index_));
                header.append('\0');
                return Request(header, 7, TransferTexts::kUploadMonitorTable.toString(), 7);
            }
            case Step::MonitorDevice: {
                QByteArray header = Bytes({0x06, 0x01});
                PutU16(header, quint32(index_));
                header.append('\x01');
                return TextRequest(header, quint32(textLength_ * 2),
                                   TransferTexts::kUploadMonitorTable.toString());
            }
            case Step::Finished:
                return std::nullopt;
        }
    }
}

// Takes the answer to the request in pending_. Identification, password and start are dealt with
// here at fixed offsets; all other steps have their echoed header checked and cut off first and go
// to TakeData().
void ProjectUpload::HandleReply(std::span<const quint8> reply) {
    if (state_ != State::Running) return;
    QString failure;
    const TransferRequests::ReplyCheck check =
        TransferRequests::CheckReply(reply, station_, &failure);
    if (check == TransferRequests::ReplyCheck::Fail) Fail(failure);
    // After a failure this returns as well. A result other than Fail and Handle leaves the step as
    // it is, so Next() builds the same request again.
    if (check != TransferRequests::ReplyCheck::Handle) return;
    // Station and function byte come on top of this length. A shorter reply ends the upload; bytes
    // beyond the expected length are left out of the copy.
    const qsizetype expected = qsizetype(pending_.extra) + qsizetype(pending_.dataLength);
    if (qsizetype(reply.size()) < 2 + expected) {
        BadData();
        return;
    }
    const QByteArray data(reinterpret_cast<const char*>(reply.data()) + 2, expected);

    switch (step_) {
        case Step::Identify:
            // Offsets here count from the third reply byte: data[1] is reply[3].
            series_ = quint8(data[1]);
            model_ = U16(data, 3);
            version_ = U16(data, 5);
            // Without the hook no model counts as known, and the upload fails here.
            if (!hooks_.knowsModel || !hooks_.knowsModel(series_, model_, version_)) {
                Fail(TransferTexts::kUnknownModel.toString());
                return;
            }
            // Levels 0 and 1 go straight to the start, 2 asks for the password first, and 3
            // forbids the upload.
            switch (quint8(data[7])) {
                case 0:
                case 1:
                    step_ = Step::Start;
                    break;
                case 2:
                    step_ = Step::Password;
                    break;
                case 3:
                    Fail(TransferTexts::kUploadForbidden.toString());
                    break;
                default:
                    break;  // asked again
            }
            return;
        case Step::Password:
            // Overwritten before clearing, because clear() alone would let the buffer go with the
            // characters still in it.
            password_.fill(QChar(0));
            password_.clear();
            step_ = Step::Start;
            return;
        case Step::Start:
            // A zero is a refusal: it has a caption of its own and no reason text.
            if (data[1] == 0) {
                Fail(QString(), TransferTexts::kUploadRefusedCaption.toString());
                return;
            }
            // Four bytes, low byte first: 10 27 00 00 is 10000. Widening before the shift keeps
            // the top byte out of the sign bit of an int.
            total_ = quint32(quint8(data[2])) | (quint32(quint8(data[3])) << 8) |
                     (quint32(quint8(data[4])) << 16) | (quint32(quint8(data[5])) << 24);
            // The facts must be in place before the hardware block arrives, since they limit the
            // module count and decide whether slaves are read. Without the hook facts_ keeps the
            // values it had.
            if (hooks_.adoptModel) facts_ = hooks_.adoptModel();
            project_ = TransferProject();
            project_.hasQZCan = facts_.hasQZCan;
            step_ = Step::Selection;
            return;
        default:
            break;
    }
    // Transfer records echo their request's header; the data follow it.
    if (!data.startsWith(pending_.payload)) {
        BadData();
        return;
    }
    // With the echo removed, the offsets in TakeData() count from the first data byte.
    TakeData(data.mid(pending_.payload.size()));
}

// Stores the data of one record and chooses the next step. The cases read their offsets without
// testing the size, because HandleReply() has made sure that the number of bytes asked for is
// there. Changing an offset therefore means checking the length in RequestFor() too.
void ProjectUpload::TakeData(const QByteArray& data) {
    switch (step_) {
        case Step::Selection:
            project_.selection = quint8(data[0]);
            project_.hardwareBlock.clear();
            blockPart_ = 0;
            step_ = Step::Block;
            return;
        case Step::Block:
            project_.hardwareBlock += data;
            // The parts are only joined until the fifth has come; the offsets below are positions
            // in the whole block.
            if (++blockPart_ < 5) return;
            moduleCount_ = U16(project_.hardwareBlock, 126);
            slaveCount_ = facts_.hasQZCan ? quint8(project_.hardwareBlock[45]) : 0;
            // Checked before the count drives the module requests.
            if (moduleCount_ > facts_.maxModules) {
                BadData();
                return;
            }
            index_ = 0;
            step_ = Step::ModuleHeader;
            return;
        case Step::ModuleHeader: {
            TransferModule module;
            module.code = U16(data, 0);
            const quint16 words = U16(data, 2);
            // 127 words are 254 bytes, the most whole words whose byte count still fits the one
            // length byte of the data request.
            if (words > 127) {
                BadData();
                return;
            }
            module.data = QByteArray(2 * words, '\0');
            project_.modules << module;
            step_ = Step::ModuleData;
            return;
        }
        case Step::ModuleData:
            project_.modules[index_].data = data;
            ++index_;
            step_ = Step::ModuleHeader;
            return;
        case Step::Group: {
            programCounts_[0] = quint8(data[0]);
            project_.mainBitTemps = quint8(data[1]);
            project_.mainWordTemps = quint8(data[2]);
            project_.mainDwordTemps = quint8(data[3]);
            programCounts_[1] = quint8(data[4]);
            programCounts_[2] = quint8(data[5]);
            // There must be at least one main program, and no kind may exceed its limit: 20 main
            // programs pass, 21 do not.
            for (int kind = 0; kind < 3; ++kind) {
                if (programCounts_[kind] > kProgramLimits[kind] ||
                    (kind == 0 && programCounts_[0] == 0)) {
                    BadData();
                    return;
                }
            }
            // Creates an entry for each program, in the order main, function blocks, interrupts.
            // This position is the program index in all later requests. Function blocks and
            // interrupts get their real numbers from the identity records.
            for (int kind = 0; kind < 3; ++kind) {
                for (int k = 0; k < programCounts_[kind]; ++k) {
                    TransferProgram program;
                    program.kind = TransferProgram::Kind(kind);
                    program.number = quint8(kind == 0 ? k : 0);
                    project_.programs << program;
                }
            }
            codeSizes_.clear();
            image_.clear();
            index_ = 0;
            step_ = Step::Identity;
            return;
        }
        case Step::Identity: {
            TransferProgram& program = project_.programs[index_];
            // The kind is the one the group record gave this position.
            if (quint8(data[0]) != program.kind ||
                (program.kind == TransferProgram::kInterrupt && quint8(data[1]) > 5)) {
                BadData();
                return;
            }
            // Set before the header is read, because both its length and its layout depend on the
            // number.
            program.number = quint8(data[1]);
            step_ = Step::Header;
            return;
        }
        case Step::Header:
            // Appended in step with index_, so codeSizes_[k] belongs to programs[k]; AfterCode()
            // depends on that.
            codeSizes_ << ReadHeader(project_.programs[index_], data);
            ++index_;
            step_ = Step::Identity;
            return;
        case Step::Code: {
            QByteArray bytes = data;
            // Swaps the two bytes of each word: 12 34 56 78 becomes 34 12 78 56. This is right
            // only while a chunk holds whole words.
            for (qsizetype k = 0; k + 1 < bytes.size(); k += 2)
                std::swap(bytes[k], bytes[k + 1]);
            image_ += bytes;
            ++chunk_;
            return;
        }
        case Step::SlaveHeader: {
            TransferSlave slave;
            slave.station = quint8(data[0]);
            slave.typeCode = quint8(data[1]);
            slave.offlineAction = quint8(data[2]);
            // Gives the list its announced size, two bytes an entry, before part 1 replaces the
            // zeros with the real numbers.
            slave.ndNumbers = QByteArray(2 * quint8(data[3]), '\0');
            project_.slaves << slave;
            slavePart_ = 1;
            step_ = Step::SlavePart;
            return;
        }
        case Step::SlavePart: {
            TransferSlave& slave = project_.slaves[index_];
            switch (slavePart_) {
                case 1:
                    slave.ndNumbers = data;
                    break;
                case 2:
                    slave.objectIndexes = data;
                    break;
                case 3:
                    slave.axisRecord = data;
                    break;
                default:
                    slave.axisGearRecord = data;
                    break;
            }
            // An ordinary slave is complete after part 2, a servo axis after part 4.
            if (slavePart_ == 4 || (slavePart_ == 2 && !slave.IsServoAxis())) {
                ++index_;
                step_ = Step::SlaveHeader;
            } else {
                ++slavePart_;
            }
            return;
        }
        case Step::CommentCount:
            entryCount_ = U16(data, 0);
            index_ = 0;
            step_ = Step::EntryHeader;
            return;
        case Step::EntryHeader:
            // The device text comes first and uses textLength_, so the comment's length waits in
            // nextTextBytes_.
            if (!StartText(U16(data, 0), 20)) return;
            project_.comments << TransferComment();
            nextTextBytes_ = U16(data, 2);
            step_ = Step::EntryDevice;
            return;
        case Step::EntryDevice:
            project_.comments[index_].device =
                TransferFormat::TextFromBytes(data.constData(), data.size());
            if (!StartText(nextTextBytes_, 5000)) return;
            seq_ = 2;
            step_ = Step::EntryChunk;
            return;
        case Step::EntryChunk:
        case Step::ProgramComment:
        case Step::BodyChunk:
        case Step::VarChunk:
        case Step::PropertiesComment:
            // Only collects; RequestFor() sees when the text is complete, stores it and moves on.
            text_ += TransferFormat::TextFromBytes(data.constData(), data.size());
            ++seq_;
            return;
        case Step::ProgramRecord: {
            // The record holds four numbers: name bytes, body comments, comment bytes and
            // variables. The two counts end the loops over subIndex_.
            if (!StartText(U16(data, 0), 20)) return;
            bodyCount_ = U16(data, 2);
            nextTextBytes_ = U16(data, 4);
            varCount_ = U16(data, 6);
            TransferProgram& program = project_.programs[index_];
            program.bodyComments.clear();
            program.variables.clear();
            step_ = Step::ProgramName;
            return;
        }
        case Step::ProgramName:
            project_.programs[index_].name =
                TransferFormat::TextFromBytes(data.constData(), data.size());
            if (!StartText(nextTextBytes_, 500)) return;
            // Sub-number 0 was the name, so the comment chunks start at 1.
            seq_ = 1;
            step_ = Step::ProgramComment;
            return;
        case Step::BodyHeader:
            // Appended now, so that bodyComments[subIndex_] exists when the finished text is
            // stored.
            project_.programs[index_].bodyComments << TransferBodyComment{U16(data, 0), QString()};
            if (!StartText(U16(data, 2), 5000)) return;
            seq_ = 1;
            step_ = Step::BodyChunk;
            return;
        case Step::VarHeader:
            project_.programs[index_].variables << TransferVariable();
            nameBytes_ = U16(data, 0);
            nextTextBytes_ = U16(data, 2);
            // The same limit as for other names, 20 characters in 40 bytes. The length stays in
            // nameBytes_, and the comment's own length is checked once the name is in.
            if (nameBytes_ % 2 != 0 || nameBytes_ > 40) {
                BadData();
                return;
            }
            step_ = Step::VarName;
            return;
        case Step::VarName:
            project_.programs[index_].variables[subIndex_].name =
                TransferFormat::TextFromBytes(data.constData(), data.size());
            if (!StartText(nextTextBytes_, 5000)) return;
            // Sub-numbers 0 and 1 were the lengths and the name.
            seq_ = 2;
            step_ = Step::VarChunk;
            return;
        case Step::PropertiesHeader: {
            TransferProperties& p = project_.properties;
            // High byte first, unlike the other two-byte values of this record: 01 02 is 0x0102.
            p.version = quint16((quint8(data[0]) << 8) | quint8(data[1]));
            propertyBytes_[0] = quint8(data[2]);
            propertyBytes_[1] = quint8(data[3]);
            propertyBytes_[2] = quint8(data[4]);
            propertyBytes_[3] = U16(data, 5);
            p.creationYear = U16(data, 7);
            p.creationMonth = quint8(data[9]);
            p.creationDay = quint8(data[10]);
            p.creationHour = quint8(data[11]);
            p.creationMinute = quint8(data[12]);
            p.creationSecond = quint8(data[13]);
            // Covers the three short texts; the comment's length in propertyBytes_[3] is checked
            // by StartProjectComment().
            for (int k = 0; k < 3; ++k) {
                if (propertyBytes_[k] % 2 != 0 || propertyBytes_[k] > 40) {
                    BadData();
                    return;
                }
            }
            step_ = Step::PropertiesName;
            return;
        }
        case Step::PropertiesName:
        case Step::PropertiesDesigner:
        case Step::PropertiesCompany: {
            const QString text = TransferFormat::TextFromBytes(data.constData(), data.size());
            TransferProperties& p = project_.properties;
            (step_ == Step::PropertiesName       ? p.name
             : step_ == Step::PropertiesDesigner ? p.designer
                                                 : p.company) = text;
            // The same walk through neighbouring steps as in RequestFor(), which passes over empty
            // texts.
            step_ = Step(int(step_) + 1);
            if (step_ == Step::PropertiesComment) {
                if (!StartProjectComment()) return;
                seq_ = 0;
            }
            return;
        }
        case Step::MonitorCount:
            monitorCount_ = U16(data, 0);
            index_ = 0;
            step_ = Step::MonitorItem;
            return;
        case Step::MonitorItem: {
            TransferMonitorItem item;
            item.dataType = quint8(data[0]);
            item.displayFormat = quint8(data[1]);
            // Two halves, the low one first: 78 56 34 12 gives 0x12345678.
            item.setValue = quint32(U16(data, 2)) | (quint32(U16(data, 4)) << 16);
            if (item.dataType > 10 || item.displayFormat > 3 || quint8(data[6]) % 2 != 0) {
                BadData();
                return;
            }
            // Set directly instead of through StartText(), since the device text arrives in one
            // piece and never passes through text_.
            textLength_ = quint8(data[6]) / 2;
            project_.monitorItems << item;
            step_ = Step::MonitorDevice;
            return;
        }
        case Step::MonitorDevice:
            project_.monitorItems[index_].device =
                TransferFormat::TextFromBytes(data.constData(), data.size());
            ++index_;
            step_ = Step::MonitorItem;
            return;
        default:
            return;
    }
}

// Called when image_ has reached the sum of the code sizes, so each slice below is complete.
void ProjectUpload::AfterCode() {
    // Every program takes its code size from the image, in global order.
    qsizetype offset = 0;
    // Sizes of 100, 60 and 40 bytes give slices starting at 0, 100 and 160.
    for (qsizetype k = 0; k < project_.programs.size(); ++k) {
        project_.programs[k].code = image_.mid(offset, codeSizes_[k]);
        offset += codeSizes_[k];
    }
    image_.clear();
    index_ = 0;
    if (facts_.hasQZCan)
        step_ = Step::SlaveHeader;
    else
        AfterPrograms();
}

// Without the comments bit the project properties are skipped as well, because their step is
// reached only from the end of the program texts.
void ProjectUpload::AfterPrograms() {
    index_ = 0;
    if (project_.selection & TransferSelection::kComments) {
        step_ = Step::CommentCount;
        return;
    }
    AfterTexts();
}

// Entered both after the project comment and when no texts were selected. Without a monitor table
// the upload is done here.
void ProjectUpload::AfterTexts() {
    index_ = 0;
    if (project_.selection & TransferSelection::kMonitorTable) {
        step_ = Step::MonitorCount;
        return;
    }
    step_ = Step::Finished;
    state_ = State::Done;
}

void ProjectUpload::BadData() {
    Fail(TransferTexts::kBadUploadData.toString());
}

// Ends the upload from any step and drops the password. What was read so far stays in project_, so
// a caller has to look at the state before using it. Code that has called this, directly or
// through BadData(), must not choose another step afterwards.
void ProjectUpload::Fail(const QString& reason, const QString& caption) {
    password_.fill(QChar(0));
    password_.clear();
    state_ = State::Failed;
    step_ = Step::Finished;
    failure_ = TransferTexts::kUploadFailed.toString() + reason;
    failureCaption_ = caption;
}
