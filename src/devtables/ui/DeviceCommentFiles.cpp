/*
 * Carries the export and import of device comments from the file dialog to the user's messages.
 * The whole command asks for a path and hands it to the export or the import, which let the
 * comment table do the file work and turn its result into warnings. A caller that already has a
 * path can use those two directly.
 */
#include "devtables/ui/DeviceCommentFiles.h"

#include <QFileDialog>

#include "common/UiPrompts.h"
#include "devtables/CMemCom.h"
#include "devtables/DevTablesTexts.h"
#include "devtables/ui/CViewCom.h"
#include "devtables/ui/DeviceTableViews.h"
#include "output/OutputList.h"

QString AskCommentFilePath(QWidget* parent, bool save) {
    const QString name = DevTablesTexts::kCommentFileName.toString() + u'.' +
                         DevTablesTexts::kCommentFileExtension.toString();
    const QString filter = DevTablesTexts::kCommentFileFilter.toString();
    QFileDialog dialog(parent, QString(), name, filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name that does not exist yet, while opening insists on an existing file.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(DevTablesTexts::kCommentFileExtension.toString());
    if (save) dialog.selectFile(name);
    // An accepted dialog without a file counts as cancelled too, so callers need to test only for
    // an empty path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

ExchangeResult ExportDeviceCommentsTo(const DeviceTableViews& views, const QString& path) {
    QString error;
    const ExchangeResult result = views.Access().comments().ExportFile(path, &error);
    // Only a failed creation is reported here; another result goes back to the caller without a
    // message.
    if (result == ExchangeResult::CreateFailed) {
        ThePrompts().Warn(error);
        ThePrompts().Warn(DevTablesTexts::kCreateFileFailed.toString());
    }
    return result;
}

ExchangeResult ImportDeviceCommentsFrom(const DeviceTableViews& views, const QString& path) {
    views.MarkModified();
    QString error;
    const ExchangeResult result = views.Access().comments().ImportFile(
        path, views.Access().memLib(), views.Access().output(), &error);
    // A file that could not be opened ends the import here, before either window is refreshed.
    if (result == ExchangeResult::OpenFailed) {
        ThePrompts().Warn(error);
        ThePrompts().Warn(DevTablesTexts::kOpenFileFailed.toString());
        return result;
    }
    // A partial import warns and carries on, so the windows are still refreshed.
    if (result == ExchangeResult::PartlyImported)
        ThePrompts().Warn(DevTablesTexts::kPartlyImported.toString());
    if (CViewCom* view = views.CommentView()) view->Fill();
    // With true, only the comment column of the monitor is rewritten and its rows stay.
    views.RefreshMonitorView(true);
    return result;
}

ExchangeResult ExportImportDeviceComments(QWidget* parent, const DeviceTableViews& views,
                                          bool exportFlag) {
    const QString path = AskCommentFilePath(parent, exportFlag);
    if (path.isEmpty()) return ExchangeResult::Cancelled;
    return exportFlag ? ExportDeviceCommentsTo(views, path) : ImportDeviceCommentsFrom(views, path);
}
