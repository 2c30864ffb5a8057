/*
 * Loads a model's libraries through a process-wide cache and checks when the cache may answer and
 * when the files must be read again. Each test writes small model and keyword files into a
 * temporary program directory, loads them into the fixture's libraries and compares the keyword
 * list. The cache has to be cleared around each test, because its contents outlive the fixture.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "ProgramDirFixture.h"
#include "model/CInsLib.h"
#include "model/CKeywordLib.h"
#include "model/CMemLib.h"
#include "model/DevTypeInfo.h"
#include "project/ModelLibraryCache.h"
#include "project/ProjectLibraries.h"

namespace {

// A model whose keyword file the test rewrites between loads.
class ModelLibraryCacheTest : public ::testing::Test {
protected:
    // The model file names a keyword file but no instruction library, which is why a load yields
    // exactly one message.
    ModelLibraryCacheTest() {
        ModelLibraryCache::Clear();
        EXPECT_TRUE(dir.Write("FA/M1.ini", "[Device]\nKwFile=kw.txt\n"));
        EXPECT_TRUE(dir.Write("FA/kw.txt", "LD\nOUT\n"));
        model.name = QStringLiteral("M1");
        model.folder = QStringLiteral("FA");
    }
    ~ModelLibraryCacheTest() override { ModelLibraryCache::Clear(); }

    // Starts with an empty list on each call, so messages seen after a repeated load were
    // delivered by that load and are not left over.
    QStringList Load() {
        QStringList messages;
        LoadModelLibraries(model, libraries, &messages);
        return messages;
    }

    ProgramDirFixture dir;
    DevTypeInfo model;
    CInsLib insLib;
    CMemLib memLib;
    CKeywordLib keywordLib;
    ProjectLibraries libraries{insLib, memLib, keywordLib};
};

TEST_F(ModelLibraryCacheTest, KeepsCopiesAndTheMessagesWhileTheFilesStayAsTheyWere) {
    const QStringList first = Load();
    ASSERT_EQ(first.size(), 1) << "the model has no instruction library";
    EXPECT_EQ(keywordLib.GetArray(), (QStringList{"LD", "OUT"}));

    // What the project does to its copy does not reach the next one.
    keywordLib.LoadText(QStringLiteral("OTHER"));
    EXPECT_EQ(Load(), first);
    EXPECT_EQ(keywordLib.GetArray(), (QStringList{"LD", "OUT"}));
}

TEST_F(ModelLibraryCacheTest, ReadsAFileChangedOnDiskOrAnotherModelAnew) {
    static_cast<void>(Load());
    ASSERT_TRUE(dir.Write("FA/kw.txt", "LD\nOUT\nSET\n"));
    static_cast<void>(Load());
    EXPECT_EQ(keywordLib.GetArray(), (QStringList{"LD", "OUT", "SET"}));

    ASSERT_TRUE(dir.Write("FA/M2.ini", "[Device]\nKwFile=kw2.txt\n"));
    ASSERT_TRUE(dir.Write("FA/kw2.txt", "RST\n"));
    model.name = QStringLiteral("M2");
    static_cast<void>(Load());
    EXPECT_EQ(keywordLib.GetArray(), QStringList{"RST"});

    // Switched off, every load reads the files.
    ModelLibraryCache::SetEnabled(false);
    // Without the cache the result must be the same. The switch is process-wide too, so it is
    // turned on again before the test ends.
    static_cast<void>(Load());
    EXPECT_EQ(keywordLib.GetArray(), QStringList{"RST"});
    ModelLibraryCache::SetEnabled(true);
}

}  // namespace
