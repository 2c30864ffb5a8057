#include "common/ui/ClipboardLines.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "common/ClipboardText.h"

void CopyLinesToClipboard(QStringList& lines) {
    QGuiApplication::clipboard()->setText(JoinClipboardLines(lines));
}

void PasteLinesFromClipboard(QStringList& lines) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) return;
    SplitClipboardText(data->text(), lines);
}
