// Saving a project while the program is killed: whatever moment the kill
// hits, the project file on disk is the old file or the new one, byte for
// byte, and it opens.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include "ProjectFileFixture.h"

namespace {

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

using SaveInterruptionTest = ProjectFileTest;

TEST_F(SaveInterruptionTest, AKillDuringTheSaveLeavesTheOldFileOrTheNewOne) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("项目.qproj"));

    CData small;
    BuildSample(small, QStringLiteral("KR1-24T"));
    const QByteArray oldBytes = small.SaveBytes(Context());

    CData large;
    QString error;
    ASSERT_TRUE(SampleProjects::BuildMaximal(large, QStringLiteral("KR1-24T"), Context(), &error))
        << error.toStdString();
    const QByteArray newBytes = large.SaveBytes(Context());
    ASSERT_NE(oldBytes, newBytes);

    // How long one whole save takes here, to spread the kills over it.
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(large.SaveFile(dir.filePath(QStringLiteral("timing.qproj")), Context(), &error));
    const qint64 saveMicroseconds = std::max<qint64>(timer.nsecsElapsed() / 1000, 1000);

    constexpr int kKills = 12;
    for (int kill = 0; kill < kKills; ++kill) {
        WriteBytes(path, oldBytes);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            QString childError;
            _exit(large.SaveFile(path, Context(), &childError) ? 0 : 1);
        }
        // From just after the start to just past the end of the save.
        std::this_thread::sleep_for(
            std::chrono::microseconds(saveMicroseconds * (kill + 1) / (kKills - 2)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        const QByteArray onDisk = FileBytes(path);
        SCOPED_TRACE(kill);

        ASSERT_TRUE(onDisk == oldBytes || onDisk == newBytes)
            << "a kill left a file of " << onDisk.size() << " bytes";
    }
    // Both files that a kill can leave open (each is read with libraries of
    // its own: reading a project changes the model libraries, which the
    // saves above rely on).
    for (const QByteArray& bytes : {oldBytes, newBytes}) {
        WriteBytes(path, bytes);
        ScopedGlobal<CMemLib> mem;
        ScopedGlobal<CInsLib> ins;
        ScopedGlobal<CKeywordLib> keywords;
        ProjectFileContext context{devLib, {*ins, *mem, *keywords}};
        context.loadLibraries = Context().loadLibraries;
        CData reopened;
        EXPECT_TRUE(reopened.LoadFile(path, context, &error)) << error.toStdString();
    }
}

}  // namespace
