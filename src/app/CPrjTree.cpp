#include "app/CPrjTree.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QHelpEvent>
#include <QMenu>
#include <QMessageBox>
#include <QStyledItemDelegate>
#include <QToolTip>

#include "app/CompileCommands.h"
#include "app/ProjectTreeProgramOps.h"
#include "comm/CComCom.h"
#include "common/ProductIdentity.h"
#include "common/UiPrompts.h"
#include "devtables/ui/DeviceTableFiles.h"
#include "devtables/ui/DeviceTableViews.h"
#include "hardware/HardwareTexts.h"
#include "model/CDevLib.h"
#include "model/CInsLib.h"
#include "network/CNetGro.h"
#include "network/CNetQZCAN.h"
#include "network/NetworkTexts.h"
#include "output/OutputList.h"
#include "program/CProGro.h"
#include "program/DeleteProgramAsk.h"
#include "program/ui/ProgramDialogs.h"
#include "project/CData.h"
#include "project/ProgramImport.h"
#include "project/ProjectTexts.h"
#include "project/ProjectTreeBuilder.h"
#include "project/ProjectTreeMenu.h"
#include "project/ProjectViews.h"
#include "project/ui/ElementWindow.h"
#include "shell/CommandId.h"

namespace {

const char* const kImageFiles[kTreeImageCount] = {
    "tree-project",
    "tree-network",
    "tree-hardware",
    "tree-cnc-list",
    "tree-cnc",
    "tree-cam-list",
    "tree-cam",
    "tree-comments",
    "tree-used",
    "tree-monitor",
    "tree-programs",
    "tree-main-programs",
    "tree-function-blocks",
    "tree-interrupts",
    "tree-il",
    "tree-ld",
    "tree-fbd",
    "tree-lang4",
    "tree-st",
    "tree-sfc",
    "tree-instruction-set",
    "tree-category",
    "tree-fb-category",
    "tree-locked",
    "tree-instruction",
};

// Rows as high as the text "ABCD" in the tree's font (at most 16) plus 6.
class TreeRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(qMin(option.fontMetrics.boundingRect(QStringLiteral("ABCD")).height(), 16) +
                       6);
        return size;
    }
};

bool IsInstruction(ProjectItemCode code) {
    const quint32 low = code & 0xFFFFu;
    return (code >> 28) == 2 && low >= 1 && low <= 0xFFFE;
}

QString MenuText(int command, ProjectItemCode code) {
    switch (command) {
        case kTreeProperties:
            return ItemCode::KindOf(code) == ItemCode::Kind::Program
                       ? ProjectTexts::kMenuProgramProperties.toString()
                       : ProjectTexts::kMenuProperties.toString();
        case kTreeNewProgram:
            return ProjectTexts::kMenuNewProgram.toString();
        case kTreeNewCam:
            return ProjectTexts::kMenuNewCam.toString();
        case kTreeNewCnc:
            return ProjectTexts::kMenuNewCnc.toString();
        case kTreeDelete:
            return ProjectTexts::kMenuDelete.toString();
        case kTreeCompile:
            return ProjectTexts::kMenuCompile.toString();
        case kTreePrint:
            return ProjectTexts::kMenuPrint.toString();
        case kTreeConvertToLd:
            return ProjectTexts::kMenuToLd.toString();
        case kTreeConvertToIl:
            return ProjectTexts::kMenuToIl.toString();
        case kTreeExport:
            return ProjectTexts::kMenuExport.toString();
        case kTreeImport:
            return ProjectTexts::kMenuImport.toString();
        default:
            return {};
    }
}

std::optional<ProgramKind> ListKindOf(ProjectItemCode code) {
    const std::optional<ItemCode::ProgramList> list = ItemCode::ProgramListOf(code);
    if (!list) return std::nullopt;
    return ProgramKind(int(*list));
}

bool IsOnline() {
    return TheComCom().IsOnlineMode();
}

QString AskFile(QWidget* parent, bool save, const QString& fileName, QStringView filter,
                QStringView suffix) {
    QFileDialog dialog(parent, QString(), fileName, filter.toString());
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(suffix.toString());
    if (save && !fileName.isEmpty()) dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

constexpr QStringView kProgramFilter = u"程序文件(*.pg)";

}  // namespace

CPrjTree::CPrjTree(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("projectTree"));
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setFrameShape(QFrame::StyledPanel);
    setIconSize(QSize(16, 16));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(false);
    setItemDelegate(new TreeRowDelegate(this));
    connect(this, &QTreeWidget::itemSelectionChanged, this, &CPrjTree::OnSelectionChanged);
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { OnDoubleClick(item); });
}

CPrjTree::~CPrjTree() = default;

void CPrjTree::SetHost(ProjectTreeHost host) {
    host_ = std::move(host);
}

QIcon CPrjTree::Image(int index) const {
    if (index < 0 || index >= kTreeImageCount) return {};
    QIcon& image = images_[size_t(index)];
    if (image.isNull())
        image = QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(kImageFiles[index])));
    return image;
}

ProjectItemCode CPrjTree::CodeOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, kCodeRole).toUInt() : 0;
}

QTreeWidgetItem* CPrjTree::ItemOf(ProjectItemCode code) const {
    for (QTreeWidgetItemIterator it(const_cast<CPrjTree*>(this)); *it; ++it)
        if (CodeOf(*it) == code) return *it;
    return nullptr;
}

QTreeWidgetItem* CPrjTree::AddNode(QTreeWidgetItem* parent, const ProjectTreeNode& node,
                                   int index) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, node.label);
    item->setIcon(0, Image(node.image));
    item->setData(0, kCodeRole, node.code);
    if (parent) {
        if (index < 0) index = parent->childCount();
        parent->insertChild(index, item);
    } else {
        if (index < 0) index = topLevelItemCount();
        insertTopLevelItem(index, item);
    }
    for (const ProjectTreeNode& child : node.children)
        AddNode(item, child);
    return item;
}

void CPrjTree::Refill(QTreeWidgetItem* item, const std::vector<ProjectTreeNode>& children) {
    if (!item) return;
    qDeleteAll(item->takeChildren());
    for (const ProjectTreeNode& child : children)
        AddNode(item, child);
    item->setExpanded(true);
}

void CPrjTree::BuildProjectTree() {
    delete ItemOf(ItemCode::kProject);
    const CData& data = TheData();
    QTreeWidgetItem* root =
        AddNode(nullptr, BuildProjectBranch(data, ReadProjectTreeModelFlags(data.model)), 0);
    root->setExpanded(true);
}

void CPrjTree::BuildInstructionTree() {
    delete ItemOf(ItemCode::kInstructionSet);
    const int index = ItemOf(ItemCode::kProject) ? 1 : 0;
    AddNode(nullptr, BuildInstructionBranch(TheInsLib()), index);
}

void CPrjTree::FillProgramList(ProgramKind kind) {
    Refill(ItemOf(ProgramListItemCode(kind)), BuildProgramListNodes(TheData(), kind));
}

void CPrjTree::FillCncList() {
    Refill(ItemOf(ItemCode::kCncList), BuildCncListNodes(TheData()));
}

void CPrjTree::FillCamList() {
    Refill(ItemOf(ItemCode::kCamList), BuildCamListNodes(TheData()));
}

void CPrjTree::FillFbInstructions() {
    const CInsLib& insLib = TheInsLib();
    const int last = int(insLib.Groups().size()) - 1;
    if (last < 0) return;
    QTreeWidgetItem* category = ItemOf(ItemCode::InstructionCategory(last));
    if (!category) return;
    const bool expanded = category->isExpanded();
    Refill(category, BuildFbInstructionNodes(insLib.Groups()[last], last));
    category->setExpanded(expanded);
}

void CPrjTree::OnSelectionChanged() {
    if (QTreeWidgetItem* previous = itemFromIndex(selected_)) {
        QFont font = previous->font(0);
        font.setBold(false);
        previous->setFont(0, font);
    }
    QTreeWidgetItem* current = currentItem();
    selected_ = QPersistentModelIndex(indexFromItem(current));
    if (current) {
        QFont font = current->font(0);
        font.setBold(true);
        current->setFont(0, font);
    }
}

QString CPrjTree::InfoTip(const QTreeWidgetItem* item) const {
    if (!item || !IsInstruction(CodeOf(item))) return {};
    return TheInsLib().GetInstructionComment(item->text(0));
}

bool CPrjTree::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        QTreeWidgetItem* item = itemAt(help->pos());
        const QString tip = InfoTip(item);
        if (tip.isEmpty()) {
            QToolTip::hideText();
        } else {
            const QRect rect = visualItemRect(item);
            const int textRight = rect.left() + iconSize().width() + 4 +
                                  fontMetrics().horizontalAdvance(item->text(0));
            QToolTip::showText(viewport()->mapToGlobal(QPoint(textRight, rect.top())),
                               tip.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")), this);
        }
        return true;
    }
    return QTreeWidget::viewportEvent(event);
}

// ---------------------------------------------------------------- menus

QMenu* CPrjTree::CreateContextMenu(QTreeWidgetItem* item) {
    const ProjectItemCode code = CodeOf(item);
    const std::optional<TreeMenu> tree = MenuForTreeNode(TheData(), code, IsOnline());
    if (!tree) return nullptr;
    auto* menu = new QMenu(this);
    QMenu* target = menu;
    for (int entry : TreePopupEntries(tree->popup)) {
        if (entry == kMenuSeparator) {
            target->addSeparator();
        } else if (entry == kMenuConvertBegin) {
            target = menu->addMenu(ProjectTexts::kMenuConvertLanguage.toString());
        } else if (entry == kMenuConvertEnd) {
            target = menu;
        } else {
            QAction* action = target->addAction(MenuText(entry, code));
            action->setData(entry);
            action->setEnabled(!tree->IsDisabled(entry));
        }
    }
    return menu;
}

void CPrjTree::contextMenuEvent(QContextMenuEvent* event) {
    QTreeWidgetItem* item = itemAt(viewport()->mapFromGlobal(event->globalPos()));
    if (!item) return;
    setCurrentItem(item);
    std::unique_ptr<QMenu> menu(CreateContextMenu(item));
    if (!menu) return;
    QAction* chosen = menu->exec(event->globalPos());
    if (chosen && chosen->data().isValid()) ExecuteCommand(chosen->data().toInt());
}

// ---------------------------------------------------------------- double click

void CPrjTree::OpenElement(ProjectItemCode code) {
    TheProjectViews().OpenElementView(code);
}

void CPrjTree::OnDoubleClick(QTreeWidgetItem* item) {
    const ProjectItemCode code = CodeOf(item);
    if ((code >> 28) == 1) {
        if (IsTreeElementLocked(TheData(), code)) {
            if (code == ItemCode::kProject || ItemCode::KindOf(code) == ItemCode::Kind::Program)
                OnProperties(code);
            return;
        }
        OpenElement(code);
        return;
    }
    // An instruction goes to the program editor in front; nothing in online mode.
    if (IsInstruction(code) && !IsOnline() && host_.activeWindow) {
        if (ElementWindow* window = host_.activeWindow())
            static_cast<void>(window->InsertInstruction(item->text(0)));
    }
}

// ---------------------------------------------------------------- commands

void CPrjTree::ExecuteCommand(int command) {
    const ProjectItemCode code = CodeOf(currentItem());
    switch (command) {
        case kTreeProperties:
            OnProperties(code);
            break;
        case kTreeNewProgram:
            OnNewProgram(code);
            break;
        case kTreeNewCam:
            OnNewCam();
            break;
        case kTreeNewCnc:
            OnNewCnc();
            break;
        case kTreeDelete:
            OnDelete(code);
            break;
        case kTreeCompile:
            OnCompile(code);
            break;
        case kTreePrint:
            if (ItemCode::KindOf(code) == ItemCode::Kind::Program && host_.printProgram)
                host_.printProgram(code);
            break;
        case kTreeConvertToLd:
        case kTreeConvertToIl:
            OnConvert(code, command == kTreeConvertToIl);
            break;
        case kTreeExport:
            OnExport(code);
            break;
        case kTreeImport:
            OnImport(code);
            break;
        default:
            break;
    }
}

// The function blocks changed: they are published again as instructions and
// the function-block category shows them.
void CPrjTree::AfterFunctionBlocksChanged() {
    TheData().ProGro().RegisterFBInstructions(TheInsLib());
    FillFbInstructions();
    viewport()->update();
}

void CPrjTree::OnProperties(ProjectItemCode code) {
    if (code == ItemCode::kProject) {
        if (host_.runCommand) host_.runCommand(kIdProjectProperties);
        if (QTreeWidgetItem* root = ItemOf(ItemCode::kProject))
            root->setText(0, TheData().projectInfo.name);
        return;
    }
    CData& data = TheData();
    const CProgram* program = data.ProGro().GetProgramByCode(code);
    if (!program) return;
    const ProgramKind kind = program->GetKind();
    const ProgramProperties::Change change = EditProgramPropertiesWithDialog(
        data.ProGro(), program->number, kind, IsOnline(), this, host_.runDialog);
    if (change.modified) data.modified = 1;
    if (!change.changed && !change.modified) return;
    // The program keeps its address; a new number gives it a new code, and
    // an open window follows it there. A program without a window gets none.
    ProjectViews& views = TheProjectViews();
    const bool hadWindow = change.numberChanged && views.IsElementViewOpen(code);
    if (hadWindow) views.CloseElementView(code);
    FillProgramList(kind);
    if (kind == PK_FUNCTION_BLOCK) AfterFunctionBlocksChanged();
    if (change.unlockedNow || hadWindow) OpenElement(program->GetItemCode());
}

void CPrjTree::OnNewProgram(ProjectItemCode code) {
    const std::optional<ProgramKind> kind = ListKindOf(code);
    if (!kind || ItemCode::KindOf(code) != ItemCode::Kind::ProgramList) return;
    CData& data = TheData();
    CProgram* program =
        NewProgramWithDialog(data.ProGro(), *kind, TheInsLib(), IsOnline(), this, host_.runDialog);
    if (!program) return;
    data.modified = 1;
    if (*kind == PK_FUNCTION_BLOCK) data.ProGro().RegisterFBInstructions(TheInsLib());
    FillProgramList(*kind);
    OpenElement(program->GetItemCode());
    if (*kind == PK_FUNCTION_BLOCK) AfterFunctionBlocksChanged();
}

void CPrjTree::OnNewCam() {
    CData& data = TheData();
    if (!data.camStores) return;
    const CCam* cam =
        NewCamWithDialog(data.camGro, *data.camStores, IsOnline(), this, host_.runDialog);
    if (!cam) return;
    FillCamList();
    OpenElement(ItemCode::Cam(int(cam->number)));
}

void CPrjTree::OnNewCnc() {
    CData& data = TheData();
    if (!data.cncStores) return;
    const CCnc* cnc =
        NewCncWithDialog(data.cncGro, *data.cncStores, IsOnline(), this, host_.runDialog);
    if (!cnc) return;
    FillCncList();
    OpenElement(ItemCode::CncProgram(int(cnc->number)));
}

void CPrjTree::OnDelete(ProjectItemCode code) {
    CData& data = TheData();
    const CProgram* program = data.ProGro().GetProgramByCode(code);
    if (!program) return;
    const ProgramKind kind = program->GetKind();
    const int number = program->number;
    if (!DeleteProgramAsk(data.ProGro(), number, kind, ThePrompts())) return;
    TheProjectViews().CloseElementView(code);
    data.ProGro().DeleteProgram(number, kind);
    data.modified = 1;
    FillProgramList(kind);
    if (kind == PK_FUNCTION_BLOCK) AfterFunctionBlocksChanged();
}

void CPrjTree::OnCompile(ProjectItemCode code) {
    CData& data = TheData();
    data.memUse.Clear();
    ProjectTreeProgramOps* ops = host_.programOps.get();
    switch (ItemCode::KindOf(code)) {
        case ItemCode::Kind::Project:
            if (ops) ops->CompileProject(data, TheOutputList());
            break;
        case ItemCode::Kind::Hardware: {
            int errors = 0;
            int warnings = 0;
            quint32 bytes = 0;
            static_cast<void>(data.hwConfig.CheckAndReport(
                errors, warnings, bytes, data.HardwareContext(), TheOutputList()));
            break;
        }
        case ItemCode::Kind::ProgramGroup:
            if (ops) ops->CompileProgramGroup(data, TheOutputList());
            break;
        case ItemCode::Kind::Program:
            if (CProgram* program = data.ProGro().GetProgramByCode(code); program && ops)
                ops->CompileProgram(data, *program, TheOutputList());
            break;
        default:
            break;
    }
    RefreshAfterCompile(TheProjectViews(), host_.deviceTables.get());
}

void CPrjTree::OnConvert(ProjectItemCode code, bool toIl) {
    CData& data = TheData();
    CProgram* program = data.ProGro().GetProgramByCode(code);
    if (!program || !host_.programOps) return;
    const QString caption = ProjectTexts::kConvertCaption.toString();
    if (QMessageBox::question(this, caption, ProjectTexts::kConvertAsk.toString(),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    TheOutputList().Clear();
    QString error;
    const bool converted = toIl ? host_.programOps->ConvertToIL(data, *program, &error)
                                : host_.programOps->ConvertToLD(data, *program, &error);
    if (!converted) {
        if (!error.isEmpty()) QMessageBox::warning(this, caption, error);
        return;
    }
    TheProjectViews().CloseElementView(code);
    program->language = toIl ? PL_IL : PL_LADDER;
    data.modified = 1;
    FillProgramList(program->GetKind());
    TheOutputList().Clear();
    OpenElement(code);
}

void CPrjTree::OnExport(ProjectItemCode code) {
    CData& data = TheData();
    switch (ItemCode::KindOf(code)) {
        case ItemCode::Kind::Hardware: {
            const QString path = AskFile(this, true, QString(), HardwareTexts::kFileFilter, u"hw");
            const HwFileResult result = data.hwConfig.ExportImport(true, path, data.model);
            if (result.code > HwFileResult::kCancelled) ThePrompts().Warn(result.message);
            break;
        }
        case ItemCode::Kind::DeviceComments:
            if (host_.deviceTables)
                static_cast<void>(ExportImportDeviceComments(this, *host_.deviceTables, true));
            break;
        case ItemCode::Kind::DeviceMonitor:
            if (host_.deviceTables)
                static_cast<void>(SaveOrLoadMonitorTable(this, *host_.deviceTables, true));
            break;
        case ItemCode::Kind::Network: {
            const auto* net = dynamic_cast<const CNetQZCAN*>(
                data.NetGro().At(data.NetGro().FindIndexById(CNet::IdOfItemCode(code))));
            if (!net) break;
            const QString path =
                AskFile(this, true, QString(), NetworkTexts::kFileFilter, u"qzcan");
            QString error;
            if (!path.isEmpty()) static_cast<void>(net->ExportFile(path, &error));
            break;
        }
        case ItemCode::Kind::Program: {
            CProgram* program = data.ProGro().GetProgramByCode(code);
            if (!program) break;
            const QString path =
                AskFile(this, true, program->DefaultFileName(), kProgramFilter, u"pg");
            if (path.isEmpty()) break;
            QString error;
            if (program->ExportToPath(path, &error) == CProgram::kExportOpenFailed) {
                ThePrompts().Warn(error);
                ThePrompts().Warn(ProjectTexts::kCreateFileFailed.toString());
            }
            break;
        }
        default:
            break;
    }
}

void CPrjTree::OnImport(ProjectItemCode code) {
    CData& data = TheData();
    switch (ItemCode::KindOf(code)) {
        case ItemCode::Kind::Hardware: {
            const QString path = AskFile(this, false, QString(), HardwareTexts::kFileFilter, u"hw");
            const HwFileResult result = data.hwConfig.ExportImport(false, path, data.model);
            if (result.code == HwFileResult::kDone) {
                data.modified = 1;
                TheProjectViews().CloseElementView(ItemCode::kHardware);
                OpenElement(ItemCode::kHardware);
            } else if (result.code != HwFileResult::kCancelled) {
                ThePrompts().Warn(result.message);
            }
            break;
        }
        case ItemCode::Kind::DeviceComments:
            if (host_.deviceTables)
                static_cast<void>(ExportImportDeviceComments(this, *host_.deviceTables, false));
            break;
        case ItemCode::Kind::DeviceMonitor:
            if (host_.deviceTables)
                static_cast<void>(SaveOrLoadMonitorTable(this, *host_.deviceTables, false));
            break;
        case ItemCode::Kind::Network: {
            auto* net = dynamic_cast<CNetQZCAN*>(
                data.NetGro().At(data.NetGro().FindIndexById(CNet::IdOfItemCode(code))));
            if (!net) break;
            const QString path =
                AskFile(this, false, QString(), NetworkTexts::kFileFilter, u"qzcan");
            if (path.isEmpty()) break;
            if (net->ImportFile(path, TheDevLib(), nullptr).ok) {
                data.modified = 1;
                TheProjectViews().RedrawAllViews();
            }
            break;
        }
        case ItemCode::Kind::ProgramGroup:
            ImportProgram();
            break;
        default:
            break;
    }
}

void CPrjTree::ImportProgram() {
    CData& data = TheData();
    const QString path = AskFile(this, false, QString(), kProgramFilter, u"pg");
    if (path.isEmpty()) return;
    CProgram::PgFileResult result = CProgram::kDone;
    QString error;
    std::unique_ptr<CProgram> program =
        CProgram::ImportFromPath(path, data.model, TheInsLib(), &result, &error);
    if (!program) {
        if (result == CProgram::kImportOpenFailed) {
            ThePrompts().Warn(error);
            ThePrompts().Warn(ProjectTexts::kOpenFailed.toString());
        } else if (!error.isEmpty()) {
            ThePrompts().Warn(error);
        }
        return;
    }
    QString refusal;
    CProgram* imported = ImportProgramIntoGroup(data.ProGro(), std::move(program), &refusal);
    if (!imported) {
        ThePrompts().Warn(refusal);
        return;
    }
    data.modified = 1;
    const ProgramKind kind = imported->GetKind();
    FillProgramList(kind);
    OpenElement(imported->GetItemCode());
    if (kind == PK_FUNCTION_BLOCK) AfterFunctionBlocksChanged();
}
