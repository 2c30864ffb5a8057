#pragma once

#include <QWidget>

// The upper pane of a CANopen or motion network's window: the bus drawing of
// those kinds, which stays blank.
class CViewTopo : public QWidget {
public:
    explicit CViewTopo(QWidget* parent = nullptr) : QWidget(parent) {
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Base);
    }
};
