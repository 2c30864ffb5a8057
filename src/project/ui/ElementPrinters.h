#pragma once

#include <array>
#include <functional>
#include <memory>

#include "common/ProjectItemCode.h"
#include "project/ElementViewKind.h"
#include "project/ui/ElementPrinter.h"

// The printers of the element kinds, beside the view registry: the editor of
// a kind registers the factory that makes the printer of one element (a
// program prints its variable table and its body). A kind without a printer
// prints nothing.
class ElementPrinters {
public:
    using Factory = std::function<std::unique_ptr<ElementPrinter>(ProjectItemCode itemCode)>;

    void Register(ElementViewKind kind, Factory factory) {
        factories_[size_t(kind)] = std::move(factory);
    }
    const Factory& Get(ElementViewKind kind) const { return factories_[size_t(kind)]; }

private:
    std::array<Factory, kElementViewKindCount> factories_;
};
