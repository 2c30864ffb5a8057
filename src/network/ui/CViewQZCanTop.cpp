/*
 * Draws the master, the bus and the slaves of a network and turns mouse, keyboard and menu input
 * into selection and edit commands. The network owns the nodes and the scroll state; the scroll
 * bars only mirror that state, and painting shifts by it. Edits follow one path: check, call the
 * network with the hooks, then pass the result to Finish, which reports and repaints. The network
 * is fetched anew in each handler, since it may be gone. The add button is kept in viewport
 * coordinates while the drawing scrolls beneath it.
 */
#include "network/ui/CViewQZCanTop.h"

#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "devtables/CMemCom.h"
#include "devtables/ui/DeviceTableViews.h"
#include "model/CDevLib.h"
#include "model/CMem.h"
#include "model/DevTypeInfo.h"
#include "network/NetworkTexts.h"
#include "network/QZCanLink.h"
#include "network/QZCanNodeClipboard.h"
#include "network/QZCanTopology.h"

namespace {

namespace T = NetworkTexts;
using namespace QZCanTopology;

const QColor kSelectionPen(128, 128, 232);
const QColor kSelectionFill(204, 232, 255);

// A missing library entry or a null icon draws nothing; the caller still draws the node's lines
// and name.
void DrawIcon(QPainter& p, const DevTypeInfo* entry, QPoint at) {
    if (!entry) return;
    const QIcon icon(entry->GetIconPath());
    if (!icon.isNull()) p.drawPixmap(at, icon.pixmap(kIconSize, kIconSize));
}

// The fill is inset by 2 on each side to leave the 2 wide frame visible: a 100 wide rectangle gets
// a 96 wide fill. It covers what is under it, so it has to be drawn before the icon and the text.
void DrawSelection(QPainter& p, const QRect& rect) {
    p.setPen(QPen(kSelectionPen, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect);
    p.fillRect(rect.adjusted(2, 2, -2, -2), kSelectionFill);
}

}  // namespace

CViewQZCanTop::CViewQZCanTop(const NetworkEditContext& context, std::function<CNetQZCAN*()> network,
                             QZCanPaneHooks* hooks, QWidget* parent)
    : QAbstractScrollArea(parent), context_(context), network_(std::move(network)), hooks_(hooks) {
    setFrameShape(QFrame::StyledPanel);
    // Without tracking, moves with no button held would not arrive, and the add button would not
    // change under the cursor.
    viewport()->setMouseTracking(true);
    // Qt no longer clears the viewport, so paintEvent has to fill the exposed area itself, even
    // when there is no network.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { OnScrollBar(true, value); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { OnScrollBar(false, value); });
}

bool CViewQZCanTop::IsOnlineMode() const {
    const QZCanLink* link = context_.link ? context_.link() : nullptr;
    return link && link->IsOnlineMode();
}

void CViewQZCanTop::SyncScrollBars() {
    CNetQZCAN* net = Network();
    if (!net) return;
    // Setting a range or value emits valueChanged. Without the flag OnScrollBar would write a
    // clamped position back into the scroll state while it is still being read here.
    syncing_ = true;
    const ScrollState& s = net->scroll;
    auto set = [](QScrollBar* bar, int range, int page, int position) {
        // The largest position is range - page + 1: range 1000 with page 400 gives 601. If the
        // drawing fits, as with range 300 and page 400, the maximum is 0 and the bar cannot move.
        bar->setRange(0, std::max(0, range - page + 1));
        bar->setPageStep(std::max(1, page));
        bar->setSingleStep(kScrollLine);
        bar->setValue(position);
    };
    set(horizontalScrollBar(), s.rangeX, s.pageWidth, s.scrollX);
    set(verticalScrollBar(), s.rangeY, s.pageHeight, s.scrollY);
    syncing_ = false;
}

// Handles moves made by the user; changes made by SyncScrollBars are ignored. The new position
// goes into the network, from where the next paint reads it.
void CViewQZCanTop::OnScrollBar(bool horizontal, int value) {
    CNetQZCAN* net = Network();
    if (syncing_ || !net) return;
    net->scroll = horizontal ? ScrollHorizontal(net->scroll, ScrollCode::Track, value)
                             : ScrollVertical(net->scroll, ScrollCode::Track, value);
    viewport()->update();
}

// Repaints everything instead of shifting pixels, which would drag the fixed add button along.
void CViewQZCanTop::scrollContentsBy(int, int) {
    viewport()->update();
}

void CViewQZCanTop::paintEvent(QPaintEvent* event) {
    CNetQZCAN* net = Network();
    QPainter p(viewport());
    p.fillRect(event->rect(), Qt::white);
    if (!net) return;
    // The network updates its scroll state first and the bars follow, so the translation below
    // uses the offsets that the bars show.
    net->UpdateScrollBars();
    SyncScrollBars();
    const ScrollState& s = net->scroll;
    const bool online = IsOnlineMode();
    const CDevLib& devLib = context_.devLib();

    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(15);
    p.setFont(font);
    // One text height, measured from a fixed sample, places all names and station numbers, so they
    // line up whatever letters they hold.
    const int h = p.fontMetrics().boundingRect(QStringLiteral("ABCD")).height();
    p.translate(-s.scrollX, -s.scrollY);

    // Master.
    const Node* master = net->GetMaster();
    // The master is used without a null test, so a network must have one whenever it is painted.
    if (master->selected) DrawSelection(p, MasterSelectionRect());
    DrawIcon(p, net->GetMasterEntry(devLib), MasterIconPos());
    p.setPen(Qt::black);
    const QPoint masterName = MasterNamePos(h);
    p.drawText(QRect(masterName, QSize(2000, h + 4)), Qt::AlignLeft | Qt::AlignTop, master->name);

    // Bus.
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(MasterDropLine());
    p.drawLine(BusLine(net->SlaveCount(), s.pageWidth));

    // The add button stays put in the pane.
    const QRect button = AddButtonRect().translated(s.scrollX, s.scrollY);
    const QPoint cursor = viewport()->mapFromGlobal(QCursor::pos());
    // The cursor is in viewport coordinates, so it is compared with the untranslated rectangle.
    // The pressed shade depends on leftDown_, which the mouse handlers keep.
    if (AddButtonRect().contains(cursor) && viewport()->underMouse()) {
        p.setPen(QPen(QColor(122, 122, 122), 2));
        p.drawRect(button);
        p.fillRect(button.adjusted(1, 1, -2, -2),
                   leftDown_ ? QColor(153, 153, 153) : QColor(204, 204, 204));
    } else {
        p.fillRect(button, QColor(204, 204, 204));
    }
    p.setPen(Qt::black);
    p.drawText(button, Qt::AlignCenter | Qt::TextSingleLine, T::kAddNodeButton.toString());

    // Slaves.
    const QPen faultPen(QColor(255, 0, 0), 2);
    for (int i = 0; i < net->SlaveCount(); ++i) {
        const Node* slave = net->GetSlave(i);
        if (slave->selected) DrawSelection(p, SlaveSelectionRect(i));
        // A line fault shows in red only while online; offline the line is black whatever the flag
        // still holds.
        p.setPen(online && slave->lineFault ? faultPen : QPen(Qt::black, 1));
        p.drawLine(SlaveDropLine(i));
        DrawIcon(p, net->GetSlaveEntry(i, devLib), SlaveIconPos(i));
        p.setPen(Qt::black);
        const int nameWidth = p.fontMetrics().horizontalAdvance(slave->name);
        // Centres the name with a margin of 1 on each side: centre 200 and width 41 give a left
        // edge of 179 and a width of 43.
        p.drawText(
            QRect(SlaveNameCenterX(i) - nameWidth / 2 - 1, kSlaveNameY, nameWidth + 2, h + 4),
            Qt::AlignLeft | Qt::AlignTop, slave->name);
        if (online) {
            p.setPen(faultPen);
            for (const QLine& line : StateMarkLines(i, slave->stateMark))
                p.drawLine(line);
        }
        p.setPen(Qt::black);
        p.drawText(QRect(SlaveStationPos(i, h), QSize(40, h + 4)), Qt::AlignLeft | Qt::AlignTop,
                   QString::number(slave->station));
    }
}

// The network gets the viewport's size, without the scroll bars, because its page size has to
// match the area painted.
void CViewQZCanTop::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (CNetQZCAN* net = Network()) {
        net->OnSize(viewport()->width(), viewport()->height());
        SyncScrollBars();
    }
}

// A click on empty ground keeps the selection, and a click on the node already selected does not
// run the selection hooks again.
void CViewQZCanTop::SelectAt(QPoint pos) {
    CNetQZCAN* net = Network();
    if (!net) return;
    Node* node = net->HitTest(pos);
    if (node && node != net->GetSelectedNode()) {
        net->SelectNode(node, hooks_);
        viewport()->update();
    }
}

void CViewQZCanTop::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton) leftDown_ = true;
    // The right button selects too, so the menu opened on its release works on the node under the
    // cursor.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        viewport()->update(AddButtonRepaintRect());
        SelectAt(pos);
    }
}

void CViewQZCanTop::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // The flag is cleared and the repaint requested before AddNode, which may open a dialog
        // and return much later.
        leftDown_ = false;
        viewport()->update(AddButtonRepaintRect());
        if (AddButtonRect().contains(pos)) AddNode();
    } else if (event->button() == Qt::RightButton) {
        ShowContextMenu(event->globalPosition().toPoint());
    }
}

// A double click on empty ground adds a node. The add button is left out because the releases of
// the same double click already reach AddNode.
void CViewQZCanTop::mouseDoubleClickEvent(QMouseEvent* event) {
    CNetQZCAN* net = Network();
    if (!net || event->button() != Qt::LeftButton) return;
    const QPoint pos = event->position().toPoint();
    if (net->HitTest(pos))
        SelectAt(pos);
    else if (!AddButtonRect().contains(pos))
        AddNode();
}

void CViewQZCanTop::mouseMoveEvent(QMouseEvent*) {
    viewport()->update(AddButtonRepaintRect());
}

void CViewQZCanTop::wheelEvent(QWheelEvent* event) {
    if (CNetQZCAN* net = Network()) {
        // The base class is not called: the wheel step is worked out on the network's scroll
        // state, and the bars are then set from it.
        net->scroll = Wheel(net->scroll, event->angleDelta().y());
        SyncScrollBars();
        viewport()->update();
    }
    event->accept();
}

// Returning false makes Qt pass Tab and Backtab on to keyPressEvent.
bool CViewQZCanTop::focusNextPrevChild(bool) {
    return false;  // Tab moves the node selection
}

void CViewQZCanTop::keyPressEvent(QKeyEvent* event) {
    CNetQZCAN* net = Network();
    if (!net) return;
    switch (event->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Right:
        case Qt::Key_Down:
            net->SelectNext(hooks_);
            break;
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Backtab:
            net->SelectPrevious(hooks_);
            break;
        default:
            // Other keys go to the base class and skip the bar update and repaint below.
            QAbstractScrollArea::keyPressEvent(event);
            return;
    }
    SyncScrollBars();
    viewport()->update();
}

void CViewQZCanTop::ShowContextMenu(QPoint globalPos) {
    QMenu menu(this);
    QAction* add = menu.addAction(T::kAddNodeCommand.toString(), this, [this] { AddNode(); });
    menu.addSeparator();
    QAction* del = menu.addAction(T::kDeleteCommand.toString(), this, [this] { DeleteNodes(); });
    menu.addSeparator();
    QAction* cut = menu.addAction(T::kCutCommand.toString(), this, [this] { CutNodes(); });
    QAction* copy = menu.addAction(T::kCopyCommand.toString(), this, [this] { CopyNodes(); });
    QAction* paste = menu.addAction(T::kPasteCommand.toString(), this, [this] { PasteNodes(); });
    // The states are set once, before exec runs its own event loop. The commands therefore fetch
    // the network again when they are chosen.
    add->setEnabled(CanAddNode());
    del->setEnabled(CanCutOrDelete());
    cut->setEnabled(CanCutOrDelete());
    copy->setEnabled(CanCopy());
    paste->setEnabled(CanPaste());
    menu.exec(globalPos);
}

// --- edit commands

bool CViewQZCanTop::CanCopy() const {
    const CNetQZCAN* net = Network();
    return net && !net->IsMaster(net->GetSelectedNode());
}

// Copying changes nothing in the network and is allowed online; cutting and deleting need offline
// mode as well.
bool CViewQZCanTop::CanCutOrDelete() const {
    return CanCopy() && !IsOnlineMode();
}

// Looks only at the clipboard's format; the content is checked in PasteNodes.
bool CViewQZCanTop::CanPaste() const {
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    return Network() && mime && mime->hasFormat(QZCanNodeClipboard::MimeType()) && !IsOnlineMode();
}

// Shared end of the edit commands. The modified mark and the message are independent, so a result
// can carry either, both or neither, and a callback that is not set is skipped.
void CViewQZCanTop::Finish(const CNetQZCAN::EditResult& result) {
    if (result.modified && context_.markModified) context_.markModified();
    if (!result.message.isEmpty() && context_.showMessage) context_.showMessage(result.message);
    SyncScrollBars();
    viewport()->update();
}

// Passed to the network as a callback for cutting and deleting. The comment is removed before the
// refresh, so the tables of that device kind show the new state.
void CViewQZCanTop::RemoveComment(const CMem& device) const {
    if (!context_.deviceTables) return;
    DeviceTableViews& tables = context_.deviceTables();
    if (tables.Access().comments) tables.Access().comments().RemoveComment(device);
    tables.RefreshCommentsOfKind(device.GetKind());
}

void CViewQZCanTop::AddNode() {
    CNetQZCAN* net = Network();
    if (!net) return;
    const CDevLib& devLib = context_.devLib();
    QString message;
    // Asked before the chooser opens, so the user does not pick a device that cannot be added.
    if (!net->CanAddNode(IsOnlineMode(), devLib, &message)) {
        if (!message.isEmpty() && context_.showMessage) context_.showMessage(message);
        return;
    }
    const QString name = context_.chooseDevice ? context_.chooseDevice(this) : QString();
    // An empty name ends the command without a message, as happens when no chooser is set.
    if (name.isEmpty()) return;
    net = Network();  // the dialog ran an event loop
    if (!net) return;
    // The online mode is read again, as it may have changed while the dialog was open.
    Finish(net->AddNode(name, IsOnlineMode(), devLib, hooks_));
}

void CViewQZCanTop::CopyNodes() {
    CNetQZCAN* net = Network();
    if (!net) return;
    const QByteArray payload = net->CopyNodes();
    // An empty payload leaves the clipboard's present content alone. Otherwise setMimeData takes
    // ownership of the object, so it must not be deleted here.
    if (payload.isEmpty()) return;
    auto* mime = new QMimeData;
    mime->setData(QZCanNodeClipboard::MimeType(), payload);
    QApplication::clipboard()->setMimeData(mime);
}

void CViewQZCanTop::CutNodes() {
    CNetQZCAN* net = Network();
    if (!net) return;
    // The online mode is handed to the network instead of being tested here. The clipboard is
    // filled only if the result carries data, while Finish runs in either case.
    const auto result = net->CutNodes(
        IsOnlineMode(), [this](const CMem& device) { RemoveComment(device); }, hooks_);
    if (!result.clipboard.isEmpty()) {
        auto* mime = new QMimeData;
        mime->setData(QZCanNodeClipboard::MimeType(), result.clipboard);
        QApplication::clipboard()->setMimeData(mime);
    }
    Finish(result);
}

void CViewQZCanTop::DeleteNodes() {
    CNetQZCAN* net = Network();
    if (!net || !CanCutOrDelete()) return;
    Finish(net->DeleteNodes([this](const CMem& device) { RemoveComment(device); }, hooks_));
}

void CViewQZCanTop::PasteNodes() {
    CNetQZCAN* net = Network();
    if (!net) return;
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    // The checks go from cheap to specific: the format first, then the payload against the device
    // library, and only then the network. A failure at either check leaves the network untouched.
    if (!mime || !mime->hasFormat(QZCanNodeClipboard::MimeType())) {
        if (context_.showMessage) context_.showMessage(T::kClipboardNoData.toString());
        return;
    }
    const QByteArray payload = mime->data(QZCanNodeClipboard::MimeType());
    QString message;
    if (!QZCanNodeClipboard::CheckPayload(payload, context_.devLib(), &message)) {
        if (context_.showMessage) context_.showMessage(message);
        return;
    }
    Finish(net->PasteNodes(payload, IsOnlineMode(), context_.devLib(), hooks_));
}
