#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTextDocument>

#include "ManualDocument.h"
#include "TestSupport.h"

// The build writes the two manuals that the Help menu opens beside the
// program: PDF files of several pages, laid out from their sources with
// their chapters.
namespace {

struct ManualCase {
    const char16_t* name;
    std::vector<const char16_t*> chapters;
};

TEST(ManualFiles, BothManualsArePdfsOfSeveralPagesWithTheirChapters) {
    const ManualCase cases[] = {
        {u"软件使用手册",
         {u"新建项目", u"编写指令表程序", u"编写梯形图程序", u"编译", u"下载与上载",
          u"在线监控与强制", u"装置表", u"硬件配置", u"QZ-CAN网络", u"CNC与CAM", u"打印",
          u"配套工具"}},
        {u"QZ-CAN使用说明", {u"网络", u"节点", u"伺服参数配置", u"点动调试", u"ND装置监控"}},
    };
    for (const ManualCase& manual : cases) {
        const QString name = QString::fromUtf16(manual.name);
        SCOPED_TRACE(name.toStdString());
        QFile pdf(QDir(TestSupport::DataDir()).filePath(name + QStringLiteral(".pdf")));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << "the build wrote no " << name.toStdString();
        const QByteArray bytes = pdf.readAll();
        EXPECT_TRUE(bytes.startsWith("%PDF-"));
        EXPECT_GT(bytes.count("/Type /Page\n"), 3);

        QTextDocument document;
        QString error;
        ASSERT_TRUE(ManualDocument::Load(
            QStringLiteral(KORVANE_MANUAL_DIR "/") + name + QStringLiteral(".md"), document,
            &error))
            << error.toStdString();
        const QStringList headings = ManualDocument::Headings(document);
        ASSERT_FALSE(headings.isEmpty());
        EXPECT_EQ(headings.first(), name) << "the title";
        for (const char16_t* chapter : manual.chapters) {
            const QString text = QString::fromUtf16(chapter);
            EXPECT_TRUE(std::any_of(headings.begin(), headings.end(),
                                    [&](const QString& h) { return h.contains(text); }))
                << "no chapter " << text.toStdString();
        }
    }
}

}  // namespace
