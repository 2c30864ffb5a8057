#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <optional>

#include "program/NewProgramRules.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The form shared by the five new-program dialogs: name, number, comment,
// password and, by kind, the language, the interrupt settings or the cam's
// axis ranges. The caller sets the fields, runs the dialog and reads the
// fields after OK; creating or changing the element is the caller's work.
class NewElementDlg : public QDialog {
    Q_OBJECT
public:
    NewElementDlg(NewElementKind kind, QWidget* parent);

    // --- set before exec(), read after OK ---
    bool newMode = true;
    QString digest;        // edit mode: cleared by a successful verification
    bool unlocked = true;  // edit mode: set by a successful verification
    bool verified = false;
    QString verifiedPassword;  // the password that verified
    QString name;
    // The numbers (interrupt sources) that existing elements use; in edit
    // mode `number` is the element's own and stays offered.
    QList<int> taken;
    int number = 0;
    QString numberText;  // after OK: the selected entry's text ("FB3", "7")
    QString comment;
    QString password;  // the typed password after OK (trimmed)
    qint32 language = 1;
    bool online = false;  // the link is in online mode: OK stays disabled
    // Interrupt programs.
    bool interruptEnabled = true;
    int priority = 0;
    int edge = 0;
    int timerPeriod = 5;
    // Cams: the axis ranges (whole numbers after OK); the name, number,
    // comment and password are the fields above.
    CamDialogValues cam;

    int exec() override;
    void accept() override;

    NewElementKind Kind() const { return kind_; }
    // For tests: the widgets by role.
    QLineEdit* NameEdit() const { return nameEdit_; }
    QComboBox* NumberCombo() const { return numberCombo_; }
    QLineEdit* PasswordEdit() const { return passwordEdit_; }
    QLineEdit* ConfirmEdit() const { return confirmEdit_; }
    QLineEdit* VerifyEdit() const { return verifyEdit_; }
    QPushButton* VerifyButton() const { return verifyButton_; }
    QPushButton* OkButton() const { return okButton_; }
    QLineEdit* TimerEdit() const { return timerEdit_; }
    QCheckBox* EnableCheck() const { return enableCheck_; }
    QComboBox* PriorityCombo() const { return priorityCombo_; }
    QRadioButton* RisingButton() const { return risingButton_; }
    QRadioButton* FallingButton() const { return fallingButton_; }
    QLineEdit* AxisEdit(int i) const { return axisEdits_[i]; }
    QList<QRadioButton*> LanguageButtons() const { return languageButtons_; }

public slots:
    void OnVerify();

private:
    void BuildForm();
    void FillNumbers();
    void ShowFields();
    void UpdateView();
    void OnSourceChanged();
    void Select(NewElementField field);
    bool IsProgram() const { return kind_ <= NewElementKind::InterruptProgram; }

    NewElementKind kind_;
    QLineEdit* nameEdit_ = nullptr;
    QLabel* numberLabel_ = nullptr;
    QComboBox* numberCombo_ = nullptr;
    QLineEdit* commentEdit_ = nullptr;
    QButtonGroup* languageGroup_ = nullptr;
    QList<QRadioButton*> languageButtons_;
    QLabel* passwordLabel_ = nullptr;
    QLineEdit* passwordEdit_ = nullptr;
    QLabel* confirmLabel_ = nullptr;
    QLineEdit* confirmEdit_ = nullptr;
    QLabel* verifyLabel_ = nullptr;
    QLineEdit* verifyEdit_ = nullptr;
    QPushButton* verifyButton_ = nullptr;
    QCheckBox* enableCheck_ = nullptr;
    QComboBox* priorityCombo_ = nullptr;
    QLabel* sourceLabel_ = nullptr;
    QLineEdit* pointEdit_ = nullptr;
    QLabel* edgeLabel_ = nullptr;
    QRadioButton* risingButton_ = nullptr;
    QRadioButton* fallingButton_ = nullptr;
    QLabel* timerLabel_ = nullptr;
    QLineEdit* timerEdit_ = nullptr;
    QLabel* counterLabel_ = nullptr;
    QLineEdit* counterEdit_ = nullptr;
    QLineEdit* axisEdits_[6] = {};
    QPushButton* okButton_ = nullptr;
};
