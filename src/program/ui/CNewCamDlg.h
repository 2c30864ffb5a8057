#pragma once

#include "program/ui/NewElementDlg.h"

// The cam dialog: "新建CAM", with the axis ranges.
class CNewCamDlg : public NewElementDlg {
    Q_OBJECT
public:
    explicit CNewCamDlg(QWidget* parent = nullptr) : NewElementDlg(NewElementKind::Cam, parent) {}
};
