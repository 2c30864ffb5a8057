/*
 * Fixes the element kind to MainProgram; the behaviour comes from NewElementDlg.
 */
#pragma once

#include "program/ui/NewElementDlg.h"

// The main-program dialog: "新建主程序".
class CNewMpgDlg : public NewElementDlg {
    Q_OBJECT
public:
    explicit CNewMpgDlg(QWidget* parent = nullptr)
        : NewElementDlg(NewElementKind::MainProgram, parent) {}
};
