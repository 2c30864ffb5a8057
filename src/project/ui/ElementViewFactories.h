#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "common/ProjectItemCode.h"
#include "project/ElementViewKind.h"

// The view registry: one factory per element kind, which builds the widget
// of an element window (an ElementWindow) for an element code. Each
// subsystem's ui/ folder registers the factories of its kinds at start-up.
// A program's window is a CChildFrame that the main window builds: the
// LocalVariables factory builds its upper pane, the Ladder or InstructionList
// factory (by the program's language) its lower pane, each for the
// program's code. A pane without a factory says that its view comes later.
class ElementViewFactories {
public:
    using Factory = std::function<QWidget*(ProjectItemCode itemCode, QWidget* parent)>;

    void Register(ElementViewKind kind, Factory factory) {
        factories_[size_t(kind)] = std::move(factory);
    }
    // The factory of a kind; empty while none is registered.
    const Factory& Get(ElementViewKind kind) const { return factories_[size_t(kind)]; }

private:
    std::array<Factory, kElementViewKindCount> factories_;
};
