/*
 * Ties each network kind to a function that builds its window on request.
 */
#include "network/ui/NetworkViews.h"

#include "network/ui/CViewCANopen.h"
#include "network/ui/CViewMotion.h"
#include "network/ui/NetworkShellWindow.h"
#include "network/ui/QZCanWindow.h"
#include "project/ui/ElementViewFactories.h"

void RegisterNetworkViews(ElementViewFactories& factories, const NetworkEditContext& context) {
    // The context is captured by value, so the stored function does not depend on the caller's
    // reference staying alive.
    factories.Register(ElementViewKind::QZCanNetwork,
                       [context](ProjectItemCode code, QWidget* parent) -> QWidget* {
                           return new QZCanWindow(context, code, parent);
                       });
    // The lower pane is created without a parent; adding it to the splitter makes the window its
    // owner.
    factories.Register(ElementViewKind::Bus, [](ProjectItemCode code, QWidget* parent) -> QWidget* {
        return new NetworkShellWindow(code, new CViewCANopen, parent);
    });
    factories.Register(ElementViewKind::MotionNetwork,
                       [](ProjectItemCode code, QWidget* parent) -> QWidget* {
                           return new NetworkShellWindow(code, new CViewMotion, parent);
                       });
}
