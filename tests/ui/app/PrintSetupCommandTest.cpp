#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include "Screenshots.h"
#include "ShellFixture.h"
#include "TestSupport.h"
#include "app/CMainFrame.h"
#include "shell/CommandId.h"

// File > 打印设置 shows the platform's page setup for the run's printer; the
// paper chosen there is the paper of the next preview.
namespace {

class PrintSetupCommand : public ShellTest {
protected:
    PrintSetupCommand() {
        frame.resize(1000, 700);
        frame.show();
        Settle();
    }

    // Runs the command and hands each modal dialog it shows to `look` until
    // `look` returns true (it closes the dialog).
    void RunWatched(int id, std::function<bool(QWidget*)> look) {
        bool done = false;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && !done)
                done = look(modal);
        });
        timer.start(10);
        frame.UpdateCommandStates();
        ASSERT_TRUE(frame.Action(id)->isEnabled()) << id;
        frame.Action(id)->trigger();
        timer.stop();
        EXPECT_TRUE(done) << "command " << id << " showed no dialog";
        Settle();
    }

    CMainFrame frame;
};

TEST_F(PrintSetupCommand, ChosenPaperIsThePaperOfTheNextPreview) {
    OpenProject();
    AddMainProgram(0, {QStringLiteral("LD\tX0.0"), QStringLiteral("OUT\tY0.0")});
    bool shown = false;
    RunWatched(kIdFilePrintSetup, [&](QWidget* modal) {
        auto* setup = qobject_cast<QPageSetupDialog*>(modal);
        if (!setup) return false;
        shown = true;
        // Its title tells it from the margins dialog of File > 页面设置.
        EXPECT_EQ(setup->windowTitle(), QStringLiteral("打印设置"));
        // The paper list of the dialog: choose A5.
        for (QComboBox* combo : setup->findChildren<QComboBox*>()) {
            const int a5 = combo->findText(QStringLiteral("A5"), Qt::MatchStartsWith);
            if (a5 >= 0) combo->setCurrentIndex(a5);
        }
        setup->accept();
        return true;
    });
    ASSERT_TRUE(shown);

    QPageSize::PageSizeId previewPaper = QPageSize::Custom;
    RunWatched(kIdFilePrintPreview, [&](QWidget* modal) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
        if (!preview) return false;
        previewPaper = preview->printer()->pageLayout().pageSize().id();
        preview->reject();
        return true;
    });
    EXPECT_EQ(previewPaper, QPageSize::A5);

    // The choice stays for the run: the setup dialog opens on it again.
    QPageSize::PageSizeId again = QPageSize::Custom;
    RunWatched(kIdFilePrintSetup, [&](QWidget* modal) {
        auto* setup = qobject_cast<QPageSetupDialog*>(modal);
        if (!setup) return false;
        again = setup->printer()->pageLayout().pageSize().id();
        setup->reject();
        return true;
    });
    EXPECT_EQ(again, QPageSize::A5);
}

// The preview of the sample project as the user sees it, page by page, for
// judging by eye: the ladder and instruction-list programs of the sample.
TEST_F(PrintSetupCommand, PreviewOfTheSampleProjectShowsItsPages) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample.qproj"));
    ASSERT_TRUE(QFile::copy(
        QDir(TestSupport::DataDir()).filePath(QStringLiteral("samples/KR1示例.qproj")), path));
    ASSERT_TRUE(frame.OpenProject(path)) << prompts.Texts().join('\n').toStdString();
    Settle();
    int pages = 0;
    RunWatched(kIdFilePrintPreview, [&](QWidget* modal) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
        if (!preview) return false;
        auto* view = preview->findChild<QPrintPreviewWidget*>();
        if (!view) return false;
        preview->resize(1000, 1300);
        view->setZoomMode(QPrintPreviewWidget::FitInView);
        QApplication::processEvents();
        pages = view->pageCount();
        for (int page = 1; page <= pages && page <= 6; ++page) {
            view->setCurrentPage(page);
            QApplication::processEvents();
            EXPECT_TRUE(
                preview->grab().save(TestSupport::ScreenshotDir() +
                                     QStringLiteral("/print_preview_sample_%1.png").arg(page)));
        }
        preview->reject();
        return true;
    });
    EXPECT_GE(pages, 2);
}

}  // namespace
