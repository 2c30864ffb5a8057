#pragma once

#include <QString>

#include "shell/CommandId.h"

// Texts of the main window, its bars and its dialogs.
namespace AppTexts {

// Docking panes
inline const QString kProjectPaneTitle = QStringLiteral("项目窗口");
inline const QString kOutputPaneTitle = QStringLiteral("输出窗口");

// Toolbar titles
inline const QString kToolbarGeneral = QStringLiteral("一般工具栏");
inline const QString kToolbarSystem = QStringLiteral("系统工具栏");
inline const QString kToolbarDebug = QStringLiteral("调试工具栏");
inline const QString kToolbarBookmarks = QStringLiteral("书签工具栏");
inline const QString kToolbarVariables = QStringLiteral("变量工具栏");
inline const QString kToolbarCam = QStringLiteral("CAM工具栏");
inline const QString kToolbarLd = QStringLiteral("LD工具栏");

// Menu titles
inline const QString kMenuFile = QStringLiteral("文件(&F)");
inline const QString kMenuEdit = QStringLiteral("编辑(&E)");
inline const QString kMenuBookmarks = QStringLiteral("书签(&B)");
inline const QString kMenuView = QStringLiteral("视图(&V)");
inline const QString kMenuToolbars = QStringLiteral("工具栏(&T)");
inline const QString kMenuCompile = QStringLiteral("编译(&C)");
inline const QString kMenuPlc = QStringLiteral("PLC主机(&M)");
inline const QString kMenuDebug = QStringLiteral("调试(&D)");
inline const QString kMenuTools = QStringLiteral("工具(&T)");
inline const QString kMenuHelp = QStringLiteral("帮助(&H)");

// Messages
inline const QString kUnsupportedFileType = QStringLiteral("不支持的文件类型.");
inline const QString kCloseRefusedOnline = QStringLiteral("在线状态下禁止关闭工程!");
inline constexpr char kSaveChangesFormat[] = "是否保存修改到%s?";
inline const QString kRefusedWhileOnline =
    QStringLiteral("软件正处于监控或在线状态, 请先取消监控和在线再执行此操作.");
inline const QString kNoCalculator = QStringLiteral("没有找到科学计算器程序.");
// The PID simulator's one argument: model name, model folder, kind, code 1
// and code 2 of the project's model.
inline constexpr char kPidArgumentFormat[] = "*%s !%s #%d :%d _%d";

// About box
inline const QString kAboutCaption = QStringLiteral("关于 Korvane");
inline const QString kAboutNoticeFormat =
    QStringLiteral("版权所有 (C) %1 Morvik Industry Automation");
inline const QString kOk = QStringLiteral("确定");

// Progress dialog
inline const QString kProgressStatusLabel = QStringLiteral("状态: ");
inline const QString kCancel = QStringLiteral("取消");

// Status bar: the framework's key indicators
inline const QString kIndicatorCaps = QStringLiteral("大写");
inline const QString kIndicatorNum = QStringLiteral("数字");
inline const QString kIndicatorScroll = QStringLiteral("滚动");

// The texts of each command: its menu entry (a tab separates the key shown
// beside it), its toolbar tooltip and its status-bar prompt. Commands reached only from a toolbar
// or a key take their tooltip as menu text.
struct CommandText {
    int id;
    const char* menuText;
    const char* toolTip;
    const char* prompt = "";  // status-bar prompt, where the command has one of its own
};

inline constexpr CommandText kCommandTexts[] = {
    {kIdFileNew, "新建项目(&N)...\tCtrl+N", "新建"},
    {kIdFileOpen, "打开项目(&O)...\tCtrl+O", "打开"},
    {kIdFileClose, "关闭项目(&C)", ""},
    {kIdFileSave, "存储项目(&S)\tCtrl+S", "保存"},
    {kIdFileSaveAs, "项目另存为(&A)...", ""},
    {kIdFilePrint, "打印(&P)...\tCtrl+P", ""},
    {kIdFilePrintPreview, "打印预览(&V)", ""},
    {kIdFilePageSetup, "页面设置(&P)...", ""},
    {kIdFilePrintSetup, "打印设置(&R)...", ""},
    {kIdAppExit, "退出(&X)\tAlt+F4", ""},

    {kIdEditUndo, "撤消(&Z)\tCtrl+Z", "撤消"},
    {kIdEditRedo, "还原(&Y)\tCtrl+Y", "重新执行"},
    {kIdEditCut, "剪切(&X)\tCtrl+X", "剪切"},
    {kIdEditCopy, "复制(&C)\tCtrl+C", "复制"},
    {kIdEditPaste, "粘贴(&V)\tCtrl+V", "粘贴"},
    {kIdEditDelete, "删除(&D)\tDel", "删除"},
    {kIdEditSelectAll, "全选(&A)\tCtrl+A", ""},
    {kIdEditFind, "查找(&F)...\tCtrl+F", "查找"},
    {kIdEditReplace, "替换(&H)...\tCtrl+H", "替换"},
    {kIdEditGoto, "到(&G)...\tCtrl+G", "转到"},
    {kIdFindInPrograms, "程序中查找(&I)...", ""},
    {kIdBookmarkToggle, "插入/移除书签(&I)", "添加或删除书签"},
    {kIdBookmarkPrevious, "前一个书签(&P)", "上一个书签"},
    {kIdBookmarkNext, "后一个书签(&N)", "下一个书签"},
    {kIdBookmarkClearAll, "移除所有书签(&C)", "删除所有书签"},

    {kIdToolbarGeneral, "一般工具栏", ""},
    {kIdToolbarSystem, "系统工具栏", ""},
    {kIdToolbarDebug, "调试工具栏", ""},
    {kIdToolbarBookmarks, "书签工具栏", ""},
    {kIdToolbarVariables, "变量工具栏", ""},
    {kIdToolbarLd, "LD工具栏", ""},
    {kIdViewStatusBar, "状态栏(&S)", ""},
    {kIdViewProjectPane, "项目窗口(&P)", "项目窗口"},
    {kIdViewOutputPane, "输出窗口(&M)", "输出窗口"},
    {kIdViewHardware, "硬件配置(&H)", ""},
    {kIdViewDeviceComments, "装置注释(&D)", ""},
    {kIdViewUsedDevices, "已使用装置(&U)", ""},
    {kIdViewMonitorTable, "装置监控表(&N)", ""},
    {kIdZoomIn, "放大", ""},
    {kIdZoomOut, "缩小", ""},

    {kIdCompile, "编译(&C)\tCtrl+F7", "编译"},
    {kIdCompileAll, "编译全部(&B)\tF7", "编译全部"},

    {kIdDownload, "下载(&D)", "下载"},
    {kIdUpload, "上载(&U)", "上载"},
    {kIdPlcRun, "运行(&G)", "RUN"},
    {kIdPlcStop, "停机(&S)", "STOP"},
    {kIdPlcInfo, "主机信息(&I)...", ""},
    {kIdPlcClock, "实时时钟(&C)...", ""},
    {kIdPlcReset, "复位主机(&T)", ""},
    {kIdClearRetain, "清除掉电保持数据(&R)", ""},
    {kIdClearNonRetain, "清除非掉电保持数据(&N)", ""},
    {kIdFactoryReset, "恢复到出厂设定(&V)", ""},
    {kIdChangeModel, "改变PLC机种(&E)", "改变PLC机种"},

    {kIdOnlineMode, "线上模式(&L)", "在线"},
    {kIdDeviceMonitor, "装置监控(&D)", "装置监控表"},
    {kIdSetOn, "设置ON(&N)", ""},
    {kIdSetOff, "设置OFF(&F)", ""},
    {kIdWriteValue, "写入值(&W)", "写入值"},
    {kIdForceOn, "强制ON(&O)", ""},
    {kIdForceOff, "强制OFF(&C)", ""},
    {kIdCancelForce, "取消强制(&E)", ""},
    {kIdCancelAllForces, "取消所有强制(&R)", ""},
    {kIdRetainData, "掉电保持数据读写", ""},
    {kIdBatchData, "批量数据读写", ""},
    {kIdPidSimulator, "PID模拟器(&P)", ""},

    {kIdLinkSettings, "软件通讯设置(&C)...", "通讯设置"},
    {kIdVerisum, "LRC/CRC产生器(&L)...", ""},
    {kIdGearcalc, "伺服电子齿轮计算器(&E)...", ""},
    {kIdCalculator, "科学计算器(&S)...", ""},

    {kIdInstructionManual, "指令使用手册(&I)", ""},
    {kIdSoftwareManual, "软件使用手册(&H)\tF1", ""},
    {kIdQzCanManual, "QZ-CAN使用说明(&C)", ""},
    {kIdAbout, "关于 Korvane(&A)...", ""},

    {kIdLdSeriesContact, "串联开关", "串联开关"},
    {kIdLdSeriesLdi, "串联LDI", "串联LDI"},
    {kIdLdSeriesLdp, "串联LDP", "串联LDP"},
    {kIdLdSeriesLdf, "串联LDF", "串联LDF"},
    {kIdLdParallelContact, "并联开关", "并联开关，按住Ctrl键选中区块，实现区块并联"},
    {kIdLdAddBranch, "添加分支", "添加分支"},
    {kIdLdInsertNetworkAbove, "插入网络(Ctrl+U)", "插入网络(Ctrl+U)", "在当前网络上面插入一个网络"},
    {kIdLdInsertNetworkBelow, "插入网络(Ctrl+D)", "插入网络(Ctrl+D)", "在当前网络下面插入一个网络"},

    {kIdVarAddInternal, "添加内部变量", "添加内部变量"},
    {kIdVarAddInput, "添加输入型变量", "添加输入型变量"},
    {kIdVarAddOutput, "添加输出变量", "添加输出变量"},
    {kIdVarAddInOut, "添加输入输出变量", "添加输入输出变量"},

    {kIdCamNewPoint, "插入点(&P)", "New point", "Insert a new point to CAM."},
    {kIdCamNewLine, "插入直线(&L)", "New line", "Insert a new line to CAM."},
    {kIdCamTool33260, "", ""},
    {kIdCamTool33259, "", ""},
};

}  // namespace AppTexts
