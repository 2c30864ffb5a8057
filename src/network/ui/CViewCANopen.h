#pragma once

#include <QWidget>

// The lower pane of a CANopen network's window; it stays blank.
class CViewCANopen : public QWidget {
public:
    explicit CViewCANopen(QWidget* parent = nullptr) : QWidget(parent) {
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Base);
    }
};
