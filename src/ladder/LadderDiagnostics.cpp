/*
 * Turns a compile finding into one output line made of a padded text for the reader and a locator
 * for the way back. Element and Network only word the text; both end in Write, which builds the
 * line and hands it to the output list.
 */
#include "ladder/LadderDiagnostics.h"

#include "ladder/LadderTexts.h"
#include "ladder/LdElement.h"
#include "output/OutputList.h"
#include "program/CProgram.h"

LadderDiagnostics::LadderDiagnostics(const CProgram& program, OutputList& out, bool contentVisible)
    : program_(program),
      out_(out),
      visible_(contentVisible),
      name_(program.GetShortName().leftJustified(6)) {}

void LadderDiagnostics::Element(qint32 index, const LdElement& element, const QString& message,
                                bool error) {
    using namespace LadderTexts;
    // Stored positions count from 0, and two stored columns make one shown column: row 0, column 4
    // reads as row 1, column 3.
    const QString text =
        (error ? kElementError : kElementWarning)
            .arg(name_, QString::number(index + 1).leftJustified(4),
                 QString::number(element.row + 1).leftJustified(3),
                 QString::number(element.column / 2 + 1).leftJustified(2), message);
    Write(text, error, index, element.column, element.row);
}

void LadderDiagnostics::Network(qint32 index, const LdElement* element, const QString& message) {
    const QString text =
        LadderTexts::kNetworkError.arg(name_, QString::number(index + 1).leftJustified(4), message);
    // Without an element the locator points to column 0, row 0.
    Write(text, true, index, element ? element->column : 0, element ? element->row : 0);
}

void LadderDiagnostics::Write(QString text, bool error, qint32 index, qint32 column, qint32 row) {
    OutputLine line;
    line.text = std::move(text);
    line.image = error ? kImageError : kImageWarning;
    MsgLocator locator;
    locator.kind = MsgLocator::kCompileMessage;
    locator.program = program_.GetProgramId();
    locator.part = 1;
    // The locator keeps the zero-based values, cut to 16 bits, not the numbers shown in the text.
    locator.index = quint16(index);
    locator.position1 = quint16(column);
    locator.position2 = quint16(row);
    line.locator = locator;
    line.contentVisible = visible_ ? 1 : 0;
    out_.Add(std::move(line));
}
