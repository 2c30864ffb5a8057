/*
 * Holds the user-visible wording as compile-time UTF-16 views, so the rules, the record code and
 * the pages share one copy of each text. The views own nothing and point at literals that live as
 * long as the program. Code that fills in numbers first makes a QString with toString() and then
 * calls arg(), as the module list does. Several texts repeat limits or the names of other texts,
 * and these have to be changed together.
 */
#pragma once

#include <QStringView>

// Texts of the hardware configuration: record and file messages, the check's
// messages and the ".hw" file dialog. Placeholders are filled with arg().
namespace HardwareTexts {

// Thrown by ReadRecord when the tag of the whole record is unknown.
inline constexpr QStringView kRecordError = u"读取硬件配置数据出错.";
// Thrown for an unknown module tag and also for an unknown I/O block tag, including the block of
// the CPU itself, because SerializeIo serves both.
inline constexpr QStringView kModuleRecordError = u"读取硬件扩展模块数据出错.";

// The ".hw" file.
inline constexpr QStringView kFileExtension = u"hw";
// Carries no extension; that is kept apart in kFileExtension, without a dot.
inline constexpr QStringView kDefaultFileName = u"硬件配置";
// Repeats the extension as "*.hw", so it has to change along with kFileExtension.
inline constexpr QStringView kFileFilter = u"硬件配置文件(*.hw)";
inline constexpr QStringView kCreateFileFailed = u"创建文件失败";
inline constexpr QStringView kOpenFileFailed = u"打开文件失败.";
// the file's model name, the project's model name
inline constexpr QStringView kModelMismatch = u"导入程序的机种(%1)与当前工程机种(%2)不匹配";

// The check.
inline constexpr QStringView kElementName = u"硬件配置";
// Quotes the tab title kTabProtect and states the 3 to 12 character limit that kPasswordPrompt
// states too. The upload block has room for the same twelve characters.
inline constexpr QStringView kPasswordRule =
    u"“密码保护”标签页   错误:  PLC密码为3~12个字符，并且两次输入的密码必须一致";
// %1 takes the limit; the text speaks of the sum of all retentive ranges, not of a single one.
inline constexpr QStringView kRetainLimit = u"所有掉电保持装置之和不能大于%1.";  // limit in words

// The module list.
inline constexpr QStringView kColNumber = u"序号";
inline constexpr QStringView kColName = u"设备名称";
inline constexpr QStringView kColInputs = u"数字量输入范围";
inline constexpr QStringView kColOutputs = u"数字量输出范围";
inline constexpr QStringView kColAnalogInputs = u"模拟量输入范围";
inline constexpr QStringView kColAnalogOutputs = u"模拟量输出范围";
inline constexpr QStringView kColFirmware = u"固件版本";
inline constexpr QStringView kColDescription = u"设备描述";
// Numbered outwards from the CPU: the left module next to it is 1, although it stands in the last
// row of the left side.
inline constexpr QStringView kLeftModuleRow = u"左侧模块%1";
inline constexpr QStringView kCpuRow = u"主机";
inline constexpr QStringView kRightModuleRow = u"右侧模块%1";
// Stands in every column of a module row that has nothing of its own to show, such as the
// addresses of a left module.
inline constexpr QStringView kNone = u"无";
// One message covers two cases, a full side and a model without modules on that side; CanAdd
// answers false for both.
inline constexpr QStringView kRightFull = u"右侧模块已达到最大数目或者主机不支持右侧模块!";
inline constexpr QStringView kLeftFull = u"左侧模块已达到最大数目或者主机不支持左侧模块!";
// The letter after & is the keyboard mnemonic in Qt and should stay unique within the menu. Delete
// already uses D, which leaves W for moving down.
inline constexpr QStringView kAddRight = u"添加右侧模块(&R)";
inline constexpr QStringView kAddLeft = u"添加左侧模块(&L)";
inline constexpr QStringView kDelete = u"删除(&D)";
inline constexpr QStringView kMoveUp = u"上移(&U)";
inline constexpr QStringView kMoveDown = u"下移(&W)";
inline constexpr QStringView kSelModCaption = u"添加设备";
inline constexpr QStringView kOk = u"确定";
inline constexpr QStringView kCancel = u"取消";

// A typed value outside its field's range: lowest, highest.
inline constexpr QStringView kRangeMessage = u"请输入一个介于%1和%2之间的整数.";
inline constexpr QStringView kIntegerMessage = u"请输入一个整数.";

// The property pages.
inline constexpr QStringView kDefaults = u"默认值";
inline constexpr QStringView kCpuHeader = u"CPU系统参数设定只有下载后才会生效.";
inline constexpr QStringView kClearGroup = u"STOP时，清除非停电保持装置数据";
inline constexpr QStringView kClear = u"清除";
inline constexpr QStringView kNoClear = u"不清除";
inline constexpr QStringView kSoftSwitchGroup = u"RUN/STOP软开关";
inline constexpr QStringView kEnable = u"启用";
inline constexpr QStringView kDisable = u"不启用";
inline constexpr QStringView kSoftSwitchNote = u"软开关对应的装置为 SM1.5, 默认为OFF";
inline constexpr QStringView kScanGroup = u"设定程序扫描超时时间";
// The limits are plain text here and do not follow the input field; a changed range needs a
// changed text.
inline constexpr QStringView kScanTimeout = u"超时时间(5ms-6000ms):";
inline constexpr QStringView kFixScan = u"启用固定扫描周期";
inline constexpr QStringView kFixScanTime = u"周期时间(1ms-1000ms):";
inline constexpr QStringView kWarnGroup = u"PLC运行过程中出现警告时的运作模式";
inline constexpr QStringView kStop = u"停止";
inline constexpr QStringView kKeep = u"保持现状";

inline constexpr QStringView kRs485Header = u"主机RS485配置设定只有下载后才会生效.";
inline constexpr QStringView kPortGroup = u"端口";
inline constexpr QStringView kChannel1 = u"RS485通道1";
inline constexpr QStringView kChannel2 = u"RS485通道2";
// 1 to 247 is the range of station addresses in Modbus.
inline constexpr QStringView kStation = u"通讯站号(1-247):";
inline constexpr QStringView kBaudrate = u"波特率(bps):";
inline constexpr QStringView kMode = u"通讯模式:";
inline constexpr QStringView kProtocol = u"数据协议:";
inline constexpr QStringView kPortTimeout = u"超时时间(1-32767):";
// The timeout is counted in steps of 10 ms: the RS232 default of 20 set in ReadRecord means 200
// ms.
inline constexpr QStringView kTimeoutUnit = u"x10ms";

inline constexpr QStringView kRetainRange = u"范围%1";
inline constexpr QStringView kRetainTotal = u"掉电保持装置总字数:";
inline constexpr QStringView kEven = u"(偶数)";
inline constexpr QStringView kOdd = u"(奇数)";

// Adjacent literals are joined into one text by the compiler, so the space before the closing
// quote is part of the message. The range begins at 1 ms here but at 0 ms for modules, see
// kModDiFilter.
inline constexpr QStringView kFilterHeader =
    u"输入点滤波时间(1ms~50ms)设置只有下载后才会生效 "
    u"(注意：滤波时间设置在8ms以下时，容易引入输入干扰信号，请谨慎设定).";

inline constexpr QStringView kHsInputNote = u"说明: HC0和HC1最高50K，HC2和HC3最高2.5K Hz.";
inline constexpr QStringView kHsInput0 = u"普通输入";
inline constexpr QStringView kHsInput1 = u"不可中断单点高速计数";
inline constexpr QStringView kHsInput2 = u"可中断单点高速计数(HC0)";
// The three AB-phase entries differ in the counting factor alone: 1, 2 and 4 times.
inline constexpr QStringView kHsInput3 = u"AB相高速计数1倍频";
inline constexpr QStringView kHsInput4 = u"AB相高速计数2倍频";
inline constexpr QStringView kHsInput5 = u"AB相高速计数4倍频";

inline constexpr QStringView kOutput0 = u"普通输出";
inline constexpr QStringView kOutput1 = u"单点PWM输出";
inline constexpr QStringView kOutput2 = u"双点PWM输出";
inline constexpr QStringView kOutput3 = u"单点脉冲输出(无方向)";
inline constexpr QStringView kOutput4 = u"单点脉冲+方向输出";
inline constexpr QStringView kOutput5 = u"CW/CCW脉冲输出";
inline constexpr QStringView kOutput6 = u"AB项脉冲输出";
inline constexpr QStringView kOutputGroup = u"分组%1";
inline constexpr QStringView kOutputNote =
    u"当某个输出点分组关联到PWM或脉冲输出后，其组内未用到的输出点仍可当做普通输出点使用，每组的高速"
    u"脉冲输出最大频率为100KHz。";
// Says the same as kOutputNote and differs just in the spacing of the frequency unit, so a change
// of content belongs in both.
inline constexpr QStringView kOutputNote2 =
    u"当某个输出点分组关联到PWM或脉冲输出后，其组内未用到的输出点仍可当做普通输出点使用，每组的高速"
    u"脉冲输出最大频率为100K Hz。";
inline constexpr QStringView kPulseDelay = u"脉冲输出滞后于方向输出时间设定(1ms~20ms):";

inline constexpr QStringView kFreezeHeader = u"输出点STOP冻结设定只有下载后才会生效.";
inline constexpr QStringView kSelect = u"选择";

inline constexpr QStringView kAiTableNumber = u"编号";
inline constexpr QStringView kAiPotentiometer = u"模拟电位器0";
inline constexpr QStringView kAiValueRange = u"数值范围";
inline constexpr QStringView kAiSamples = u"平均采样次数";

inline constexpr QStringView kProtectGroup = u"保护";
// The four levels are numbered 0 to 3, the same range that ApplyUploadedBlock accepts for
// limitLevel.
inline constexpr QStringView kLevel0 = u"全部权限(等级0)";
inline constexpr QStringView kLevel1 = u"部分权限(等级1)";
inline constexpr QStringView kLevel2 = u"最小权限(等级2)";
inline constexpr QStringView kLevel3 = u"禁止上载(等级3)";
inline constexpr QStringView kPassword = u"密码:";
inline constexpr QStringView kConfirm = u"确认:";
inline constexpr QStringView kPasswordPrompt = u"请输入3~12位密码: ";
inline constexpr QStringView kLevel0Text = u"全部权限。所有的PLC功能都可以不受限制的使用。";
// The level texts tell the user what needs the password: downloading at level 1, uploading and
// downloading at level 2. At level 3 downloading needs it and uploading is barred altogether.
inline constexpr QStringView kLevel1Text =
    u"部分权限。用户只能读或写PLC数据，以及上载程序。用户必须要有密码才能下载程序。";
inline constexpr QStringView kLevel2Text =
    u"最小权限。用户只能读或写PLC数据，用户必须要有密码才能上载、下载程序。";
inline constexpr QStringView kLevel3Text =
    u"禁止上载。用户只能读或写PLC数据，必须要有密码才能下载程序；但禁止上载程序。";

inline constexpr QStringView kEmptyPage = u"当前机种不支持此功能.";

inline constexpr QStringView kModDiHeader =
    u"数字量输入点功能设定只有下载后才会生效("
    u"注意：滤波时间设置在8ms以下时，容易引入输入干扰信号，请谨慎设定).";
// Unlike the CPU's inputs, a module's filter time may be 0.
inline constexpr QStringView kModDiFilter = u"输入点滤波时间设置(0ms-50ms):";

inline constexpr QStringView kAnalogHeader = u"模拟量的配置只有下载后才会生效.";
inline constexpr QStringView kChannelType = u"通道类型";
inline constexpr QStringView kWorkMode = u"工作模式";
inline constexpr QStringView kUpperRange = u"对应数值范围(上限值: 1~16000)";
// The range of a signed byte, while aiCorrection holds unsigned bytes: -1 has the same bits as 255
// there.
inline constexpr QStringView kOffset = u"偏移修正(-128~127)";
inline constexpr QStringView kSampleCount = u"平均采样次数(1~50)";
inline constexpr QStringView kChannel = u"通道";
inline constexpr QStringView kAiMode0 = u"电流4~20mA";
inline constexpr QStringView kAiMode1 = u"电流0~20mA";
inline constexpr QStringView kAiMode2 = u"电压0~10V";
inline constexpr QStringView kAiMode3 = u"电压0~5V";
inline constexpr QStringView kAiMode4 = u"电压1~5V";

inline constexpr QStringView kTcHeader = u"温度模拟量的配置只有下载后才会生效.";
// Tells the user that 32767 means no sensor is connected, and that each further open channel slows
// the refresh of all channels by 250 ms, so two more cost 500 ms.
inline constexpr QStringView kTcNote =
    u"备注说明: 当通道检测到未连接传感器, 数值会显示为32767, "
    u"同时对应通道的SM错误标志位会置起;每增加打开一个通道，该模块的所有通道的刷新时间将增加250ms。";
inline constexpr QStringView kThermocoupleType = u"模组的热电偶类型:";
inline constexpr QStringView kRtdType = u"模组的热电阻类型:";
inline constexpr QStringView kResolution = u"分辨率";
// Gives the temperature step of one count: 25 ℃ reads as 250 at this resolution, as 50 at the next
// and as 25 at the last.
inline constexpr QStringView kRes0 = u"每0.1℃/1数值";
inline constexpr QStringView kRes1 = u"每0.5℃/1数值";
inline constexpr QStringView kRes2 = u"每1℃/1数值";
inline constexpr QStringView kChannelOn = u"通道打开";

// Tabs.
inline constexpr QStringView kTabRs485 = u"主机RS485配置";
inline constexpr QStringView kTabCpu = u"CPU 系统";
inline constexpr QStringView kTabRetain = u"停电保持范围";
inline constexpr QStringView kTabFilter = u"输入点滤波时间";
inline constexpr QStringView kTabHsInput = u"高速输入设置";
inline constexpr QStringView kTabHsOutput = u"高速输出点设置";
inline constexpr QStringView kTabFreeze = u"数字量输出冻结设置";
inline constexpr QStringView kTabAnalog = u"模拟量配置";
// Quoted word for word inside kPasswordRule; renaming the tab means changing that message too.
inline constexpr QStringView kTabProtect = u"密码保护";
inline constexpr QStringView kTabTemperature = u"温度参数设置";

}  // namespace HardwareTexts
