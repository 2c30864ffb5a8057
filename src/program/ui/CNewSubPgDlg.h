/*
 * Fixes the element kind to FunctionBlock and leaves the rest to NewElementDlg.
 */
#pragma once

#include "program/ui/NewElementDlg.h"

// The function-block dialog: "新建功能块".
class CNewSubPgDlg : public NewElementDlg {
    Q_OBJECT
public:
    explicit CNewSubPgDlg(QWidget* parent = nullptr)
        : NewElementDlg(NewElementKind::FunctionBlock, parent) {}
};
