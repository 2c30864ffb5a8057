/*
 * Exchanges the comment table and the monitor table with files in the same steps: ask for a path,
 * let the table read or write the file, then report a failure. The tables return an ExchangeResult
 * that is passed through to the caller, and the two whole commands return Cancelled themselves
 * when the path is empty. After an import the open windows are refreshed through DeviceTableViews.
 */
#include "devtables/ui/DeviceTableFiles.h"

#include <QFileDialog>

#include "common/UiPrompts.h"
#include "devtables/CMemCom.h"
#include "devtables/CMemMon.h"
#include "devtables/DevTablesTexts.h"
#include "devtables/ui/CViewCom.h"
#include "devtables/ui/DeviceTableViews.h"
#include "output/OutputList.h"

namespace {

// Shared by both kinds of file, which differ only in name, extension and filter. The proposed file
// name is joined from the first two, so the extension is passed without its dot. The result is
// empty when the dialog is cancelled or gives no file.
QString AskPath(QWidget* parent, bool save, QStringView name, QStringView extension,
                QStringView filter) {
    const QString fileName = name.toString() + u'.' + extension.toString();
    QFileDialog dialog(parent, QString(), fileName, filter.toString());
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt adds this suffix when the user types a name without one.
    dialog.setDefaultSuffix(extension.toString());
    if (save) dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

// A file that could not be created or read: the file error, then the
// command's own message.
void ShowFileFailure(const QString& error, QStringView message) {
    ThePrompts().Warn(error);
    ThePrompts().Warn(message.toString());
}

}  // namespace

QString AskCommentFilePath(QWidget* parent, bool save) {
    return AskPath(parent, save, DevTablesTexts::kCommentFileName,
                   DevTablesTexts::kCommentFileExtension, DevTablesTexts::kCommentFileFilter);
}

QString AskMonitorFilePath(QWidget* parent, bool save) {
    return AskPath(parent, save, DevTablesTexts::kMonitorFileName,
                   DevTablesTexts::kMonitorFileExtension, DevTablesTexts::kMonitorFileFilter);
}

ExchangeResult ExportDeviceCommentsTo(const DeviceTableViews& views, const QString& path) {
    QString error;
    const ExchangeResult result = views.Access().comments().ExportFile(path, &error);
    // Other results show no message here, so a caller that needs to tell them apart must look at
    // the returned value.
    if (result == ExchangeResult::CreateFailed)
        ShowFileFailure(error, DevTablesTexts::kCreateFileFailed);
    return result;
}

ExchangeResult ImportDeviceCommentsFrom(const DeviceTableViews& views, const QString& path) {
    views.MarkModified();
    QString error;
    const ExchangeResult result = views.Access().comments().ImportFile(
        path, views.Access().memLib(), views.Access().output(), &error);
    if (result == ExchangeResult::OpenFailed) {
        ShowFileFailure(error, DevTablesTexts::kOpenFileFailed);
        return result;
    }
    // A partly imported file still counts as an import: after the warning the windows are
    // refreshed as usual.
    if (result == ExchangeResult::PartlyImported)
        ThePrompts().Warn(DevTablesTexts::kPartlyImported.toString());
    if (CViewCom* view = views.CommentView()) view->Fill();
    // An import of comments leaves the monitor's entries alone, so true limits the refresh to its
    // comment column.
    views.RefreshMonitorView(true);
    return result;
}

ExchangeResult ExportMonitorTableTo(const DeviceTableViews& views, const QString& path) {
    QString error;
    const ExchangeResult result = views.Access().monitorTable().SaveFile(path, &error);
    if (result == ExchangeResult::CreateFailed)
        ShowFileFailure(error, DevTablesTexts::kCreateFileFailed);
    return result;
}

ExchangeResult ImportMonitorTableFrom(const DeviceTableViews& views, const QString& path) {
    QString error;
    const ExchangeResult result = views.Access().monitorTable().LoadFile(path, &error);
    // After a failed open the function leaves before marking the project or reloading the list.
    if (result == ExchangeResult::OpenFailed) {
        ShowFileFailure(error, DevTablesTexts::kOpenFileFailed);
        return result;
    }
    views.MarkModified();
    // The import can change which entries exist, so false asks for a full reload of the rows and
    // not just of their comments.
    views.RefreshMonitorView(false);
    return result;
}

ExchangeResult ExportImportDeviceComments(QWidget* parent, const DeviceTableViews& views,
                                          bool exportFlag) {
    const QString path = AskCommentFilePath(parent, exportFlag);
    // Tested before choosing a direction, so a cancelled dialog reaches neither the table nor the
    // windows.
    if (path.isEmpty()) return ExchangeResult::Cancelled;
    return exportFlag ? ExportDeviceCommentsTo(views, path) : ImportDeviceCommentsFrom(views, path);
}

ExchangeResult SaveOrLoadMonitorTable(QWidget* parent, const DeviceTableViews& views,
                                      bool saveFlag) {
    const QString path = AskMonitorFilePath(parent, saveFlag);
    if (path.isEmpty()) return ExchangeResult::Cancelled;
    // The same flag chose the dialog's mode above, so a path asked for saving is never used for
    // loading.
    return saveFlag ? ExportMonitorTableTo(views, path) : ImportMonitorTableFrom(views, path);
}
