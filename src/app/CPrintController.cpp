#include "app/CPrintController.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "app/CDlgPageSetup.h"
#include "app/ProgramPrintJob.h"
#include "common/UiPrompts.h"
#include "project/CData.h"
#include "shell/CommandId.h"
#include "shell/CommandTable.h"
#include "shell/ShellTexts.h"

CPrintController::CPrintController(QWidget* window) : QObject(window), window_(window) {}

CPrintController::~CPrintController() = default;

QPrinter& CPrintController::Printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

bool CPrintController::PrintOn(QPrinter& printer, ProjectItemCode subject) {
    printer.setFullPage(true);
    ProgramPrintJob job(TheData(), printers_, subject);
    QString error;
    const std::optional<PrintedPages> printed = job.Print(printer, &error);
    if (!printed) {
        ThePrompts().Warn(error);
        return false;
    }
    // What the last printing laid out, as the project keeps it.
    PrintLayout& layout = TheData().printLayout;
    layout.lineHeight = printed->geometry.lineHeight;
    layout.pageRect = printed->geometry.pageRect;
    layout.printableRect = printed->geometry.printableRect;
    layout.printerToScreenScale = float(printed->geometry.printerToScreenScale);
    return true;
}

void CPrintController::Print() {
    QPrinter& printer = Printer();
    QPrintDialog dialog(&printer, window_);
    if (dialog.exec() != QDialog::Accepted) return;
    static_cast<void>(PrintOn(printer, 0));
}

void CPrintController::RunPreview(ProjectItemCode subject) {
    QPrintPreviewDialog preview(&Printer(), window_);
    preview.setWindowTitle(ShellTexts::kPrintPreviewTitle.toString());
    bool refused = false;
    connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
            [this, subject, &refused](QPrinter* target) {
                if (!refused && !PrintOn(*target, subject)) refused = true;
            });
    preview.exec();
}

void CPrintController::Preview() {
    RunPreview(0);
}

void CPrintController::PreviewProgram(ProjectItemCode code) {
    RunPreview(code);
}

void CPrintController::PageSetup() {
    PrintLayout& layout = TheData().printLayout;
    CDlgPageSetup dialog(window_);
    dialog.margins =
        PrintMargins{layout.marginTop, layout.marginBottom, layout.marginLeft, layout.marginRight};
    if (dialog.exec() != QDialog::Accepted) return;
    layout.marginTop = float(dialog.margins.top);
    layout.marginBottom = float(dialog.margins.bottom);
    layout.marginLeft = float(dialog.margins.left);
    layout.marginRight = float(dialog.margins.right);
}

void CPrintController::PrintSetup() {
    QPageSetupDialog dialog(&Printer(), window_);
    dialog.setWindowTitle(ShellTexts::kPrintSetupTitle.toString());
    dialog.exec();
}

void RegisterPrintCommands(CommandTable& table, CPrintController& printing) {
    table.Register(kIdFilePrint, [&printing] { printing.Print(); });
    table.Register(kIdFilePrintPreview, [&printing] { printing.Preview(); });
    table.Register(kIdFilePageSetup, [&printing] { printing.PageSetup(); });
    table.Register(kIdFilePrintSetup, [&printing] { printing.PrintSetup(); });
}
