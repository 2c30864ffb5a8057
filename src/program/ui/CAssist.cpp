/*
 * Shows the completion popup of the program editors: one shared window listing the model's
 * keywords together with a program's variables. FillFromLibraries replaces the shared keywords and
 * AddProgramVariables the popup's variables; neither touches the tree, which is rebuilt at the
 * next MatchWord or ShowAt. ShowAt selects the row matching the typed prefix and hands the focus
 * back to the owner, so typing goes on there. A choice in the tree is passed on through the Chosen
 * signal with that owner.
 */
#include "program/ui/CAssist.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QToolTip>

#include "model/CInsLib.h"
#include "model/CKeywordLib.h"
#include "program/ui/CAstTree.h"

namespace {

// A QPointer, because the popup is a child of some window and dies with it. The pointer then turns
// null and Instance makes a new popup, instead of returning a dangling one.
QPointer<CAssist>& ThePopup() {
    static QPointer<CAssist> popup;
    return popup;
}

CAssist::Host& TheHost() {
    static CAssist::Host host;
    return host;
}

// The keyword items of the model in use, shared by every popup made.
struct KeywordItems {
    QList<CompletionItems::Item> items;
    // Raised by each fill; a popup compares it with the generation it was last built from.
    qint64 generation = 0;
    bool filled = false;
};

KeywordItems& TheKeywordItems() {
    static KeywordItems items;
    return items;
}

QIcon ClassIcon(quint8 varClass) {
    static const char* const names[] = {"var-input", "var-output", "var-inout", "var-internal"};
    // The mask keeps the index inside the four names for a class value above 3.
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(names[varClass & 3])));
}

}  // namespace

// The host may be set before or after the popup exists: an existing popup is handed over here, a
// later one in Instance.
void CAssist::SetHost(Host host) {
    TheHost() = std::move(host);
    if (ThePopup() && TheHost()) TheHost()(ThePopup(), ThePopup()->tree_);
}

CAssist& CAssist::Instance(QWidget* owner) {
    if (!ThePopup()) {
        ThePopup() = new CAssist(owner ? owner->window() : nullptr);
        if (TheHost()) TheHost()(ThePopup(), ThePopup()->tree_);
    }
    return *ThePopup();
}

CAssist* CAssist::Existing() {
    return ThePopup();
}

void CAssist::FillFromLibraries(const CKeywordLib& keywords, const CInsLib& insLib) {
    KeywordItems& shared = TheKeywordItems();
    shared.items = CompletionItems::KeywordItems(keywords, insLib);
    ++shared.generation;
    shared.filled = true;
}

bool CAssist::IsFilled() {
    return TheKeywordItems().filled;
}

// The window flags and attributes keep the popup from taking the focus when shown, since the owner
// has to go on receiving the keys.
CAssist::CAssist(QWidget* parent)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("completionPopup"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Box);
    tree_ = new CAstTree(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(tree_);
    resize(320, 180);
    connect(tree_, &CAstTree::HideRequested, this, &CAssist::HidePopup);
    connect(tree_, &CAstTree::WordTaken, this, [this] { chosen_ = tree_->GetSelectedWord(); });
    connect(tree_, &CAstTree::ItemChosen, this, [this] { emit Chosen(owner_); });
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { ShowHelp(); });
}

void CAssist::AddProgramVariables(const QList<VarRecord>& vars) {
    variables_ = CompletionItems::VariableItems(vars);
    // Generations start at 0 and only rise, so -1 matches none and forces a rebuild even though
    // the keywords are unchanged.
    filledGeneration_ = -1;
}

// Does nothing while the tree is up to date, so it can be called for every typed word.
void CAssist::Rebuild() {
    const KeywordItems& shared = TheKeywordItems();
    if (filledGeneration_ == shared.generation) return;
    // `items_` and the tree rows must stay in the same order: the index found in `items_` is used
    // in ShowAt to pick the tree row.
    items_ = CompletionItems::SortItems(shared.items + variables_);
    tree_->clear();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(items_.size());
    for (const CompletionItems::Item& item : items_) {
        auto* row = new QTreeWidgetItem(QStringList{item.text});
        row->setData(0, Qt::UserRole, item.variable ? 1 : 0);
        if (item.variable) row->setIcon(0, ClassIcon(item.varClass));
        rows.append(row);
    }
    tree_->addTopLevelItems(rows);
    filledGeneration_ = shared.generation;
}

// Looks a word up without showing the popup; an empty string means no item matched.
QString CAssist::MatchWord(const QString& word) {
    Rebuild();
    const int index = CompletionItems::SelectByPrefix(items_, word);
    return index < 0 ? QString() : CompletionItems::FirstWord(items_[index].text);
}

bool CAssist::ShowAt(const QString& word, const QPoint& globalPos, QWidget* owner) {
    Rebuild();
    const int index = CompletionItems::SelectByPrefix(items_, word);
    // A word that matches nothing also closes a popup left open by the previous, shorter word.
    if (index < 0) {
        HidePopup();
        if (owner) owner->setFocus();
        return false;
    }
    QTreeWidgetItem* item = tree_->topLevelItem(index);
    tree_->setCurrentItem(item);
    tree_->scrollToItem(item, QAbstractItemView::PositionAtTop);
    // Owner and parent change only while the popup is hidden. Giving a widget a new parent hides
    // it, which would make an open popup flicker.
    if (!isVisible()) {
        owner_ = owner;
        // A window of the owner's own window, so that a modal dialog that
        // owns it does not block it and it stays above that dialog.
        if (owner && parentWidget() != owner->window()) setParent(owner->window(), windowFlags());
    }
    move(globalPos);
    show();
    // The call made by the selection change returns early while the popup is hidden, and for an
    // open popup it ran before the move. The help is therefore placed again here, at the final
    // position.
    ShowHelp();
    if (owner) owner->setFocus();
    return true;
}

void CAssist::HidePopup() {
    hide();
}

bool CAssist::event(QEvent* event) {
    // The popup never keeps the focus: where the platform activates it all
    // the same, the owner's window is made active again.
    if (event->type() == QEvent::WindowActivate && owner_ && owner_->window() != this) {
        owner_->activateWindow();
        owner_->setFocus();
    }
    return QFrame::event(event);
}

void CAssist::hideEvent(QHideEvent* event) {
    // The tooltip is a window of its own and would stay on screen after the popup is gone.
    QToolTip::hideText();
    helpText_.clear();
    QFrame::hideEvent(event);
}

void CAssist::ShowHelp() {
    if (!isVisible() || !helpSource_) return;
    const QTreeWidgetItem* item = tree_->currentItem();
    if (!item) return;
    helpText_ = helpSource_(tree_->GetSelectedWord());
    tree_->selectionChanged = false;
    if (helpText_.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    const QRect row = tree_->visualItemRect(item);
    // The help appears at the right end of the selected row, halfway down its height. Item
    // rectangles are in viewport coordinates, so the viewport does the mapping, not the tree.
    const QPoint at = tree_->viewport()->mapToGlobal(QPoint(row.right(), row.center().y()));
    QToolTip::showText(at, helpText_, tree_);
}
