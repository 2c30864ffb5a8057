/*
 * Holds the list in memory and exchanges it with the settings only in Load and Save, so what Add
 * or Remove changes is kept only by a later Save.
 */
#include "shell/RecentProjectList.h"

namespace {

const QString kGroup = QStringLiteral("Recent File List");

QString KeyOf(int i) {
    return QStringLiteral("File%1").arg(i + 1);
}

}  // namespace

void RecentProjectList::Load(QSettings& settings) {
    entries_.clear();
    settings.beginGroup(kGroup);
    for (int i = 0; i < kMaxEntries; ++i) {
        const QString path = settings.value(KeyOf(i)).toString();
        // Skipping blanks closes gaps: File1 and File3 load as two entries, which the next Save
        // writes as File1 and File2, removing File3.
        if (!path.isEmpty()) entries_.append(path);
    }
    settings.endGroup();
}

void RecentProjectList::Save(QSettings& settings) const {
    settings.beginGroup(kGroup);
    for (int i = 0; i < kMaxEntries; ++i) {
        if (i < entries_.size())
            settings.setValue(KeyOf(i), entries_.at(i));
        else
            settings.remove(KeyOf(i));
    }
    settings.endGroup();
}

void RecentProjectList::Add(const QString& path) {
    if (path.isEmpty()) return;
    // Removing first keeps a known path from appearing twice or pushing another one out.
    entries_.removeAll(path);
    entries_.prepend(path);
    while (entries_.size() > kMaxEntries)
        entries_.removeLast();
}

bool RecentProjectList::Remove(const QString& path) {
    return entries_.removeOne(path);
}
