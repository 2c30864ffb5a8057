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
inline constexpr QStringView kWriteFailed = u"保存文件失败: %1";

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
inline constexpr QStringView kMenuNewCnc = u"新建CNC&N)...";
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

}  // namespace ProjectTexts
