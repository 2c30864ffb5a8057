/*
 * Supplies the printer that measures and draws a program as one continuous strip: the variable
 * table on top, the body below. The print job asks PrintHeight and PageBreaks while laying out and
 * calls Print for each page the program touches, so the three must agree on the same scale and the
 * same vertical positions. The program's language, read at each call, picks the ladder or the
 * instruction-list path.
 */
#include "app/ProgramPrinters.h"

#include <QPainter>
#include <limits>

#include "ladder/ui/LadderPrinting.h"
#include "model/CMem.h"
#include "model/CMemLib.h"
#include "program/CProGro.h"
#include "program/CProgram.h"
#include "program/ui/ProgramPrinting.h"
#include "project/CData.h"
#include "project/ui/ElementPrinter.h"
#include "project/ui/ElementPrinters.h"
#include "shell/PrintPagination.h"

namespace {

// Passed as the lower limit when drawing, so a program is not split here; cutting into pages is
// left to the caller's clip and page starts.
constexpr int kEndless = std::numeric_limits<int>::max();

// The ladder drawn as its window draws it: operands turned into devices and
// the project's device comments beside them.
LdPaintOptions LadderPrintOptions() {
    LdPaintOptions options;
    options.parse = [](const QString& text, CMem& device, QString& formatted) {
        // On text that is no device, formatted is left untouched and false is returned.
        if (!device.Parse(text, nullptr, TheMemLib())) return false;
        formatted = device.Format(TheMemLib());
        return true;
    };
    options.deviceComment = [](const CMem& device) { return TheData().memCom.GetComment(device); };
    return options;
}

// Finds its program by item code at each call, as every window does.
class ProgramPrinter final : public ElementPrinter {
public:
    explicit ProgramPrinter(ProjectItemCode code) : code_(code) {}

    qint64 PrintHeight(const PrintPageGeometry& geometry, const QFont&) override {
        CProgram* program = Program();
        // A program that can no longer be found has height 0, draws nothing and names no breaks.
        if (!program) return 0;
        const double scale = geometry.printerToScreenScale;
        if (program->language != PL_LADDER)
            return ProgramPrinting::ProgramPrintHeight(*program, scale, geometry.lineHeight);
        LadderPrinting body(program->GetLadder(), scale, LadderPrintOptions());
        // The ladder's height is the table, the networks and one spare line. The first term is
        // widened so that the sum is made in 64 bits.
        return qint64(ProgramPrinting::VarTableHeight(program->GetVarList(), scale)) +
               body.GetPrintHeight() + geometry.lineHeight;
    }

    void Print(QPainter& painter, const PrintPageGeometry& geometry, const QFont&) override {
        CProgram* program = Program();
        if (!program) return;
        const double scale = geometry.printerToScreenScale;
        if (program->language != PL_LADDER) {
            ProgramPrinting::PrintProgram(painter, *program, scale, geometry.lineHeight, 0, 0,
                                          kEndless);
            return;
        }
        // The table returns the y below it, and the ladder body carries on from there.
        int y =
            ProgramPrinting::PrintVarTable(painter, program->GetVarList(), scale, 0, 0, kEndless);
        // A new body for every call: the loop below uses it up until HasMore is false, and the
        // next page has to draw the ladder from its beginning again.
        LadderPrinting body(program->GetLadder(), scale, LadderPrintOptions());
        while (body.HasMore())
            y = body.PrintPage(painter, y, kEndless);
    }

    QList<qint64> PageBreaks(const PrintPageGeometry& geometry, const QFont&) override {
        CProgram* program = Program();
        if (!program) return {};
        const double scale = geometry.printerToScreenScale;
        QList<qint64> breaks = ProgramPrinting::ProgramPageBreaks(*program, scale);
        if (program->language == PL_LADDER) {
            const qint64 table = ProgramPrinting::VarTableHeight(program->GetVarList(), scale);
            LadderPrinting body(program->GetLadder(), scale, LadderPrintOptions());
            // Ladder breaks count from the top of the networks, so the table's height is added:
            // with a table of 120, a break at 300 becomes 420.
            for (qint64 at : body.PageBreaks())
                breaks.append(table + at);
        }
        return breaks;
    }

private:
    CProgram* Program() const { return TheData().ProGro().GetProgramByCode(code_); }

    ProjectItemCode code_;
};

}  // namespace

void RegisterProgramPrinters(ElementPrinters& printers) {
    // One factory serves both kinds, since ProgramPrinter looks at the language itself.
    const ElementPrinters::Factory factory = [](ProjectItemCode code) {
        return std::unique_ptr<ElementPrinter>(std::make_unique<ProgramPrinter>(code));
    };
    printers.Register(ElementViewKind::Ladder, factory);
    printers.Register(ElementViewKind::InstructionList, factory);
}
