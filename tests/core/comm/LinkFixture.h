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
        quint16 address;
        quint32 value = 0;
    };
    std::vector<Row> rows;
    std::vector<int> sliceSizes;  // addresses packed per collector call

    int CollectMonitorAddresses(Slice slice, std::span<quint8> out, qint32* cursor) override {
        int n = 0;
        while (*cursor < int(rows.size()) && 2 * (n + 1) <= int(out.size())) {
            const Row& row = rows[std::size_t(*cursor)];
            ++*cursor;
            if (row.slice != slice) continue;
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
            ++i;
        }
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
