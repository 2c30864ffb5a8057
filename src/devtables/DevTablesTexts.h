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

// Monitor rows on the clipboard that do not come from this project's model.
inline constexpr QStringView kForeignMonitorRows = u"剪贴板中的监控行无法识别.";
inline constexpr QStringView kForeignMonitorDevice = u"剪贴板中的监控行无法识别: %1";
// A clipboard operation that failed: "操作失败", ": ", the reason.
inline constexpr QStringView kOperationFailed = u"操作失败: %1";
inline constexpr QStringView kClipboardOpenFailed = u"剪贴板打开失败.";

// The device-table windows.
inline constexpr QStringView kAllKindsTab = u"所有";
inline constexpr QStringView kDeviceNameColumn = u"装置名称";
inline constexpr QStringView kCommentColumn = u"装置注释";
inline constexpr QStringView kCountColumn = u"次数";
inline constexpr QStringView kLengthColumn = u"数据长度";
inline constexpr QStringView kTypeColumn = u"数据类型";
inline constexpr QStringView kCurrentValueColumn = u"当前值";
inline constexpr QStringView kSetValueColumn = u"设定值";
inline constexpr QStringView kBitDevice = u"位装置";
inline constexpr QStringView kByteDevice = u"字节装置";
inline constexpr QStringView kWordDevice = u"字装置";
inline constexpr QStringView kDoubleWordDevice = u"双字装置";
inline constexpr QStringView kRealFormat = u"浮点数";
inline constexpr QStringView kOn = u"ON";
inline constexpr QStringView kOff = u"OFF";
inline constexpr QStringView kForced = u"(强制)";
inline constexpr QStringView kWriteButton = u"写入";

// The commands of the device-table windows.
inline constexpr QStringView kAddCommentCommand = u"添加注释(&Z)...";
inline constexpr QStringView kInsertToMonitorCommand = u"插入到监控表(&M)";
inline constexpr QStringView kAddDeviceCommand = u"添加装置(&Z)...";
inline constexpr QStringView kCopyCommand = u"复制(&C)\tCtrl+C";
inline constexpr QStringView kCutCommentCommand = u"剪切(&T)\tCtrl+X";
inline constexpr QStringView kPasteCommentCommand = u"粘贴(&P)\tCtrl+V";
inline constexpr QStringView kCutCommand = u"剪切(&X)\tCtrl+X";
inline constexpr QStringView kPasteCommand = u"粘贴(&V)\tCtrl+V";
inline constexpr QStringView kSelectAllCommand = u"全选(&A)\tCtrl+A";
inline constexpr QStringView kDeleteCommand = u"删除(&D)\tDel";
inline constexpr QStringView kSetOnCommand = u"设置O&N";
inline constexpr QStringView kSetOffCommand = u"设置O&FF";
inline constexpr QStringView kWriteValueCommand = u"写入值(&W)\tCtrl+W";
inline constexpr QStringView kForceOnCommand = u"强制ON(&O)";
inline constexpr QStringView kForceOffCommand = u"强制OFF(&R)";
inline constexpr QStringView kCancelForceCommand = u"取消强制(&E)";
inline constexpr QStringView kCancelAllForcesCommand = u"取消所有强制(&R)";

// The add dialogs.
inline constexpr QStringView kAddCommentTitle = u"添加注释";
inline constexpr QStringView kAddDeviceTitle = u"添加装置";
inline constexpr QStringView kDeviceField = u"装  置:";
inline constexpr QStringView kCountField = u"数  目:";
inline constexpr QStringView kCommentField = u"注  释:";
inline constexpr QStringView kOkButton = u"确定";
inline constexpr QStringView kCancelButton = u"取消";
inline constexpr QStringView kSystemDeviceNoComment = u"%1是系统装置,不能给系统装置添加注释.";
inline constexpr QStringView kDeviceCountRange = u"装置数目在1到1000之间.";
inline constexpr QStringView kNoThreeByteMonitor = u"不能监控三字节装置.";
inline constexpr QStringView kNoIndexedMonitor = u"不支持变址装置的监控.";

}  // namespace DevTablesTexts
