/*
 * Checks CData as the holder of a whole project: what Reset clears, what a new project receives,
 * what a change of model removes and how requests reach the windows. The caller sets the model
 * record first, and InitNewProject and LoadModelConfig build on it. Recorders and stubs stand in
 * for the views, network windows and monitor hooks, so the tests see the calls without opening a
 * window.
 */
#include <gtest/gtest.h>

#include "SampleModel.h"
#include "cnc/CamCurveStores.h"
#include "cnc/CncLineStores.h"
#include "project/CData.h"

namespace {

TEST(CData, ResetEmptiesTheProjectButKeepsTheModelRecord) {
    CData data;
    EXPECT_EQ(data.model, DevTypeInfo{}) << "a new project object has no model";

    const DevTypeInfo model = SampleController();
    data.model = model;
    // The fields checked below are first moved away from their reset values, so that one missed by
    // Reset shows up.
    data.open = 1;
    data.modified = 1;
    data.projectInfo.name = QStringLiteral("Mixer");
    data.projectInfo.passwordDigest = QStringLiteral("0123456789ab");
    data.projectInfo.passwordText = QStringLiteral("secret");

    data.Reset();
    EXPECT_EQ(data.open, 0);
    EXPECT_EQ(data.modified, 0);
    // The name returns to a default text, whereas both password fields become empty.
    EXPECT_EQ(data.projectInfo.name, QStringLiteral("项目"));
    EXPECT_TRUE(data.projectInfo.passwordDigest.isEmpty());
    EXPECT_TRUE(data.projectInfo.passwordText.isEmpty()) << "no password outlives its project";
    EXPECT_EQ(data.model, model) << "only a new project, an open or a change of model sets it";
}

}  // namespace

#include "ProjectFileFixture.h"
#include "network/CNetGro.h"
#include "network/NetworkViewHooks.h"
#include "program/CProGro.h"
#include "project/ProjectElements.h"
#include "project/ProjectViews.h"

namespace {

// Records what the project asks of the element windows.
class RecordingViews : public ProjectViews {
public:
    // Requests for the whole set go into calls and requests for single windows into opened, so a
    // test can tell which route the project took.
    void OpenAllElementViews() override { calls << QStringLiteral("all"); }
    void RedrawAllViews() override { calls << QStringLiteral("redraw"); }
    void RefreshAfterComm() override { calls << QStringLiteral("refresh"); }
    void OpenElementView(ProjectItemCode code) override { opened << code; }
    void CloseElementView(ProjectItemCode) override {}
    void CloseAllElementViews() override {}
    ProjectItemCode ActiveElementCode() const override { return 0; }

    QStringList calls;
    QList<ProjectItemCode> opened;
};

using ProjectSetUp = ProjectFileTest;

TEST_F(ProjectSetUp, ANewProjectGetsTheModelsDefaultsAndMainProgramZero) {
    CData data;
    data.model = devLib.At(devLib.FindByName(QStringLiteral("KR2-24T")));
    // The loader is given the model, so the record has to be set before this call. InitNewProject
    // then works with the libraries filled here.
    Context().loadLibraries(data.model, Context().libraries, nullptr);
    EXPECT_TRUE(data.ProGro().GetList(PK_MAIN).empty()) << "a reset project holds no program";
    EXPECT_TRUE(data.InitNewProject(*memLib, *insLib).isEmpty());
    // This has to be an assertion, since the next line calls front(), which is undefined on an
    // empty list.
    ASSERT_EQ(data.ProGro().GetList(PK_MAIN).size(), 1u);
    EXPECT_EQ(data.ProGro().GetList(PK_MAIN).front()->number, 0);
    EXPECT_NE(data.NetGro().FindQZCan(), nullptr) << "the model has the QZ-CAN bus";
    EXPECT_FALSE(data.memCom.GetGroups().isEmpty());

    // The snapshot is pushed on the program's own instruction list, but the flag checked is the
    // project's, so the change has to be passed up from the program.
    data.ProGro().GetProgram(0, PK_MAIN)->GetIL().PushSnapshot();
    EXPECT_EQ(data.modified, 1) << "program edits mark the project modified";

    data.Reset();
    EXPECT_TRUE(data.ProGro().GetList(PK_MAIN).empty());
    EXPECT_EQ(data.NetGro().Count(), 0);
    EXPECT_TRUE(data.memCom.GetGroups().isEmpty());
}

TEST_F(ProjectSetUp, AChangeOfModelKeepsProgramsAndDropsWhatTheModelCannotHold) {
    CData data;
    BuildSample(data, QStringLiteral("KR2-24T"));
    CMem v20;  // V0-V31 on the KR2 models, V0-V7 on the KR1 models
    ASSERT_TRUE(v20.Parse(u"V20", nullptr, *memLib));
    data.memMon.AddDevice(v20);
    // The rows are counted after V20 was added, so the last check can expect exactly one fewer.
    const qsizetype rows = data.memMon.items.size();
    int rebuilt = 0;
    data.rebuildCompletionTree = [&] { ++rebuilt; };

    // LoadModelConfig takes no model argument and works from this record, so it has to be changed
    // before the call.
    data.model = devLib.At(devLib.FindByName(QStringLiteral("KR1-24T")));
    QStringList order;
    // Wraps the real loader to note the call and to look at the libraries before they are filled.
    // At most one instruction group may be left by then, so that groups of the old model do not
    // mix with those of the new one.
    const ModelLibraryLoader loader = [&](const DevTypeInfo& model, const ProjectLibraries& libs,
                                          QStringList* messages) {
        order << QStringLiteral("libraries");
        EXPECT_TRUE(libs.insLib.Groups().isEmpty() || libs.insLib.Groups().size() == 1)
            << "emptied first";
        Context().loadLibraries(model, libs, messages);
    };
    (void)data.LoadModelConfig(Context().libraries, loader);
    EXPECT_EQ(order, QStringList{QStringLiteral("libraries")});
    // The completion tree is rebuilt once for the whole change.
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(data.NetGro().FindQZCan(), nullptr) << "the KR1 models lack the bus";
    EXPECT_EQ(data.ProGro().GetList(PK_MAIN).size(), 2u);
    EXPECT_EQ(data.memMon.items.size(), rows - 1) << "V20 no longer parses";
}

TEST_F(ProjectSetUp, ElementWindowsOpenThroughTheViewsAndNoneWhileLocked) {
    CData data;
    BuildSample(data, QStringLiteral("KR1-24T"));
    RecordingViews views;
    data.OpenAllElementViews(views);
    // The windows are requested one at a time, in the order of StandardElementCodes. The single
    // entry in calls further down shows that the recorder's own OpenAllElementViews was not used,
    // while a redraw is one request for the whole set.
    EXPECT_EQ(views.opened, StandardElementCodes(data));
    EXPECT_EQ(views.opened.size(), 8);
    data.RedrawAllViews(views);
    EXPECT_EQ(views.calls, QStringList{QStringLiteral("redraw")});

    views.opened.clear();
    // A password digest together with unlocked at 0 makes the project locked. The list was cleared
    // just before, so it tells only of the second call.
    data.projectInfo.passwordDigest = QStringLiteral("0123456789ab");
    data.projectInfo.unlocked = 0;
    data.OpenAllElementViews(views);
    EXPECT_TRUE(views.opened.isEmpty());
}

}  // namespace

TEST(CDataCncAndCams, ResetRemovesTheGroupsWithTheirStores) {
    // The stores are declared before the project because it keeps pointers to them. Locals are
    // destroyed in reverse order, so the stores outlive it.
    CncLineStores cncStores;
    CamCurveStores camStores;
    CData data;
    data.cncStores = &cncStores;
    data.camStores = &camStores;

    NewCncValues cnc;
    cnc.numberText = QStringLiteral("2");
    cnc.name = QStringLiteral("CNC");
    ASSERT_NE(data.cncGro.NewCnc(cnc, cncStores), nullptr);
    CamDialogValues cam;
    cam.number = 3;
    cam.name = QStringLiteral("CAM");
    ASSERT_NE(data.camGro.NewCam(cam, camStores), nullptr);
    // Creating an element puts it into the group and its store. Confirming that here shows that
    // the null results further down come from Reset and not from a failed creation.
    ASSERT_NE(cncStores.FindByNumber(2), nullptr);
    ASSERT_NE(camStores.Find(3), nullptr);

    data.Reset();
    EXPECT_EQ(data.cncGro.Count(), 0);
    EXPECT_EQ(data.camGro.Count(), 0u);
    EXPECT_EQ(cncStores.FindByNumber(2), nullptr) << "no store outlives its program";
    EXPECT_EQ(camStores.Find(3), nullptr);
    EXPECT_EQ(camStores.TotalPointCount(), 0u);
}

namespace {

// Finds no window for any network, so the refresh has to manage with none open.
class NoNetworkWindows : public NetworkViewHooks {
public:
    QZCanWindowHooks* FindQZCanWindow(quint32) override { return nullptr; }
};

TEST_F(ProjectSetUp, EndingACommunicationOperationEndsMonitoringInEveryProgram) {
    CData data;
    data.model = devLib.At(devLib.FindByName(QStringLiteral("KR1-24T")));
    Context().loadLibraries(data.model, Context().libraries, nullptr);
    ASSERT_TRUE(data.InitNewProject(*memLib, *insLib).isEmpty());
    int ended = 0;
    ProgramMonitor::WindowHooks hooks;
    hooks.endMonitor = [&ended] { ++ended; };
    // The hook sits on the monitor of one program, while the call below is made on the project. A
    // count of 1 shows that the call reached the program, and did so once.
    data.ProGro().GetProgram(0, PK_MAIN)->GetMonitor().SetWindowHooks(hooks);

    RecordingViews views;
    NoNetworkWindows networks;
    data.RefreshAfterComm(views, networks);
    EXPECT_EQ(views.calls, QStringList{QStringLiteral("refresh")});
    EXPECT_EQ(ended, 1);
}

}  // namespace
