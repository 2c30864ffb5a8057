#include "common/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace {

// Qt's catalogues of the modules the programs use, the base one first.
const char* const kCatalogues[] = {"qtbase", "qtserialport"};

}  // namespace

QtTranslations::QtTranslations() {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* catalogue : kCatalogues) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(QLatin1String(catalogue) + QLatin1String("_zh_CN"), folder)) continue;
        if (!QCoreApplication::installTranslator(translator.get())) continue;
        if (catalogue == kCatalogues[0]) standardTexts_ = true;
        installed_.push_back(std::move(translator));
    }
}

QtTranslations::~QtTranslations() {
    for (const std::unique_ptr<QTranslator>& translator : installed_)
        QCoreApplication::removeTranslator(translator.get());
}
