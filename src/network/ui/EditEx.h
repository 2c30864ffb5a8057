#pragma once

#include <QColor>
#include <QLineEdit>

// A status field of the servo debug page: a read-only edit whose background
// shows a state. White gives the normal read-only look.
class EditEx : public QLineEdit {
public:
    explicit EditEx(QWidget* parent = nullptr);

    void SetBackColor(const QColor& color);
    QColor BackColor() const { return back_; }

private:
    QColor back_ = Qt::white;
};
