#pragma once

#include <QTreeWidget>

// The list of the completion popup. It never takes the focus: the keys of
// the window that showed the popup reach it through the shell's event filter.
class CAstTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit CAstTree(QWidget* parent = nullptr);

    // The first word of the selected item's text; empty without one.
    QString GetSelectedWord() const;
    // The selection changed since the help tooltip last showed.
    bool selectionChanged = false;

signals:
    // Escape, Left, Right, Page Up, Page Down, Home or End.
    void HideRequested();
    // Up, Down or Enter moved or confirmed the selection.
    void WordTaken();
    // A double-click chose an item.
    void ItemChosen();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
