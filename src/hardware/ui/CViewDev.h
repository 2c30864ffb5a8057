#pragma once

#include <QWidget>
#include <functional>

#include "hardware/HwModuleListRules.h"
#include "hardware/ui/HwEditContext.h"

class QAction;
class QTableWidget;
class CSelModDlg;

// The upper pane of the hardware window: the controller and its expansion
// modules in bus order with the addresses each occupies, and the commands
// that add, remove and reorder modules. Every edit goes into the
// configuration and the list is rebuilt from it.
class CViewDev : public QWidget {
public:
    // `showPage` gets the newly selected row and the configuration's
    // selectedTab; `chooseModule` runs the selection dialog (tests replace it).
    CViewDev(const HwEditContext& context, std::function<void(qsizetype, int)> showPage,
             QWidget* parent = nullptr);

    // Rebuilds every row and selects `row`.
    void FillModuleRow(qsizetype row);
    qsizetype SelectedRow() const;

    void AddRightModule();
    void AddLeftModule();
    void DeleteModule();
    void MoveModuleUp();
    void MoveModuleDown();

    bool CanAdd() const;
    bool CanDelete() const;
    bool CanMoveUp() const;
    bool CanMoveDown() const;

    QTableWidget* List() const { return list_; }
    // Opens the selection dialog prepared by the caller; true on OK.
    std::function<bool(CSelModDlg&)> chooseModule;

private:
    void AddModule(HwModuleListRules::Side side);
    void ShowContextMenu(const QPoint& at);
    void Edited(qsizetype row);
    bool Online() const;

    HwEditContext context_;
    std::function<void(qsizetype, int)> showPage_;
    QTableWidget* list_;
    bool filling_ = false;
};
