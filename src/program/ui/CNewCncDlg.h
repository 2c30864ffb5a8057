#pragma once

#include "program/ui/NewElementDlg.h"

// The CNC-program dialog: "新建CNC".
class CNewCncDlg : public NewElementDlg {
    Q_OBJECT
public:
    explicit CNewCncDlg(QWidget* parent = nullptr) : NewElementDlg(NewElementKind::Cnc, parent) {}

    // The name the dialog offers for a new program.
    static constexpr QStringView kPresetName = u"CNC";
};
