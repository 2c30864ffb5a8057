#include <gtest/gtest.h>

#include <QDir>
#include <QList>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "CatalogueLibrary.h"
#include "InstructionManual.h"
#include "TestSupport.h"
#include "catalogue/InsCatalogue.h"
#include "catalogue/InsHelpText.h"
#include "model/CInsLib.h"
#include "project/ProjectTreeBuilder.h"

namespace {

bool IsInstruction(const ProjectTreeNode& node) {
    return node.image == kImgInstruction || node.image == kImgInstructionList;
}

// Checks that the manual shows the tree's nodes below `parent` in tree order,
// each folder as a heading and each instruction as a heading followed by its
// help text, both after `from`; the mnemonics met go to `shown`.
void ExpectInTreeOrder(const QString& html, const CInsLib& library, const ProjectTreeNode& parent,
                       qsizetype& from, QStringList& shown) {
    for (const ProjectTreeNode& node : parent.children) {
        const QString label = node.label.toHtmlEscaped();
        const qsizetype at = html.indexOf(QStringLiteral(">%1</h").arg(label), from);
        ASSERT_GE(at, 0) << "no heading after the previous node: " << node.label.toStdString();
        from = at;
        if (IsInstruction(node)) {
            const QString help = library.GetInstructionComment(node.label);
            ASSERT_FALSE(help.isEmpty()) << node.label.toStdString();
            const qsizetype helpAt = html.indexOf(QStringLiteral("<p>%1</p>").arg(help), at);
            ASSERT_GE(helpAt, 0) << "no help text for " << node.label.toStdString();
            EXPECT_LT(html.mid(at, helpAt - at).count(QStringLiteral("</h")), 2)
                << "the help text of " << node.label.toStdString() << " stands under another";
            shown.append(node.label);
        }
        ExpectInTreeOrder(html, library, node, from, shown);
    }
}

// The whole manual of a library: the title, a contents list linking every
// category, folder and instruction, then the categories in the order of the
// instruction-set tree with their folders and instructions and every
// instruction's help text; END and RET, which the tree leaves out, close
// their category.
void ExpectManualOf(const QString& html, const CInsLib& library, const QString& series) {
    EXPECT_TRUE(html.contains(QStringLiteral("<title>%1 指令使用手册</title>").arg(series)));
    const qsizetype contents = html.indexOf(QStringLiteral("<h2 id=\"contents\">目录</h2>"));
    const qsizetype body = html.indexOf(QStringLiteral("</nav>"));
    ASSERT_GE(contents, 0);
    ASSERT_GT(body, contents);
    const QString contentsList = html.mid(contents, body - contents);

    const ProjectTreeNode branch = BuildInstructionBranch(library);
    ASSERT_EQ(qsizetype(branch.children.size()), library.Groups().size());
    qsizetype from = body;
    for (qsizetype i = 0; i < library.Groups().size(); ++i) {
        const ProjectTreeNode& category = branch.children[size_t(i)];
        SCOPED_TRACE(category.label.toStdString());
        const qsizetype heading =
            html.indexOf(QRegularExpression(QStringLiteral("<h2 id=\"c\\d+\">%1</h2>")
                                                .arg(QRegularExpression::escape(category.label))),
                         from);
        ASSERT_GE(heading, 0) << "categories out of the tree's order";
        from = heading;
        QStringList shown;
        ExpectInTreeOrder(html, library, category, from, shown);
        for (const InsRecord& record : library.Groups()[i].records) {
            if (shown.contains(record.mnemonic)) continue;
            EXPECT_TRUE(record.mnemonic == u"END" || record.mnemonic == u"RET")
                << record.mnemonic.toStdString() << " is neither in the tree nor END or RET";
            const QString help = library.GetInstructionComment(record.mnemonic);
            const qsizetype at = html.indexOf(QStringLiteral(">%1</h").arg(record.mnemonic), from);
            ASSERT_GE(at, 0) << record.mnemonic.toStdString();
            EXPECT_GT(html.indexOf(QStringLiteral("<p>%1</p>").arg(help), at), at);
            shown.append(record.mnemonic);
            from = at;
        }
        // Every node and instruction of the category is linked from the contents.
        for (const QString& mnemonic : shown)
            EXPECT_TRUE(
                contentsList.contains(QStringLiteral("\">%1</a>").arg(mnemonic.toHtmlEscaped())))
                << mnemonic.toStdString();
        EXPECT_TRUE(contentsList.contains(QStringLiteral("\">%1</a>").arg(category.label)));
    }
    EXPECT_EQ(html.count(QStringLiteral("<div class=\"ins\"")),
              contentsList.count(QStringLiteral("<li class=\"ins\">")));
}

struct SeriesFiles {
    CInsLib library;
    QByteArray libraryBytes;
    QString manual;
};

SeriesFiles ReadSeries(const QString& series) {
    const QDir dir(QDir(TestSupport::DataDir()).filePath(series));
    SeriesFiles files;
    QString error;
    EXPECT_TRUE(files.library.LoadFile(dir.filePath(QStringLiteral("Instructions.lib")), &error))
        << error.toStdString();
    files.library.SetHelpTextFile(dir.filePath(QStringLiteral("InstructionHelp.txt")));
    files.libraryBytes = TestSupport::ReadAll(dir.filePath(QStringLiteral("Instructions.lib")));
    files.manual = QString::fromUtf8(
        TestSupport::ReadAll(dir.filePath(QStringLiteral("InstructionManual.html"))));
    return files;
}

TEST(InstructionManual, EachSeriesManualShowsItsOwnLibraryAsTheInstructionSetTree) {
    for (const char* name : {"KR1", "KR2"}) {
        SCOPED_TRACE(name);
        const QString series = QString::fromLatin1(name);
        const SeriesFiles files = ReadSeries(series);
        ASSERT_FALSE(files.manual.isEmpty());
        ExpectManualOf(files.manual, files.library, series);
        QString error;
        EXPECT_EQ(files.manual, InstructionManual::Build(files.library, series, &error))
            << "the manual is written from the folder's own library";
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }
    // The two series' manuals differ exactly where their libraries do.
    const SeriesFiles kr1 = ReadSeries(QStringLiteral("KR1"));
    const SeriesFiles kr2 = ReadSeries(QStringLiteral("KR2"));
    EXPECT_EQ(
        QString(kr1.manual).replace(QStringLiteral("KR1"), QStringLiteral("KR2")) == kr2.manual,
        kr1.libraryBytes == kr2.libraryBytes);
}

// A library that lacks a group and has an instruction of its own gets a
// manual without that group and with that instruction and its help text.
TEST(InstructionManual, FollowsTheLibraryItIsGiven) {
    QList<InsGroup> groups = InsCatalogue::LibraryOrder();
    const InsGroup removed = groups.takeFirst();
    InsRecord own;
    own.code = 0x07FE;
    own.mnemonic = QStringLiteral("ZZSAMPLE");
    own.description = QStringLiteral("只有此库才有的指令");
    groups.first().records.append(own);
    CInsLib library;
    for (const InsGroup& group : groups)
        library.AppendGroup(group);
    QTemporaryDir dir;
    const QString helpPath = dir.filePath(QStringLiteral("InstructionHelp.txt"));
    QString error;
    ASSERT_TRUE(InsHelpText::SaveFile(library.Groups(), helpPath, &error)) << error.toStdString();
    library.SetHelpTextFile(helpPath);

    const QString html = InstructionManual::Build(library, QStringLiteral("KRX"), &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    ExpectManualOf(html, library, QStringLiteral("KRX"));
    EXPECT_TRUE(html.contains(QStringLiteral("ZZSAMPLE</b> 只有此库才有的指令")));
    EXPECT_FALSE(html.contains(QStringLiteral(">%1</").arg(removed.name)));

    CInsLib full = CatalogueLibrary();
    const QString fullHelpPath = dir.filePath(QStringLiteral("FullHelp.txt"));
    ASSERT_TRUE(InsHelpText::SaveFile(full.Groups(), fullHelpPath, &error));
    full.SetHelpTextFile(fullHelpPath);
    const QString fullHtml = InstructionManual::Build(full, QStringLiteral("KRX"), &error);
    EXPECT_TRUE(fullHtml.contains(QStringLiteral(">%1</").arg(removed.name)));
    EXPECT_FALSE(fullHtml.contains(QStringLiteral("ZZSAMPLE")));
}

TEST(InstructionManual, MissingHelpTextsAreAnError) {
    CInsLib library = CatalogueLibrary();
    QTemporaryDir dir;
    library.SetHelpTextFile(dir.filePath(QStringLiteral("missing.txt")));
    QString error;
    EXPECT_TRUE(InstructionManual::Build(library, QStringLiteral("KRX"), &error).isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("missing.txt"))) << error.toStdString();
}

}  // namespace
