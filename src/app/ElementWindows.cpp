#include "app/ElementWindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <algorithm>

#include "app/AppTexts.h"
#include "comm/CComCom.h"
#include "common/GlobalObject.h"
#include "project/CData.h"
#include "project/ProjectElements.h"
#include "project/ui/CChildFrame.h"
#include "project/ui/ElementWindow.h"

namespace {

ElementWindow* ElementWindowOf(QMdiSubWindow* child) {
    return child ? dynamic_cast<ElementWindow*>(child->widget()) : nullptr;
}

// The upper row's share of the height of the split windows that are built here.
constexpr double kFunctionBlockVariableShare = 0.15;
constexpr double kNetworkTopologyShare = 0.4;

bool IsNetworkKind(ElementViewKind kind) {
    return kind == ElementViewKind::MotionNetwork || kind == ElementViewKind::Bus ||
           kind == ElementViewKind::QZCanNetwork;
}

// The window icon of an element: the tree's picture of it; networks, CNC
// programs and cams have none.
QIcon MakeElementIcon(ElementViewKind kind) {
    const char* name = nullptr;
    switch (kind) {
        case ElementViewKind::Hardware:
            name = "element-hardware";
            break;
        case ElementViewKind::DeviceComments:
            name = "element-comments";
            break;
        case ElementViewKind::UsedDevices:
            name = "element-used-devices";
            break;
        case ElementViewKind::DeviceMonitor:
            name = "element-monitor";
            break;
        case ElementViewKind::Ladder:
            name = "element-ladder";
            break;
        case ElementViewKind::InstructionList:
            name = "element-il";
            break;
        default:
            break;
    }
    if (name) return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)));
    QPixmap none(16, 16);
    none.fill(Qt::transparent);
    return QIcon(none);
}

// Made once per kind: a project opens many windows of the same kinds. Kept
// to the end of the process, past the application that painting needs.
QIcon ElementIcon(ElementViewKind kind) {
    static auto* icons = new QHash<ElementViewKind, QIcon>;
    auto it = icons->find(kind);
    if (it == icons->end()) it = icons->insert(kind, MakeElementIcon(kind));
    return it.value();
}

}  // namespace

ElementWindows::ElementWindows(QMdiArea* mdiArea) : mdiArea_(mdiArea) {
    // The MDI area outlives this object while the main window is destroyed,
    // and still reports its windows going: the connections end with `guard_`.
    QObject::connect(mdiArea_, &QMdiArea::subWindowActivated, &guard_,
                     [this](QMdiSubWindow* child) {
                         if (child && !InBatch() && !closingAll_) HandOverMonitoring();
                     });
}

ElementWindows::~ElementWindows() = default;

QMdiSubWindow* ElementWindows::Find(ProjectItemCode code) const {
    return windows_.value(code);
}

ElementWindow* ElementWindows::Active() const {
    return ElementWindowOf(mdiArea_->currentSubWindow());
}

QWidget* ElementWindows::BuildPane(ElementViewKind kind, ProjectItemCode code,
                                   const QString& title) {
    if (const ElementViewFactories::Factory& factory = factories_.Get(kind))
        if (QWidget* pane = factory(code, nullptr)) return pane;
    return CChildFrame::MakePlaceholder(AppTexts::kViewComesLater.arg(title));
}

QWidget* ElementWindows::BuildWindow(ProjectItemCode code, ElementViewKind kind) {
    const QString title = ElementWindowTitle(TheData(), code);
    if (kind == ElementViewKind::Ladder || kind == ElementViewKind::InstructionList) {
        // A program editor registered for the language is the whole window,
        // its variable pane and split included.
        if (const ElementViewFactories::Factory& factory = factories_.Get(kind))
            if (QWidget* window = factory(code, nullptr)) return window;
        const bool functionBlock =
            ItemCode::ProgramListOf(code) == ItemCode::ProgramList::FunctionBlock;
        return new CChildFrame(code, BuildPane(ElementViewKind::LocalVariables, code, title),
                               BuildPane(kind, code, title),
                               functionBlock ? kFunctionBlockVariableShare : 0.0);
    }
    if (const ElementViewFactories::Factory& factory = factories_.Get(kind))
        return factory(code, nullptr);
    // A network whose views come later: its frame with the topology row over
    // the configuration row, each saying so.
    if (IsNetworkKind(kind))
        return new CChildFrame(code, CChildFrame::MakePlaceholder(title),
                               CChildFrame::MakePlaceholder(AppTexts::kViewComesLater.arg(title)),
                               kNetworkTopologyShare);
    return nullptr;
}

QMdiSubWindow* ElementWindows::OpenProjectView(ProjectItemCode code) {
    const std::optional<ElementViewKind> kind = ElementViewKindOf(TheData(), code);
    if (!kind) return nullptr;
    QWidget* view = BuildWindow(code, *kind);
    if (!view) return nullptr;
    QMdiSubWindow* child = mdiArea_->addSubWindow(view);
    // Shown only when brought forward: a window built before the main window
    // is first shown would otherwise be shown, laid out and polished with it,
    // every one of a project's windows behind the one in front.
    child->hide();
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->setWindowTitle(ElementWindowTitle(TheData(), code));
    child->setWindowIcon(ElementIcon(*kind));
    windows_.insert(code, child);  // the entry turns null when the window is gone
    QObject::connect(child, &QObject::destroyed, &guard_, [this] {
        if (afterWindowGone) afterWindowGone();
    });
    // The window in front closing leaves none shown: one waiting comes forward.
    QObject::connect(
        child, &QMdiSubWindow::windowStateChanged, &guard_,
        [this](Qt::WindowStates before, Qt::WindowStates now) {
            if ((before & Qt::WindowActive) && !(now & Qt::WindowActive) && !waiting_.isEmpty())
                QMetaObject::invokeMethod(
                    &guard_, [this] { ShowWaitingWindow(); }, Qt::QueuedConnection);
        });
    return child;
}

QMdiSubWindow* ElementWindows::ActivateView(ProjectItemCode code) {
    QMdiSubWindow* child = Find(code);
    if (!child) child = OpenProjectView(code);
    if (!child) return nullptr;
    if (InBatch()) {
        batchShown_.removeAll(child);
        batchShown_.append(child);
        batchFront_ = child;
        return child;
    }
    BringForward(child);
    return child;
}

void ElementWindows::BringForward(QMdiSubWindow* child) {
    waiting_.removeAll(child);
    child->showMaximized();
    child->raise();
    mdiArea_->setActiveSubWindow(child);
    if (QWidget* view = child->widget()) view->setFocus(Qt::OtherFocusReason);
}

void ElementWindows::EndBatch() {
    if (batchDepth_ > 1) {
        --batchDepth_;
        return;
    }
    const QList<QPointer<QMdiSubWindow>> asked = std::exchange(batchShown_, {});
    const QPointer<QMdiSubWindow> front = std::exchange(batchFront_, nullptr);
    for (const QPointer<QMdiSubWindow>& child : asked) {
        if (!child || child == front || !child->isHidden()) continue;
        waiting_.removeAll(child);
        waiting_.append(child);
    }
    if (front) BringForward(front);
    batchDepth_ = 0;
    if (front) HandOverMonitoring();
    if (afterBatch) afterBatch();
}

void ElementWindows::ShowWaitingWindow() {
    if (InBatch() || closingAll_) return;
    for (QMdiSubWindow* child : mdiArea_->subWindowList())
        if (child->isVisible()) return;
    while (!waiting_.isEmpty()) {
        const QPointer<QMdiSubWindow> child = waiting_.takeLast();
        // A closed window is on its way out (closing clears the mark).
        if (child && child->testAttribute(Qt::WA_DeleteOnClose)) {
            BringForward(child);
            return;
        }
    }
}

qsizetype ElementWindows::WaitingCount() const {
    return std::count_if(waiting_.cbegin(), waiting_.cend(),
                         [](const QPointer<QMdiSubWindow>& child) {
                             return child && child->testAttribute(Qt::WA_DeleteOnClose);
                         });
}

void ElementWindows::BringNextForward(bool forward) {
    if (InBatch() || closingAll_) return;
    // A closed window is on its way out (closing clears the mark).
    QList<QMdiSubWindow*> open = mdiArea_->subWindowList();
    open.removeIf(
        [](const QMdiSubWindow* child) { return !child->testAttribute(Qt::WA_DeleteOnClose); });
    const qsizetype count = open.size();
    if (count == 0) return;
    const qsizetype current = open.indexOf(mdiArea_->currentSubWindow());
    qsizetype next = 0;
    if (current < 0)
        next = forward ? 0 : count - 1;
    else
        next = (current + (forward ? 1 : count - 1)) % count;
    if (next == current) return;
    BringForward(open[next]);
}

void ElementWindows::HandOverMonitoring() {
    if (!GlobalObject<CComCom>::IsInstalled()) return;
    const CComCom& link = TheComCom();
    if (link.operation != kCommOnline) return;
    if (resetMonitorRanges) resetMonitorRanges();
    if (ElementWindow* window = Active()) window->StartMonitoring(link.IsOnlineMode());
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
    static_cast<void>(ActivateView(code));
}

// A closed window is deleted once the event loop comes round; it is
// forgotten at once, so that opening its element again builds a new one.
void ElementWindows::CloseElementView(ProjectItemCode code) {
    QMdiSubWindow* child = Find(code);
    if (child && child->close()) windows_.remove(code);
}

void ElementWindows::CloseAllElementViews() {
    closingAll_ = true;
    mdiArea_->closeAllSubWindows();
    closingAll_ = false;
    // Closing clears the mark that deletes the window; one that refused to
    // close keeps it.
    windows_.removeIf([](QHash<ProjectItemCode, QPointer<QMdiSubWindow>>::iterator it) {
        return it.value().isNull() || !it.value()->testAttribute(Qt::WA_DeleteOnClose);
    });
    waiting_.removeIf([](const QPointer<QMdiSubWindow>& child) {
        return child.isNull() || !child->testAttribute(Qt::WA_DeleteOnClose);
    });
}

ProjectItemCode ElementWindows::ActiveElementCode() const {
    const ElementWindow* window = Active();
    return window ? window->ItemCode() : 0;
}
