/*
 * Collects the link's user-visible texts and file names in one place, as views over literals that
 * live as long as the program. A view owns nothing, so copying one is cheap; where a QString is
 * needed it is converted, as CComPort does with the settings file name. Placeholders are numbered,
 * so a translation may reorder them but must keep each number's meaning.
 */
#pragma once

#include <QStringView>

// Texts of the link to the controller. Placeholders are filled with arg().
namespace CommTexts {

// The link settings in the status bar: port, bits per second, the character
// format (with the protocol), the station.
inline constexpr QStringView kSettingsLine = u"COM%1, %2, %3, %4";
// The spaces on both sides are part of the text.
inline constexpr QStringView kSettingsUsb = u" USB ";
// Reads "broadcast"; unlike the station text below, it takes no number.
inline constexpr QStringView kBroadcast = u"广播";
inline constexpr QStringView kStation = u"站号%1";  // station number
// Starts with its own comma so that it can follow a format text directly: COM3 at 9600 with "8 E
// 1", this suffix and station 5 gives "COM3, 9600, 8 E 1, RTU, 站号5".
inline constexpr QStringView kRtuSuffix = u", RTU";
inline constexpr QStringView kAsciiSuffix = u", ASCII";

inline constexpr QStringView kPortOpenFailed = u"通讯口打开失败.";
inline constexpr QStringView kReplyError = u"读取回复数据出错.";

// Exception replies.
inline constexpr QStringView kExIllegalFunction = u"不支持的功能码.";
inline constexpr QStringView kExIllegalAddress = u"非法的数据地址.";
// Same wording as kBadValue of the set-value dialog; a change to one does not reach the other.
inline constexpr QStringView kExIllegalValue = u"非法的数据值.";
inline constexpr QStringView kExDeviceFailure = u"PLC设备故障.";
inline constexpr QStringView kExWriteParamFailed = u"写入参数值失败.";
// Says that the controller is not in the download state and so cannot store download data.
inline constexpr QStringView kExNotDownloading = u"不在下载状态中，无法执行存储下载数据请求";
inline constexpr QStringView kExNoPermission = u"没有权限执行请求动作";
inline constexpr QStringView kExWrongPassword = u"密码错误，请重新输入.";
inline constexpr QStringView kExPlcTimeout = u"PLC等待超时";
inline constexpr QStringView kExNoProgram = u"没有程序";
inline constexpr QStringView kExUnknown = u"未知错误.";

// The online operation.
inline constexpr QStringView kOnlineFailed = u"线上调试失败.";
inline constexpr QStringView kSeriesMismatch = u"PLC系列号不匹配.";
// Covers the model code or the version, while the text above is about the series number.
inline constexpr QStringView kModelMismatch = u"PLC机种代码或版本不匹配.";
// States that the programs in the PC and the PLC differ, then asks whether to download, so it
// needs a yes or no answer.
inline constexpr QStringView kAskDownload = u"PC与PLC中程序不一致. 是否下载程序？";
inline constexpr QStringView kWrongStation = u"回复数据中站号错误.";
inline constexpr QStringView kSetValueFailed = u"设置值失败.";
inline constexpr QStringView kRunStopFailed = u"运行或停止PLC失败.";
inline constexpr QStringView kMonitorFailed = u"装置监控失败.";
inline constexpr QStringView kSetClockFailed = u"设置PLC时钟失败.";
inline constexpr QStringView kFactoryResetFailed = u"恢复出厂值失败.";
inline constexpr QStringView kResetFailed = u"复位PLC失败.";
inline constexpr QStringView kClearRetainFailed = u"清除掉电保持失败.";
// Only the leading 非 ("non-") of the area's name separates this from the text above; mixing them
// up would name the wrong memory area.
inline constexpr QStringView kClearNonRetainFailed = u"清除非掉电保持失败.";
// Differs from kExWriteParamFailed only by the missing full stop, so the two do not compare equal.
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
// Asks about the non-retentive area; the question above, without 非, concerns the data kept through
// a power loss.
inline constexpr QStringView kAskClearNonRetain = u"是否清除PLC非掉电保持区域?";

// Online mode compiles all first.
inline constexpr QStringView kCompileFailedOnline = u"编译失败, 不能执行在线操作.";

// The PLC information dialog.
inline constexpr QStringView kVersion = u"V%1.%2";
inline constexpr QStringView kRunning = u"运行";
inline constexpr QStringView kStopped = u"停机";
// The number in each name runs from 1 to 11 and then jumps to 20, so a lookup by number has to
// cope with the gap.
inline constexpr QStringView kPlcError1 = u"PLC主机中没有用户程序";
inline constexpr QStringView kPlcError2 = u"PLC主机用户程序存储器出错";
// Says the retentive area may be damaged, a weaker statement than the next text, which reports an
// error in it.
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

// The communication settings dialog.
inline constexpr QStringView kComSetTitle = u"通讯设置";
inline constexpr QStringView kChannelLabel = u"通讯通道:";
inline constexpr QStringView kPortLabel = u"COM口:";
// The range is plain text here and in the retry and interval labels below, so a changed limit must
// be edited in the label too. kRangeMessage instead takes its limits as arguments.
inline constexpr QStringView kStationLabel = u"通讯站号(1-247):";
inline constexpr QStringView kBaudLabel = u"波特率(bps):";
inline constexpr QStringView kModeLabel = u"通讯模式:";
inline constexpr QStringView kFormatLabel = u"数据协议:";
inline constexpr QStringView kRetriesLabel = u"传输错误自动重试次数(0-5):";
inline constexpr QStringView kIntervalLabel = u"自动重试时间间隔(1s-20s):";
inline constexpr QStringView kAutoDetect = u"自动侦测";
inline constexpr QStringView kStopDetect = u"停止侦测";
inline constexpr QStringView kDetectOptions = u"V";
inline constexpr QStringView kDetectPort = u"侦测通讯口";
inline constexpr QStringView kDetectBaudrate = u"侦测波特率";
inline constexpr QStringView kDetectProtocol = u"侦测MAC协议";
inline constexpr QStringView kDetectNodeId = u"侦测站号";
inline constexpr QStringView kPortFree = u"COM%1";
// %1 is the port number and %2 the remark: 4 with kInUse gives "COM4 (占用)", where the free form
// above gives "COM4".
inline constexpr QStringView kPortInUse = u"COM%1 (%2)";
inline constexpr QStringView kInUse = u"占用";
inline constexpr QStringView kNoPort = u"没有可使用的串口";
inline constexpr QStringView kOk = u"确定";
inline constexpr QStringView kCancel = u"取消";
// Our range message of the number fields.
inline constexpr QStringView kRangeMessage = u"请输入一个介于%1和%2之间的整数.";

// The PLC clock dialog.
inline constexpr QStringView kClockTitle = u"PLC时钟";
// Same text as the dialog title, but a separate constant, so either can change alone.
inline constexpr QStringView kClockShown = u"PLC时钟";
inline constexpr QStringView kClockSet = u"设置时钟";
inline constexpr QStringView kSetPlcClock = u"设置PLC时钟";
inline constexpr QStringView kReadPcClock = u"读取电脑时钟";

// The PLC information dialog.
inline constexpr QStringView kInfoTitle = u"PLC信息";
inline constexpr QStringView kTypeLabel = u"类型:";
inline constexpr QStringView kVersionLabel = u"版本:";
inline constexpr QStringView kStateLabel = u"状态:";
inline constexpr QStringView kScanGroup = u"扫描周期(ms)";
inline constexpr QStringView kScanCurrent = u"当前:";
inline constexpr QStringView kScanMax = u"最大:";
inline constexpr QStringView kScanMin = u"最小:";

// The PLC password prompt.
inline constexpr QStringView kAuthorityTitle = u"获得授权";
inline constexpr QStringView kAuthorityNote = u"PLC已设定密码，您需要取得授权后才能继续操作.";
// The limits of 3 and 12 characters are written into the prompt and must agree with whatever check
// leads to kPasswordLength.
inline constexpr QStringView kAuthorityPrompt = u"输入PLC密码(3~12个字符):";
inline constexpr QStringView kPasswordLength = u"密码长度不正确";

// The set-value dialog.
inline constexpr QStringView kSetValueTitle = u"设置值";
inline constexpr QStringView kDeviceLabel = u"装置:";
inline constexpr QStringView kValueLabel = u"数值:";
inline constexpr QStringView kBadValue = u"非法的数据值.";
// A typed value outside its device's type: %1 the type, %2 and %3 its
// smallest and largest value.
inline constexpr QStringView kValueOutOfRange = u"数值超出范围: %1的取值范围为%2 ~ %3.";

// Files of the link, in the per-user directory.
inline constexpr QStringView kSettingsFile = u"swconf.cof";
// The log names must stay distinct: CommLog::Open truncates its file, so two operations sharing a
// name would wipe each other's log.
inline constexpr QStringView kLogDownload = u"downTest.txt";
inline constexpr QStringView kLogUpload = u"uploadTest.txt";
inline constexpr QStringView kLogMonitor = u"monitorTest.txt";
inline constexpr QStringView kLogBatchRead = u"devs_read.txt";
inline constexpr QStringView kLogBatchWrite = u"devs_write.txt";
inline constexpr QStringView kLogRetainRead = u"retain_read.txt";
inline constexpr QStringView kLogRetainWrite = u"retain_write.txt";

}  // namespace CommTexts
