#include "comm/ui/CommCommands.h"

#include <memory>

#include "comm/CComCom.h"
#include "comm/CommTexts.h"
#include "comm/LinkPort.h"
#include "comm/ui/CComSet.h"
#include "comm/ui/CDlgPlcClock.h"
#include "comm/ui/CDlgPlcInfo.h"
#include "common/UiPrompts.h"
#include "project/CData.h"
#include "project/ProjectOnline.h"
#include "project/ui/ElementWindow.h"
#include "shell/CommandId.h"
#include "shell/CommandTable.h"

namespace {

class CommSession;
CommSession* currentSession = nullptr;

// The project's side of the online operation, installed into the link for
// the life of the command table.
class CommSession {
public:
    explicit CommSession(CommCommandContext context)
        : context_(std::move(context)),
          online_(
              TheData(), context_.views, [] { return TheComCom().monitorOnly != 0; },
              context_.programs) {
        online_.SetChecksum(context_.projectChecksum);
        TheComCom().SetOnlineHost(&online_);
        currentSession = this;
    }
    ~CommSession() {
        TheComCom().SetOnlineHost(nullptr);
        if (currentSession == this) currentSession = nullptr;
    }
    ProjectOnline& Online() { return online_; }
    LinkOnlineViews& Views() { return context_.views; }
    CommSession(const CommSession&) = delete;
    CommSession& operator=(const CommSession&) = delete;

    QWidget* Parent() const { return context_.parent ? context_.parent() : nullptr; }

    void StartMode(bool deviceMonitor) {
        CComCom& link = TheComCom();
        if (!deviceMonitor && !link.IsOnlineMode() && context_.compileAll &&
            !context_.compileAll()) {
            ThePrompts().Show(CommTexts::kCompileFailedOnline.toString(), PromptIcon::Information,
                              PromptButtons::Ok);
            return;
        }
        deviceMonitor ? link.StartDeviceMonitor() : link.StartOnline();
        if (link.operation != kCommOnline) return;
        if (context_.reactivateActiveView) context_.reactivateActiveView();
        link.onlineStep = kStepIdentify;
    }

    void LinkSettings() {
        CComCom& link = TheComCom();
        CComSet::Settings s;
        s.channel = quint8(link.channel);
        s.port = link.state.comId;
        s.station = link.state.comAddr;
        s.baudIndex = link.state.baudrate;
        s.mode = link.state.comMode;
        s.format = link.state.protocol;
        s.retries = link.state.retryTimes;
        s.interval = link.state.retryInterval;
        CComSet dialog(link, s, Parent());
        if (dialog.exec() != QDialog::Accepted) return;
        s = dialog.Values();
        link.channel = s.channel;
        link.Port().SetChannel(s.channel);
        link.state.comId = s.port;
        link.state.comAddr = s.station;
        link.state.baudrate = s.baudIndex;
        link.state.comMode = s.mode;
        link.state.protocol = s.format;
        link.state.retryTimes = s.retries;
        link.state.retryInterval = s.interval;
        QString error;
        if (!link.SaveSettings(&error)) ThePrompts().Warn(error);
    }

private:
    CommCommandContext context_;
    ProjectOnline online_;
};

}  // namespace

LinkOnlineViews* CurrentLinkOnlineViews() {
    return currentSession ? &currentSession->Views() : nullptr;
}

void ResetOnlineMonitorRanges() {
    if (TheComCom().operation != kCommOnline) return;
    if (currentSession) currentSession->Online().ResetMonitorRanges();
}

int OnlineProgramRowBase(const CProgram& program) {
    if (TheComCom().operation != kCommOnline || !currentSession) return -1;
    return currentSession->Online().GetProgramRowBase(program);
}

int OnlineMonitorTableBase(const CMemMon& table) {
    if (TheComCom().operation != kCommOnline || !currentSession) return -1;
    return currentSession->Online().GetMonitorTableBase(table);
}

void RegisterCommCommands(CommandTable& table, CommCommandContext context) {
    auto session = std::make_shared<CommSession>(std::move(context));
    table.Register(kIdOnlineMode, [session] { session->StartMode(false); });
    table.Register(kIdDeviceMonitor, [session] { session->StartMode(true); });
    table.Register(kIdPlcRun, [] { TheComCom().RequestRunStop(true); });
    table.Register(kIdPlcStop, [] { TheComCom().RequestRunStop(false); });
    table.Register(kIdPlcReset, [] { TheComCom().RequestResetPlc(); });
    table.Register(kIdFactoryReset, [] { TheComCom().RequestFactoryReset(); });
    table.Register(kIdClearRetain, [] { TheComCom().RequestClearRetain(); });
    table.Register(kIdClearNonRetain, [] { TheComCom().RequestClearNonRetain(); });
    table.Register(kIdPlcInfo, [session] {
        CDlgPlcInfo dialog(TheComCom(), session->Parent());
        dialog.exec();
    });
    table.Register(kIdPlcClock, [session] {
        CDlgPlcClock dialog(TheComCom(), session->Parent());
        dialog.exec();
    });
    table.Register(kIdLinkSettings, [session] { session->LinkSettings(); });
}
