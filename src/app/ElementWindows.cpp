#include "app/ElementWindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "project/CData.h"
#include "project/ProjectElements.h"
#include "project/ui/ElementWindow.h"

namespace {

ElementWindow* ElementWindowOf(QMdiSubWindow* child) {
    return child ? dynamic_cast<ElementWindow*>(child->widget()) : nullptr;
}

}  // namespace

ElementWindows::ElementWindows(QMdiArea* mdiArea) : mdiArea_(mdiArea) {}

ElementWindows::~ElementWindows() = default;

QMdiSubWindow* ElementWindows::Find(ProjectItemCode code) const {
    return windows_.value(code);
}

ElementWindow* ElementWindows::Active() const {
    return ElementWindowOf(mdiArea_->currentSubWindow());
}

void ElementWindows::OpenAllElementViews() {
    for (ProjectItemCode code : StandardElementCodes(TheData()))
        OpenElementView(code);
}

void ElementWindows::RedrawAllViews() {
    for (QMdiSubWindow* child : mdiArea_->subWindowList()) {
        child->update();
        for (QWidget* pane : child->findChildren<QWidget*>())
            pane->update();
    }
}

void ElementWindows::RefreshAfterComm() {
    for (QMdiSubWindow* child : mdiArea_->subWindowList())
        if (ElementWindow* window = ElementWindowOf(child)) window->RefreshAfterComm();
}

void ElementWindows::OpenElementView(ProjectItemCode code) {
    QMdiSubWindow* child = Find(code);
    if (!child) {
        const std::optional<ElementViewKind> kind = ElementViewKindOf(TheData(), code);
        if (!kind) return;
        const ElementViewFactories::Factory& factory = factories_.Get(*kind);
        if (!factory) return;
        QWidget* view = factory(code, nullptr);
        if (!view) return;
        child = mdiArea_->addSubWindow(view);
        child->setAttribute(Qt::WA_DeleteOnClose);
        windows_.insert(code, child);  // the entry turns null when the window is gone
    }
    child->show();
    child->raise();
    mdiArea_->setActiveSubWindow(child);
    if (QWidget* view = child->widget()) view->setFocus(Qt::OtherFocusReason);
}

// A closed window is deleted once the event loop comes round; it is
// forgotten at once, so that opening its element again builds a new one.
void ElementWindows::CloseElementView(ProjectItemCode code) {
    QMdiSubWindow* child = Find(code);
    if (child && child->close()) windows_.remove(code);
}

void ElementWindows::CloseAllElementViews() {
    mdiArea_->closeAllSubWindows();
    windows_.removeIf([](QHash<ProjectItemCode, QPointer<QMdiSubWindow>>::iterator it) {
        return it.value().isNull() || it.value()->isHidden();
    });
}

ProjectItemCode ElementWindows::ActiveElementCode() const {
    const ElementWindow* window = Active();
    return window ? window->ItemCode() : 0;
}
