#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

#include "ManualDocument.h"
#include "TestSupport.h"

// The build writes the two manuals that the Help menu opens beside the
// program: PDF files of several pages, laid out from their sources with
// their chapters, whose text layer carries what is written and whose
// outline holds every heading.
namespace {

const QStringList kManuals = {QStringLiteral("软件使用手册"), QStringLiteral("QZ-CAN使用说明")};

QString SourceOf(const QString& name) {
    return QStringLiteral(KORVANE_MANUAL_DIR "/") + name + QStringLiteral(".md");
}

QString PdfOf(const QString& name) {
    return QDir(TestSupport::DataDir()).filePath(name + QStringLiteral(".pdf"));
}

// The manual laid out from its source, as the build lays it out.
void LoadManual(const QString& name, QTextDocument& document) {
    QString error;
    EXPECT_TRUE(ManualDocument::Load(SourceOf(name), QStringLiteral(KORVANE_MANUAL_PICTURES),
                                     document, &error))
        << error.toStdString();
}

QStringList HeadingsOf(const QString& name) {
    QTextDocument document;
    LoadManual(name, document);
    return ManualDocument::Headings(document);
}

// The manual's text as it is laid out (contents list and captions included).
QString WrittenText(const QString& name) {
    QTextDocument document;
    LoadManual(name, document);
    // Without the contents list: its page numbers are filled in when the
    // pages are laid out.
    static const QRegularExpression contentsEntry(QStringLiteral("^.*\\t\\d+$"),
                                                  QRegularExpression::MultilineOption);
    return document.toPlainText().remove(contentsEntry);
}

// The text of a PDF as a viewer's search and copy see it.
QString ExtractedText(const QString& pdf) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    EXPECT_FALSE(tool.isEmpty()) << "pdftotext (poppler-utils) is not installed";
    QProcess process;
    process.start(tool,
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString Utf16Hex(const QString& hex) {
    const QByteArray utf16 = QByteArray::fromHex(hex.toLatin1());
    QString text;
    for (qsizetype i = 0; i + 1 < utf16.size(); i += 2)
        text += QChar(char16_t((uchar(utf16[i]) << 8) | uchar(utf16[i + 1])));
    return text;
}

// The PDF's outline items: each title and the index of the page it leads to.
QList<std::pair<QString, int>> Outline(const QByteArray& pdf) {
    QList<int> pages;
    static const QRegularExpression kids(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]"));
    static const QRegularExpression reference(QStringLiteral("(\\d+) 0 R"));
    const QString text = QString::fromLatin1(pdf);
    for (auto it = reference.globalMatch(kids.match(text).captured(1)); it.hasNext();)
        pages.append(it.next().captured(1).toInt());
    static const QRegularExpression item(
        QStringLiteral("/Title <FEFF([0-9A-F]*)>[^]]*?/Dest \\[(\\d+) 0 R"));
    QList<std::pair<QString, int>> outline;
    for (auto it = item.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        outline.append(
            {Utf16Hex(match.captured(1)), int(pages.indexOf(match.captured(2).toInt()))});
    }
    return outline;
}

TEST(ManualFiles, BothManualsArePdfsOfSeveralPagesWithTheirChapters) {
    const std::vector<QStringList> chapters = {
        {QStringLiteral("新建项目"), QStringLiteral("编写指令表程序"),
         QStringLiteral("编写梯形图程序"), QStringLiteral("编译"), QStringLiteral("下载与上载"),
         QStringLiteral("在线监控与强制"), QStringLiteral("装置表"), QStringLiteral("硬件配置"),
         QStringLiteral("QZ-CAN网络"), QStringLiteral("CNC与CAM"), QStringLiteral("打印"),
         QStringLiteral("配套工具")},
        {QStringLiteral("网络"), QStringLiteral("节点"), QStringLiteral("伺服参数配置"),
         QStringLiteral("点动调试"), QStringLiteral("ND装置监控")},
    };
    for (int m = 0; m < kManuals.size(); ++m) {
        const QString& name = kManuals[m];
        SCOPED_TRACE(name.toStdString());
        QFile pdf(PdfOf(name));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << "the build wrote no " << name.toStdString();
        const QByteArray bytes = pdf.readAll();
        EXPECT_TRUE(bytes.startsWith("%PDF-"));
        EXPECT_GT(bytes.count("/Type /Page\n"), 3);
        // Every picture the source names is in the file.
        EXPECT_EQ(bytes.count("/Subtype /Image"), TestSupport::ReadAll(SourceOf(name)).count("]("));

        const QStringList headings = HeadingsOf(name);
        ASSERT_FALSE(headings.isEmpty());
        EXPECT_EQ(headings.first(), name) << "the title";
        for (const QString& chapter : chapters[m])
            EXPECT_TRUE(headings.contains(chapter)) << "no chapter " << chapter.toStdString();
    }
}

// Qt's writer maps a glyph back to the lowest code point that shows it: in
// CJK fonts a Kangxi radical or radical supplement shares its glyph with
// the ideograph (目 U+76EE and ⽬ U+2F6C), and a search for 项目 found
// nothing.
TEST(ManualFiles, TextLayerCarriesEveryHeadingAsWrittenAndNoRadicals) {
    for (const QString& name : kManuals) {
        SCOPED_TRACE(name.toStdString());
        const QString text = ExtractedText(PdfOf(name));
        ASSERT_FALSE(text.isEmpty());
        for (const QString& heading : HeadingsOf(name))
            EXPECT_TRUE(text.contains(heading)) << "heading not found: " << heading.toStdString();
        int radicals = 0;
        for (char32_t c : text.toUcs4())
            if ((c >= 0x2E80 && c <= 0x2EFF) || (c >= 0x2F00 && c <= 0x2FDF)) ++radicals;
        EXPECT_EQ(radicals, 0);
        EXPECT_TRUE(QString(text)
                        .remove(QRegularExpression(QStringLiteral("\\s")))
                        .contains(QStringLiteral("第1页/共")))
            << "no page numbers";
        // Every character written is there as often as it is written: none
        // was dropped or replaced by another that shares its glyph.
        QHash<char32_t, int> extracted;
        for (char32_t c : text.toUcs4())
            ++extracted[c];
        QHash<char32_t, int> written;
        for (char32_t c : WrittenText(name).toUcs4())
            if (!QChar::isSpace(c) && c != QChar::ObjectReplacementCharacter) ++written[c];
        for (auto it = written.cbegin(); it != written.cend(); ++it)
            EXPECT_GE(extracted.value(it.key()), it.value())
                << "U+" << std::hex << quint32(it.key()) << " "
                << QString::fromUcs4(&it.key(), 1).toStdString();
    }
    EXPECT_TRUE(ExtractedText(PdfOf(kManuals[0])).contains(QStringLiteral("项目")));
}

TEST(ManualFiles, OutlineAndContentsLeadToThePageOfEachHeading) {
    for (const QString& name : kManuals) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray pdf = TestSupport::ReadAll(PdfOf(name));
        EXPECT_TRUE(pdf.contains("/Outlines ")) << "the catalogue names no outline";
        const QList<std::pair<QString, int>> outline = Outline(pdf);
        const QStringList headings = HeadingsOf(name);
        const QStringList pages = ExtractedText(PdfOf(name)).split(u'\f');
        ASSERT_EQ(outline.size(), headings.size());
        QList<int> expected;
        for (qsizetype i = 0; i < headings.size(); ++i) {
            const auto& [title, page] = outline[i];
            EXPECT_EQ(title, headings[i]);
            ASSERT_GE(page, 0) << "an outline item leads to no page";
            EXPECT_TRUE(pages.value(page).split(u'\n').contains(headings[i]))
                << headings[i].toStdString() << " is not on page " << page + 1;
            if (i > 0) expected.append(page + 1);
        }
        // The contents list on the first page: the page number of each
        // heading after the title.
        QList<int> listed;
        for (const QString& line : pages.value(0).section(QStringLiteral("目录"), 1).split(u'\n')) {
            bool number = false;
            const int page = line.trimmed().toInt(&number);
            if (number) listed.append(page);
        }
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, expected);
    }
}

// The lines of each code example of a laid-out manual, in order.
QList<QStringList> CodeExamples(const QTextDocument& document) {
    QList<QStringList> examples;
    bool inExample = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        const bool code = format.hasProperty(QTextFormat::BlockCodeLanguage) ||
                          format.hasProperty(QTextFormat::BlockCodeFence);
        if (code && !inExample) examples.append(QStringList());
        if (code) examples.last().append(block.text().trimmed());
        inExample = code;
    }
    return examples;
}

// A manual written from `markdown` as a PDF in `dir`: its text as a viewer
// copies it, page by page.
QStringList PagesOfManual(const QTemporaryDir& dir, const QString& markdown) {
    const QString source = dir.filePath(QStringLiteral("manual.md"));
    QFile file(source);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(markdown.toUtf8());
    file.close();
    QTextDocument document;
    QString error;
    EXPECT_TRUE(ManualDocument::Load(source, QString(), document, &error)) << error.toStdString();
    const QString pdf = dir.filePath(QStringLiteral("manual.pdf"));
    EXPECT_TRUE(ManualDocument::WritePdf(document, QStringLiteral("手册"),
                                         ManualDocument::CreationDate(), pdf, &error))
        << error.toStdString();
    return ExtractedText(pdf).split(u'\f');
}

// An instruction-list example copied from the PDF is pasted into the
// editor: it has to come out line by line as written, not all mnemonics
// first and then all operands, which is what a viewer makes of words that
// stand apart like columns.
TEST(ManualFiles, CodeExamplesCopyFromThePdfLineByLine) {
    int examples = 0;
    for (const QString& name : kManuals) {
        SCOPED_TRACE(name.toStdString());
        QTextDocument document;
        LoadManual(name, document);
        const QString text = ExtractedText(PdfOf(name));
        for (const QStringList& example : CodeExamples(document)) {
            ++examples;
            EXPECT_TRUE(text.contains(example.join(u'\n'))) << "not copied line by line:\n"
                                                            << example.join(u'\n').toStdString();
        }
    }
    EXPECT_GT(examples, 0) << "the manuals show no code example";

    // Examples that the page ends fall among, one with a comment in Chinese:
    // each stays whole on one page, its lines in order.
    QTemporaryDir dir;
    QString markdown = QStringLiteral("# 手册\n\n");
    QStringList lines;
    for (int i = 0; i < 10; ++i)
        lines.append(QStringLiteral("LD X0.%1 // 第%1个启动按钮").arg(i));
    lines.append(
        {QStringLiteral("ANDP X1.0"), QStringLiteral("MOV 5 D7"), QStringLiteral("OUT Y0.0")});
    for (int i = 0; i < 12; ++i) {
        markdown += QStringLiteral("示例%1：\n\n").arg(i);
        for (const QString& line : lines)
            markdown += QStringLiteral("    ") + line + u'\n';
        markdown += u'\n';
    }
    const QStringList pages = PagesOfManual(dir, markdown);
    ASSERT_GT(pages.size(), 3) << "the examples fill less than the pages they are meant to";
    int whole = 0;
    for (const QString& page : pages)
        whole += int(page.count(lines.join(u'\n')));
    EXPECT_EQ(whole, 12) << "an example is split or not copied line by line";
}

// Words of a code line that stand apart by several spaces or a TAB would
// be copied column by column: the manual is not written with such a line,
// and the reason names it. The indent in front of a line is no gap.
TEST(ManualFiles, CodeExampleWithWordsSpacedLikeColumnsIsRefused) {
    QTemporaryDir dir;
    const struct {
        const char* line;
        bool refused;
    } cases[] = {
        {"LD      X0.0", true}, {"MOV 5   D7", true},           {"LD\tX0.0", true},
        {"LD \t X0.0", true},   {"LD X0.0 // 启动按钮", false}, {"  LD X0.0", false},
        {"LD X0.0  ", false},
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf8(c.line);
        SCOPED_TRACE(line.toStdString());
        const QString source = dir.filePath(QStringLiteral("manual.md"));
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            QStringLiteral("# 手册\n\n例如：\n\n```\nOUT Y0.0\n%1\n```\n").arg(line).toUtf8());
        file.close();
        QTextDocument document;
        QString error;
        EXPECT_EQ(ManualDocument::Load(source, QString(), document, &error), !c.refused);
        if (c.refused) {
            EXPECT_TRUE(error.contains(line.trimmed())) << error.toStdString();
        }
    }
}

// The same sources give the same bytes: the date is SOURCE_DATE_EPOCH or a
// fixed one, and the order of what the writer lists does not follow the
// hash seed of the run.
TEST(ManualFiles, TwoBuildsOfTheSameSourcesGiveTheSameBytes) {
    QTemporaryDir dir;
    const QString name = kManuals[0];
    QList<QByteArray> builds;
    for (const char* seed : {"1", "2"}) {
        QProcess manualgen;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_HASH_SEED"), QString::fromLatin1(seed));
        env.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("1700000000"));
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        manualgen.setProcessEnvironment(env);
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(seed)));
        manualgen.start(QStringLiteral(KORVANE_MANUALGEN),
                        {SourceOf(name), pdf, name, QStringLiteral(KORVANE_MANUAL_PICTURES)});
        ASSERT_TRUE(manualgen.waitForFinished(120000));
        ASSERT_EQ(manualgen.exitCode(), 0) << manualgen.readAllStandardError().toStdString();
        builds.append(TestSupport::ReadAll(pdf));
    }
    ASSERT_FALSE(builds[0].isEmpty());
    EXPECT_TRUE(builds[0] == builds[1]) << "the two builds differ";
    EXPECT_TRUE(builds[0].contains("/CreationDate (D:20231114221320Z)"));
}

}  // namespace
