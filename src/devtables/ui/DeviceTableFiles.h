#pragma once

#include <QString>

#include "devtables/ExchangeResult.h"

class DeviceTableViews;
class QWidget;

// The export and import commands of the device comments and of the device
// monitor table: a file dialog, then the table's exchange file. File errors
// and the result are shown to the user; an import marks the project
// modified and refills the open comment and monitor windows.

// The chosen path of a comment file ("装置注释", text or comment file) or a
// monitor file ("装置监控.mon"); empty when the dialog was cancelled.
QString AskCommentFilePath(QWidget* parent, bool save);
QString AskMonitorFilePath(QWidget* parent, bool save);

ExchangeResult ExportDeviceCommentsTo(const DeviceTableViews& views, const QString& path);
ExchangeResult ImportDeviceCommentsFrom(const DeviceTableViews& views, const QString& path);
ExchangeResult ExportMonitorTableTo(const DeviceTableViews& views, const QString& path);
// The file's entries replace the table's; entries whose device the model
// lacks are dropped. The table keeps its own protection.
ExchangeResult ImportMonitorTableFrom(const DeviceTableViews& views, const QString& path);

// The whole commands: the dialog, then the export or import.
ExchangeResult ExportImportDeviceComments(QWidget* parent, const DeviceTableViews& views,
                                          bool exportFlag);
ExchangeResult SaveOrLoadMonitorTable(QWidget* parent, const DeviceTableViews& views,
                                      bool saveFlag);
