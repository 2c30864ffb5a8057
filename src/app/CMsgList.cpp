#include "app/CMsgList.h"

#include <QMouseEvent>

#include "output/OutputList.h"

CMsgList::CMsgList(OutputList& lines, QWidget* parent) : QListWidget(parent), lines_(lines) {
    setObjectName(QStringLiteral("outputList"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setUniformItemSizes(true);
    setIconSize(QSize(16, 16));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Selected lines white on blue, every other line black on white, whether
    // or not the list has the focus.
    QPalette colours = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Base, Qt::white);
        colours.setColor(group, QPalette::Text, Qt::black);
        colours.setColor(group, QPalette::Highlight, QColor(49, 106, 197));
        colours.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    setPalette(colours);

    for (int row = 0; row < lines_.Count(); ++row)
        OnLineAdded(row);
    connect(&lines_, &OutputList::LineAdded, this, &CMsgList::OnLineAdded);
    connect(&lines_, &OutputList::Cleared, this, &QListWidget::clear);
}

QIcon CMsgList::ImageIcon(quint32 image) {
    static const char* const files[] = {":/icons/output-plain.svg", ":/icons/output-error.svg",
                                        ":/icons/output-warning.svg", ":/icons/output-comment.svg",
                                        ":/icons/output-find.svg"};
    return QIcon(QString::fromLatin1(files[image < std::size(files) ? image : 0]));
}

void CMsgList::OnLineAdded(int row) {
    const OutputLine& line = lines_.Line(row);
    auto* item = new QListWidgetItem(ImageIcon(line.image), line.text);
    addItem(item);
    scrollToItem(item);
}

bool CMsgList::FollowSelected() {
    const QList<QListWidgetItem*> selected = selectedItems();
    if (selected.isEmpty() || !target_) return false;
    const int line = row(selected.first());
    if (line < 0 || line >= lines_.Count()) return false;
    const std::optional<MsgLocator>& locator = lines_.Line(line).locator;
    return locator && FollowLocator(*locator, *target_);
}

void CMsgList::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) FollowSelected();
}
