/*
 * Takes the user from an output message to the place it speaks of, opening the window first and
 * then moving it to the location. For programs the program group stands in between: it gets this
 * object as its target and can call back ShowProgramPlace.
 */
#include "app/OutputLocator.h"

#include <QMdiArea>

#include "app/CMainFrame.h"
#include "app/ElementWindows.h"
#include "hardware/ui/CHwWindow.h"
#include "program/CProGro.h"
#include "project/CData.h"
#include "project/ui/ElementWindow.h"

OutputLocator::OutputLocator(CMainFrame& frame) : QObject(&frame), frame_(frame) {}

void OutputLocator::GotoHwPage(const MsgLocator& locator) {
    frame_.ElementViews().OpenElementView(ItemCode::kHardware);
    for (CHwWindow* window : frame_.MdiArea()->findChildren<CHwWindow*>())
        window->GotoHwPage(locator.index, locator.position1);
}

bool OutputLocator::GotoLocation(int number, int kind, const MsgLocator& locator) {
    if (!IsProgramKind(kind)) return false;
    return TheData().ProGro().GotoLocation(number, ProgramKind(kind), locator, *this);
}

void OutputLocator::ShowProgramPlace(quint32 itemCode, const MsgLocator& locator) {
    frame_.ElementViews().OpenElementView(itemCode);
    // Opening may have failed or left another window in front, so the item code is checked before
    // that window is moved.
    ElementWindow* window = frame_.ActiveElementWindow();
    if (window && window->ItemCode() == itemCode) window->ShowLocation(locator);
}
