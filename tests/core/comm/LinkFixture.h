#pragma once

#include <memory>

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
