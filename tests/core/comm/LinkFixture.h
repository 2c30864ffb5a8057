#pragma once

#include <map>
#include <memory>
#include <vector>

#include "FakeLinkClock.h"
#include "PlcSimulator.h"
#include "ScriptedPrompts.h"
#include "comm/CComCom.h"
#include "comm/OnlineHost.h"

// A project as the online operation sees it, answering from fields.
class FakeOnlineHost final : public OnlineHost {
public:
    Model model{0x12, 0x0203, 0x0105};
    quint32 checksum = 0xCAFEF00D;
    int lastMonitorIndex = -1;
    int selectedRow = -1;
    bool givePassword = true;
    QString password;
    int displayEnds = 0;
    int passwordPrompts = 0;
    int downloads = 0;
    // Monitored rows: the kind of each row and its address.
    struct Row {
        Slice slice;
        quint16 address;  // slot number for variables
        quint32 value = 0;
        quint32 setValue = 0;
        bool wide = false;   // a 32-bit word row (two addresses)
        int groupBytes = 0;  // a K-group bit row: its byte count
    };
    std::vector<Row> rows;
    std::vector<int> sliceSizes;  // addresses packed per collector call

    int CollectMonitorAddresses(Slice slice, std::span<quint8> out, qint32* cursor) override {
        const bool numbers = slice == Slice::IoVars || slice == Slice::TempVars;
        const int width = numbers ? 1 : 2;
        int n = 0;
        while (*cursor < int(rows.size()) && width * (n + 1) <= int(out.size())) {
            const Row& row = rows[std::size_t(*cursor)];
            ++*cursor;
            if (row.slice != slice) continue;
            if (numbers) {
                out[std::size_t(n++)] = quint8(row.address);
                continue;
            }
            out[std::size_t(2 * n)] = quint8(row.address & 0xFF);
            out[std::size_t(2 * n + 1)] = quint8(row.address >> 8);
            ++n;
        }
        sliceSizes.push_back(n);
        return n;
    }
    void StoreMonitorValues(Slice slice, std::span<const quint8> values, qint32 start,
                            int count) override {
        int i = 0;
        for (std::size_t r = std::size_t(start); r < rows.size() && i < count; ++r) {
            if (rows[r].slice != slice) continue;
            if (slice == Slice::Bits) rows[r].value = (values[std::size_t(i / 8)] >> (i % 8)) & 1;
            if (slice == Slice::Bytes) rows[r].value = values[std::size_t(i)];
            if (slice == Slice::Words)
                rows[r].value =
                    quint32(values[std::size_t(2 * i)] | values[std::size_t(2 * i + 1)] << 8);
            if (slice == Slice::IoVars || slice == Slice::TempVars)
                for (int b = 3; b >= 0; --b)
                    rows[r].value =
                        (b == 3 ? 0 : rows[r].value << 8) | values[std::size_t(4 * i + b)];
            ++i;
        }
    }
    quint16 BuildWriteRequest(bool bit, std::span<quint8> out, int* length, int row) override {
        *length = 0;
        if (row < 0 || row >= int(rows.size())) return 0;
        const Row& r = rows[std::size_t(row)];
        const bool bitRow = r.slice == Slice::Bits || r.slice == Slice::Bytes;
        if (bit != bitRow) return 0;
        const quint32 v = r.setValue;
        if (r.slice == Slice::Bits) {
            out[0] = v ? 0xFF : 0;
            out[1] = 0;
            *length = 2;
        } else if (r.slice == Slice::Bytes) {
            // Quantity in bits, byte count, the bytes.
            out[0] = 0;
            out[1] = quint8(8 * r.groupBytes);
            out[2] = quint8(r.groupBytes);
            for (int i = 0; i < r.groupBytes; ++i)
                out[std::size_t(3 + i)] = quint8(v >> (8 * i));
            *length = 3 + r.groupBytes;
        } else if (!r.wide) {
            out[0] = quint8(v >> 8);
            out[1] = quint8(v);
            *length = 2;
        } else {
            // Two registers, 4 bytes, low word first, each high byte first.
            const quint8 bytes[] = {
                0, 2, 4, quint8(v >> 8), quint8(v), quint8(v >> 24), quint8(v >> 16)};
            std::copy(std::begin(bytes), std::end(bytes), out.begin());
            *length = 7;
        }
        return r.address;
    }
    std::optional<ProgramHeader> activeProgram;
    std::optional<ProgramHeader> ActiveProgram() const override { return activeProgram; }

    // The QZ-CAN pages.
    int sdoPageNode = -1;
    int debugPageNode = -1;
    std::vector<quint8> slaveStations;
    std::vector<quint8> nodeStates;
    struct Identity {
        quint8 station, type;
        quint16 model, version;
    };
    std::vector<Identity> identities;
    std::vector<std::vector<quint8>> servoStates;
    std::vector<std::pair<quint8, quint16>> readValues;
    int SdoPageNode() const override { return sdoPageNode; }
    int DebugPageNode() const override { return debugPageNode; }
    std::vector<quint8> QZCanSlaveStations() const override { return slaveStations; }
    void StoreNodeStates(std::span<const quint8> states) override {
        nodeStates.assign(states.begin(), states.end());
    }
    void ShowDeviceIdentity(quint8 station, quint8 type, quint16 m, quint16 v) override {
        identities.push_back({station, type, m, v});
    }
    void ShowServoState(quint8 station, ServoState state) override {
        servoStates.emplace_back(state.begin(), state.end());
        servoStates.back().insert(servoStates.back().begin(), station);
    }
    void ShowReadValue(quint8 station, quint16 value) override {
        readValues.emplace_back(station, value);
    }

    Model ProjectModel() const override { return model; }
    quint32 ProjectChecksum() const override { return checksum; }
    void EndOnlineDisplay() override { ++displayEnds; }
    int GetLastMonitorIndex() const override { return lastMonitorIndex; }
    int SelectedMonitorRow() const override { return selectedRow; }
    bool AskPlcPassword(QString* text) override {
        ++passwordPrompts;
        *text = password;
        return givePassword;
    }
    void DownloadThenGoOnline() override { ++downloads; }
};

// The link over an in-process controller and a clock the test moves, with
// scripted prompts and a fake project.
struct LinkFixture {
    explicit LinkFixture(quint8 mode = 0, quint8 retryTimes = 1, quint8 retryInterval = 2)
        : plc(new PlcSimulator),
          clock(new FakeLinkClock),
          link(std::unique_ptr<LinkPort>(plc), std::unique_ptr<LinkClock>(clock)) {
        plc->mode = mode;
        link.state.comMode = mode;
        link.state.comAddr = 1;
        link.state.comId = 3;
        link.state.baudrate = 7;
        link.state.protocol = 1;
        link.state.retryTimes = retryTimes;
        link.state.retryInterval = retryInterval;
        link.channel = 0;
        link.SetOnlineHost(&host);
    }

    void Tick(int times = 1) {
        for (int i = 0; i < times; ++i)
            link.OnTimerTick(1);
    }
    // Ticks until the online operation reaches `step` (at most `limit` ticks).
    bool TickUntilStep(quint32 step, int limit = 50) {
        for (int i = 0; i < limit && link.onlineStep != step; ++i)
            Tick();
        return link.onlineStep == step;
    }
    // Starts online mode and lets it identify the PLC.
    bool GoOnline(bool deviceMonitor = false) {
        deviceMonitor ? link.StartDeviceMonitor() : link.StartOnline();
        Tick();
        return link.operation == kCommOnline && link.onlineStep == kStepStatus;
    }

    // The texts shown, without the questions asked.
    QStringList Messages() const {
        QStringList texts;
        for (const ScriptedPrompts::Shown& shown : prompts.shown)
            if (shown.icon != PromptIcon::Question) texts.append(shown.text);
        return texts;
    }

    ScriptedPrompts prompts;
    FakeOnlineHost host;
    PlcSimulator* plc;     // owned by the link
    FakeLinkClock* clock;  // owned by the link
    CComCom link;
};
