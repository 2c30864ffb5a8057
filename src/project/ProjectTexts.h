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

}  // namespace ProjectTexts
