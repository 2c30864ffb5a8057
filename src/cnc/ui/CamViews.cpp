/*
 * Registers a factory that checks an item code's kind and cam number before it builds a window.
 */
#include "cnc/ui/CamViews.h"

#include "cnc/CCam.h"
#include "cnc/CamCurveStores.h"
#include "cnc/ui/CamWindow.h"
#include "common/ProjectItemCode.h"
#include "project/ui/ElementViewFactories.h"

void RegisterCamViews(ElementViewFactories& factories) {
    factories.Register(ElementViewKind::Cam, [](quint32 code, QWidget* parent) -> QWidget* {
        if (ItemCode::KindOf(code) != ItemCode::Kind::Cam) return nullptr;
        const std::optional<int> number = ItemCode::NumberOf(code);
        // The empty optional must be ruled out first, since the range tests dereference it;
        // kMaxCams itself is already out of range.
        if (!number || *number < 0 || *number >= int(CCam::kMaxCams)) return nullptr;
        return new CamWindow(TheCamCurveStores(), quint32(*number), parent);
    });
}
