#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "comm/LinkPort.h"
#include "common/ModbusChecks.h"

// A controller behind the port interface, in process and without wire time.
// It answers in Modbus RTU or ASCII framing: identify (function 17), the
// status and force-mask reads and the bit, byte and word reads of function
// 0x43, the commands of function 0x42 (password, run and stop, clears,
// force, clock, node parameters, servo and motion commands to bus nodes) and
// the standard functions 3, 5, 6, 15 and 16, and the node-state, identity
// and servo-state polls of the QZ-CAN pages. Each request takes the next
// queued fault: no reply, a short reply, a bad check, an exception code,
// another station, or a late reply. A late reply arrives only after the
// port's receive time-out: the Read that waits for it finds nothing, a
// later Read would find it, and the next request's Write discards it as
// stale, as the serial port clears its input before it sends.
class PlcSimulator final : public LinkPort {
public:
    enum class FaultKind { None, NoReply, ShortReply, BadCheck, Exception, WrongStation, Delay };
    struct Fault {
        FaultKind kind = FaultKind::None;
        quint8 code = 0;  // exception code
    };

    // --- the controller
    quint8 station = 1;
    quint8 mode = 0;  // 0 RTU, 1 ASCII
    bool lowerCaseHex = false;
    quint8 series = 0x12;
    quint16 model = 0x0203;
    quint16 version = 0x0105;
    quint8 protection = 0;
    QByteArray password;  // up to 12 characters
    quint32 checksum = 0xCAFEF00D;
    bool running = true;
    quint8 systemState = 0;
    quint8 errorCode = 0;
    quint16 scanCurrent = 15, scanMax = 42, scanMin = 9;
    std::array<quint8, 7> clock{26, 12, 17, 4, 5, 6, 7};
    std::array<quint64, 4> forceMasks{};
    std::array<quint16, 4096> registers{};
    // Holding registers from 4096 on, up to the last Modbus address 13255
    // (functions 3 and 16 reach them; the word reads of function 0x43 wrap
    // in `registers`).
    static constexpr int kHoldingRegisters = 13256;
    std::array<quint16, kHoldingRegisters - 4096> upperRegisters{};
    quint16& HoldingRegister(int address) {
        return address < int(registers.size()) ? registers[std::size_t(address)]
                                               : upperRegisters[std::size_t(address) - 4096];
    }
    std::array<quint8, 8192> bytes{};  // bit and byte devices (bit i in byte i / 8)
    // Word addresses below this one are the byte devices, two to a word (the
    // even byte low), as the controller maps its byte devices (kind 3 number
    // n at word n / 2); 0 keeps every word a holding register.
    int byteWords = 0;
    // The retentive areas reported at words 1939 to 1952: first and last
    // device number of each of the seven.
    void SetRetainAreas(const std::array<std::pair<quint16, quint16>, 7>& areas) {
        for (std::size_t i = 0; i < areas.size(); ++i) {
            registers[1939 + 2 * i] = areas[i].first;
            registers[1940 + 2 * i] = areas[i].second;
        }
    }
    // A word as the controller's word reads and writes see it.
    quint16 Word(int address) {
        if (address < byteWords)
            return quint16(bytes[std::size_t(2 * address)] | bytes[std::size_t(2 * address + 1)]
                                                                 << 8);
        return HoldingRegister(address);
    }
    void SetWord(int address, quint16 value) {
        if (address < byteWords) {
            bytes[std::size_t(2 * address)] = quint8(value & 0xFF);
            bytes[std::size_t(2 * address + 1)] = quint8(value >> 8);
            return;
        }
        HoldingRegister(address) = value;
    }
    std::array<quint16, 256> nodeParams{};
    std::array<quint32, 256> ioVars{};     // IO local variables by slot number
    std::array<quint32, 256> tempVars{};   // VAR_TEMP local variables by slot number
    std::array<quint8, 256> nodeStates{};  // QZ-CAN node state by station
    struct NodeIdentity {
        quint8 type = 0;
        quint16 model = 0, version = 0;
    };
    std::array<NodeIdentity, 256> nodeIdentities{};
    std::array<quint8, 23> servoState{};  // reply bytes 3 to 25 of the servo poll
    bool refuseParamWrite = false;
    QList<QByteArray> nodeCommands;  // servo and motion commands: kind, station, code, values
    // The project transfer: the 0x41 records of the last download, in order,
    // the total its end request gave, and whether an upload is refused.
    std::vector<QByteArray> records;
    quint32 downloadTotal = 0;
    bool downloadEnded = false;
    bool refuseUpload = false;
    int retainClears = 0, nonRetainClears = 0, factoryResets = 0, resets = 0;

    // --- faults and what happened
    std::deque<Fault> faults;
    bool failOpen = false;
    int opens = 0;
    int requests = 0;            // frames written to the port
    int staleReplies = 0;        // late replies discarded by the next request
    QList<QByteArray> received;  // each request as binary (station .. data)
    struct OpenArgs {
        int port = 0;
        quint32 baud = 0;
        int parity = 0;
        quint8 dataBits = 0;
        int stopBits = 0;
    } lastOpen;
    quint32 channel = 0;
    // When set, the controller answers only on ports opened with these
    // settings (a detection's probes of other settings meet silence).
    std::function<bool(const OpenArgs&)> listens;
    bool echo = false;  // the line echoes every request instead of answering

    void Inject(FaultKind kind, int times = 1, quint8 code = 0) {
        for (int i = 0; i < times; ++i)
            faults.push_back({kind, code});
    }

    // --- the port
    [[nodiscard]] bool Open(int port, quint32 baud, int parity, quint8 dataBits,
                            int stopBits) override {
        lastOpen = {port, baud, parity, dataBits, stopBits};
        if (failOpen) return false;
        ++opens;
        open_ = true;
        return true;
    }
    bool IsOpen() const override { return open_; }
    void Close() override { open_ = false; }
    void SetChannel(quint32 value) override { channel = value; }

    int Write(std::span<const quint8> frame) override {
        ++requests;
        if (!pending_.isEmpty()) ++staleReplies;
        pending_.clear();
        late_.clear();
        if (echo) {
            pending_ =
                QByteArray(reinterpret_cast<const char*>(frame.data()), qsizetype(frame.size()));
            return int(frame.size());
        }
        if (listens && !listens(lastOpen)) return int(frame.size());
        QByteArray request;
        if (!Decode(frame, &request)) return int(frame.size());
        received.append(request);
        const Fault fault = faults.empty() ? Fault{} : faults.front();
        if (!faults.empty()) faults.pop_front();
        if (quint8(request[0]) != station && request[0] != 0) return int(frame.size());
        if (fault.kind == FaultKind::NoReply) return int(frame.size());
        QByteArray reply;
        reply.append(char(fault.kind == FaultKind::WrongStation ? station + 1 : station));
        if (fault.kind == FaultKind::Exception)
            Exception(&reply, quint8(request[1]), fault.code);
        else
            Answer(request, &reply);
        pending_ = Encode(reply);
        if (fault.kind == FaultKind::ShortReply) pending_.chop(3);
        if (fault.kind == FaultKind::BadCheck) {
            const qsizetype at = mode == 0 ? pending_.size() - 1 : pending_.size() - 3;
            pending_[at] =
                mode == 0 ? char(pending_[at] ^ 0x5A) : (pending_[at] == '0' ? '1' : '0');
        }
        if (fault.kind == FaultKind::Delay) late_ = std::exchange(pending_, QByteArray());
        return int(frame.size());
    }

    int Read(std::span<quint8> buffer) override {
        if (pending_.isEmpty() && !late_.isEmpty()) {
            // The time-out passed with nothing; the reply comes after it.
            pending_ = std::exchange(late_, QByteArray());
            return 0;
        }
        const int count = int(std::min<std::size_t>(buffer.size(), std::size_t(pending_.size())));
        std::copy_n(pending_.constData(), count, reinterpret_cast<char*>(buffer.data()));
        pending_.clear();
        return count;
    }

private:
    static quint8 Hex(char c) {
        if (c >= '0' && c <= '9') return quint8(c - '0');
        if (c >= 'A' && c <= 'F') return quint8(c - 'A' + 10);
        if (c >= 'a' && c <= 'f') return quint8(c - 'a' + 10);
        return 0xFF;
    }

    bool Decode(std::span<const quint8> frame, QByteArray* out) const {
        const QByteArray raw(reinterpret_cast<const char*>(frame.data()), qsizetype(frame.size()));
        if (mode == 0) {
            if (raw.size() < 4) return false;
            const quint16 crc = Crc16Modbus(QByteArrayView(raw).first(raw.size() - 2));
            if (quint8(raw[raw.size() - 2]) != (crc & 0xFF) ||
                quint8(raw[raw.size() - 1]) != (crc >> 8))
                return false;
            *out = raw.first(raw.size() - 2);
            return true;
        }
        if (raw.size() < 7 || raw[0] != ':' || !raw.endsWith("\r\n") || raw.size() % 2 == 0)
            return false;
        QByteArray binary;
        for (qsizetype i = 1; i + 1 < raw.size() - 2; i += 2) {
            const quint8 high = Hex(raw[i]), low = Hex(raw[i + 1]);
            if (high > 15 || low > 15) return false;
            binary.append(char(high << 4 | low));
        }
        const quint8 lrc = quint8(binary.back());
        binary.chop(1);
        if (ModbusLrc(binary) != lrc) return false;
        *out = binary;
        return true;
    }

    QByteArray Encode(const QByteArray& reply) const {
        if (mode == 0) {
            const quint16 crc = Crc16Modbus(reply);
            return reply + char(crc & 0xFF) + char(crc >> 8);
        }
        QByteArray hex = (reply + char(ModbusLrc(reply))).toHex();
        if (!lowerCaseHex) hex = hex.toUpper();
        return ':' + hex + "\r\n";
    }

    static void Exception(QByteArray* reply, quint8 function, quint8 code) {
        reply->append(char(function | 0x80));
        reply->append(char(code));
    }

    static void Put16(QByteArray* reply, quint16 value) {
        reply->append(char(value & 0xFF));
        reply->append(char(value >> 8));
    }

    static quint16 Be16(const QByteArray& r, int at) {
        return quint16(quint8(r[at]) << 8 | quint8(r[at + 1]));
    }
    static quint16 Le16(const QByteArray& r, int at) {
        return quint16(quint8(r[at]) | quint8(r[at + 1]) << 8);
    }

    void Answer(const QByteArray& r, QByteArray* reply) {
        const quint8 function = quint8(r[1]);
        const int size = int(r.size());
        auto bad = [&](quint8 code) { Exception(reply, function, code); };
        reply->append(char(function));
        switch (function) {
            case 17:
                reply->append(char(11));
                reply->append(char(series));
                reply->append(char(running ? 0xFF : 0));
                Put16(reply, model);
                Put16(reply, version);
                reply->append(char(protection));
                Put16(reply, quint16(checksum & 0xFFFF));
                Put16(reply, quint16(checksum >> 16));
                return;
            case 3: {
                if (size != 6) return Restart(reply, function, 3);
                const int first = Be16(r, 2), count = Be16(r, 4);
                if (count < 1 || count > 125 || first + count > kHoldingRegisters)
                    return Restart(reply, function, 2);
                reply->append(char(2 * count));
                for (int i = 0; i < count; ++i) {
                    reply->append(char(Word(first + i) >> 8));
                    reply->append(char(Word(first + i) & 0xFF));
                }
                return;
            }
            case 5:
            case 6: {
                if (size != 6) return Restart(reply, function, 3);
                const int address = Be16(r, 2);
                const quint16 value = Be16(r, 4);
                if (function == 5) {
                    if (value != 0xFF00 && value != 0) return Restart(reply, function, 3);
                    if (address >= int(bytes.size()) * 8) return Restart(reply, function, 2);
                    SetBit(address, value != 0);
                } else {
                    if (address >= int(registers.size())) return Restart(reply, function, 2);
                    SetWord(address, value);
                }
                reply->append(r.mid(2, 4));
                return;
            }
            case 15:
            case 16: {
                if (size < 7) return Restart(reply, function, 3);
                const int first = Be16(r, 2), count = Be16(r, 4), byteCount = quint8(r[6]);
                const int need = function == 15 ? (count + 7) / 8 : 2 * count;
                if (count < 1 || byteCount != need || size != 7 + byteCount)
                    return Restart(reply, function, 3);
                const int limit = function == 15 ? int(bytes.size()) * 8 : kHoldingRegisters;
                if (first + count > limit) return Restart(reply, function, 2);
                for (int i = 0; i < count; ++i) {
                    if (function == 15)
                        SetBit(first + i, (quint8(r[7 + i / 8]) >> (i % 8)) & 1);
                    else
                        SetWord(first + i, Be16(r, 7 + 2 * i));
                }
                reply->append(r.mid(2, 4));
                return;
            }
            case 0x43:
                return Read43(r, reply);
            case 0x42:
                return Command42(r, reply);
            case 0x41:
                if (size < 3) return Restart(reply, function, 3);
                if (protection != 0 && !unlocked_) return Restart(reply, function, 8);
                if (downloadEnded) records.clear();  // a new download replaces the project
                records.push_back(r.mid(2));
                downloadEnded = false;
                reply->append(char(0));
                return;
            case 0x44:
                return Upload44(r.mid(2), reply);
            default:
                reply->chop(1);
                return bad(1);
        }
    }

    void Restart(QByteArray* reply, quint8 function, quint8 code) {
        reply->chop(1);
        Exception(reply, function, code);
    }

    void SetBit(int bit, bool on) {
        if (on)
            bytes[bit / 8] |= quint8(1 << (bit % 8));
        else
            bytes[bit / 8] &= quint8(~(1 << (bit % 8)));
    }

    void Read43(const QByteArray& r, QByteArray* reply) {
        const int size = int(r.size());
        if (size < 3) return Restart(reply, 0x43, 3);
        const quint8 service = quint8(r[2]);
        reply->append(char(service));
        switch (service) {
            case 0:
                reply->append(char(running ? 0xFF : 0));
                reply->append(char(systemState));
                reply->append(char(errorCode));
                Put16(reply, scanCurrent);
                Put16(reply, scanMax);
                Put16(reply, scanMin);
                Put16(reply, version);
                reply->append(reinterpret_cast<const char*>(clock.data()), 7);
                return;
            case 1:
            case 2:
            case 3: {
                if (size < 4) return Restart(reply, 0x43, 3);
                const int n = quint8(r[3]);
                if (size != 4 + 2 * n) return Restart(reply, 0x43, 3);
                reply->append(char(n));
                std::vector<quint8> bits((n + 7) / 8);
                for (int i = 0; i < n; ++i) {
                    const int address = Le16(r, 4 + 2 * i);
                    if (service == 1) {
                        if ((bytes[(address / 8) % bytes.size()] >> (address % 8)) & 1)
                            bits[i / 8] |= quint8(1 << (i % 8));
                    } else if (service == 3) {
                        reply->append(char(bytes[address % bytes.size()]));
                    } else {
                        Put16(reply, Word(int(address % registers.size())));
                    }
                }
                if (service == 1)
                    reply->append(reinterpret_cast<const char*>(bits.data()),
                                  qsizetype(bits.size()));
                return;
            }
            case 4:
            case 5: {
                const int head = service == 4 ? 5 : 6;  // station, function, header
                if (size < head || size != head + quint8(r[head - 1]))
                    return Restart(reply, 0x43, 3);
                reply->append(r.mid(3, head - 3));
                for (int i = 0; i < quint8(r[head - 1]); ++i) {
                    const quint32 v = (service == 4 ? ioVars : tempVars)[quint8(r[head + i])];
                    Put16(reply, quint16(v & 0xFFFF));
                    Put16(reply, quint16(v >> 16));
                }
                return;
            }
            case 7: {
                if (size < 4 || size != 4 + quint8(r[3])) return Restart(reply, 0x43, 3);
                reply->append(r[3]);
                for (int i = 0; i < quint8(r[3]); ++i)
                    reply->append(char(nodeStates[quint8(r[4 + i])]));
                return;
            }
            case 8: {
                if (size != 4) return Restart(reply, 0x43, 3);
                const NodeIdentity& id = nodeIdentities[quint8(r[3])];
                reply->append(r[3]);
                reply->append(char(id.type));
                Put16(reply, id.model);
                Put16(reply, id.version);
                return;
            }
            case 9:
                if (size != 4) return Restart(reply, 0x43, 3);
                reply->append(reinterpret_cast<const char*>(servoState.data()), 23);
                return;
            case 6: {
                if (size != 4 || quint8(r[3]) > 3) return Restart(reply, 0x43, 2);
                const quint8 k = quint8(r[3]);
                reply->append(char(k));
                for (int i = 0; i < 8; ++i)
                    reply->append(char(forceMasks[k] >> (8 * i)));
                return;
            }
            default:
                return Restart(reply, 0x43, 1);
        }
    }

    void Command42(const QByteArray& r, QByteArray* reply) {
        const int size = int(r.size());
        if (size < 3) return Restart(reply, 0x42, 3);
        const quint8 service = quint8(r[2]);
        switch (service) {
            case 0: {
                QByteArray given = r.mid(3);
                QByteArray expected = password.leftJustified(12, '\0', true);
                if (given != expected) return Restart(reply, 0x42, 9);
                unlocked_ = true;
                break;
            }
            case 1:
                if (size == 9 && quint8(r[3]) == 2) {  // end of a download with its total
                    downloadTotal = quint32(Le16(r, 5)) | quint32(Le16(r, 7)) << 16;
                    downloadEnded = true;
                    // The project checksum travels in bytes 108-111 of the
                    // hardware block (its fifth record holds bytes 94-127).
                    for (auto it = records.rbegin(); it != records.rend(); ++it) {
                        if (it->size() == 3 + 34 && it->startsWith(QByteArray("\x01\x00\x04", 3))) {
                            checksum = quint32(Le16(*it, 17)) | quint32(Le16(*it, 19)) << 16;
                            break;
                        }
                    }
                    break;
                }
                if (size != 5) return Restart(reply, 0x42, 3);
                running = quint8(r[4]) == 0xFF;
                break;
            case 3: {  // start of an upload: allowed flag and the total
                if (size != 4) return Restart(reply, 0x42, 3);
                // Level 2 uploads after the password, level 3 never.
                const bool allowed =
                    !refuseUpload && protection != 3 && (protection != 2 || unlocked_);
                reply->append(char(0));
                reply->append(char(allowed ? 1 : 0));
                Put16(reply, quint16(downloadTotal & 0xFFFF));
                Put16(reply, quint16(downloadTotal >> 16));
                return;
            }
            case 4: {
                if (size != 4) return Restart(reply, 0x42, 3);
                const quint8 what = quint8(r[3]);
                if ((what == 1 || what == 2) && protection != 0 && !unlocked_)
                    return Restart(reply, 0x42, 8);
                if (what == 0) ++factoryResets;
                if (what == 1) ++retainClears;
                if (what == 2) ++nonRetainClears;
                if (what == 3) ++resets;
                break;
            }
            case 5: {
                if (size != 6) return Restart(reply, 0x42, 3);
                const quint8 action = quint8(r[3]);
                // The request carries the bit address + 0xB900 in 16 bits; an
                // input relay's bit address (X from 0x4700 on) counts from X0.0.
                int bit = quint16(Le16(r, 4) - 0xB900);
                if (bit >= 0x4700 && bit < 0x4800) bit -= 0x4700;
                if (action == 0) forceMasks = {};
                if ((action >= 1 && action <= 3) && (bit < 0 || bit >= 256))
                    return Restart(reply, 0x42, 2);
                if (action == 1 || action == 2) forceMasks[bit / 64] |= quint64(1) << (bit % 64);
                if (action == 3) forceMasks[bit / 64] &= ~(quint64(1) << (bit % 64));
                break;
            }
            case 6:
                if (size != 10) return Restart(reply, 0x42, 3);
                std::copy_n(r.constData() + 3, 7, reinterpret_cast<char*>(clock.data()));
                break;
            case 7:
                if (size != 7) return Restart(reply, 0x42, 3);
                reply->append(char(7));
                reply->append(r[3]);
                reply->append(char(1));
                Put16(reply, nodeParams[quint8(r[5])]);
                return;
            case 8:
                if (size != 9) return Restart(reply, 0x42, 3);
                if (!refuseParamWrite) nodeParams[quint8(r[5])] = Le16(r, 7);
                reply->append(char(8));
                reply->append(char(refuseParamWrite ? 1 : 0));
                return;
            case 9:
            case 10:
                // A command to a bus node (a servo drive's buttons and jog):
                // kind, station, command code and its packed values.
                if (size < 5) return Restart(reply, 0x42, 3);
                nodeCommands.append(r.mid(2));
                reply->append(char(service));
                reply->append(char(0));
                return;
            default:
                return Restart(reply, 0x42, 1);
        }
        reply->append(char(service));
    }

    // An upload request names a stored record by its header: the record
    // from that header on, or (a text frame asked with its length byte) the
    // header and the rest of the record.
    void Upload44(const QByteArray& header, QByteArray* reply) {
        for (const QByteArray& record : records)
            if (record.startsWith(header)) {
                reply->append(record);
                return;
            }
        for (const QByteArray& record : records)
            if (!header.isEmpty() && record.startsWith(header.chopped(1))) {
                reply->append(header + record.mid(header.size()));
                return;
            }
        Restart(reply, 0x44, 2);
    }

    bool open_ = false;
    bool unlocked_ = false;
    QByteArray pending_;  // arrived and not read yet
    QByteArray late_;     // on its way, after the receive time-out
};
