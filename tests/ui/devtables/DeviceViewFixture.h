/*
 * Gives the device table tests a ready set of tables, a recording link and the views object that
 * joins them. SetUp loads the sample controller first, since both the device library and the
 * comment table are filled from it, and then hands the views a set of callbacks that lead back to
 * the fixture's members. Tests change those members directly and read results from them. The
 * static helpers parse devices, let events run, and answer modal dialogs that would otherwise
 * block the test.
 */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "SampleModel.h"
#include "ScriptedPrompts.h"
#include "common/GlobalObject.h"
#include "devtables/CMemCom.h"
#include "devtables/CMemMon.h"
#include "devtables/CMemUse.h"
#include "devtables/MonitorLink.h"
#include "devtables/ui/DeviceTableViews.h"
#include "model/CMemLib.h"
#include "model/DevTypeInfo.h"
#include "output/OutputList.h"

// A link that records what the monitor view asks of it.
class RecordingMonitorLink : public MonitorLink {
public:
    bool IsOnline() const override { return online; }
    // Compares by formatted name, so a test must list devices in the form that Format() gives,
    // such as D7.
    bool IsForced(const CMem& device) const override { return forced.contains(device.Format()); }
    void RequestOnlineStep(int step) override { steps.append(step); }
    void RequestCancelForces() override { ++cancelAll; }
    void SetSelectedMonitorRow(int row) override { selectedRow = row; }
    std::optional<QString> AskSetValue(const QString&, DataType, DisplayFormat) override {
        return setValueAnswer;
    }

    bool online = false;
    QStringList forced;
    QList<int> steps;
    int cancelAll = 0;
    // Neither a row nor the -1 that Qt uses for no row, so a test can tell that nothing has been
    // reported yet.
    int selectedRow = -2;
    std::optional<QString> setValueAnswer;
};

// The sample controller's device kinds and fixed comments, the three tables,
// an output list and scripted prompts, wired to a DeviceTableViews.
class DeviceViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        model = SampleController();
        lib->Load(model.GetIniPath());
        ASSERT_FALSE(lib->IsEmpty());
        // Reset returns an error text, and an empty one means success. It reads the library, which
        // must be loaded by now.
        ASSERT_TRUE(comments.Reset(*lib, model).isEmpty());
        DeviceTableAccess access;
        access.comments = [this]() -> CMemCom& { return comments; };
        access.usedDevices = [this]() -> CMemUse& { return used; };
        access.monitorTable = [this]() -> CMemMon& { return monitor; };
        access.memLib = [this]() -> const CMemLib& { return *lib; };
        access.output = [this]() -> OutputList& { return output; };
        // Only counts, so tests can tell that a change was reported without needing a project.
        access.markModified = [this] { ++modifiedCount; };
        access.link = [this]() -> MonitorLink* { return &link; };
        views = std::make_unique<DeviceTableViews>(access);
    }

    static CMem Dev(const QString& text) {
        CMem device;
        QString error;
        // A text that does not parse fails the test but does not stop it, and the device is
        // returned all the same.
        EXPECT_TRUE(device.Parse(text, &error))
            << text.toStdString() << ": " << error.toStdString();
        return device;
    }

    static void Settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // A point of the list's viewport below its last row, where no cell is.
    static QPoint BelowTheLastRow(const QTableWidget* list) {
        // Needs at least one row. With a last row whose bottom is at 59 and whose height is 30,
        // the point lies at 89.
        const QRect last = list->visualRect(list->model()->index(list->rowCount() - 1, 1));
        const QPoint point(last.center().x(), last.bottom() + last.height());
        EXPECT_TRUE(list->viewport()->rect().contains(point)) << "the list has room below";
        return point;
    }

    // Answers the modal dialog of type Dialog that opens next; the flag
    // tells whether one opened.
    template <class Dialog>
    static std::shared_ptr<bool> AnswerNextDialog(std::function<void(Dialog&)> answer) {
        // Shared with the timer's call, which sets the flag after this function has returned.
        auto opened = std::make_shared<bool>(false);
        // Fires once, when events are next handled. Call this right before the step that opens the
        // dialog: if events run earlier, no dialog is found and the flag stays false.
        QTimer::singleShot(0, [opened, answer = std::move(answer)] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            *opened = true;
            // The answer has to close the dialog, or the step that opened it never returns.
            answer(*dialog);
        });
        return opened;
    }

    ScopedGlobal<CMemLib> lib;
    ScriptedPrompts prompts;
    DevTypeInfo model;
    CMemCom comments;
    CMemUse used;
    CMemMon monitor;
    OutputList output;
    RecordingMonitorLink link;
    int modifiedCount = 0;
    // Last, so it is destroyed first, while the members that its callbacks refer to still exist.
    std::unique_ptr<DeviceTableViews> views;
};
