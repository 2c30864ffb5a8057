#pragma once

#include <QStringView>

#include "shell/CommandId.h"

// Texts of the main window, its bars and its dialogs.
namespace AppTexts {

// Docking panes
inline constexpr QStringView kProjectPaneTitle = u"项目窗口";
inline constexpr QStringView kOutputPaneTitle = u"输出窗口";

// Toolbar titles
inline constexpr QStringView kToolbarGeneral = u"一般工具栏";
inline constexpr QStringView kToolbarSystem = u"系统工具栏";
inline constexpr QStringView kToolbarDebug = u"调试工具栏";
inline constexpr QStringView kToolbarBookmarks = u"书签工具栏";
inline constexpr QStringView kToolbarVariables = u"变量工具栏";
inline constexpr QStringView kToolbarCam = u"CAM工具栏";
inline constexpr QStringView kToolbarLd = u"LD工具栏";

// Menu titles
inline constexpr QStringView kMenuFile = u"文件(&F)";
inline constexpr QStringView kMenuEdit = u"编辑(&E)";
inline constexpr QStringView kMenuBookmarks = u"书签(&B)";
inline constexpr QStringView kMenuView = u"视图(&V)";
inline constexpr QStringView kMenuToolbars = u"工具栏(&T)";
inline constexpr QStringView kMenuCompile = u"编译(&C)";
inline constexpr QStringView kMenuPlc = u"PLC主机(&M)";
inline constexpr QStringView kMenuDebug = u"调试(&D)";
inline constexpr QStringView kMenuTools = u"工具(&T)";
inline constexpr QStringView kMenuHelp = u"帮助(&H)";

// Messages
inline constexpr QStringView kUnsupportedFileType = u"不支持的文件类型.";
inline constexpr QStringView kRefusedWhileOnline =
    u"软件正处于监控或在线状态, 请先取消监控和在线再执行此操作.";
inline constexpr QStringView kNoCalculator = u"没有找到科学计算器程序.";
// A document of the Help menu that is not there, or that no program opens;
// %1 is the file's path.
inline constexpr QStringView kDocumentMissing = u"没有找到文件 %1.";
inline constexpr QStringView kNoDocumentViewer = u"没有找到打开文件 %1 的程序.";
// The PID simulator's one argument: model name, model folder, kind, code 1
// and code 2 of the project's model.
inline constexpr QStringView kPidArgumentFormat = u"*%1 !%2 #%3 :%4 _%5";

// Files beside the program that the Help menu opens
inline constexpr QStringView kSoftwareManualFile = u"软件使用手册.pdf";
inline constexpr QStringView kQzCanManualFile = u"QZ-CAN使用说明.pdf";

// Between the project name and the product name in the window title
inline constexpr QStringView kTitleSeparator = u" - ";

// About box
inline constexpr QStringView kAboutCaption = u"关于 Korvane";
inline constexpr QStringView kAboutNoticeFormat = u"版权所有 (C) %1 Morvik Industry Automation";
inline constexpr QStringView kOk = u"确定";

// Project dialogs
inline constexpr QStringView kNewProjectCaption = u"新建 项目";
inline constexpr QStringView kPropertiesCaption = u"项目属性";
inline constexpr QStringView kChangeModelCaption = u"变更机种";
inline constexpr QStringView kWizardCaption = u"向导面板";
inline constexpr QStringView kProjectNameLabel = u"项目名称:";
inline constexpr QStringView kSeriesLabel = u"PLC系列:";
inline constexpr QStringView kModelLabel = u"PLC型号:";
inline constexpr QStringView kDescriptionLabel = u"描述:";
inline constexpr QStringView kPropertiesButton = u"属性";
inline constexpr QStringView kVersionLabel = u"版本:";
inline constexpr QStringView kCompanyLabel = u"公司:";
inline constexpr QStringView kDesignerLabel = u"设计者:";
inline constexpr QStringView kCommentLabel = u"注释:";
inline constexpr QStringView kStorageLabel = u"存储位置:";
inline constexpr QStringView kAutoSave = u"自动保存";
inline constexpr QStringView kIntervalLabel = u"时间间隔(min):";
inline constexpr QStringView kCreationLabel = u"创建时间:";
inline constexpr QStringView kPasswordLabel = u"输入密码:";
inline constexpr QStringView kConfirmLabel = u"确认密码:";
inline constexpr QStringView kCompileWhileLocked = u"允许编译下载";
inline constexpr QStringView kGetPermission = u"获取权限";
inline constexpr QStringView kVerify = u"验证";
inline constexpr QStringView kProtectionGroup = u"密码保护";
inline constexpr QStringView kCurrentModelLabel = u"当前机种:";
inline constexpr QStringView kNewModelLabel = u"变更机种:";
inline constexpr QStringView kWizardNew = u"新建项目";
inline constexpr QStringView kWizardOpen = u"打开项目";
inline constexpr QStringView kWizardLink = u"通讯设置";
inline constexpr QStringView kWizardUpload = u"上载项目";
inline constexpr QStringView kWizardCancel = u"取  消";
inline constexpr QStringView kWizardRecent = u"最近项目:";
inline constexpr QStringView kWizardHint =
    u"  请点击按钮执行相应的操作，或者双击最近项目列表中的条目打开相应的项目。";
// An element window whose view this build does not have yet
inline constexpr QStringView kViewComesLater = u"%1: 此视图尚未提供.";

// Dialog buttons
inline constexpr QStringView kCancel = u"取消";

// Status bar: the framework's key indicators
inline constexpr QStringView kIndicatorCaps = u"大写";
inline constexpr QStringView kIndicatorNum = u"数字";
inline constexpr QStringView kIndicatorScroll = u"滚动";

// The texts of each command: its menu entry (a tab separates the key shown
// beside it), its toolbar tooltip and its status-bar prompt. Commands reached only from a toolbar
// or a key take their tooltip as menu text.
struct CommandText {
    int id;
    QStringView menuText;
    QStringView toolTip;
    QStringView prompt = {};  // status-bar prompt, where the command has one of its own
};

inline constexpr CommandText kCommandTexts[] = {
    {kIdFileNew, u"新建项目(&N)...\tCtrl+N", u"新建"},
    {kIdFileOpen, u"打开项目(&O)...\tCtrl+O", u"打开"},
    {kIdFileClose, u"关闭项目(&C)", u""},
    {kIdFileSave, u"存储项目(&S)\tCtrl+S", u"保存"},
    {kIdFileSaveAs, u"项目另存为(&A)...", u""},
    {kIdFilePrint, u"打印(&P)...\tCtrl+P", u""},
    {kIdFilePrintPreview, u"打印预览(&V)", u""},
    {kIdFilePageSetup, u"页面设置(&P)...", u""},
    {kIdFilePrintSetup, u"打印设置(&R)...", u""},
    {kIdAppExit, u"退出(&X)\tAlt+F4", u""},

    {kIdEditUndo, u"撤消(&Z)\tCtrl+Z", u"撤消"},
    {kIdEditRedo, u"还原(&Y)\tCtrl+Y", u"重新执行"},
    {kIdEditCut, u"剪切(&X)\tCtrl+X", u"剪切"},
    {kIdEditCopy, u"复制(&C)\tCtrl+C", u"复制"},
    {kIdEditPaste, u"粘贴(&V)\tCtrl+V", u"粘贴"},
    {kIdEditDelete, u"删除(&D)\tDel", u"删除"},
    {kIdEditSelectAll, u"全选(&A)\tCtrl+A", u""},
    {kIdEditFind, u"查找(&F)...\tCtrl+F", u"查找"},
    {kIdEditReplace, u"替换(&H)...\tCtrl+H", u"替换"},
    {kIdEditGoto, u"到(&G)...\tCtrl+G", u"转到"},
    {kIdFindInPrograms, u"程序中查找(&I)...", u""},
    {kIdBookmarkToggle, u"插入/移除书签(&I)", u"添加或删除书签"},
    {kIdBookmarkPrevious, u"前一个书签(&P)", u"上一个书签"},
    {kIdBookmarkNext, u"后一个书签(&N)", u"下一个书签"},
    {kIdBookmarkClearAll, u"移除所有书签(&C)", u"删除所有书签"},

    {kIdToolbarGeneral, u"一般工具栏", u""},
    {kIdToolbarSystem, u"系统工具栏", u""},
    {kIdToolbarDebug, u"调试工具栏", u""},
    {kIdToolbarBookmarks, u"书签工具栏", u""},
    {kIdToolbarVariables, u"变量工具栏", u""},
    {kIdToolbarLd, u"LD工具栏", u""},
    {kIdViewStatusBar, u"状态栏(&S)", u""},
    {kIdViewProjectPane, u"项目窗口(&P)", u"项目窗口"},
    {kIdViewOutputPane, u"输出窗口(&M)", u"输出窗口"},
    {kIdViewHardware, u"硬件配置(&H)", u""},
    {kIdViewDeviceComments, u"装置注释(&D)", u""},
    {kIdViewUsedDevices, u"已使用装置(&U)", u""},
    {kIdViewMonitorTable, u"装置监控表(&N)", u""},
    {kIdZoomIn, u"放大", u""},
    {kIdZoomOut, u"缩小", u""},

    {kIdCompile, u"编译(&C)\tCtrl+F7", u"编译"},
    {kIdCompileAll, u"编译全部(&B)\tF7", u"编译全部"},

    {kIdDownload, u"下载(&D)", u"下载"},
    {kIdUpload, u"上载(&U)", u"上载"},
    {kIdPlcRun, u"运行(&G)", u"RUN"},
    {kIdPlcStop, u"停机(&S)", u"STOP"},
    {kIdPlcInfo, u"主机信息(&I)...", u""},
    {kIdPlcClock, u"实时时钟(&C)...", u""},
    {kIdPlcReset, u"复位主机(&T)", u""},
    {kIdClearRetain, u"清除掉电保持数据(&R)", u""},
    {kIdClearNonRetain, u"清除非掉电保持数据(&N)", u""},
    {kIdFactoryReset, u"恢复到出厂设定(&V)", u""},
    {kIdChangeModel, u"改变PLC机种(&E)", u"改变PLC机种"},

    {kIdOnlineMode, u"线上模式(&L)", u"在线"},
    {kIdDeviceMonitor, u"装置监控(&D)", u"装置监控表"},
    {kIdSetOn, u"设置ON(&N)", u""},
    {kIdSetOff, u"设置OFF(&F)", u""},
    {kIdWriteValue, u"写入值(&W)", u"写入值"},
    {kIdForceOn, u"强制ON(&O)", u""},
    {kIdForceOff, u"强制OFF(&C)", u""},
    {kIdCancelForce, u"取消强制(&E)", u""},
    {kIdCancelAllForces, u"取消所有强制(&R)", u""},
    {kIdRetainData, u"掉电保持数据读写", u""},
    {kIdBatchData, u"批量数据读写", u""},
    {kIdPidSimulator, u"PID模拟器(&P)", u""},

    {kIdLinkSettings, u"软件通讯设置(&C)...", u"通讯设置"},
    {kIdVerisum, u"LRC/CRC产生器(&L)...", u""},
    {kIdGearcalc, u"伺服电子齿轮计算器(&E)...", u""},
    {kIdCalculator, u"科学计算器(&S)...", u""},

    {kIdInstructionManual, u"指令使用手册(&I)", u""},
    {kIdSoftwareManual, u"软件使用手册(&H)\tF1", u""},
    {kIdQzCanManual, u"QZ-CAN使用说明(&C)", u""},
    {kIdAbout, u"关于 Korvane(&A)...", u""},

    {kIdLdSeriesContact, u"串联开关", u"串联开关"},
    {kIdLdSeriesLdi, u"串联LDI", u"串联LDI"},
    {kIdLdSeriesLdp, u"串联LDP", u"串联LDP"},
    {kIdLdSeriesLdf, u"串联LDF", u"串联LDF"},
    {kIdLdParallelContact, u"并联开关", u"并联开关，按住Ctrl键选中区块，实现区块并联"},
    {kIdLdAddBranch, u"添加分支", u"添加分支"},
    {kIdLdInsertNetworkAbove, u"插入网络(Ctrl+U)", u"插入网络(Ctrl+U)",
     u"在当前网络上面插入一个网络"},
    {kIdLdInsertNetworkBelow, u"插入网络(Ctrl+D)", u"插入网络(Ctrl+D)",
     u"在当前网络下面插入一个网络"},

    {kIdVarAddInternal, u"添加内部变量", u"添加内部变量"},
    {kIdVarAddInput, u"添加输入型变量", u"添加输入型变量"},
    {kIdVarAddOutput, u"添加输出变量", u"添加输出变量"},
    {kIdVarAddInOut, u"添加输入输出变量", u"添加输入输出变量"},

    {kIdCamNewPoint, u"插入点(&P)", u"New point", u"Insert a new point to CAM."},
    {kIdCamNewLine, u"插入直线(&L)", u"New line", u"Insert a new line to CAM."},
    {kIdCamTool33260, u"", u""},
    {kIdCamTool33259, u"", u""},
};

}  // namespace AppTexts
