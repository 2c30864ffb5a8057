/*
 * Connects the element dialogs with the groups that own the elements. Each function prepares a
 * dialog with the group's used numbers and the online state, runs it, and on OK turns the dialog's
 * fields into the settings the group takes. Creating or changing the element is left to the group,
 * and cancelling leaves the group as it was. The program functions serve three kinds through the
 * common base class, while the other two use their own dialog classes directly.
 */
#include "program/ui/ProgramDialogs.h"

#include "cnc/CCamGro.h"
#include "cnc/CCncGro.h"
#include "common/UiPrompts.h"
#include "program/CProGro.h"
#include "program/ProgramTexts.h"
#include "program/ui/CNewCamDlg.h"
#include "program/ui/CNewCncDlg.h"
#include "program/ui/CNewIntPgDlg.h"
#include "program/ui/CNewMpgDlg.h"
#include "program/ui/CNewSubPgDlg.h"

namespace {

// A supplied runner takes the place of exec, and its result is compared with QDialog::Accepted in
// the same way. The widgets are filled in exec, so a runner that does not call it finds them empty
// and has to work on the public fields.
int Run(NewElementDlg& dialog, const RunElementDialog& run) {
    return run ? run(dialog) : dialog.exec();
}

// Any kind other than a function block or an interrupt program is treated as a main program, as in
// DefaultName.
std::unique_ptr<NewElementDlg> DialogOf(ProgramKind kind, QWidget* parent) {
    switch (kind) {
        case PK_FUNCTION_BLOCK:
            return std::make_unique<CNewSubPgDlg>(parent);
        case PK_INTERRUPT:
            return std::make_unique<CNewIntPgDlg>(parent);
        default:
            return std::make_unique<CNewMpgDlg>(parent);
    }
}

QStringView DefaultName(ProgramKind kind) {
    switch (kind) {
        case PK_FUNCTION_BLOCK:
            return ProgramTexts::kFunctionBlockName;
        case PK_INTERRUPT:
            return ProgramTexts::kInterruptProgramName;
        default:
            return ProgramTexts::kMainProgramName;
    }
}

// Numbers are collected for one kind only, so a main program and a function block may have the
// same number without either being marked as taken.
QList<int> NumbersOf(const CProGro& group, ProgramKind kind) {
    QList<int> numbers;
    for (const auto& program : group.GetList(kind))
        numbers.append(program->number);
    return numbers;
}

}  // namespace

CProgram* NewProgramWithDialog(CProGro& group, ProgramKind kind, const CInsLib& insLib, bool online,
                               QWidget* parent, const RunElementDialog& run) {
    QString refusal;
    // Asked before the dialog opens, so the user does not fill in a form for a program that cannot
    // be created.
    if (!group.CanCreate(kind, &refusal)) {
        ThePrompts().Warn(refusal);
        return nullptr;
    }
    std::unique_ptr<NewElementDlg> dialog = DialogOf(kind, parent);
    dialog->name = DefaultName(kind).toString();
    dialog->taken = NumbersOf(group, kind);
    dialog->online = online;
    if (Run(*dialog, run) != QDialog::Accepted) return nullptr;

    NewProgramSettings settings;
    settings.name = dialog->name;
    settings.number = dialog->number;
    settings.language = dialog->language;
    settings.password = dialog->password;
    settings.comment = dialog->comment;
    settings.interruptEnabled = dialog->interruptEnabled ? 1 : 0;
    settings.timerPeriod = dialog->timerPeriod;
    settings.edge = quint8(dialog->edge);
    settings.priority = quint8(dialog->priority);
    CProgram* program = group.CreateProgram(kind, settings, insLib, &refusal);
    // A null result without a reason is passed on silently; the caller gets nullptr here just as
    // after a cancel.
    if (!program && !refusal.isEmpty()) ThePrompts().Warn(refusal);
    return program;
}

// Works on a copy of the properties, so the program stays untouched until the dialog is accepted.
// An unknown number or a cancel returns a default Change.
ProgramProperties::Change EditProgramPropertiesWithDialog(CProGro& group, int number,
                                                          ProgramKind kind, bool online,
                                                          QWidget* parent,
                                                          const RunElementDialog& run) {
    CProgram* program = group.GetProgram(number, kind);
    if (!program) return {};
    ProgramProperties properties = program->GetProperties();
    std::unique_ptr<NewElementDlg> dialog = DialogOf(kind, parent);
    dialog->newMode = false;
    dialog->name = properties.name;
    dialog->number = properties.number;
    // The list includes this program's own number, which the dialog still offers because newMode
    // is false.
    dialog->taken = NumbersOf(group, kind);
    dialog->comment = properties.comment;
    // A digest that is not empty makes the dialog open locked and ask for the password first.
    dialog->digest = properties.digest;
    dialog->password = properties.passwordText;
    dialog->unlocked = properties.unlocked;
    dialog->language = properties.language;
    dialog->online = online;
    dialog->interruptEnabled = properties.interruptEnabled != 0;
    dialog->priority = properties.priority;
    dialog->edge = properties.edge;
    dialog->timerPeriod = properties.timerPeriod;
    if (Run(*dialog, run) != QDialog::Accepted) return {};

    // The language is not read back, since the dialog disables its buttons in edit mode.
    properties.name = dialog->name;
    properties.number = dialog->number;
    properties.comment = dialog->comment;
    properties.unlocked = dialog->unlocked;
    // The verified password is the program's from now on: fields left as
    // they were then keep the digest, and emptied ones remove it.
    if (dialog->verified) program->protection.passwordText = dialog->verifiedPassword;
    properties.passwordText = dialog->password;
    properties.interruptEnabled = dialog->interruptEnabled ? 1 : 0;
    properties.priority = quint8(dialog->priority);
    properties.edge = quint8(dialog->edge);
    properties.timerPeriod = dialog->timerPeriod;
    // The number passed here is the one the program was found by; a newly chosen one travels
    // inside properties.
    return group.ApplyProperties(number, kind, properties);
}

CCnc* NewCncWithDialog(CCncGro& group, CncLineStores& stores, bool online, QWidget* parent,
                       const RunElementDialog& run) {
    CNewCncDlg dialog(parent);
    dialog.name = CNewCncDlg::kPresetName.toString();
    for (int i = 0; i < group.Count(); ++i)
        dialog.taken.append(int(group.At(i).number));
    dialog.online = online;
    if (Run(dialog, run) != QDialog::Accepted) return nullptr;
    // The group receives the number as the text of the selected entry, not as an integer, unlike
    // in the other functions here.
    return group.NewCnc({dialog.numberText, dialog.name, dialog.comment, dialog.password}, stores);
}

CCam* NewCamWithDialog(CCamGro& group, CamCurveStores& stores, bool online, QWidget* parent,
                       const RunElementDialog& run) {
    // No name is set here because the NewElementDlg constructor supplies one for the Cam kind.
    CNewCamDlg dialog(parent);
    for (size_t i = 0; i < group.Count(); ++i)
        dialog.taken.append(int(group.At(i).number));
    dialog.online = online;
    if (Run(dialog, run) != QDialog::Accepted) return nullptr;
    // After OK, dialog.cam carries the axis ranges only, so the name, number, comment and password
    // have to be added from the dialog's own fields before the group sees the values.
    CamDialogValues values = dialog.cam;
    values.name = dialog.name;
    values.number = dialog.number;
    values.comment = dialog.comment;
    values.password = dialog.password;
    return group.NewCam(values, stores);
}
