#pragma once

#include <QString>

#include "devtables/ExchangeResult.h"

class DeviceTableViews;
class QWidget;

// The export and import commands of the device comments: a file dialog
// ("装置注释", text or comment file), then the table's exchange file. File
// errors and the result are shown to the user; an import marks the project
// modified and refills the open comment and monitor windows.

// The chosen path, empty when the dialog was cancelled.
QString AskCommentFilePath(QWidget* parent, bool save);

ExchangeResult ExportDeviceCommentsTo(const DeviceTableViews& views, const QString& path);
ExchangeResult ImportDeviceCommentsFrom(const DeviceTableViews& views, const QString& path);

// The whole command: the dialog, then the export or import.
ExchangeResult ExportImportDeviceComments(QWidget* parent, const DeviceTableViews& views,
                                          bool exportFlag);
