#pragma once

#include <QDialog>

#include "shell/PrintPagination.h"

class QLineEdit;

// "页边距设置": the four print margins in millimetres, each 0 to 60.
class CDlgPageSetup : public QDialog {
    Q_OBJECT
public:
    explicit CDlgPageSetup(QWidget* parent = nullptr);

    // Set before exec(); after OK the values typed.
    PrintMargins margins;

    int exec() override;
    void accept() override;

    QLineEdit* Edit(int i) const { return edits_[i]; }  // left, right, top, bottom

private:
    QLineEdit* edits_[4] = {};
};
