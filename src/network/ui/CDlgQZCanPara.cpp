/*
 * Shows the parameters of the selected slave, or of every slave under the master, as a tree and
 * lets the user choose the ND mapping of a parameter. Tree items carry the address of their
 * NodeParam, which ParamOf checks against the network before each use. OpenNdEditor lays one
 * shared combo box over the clicked row, and ApplyNdChoice writes the choice back and refreshes
 * the column and the SDO page. The header row edits station and offline action. Help texts are
 * painted over the free area right of the columns by PaintOverlay.
 */
#include "network/ui/CDlgQZCanPara.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "devtables/CMemCom.h"
#include "devtables/ui/DeviceTableViews.h"
#include "model/CDevLib.h"
#include "model/CMem.h"
#include "model/DevTypeInfo.h"
#include "network/CANNode.h"
#include "network/CNetQZCAN.h"
#include "network/NetworkTexts.h"
#include "network/QZCanNodePage.h"
#include "network/ui/CDlgQZCanSDO.h"
#include "network/ui/CViewQZCanCfg.h"
#include "network/ui/CViewQZCanTop.h"

namespace T = NetworkTexts;

namespace {

// The role under which column 0 holds the address of the item's NodeParam as a quintptr. The slave
// rows in the master's view don't set it and so read as null.
constexpr int kParamRole = Qt::UserRole;
// The columns' widths as the page opens.
constexpr int kParamColumnWidth = 350;
constexpr int kNdColumnWidth = 150;
// The refresh hint begins this far right of column 1 and wraps at the
// viewport's right edge.
constexpr int kHintGap = 10;
// Measuring and drawing must use the same flags, or the computed height wouldn't fit the wrapped
// text.
constexpr int kHintFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// The height of the refresh hint wrapped to `width`.
int HintHeight(int width) {
    // The box is made far taller than any text, so only the width limits the layout. A width below
    // 1 is raised to 1, as a narrow viewport can give zero or less.
    return QFontMetrics(CDlgQZCanPara::NdHintFont())
        .boundingRect(QRect(0, 0, std::max(1, width), 1 << 20), kHintFlags,
                      T::kNdRefreshHint.toString())
        .height();
}

// The width the hint gets at the page's smallest size: about a third of its
// one-line width, so that it wraps to three or four lines.
int HintMinimumWidth() {
    // The added line height is slack for lines that break at a word before they are full. A
    // one-line width of 600 and a height of 18 give 600 / 3 + 18 = 218 pixels.
    const QFontMetrics metrics(CDlgQZCanPara::NdHintFont());
    return metrics.horizontalAdvance(T::kNdRefreshHint.toString()) / 3 + metrics.height();
}

// The values a servo drive reports in its status parameters, drawn beside
// the tree of a servo axis module.
const char16_t* const kServoHelp[] = {
    u"运行模式: 0 位置模式, 1 速度模式, 2 转矩模式",
    u"",
    u"运行状态位:",
    u"  bit0 停止",
    u"  bit1 正转运行中",
    u"  bit2 反转运行中",
    u"  bit3 故障中",
    u"  bit4 安全开关闭合",
    u"  bit5 速度模式: 转矩到达",
    u"  bit6 速度模式: 锁轴有效",
    u"  bit7 转矩模式: 速度到达",
    u"  bit8 转矩模式: 锁轴有效",
    u"",
    u"位置模式状态位:",
    u"  bit0 正向限位警告",
    u"  bit1 反向限位警告",
    u"  bit2 回原点完成",
    u"  bit3 定位完成",
    u"  bit4 转矩到达",
    u"  bit5 伺服已使能",
    u"  bit6 允许外部机械制动",
    u"  bit7 回原点中",
    u"  bit8 机械原点已设置",
    u"  bit9 正向限位已设置",
    u"  bit10 反向限位已设置",
};

}  // namespace

// The inner tree: hides the chooser on wheel and scroll and paints the
// page's overlay over itself.
class CDlgQZCanPara::ParamTree : public QTreeWidget {
public:
    explicit ParamTree(CDlgQZCanPara& page) : QTreeWidget(&page), page_(page) {}

    // Room for the two columns and, beside them, the refresh hint wrapped
    // whole, with the vertical scroll bar shown.
    QSize minimumSizeHint() const override {
        const int frame = 2 * frameWidth();
        // The columns and the gap take 350 + 150 + 10 = 510 pixels; hint, frame and scroll bar
        // come on top.
        const int width = kParamColumnWidth + kNdColumnWidth + kHintGap + HintMinimumWidth() +
                          frame + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        const int height = header()->sizeHint().height() + HintHeight(HintMinimumWidth()) + frame;
        return QTreeWidget::minimumSizeHint().expandedTo(QSize(width, height));
    }

protected:
    // The tree paints first, so the overlay lies above its rows. The painter works on the
    // viewport, the surface this paint event is for.
    void paintEvent(QPaintEvent* event) override {
        QTreeWidget::paintEvent(event);
        QPainter painter(viewport());
        page_.PaintOverlay(painter);
    }
    // Hides the chooser even when the tree is already at its end and the wheel moves nothing.
    void wheelEvent(QWheelEvent* event) override {
        page_.HideNdEditor();
        QTreeWidget::wheelEvent(event);
    }
    // The chooser was placed for one row's position, so a vertical scroll would leave it beside
    // the wrong parameter. The full update is needed because scrolling shifts pixels already
    // painted, and the overlay doesn't move along with the rows.
    void scrollContentsBy(int dx, int dy) override {
        if (dy != 0) page_.HideNdEditor();
        QTreeWidget::scrollContentsBy(dx, dy);
        viewport()->update();
    }

private:
    CDlgQZCanPara& page_;
};

CDlgQZCanPara::CDlgQZCanPara(CViewQZCanCfg& view, QWidget* parent) : QWidget(parent), view_(view) {
    header_ = new QWidget(this);
    station_ = new QComboBox(header_);
    // Stations 1 to 31 in order, so an entry's index is the station less 1. UpdateLayout and
    // OnStationChanged rely on this.
    for (int s = 1; s <= 31; ++s)
        station_->addItem(QString::number(s));
    offline_ = new QComboBox(header_);
    // The order matters: the index, 0 for error and 1 for warning, is stored as the node's
    // offlineAction.
    offline_->addItems({T::kOfflineError.toString(), T::kOfflineWarn.toString()});
    note_ = new QLabel(T::kNdNote.toString(), header_);
    auto* row = new QHBoxLayout(header_);
    row->setContentsMargins(6, 4, 6, 4);
    row->addWidget(new QLabel(T::kStationLabel.toString(), header_));
    row->addWidget(station_);
    row->addSpacing(12);
    row->addWidget(new QLabel(T::kOfflineLabel.toString(), header_));
    row->addWidget(offline_);
    row->addSpacing(12);
    row->addWidget(note_);
    row->addStretch(1);

    tree_ = new ParamTree(*this);
    tree_->setColumnCount(2);
    tree_->setHeaderLabels({T::kParamColumn.toString(), T::kNdColumn.toString()});
    tree_->header()->resizeSection(0, kParamColumnWidth);
    tree_->header()->resizeSection(1, kNdColumnWidth);
    // Without this, column 1 would stretch to the right edge and leave no free area for the hint
    // and the help table.
    tree_->header()->setStretchLastSection(false);
    tree_->setRootIsDecorated(true);
    tree_->setAllColumnsShowFocus(true);
    tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree_->setIconSize(QSize(16, 16));

    // As a child of the viewport the chooser is placed in the same coordinates as the rows, and
    // focus inside it counts as focus inside the tree.
    chooser_ = new QComboBox(tree_->viewport());
    chooser_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header_);
    layout->addWidget(tree_, 1);

    // `activated` comes only from a choice by the user, so the setCurrentIndex calls that fill the
    // boxes don't run these handlers.
    connect(station_, &QComboBox::activated, this, [this](int index) { OnStationChanged(index); });
    connect(offline_, &QComboBox::activated, this,
            [this](int index) { OnOfflineActionChanged(index); });
    // Clearing and refilling the tree changes the current item too; filling_ keeps that from
    // opening the chooser.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (!filling_) OpenNdEditor(current);
    });
    // A click on the row that is already current raises no currentItemChanged, so this connection
    // reopens a chooser hidden before.
    connect(tree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { OpenNdEditor(item); });
    connect(chooser_, &QComboBox::activated, this,
            [this](int index) { ApplyNdChoice(chooser_->itemText(index)); });
    // The chooser's left edge and width are computed once, when it opens, from sections 0 and 1;
    // resizing either makes them stale.
    connect(tree_->header(), &QHeaderView::sectionResized, this, [this](int section) {
        if (section <= 1) HideNdEditor();
    });
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
}

// Call this after the selection or the online state has changed: it sets up the header row and
// builds the tree without a preselected parameter.
void CDlgQZCanPara::Refresh() {
    UpdateLayout();
    FillTree(nullptr);
}

void CDlgQZCanPara::UpdateLayout() {
    const CNetQZCAN* net = view_.GetNetwork();
    if (!net) return;
    const Node* node = net->GetSelectedNode();
    if (!node || net->IsMaster(node)) {
        header_->hide();
        return;
    }
    const auto* slave = static_cast<const CANNode*>(node);
    header_->show();
    const bool online = view_.IsOnlineMode();
    // Station 5 selects index 4.
    station_->setCurrentIndex(int(slave->station) - 1);
    station_->setEnabled(!slave->IsHandwheel() && !online);
    // An action above 1 has no entry, so the box is left blank instead of showing a wrong one.
    offline_->setCurrentIndex(slave->offlineAction <= 1 ? slave->offlineAction : -1);
    offline_->setEnabled(!online);
}

// Returns null for a missing item, a row without a parameter or an address that no slave holds any
// more. `node` is written only on success, so callers may use it only when the result is not null.
NodeParam* CDlgQZCanPara::ParamOf(QTreeWidgetItem* item, CANNode** node) const {
    CNetQZCAN* net = view_.GetNetwork();
    if (!item || !net) return nullptr;
    auto* param = reinterpret_cast<NodeParam*>(item->data(0, kParamRole).value<quintptr>());
    // The pointer is used only while a slave of the network still holds it.
    CANNode* owner = QZCanNodePage::SlaveOfParam(*net, param);
    if (!owner || !param) return nullptr;
    if (node) *node = owner;
    return param;
}

// Adds the node's entries under `parent`, or at the top level when it is null. Groups get their
// children one level down. `*selected` is written only when an entry's address equals `select`, so
// with a null `select` it stays untouched.
void CDlgQZCanPara::AddParams(QTreeWidgetItem* parent, CANNode& node, const NodeParam* select,
                              QTreeWidgetItem** selected) {
    const QIcon groupIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon paramIcon = style()->standardIcon(QStyle::SP_FileIcon);
    auto add = [&](QTreeWidgetItem* under, NodeParam& param, bool group) {
        auto* item = under ? new QTreeWidgetItem(under) : new QTreeWidgetItem(tree_);
        item->setText(0, param.name);
        item->setIcon(0, group ? groupIcon : paramIcon);
        item->setData(0, kParamRole, QVariant::fromValue(reinterpret_cast<quintptr>(&param)));
        if (&param == select) *selected = item;
        return item;
    };
    // The loops go by reference because each item keeps the entry's address; a copy would leave it
    // pointing at a temporary.
    for (NodeParam& param : node.params) {
        if (param.IsParameter()) {
            add(parent, param, false);
            continue;
        }
        QTreeWidgetItem* group = add(parent, param, true);
        for (NodeParam& child : param.children)
            add(group, child, false);
        group->setExpanded(true);
    }
}

// Rebuilds the whole tree. The chooser is closed first, as its row is about to vanish, and
// filling_ stays set until the current item is chosen, so that this selection doesn't open it
// again.
void CDlgQZCanPara::FillTree(const NodeParam* select) {
    HideNdEditor();
    filling_ = true;
    tree_->setUpdatesEnabled(false);
    tree_->clear();
    QTreeWidgetItem* selected = nullptr;
    if (CNetQZCAN* net = view_.GetNetwork()) {
        Node* node = net->GetSelectedNode();
        if (node && !net->IsMaster(node)) {
            // A selected slave shows its parameters at the top level; the master gets one root per
            // slave with the parameters below.
            AddParams(nullptr, *static_cast<CANNode*>(node), select, &selected);
        } else if (node) {
            const CDevLib& devLib = view_.Context().devLib();
            for (int i = 0; i < net->SlaveCount(); ++i) {
                CANNode* slave = net->GetCanSlave(i);
                auto* root = new QTreeWidgetItem(tree_);
                root->setText(0,
                              T::kMasterViewNode.toString().arg(slave->station).arg(slave->name));
                // A slave without an entry in the device library keeps its row, just without an
                // icon.
                if (const DevTypeInfo* entry = net->GetSlaveEntry(i, devLib))
                    root->setIcon(0, QIcon(entry->GetIconPath()));
                AddParams(root, *slave, select, &selected);
                root->setExpanded(true);
            }
        }
    }
    RefreshNdColumn();
    tree_->setUpdatesEnabled(true);
    if (selected) tree_->setCurrentItem(selected);
    filling_ = false;
}

void CDlgQZCanPara::RefreshNdColumn() {
    // The iterator walks all levels. Rows of slaves and groups, and parameters without a mapping,
    // get an empty text, which also clears one left from before.
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        CANNode* node = nullptr;
        const NodeParam* param = ParamOf(*it, &node);
        const bool mapped = param && param->IsParameter() && param->ndMapped;
        (*it)->setText(1, mapped ? QZCanNodePage::NdChoiceOf(*node, *param) : QString());
    }
}

// Hidden also while the page is not shown, so that it does not come back
// with the page over another node's tree.
void CDlgQZCanPara::HideNdEditor() {
    chooser_->hide();
    // With the parameter forgotten, a choice that still arrives does nothing in ApplyNdChoice.
    chooserParam_ = nullptr;
}

void CDlgQZCanPara::OnFocusChanged(QWidget* now) {
    // No focus at all: the window went to the background, and the focus
    // comes back to where it was.
    if (chooser_->isHidden() || !now) return;
    // The open list of the combo box is a window of its own and not inside the tree, so it needs
    // the second test; otherwise opening the list would hide the chooser.
    if (tree_->isAncestorOf(now) || chooser_->view()->window()->isAncestorOf(now)) return;
    HideNdEditor();
}

void CDlgQZCanPara::OpenNdEditor(QTreeWidgetItem* item) {
    if (!item || view_.IsOnlineMode()) return;
    // With the focus in the tree, a later move to another control is reported to OnFocusChanged,
    // which then hides the chooser.
    tree_->setFocus();
    CANNode* node = nullptr;
    NodeParam* param = ParamOf(item, &node);
    // Groups, slave rows and parameters with a fixed mapping can't be edited. Hiding here also
    // removes a chooser still open on the row left before.
    if (item->childCount() > 0 || !param || !param->IsParameter() || param->ndFixed) {
        HideNdEditor();
        return;
    }
    chooserParam_ = param;
    chooser_->clear();
    chooser_->addItems(QZCanNodePage::NdChoices(*node, *param));
    // Only top and height come from the item's rectangle; left and width are those of column 1. At
    // the opening widths and without horizontal scrolling that is 350 and 150.
    const QRect row = tree_->visualItemRect(item);
    const int left = tree_->header()->sectionViewportPosition(1);
    chooser_->setGeometry(left, row.top(), tree_->header()->sectionSize(1), row.height());
    // findText gives -1 when the present mapping is not among the choices, and the first entry is
    // then shown. Nothing is stored until the user picks an entry.
    chooser_->setCurrentIndex(
        std::max(0, chooser_->findText(QZCanNodePage::NdChoiceOf(*node, *param))));
    chooser_->show();
}

void CDlgQZCanPara::ApplyNdChoice(const QString& entry) {
    CNetQZCAN* net = view_.GetNetwork();
    NodeParam* param = chooserParam_;
    // The parameter is used only while a slave of the network still holds it.
    CANNode* node = net && param ? QZCanNodePage::SlaveOfParam(*net, param) : nullptr;
    if (!node || param->ndFixed) return;
    // The choice is tried on a copy, so a refused one leaves the node, its comments and the
    // modified mark untouched.
    NodeParam changed = *param;
    if (!QZCanNodePage::ApplyNdChoice(*node, changed, entry)) return;
    // Must run before the parameter is overwritten, while the node still has the old mapping whose
    // comments are to go. The assignment that follows keeps the parameter's address, so the tree
    // items and chooserParam_ stay valid.
    RemoveNdComments(*node);
    *param = changed;
    const NetworkEditContext& context = view_.Context();
    if (context.markModified) context.markModified();
    RefreshNdColumn();
    view_.SdoPage()->BuildMonitorTable();
}

void CDlgQZCanPara::OnStationChanged(int index) {
    CNetQZCAN* net = view_.GetNetwork();
    if (!net) return;
    Node* node = net->GetSelectedNode();
    if (!node || net->IsMaster(node)) return;
    auto* slave = static_cast<CANNode*>(node);
    // Index 4 is station 5. Picking the present station again also raises the signal; the test
    // below then leaves without marking the project modified.
    const quint32 station = quint32(index + 1);
    if (station == slave->station) return;
    const QString message = QZCanNodePage::CheckStation(*net, *slave, station);
    const NetworkEditContext& context = view_.Context();
    // A message means the station is refused: the node is unchanged, so the box is set back to the
    // station it still has.
    if (!message.isEmpty()) {
        if (context.showMessage) context.showMessage(message);
        station_->setCurrentIndex(int(slave->station) - 1);
        return;
    }
    if (context.markModified) context.markModified();
    // The order counts: the comments are removed while the node still has its old station, and the
    // node is sorted in again only once it has the new one.
    RemoveNdComments(*slave);
    slave->station = station;
    net->InsertSorted(*slave);
    CViewQZCanTop* top = view_.GetTopologyView();
    net->EnsureVisible(slave, nullptr);
    if (top) top->viewport()->update();
    view_.SdoPage()->BuildMonitorTable();
    // The tree is built anew after the change, without a preselected parameter, which also closes
    // the chooser.
    FillTree(nullptr);
}

// Both hooks are optional, and without either the comments are left as they are. The node names
// the devices concerned, and the callback removes the comment of each.
void CDlgQZCanPara::RemoveNdComments(const CANNode& node) const {
    const NetworkEditContext& context = view_.Context();
    if (!context.deviceTables) return;
    DeviceTableViews& tables = context.deviceTables();
    if (!tables.Access().comments) return;
    node.RemoveNdComments(
        [&tables](const CMem& device) { tables.Access().comments().RemoveComment(device); });
}

void CDlgQZCanPara::OnOfflineActionChanged(int index) {
    CNetQZCAN* net = view_.GetNetwork();
    if (!net || index < 0) return;
    Node* node = net->GetSelectedNode();
    if (!node || net->IsMaster(node)) return;
    // The index is stored as it is; a negative one, which the cast would turn into a large value,
    // has already been turned away.
    static_cast<CANNode*>(node)->offlineAction = quint8(index);
    if (view_.Context().markModified) view_.Context().markModified();
}

// Used both for measuring and for painting the hint; a change here also alters the tree's minimum
// size.
QFont CDlgQZCanPara::NdHintFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(15);
    return font;
}

QRect CDlgQZCanPara::NdHintRect() const {
    // With the opening widths, no horizontal scrolling and a viewport of 900 pixels, left is 510
    // and the width 390. The position follows the columns when they are resized or scrolled.
    const int left =
        tree_->header()->sectionViewportPosition(1) + tree_->header()->sectionSize(1) + kHintGap;
    const int width = std::max(1, tree_->viewport()->width() - left);
    return {left, 0, width, HintHeight(width)};
}

// Runs at the end of each paint of the tree. The master gets the hint, which stays at the top of
// the viewport, a servo axis gets the help table, and other nodes get nothing.
void CDlgQZCanPara::PaintOverlay(QPainter& painter) {
    const CNetQZCAN* net = view_.GetNetwork();
    if (!net) return;
    const Node* node = net->GetSelectedNode();
    const int right = tree_->header()->sectionViewportPosition(1) + tree_->header()->sectionSize(1);
    if (net->IsMaster(node)) {
        painter.setFont(NdHintFont());
        painter.setPen(Qt::black);
        painter.drawText(NdHintRect(), kHintFlags, T::kNdRefreshHint.toString());
        return;
    }
    if (!node || !static_cast<const CANNode*>(node)->IsServoAxis()) return;
    // The help table scrolls with the tree at 2.5 rows per scroll step.
    const int rowHeight = std::max(1, tree_->sizeHintForRow(0));
    // A scroll value of 4 with rows of 20 pixels moves the table up by 4 * 2.5 * 20 = 200 pixels.
    // This lets its lower end be reached although it is not part of the tree's content.
    const int offset = int(tree_->verticalScrollBar()->value() * 2.5 * rowHeight);
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect box(right + 30, -offset, 411, 530);
    painter.setPen(QColor(96, 96, 96));
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so the
    // reduced size keeps it within the 411 by 530 box.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    int y = box.top() + 8 + metrics.ascent();
    for (const char16_t* line : kServoHelp) {
        painter.drawText(QPoint(box.left() + 10, y), QString::fromUtf16(line));
        // Empty lines advance too, which makes the gaps between the blocks of the table.
        y += metrics.height() + 2;
    }
}
