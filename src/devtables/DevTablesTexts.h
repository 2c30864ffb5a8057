#pragma once

#include <QStringView>

// Messages and file-dialog texts of the device comments, the used-device list
// and the device monitor tables. Placeholders are filled with arg().
namespace DevTablesTexts {

inline constexpr QStringView kCommentRecordError = u"读取装置注释数据出错.";
inline constexpr QStringView kMonitorRecordError = u"读取装置监控表数据出错.";
inline constexpr QStringView kDownloadTooLarge = u"待下载注释信息和监控信息之和不能超过80000字节.";

// Results of the exchange files, shown by the project tree's commands.
inline constexpr QStringView kCreateFileFailed = u"创建文件失败";
inline constexpr QStringView kOpenFileFailed = u"打开文件失败.";
inline constexpr QStringView kPartlyImported = u"文件中的部分内容导入失败";
// A file that cannot be opened or created: path, the system's reason.
inline constexpr QStringView kFileError = u"%1: %2";

// Lines of the comment import in the output list.
inline constexpr QStringView kImportingComments = u"正在导入装置注释...";
inline constexpr QStringView kLineError = u"第%1行错误: %2";  // line number, reason
inline constexpr QStringView kMissingEquals = u"缺少“=”";
inline constexpr QStringView kSystemDeviceComment = u"系统装置不能导入注释";
inline constexpr QStringView kImportDone = u"导入完成！";

// A device read from a file that the project's model does not know: the
// device text and the parser's message.
inline constexpr QStringView kDroppedDevice = u"已删除无法识别的装置%1: %2";

// File dialogs of the exchange files (Qt filter form).
inline constexpr QStringView kCommentFileName = u"装置注释";
inline constexpr QStringView kCommentFileExtension = u"txt";
inline constexpr QStringView kCommentFileFilter = u"ASCII 文件(*.txt);;注释文件(*.cmt)";
inline constexpr QStringView kMonitorFileName = u"装置监控";
inline constexpr QStringView kMonitorFileExtension = u"mon";
inline constexpr QStringView kMonitorFileFilter = u"装置监控文件(*.mon)";

}  // namespace DevTablesTexts
