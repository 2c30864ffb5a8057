/*
 * Keeps the user-visible strings as compile-time views over UTF-16 literals, which own nothing and
 * need no construction at startup. A QString is made where one is needed, with toString() or
 * arg(), as the field checks do.
 */
#pragma once

#include <QStringView>

// Texts of the device-data transfers (batch device data) and their dialogs.
// Placeholders are filled with arg().
namespace DeviceDataTexts {

inline constexpr QStringView kRefusedWhileOnline =
    u"软件正处于监控或在线状态, 请先取消监控和在线再执行此操作.";

// Shared by the device-data dialogs.
inline constexpr QStringView kLoseDataQuestion = u"执行此操作将会删除之前的数据, 是否继续?";
inline constexpr QStringView kNoData = u"数据不存在, 操作失败.";
// Given for a wrong character, which is tested before the length.
inline constexpr QStringView kBadHexText = u"非法的16进制值串";
inline constexpr QStringView kHexTooLong = u"值串长度长度超出范围";
// %1 takes the first catalogue name and %2 the second, so a translation may swap their places but
// must keep both.
inline constexpr QStringView kModelLine = u"设备类型: %1 \n设备名称: %2";
inline constexpr QStringView kCreateFileFailed = u"创建文件失败";
inline constexpr QStringView kOpenFileFailed = u"打开文件失败";
inline constexpr QStringView kReadFromDevice = u"从设备中读取数据";
inline constexpr QStringView kWriteToDevice = u"将数据写入到设备";
inline constexpr QStringView kImportFromFile = u"从文件中导入数据";
inline constexpr QStringView kSaveToFile = u"将数据保存到文件";
inline constexpr QStringView kClose = u"关闭";
inline constexpr QStringView kValueColumn = u"值(16进制)";

// Batch device data.
inline constexpr QStringView kBatchCaption = u"批量数据读写";
inline constexpr QStringView kAddressPrompt = u"请输入MODBUS起始和结束地址(10进制):";
inline constexpr QStringView kAddressColumn = u"MODBUS地址";
inline constexpr QStringView kBadDecimalText = u"非法的10进制值串";
// One text for two refusals: start above end, and end above the last address.
inline constexpr QStringView kBadAddressRange = u"MODBUS地址范围不正确";
inline constexpr QStringView kBatchReadDone = u"批量读取装置数据成功";
inline constexpr QStringView kBatchWriteDone = u"批量写入装置数据成功";
inline constexpr QStringView kBatchReadCancelled = u"批量读取装置数据未完成";
inline constexpr QStringView kBatchWriteCancelled = u"批量写入装置数据未完成!";
// The leading blank sets the text apart when it is appended to another message, as a failure
// suffix is.
inline constexpr QStringView kBatchReadFailed = u" 批量读取装置数据未完成!";
inline constexpr QStringView kBatchWriteFailed = u" 批量写入装置数据未完成!";
inline constexpr QStringView kBatchMismatch = u"设备类别不一致, 批量写入装置数据未完成!";
inline constexpr QStringView kBatchFileName = u"批量装置数据";
// A Qt file dialog filter: the pattern in parentheses selects the files. Its extension has to stay
// the same as kBatchFileSuffix.
inline constexpr QStringView kBatchFileFilter = u"批量装置数据文件(*.devsdata)";
inline constexpr QStringView kBatchFileSuffix = u"devsdata";
// Our texts for a batch file whose entries cannot be written to a controller.
inline constexpr QStringView kBatchFileBadEntries = u"文件中有%1个无效的数据项, 数据未导入:";
// Three placeholders, filled in order: the entry's position, its address and its value.
inline constexpr QStringView kBatchFileBadEntry = u"第%1项: 地址 %2, 值 %3";
inline constexpr QStringView kBatchFileTooLarge = u"文件过大, 不是批量装置数据文件.";

}  // namespace DeviceDataTexts
