#pragma once

#include <QDialog>

#include "app/CDlgPrjProperty.h"
#include "model/DevTypeInfo.h"
#include "project/ProjectInfo.h"

class CDevLib;
class ModelSelection;
class QLineEdit;
class QPlainTextEdit;

// "新建 项目": names a new project and chooses its controller model; "属性"
// opens the project properties for the new project. After OK the caller
// takes Model() and Info() into the project.
class CDlgNewPrj : public QDialog {
    Q_OBJECT
public:
    CDlgNewPrj(const CDevLib& lib, const DevTypeInfo& model, const ProjectInfo& info,
               QWidget* parent = nullptr);

    const DevTypeInfo& Model() const { return model_; }
    const ProjectInfo& Info() const { return info_; }

    void accept() override;

    QLineEdit* NameEdit() const { return name_; }
    QPlainTextEdit* Description() const { return description_; }
    // Selects a catalogue entry as the model (as if chosen in the combos).
    void SelectModel(int catalogueIndex);

private:
    void TakeSelectedModel();
    void OnProperties();

    const CDevLib& lib_;
    DevTypeInfo model_;
    ProjectInfo info_;
    ModelSelection* models_ = nullptr;
    QLineEdit* name_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
};
