#pragma once

#include <QObject>

#include "common/ProjectItemCode.h"
#include "project/ui/ElementPrinters.h"

class CommandTable;
class QPrinter;
class QWidget;

// File > Print, Print Preview and Page Setup, and the project tree's print
// of one program. File > Print and Print Preview always print the whole
// program group; a preview started from the tree prints its program.
class CPrintController : public QObject {
    Q_OBJECT
public:
    explicit CPrintController(QWidget* window);

    ElementPrinters& Printers() { return printers_; }

    void Print();
    void Preview();
    void PreviewProgram(ProjectItemCode code);
    void PageSetup();

    // Prints the subject (0: the whole program group) on a printer; false
    // when the margins leave no line (the user has been told).
    bool PrintOn(QPrinter& printer, ProjectItemCode subject);

private:
    void RunPreview(ProjectItemCode subject);

    QWidget* window_;
    ElementPrinters printers_;
};

// Registers File > Print, Print Preview and Page Setup.
void RegisterPrintCommands(CommandTable& table, CPrintController& printing);
