#pragma once

#include <QStringView>

// Texts of the link to the controller. Placeholders are filled with arg().
namespace CommTexts {

// The link settings in the status bar: port, bits per second, the character
// format (with the protocol), the station.
inline constexpr QStringView kSettingsLine = u"COM%1, %2, %3, %4";
inline constexpr QStringView kSettingsUsb = u" USB ";
inline constexpr QStringView kBroadcast = u"广播";
inline constexpr QStringView kStation = u"站号%1";  // station number
inline constexpr QStringView kRtuSuffix = u", RTU";
inline constexpr QStringView kAsciiSuffix = u", ASCII";

inline constexpr QStringView kPortOpenFailed = u"通讯口打开失败.";
inline constexpr QStringView kReplyError = u"读取回复数据出错.";

// Exception replies.
inline constexpr QStringView kExIllegalFunction = u"不支持的功能码.";
inline constexpr QStringView kExIllegalAddress = u"非法的数据地址.";
inline constexpr QStringView kExIllegalValue = u"非法的数据值.";
inline constexpr QStringView kExDeviceFailure = u"PLC设备故障.";
inline constexpr QStringView kExWriteParamFailed = u"写入参数值失败.";
inline constexpr QStringView kExNotDownloading = u"不在下载状态中，无法执行存储下载数据请求";
inline constexpr QStringView kExNoPermission = u"没有权限执行请求动作";
inline constexpr QStringView kExWrongPassword = u"密码错误，请重新输入.";
inline constexpr QStringView kExPlcTimeout = u"PLC等待超时";
inline constexpr QStringView kExNoProgram = u"没有程序";
inline constexpr QStringView kExUnknown = u"未知错误.";

// The online operation.
inline constexpr QStringView kOnlineFailed = u"线上调试失败.";
inline constexpr QStringView kSeriesMismatch = u"PLC系列号不匹配.";
inline constexpr QStringView kModelMismatch = u"PLC机种代码或版本不匹配.";
inline constexpr QStringView kAskDownload = u"PC与PLC中程序不一致. 是否下载程序？";
inline constexpr QStringView kWrongStation = u"回复数据中站号错误.";
inline constexpr QStringView kSetValueFailed = u"设置值失败.";
inline constexpr QStringView kRunStopFailed = u"运行或停止PLC失败.";
inline constexpr QStringView kMonitorFailed = u"装置监控失败.";
inline constexpr QStringView kSetClockFailed = u"设置PLC时钟失败.";
inline constexpr QStringView kFactoryResetFailed = u"恢复出厂值失败.";
inline constexpr QStringView kResetFailed = u"复位PLC失败.";
inline constexpr QStringView kClearRetainFailed = u"清除掉电保持失败.";
inline constexpr QStringView kClearNonRetainFailed = u"清除非掉电保持失败.";
inline constexpr QStringView kParamWriteRefused = u"写入参数值失败";
// Device-monitor mode only reads the controller.
inline constexpr QStringView kMonitorModeReadOnly = u"装置监控模式下不能写入或强制装置.";

// Link detection.
inline constexpr QStringView kDetectSucceeded = u"自动侦测成功.";
inline constexpr QStringView kDetectFailed = u"自动侦测失败.";

// Questions of the online requests.
inline constexpr QStringView kAskRun = u"使PLC运行？";
inline constexpr QStringView kAskStop = u"停止PLC运行？";
inline constexpr QStringView kAskReset = u"你确定要复位PLC主机?";
inline constexpr QStringView kAskFactoryReset = u"是否将PLC恢复到出厂值?";
inline constexpr QStringView kAskClearRetain = u"是否清除PLC掉电保持区域?";
inline constexpr QStringView kAskClearNonRetain = u"是否清除PLC非掉电保持区域?";

// The PLC information dialog.
inline constexpr QStringView kVersion = u"V%1.%2";
inline constexpr QStringView kRunning = u"运行";
inline constexpr QStringView kStopped = u"停机";
inline constexpr QStringView kPlcError1 = u"PLC主机中没有用户程序";
inline constexpr QStringView kPlcError2 = u"PLC主机用户程序存储器出错";
inline constexpr QStringView kPlcError3 = u"PLC主机用户掉电保持区域可能损坏";
inline constexpr QStringView kPlcError4 = u"PLC主机用户掉电保持区域出错";
inline constexpr QStringView kPlcError5 = u"用户程序逻辑/语法/变量使用错误";
inline constexpr QStringView kPlcError6 = u"扩展模块错误";
inline constexpr QStringView kPlcError7 = u"220V电源掉电或低电压";
inline constexpr QStringView kPlcError8 = u"24V输出电源过载";
inline constexpr QStringView kPlcError9 = u"用户程序运行扫描周期超时";
inline constexpr QStringView kPlcError10 = u"用户程序局部变量使用过多";
inline constexpr QStringView kPlcError11 = u"用户程序功能块嵌套层数过多";
inline constexpr QStringView kPlcError20 = u"PLC主机万年历出错";

// Files of the link, in the per-user directory.
inline constexpr QStringView kSettingsFile = u"swconf.cof";
inline constexpr QStringView kLogDownload = u"downTest.txt";
inline constexpr QStringView kLogUpload = u"uploadTest.txt";
inline constexpr QStringView kLogMonitor = u"monitorTest.txt";
inline constexpr QStringView kLogBatchRead = u"devs_read.txt";
inline constexpr QStringView kLogBatchWrite = u"devs_write.txt";
inline constexpr QStringView kLogRetainRead = u"retain_read.txt";
inline constexpr QStringView kLogRetainWrite = u"retain_write.txt";

}  // namespace CommTexts
