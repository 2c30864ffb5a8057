/*
 * Hooks the ladder window into the element view factories; the factory keeps its own context and
 * hands it to each window made.
 */
#include "ladder/ui/LadderViews.h"

#include "ladder/ui/LadderWindow.h"
#include "project/ui/ElementViewFactories.h"

void RegisterLadderViews(ElementViewFactories& factories, LadderViewContext context) {
    factories.Register(ElementViewKind::Ladder, [context = std::move(context)](
                                                    ProjectItemCode itemCode, QWidget* parent) {
        return static_cast<QWidget*>(new LadderWindow(itemCode, context, parent));
    });
}
