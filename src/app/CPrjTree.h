#pragma once

#include <QIcon>
#include <QPersistentModelIndex>
#include <QTreeWidget>
#include <array>
#include <functional>
#include <memory>

#include "common/ProjectItemCode.h"
#include "program/ProgramKind.h"
#include "program/ui/ProgramDialogs.h"
#include "project/ProjectTreeNode.h"

class DeviceTableViews;
class ElementWindow;
class ProjectTreeProgramOps;

// What the project tree asks of the main window.
struct ProjectTreeHost {
    // Runs a main-window command (the project's properties).
    std::function<void(int commandId)> runCommand;
    // Prints one program, with preview.
    std::function<void(ProjectItemCode code)> printProgram;
    // The device-table windows, refreshed after a compile and an import.
    std::shared_ptr<DeviceTableViews> deviceTables;
    // The element window in front, or none.
    std::function<ElementWindow*()> activeWindow;
    // How the new-program and properties dialogs run (exec() when empty).
    RunElementDialog runDialog;
    // The compile and conversion work.
    std::shared_ptr<ProjectTreeProgramOps> programOps;
};

// The project tree in the project pane: the project branch with one node
// per element and the instruction-set branch of the model. Every node keeps
// its ProjectItemCode; double click opens the element's window (or inserts
// an instruction into the program editor in front), the context menu offers
// the element's commands.
class CPrjTree : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int kCodeRole = Qt::UserRole;

    explicit CPrjTree(QWidget* parent = nullptr);
    ~CPrjTree() override;

    void SetHost(ProjectTreeHost host);
    const ProjectTreeHost& Host() const { return host_; }

    // Rebuild a branch from the project and the model libraries.
    void BuildProjectTree();
    void BuildInstructionTree();
    // Refill one list from its element group.
    void FillProgramList(ProgramKind kind);
    void FillCncList();
    void FillCamList();
    void FillFbInstructions();
    // Deletes both branches (a closed project).
    void DeleteAllItems() { clear(); }

    // The node of a code; none when the tree has none.
    QTreeWidgetItem* ItemOf(ProjectItemCode code) const;
    static ProjectItemCode CodeOf(const QTreeWidgetItem* item);
    // The picture of a node's image index; one icon per picture, shared by
    // every node that shows it.
    QIcon Image(int index) const;

    // The tree's commands on the selected node (the context menu's entries).
    void ExecuteCommand(int commandId);
    // A double click on a node.
    void OnDoubleClick(QTreeWidgetItem* item);
    // The menu the node offers, filled and gated as it would be shown; none
    // for a node without a menu. The caller owns it.
    QMenu* CreateContextMenu(QTreeWidgetItem* item);
    // The info tip of a node: an instruction's help paragraph, else empty.
    QString InfoTip(const QTreeWidgetItem* item) const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void OnSelectionChanged();
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const ProjectTreeNode& node, int index = -1);
    void Refill(QTreeWidgetItem* item, const std::vector<ProjectTreeNode>& children);
    void AfterFunctionBlocksChanged();
    void OpenElement(ProjectItemCode code);

    void OnProperties(ProjectItemCode code);
    void OnNewProgram(ProjectItemCode code);
    void OnNewCam();
    void OnNewCnc();
    void OnDelete(ProjectItemCode code);
    void OnCompile(ProjectItemCode code);
    void OnConvert(ProjectItemCode code, bool toIl);
    void OnExport(ProjectItemCode code);
    void OnImport(ProjectItemCode code);
    void ImportProgram();

    ProjectTreeHost host_;
    // The node shown bold; it turns invalid when the node is deleted.
    QPersistentModelIndex selected_;
    // The node pictures, each read once.
    mutable std::array<QIcon, kTreeImageCount> images_;
};
