/*
 * Fills the shared fixture with sample comments, used devices and monitor rows, then shows each
 * window or dialog, lets it settle and grabs it to a PNG. The checks go no further than a file
 * that was written and loads as an image, so layout and texts are not verified here. FillSample
 * has to run before the views are built, and the link goes online just before the monitor window
 * so that its value column has content.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTabBar>
#include <QTableWidget>

#include "DeviceViewFixture.h"
#include "Screenshots.h"
#include "devtables/ui/CAddMemDlg.h"
#include "devtables/ui/CDlgAddComm.h"
#include "devtables/ui/CViewCom.h"
#include "devtables/ui/CViewMon.h"
#include "devtables/ui/CViewUse.h"

// Renders the three device-table windows and the two add dialogs with sample
// content to PNG files under build/<kind>/screenshots, to be judged by eye.
namespace {

using TestSupport::ScreenshotDir;

class DeviceViewScreenshot : public DeviceViewTest {
protected:
    void FillSample() {
        comments.SetComment({Dev("X0.0"), QStringLiteral("启动按钮")});
        comments.SetComment({Dev("X0.1"), QStringLiteral("停止按钮")});
        comments.SetComment({Dev("Y0.0"), QStringLiteral("主电机接触器")});
        comments.SetComment({Dev("M10.2"), QStringLiteral("自动运行标志")});
        comments.SetComment({Dev("T5"), QStringLiteral("启动延时")});
        comments.SetComment({Dev("C200"), QStringLiteral("产量计数")});
        comments.SetComment({Dev("D100"), QStringLiteral("电机 转速 设定")});
        comments.SetComment({Dev("D102"), QStringLiteral("温度上限")});
        // Repeated names register repeated uses: D100 goes in three times and X0.0 twice. K2Y0 is
        // used but has no comment of its own, while D102 has a comment but no use.
        for (const char* text : {"X0.0", "X0.0", "X0.1", "Y0.0", "M10.2", "D100", "D100", "D100",
                                 "T5", "C200", "K2Y0"})
            used.Add(Dev(QString::fromLatin1(text)), *lib);
        monitor.AddDevice(Dev("X0.0")).currentValue = 1;
        monitor.AddDevice(Dev("Y0.0"));
        // Each returned reference is finished with before the next AddDevice call, so nothing here
        // relies on rows keeping their place in memory while the table grows.
        MonitorItem& speed = monitor.AddDevice(Dev("D100"));
        speed.currentValue = 1500;
        speed.setValue = 1450;
        MonitorItem& hex = monitor.AddDevice(Dev("D102"));
        hex.SetDisplayFormat(DF_HEX);
        hex.currentValue = 0x1F;
        MonitorItem& real = monitor.AddDevice(Dev("C200"));
        real.SetDataType(DT_REAL32);
        // The bit pattern of pi as a 32-bit float, about 3.14159; as an integer it would be a
        // meaningless large number.
        real.currentValue = 0x40490FDB;
        MonitorItem& group = monitor.AddDevice(Dev("K2Y0"));
        group.SetDisplayFormat(DF_BINARY);
        group.currentValue = 0x0105;
        link.forced = QStringList{QStringLiteral("X0.0")};
    }

    // A failed ASSERT leaves just this helper, not the calling test, so one picture that cannot be
    // written does not stop the later ones. Dialogs are shown with show() rather than exec(),
    // which would block until they were answered.
    void Save(QWidget& widget, const QString& name) {
        widget.show();
        Settle();
        const QString path = ScreenshotDir() + "/" + name;
        ASSERT_TRUE(widget.grab().save(path));
        EXPECT_FALSE(QImage(path).isNull());
    }
};

TEST_F(DeviceViewScreenshot, RendersTheDeviceTableWindows) {
    FillSample();
    CViewCom commentView(*views);
    commentView.resize(900, 360);
    Save(commentView, "devtables-comments.png");
    commentView.SelectTypeTab(6);
    Save(commentView, "devtables-comments-system.png");

    CViewUse usedView(*views);
    usedView.resize(900, 360);
    Save(usedView, "devtables-used.png");

    link.online = true;
    CViewMon monitorView(
        *views, [this]() -> CMemMon& { return monitor; }, false);
    monitorView.resize(1100, 300);
    // Row 2 is D100, which was given both a current and a set value.
    monitorView.List()->selectRow(2);
    Save(monitorView, "devtables-monitor.png");

    CDlgAddComm addComment(*lib, QStringLiteral("D"));
    Save(addComment, "devtables-add-comment.png");
    CAddMemDlg addDevice(*lib);
    Save(addDevice, "devtables-add-device.png");
}

}  // namespace
