#include "common/ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "common/ProductIdentity.h"

namespace ProgramPaths {

void SetApplicationNames() {
    QCoreApplication::setOrganizationName(ProductIdentity::kOrganizationName);
    QCoreApplication::setApplicationName(ProductIdentity::kProductName);
}

QString ProgramDir() {
    const QString overridden = qEnvironmentVariable("KORVANE_PROGRAM_DIR");
    if (!overridden.isEmpty()) return QDir(overridden).absolutePath();
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString UserDataDir() {
    QString dir = qEnvironmentVariable("KORVANE_USER_DIR");
    if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (dir.isEmpty())
        dir = QDir::home().filePath(QStringLiteral(".local/share/") +
                                    ProductIdentity::kOrganizationName + QLatin1Char('/') +
                                    ProductIdentity::kProductName);
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

QString ProgramFile(const QString& name) {
    return QDir(ProgramDir()).filePath(name);
}

QString UserFile(const QString& name) {
    return QDir(UserDataDir()).filePath(name);
}

QString UserFileWithDefault(const QString& name) {
    const QString path = UserFile(name);
    if (!QFile::exists(path)) {
        const QString source = ProgramFile(name);
        if (QFile::exists(source) && QFile::copy(source, path))
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
    return path;
}

std::unique_ptr<QSettings> UserSettings() {
    if (qEnvironmentVariableIsEmpty("KORVANE_USER_DIR"))
        return std::make_unique<QSettings>(ProductIdentity::kOrganizationName,
                                           ProductIdentity::kProductName);
    return std::make_unique<QSettings>(
        UserFile(ProductIdentity::kProductName + QStringLiteral(".ini")), QSettings::IniFormat);
}

}  // namespace ProgramPaths
