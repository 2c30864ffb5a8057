#pragma once

#include "program/ui/NewElementDlg.h"

// The interrupt-program dialog: "新建中断程序", with the interrupt settings.
class CNewIntPgDlg : public NewElementDlg {
    Q_OBJECT
public:
    explicit CNewIntPgDlg(QWidget* parent = nullptr)
        : NewElementDlg(NewElementKind::InterruptProgram, parent) {}
};
