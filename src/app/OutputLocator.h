#pragma once

#include <QObject>

#include "output/MsgLocator.h"
#include "program/ProgramLocationTarget.h"

class CMainFrame;

// Where a double-click on an output line leads: the hardware window at its
// page, or the program's window at the line, network or variable row (the
// program group refuses missing and locked programs).
class OutputLocator : public QObject, public LocatorTarget, public ProgramLocationTarget {
    Q_OBJECT
public:
    explicit OutputLocator(CMainFrame& frame);

    void GotoHwPage(const MsgLocator& locator) override;
    [[nodiscard]] bool GotoLocation(int number, int kind, const MsgLocator& locator) override;
    void ShowProgramPlace(quint32 itemCode, const MsgLocator& locator) override;

private:
    CMainFrame& frame_;
};
