#pragma once

#include <QStringView>

// Texts of the project download and upload.
namespace TransferTexts {

inline constexpr QStringView kReadIdentity = u"读取机种与固件版本号";
inline constexpr QStringView kGetDownloadRight = u"获得下载权限";
inline constexpr QStringView kStopAndDownload = u"停止PLC运行,开始下载";
inline constexpr QStringView kDownloadSelection = u"下载选中信息";
inline constexpr QStringView kDownloadHardware = u"下载硬件配置数据";
inline constexpr QStringView kDownloadModules = u"下载模块数据";
inline constexpr QStringView kDownloadProgramInfo = u"下载程序信息";
inline constexpr QStringView kDownloadProgramCode = u"下载程序代码";
inline constexpr QStringView kDownloadQZCan = u"下载QZ-CAN数据";
inline constexpr QStringView kDownloadComments = u"下载注释信息";
inline constexpr QStringView kDownloadProperties = u"下载项目属性信息";
inline constexpr QStringView kDownloadMonitorTable = u"下载装置监控表";

inline constexpr QStringView kDownloadFailed = u"下载失败: ";
inline constexpr QStringView kSeriesMismatch = u"PLC系列号不匹配.";
inline constexpr QStringView kModelMismatch = u"PLC机种代码或版本不匹配.";
inline constexpr QStringView kStopQuestion =
    u"PLC正在运行, 必须停止PLC运行才能开始下载。请问您是否要停止PLC的运行？ ";
inline constexpr QStringView kRunQuestion = u"请问您是否要运行PLC?";
inline constexpr QStringView kInformationCaption = u"信息";
inline constexpr QStringView kCompileFailed = u"编译失败, 不能执行下载操作.";
// A text of the project too long for one frame of the link's framing: %1 the
// field, %2 the most characters one frame carries.
inline constexpr QStringView kTextTooLongForFrame =
    u"%1超过了当前通讯方式一帧能传送的%2个字符, 请缩短后再下载.";
inline constexpr QStringView kFieldProjectName = u"项目名称";
inline constexpr QStringView kFieldDesigner = u"设计者";
inline constexpr QStringView kFieldCompany = u"公司";
inline constexpr QStringView kFieldRecord = u"下载记录";
// A project comment longer than what travels (%1 the characters sent).
inline constexpr QStringView kProjectCommentCut = u"项目注释超过%1个字符, 只下载了前%1个字符.";
// A download cancelled before its end: the controller holds part of a project.
inline constexpr QStringView kDownloadCancelled = u"下载已取消, PLC中的工程不完整, 请重新下载.";

// The download-selection dialog.
inline constexpr QStringView kSelectionCaption = u"请选择要下载的内容";
inline constexpr QStringView kSelectProgram = u"程序数据";
inline constexpr QStringView kSelectConfiguration = u"配置数据";
inline constexpr QStringView kSelectComments = u"注释信息";
inline constexpr QStringView kSelectMonitorTable = u"装置监控表";
inline constexpr QStringView kSelectDownload = u"下载";
inline constexpr QStringView kSelectCancel = u"取消";
inline constexpr QStringView kTextsTooLarge = u"待下载注释信息和监控信息之和不能超过80000字节.";

inline constexpr QStringView kGetUploadRight = u"获得上载权限";
inline constexpr QStringView kStartUpload = u"获得数据长度并且开始上载";
inline constexpr QStringView kUploadHardware = u"上载硬件配置数据";
inline constexpr QStringView kUploadModules = u"上载模块数据";
inline constexpr QStringView kUploadProgramInfo = u"上载程序信息.";
inline constexpr QStringView kUploadQZCan = u"上载QZ-CAN数据";
inline constexpr QStringView kUploadComments = u"上载注释信息.";
inline constexpr QStringView kUploadProperties = u"上载项目属性信息";
inline constexpr QStringView kUploadMonitorTable = u"上载装置监控表.";

inline constexpr QStringView kUploadFailed = u"上载失败, 原因: ";
inline constexpr QStringView kUnknownModel = u"软件版本可能过低, 请使用更高版本的软件执行此操作.";
inline constexpr QStringView kUploadForbidden = u"PLC禁止上载";
inline constexpr QStringView kUploadCancelled = u"操作取消 .";
inline constexpr QStringView kUploadRefusedCaption = u"当前主机不允许上载";
// Replies whose counts or lengths cannot be what a download sent.
inline constexpr QStringView kBadUploadData = u"回复数据不正确.";
// Network titles of an uploaded ladder program whose network the conversion
// back did not make (%1 the program, %2 the last network's number), or that
// have no network because the program stayed instruction list (%2 the titles).
inline constexpr QStringView kTitlesOnLastNetwork =
    u"%1: 转换后的网络少于下载时的网络, 多出的网络注释已附加到网络%2.";
inline constexpr QStringView kTitlesNotPlaced = u"%1: 程序未能转换为梯形图, 网络注释未恢复: %2";

}  // namespace TransferTexts
