// manualpictures: takes the pictures of the user's manuals from the program
// as built: the application starts offscreen with the sample project open,
// and each window the manuals show is photographed.
//   manualpictures <sample project> <output folder>
// Run with QT_QPA_PLATFORM=offscreen and KORVANE_PROGRAM_DIR naming the
// program folder (plcsim is started from there, on a pseudo-terminal pair
// made with socat, for the online picture). The settings and the per-user
// folder are a temporary folder's, so the run touches nothing of the user's.
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHashSeed>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QWheelEvent>
#include <cstdio>
#include <functional>
#include <memory>

#include "app/CDlgNewPrj.h"
#include "app/CMainFrame.h"
#include "app/CPrjTree.h"
#include "app/CZelkorCtrlApp.h"
#include "app/ElementWindows.h"
#include "cnc/CamCurveStores.h"
#include "cnc/CamPlotLayout.h"
#include "cnc/ui/CCncCodeView.h"
#include "cnc/ui/CCncGraphView.h"
#include "cnc/ui/CPane1View.h"
#include "cnc/ui/CamWindow.h"
#include "cnc/ui/CncWindow.h"
#include "comm/CComCom.h"
#include "comm/OnlineStep.h"
#include "common/ProgramPaths.h"
#include "common/ProjectItemCode.h"
#include "common/UiPrompts.h"
#include "ladder/ui/CViewLD.h"
#include "model/CDevLib.h"
#include "network/CNetGro.h"
#include "network/CNetQZCAN.h"
#include "network/ui/CViewQZCanCfg.h"
#include "network/ui/QZCanWindow.h"
#include "program/CProGro.h"
#include "program/ui/NewElementDlg.h"
#include "project/CData.h"
#include "project/ProjectTreeMenu.h"
#include "shell/CommandId.h"

namespace {

// Nothing asks the user here: every question is answered no, every notice
// is written to the error output.
class SilentPrompts : public UiPrompts {
public:
    PromptAnswer Show(const QString& text, PromptIcon, PromptButtons buttons) override {
        std::fprintf(stderr, "manualpictures: %s\n", qPrintable(text));
        return buttons == PromptButtons::Ok || buttons == PromptButtons::OkCancel
                   ? PromptAnswer::Ok
                   : PromptAnswer::No;
    }
    PromptAnswer ShowCaptioned(const QString&, const QString& text, PromptIcon icon,
                               PromptButtons buttons) override {
        return Show(text, icon, buttons);
    }
};

void Settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

class Photographer {
public:
    explicit Photographer(const QString& folder) : folder_(folder) {}

    bool Save(QWidget* widget, const char* name) {
        Settle();
        if (widget && widget->grab().save(QDir(folder_).filePath(QString::fromLatin1(name))))
            return true;
        std::fprintf(stderr, "manualpictures: cannot take %s\n", name);
        ok_ = false;
        return false;
    }
    bool Ok() const { return ok_; }

private:
    QString folder_;
    bool ok_ = true;
};

// The first program of the sample in that language.
ProjectItemCode ProgramIn(int language) {
    const CProGro& programs = TheData().ProGro();
    for (int i = 0; i < programs.GetProgramCount(); ++i)
        if (const CProgram* program = programs.GetProgramAt(i);
            program && program->language == language)
            return program->GetItemCode();
    return 0;
}

// The element's window maximised in the main window, photographed alone.
void TakeElement(CMainFrame& frame, Photographer& camera, ProjectItemCode code, const char* name) {
    QMdiSubWindow* window = code ? frame.ElementViews().ActivateView(code) : nullptr;
    if (!window) {
        std::fprintf(stderr, "manualpictures: no window for %s\n", name);
        camera.Save(nullptr, name);
        return;
    }
    window->showMaximized();
    camera.Save(window->widget(), name);
}

void TakeNetwork(CMainFrame& frame, Photographer& camera) {
    CNetQZCAN* net = TheData().NetGro().FindQZCan();
    QMdiSubWindow* sub = net ? frame.ElementViews().ActivateView(net->GetItemCode()) : nullptr;
    QZCanWindow* window = nullptr;
    if (sub) {
        window = dynamic_cast<QZCanWindow*>(sub->widget());
        for (QWidget* child : sub->widget()->findChildren<QWidget*>())
            if (!window) window = dynamic_cast<QZCanWindow*>(child);
    }
    if (!window) {
        for (const char* name : {"qzcan-network.png", "qzcan-nd.png", "qzcan-jog.png"})
            camera.Save(nullptr, name);
        return;
    }
    sub->showMaximized();
    net->SelectNode(net->GetMaster(), window);
    Settle();
    camera.Save(window, "qzcan-network.png");
    for (int i = 0; i < net->SlaveCount(); ++i) {
        if (!net->GetCanSlave(i)->IsServoAxis()) continue;
        net->SelectNode(net->GetCanSlave(i), window);
        break;
    }
    Settle();
    window->Config()->Tabs()->setCurrentIndex(CViewQZCanCfg::kTabPara);
    camera.Save(window, "qzcan-nd.png");
    window->Config()->Tabs()->setCurrentIndex(CViewQZCanCfg::kTabDebug);
    camera.Save(window, "qzcan-jog.png");
}

// A short milling program: straight moves and an arc, so the tool path
// shows both.
const char* const kCncProgram[] = {
    "N10 G00 X0 Y0 Z20",      "N20 G01 Z0 F300", "N30 G01 Y60", "N40 G01 X80",
    "N50 G02 X80 Y0 I0 J-30", "N60 G01 X0",      "N70 G00 Z20",
};

// A cam's points, in the master's and the slave's units.
const QPointF kCamPoints[] = {{60, 300}, {120, 260}, {240, 100}, {300, 60}};

// The tree's command on one of its lists, as its context menu gives it; the
// dialog that comes is confirmed with OK as it offers itself.
bool NewFromTheTree(CMainFrame& frame, ProjectItemCode list, int command) {
    CPrjTree& tree = *frame.ProjectTree();
    QTreeWidgetItem* item = tree.ItemOf(list);
    if (!item) return false;
    tree.setCurrentItem(item);
    const std::unique_ptr<QMenu> menu(tree.CreateContextMenu(item));
    QAction* entry = nullptr;
    for (QAction* action : menu ? menu->actions() : QList<QAction*>())
        if (action->data().isValid() && action->data().toInt() == command) entry = action;
    if (!entry || !entry->isEnabled()) return false;
    bool confirmed = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<NewElementDlg*>(QApplication::activeModalWidget());
        if (!dialog || confirmed) return;
        confirmed = true;
        dialog->OkButton()->click();
    });
    watch.start(20);
    tree.ExecuteCommand(command);
    Settle();
    return confirmed;
}

// The window the tree opened with the new element, maximised.
template <class Window>
Window* OpenedWindow(CMainFrame& frame) {
    QMdiSubWindow* sub = frame.MdiArea()->activeSubWindow();
    if (!sub) return nullptr;
    sub->showMaximized();
    Settle();
    return qobject_cast<Window*>(sub->widget());
}

void Send(QWidget* widget, QEvent&& event) {
    QApplication::sendEvent(widget, &event);
}

void TypeLine(QWidget* editor, const QString& line) {
    for (const QChar c : line) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(editor, &release);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(editor, &enter);
}

// 右键菜单"CNC列表 > 新建CNC", the program typed into its editor.
void TakeCnc(CMainFrame& frame, Photographer& camera) {
    CncWindow* window = nullptr;
    if (NewFromTheTree(frame, ItemCode::kCncList, kTreeNewCnc))
        window = OpenedWindow<CncWindow>(frame);
    if (!window) {
        camera.Save(nullptr, "cnc.png");
        return;
    }
    for (const char* line : kCncProgram)
        TypeLine(window->CodeView(), QString::fromLatin1(line));
    // The path dragged to the middle of its pane and brought closer with
    // Ctrl and the wheel.
    QWidget* view = window->GraphView();
    const QPoint middle = view->rect().center();
    const QPoint from(230, 235);
    const QPoint to = middle - QPoint(0, 5);
    Send(view, QMouseEvent(QEvent::MouseButtonPress, from, view->mapToGlobal(from), Qt::LeftButton,
                           Qt::LeftButton, Qt::NoModifier));
    Send(view, QMouseEvent(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton,
                           Qt::LeftButton, Qt::NoModifier));
    Send(view, QMouseEvent(QEvent::MouseButtonRelease, to, view->mapToGlobal(to), Qt::LeftButton,
                           Qt::NoButton, Qt::NoModifier));
    for (int i = 0; i < 4; ++i)
        Send(view, QWheelEvent(middle, view->mapToGlobal(middle), QPoint(), QPoint(0, 120),
                               Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false));
    camera.Save(window, "cnc.png");
}

// 右键菜单"CAM列表 > 新建CAM", its points inserted with the 插入点 command
// and a click on the curve each.
void TakeCam(CMainFrame& frame, Photographer& camera) {
    CamWindow* window = nullptr;
    if (NewFromTheTree(frame, ItemCode::kCamList, kTreeNewCam))
        window = OpenedWindow<CamWindow>(frame);
    const CamCurveStore* store = window ? TheData().camStores->Find(window->Number()) : nullptr;
    if (!store) {
        camera.Save(nullptr, "cam.png");
        return;
    }
    CPane1View* pane = window->CurvePane();
    pane->grab();  // lays the plot out
    for (const QPointF& point : kCamPoints) {
        pane->OnInsertPoint();
        const QPointF at = CamToScreen(*store, point.x(), point.y());
        QMouseEvent press(QEvent::MouseButtonPress, at, pane->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, pane->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pane, &release);
    }
    camera.Save(window, "cam.png");
}

// The controller simulator the build puts beside the program (plcsim), on
// one end of a pseudo-terminal pair made with socat; the program's link
// settings pin COM9 to the other end, station 1.
class SimulatedController {
public:
    static constexpr int kPort = 9;

    // Makes the pair in `folder` and writes the link settings `settings`.
    SimulatedController(const QString& folder, const QString& settings) {
        const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
        if (socat.isEmpty()) {
            trouble_ = QStringLiteral("no socat on the PATH (Debian package socat)");
            return;
        }
        ours_ = QDir(folder).filePath(QStringLiteral("plc-a"));
        peer_ = QDir(folder).filePath(QStringLiteral("plc-b"));
        socat_.start(socat, {QStringLiteral("pty,raw,echo=0,link=") + ours_,
                             QStringLiteral("pty,raw,echo=0,link=") + peer_});
        const QDeadlineTimer limit(20000);
        while (!(QFile::exists(ours_) && QFile::exists(peer_)) && !limit.hasExpired())
            QThread::msleep(10);
        if (!QFile::exists(ours_) || !QFile::exists(peer_)) {
            trouble_ =
                QStringLiteral("socat made no pseudo-terminal pair: %1").arg(socat_.errorString());
            return;
        }
        QFile file(settings);
        if (!file.open(QIODevice::WriteOnly)) {
            trouble_ = QStringLiteral("cannot write %1").arg(settings);
            return;
        }
        file.write(QStringLiteral("[COM]\r\nbaudrate=3\r\ncomAddr=1\r\ncomId=%1\r\nchannel=0\r\n"
                                  "comMode=0\r\nprotocol=1\r\nretryInterval=1\r\nretryTimes=3\r\n"
                                  "[Ports]\r\nCOM%1=%2\r\n")
                       .arg(kPort)
                       .arg(ours_)
                       .toUtf8());
        ready_ = true;
    }
    ~SimulatedController() {
        for (QProcess* process : {&plc_, &socat_}) {
            if (process->state() == QProcess::NotRunning) continue;
            process->terminate();
            if (!process->waitForFinished(5000)) process->kill();
            process->waitForFinished(5000);
        }
    }
    SimulatedController(const SimulatedController&) = delete;
    SimulatedController& operator=(const SimulatedController&) = delete;

    // Starts the controller as the project's model, holding the project
    // of that checksum.
    bool Run(const CData& data) {
        if (!ready_) return false;
        const QString program = ProgramPaths::ProgramFile(QStringLiteral("plcsim"));
        const auto hex = [](quint32 value) {
            return QStringLiteral("0x") + QString::number(value, 16);
        };
        plc_.start(program,
                   {peer_, QStringLiteral("--series"), hex(data.model.kind),
                    QStringLiteral("--model"), hex(data.model.code1), QStringLiteral("--version"),
                    hex(data.model.code2), QStringLiteral("--checksum"),
                    hex(data.GetProjectChecksum()), QStringLiteral("--steady")});
        if (plc_.waitForStarted(20000)) return true;
        trouble_ = QStringLiteral("cannot start %1: %2").arg(program, plc_.errorString());
        return false;
    }
    // Why the controller could not be set up or started; empty when it was.
    const QString& Trouble() const { return trouble_; }

private:
    QProcess socat_;
    QProcess plc_;
    QString ours_;
    QString peer_;
    QString trouble_;
    bool ready_ = false;
};

// Runs the event loop until `done` holds, 20 s at most.
bool WaitFor(const std::function<bool()>& done) {
    const QDeadlineTimer limit(20000);
    while (!done() && !limit.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return done();
}

// The ladder program on line (调试 > 线上模式 with its window in front),
// once two rounds of the monitored values have come in.
void TakeOnlineLadder(CMainFrame& frame, Photographer& camera, SimulatedController& plc) {
    const char* name = "ladder-online.png";
    QMdiSubWindow* window = frame.ElementViews().ActivateView(ProgramIn(PL_LADDER));
    frame.UpdateCommandStates();
    frame.Action(kIdCompileAll)->trigger();
    if (!window || !plc.Run(TheData())) {
        if (!plc.Trouble().isEmpty())
            std::fprintf(stderr, "manualpictures: %s needs the controller simulator: %s\n", name,
                         qPrintable(plc.Trouble()));
        camera.Save(nullptr, name);
        return;
    }
    window->showMaximized();
    frame.UpdateCommandStates();
    frame.Action(kIdOnlineMode)->trigger();
    const CComCom& link = TheComCom();
    // Two rounds of the monitored values, counted from now.
    const auto polled = [&link] {
        int rounds = 0;
        bool words = false;
        return WaitFor([&] {
            if (!link.IsOnlineMode()) return false;
            if (link.onlineStep == kStepWords) words = true;
            if (words && link.onlineStep == kStepStatus) {
                words = false;
                ++rounds;
            }
            return rounds >= 2;
        });
    };
    bool online = polled();
    // The start button's contact and the motor's coil each clicked and set
    // with 调试 > 设置ON, then a click off the networks. A click that finds
    // no settable device (the sample's first network laid out otherwise)
    // leaves the picture untaken.
    auto* view = window->widget()->findChild<CViewLD*>();
    const auto click = [&](QPoint element) {
        QWidget* surface = view->viewport();
        const QPoint at = surface->mapFrom(window->widget(), element);
        Send(surface, QMouseEvent(QEvent::MouseButtonPress, at, surface->mapToGlobal(at),
                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        Send(surface, QMouseEvent(QEvent::MouseButtonRelease, at, surface->mapToGlobal(at),
                                  Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    };
    for (const QPoint element : {QPoint(77, 76), QPoint(637, 76)}) {
        if (!online || !view) break;
        click(element);
        frame.UpdateCommandStates();
        QAction* setOn = frame.Action(kIdSetOn);
        if (!setOn->isEnabled()) {
            std::fprintf(stderr, "manualpictures: nothing to set on at %d,%d\n", element.x(),
                         element.y());
            online = false;
            break;
        }
        setOn->trigger();
        online = polled();
    }
    if (view) click(QPoint(600, 550));
    camera.Save(online ? window->widget() : nullptr, name);
    if (link.IsOnlineMode()) {
        frame.UpdateCommandStates();
        frame.Action(kIdOnlineMode)->trigger();
        WaitFor([&] { return !link.IsOnlineMode(); });
    }
}

// File > 打印预览 of the sample, its first page filling the dialog.
void TakePrintPreview(CMainFrame& frame, Photographer& camera) {
    bool taken = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview || taken) return;
        auto* view = preview->findChild<QPrintPreviewWidget*>();
        if (!view) return;
        taken = true;
        preview->resize(700, 910);
        view->setZoomMode(QPrintPreviewWidget::FitInView);
        view->setCurrentPage(1);
        camera.Save(preview, "print-ladder.png");
        preview->reject();
    });
    watch.start(20);
    frame.UpdateCommandStates();
    frame.Action(kIdFilePrintPreview)->trigger();
    if (!taken) camera.Save(nullptr, "print-ladder.png");
}

}  // namespace

int main(int argc, char** argv) {
    QHashSeed::setDeterministicGlobalSeed();
    QTemporaryDir home;
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "KORVANE_USER_DIR"})
        qputenv(variable, home.path().toLocal8Bit());
    QApplication qtApp(argc, argv);
    // A caret caught mid-blink would make two runs differ.
    QApplication::setCursorFlashTime(0);
    const QStringList args = QApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: manualpictures <sample project> <output folder>\n");
        return 2;
    }
    const QString folder = args[2];
    QDir().mkpath(folder);
    // The program holds the project file open: it works on a copy.
    const QString project = home.filePath(QFileInfo(args[1]).fileName());
    if (!QFile::copy(args[1], project)) {
        std::fprintf(stderr, "manualpictures: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }

    SimulatedController plc(home.path(), home.filePath(QStringLiteral("swconf.cof")));
    SilentPrompts prompts;
    CZelkorCtrlApp app(&prompts);
    if (!app.InitInstance({QStringLiteral("korvane"), project}) || !app.MainFrame()) return 1;
    CMainFrame& frame = *app.MainFrame();
    frame.showNormal();
    frame.resize(1000, 650);
    Photographer camera(folder);

    frame.ElementViews().ActivateView(ItemCode::kHardware);
    camera.Save(&frame, "mainframe-project.png");
    // The element windows alone, with room to show what they hold.
    frame.resize(1300, 900);
    TakeElement(frame, camera, ItemCode::kHardware, "hardware.png");
    TakeElement(frame, camera, ProgramIn(PL_LADDER), "ladder-editor.png");
    TakeElement(frame, camera, ProgramIn(PL_IL), "il-editor.png");
    TakeNetwork(frame, camera);
    // The samples hold no CNC program or cam: the photographed copy gets one
    // of each, made as the user makes them.
    TakeCnc(frame, camera);
    TakeCam(frame, camera);
    TakePrintPreview(frame, camera);
    TakeOnlineLadder(frame, camera, plc);

    CDlgNewPrj dialog(TheDevLib(), DevTypeInfo(), ProjectInfo(), &frame);
    dialog.show();
    camera.Save(&dialog, "new-project.png");
    dialog.hide();

    return app.ExitInstance(camera.Ok() ? 0 : 1);
}
