#include "model/ui/DevLibWidgets.h"

#include <QComboBox>
#include <QImage>
#include <QImageReader>
#include <QMessageBox>
#include <QPixmap>

#include "common/UiPrompts.h"

QIcon LoadDevIcon(const DevTypeInfo& info, int size) {
    return LoadDevIconFile(info.GetIconPath(), size);
}

QIcon LoadDevIconFile(const QString& path, int size) {
    if (size <= 0) return {};
    QImageReader reader(path);
    QImage best;
    const int count = qMax(1, reader.imageCount());
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !reader.jumpToImage(i)) break;
        const QImage image = reader.read();
        if (image.isNull()) continue;
        const int side = qMax(image.width(), image.height());
        const int bestSide = best.isNull() ? 0 : qMax(best.width(), best.height());
        const bool fits = side >= size;
        const bool bestFits = bestSide >= size;
        if (best.isNull() || (fits && (!bestFits || side < bestSide)) ||
            (!fits && !bestFits && side > bestSide))
            best = image;
    }
    if (best.isNull()) return {};
    if (best.width() != size || best.height() != size)
        best = best.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return QIcon(QPixmap::fromImage(best));
}

void ShowComboContent(QComboBox& combo, const CDevLib::ComboContent& content) {
    combo.clear();
    for (const CDevLib::ComboItem& item : content.items)
        combo.addItem(item.label, item.data);
    combo.setCurrentIndex(content.selected);
}

bool ShowDevLibLoadError(const CDevLib& lib) {
    if (lib.GetLoadError().isEmpty()) return false;
    ThePrompts().Warn(lib.GetLoadError());
    return true;
}
