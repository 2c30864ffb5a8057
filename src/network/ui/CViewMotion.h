#pragma once

#include <QWidget>

// The lower pane of a motion network's window; it stays blank.
class CViewMotion : public QWidget {
public:
    explicit CViewMotion(QWidget* parent = nullptr) : QWidget(parent) {
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Base);
    }
};
