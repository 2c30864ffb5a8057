#pragma once

#include <QComboBox>
#include <QWheelEvent>

// A combo box that ignores the mouse wheel: turning the wheel over a page
// neither changes a selection nor scrolls the page.
class HwComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void wheelEvent(QWheelEvent* event) override { event->accept(); }
};
