#pragma once

#include <QStringView>

// Texts of the networks and bus nodes as the user sees them. Placeholders
// are filled with QString::arg.
namespace NetworkTexts {

// Captions of networks in the project tree.
inline constexpr QStringView kPositionController = u"主机";
inline constexpr QStringView kPositionRight = u"右侧模块%1";  // module number
inline constexpr QStringView kPositionLeft = u"左侧模块%1";   // module number
inline constexpr QStringView kKindMotion = u"运动网络";
inline constexpr QStringView kKindCanopen = u"CANopen网络";
inline constexpr QStringView kKindQZCan = u"QZ-CAN";
inline constexpr QStringView kNameSeparator = u": ";

// Reading the group, network and node records, the network file and the
// node clipboard.
inline constexpr QStringView kReadError = u"读取网络配置数据出错.";

// Editing the QZ-CAN network.
inline constexpr QStringView kSlaveLimit = u"节点达到最大数目";
inline constexpr QStringView kNoFreeStation = u"非手摇轮设备达到最大数目";
inline constexpr QStringView kSecondHandwheel = u"一个网络中只允许一个手摇轮设备";
inline constexpr QStringView kClipboardOpenFailed = u"剪切板打开失败!";
inline constexpr QStringView kClipboardNoData = u"获取剪切板数据失败!";
inline constexpr QStringView kAddNodeButton = u"单击添加节点";

// The network file dialog.
inline constexpr QStringView kFileExtension = u"qzcan";
inline constexpr QStringView kFileInitialName = u"QZ-CAN";
inline constexpr QStringView kFileFilter = u"QZ-CAN文件(*.qzcan)";

// Defaults of the axis parameters of a servo axis module.
inline constexpr QStringView kDefaultLinearUnit = u"微米";
inline constexpr QStringView kDefaultRotaryUnit = u"0.1度";

// Nodes that a file, the project, the clipboard or an upload names but that
// cannot be rebuilt are dropped with one of these reports.
// %1 station, %2 catalogue kind, %3 module class, %4 version code (hexadecimal)
inline constexpr QStringView kDroppedUnknownDevice =
    u"站号%1的节点已舍弃: 机型库中没有该总线设备(类型%2, 模块类别0x%3, 版本0x%4).";
// %1 station, %2 node name
inline constexpr QStringView kDroppedBadStation = u"站号%1的节点“%2”已舍弃: 站号无效.";
inline constexpr QStringView kDroppedDuplicateStation =
    u"站号%1的节点“%2”已舍弃: 与其他节点站号冲突.";
inline constexpr QStringView kDroppedSecondHandwheel =
    u"站号%1的节点“%2”已舍弃: 一个网络中只允许一个手摇轮设备.";
// %1 path, %2 the system's reason
inline constexpr QStringView kFileOpenError = u"无法打开文件“%1”: %2";
inline constexpr QStringView kFileWriteError = u"无法写入文件“%1”: %2";

}  // namespace NetworkTexts
