/*
 * Checks the list of recent projects, which keeps at most four paths, newest first, and is stored
 * in QSettings. Load() and Save() work on the settings they are given, so the tests use an ini
 * file in a temporary directory.
 */
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "shell/RecentProjectList.h"

namespace {

TEST(RecentProjectList, LoadsAtMostFourAndSkipsEmptyEntries) {
    QTemporaryDir dir;
    QSettings settings(dir.filePath("recent.ini"), QSettings::IniFormat);
    settings.beginGroup("Recent File List");
    settings.setValue("File1", "/p/a.qproj");
    settings.setValue("File2", "");
    settings.setValue("File3", "/p/c.qproj");
    settings.setValue("File4", "/p/d.qproj");
    settings.setValue("File5", "/p/e.qproj");
    settings.endGroup();

    RecentProjectList list;
    list.Load(settings);
    // Three entries, not four: File5 does not move up to fill the gap of the empty File2.
    EXPECT_EQ(list.Entries(), (QStringList{"/p/a.qproj", "/p/c.qproj", "/p/d.qproj"}));
}

TEST(RecentProjectList, AddPutsOnTopAndDropsTheOldest) {
    RecentProjectList list;
    for (const char* p : {"/1", "/2", "/3", "/4", "/5"})
        list.Add(p);
    EXPECT_EQ(list.Entries(), (QStringList{"/5", "/4", "/3", "/2"}));
    // Adding a known path moves it to the top without dropping another.
    list.Add("/3");
    EXPECT_EQ(list.Entries(), (QStringList{"/3", "/5", "/4", "/2"}));
    list.Add("");
    EXPECT_EQ(list.Entries().size(), 4);
}

TEST(RecentProjectList, RemovedPathIsGoneAfterSaveAndLoad) {
    QTemporaryDir dir;
    QSettings settings(dir.filePath("recent.ini"), QSettings::IniFormat);
    RecentProjectList list;
    for (const char* p : {"/a/B.qproj", "/a/b.qproj", "/a/c.qproj"})
        list.Add(p);
    list.Save(settings);

    EXPECT_FALSE(list.Remove("/a/x.qproj"));
    EXPECT_TRUE(list.Remove("/a/b.qproj"));  // letter case counts
    // Two entries now replace three; a leftover third would come back on loading.
    list.Save(settings);

    RecentProjectList reloaded;
    reloaded.Load(settings);
    EXPECT_EQ(reloaded.Entries(), (QStringList{"/a/c.qproj", "/a/B.qproj"}));
}

}  // namespace
