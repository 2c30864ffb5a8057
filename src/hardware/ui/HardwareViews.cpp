/*
 * Registers a factory that builds a new hardware window for each request, from its own copy of the
 * context, which outlasts this call.
 */
#include "hardware/ui/HardwareViews.h"

#include "hardware/ui/CHwWindow.h"
#include "project/ui/ElementViewFactories.h"

void RegisterHardwareViews(ElementViewFactories& factories, const HwEditContext& context) {
    factories.Register(ElementViewKind::Hardware,
                       [context](ProjectItemCode, QWidget* parent) -> QWidget* {
                           return new CHwWindow(context, parent);
                       });
}
