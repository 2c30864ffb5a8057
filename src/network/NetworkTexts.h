/*
 * Holds the texts of the networks, nodes and their pages as compile-time views over UTF-16
 * literals, so they need no start-up code and stay valid for the whole run. The number in a
 * placeholder ties a value to its place: rewording may move the markers but must not renumber
 * them. Some texts are pieces that meet in one line, such as the two unit halves of the axis page
 * or the station rules inside the reports, and have to be changed together. A few are names rather
 * than wording, such as the file extension and the fault table's file and section.
 */
#pragma once

#include <QStringView>

// Texts of the networks and bus nodes as the user sees them. Placeholders
// are filled with QString::arg.
namespace NetworkTexts {

// Captions of networks in the project tree.
inline constexpr QStringView kPositionController = u"主机";
// Filled with module number 2 this reads “右侧模块2”.
inline constexpr QStringView kPositionRight = u"右侧模块%1";  // module number
inline constexpr QStringView kPositionLeft = u"左侧模块%1";   // module number
inline constexpr QStringView kKindMotion = u"运动网络";
inline constexpr QStringView kKindCanopen = u"CANopen网络";
inline constexpr QStringView kKindQZCan = u"QZ-CAN";
// Brings its own blank, so the parts joined with it need none: “右侧模块1” and “QZ-CAN” give “右侧模块1:
// QZ-CAN”.
inline constexpr QStringView kNameSeparator = u": ";

// Reading the group, network and node records, the network file and the
// node clipboard.
inline constexpr QStringView kReadError = u"读取网络配置数据出错.";

// Editing the QZ-CAN network.
inline constexpr QStringView kSlaveLimit = u"节点达到最大数目";
// Differs from kSlaveLimit, which is about the model's number of slaves. This one is about
// stations 1 to 30, which can run out for ordinary modules while 31 is still free for a handwheel.
inline constexpr QStringView kNoFreeStation = u"非手摇轮设备达到最大数目";
// Stands alone as a message, hence no full stop; kRuleSecondHandwheel words the same rule as the
// end of a report. Reword both together.
inline constexpr QStringView kSecondHandwheel = u"一个网络中只允许一个手摇轮设备";
inline constexpr QStringView kClipboardOpenFailed = u"剪切板打开失败!";
inline constexpr QStringView kClipboardNoData = u"获取剪切板数据失败!";
inline constexpr QStringView kAddNodeButton = u"单击添加节点";

// The network file dialog.
inline constexpr QStringView kFileExtension = u"qzcan";
inline constexpr QStringView kFileInitialName = u"QZ-CAN";
// Qt's file dialogs take the pattern from the parentheses, so it has to name the same extension as
// kFileExtension, which is kept without the dot.
inline constexpr QStringView kFileFilter = u"QZ-CAN文件(*.qzcan)";

// Defaults of the axis parameters of a servo axis module.
inline constexpr QStringView kDefaultLinearUnit = u"微米";
// Chosen to fit between kAxisUnitBefore and kAxisUnitAfter, so it has no brackets or blanks of its
// own.
inline constexpr QStringView kDefaultRotaryUnit = u"0.1度";

// Nodes that a file, the project or the clipboard names but that cannot be
// rebuilt are dropped with one of these reports.
// %1 station, %2 catalogue kind, %3 module class, %4 version code (hexadecimal)
inline constexpr QStringView kDroppedUnknownDevice =
    u"站号%1的节点已舍弃: 机型库中没有该总线设备(类型%2, 模块类别0x%3, 版本0x%4).";
// %1 station, %2 node name, %3 the station rule it breaks (below)
inline constexpr QStringView kDroppedNode = u"站号%1的节点“%2”已舍弃: %3";
// The rule texts bring their own full stop because they fill the last placeholder of kDroppedNode
// and kUploadedNodeRefused, which end without one. A second node at station 5 named “A” gives
// “站号5的节点“A”已舍弃: 与其他节点站号冲突.”
inline constexpr QStringView kRuleBadStation = u"站号无效.";
inline constexpr QStringView kRuleDuplicateStation = u"与其他节点站号冲突.";
inline constexpr QStringView kRuleSecondHandwheel = u"一个网络中只允许一个手摇轮设备.";
// An uploaded node that cannot be rebuilt ends the upload instead.
// %1 station, %2 the record's type code
inline constexpr QStringView kUploadedNodeUnknown =
    u"站号%1的节点类型代码%2在机型库中没有对应的总线设备.";
// %1 station, %2 node name, %3 the station rule it breaks
inline constexpr QStringView kUploadedNodeRefused = u"站号%1的节点“%2”不能重建: %3";
// %1 path, %2 the system's reason
inline constexpr QStringView kFileOpenError = u"无法打开文件“%1”: %2";
// A path may itself contain “%2”. Chained arg calls would replace that marker as well, while a
// single arg call with both strings fills the text in one pass. The same holds for the reports
// that carry a node name.
inline constexpr QStringView kFileWriteError = u"无法写入文件“%1”: %2";

// The QZ-CAN configuration pane and its pages.
inline constexpr QStringView kTabNdConfig = u"ND装置配置";
inline constexpr QStringView kTabNdMonitor = u"ND装置监控";
inline constexpr QStringView kTabJog = u"点动调试";
inline constexpr QStringView kTabAxis = u"伺服参数配置";
inline constexpr QStringView kAddNodeCommand = u"添加节点(&A)";
// In a Qt menu the letter after “&” is the mnemonic and the part after the tab appears in the
// shortcut column. That part is display only: the key itself has to be bound separately, and a
// changed binding needs a changed text here.
inline constexpr QStringView kDeleteCommand = u"删除(&D)\tDel";
inline constexpr QStringView kCutCommand = u"剪切(&X)\tCtrl+X";
inline constexpr QStringView kCopyCommand = u"复制(&C)\tCtrl+C";
inline constexpr QStringView kPasteCommand = u"粘贴(&V)\tCtrl+V";

// The node parameter page.
inline constexpr QStringView kParamColumn = u"节点参数 (参数对应装置会跟随站号的改变而改变)";
inline constexpr QStringView kNdColumn = u"自动读取参数对应装置";
inline constexpr QStringView kStationLabel = u"节点站号：";
inline constexpr QStringView kOfflineLabel = u"节点掉线处理：";
inline constexpr QStringView kOfflineError = u"报错";
inline constexpr QStringView kOfflineWarn = u"警告";
inline constexpr QStringView kNdNote = u"注意：设备故障需要用户自行使用ND来判断";
inline constexpr QStringView kStation31Handwheel = u"站号31固定分配给手摇轮设备";
inline constexpr QStringView kStationConflict = u"此站号与其他节点站号冲突";
// A group holds at most four ND words, so 9 words make three groups of 4, 4 and 1.
inline constexpr QStringView kNdRefreshHint =
    u"ND刷新时间提示: 最低5ms；任意设备每增加1组ND，增加1ms；每组ND个数为1~4个";
inline constexpr QStringView kMasterViewNode = u"%1    %2";  // station, node name
inline constexpr QStringView kNdDevice = u"ND%1";
// The station is part of the finished text, so a comment written with it no longer fits once the
// node gets another station.
inline constexpr QStringView kNdComment = u"节点%1--%2";  // station, parameter name

// The servo axis page.
inline constexpr QStringView kAxisHomingGroup = u"原点回归";
inline constexpr QStringView kAxisTypeGroup = u"轴类型和传动比";
inline constexpr QStringView kAxisName = u"轴名称:";
inline constexpr QStringView kAxisHomingSpeed = u"原点回归转速(转/分钟):";
// Changing the bounds in a range text alters only what the user reads; it moves no limit that code
// enforces.
inline constexpr QStringView kAxisHomingSpeedRange = u"(20~1000)";
inline constexpr QStringView kAxisHomingRamp = u"原点回归加减速时间(秒):";
inline constexpr QStringView kAxisHomingRampRange = u"(0.1~5.0)";
inline constexpr QStringView kAxisLinear = u"线性轴（多圈类型编码器）";
inline constexpr QStringView kAxisRotary = u"旋转轴（单圈类型编码器）";
inline constexpr QStringView kAxisTravel = u"伺服电机转一圈对应机械终端行程";
inline constexpr QStringView kAxisUnitBefore = u"(单位: ";
// Closes the bracket that kAxisUnitBefore opens, with the unit in between: the linear default
// gives “(单位: 微米) (范围：50~131072，设定为最小行程单位)”.
inline constexpr QStringView kAxisUnitAfter = u") (范围：50~131072，设定为最小行程单位)";
inline constexpr QStringView kAxisGearIn = u"传送带/齿轮箱输入(伺服电机端)";
inline constexpr QStringView kAxisGearOut = u"传送带/齿轮箱输出(机械终端)";
inline constexpr QStringView kAxisGearRange = u"转(范围：1~100)";
inline constexpr QStringView kAxisAutoEncoder = u"自动配置伺服编码器类型";

// The servo debug page.
inline constexpr QStringView kDebugOnlineGroup = u"在线状态";
inline constexpr QStringView kDebugJogGroup = u"点动操作";
inline constexpr QStringView kDebugSetupGroup = u"参数设定";
inline constexpr QStringView kDebugFault = u"故 障 状 态:";
inline constexpr QStringView kDebugFaultReset = u"故障复位";
inline constexpr QStringView kDebugProgramPos = u"程序绝对位置:";
inline constexpr QStringView kDebugMachinePos = u"机械绝对位置:";
inline constexpr QStringView kDebugJogSpeed = u"点动速度:";
inline constexpr QStringView kDebugJogSpeedUnit = u"(Unit/s)";
inline constexpr QStringView kDebugJogRamp = u"点动加减速:";
inline constexpr QStringView kDebugJogRampUnit = u"(Unit/s^2)";
// Kept as text, not as a number. A new default has to stay within the range named by
// kJogSpeedRange, and the ramp default within that of kJogRampRange.
inline constexpr QStringView kDebugJogSpeedDefault = u"10000";
inline constexpr QStringView kDebugJogRampDefault = u"100000";
inline constexpr QStringView kDebugForward = u"正转";
inline constexpr QStringView kDebugReverse = u"反转";
// From here to kSoftLimitDisable the texts come in pairs of an action and its opposite. The states
// have separate texts further down, because “伺服使能” asks for enabling while “已使能” reports that it
// is done.
inline constexpr QStringView kServoEnable = u"伺服使能";
inline constexpr QStringView kServoDisable = u"伺服去使能";
inline constexpr QStringView kHoming = u"回原点";
inline constexpr QStringView kHomingCancel = u"取消回原点";
inline constexpr QStringView kOriginSet = u"原点设置";
inline constexpr QStringView kOriginCancel = u"取消原点设置";
inline constexpr QStringView kForwardLimitSet = u"正转硬极限设置";
inline constexpr QStringView kForwardLimitCancel = u"取消正转硬极限设置";
inline constexpr QStringView kReverseLimitSet = u"反转硬极限设置";
inline constexpr QStringView kReverseLimitCancel = u"取消反转硬极限设置";
inline constexpr QStringView kSoftLimitEnable = u"启用软极限";
inline constexpr QStringView kSoftLimitDisable = u"不启用软极限";
inline constexpr QStringView kJogSpeedRange = u"点动脉冲频率超出范围(0~1000000)";
inline constexpr QStringView kJogRampRange = u"点动加减速频率超出范围(0~1000000)";
inline constexpr QStringView kFaultCode = u"故障代码:%1";
inline constexpr QStringView kServoNotEnabled = u"未使能";
inline constexpr QStringView kServoEnabled = u"已使能";
inline constexpr QStringView kNotHoming = u"未在回原点中";
inline constexpr QStringView kHomingRunning = u"正在回原点中";
inline constexpr QStringView kAtOrigin = u"已在原点位置";
inline constexpr QStringView kOriginNotSet = u"原点未设置";
inline constexpr QStringView kOriginIsSet = u"原点已设置";
inline constexpr QStringView kForwardLimitNotSet = u"正转硬极限未设置";
inline constexpr QStringView kForwardLimitIsSet = u"正转硬极限已设置";
inline constexpr QStringView kReverseLimitNotSet = u"反转硬极限未设置";
inline constexpr QStringView kReverseLimitIsSet = u"反转硬极限已设置";
inline constexpr QStringView kSoftLimitOn = u"已启用软极限";
inline constexpr QStringView kSoftLimitOff = u"未启用软极限";
inline constexpr QStringView kUnknownState = u"未知状态";
// A file name and, below it, a section name: lookup keys that must match the ini file exactly, so
// they are not to be translated or reworded.
inline constexpr QStringView kFaultFile = u"ServoFaultCode.ini";
inline constexpr QStringView kFaultSection = u"ServoFaultCode";

// The node status and parameter access page.
inline constexpr QStringView kSdoAddress = u"参数地址:";
inline constexpr QStringView kSdoRead = u"读取值";
inline constexpr QStringView kSdoWrite = u"写入值";
inline constexpr QStringView kSdoIdentityInitial = u"设备类型, 名称, 版本信息.";
inline constexpr QStringView kSdoStateInitial = u"设备状态信息.";
inline constexpr QStringView kBadParamAddress = u"非法的参数地址";
inline constexpr QStringView kReadAddressRange = u"参数地址必须在0x0000~0xFFFF(65535)之间";
// Narrower than the range for reading: by these two texts address 0x1000 can be read but not
// written.
inline constexpr QStringView kWriteAddressRange = u"参数地址必须在0x0000~0x0FFF(4095)之间";
inline constexpr QStringView kBadWriteValue = u"非法的写入值, 写入值只允许正整数或者16进制数";
// For input that is a number but too large or too small; kBadWriteValue covers input that is no
// acceptable number at all.
inline constexpr QStringView kWriteValueRange = u"写入值超出范围";
inline constexpr QStringView kStateConnected = u"正常连接中";
inline constexpr QStringView kStateFault = u"故障中";
inline constexpr QStringView kStateTypeDiffers = u"设备类型不一致";
inline constexpr QStringView kStateOffline = u"掉线";
// The blank at the end belongs to the text: with kStateOffline it reads “设备状态: 掉线 ”.
inline constexpr QStringView kStateLine = u"设备状态: %1 ";
// The version takes two values with the point already in the text, so 1 and 2 show as “1.2”.
inline constexpr QStringView kIdentityLine = u"设备类型: %1; 设备型号: %2; 设备版本: %3.%4";
inline constexpr QStringView kUnknown = u"未知";
inline constexpr QStringView kTypeServo = u"伺服驱动器";
inline constexpr QStringView kTypeInverter = u"变频器";
inline constexpr QStringView kTypeHandwheel = u"电子手轮";
inline constexpr QStringView kTypeSpeedDrive = u"调速驱动器";

}  // namespace NetworkTexts
