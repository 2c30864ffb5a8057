#pragma once

#include <QObject>
#include <memory>

#include "common/ProjectItemCode.h"
#include "project/ui/ElementPrinters.h"

class CommandTable;
class QPrinter;
class QWidget;

// File > Print, Print Preview, Page Setup and Print Setup, and the project
// tree's print of one program. File > Print and Print Preview always print
// the whole program group; a preview started from the tree prints its
// program. One printer serves the whole run: the printer, paper and
// orientation chosen in any of the dialogs stay chosen for the next print
// and preview.
class CPrintController : public QObject {
    Q_OBJECT
public:
    explicit CPrintController(QWidget* window);
    ~CPrintController() override;

    ElementPrinters& Printers() { return printers_; }

    void Print();
    void Preview();
    void PreviewProgram(ProjectItemCode code);
    void PageSetup();
    void PrintSetup();

    // The printer of this run, made at its first use.
    QPrinter& Printer();

    // Prints the subject (0: the whole program group) on a printer; false
    // when the margins leave no line (the user has been told).
    bool PrintOn(QPrinter& printer, ProjectItemCode subject);

private:
    void RunPreview(ProjectItemCode subject);

    QWidget* window_;
    ElementPrinters printers_;
    std::unique_ptr<QPrinter> printer_;
};

// Registers File > Print, Print Preview, Page Setup and Print Setup.
void RegisterPrintCommands(CommandTable& table, CPrintController& printing);
