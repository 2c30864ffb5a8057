/*
 * Runs ProjectLifecycle through opening, saving, closing and changing the model while scripts play
 * the user. A Workstation owns the project data, libraries, views, window and lifecycle, and
 * Parts() bundles them for one call, so a test reads the outcome from the same objects it passed
 * in. A test first queues prompt answers and dialog paths, then calls the lifecycle, then checks
 * the project's flags, the log and the hold on the file. Files are written in a temporary folder,
 * so the samples stay unchanged. The last test needs none of this and checks how a typed path gets
 * its extension.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ScriptedPrompts.h"
#include "TestSupport.h"
#include "cnc/GCodeDefinitions.h"
#include "comm/CComCom.h"
#include "common/GlobalObject.h"
#include "model/CDevLib.h"
#include "model/CInsLib.h"
#include "model/CKeywordLib.h"
#include "model/CMemLib.h"
#include "output/OutputList.h"
#include "program/CProGro.h"
#include "project/CData.h"
#include "project/ProjectLifecycle.h"
#include "project/ProjectTexts.h"
#include "project/ProjectViews.h"

namespace {

// Keeps just what the tests assert on: the codes of opened views and the number of close-all
// calls. A closeAll of 0 after a refused action shows that the element views were left alone. The
// other calls do nothing.
class RecordingViews final : public ProjectViews {
public:
    void OpenAllElementViews() override {}
    void RedrawAllViews() override {}
    void RefreshAfterComm() override {}
    void OpenElementView(ProjectItemCode code) override { opened.append(code); }
    void CloseElementView(ProjectItemCode) override {}
    void CloseAllElementViews() override { ++closeAll; }
    ProjectItemCode ActiveElementCode() const override { return 0; }
    QList<ProjectItemCode> opened;
    int closeAll = 0;
};

// The main window as the project's life sees it: scripted dialogs and a log
// of what was asked and shown, in order.
class ScriptedWindow final : public ProjectLifecycleUi {
public:
    // Keeps a reference, so the prompts must outlive the window. They are read when the open
    // dialog is asked for, to log how many questions came before it.
    explicit ScriptedWindow(const ScriptedPrompts& prompts) : prompts_(prompts) {}

    // The logged prompt count lets a test check the order of question and dialog, which two
    // separate counters could not show. With no path queued it returns an empty string, which
    // stands for a cancelled dialog.
    QString AskOpenPath() override {
        log.append(QStringLiteral("open dialog after %1 prompts").arg(prompts_.shown.size()));
        return openPaths.isEmpty() ? QString() : openPaths.takeFirst();
    }
    // Takes one queued path per call, so with a single path queued a second dialog counts as
    // cancelled. The suggested name goes into the log entry, where a test can compare it.
    QString AskSavePath(const QString& initialName) override {
        log.append(QStringLiteral("save dialog ") + initialName);
        return savePaths.isEmpty() ? QString() : savePaths.takeFirst();
    }
    // Without newModel the dialog counts as cancelled and both outputs stay untouched. Unlike the
    // queued paths, newModel is not used up, so a later call gets the same model again.
    bool AskNewProject(DevTypeInfo& model, ProjectInfo& info) override {
        log.append(QStringLiteral("new dialog"));
        if (!newModel) return false;
        model = *newModel;
        info.name = newName;
        return true;
    }
    void CommitEdits() override { log.append(QStringLiteral("commit")); }
    void ShowProject() override { ++shown; }
    void HideProject() override { ++hidden; }
    void UpdateTitle() override {}
    void RestartAutoSave() override {}
    void AddToRecentList(const QString& path) override { recentAdded.append(path); }
    void RemoveFromRecentList(const QString& path) override { recentRemoved.append(path); }

    // Counts log entries by their text; the "open dialog", "new dialog" and "commit" entries do
    // not contain "save dialog". Cancelled dialogs count too, since the entry is written before
    // the path is looked up.
    int SaveDialogs() const { return int(log.filter(QStringLiteral("save dialog")).size()); }

    QStringList openPaths;
    QStringList savePaths;
    // Must be set before NewProject, or the dialog counts as cancelled.
    std::optional<DevTypeInfo> newModel;
    QString newName = QStringLiteral("新项目");
    QStringList log;
    QStringList recentAdded;
    QStringList recentRemoved;
    int shown = 0;
    int hidden = 0;

private:
    const ScriptedPrompts& prompts_;
};

// One Korvane's project, libraries and window; a test may run two.
struct Workstation {
    explicit Workstation(const ScriptedPrompts& prompts) : window(prompts), lifecycle(window) {}

    // The prompts are an argument because the workstation does not own them. Pass the object the
    // window was built with; otherwise the count in the open dialog's log entry belongs to other
    // prompts.
    ProjectLifecycleParts Parts(UiPrompts& prompts) {
        return ProjectLifecycleParts{data,   devLib, link,    {insLib, memLib, keywordLib},
                                     output, views,  prompts, &gcode};
    }

    CDevLib devLib;
    CComCom link;
    CData data;
    CInsLib insLib;
    CMemLib memLib;
    CKeywordLib keywordLib;
    OutputList output;
    RecordingViews views;
    GCodeDefinitions gcode;
    // Must stay declared before lifecycle: members are built in this order, and the lifecycle is
    // constructed with the window.
    ScriptedWindow window;
    ProjectLifecycle lifecycle;
};

class ProjectLifecycleTest : public ::testing::Test {
protected:
    // Hands prompts to the station, which works because prompts is declared, and so built, before
    // it.
    ProjectLifecycleTest() : station(prompts) {}

    ProjectLifecycleParts Parts() { return station.Parts(prompts); }
    CData& data() { return station.data; }

    // A copy of a sample project in the test's folder.
    QString CopySample(const QString& sample, const QString& name) {
        // The name must be new in the folder, because QFile::copy does not overwrite an existing
        // file and returns false. EXPECT is used since ASSERT cannot stand in a function that
        // returns a value.
        const QString path = dir.filePath(name);
        EXPECT_TRUE(QFile::copy(
            QDir(TestSupport::DataDir()).filePath(QStringLiteral("samples/") + sample), path));
        return path;
    }
    // An empty path makes the lifecycle ask for one through AskOpenPath; a given path skips that
    // dialog.
    bool Open(const QString& path) { return station.lifecycle.OpenProject(Parts(), path); }
    DevTypeInfo Model(const QString& name) {
        const int index = station.devLib.FindByName(name);
        EXPECT_GE(index, 0) << name.toStdString();
        return station.devLib.At(index);
    }

    // The device-kind table the project's readers parse with.
    ScopedGlobal<CMemLib> globalMemLib;
    // Declared before station so that it is built first and destroyed last; the station's window
    // holds a reference to it.
    ScriptedPrompts prompts;
    QTemporaryDir dir;
    Workstation station;
};

TEST_F(ProjectLifecycleTest, OpeningHoldsTheFileAndShowsTheProject) {
    const QString path = CopySample(QStringLiteral("KR1示例.qproj"), QStringLiteral("a.qproj"));
    ASSERT_TRUE(Open(path)) << prompts.Texts().join('\n').toStdString();
    EXPECT_EQ(data().open, 1);
    EXPECT_EQ(data().modified, 0);
    EXPECT_EQ(data().projectInfo.path, path);
    EXPECT_TRUE(station.lifecycle.Hold().IsHeld());
    EXPECT_EQ(station.lifecycle.Hold().Path(), path);
    EXPECT_EQ(station.window.recentAdded, QStringList{path});
    EXPECT_EQ(station.window.shown, 1);
    EXPECT_FALSE(station.views.opened.isEmpty()) << "the standard element windows open";
    // Asks as another program would, while Hold() above gives the lifecycle's own view. Both are
    // checked, since a flag set without a real hold on the file would pass the first check alone.
    EXPECT_TRUE(ProjectFileHold::IsHeldElsewhere(path));

    ASSERT_TRUE(station.lifecycle.CloseProject(Parts()));
    EXPECT_FALSE(station.lifecycle.Hold().IsHeld());
    EXPECT_FALSE(ProjectFileHold::IsHeldElsewhere(path))
        << "after Close another program may have it";
    EXPECT_EQ(data().open, 0);
    // Closing also empties the libraries that came with the project's model, so nothing of it is
    // left for the next project.
    EXPECT_TRUE(station.memLib.IsEmpty());
}

TEST_F(ProjectLifecycleTest, ModifiedProjectThenOpenAsksFirstAndCancelKeepsIt) {
    const QString path = CopySample(QStringLiteral("KR1示例.qproj"), QStringLiteral("a.qproj"));
    ASSERT_TRUE(Open(path));
    // Set by hand in place of an edit. This flag is what makes the next open ask about saving.
    data().modified = 1;
    const QString name = data().projectInfo.name;

    prompts.answers = {PromptAnswer::Cancel};
    // With an empty path the open dialog would be due next, so its absence from the log shows that
    // Cancel ended the call earlier.
    EXPECT_FALSE(Open(QString()));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, ProjectTexts::kSaveChangesFormat.arg(name));
    EXPECT_EQ(prompts.shown[0].buttons, PromptButtons::YesNoCancel);
    EXPECT_TRUE(station.window.log.filter(QStringLiteral("open dialog")).isEmpty())
        << "cancelled before the open dialog";
    EXPECT_EQ(data().open, 1);
    EXPECT_EQ(data().modified, 1);
    EXPECT_EQ(data().projectInfo.path, path);
    EXPECT_TRUE(station.lifecycle.Hold().IsHeld());
    // The views must not be closed until the question is answered, or Cancel would leave an open
    // project without its windows.
    EXPECT_EQ(station.views.closeAll, 0);

    // Answered No: the question comes before the dialog; a cancelled dialog
    // leaves no project open.
    prompts.answers = {PromptAnswer::No};
    EXPECT_FALSE(Open(QString()));
    // The count runs over the whole test: one question answered Cancel and one answered No make 2.
    // A dialog shown before the second question would have logged 1.
    EXPECT_EQ(station.window.log.last(), QStringLiteral("open dialog after 2 prompts"));
    EXPECT_EQ(data().open, 0);
    EXPECT_FALSE(station.lifecycle.Hold().IsHeld());
}

TEST_F(ProjectLifecycleTest, AFailedSaveStopsTheClose) {
    // A new project has no path yet, so saving it has to go through the save dialog, where both
    // failures below are staged.
    station.window.newModel = Model(QStringLiteral("KR1-24T"));
    ASSERT_TRUE(station.lifecycle.NewProject(Parts()));
    data().modified = 1;

    // Yes, then the save dialog is cancelled.
    prompts.answers = {PromptAnswer::Yes};
    // No save path is queued, so the dialog returns an empty one. The save then fails, and the
    // close must pass that failure on instead of dropping the changes.
    EXPECT_FALSE(station.lifecycle.CloseProject(Parts()));
    EXPECT_EQ(data().open, 1);
    EXPECT_EQ(data().modified, 1);

    // Yes, and the file cannot be written.
    prompts.answers = {PromptAnswer::Yes};
    // The folder "missing/folder" was not created, so the dialog succeeds and the write fails.
    station.window.savePaths = {dir.filePath(QStringLiteral("missing/folder/p.qproj"))};
    EXPECT_FALSE(station.lifecycle.CloseProject(Parts()));
    EXPECT_EQ(data().open, 1);
    EXPECT_EQ(data().modified, 1);
    // The chosen path is not taken over when the write fails. Were it kept, the project would
    // claim a file that does not exist.
    EXPECT_TRUE(data().projectInfo.path.isEmpty());
    EXPECT_TRUE(prompts.Texts().last().contains(QStringLiteral("missing/folder/p.qproj")))
        << "the message names the file";
    EXPECT_EQ(station.views.closeAll, 0);
}

TEST_F(ProjectLifecycleTest, SavingANewProjectAsksForAPathOnce) {
    station.window.newModel = Model(QStringLiteral("KR1-24T"));
    station.window.newName = QStringLiteral("灌装线");
    ASSERT_TRUE(station.lifecycle.NewProject(Parts()));
    EXPECT_EQ(data().open, 1);
    EXPECT_FALSE(station.memLib.IsEmpty()) << "the model's libraries are loaded";
    // The new project starts with one main program.
    EXPECT_EQ(data().ProGro().GetList(PK_MAIN).size(), 1u);
    EXPECT_FALSE(station.lifecycle.Hold().IsHeld()) << "a new project has no file";

    // Typed without an extension: ".qproj" is added.
    station.window.savePaths = {dir.filePath(QStringLiteral("灌装线"))};
    ASSERT_TRUE(station.lifecycle.SaveProject(Parts()));
    const QString path = dir.filePath(QStringLiteral("灌装线.qproj"));
    // The dialog is offered the project's name, without folder or extension. Comparing with a
    // one-entry list also proves that the dialog came up once.
    EXPECT_EQ(station.window.log.filter(QStringLiteral("save dialog")),
              QStringList{QStringLiteral("save dialog 灌装线")});
    EXPECT_EQ(data().projectInfo.path, path);
    EXPECT_EQ(data().modified, 0);
    EXPECT_TRUE(station.lifecycle.Hold().IsHeld());
    EXPECT_TRUE(ProjectFileHold::IsHeldElsewhere(path)) << "the written file is held";

    data().modified = 1;
    ASSERT_TRUE(station.lifecycle.SaveProject(Parts()));
    // The one queued path is used up by now, so a second dialog would have been cancelled and the
    // save above would have failed.
    EXPECT_EQ(station.window.SaveDialogs(), 1) << "later saves write silently";
    EXPECT_EQ(data().modified, 0);
    // Both successful saves report the path, so the same path arrives twice; the window's recorder
    // does not merge duplicates.
    EXPECT_EQ(station.window.recentAdded, (QStringList{path, path}));
    EXPECT_TRUE(ProjectFileHold::IsHeldElsewhere(path)) << "the replaced file is held again";
    EXPECT_TRUE(prompts.shown.isEmpty());

    // Save As always asks; a cancelled dialog changes nothing.
    data().modified = 1;
    // No path is queued, so this dialog is cancelled and the call returns false, although the
    // project already has a path it could be saved to.
    EXPECT_FALSE(station.lifecycle.SaveProjectAs(Parts()));
    EXPECT_EQ(station.window.SaveDialogs(), 2);
    EXPECT_EQ(data().modified, 1);
    EXPECT_EQ(data().projectInfo.path, path);

    // The saved project opens again.
    prompts.answers = {PromptAnswer::No};
    // The cancelled Save As left modified at 1, so opening first asks about the changes. The
    // answer No drops them, and the file is read as the second save wrote it.
    ASSERT_TRUE(Open(path));
    EXPECT_EQ(data().projectInfo.name, QStringLiteral("灌装线"));
}

TEST_F(ProjectLifecycleTest, AFailedLoadRemovesTheRecentEntryAndOpensNothing) {
    const QString damaged = dir.filePath(QStringLiteral("damaged.qproj"));
    // Two different failures are staged: a file that exists but cannot be parsed, and a path where
    // there is no file.
    ASSERT_TRUE(TestSupport::WriteAll(damaged, QByteArray("not a project at all")));
    const QString missing = dir.filePath(QStringLiteral("missing.qproj"));

    EXPECT_FALSE(Open(damaged));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].icon, PromptIcon::Information);
    EXPECT_FALSE(Open(missing));
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_TRUE(prompts.shown[1].text.contains(missing)) << "the file error names the path";
    // Both failures remove their entry, in the order of the attempts.
    EXPECT_EQ(station.window.recentRemoved, (QStringList{damaged, missing}));
    EXPECT_TRUE(station.window.recentAdded.isEmpty());
    EXPECT_EQ(data().open, 0);
    EXPECT_FALSE(station.lifecycle.Hold().IsHeld());
    EXPECT_FALSE(ProjectFileHold::IsHeldElsewhere(damaged)) << "a failed open lets the file go";
}

TEST_F(ProjectLifecycleTest, AHeldFileRefusesASecondKorvane) {
    const QString path = CopySample(QStringLiteral("KR1示例.qproj"), QStringLiteral("a.qproj"));
    ASSERT_TRUE(Open(path));

    // The second station has its own prompts, data and window but shares the process, so the hold
    // has to refuse a second lifecycle even inside one program.
    ScriptedPrompts secondPrompts;
    Workstation second(secondPrompts);
    EXPECT_FALSE(second.lifecycle.OpenProject(second.Parts(secondPrompts), path));
    ASSERT_EQ(secondPrompts.shown.size(), 1);
    EXPECT_EQ(secondPrompts.shown[0].text, ProjectTexts::kFileInUse.arg(path));
    EXPECT_EQ(second.data.open, 0);
    EXPECT_TRUE(second.window.recentRemoved.isEmpty()) << "a file in use is not damaged";

    // Nor can the second one save over it.
    second.window.newModel = Model(QStringLiteral("KR1-24T"));
    // The second station has no project open after its refused open, so it needs one of its own
    // before it can try to save over the held file.
    ASSERT_TRUE(second.lifecycle.NewProject(second.Parts(secondPrompts)));
    const QByteArray before = TestSupport::ReadAll(path);
    second.window.savePaths = {path};
    EXPECT_FALSE(second.lifecycle.SaveProjectAs(second.Parts(secondPrompts)));
    EXPECT_EQ(secondPrompts.Texts().last(), ProjectTexts::kSaveTargetInUse.arg(path));
    // Comparing the bytes shows that the refusal came before anything was written to the target.
    EXPECT_EQ(TestSupport::ReadAll(path), before);

    ASSERT_TRUE(station.lifecycle.CloseProject(Parts()));
    secondPrompts.answers = {PromptAnswer::No};
    // The same station and path were refused above. What changed is that the first station closed
    // its project, so the hold lasts as long as the project and not as long as its lifecycle
    // object.
    EXPECT_TRUE(second.lifecycle.OpenProject(second.Parts(secondPrompts), path));
}

TEST_F(ProjectLifecycleTest, AnInterruptedSaveLeavesTheOldFileByteIdentical) {
    const QString path = CopySample(QStringLiteral("KR1示例.qproj"), QStringLiteral("a.qproj"));
    const QByteArray before = TestSupport::ReadAll(path);
    ASSERT_TRUE(Open(path));
    // Changes the content, so that the successful save at the end must give bytes that differ from
    // the old file.
    data().projectInfo.company = QStringLiteral("改过的公司");
    data().modified = 1;

    int interruptions = 0;
    // The lifecycle calls this hook between writing the new content and putting it in place of the
    // old file. Returning false makes it give up there, as an interruption would; the counter
    // proves that the save got that far.
    station.lifecycle.beforeCommit = [&] {
        ++interruptions;
        return false;
    };
    EXPECT_FALSE(station.lifecycle.SaveProject(Parts()));
    EXPECT_EQ(interruptions, 1) << "the new content was written before the interruption";
    EXPECT_EQ(TestSupport::ReadAll(path), before);
    // The folder held one file before the save, so another name in the list would be a leftover of
    // the abandoned write.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.qproj")})
        << "no temporary file is left behind";
    EXPECT_EQ(data().modified, 1);
    EXPECT_EQ(data().projectInfo.path, path);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text,
              ProjectTexts::kFileWriteError.arg(path, ProjectTexts::kSaveInterrupted.toString()));
    EXPECT_TRUE(ProjectFileHold::IsHeldElsewhere(path)) << "the old file stays held";

    // An empty function removes the hook. The project is still marked modified and still has its
    // path, so the same save can simply be tried again.
    station.lifecycle.beforeCommit = {};
    ASSERT_TRUE(station.lifecycle.SaveProject(Parts()));
    EXPECT_NE(TestSupport::ReadAll(path), before);
}

TEST_F(ProjectLifecycleTest, ChangingTheModelAsksAndLoadsTheNewModelsData) {
    station.window.newModel = Model(QStringLiteral("KR1-24T"));
    ASSERT_TRUE(station.lifecycle.NewProject(Parts()));
    // The zero here gives the check at the end its meaning: a count above 0 can then come only
    // from the change of model.
    EXPECT_EQ(station.gcode.Count(), 0) << "this model has no G-code definitions";

    // False means that the model was not changed, which covers choosing the same one as well as
    // answering No.
    EXPECT_FALSE(station.lifecycle.ChangeModel(Parts(), Model(QStringLiteral("KR1-24T"))));
    EXPECT_TRUE(prompts.shown.isEmpty()) << "the same model asks nothing";

    const DevTypeInfo other = Model(QStringLiteral("KR2-32T"));
    prompts.answers = {PromptAnswer::No};
    EXPECT_FALSE(station.lifecycle.ChangeModel(Parts(), other));
    EXPECT_EQ(prompts.shown.last().text, ProjectTexts::kConfirmModelChange.toString());
    EXPECT_EQ(prompts.shown.last().icon, PromptIcon::Question);
    EXPECT_EQ(data().model.name, QStringLiteral("KR1-24T"));
    EXPECT_EQ(data().modified, 0);

    prompts.answers = {PromptAnswer::Yes};
    ASSERT_TRUE(station.lifecycle.ChangeModel(Parts(), other));
    // The whole model record is compared, not just its name as after the refusal.
    EXPECT_EQ(data().model, other);
    EXPECT_EQ(data().modified, 1);
    // The count covers the whole test, so neither the same model nor the answer No closed the
    // views; the confirmed change did, once.
    EXPECT_EQ(station.views.closeAll, 1);
    EXPECT_GT(station.gcode.Count(), 0) << "the new model's G-code definitions are loaded";
}

// The ending is compared without regard to case, so "line.QPROJ" stays as typed. Another ending
// counts as part of the name: "line.v2" becomes "line.v2.qproj". A dot in a folder name, as in
// "/p.d/line", does not count as an extension.
TEST(ProjectExtension, IsAddedUnlessTheNameEndsInIt) {
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"/p/line", "/p/line.qproj"},       {"/p/line.qproj", "/p/line.qproj"},
        {"/p/line.QPROJ", "/p/line.QPROJ"}, {"/p/line.v2", "/p/line.v2.qproj"},
        {"/p.d/line", "/p.d/line.qproj"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProjectLifecycle::WithProjectExtension(QString::fromUtf8(c.typed)),
                  QString::fromUtf8(c.saved));
}

}  // namespace
