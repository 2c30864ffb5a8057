/*
 * Registers a factory that opens a CNC program's window from its item code.
 */
#include "cnc/ui/CncViews.h"

#include "cnc/ui/CncWindow.h"
#include "project/ui/ElementViewFactories.h"

void RegisterCncViews(ElementViewFactories& factories) {
    factories.Register(ElementViewKind::CncProgram, [](quint32 itemCode, QWidget* parent) {
        // Reverses CncWindow::ItemCodeOf: 0x17030000 gives 0x1703 - 0x1701 = 2.
        const quint32 number = (itemCode >> 16) - 0x1701u;
        return static_cast<QWidget*>(new CncWindow(number, parent));
    });
}
