#pragma once

#include <QString>
#include <QtGlobal>

// Who this program is: the product name (caption of every message box and the
// end of the main window's title), the system tag and the version, revision
// and build date that project files carry.
namespace ProductIdentity {

inline const QString kProductName = QStringLiteral("Korvane");
// The maker, under whose name the user's settings and files are kept.
inline const QString kOrganizationName = QStringLiteral("Morvik Industry Automation");
inline const QString kSystemTag = QStringLiteral("Trantel");
// Major in bits 24-31, minor in bits 16-23, patch in bits 0-15.
inline constexpr quint32 kProgramVersion = 0x02000000;
inline constexpr quint32 kRevision = 146;
// The compiler's date form: two blanks before a single-digit day.
inline const QString kBuildDate = QStringLiteral("Apr  6 2023");

// "%d.%d.%d (svn: %d)" of a version word and a revision number.
QString VersionText(quint32 version = kProgramVersion, quint32 revision = kRevision);

// The year of a build date: the text after its last blank.
QString BuildYear(const QString& buildDate = kBuildDate);

}  // namespace ProductIdentity
