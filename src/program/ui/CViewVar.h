#pragma once

#include <QTableWidget>

#include "common/ProjectItemCode.h"
#include "common/ui/DeferredPane.h"
#include "program/VarRecord.h"
#include "program/ui/ProgramViewAccess.h"
#include "shell/CommandGating.h"

class CProgram;
class CVarList;
class QComboBox;
class QLineEdit;

// The local-variable pane of a program window (instruction list or ladder
// diagram): name, class, type, monitored value and comment of every local
// variable, edited in place, with add, delete, the clipboard under our own
// format, undo, redo and the variable-comment file. After every change the
// pane reloads and a main program's table is copied into every main program.
class CViewVar : public QTableWidget {
    Q_OBJECT
public:
    enum Column { kColName = 0, kColClass, kColType, kColValue, kColComment, kColumnCount };

    CViewVar(ProjectItemCode itemCode, ProgramViewAccess access, QWidget* parent = nullptr);
    ~CViewVar() override;

    ProjectItemCode ItemCode() const { return itemCode_; }
    CProgram* GetProgram() const;
    // The share of a program window's height the pane starts with: 15 % for
    // a function block, none for main and interrupt programs.
    static double StartShare(ProjectItemCode itemCode);
    // What a layout reads of every variable pane (one measured once).
    static const DeferredPane::Shape& PaneShape();

    void Reload();
    // The visible rows become the variable table's monitored rows; in online
    // mode a fresh poll follows unless `refresh` is false.
    void PublishVisibleRange(bool refresh = true);
    void ShowValue(int row);
    void ClearValues();
    // Scrolls variable `row` into view and selects it (a find hit or diagnostic).
    void ShowRow(int row);

    // Commands of the pane; refused in online mode except select all and the
    // comment file.
    void OnAddVar(VarClass varClass);
    void OnEditCopy();
    void OnEditCut();
    void OnEditDelete();
    void OnEditPaste();
    void OnEditUndo();
    void OnEditRedo();
    void OnSelectAll();
    void OnExportComments();
    void OnImportComments();
    // The comment file once a path is chosen; false after a message.
    bool ExportComments(const QString& path);
    bool ImportComments(const QString& path);

    // In-place editing of a cell (double click).
    void OnBeginEdit(int row, int column);
    void EndTextEdit();
    void EndComboEdit();
    QLineEdit* InPlaceEdit() const { return edit_; }
    QComboBox* InPlaceCombo() const { return combo_; }
    bool IsInPlaceEditorOpen() const;

    bool QueryCommand(int commandId, CommandState* state) const;
    bool ExecuteCommand(int commandId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool IsOnline() const;
    bool IsFunctionBlock() const;
    QList<int> SelectedRows() const;
    // Reload, the main programs' copy and the modified flag after a change.
    void AfterChange();
    void HideEditors();

    ProjectItemCode itemCode_;
    ProgramViewAccess access_;
    QLineEdit* edit_;
    QComboBox* combo_;
    int editRow_ = -1;
    int editColumn_ = -1;
};
