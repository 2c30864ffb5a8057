#include "app/ShellCommands.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

#include "app/AppTexts.h"
#include "app/CAboutDlg.h"
#include "app/CCoolBar.h"
#include "app/CMainFrame.h"
#include "app/CStatusBarEx.h"
#include "app/PaneNavigation.h"
#include "app/ShellLauncher.h"
#include "comm/CComCom.h"
#include "common/ProgramPaths.h"
#include "common/UiPrompts.h"
#include "project/CData.h"
#include "project/ui/ElementWindow.h"
#include "shell/CommandId.h"
#include "shell/CommandTable.h"
#include "shell/UndoHistory.h"

namespace {

// A command that shows or hides a bar; its tick follows the bar's visibility.
void RegisterToggle(CommandTable& table, CMainFrame& frame, int id, QWidget* bar) {
    table.Register(
        id, [&frame, bar] { bar->setVisible(!bar->isVisibleTo(&frame)); },
        [&frame, bar, id](const GatingFacts& facts) {
            CommandState state = GateCommand(id, facts);
            state.checked = bar->isVisibleTo(&frame);
            return state;
        });
}

// A command that the element window in front decides and carries out.
void RegisterRoutedToView(CommandTable& table, CMainFrame& frame, int id) {
    table.Register(
        id,
        [&frame, id] {
            if (ElementWindow* window = frame.ActiveElementWindow()) window->ExecuteCommand(id);
        },
        [&frame, id](const GatingFacts&) {
            CommandState state{false, false, false};
            if (const ElementWindow* window = frame.ActiveElementWindow())
                window->QueryCommand(id, &state);
            return state;
        });
}

// Undo and Redo work on the history of the editor in front; a window that
// keeps none decides them like its other commands.
void RegisterHistoryCommand(CommandTable& table, CMainFrame& frame, int id, bool undo) {
    table.Register(
        id,
        [&frame, id, undo] {
            ElementWindow* window = frame.ActiveElementWindow();
            if (!window) return;
            UndoHistory* history = window->History();
            if (!history) {
                window->ExecuteCommand(id);
            } else if (undo) {
                if (history->CanUndo()) history->Undo();
            } else if (history->CanRedo()) {
                history->Redo();
            }
        },
        [&frame, id, undo](const GatingFacts&) {
            CommandState state{false, false, false};
            ElementWindow* window = frame.ActiveElementWindow();
            if (!window) return state;
            if (const UndoHistory* history = window->History())
                state.enabled = undo ? history->CanUndo() : history->CanRedo();
            else
                window->QueryCommand(id, &state);
            return state;
        });
}

QWidget* ActiveChildWidget(const CMainFrame& frame) {
    const QMdiSubWindow* child = frame.MdiArea()->currentSubWindow();
    return child ? child->widget() : nullptr;
}

void RegisterPaneCommand(CommandTable& table, CMainFrame& frame, int id, bool forward) {
    table.Register(
        id, [&frame, forward] { CyclePaneFocus(ActiveChildWidget(frame), forward); },
        [&frame](const GatingFacts&) {
            CommandState state;
            state.enabled = HasPanesToCycle(ActiveChildWidget(frame));
            return state;
        });
}

void StartCompanion(const QString& name) {
    TheLauncher().StartProgram(ProgramPaths::ProgramFile(name), {});
}

// The simulator gets the project's model as one argument; it is started by
// path, so no shell ever splits or expands that text. Like the companion
// programs, a simulator that cannot be started shows nothing.
void StartPidSimulator() {
    const DevTypeInfo& model = TheData().model;
    const QString argument = AppTexts::kPidArgumentFormat.toString().arg(
        model.name, model.folder, QString::number(int(model.kind)),
        QString::number(int(model.code1)), QString::number(int(model.code2)));
    TheLauncher().StartProgram(ProgramPaths::ProgramFile(QStringLiteral("pid")), {argument});
}

// A manual of the Help menu. Unlike the companion programs, a manual that is
// not there or that nothing opens says so: otherwise the command would seem
// to do nothing at all.
void OpenManual(const QString& path) {
    if (!QFileInfo(path).isFile())
        ThePrompts().Inform(AppTexts::kDocumentMissing.toString().arg(path));
    else if (!TheLauncher().OpenDocument(path))
        ThePrompts().Inform(AppTexts::kNoDocumentViewer.toString().arg(path));
}

// The manual that the model's ini names, looked up inside the model's folder.
// A model that names none opens nothing.
void OpenInstructionManual() {
    const DevTypeInfo& model = TheData().model;
    const QString key = QStringLiteral("InsManual");
    if (model.GetIniString(QStringLiteral("Device"), key).isEmpty()) return;
    OpenManual(model.GetIniPath(key));
}

void StartCalculator() {
    const QString calculator = ShellLauncher::FindCalculator();
    if (calculator.isEmpty())
        ThePrompts().Inform(AppTexts::kNoCalculator.toString());
    else
        TheLauncher().StartProgram(calculator, {});
}

}  // namespace

void RegisterShellCommands(CommandTable& table, CMainFrame& frame) {
    // A close that is refused or cancelled has told the user why.
    table.Register(kIdFileClose, [&frame] { static_cast<void>(frame.CloseProject()); });
    table.Register(kIdAppExit, [&frame] { frame.close(); });

    const QHash<int, int>& toggles = frame.ToolBarToggles();
    for (auto it = toggles.cbegin(); it != toggles.cend(); ++it)
        RegisterToggle(table, frame, it.key(), frame.ToolBar(it.value()));
    RegisterToggle(table, frame, kIdViewStatusBar, frame.StatusBarEx());
    RegisterToggle(table, frame, kIdViewProjectPane, frame.ProjectPane());
    RegisterToggle(table, frame, kIdViewOutputPane, frame.OutputPane());

    for (const AppTexts::CommandText& text : AppTexts::kCommandTexts) {
        if (!IsRoutedToActiveView(text.id)) continue;
        if (text.id == kIdEditUndo || text.id == kIdEditRedo) continue;
        RegisterRoutedToView(table, frame, text.id);
    }
    RegisterHistoryCommand(table, frame, kIdEditUndo, true);
    RegisterHistoryCommand(table, frame, kIdEditRedo, false);
    RegisterPaneCommand(table, frame, kIdNextPane, true);
    RegisterPaneCommand(table, frame, kIdPrevPane, false);

    table.Register(kIdVerisum, [] { StartCompanion(QStringLiteral("verisum")); });
    table.Register(kIdGearcalc, [] { StartCompanion(QStringLiteral("gearcalc")); });
    table.Register(kIdPidSimulator, StartPidSimulator);
    table.Register(kIdCalculator, StartCalculator);
    table.Register(kIdInstructionManual, OpenInstructionManual);
    table.Register(kIdSoftwareManual, [] {
        OpenManual(ProgramPaths::ProgramFile(AppTexts::kSoftwareManualFile.toString()));
    });
    table.Register(kIdQzCanManual, [] {
        OpenManual(ProgramPaths::ProgramFile(AppTexts::kQzCanManualFile.toString()));
    });
    table.Register(kIdAbout, [&frame] {
        CAboutDlg about(&frame);
        about.exec();
    });
    // File new, open, save, save as, change model and the element windows of
    // the View menu are registered by RegisterProjectCommands. Print, print
    // preview, page and print setup, find in programs, compile all, the PLC
    // commands, online mode, device monitor and the link settings are
    // registered by the work that provides them.
}
