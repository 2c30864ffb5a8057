#pragma once

#include <QStringView>

// Texts of the project's own operations.
namespace ProjectTexts {

// A new project's name and comment until the user gives their own
inline constexpr QStringView kDefaultName = u"项目";
inline constexpr QStringView kDefaultComment = u"项目注释";

inline constexpr QStringView kCloseRefusedOnline = u"在线状态下禁止关闭工程!";
inline constexpr QStringView kSaveChangesFormat = u"是否保存修改到%1?";

// Reading a project file: the first text, then the reason
inline constexpr QStringView kOpenFailed = u"打开文件失败.";
inline constexpr QStringView kInvalidFormat = u"无效的文件格式";
inline constexpr QStringView kNeedNewerVersion = u"请使用%1.%2.%3版本及以上的软件打开此文档";
inline constexpr QStringView kUnknownModel = u"项目的PLC型号%1不在型号目录中";
inline constexpr QStringView kDamagedFile = u"文件已损坏(%1): %2";

// The held project file and saving: the path, then the system's reason
inline constexpr QStringView kFileOpenError = u"无法打开文件“%1”: %2";
inline constexpr QStringView kFileWriteError = u"无法保存文件“%1”: %2";
inline constexpr QStringView kFileInUse = u"文件“%1”正被另一个程序使用, 不能打开.";
inline constexpr QStringView kSaveTargetInUse = u"文件“%1”正被另一个程序使用, 不能保存.";
inline constexpr QStringView kSaveInterrupted = u"保存被中断";
// The extension of project files, and the filter of the file dialogs
inline constexpr QStringView kProjectExtension = u"qproj";
inline constexpr QStringView kProjectFileFilter = u"Korvane 文件(*.qproj)";
// The project dialogs
inline constexpr QStringView kInvalidProjectName =
    u"项目名称不能为空，并且不能包含下列任何字符之一: \\  / : * ? < > |.";
inline constexpr QStringView kPasswordLength = u"密码必须包含3到12个字符.";
inline constexpr QStringView kPasswordMismatch = u"两次输入的密码不一致.";
inline constexpr QStringView kWrongPassword = u"密码错误，请重新输入.";
inline constexpr QStringView kSaveBeforeAutoSave = u"项目的存储位置不存在，立即存储项目?";
inline constexpr QStringView kNoPathForAutoSave = u"项目的存储位置不存在，不能开启自动保存";
// Element window titles
inline constexpr QStringView kTitleHardware = u"硬件配置";
inline constexpr QStringView kTitleComments = u"装置注释";
inline constexpr QStringView kTitleUsedDevices = u"已使用装置";
inline constexpr QStringView kTitleMonitor = u"装置监控";
inline constexpr QStringView kTitleCnc = u"CNC%1: %2";
inline constexpr QStringView kTitleCam = u"CAM%1: %2";
inline constexpr QStringView kTitleMainProgram = u"MPG%1: %2";
inline constexpr QStringView kTitleFunctionBlock = u"FB%1: %2";
inline constexpr QStringView kTitleInterrupt = u"INT%1: %2";
// Changing the model
inline constexpr QStringView kConfirmModelChange =
    u"PLC机种已发生改变,这将影响原有的某些配置.是否确认修改？";

// The parts of a project file, as a damaged-file message names them
inline constexpr QStringView kPartHeader = u"项目信息";
inline constexpr QStringView kPartNetworks = u"网络配置";
inline constexpr QStringView kPartHardware = u"硬件配置";
inline constexpr QStringView kPartComments = u"装置注释";
inline constexpr QStringView kPartUsedDevices = u"已使用装置";
inline constexpr QStringView kPartMonitor = u"装置监控";
inline constexpr QStringView kPartFunctionBlocks = u"功能块指令";
inline constexpr QStringView kPartPrograms = u"程序";

// The project tree's labels
inline constexpr QStringView kTreeHardware = u"硬件配置";
inline constexpr QStringView kTreeCncList = u"CNC列表";
inline constexpr QStringView kTreeCamList = u"CAM列表";
inline constexpr QStringView kTreeDeviceComments = u"装置注释";
inline constexpr QStringView kTreeUsedDevices = u"已使用装置";
inline constexpr QStringView kTreeDeviceMonitor = u"装置监控";
inline constexpr QStringView kTreePrograms = u"程序";
inline constexpr QStringView kTreeMainPrograms = u"主程序";
inline constexpr QStringView kTreeFunctionBlocks = u"功能块";
inline constexpr QStringView kTreeInterruptPrograms = u"中断程序";
inline constexpr QStringView kTreeInstructionSet = u"指令集";
inline constexpr QStringView kTreeCncEntry = u"CNC%1: %2";
inline constexpr QStringView kTreeCamEntry = u"CAM%1: %2";

// The project tree's context menus
inline constexpr QStringView kMenuProperties = u"属性(&P)...";
inline constexpr QStringView kMenuProgramProperties = u"程序属性(&P)...";
inline constexpr QStringView kMenuNewProgram = u"新建程序(&N)...";
inline constexpr QStringView kMenuNewCam = u"新建CAM(&N)...";
inline constexpr QStringView kMenuNewCnc = u"新建CNC(&N)...";
inline constexpr QStringView kMenuDelete = u"删除(&D)";
inline constexpr QStringView kMenuCompile = u"编译(&C)";
inline constexpr QStringView kMenuPrint = u"打印(&T)";
inline constexpr QStringView kMenuToLd = u"LD语言";
inline constexpr QStringView kMenuToIl = u"IL语言";
inline constexpr QStringView kMenuExport = u"导出(&E)...";
inline constexpr QStringView kMenuImport = u"导入(&I)...";
inline constexpr QStringView kMenuConvertLanguage = u"转换语言";

// The project tree's commands
inline constexpr QStringView kCreateFileFailed = u"创建文件失败";
inline constexpr QStringView kPartlyImported = u"文件中的部分内容导入失败";
inline constexpr QStringView kConvertCaption = u"转换程序";
inline constexpr QStringView kConvertAsk =
    u"转换程序的语言可能导致程序中的\n注释和禁用的网络丢失，您是否要继续执行此操作？";
// An imported main program whose local variables differ from the table that
// all main programs share (our text).
inline constexpr QStringView kImportVarTableDiffers =
    u"导入的主程序的局部变量表与工程中的主程序不一致, 不能导入.";

// Rebuilding a project from an upload: the default names of the programs and
// the reasons of an upload whose data do not fit the model
inline constexpr QStringView kUploadMainName = u"主程序";
inline constexpr QStringView kUploadBlockName = u"功能块";
inline constexpr QStringView kUploadInterruptName = u"中断程序";
inline constexpr QStringView kUploadBadHardware = u"上载的硬件配置数据无效.";
inline constexpr QStringView kUploadUnknownModule = u"上载的扩展模块代码%1不在型号目录中.";
inline constexpr QStringView kUploadBadPrograms = u"上载的程序数据无效.";
inline constexpr QStringView kUploadBadNetwork = u"上载的QZ-CAN数据无效.";
inline constexpr QStringView kUploadBadDevice = u"上载的装置地址“%1”无效.";

}  // namespace ProjectTexts
