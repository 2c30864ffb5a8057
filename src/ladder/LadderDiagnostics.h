#pragma once

#include <QString>
#include <QtGlobal>

class CProgram;
class OutputList;
struct LdElement;

// Writes compile diagnostics of a ladder program to the output list, each
// leading back to its network, row and column.
class LadderDiagnostics {
public:
    LadderDiagnostics(const CProgram& program, OutputList& out, bool contentVisible);

    // A line at `element` of network `index` (counted from 0).
    void Element(qint32 index, const LdElement& element, const QString& message, bool error);
    // A network-level error; the locator names the element when one is given.
    void Network(qint32 index, const LdElement* element, const QString& message);

private:
    void Write(QString text, bool error, qint32 index, qint32 column, qint32 row);

    const CProgram& program_;
    OutputList& out_;
    bool visible_;
    QString name_;
};
