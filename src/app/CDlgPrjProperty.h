#pragma once

#include <QDialog>
#include <functional>

#include "project/ProjectPropertiesForm.h"

class CDevLib;
class ModelSelection;
class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QWidget;

// What the project-properties dialog needs to know of the program's state.
struct ProjectPropertiesContext {
    bool projectOpen = false;
    bool operationRunning = false;  // a communication operation runs
    bool onlineMode = false;
    // Saves the project (File > Save) and returns its path afterwards; empty
    // when it has none. Used when auto-save is switched on for a project that
    // has no path yet.
    std::function<QString()> saveProject;
};

// "项目属性": shows and edits the project information, and is the place where
// the project password is set, changed, or given to unlock the project.
class CDlgPrjProperty : public QDialog {
    Q_OBJECT
public:
    CDlgPrjProperty(const CDevLib& lib, const ProjectPropertyValues& values,
                    const ProjectPropertiesContext& context, QWidget* parent = nullptr);

    // The values after OK.
    const ProjectPropertyValues& Values() const { return form_.Values(); }

    void accept() override;

    // For the tests.
    QLineEdit* NameEdit() const { return name_; }
    QLineEdit* PasswordEdit() const { return password_; }
    QLineEdit* ConfirmationEdit() const { return confirmation_; }
    QLineEdit* VerificationEdit() const { return verification_; }
    QPushButton* VerifyButton() const { return verify_; }
    QCheckBox* AutoSaveBox() const { return autoSave_; }
    QSpinBox* IntervalBox() const { return interval_; }
    QPushButton* OkButton() const;
    QWidget* VerificationGroup() const { return verificationGroup_; }
    QWidget* PasswordGroup() const { return passwordGroup_; }

private:
    void Collect();
    void ArrangeControls();
    void OnAutoSaveClicked(bool checked);
    void OnVerify();
    void Refuse(const FormRefusal& refusal);

    ProjectPropertiesForm form_;
    ProjectPropertiesContext context_;
    ModelSelection* models_ = nullptr;
    QLineEdit* name_ = nullptr;
    QSpinBox* major_ = nullptr;
    QSpinBox* minor_ = nullptr;
    QLabel* versionText_ = nullptr;
    QLineEdit* company_ = nullptr;
    QLineEdit* designer_ = nullptr;
    QPlainTextEdit* comment_ = nullptr;
    QLineEdit* storage_ = nullptr;
    QCheckBox* autoSave_ = nullptr;
    QLabel* intervalLabel_ = nullptr;
    QSpinBox* interval_ = nullptr;
    QWidget* passwordGroup_ = nullptr;
    QLineEdit* password_ = nullptr;
    QLineEdit* confirmation_ = nullptr;
    QCheckBox* compileWhileLocked_ = nullptr;
    QWidget* verificationGroup_ = nullptr;
    QLineEdit* verification_ = nullptr;
    QPushButton* verify_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};
