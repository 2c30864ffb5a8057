#pragma once

#include <QDialog>

class CDevLib;
class ModelSelection;
struct DevTypeInfo;

// "变更机种": picks another controller model for the open project. In and
// out: the model's catalogue index.
class CDlgChgPlc : public QDialog {
    Q_OBJECT
public:
    CDlgChgPlc(const CDevLib& lib, const DevTypeInfo& current, QWidget* parent = nullptr);

    int SelectedIndex() const;
    ModelSelection* Models() const { return models_; }

private:
    ModelSelection* models_ = nullptr;
};
