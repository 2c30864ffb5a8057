// manualpictures: takes the pictures of the user's manuals from the program
// as built: the application starts offscreen with the sample project open,
// and each window the manuals show is photographed.
//   manualpictures <sample project> <output folder>
// Run with QT_QPA_PLATFORM=offscreen. The settings and the per-user folder
// are a temporary folder's, so the run touches nothing of the user's.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHashSeed>
#include <QMdiSubWindow>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "app/CDlgNewPrj.h"
#include "app/CMainFrame.h"
#include "app/CZelkorCtrlApp.h"
#include "app/ElementWindows.h"
#include "common/ProjectItemCode.h"
#include "common/UiPrompts.h"
#include "model/CDevLib.h"
#include "network/CNetGro.h"
#include "network/CNetQZCAN.h"
#include "network/ui/CViewQZCanCfg.h"
#include "network/ui/QZCanWindow.h"
#include "program/CProGro.h"
#include "project/CData.h"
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
    TakePrintPreview(frame, camera);

    CDlgNewPrj dialog(TheDevLib(), DevTypeInfo(), ProjectInfo(), &frame);
    dialog.show();
    camera.Save(&dialog, "new-project.png");
    dialog.hide();

    return app.ExitInstance(camera.Ok() ? 0 : 1);
}
