#include <QFile>
#include <QTemporaryDir>

#include "ProjectFileFixture.h"
#include "project/ProjectPreload.h"

// A project file read on a worker thread and taken by the open of the same
// file: the same project as reading it then, whatever the globals hold
// meanwhile, and nothing taken from a file that changed or failed.
namespace {

class ProjectPreloadTest : public ProjectFileTest {
protected:
    ProjectPreloadTest() {
        path = folder.filePath(QStringLiteral("project.qproj"));
        QFile::copy(QDir(TestSupport::DataDir()).filePath(QStringLiteral("samples/KR2示例.qproj")),
                    path);
    }

    // The globals as a start leaves them before any project: empty.
    void ClearGlobals() {
        *insLib = CInsLib();
        *memLib = CMemLib();
        *keywordLib = CKeywordLib();
    }

    bool Take(ProjectPreload& preload, CData& data, QStringList* messages = nullptr) {
        return preload.TakeInto(path, data, {*insLib, *memLib, *keywordLib}, messages);
    }

    QTemporaryDir folder;
    QString path;
};

TEST_F(ProjectPreloadTest, TakesTheProjectAsReadingItThenGives) {
    // Device comments and monitor rows are what a read checks against the
    // model's device table.
    CData read;
    QString error;
    ASSERT_TRUE(read.LoadFile(path, Context(), &error)) << error.toStdString();
    const int comments = read.memCom.GetCount(*memLib);
    const qsizetype rows = read.memMon.items.size();
    ASSERT_GT(comments, 0);
    ASSERT_GT(rows, 0);
    const QByteArray expected = read.SaveBytes(Context());

    // Devices are checked against the libraries the worker reads, never
    // against the (here empty) globals.
    ClearGlobals();
    ProjectPreload preload(path, devLib);
    CData data;
    QStringList messages;
    ASSERT_TRUE(Take(preload, data, &messages));
    EXPECT_EQ(data.open, 1);
    EXPECT_EQ(data.modified, 0);
    EXPECT_EQ(data.projectInfo.path, path);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(data.memCom.GetCount(*memLib), comments) << "the model's libraries came with it";
    EXPECT_EQ(data.memMon.items.size(), rows);
    EXPECT_EQ(data.SaveBytes(Context()), expected);
    EXPECT_FALSE(Take(preload, data)) << "taken once";
}

TEST_F(ProjectPreloadTest, GivesNothingForAnotherFileADamagedOneOrOneChanged) {
    {
        ProjectPreload preload(path, devLib);
        CData data;
        EXPECT_FALSE(preload.TakeInto(path + QStringLiteral(".other"), data,
                                      {*insLib, *memLib, *keywordLib}, nullptr));
        EXPECT_EQ(data.open, 0);
    }
    {
        ASSERT_TRUE(TestSupport::WriteAll(path, QByteArray("not a project")));
        ProjectPreload preload(path, devLib);
        CData data;
        EXPECT_FALSE(Take(preload, data));
        EXPECT_EQ(data.open, 0);
    }
    {
        // The file replaced while, or after, the worker read it: either the
        // worker read the new file or nothing is taken.
        const QByteArray kr1 =
            TestSupport::ReadAll(QDir(TestSupport::DataDir()).filePath("samples/KR1示例.qproj"));
        ASSERT_TRUE(TestSupport::WriteAll(path, SampleFile(QStringLiteral("KR2示例.qproj"))));
        ProjectPreload preload(path, devLib);
        ASSERT_TRUE(TestSupport::WriteAll(path, kr1));
        CData data;
        if (Take(preload, data)) {
            CData expected;
            QString error;
            ASSERT_TRUE(expected.LoadFile(path, Context(), &error)) << error.toStdString();
            EXPECT_EQ(data.SaveBytes(Context()), expected.SaveBytes(Context()));
        } else {
            EXPECT_EQ(data.open, 0);
        }
    }
}

}  // namespace
