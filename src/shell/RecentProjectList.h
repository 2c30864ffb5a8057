#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

// The recent-project list: at most four paths, the most recent first, kept in
// the user's settings (group "Recent File List", keys "File1" to "File4").
class RecentProjectList {
public:
    static constexpr int kMaxEntries = 4;

    // Reads the list; empty entries are skipped.
    void Load(QSettings& settings);
    // Writes the list, clearing the keys of entries it no longer has.
    void Save(QSettings& settings) const;

    const QStringList& Entries() const { return entries_; }

    // Puts a path on top; an equal entry moves there; the oldest falls off.
    void Add(const QString& path);
    // Removes the first entry equal to the path (letter case counts).
    bool Remove(const QString& path);

private:
    QStringList entries_;
};
