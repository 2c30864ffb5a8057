#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>

#include "ShellFixture.h"
#include "TestSupport.h"
#include "app/CMainFrame.h"
#include "app/CPrjTree.h"
#include "common/ProjectItemCode.h"

// What the manuals tell a user to choose is there: every menu path they
// write in quotes ("文件 > 打印设置") is a path of the main window's menu
// bar, every context-menu path (右键菜单"程序 > 导入") a path of that node's
// menu in the project tree of the sample project, and every key they name
// (Ctrl+F7, Shift+F6, Ctrl+小键盘+) a key of the main window.
namespace {

// A menu text as the manuals write it: without its accelerator "(&X)",
// the "..." of a dialog and the key shown after the TAB.
QString Plain(QString text) {
    static const QRegularExpression accelerator(QStringLiteral("\\(&.\\)"));
    text = text.section(u'\t', 0, 0);
    text.remove(accelerator);
    text.remove(QStringLiteral("..."));
    text.remove(u'&');
    return text.trimmed();
}

// True when `path` leads from `actions` through submenus to an entry.
bool HasPath(const QList<QAction*>& actions, QStringList path) {
    const QString first = path.takeFirst();
    for (QAction* action : actions) {
        if (action->isSeparator() || Plain(action->text()) != first) continue;
        if (path.isEmpty()) return true;
        if (action->menu() && HasPath(action->menu()->actions(), path)) return true;
    }
    return false;
}

struct ManualPath {
    QString manual;
    bool contextMenu;  // written after 右键菜单
    QStringList path;
};

QString ReadManual(const QString& name) {
    QFile file(QStringLiteral(KORVANE_MANUAL_DIR "/") + name + QStringLiteral(".md"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(file.readAll());
}

const QStringList kManuals = {QStringLiteral("软件使用手册"), QStringLiteral("QZ-CAN使用说明")};

QList<ManualPath> PathsOfManuals() {
    static const QRegularExpression quoted(
        QStringLiteral("(右键菜单)?\"([^\"\\n]+ > [^\"\\n]+)\""));
    QList<ManualPath> paths;
    for (const QString& name : kManuals) {
        const QString text = ReadManual(name);
        for (auto it = quoted.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            paths.append({name, match.hasCaptured(1) && !match.captured(1).isEmpty(),
                          match.captured(2).split(QStringLiteral(" > "))});
        }
    }
    return paths;
}

// The keys the manuals name, as they write them.
QStringList KeysOfManuals() {
    static const QRegularExpression key(QStringLiteral(
        "(?<![\\w+])((?:(?:Ctrl|Shift|Alt)\\+)+(?:F\\d{1,2}|[A-Z]|Del|小键盘[+-])|F\\d{1,2}|Del)"
        "(?![\\w-])"));
    QStringList keys;
    for (const QString& name : kManuals) {
        const QString text = ReadManual(name);
        for (auto it = key.globalMatch(text); it.hasNext();) {
            const QString found = it.next().captured(1);
            if (!keys.contains(found)) keys.append(found);
        }
    }
    return keys;
}

QStringList NodeTexts(QTreeWidget& tree) {
    QStringList texts;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        texts.append((*it)->text(0));
    return texts;
}

class ManualMenuPaths : public ShellTest {
protected:
    CMainFrame frame;
};

TEST_F(ManualMenuPaths, EveryMenuPathOfTheManualsIsInTheMenuBar) {
    const QList<ManualPath> paths = PathsOfManuals();
    int menuBarPaths = 0;
    for (const ManualPath& path : paths) {
        if (path.contextMenu) continue;
        ++menuBarPaths;
        EXPECT_TRUE(HasPath(frame.menuBar()->actions(), path.path))
            << path.manual.toStdString() << ": no menu path \""
            << path.path.join(QStringLiteral(" > ")).toStdString() << '"';
    }
    // The manuals lead through the menus: the reading found their paths.
    EXPECT_GT(menuBarPaths, 30);
}

TEST_F(ManualMenuPaths, EveryContextMenuPathIsOnItsProjectTreeNode) {
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("sample.qproj"));
    ASSERT_TRUE(QFile::copy(
        QDir(TestSupport::DataDir()).filePath(QStringLiteral("samples/KR2示例.qproj")), project));
    ASSERT_TRUE(frame.OpenProject(project)) << prompts.Texts().join('\n').toStdString();
    Settle();
    auto* tree = frame.findChild<CPrjTree*>();
    ASSERT_NE(tree, nullptr);

    int contextPaths = 0;
    for (const ManualPath& path : PathsOfManuals()) {
        if (!path.contextMenu) continue;
        ++contextPaths;
        // "程序名" stands for any program's node.
        const QString node = path.path.first();
        const QStringList entry = path.path.mid(1);
        bool found = false;
        bool nodeFound = false;
        for (QTreeWidgetItemIterator it(tree); *it && !found; ++it) {
            const ProjectItemCode code = CPrjTree::CodeOf(*it);
            const bool matches = node == QStringLiteral("程序名")
                                     ? ItemCode::KindOf(code) == ItemCode::Kind::Program
                                     : (*it)->text(0) == node;
            if (!matches) continue;
            nodeFound = true;
            std::unique_ptr<QMenu> menu(tree->CreateContextMenu(*it));
            found = menu && HasPath(menu->actions(), entry);
        }
        EXPECT_TRUE(nodeFound) << path.manual.toStdString() << ": no node " << node.toStdString()
                               << " in " << NodeTexts(*tree).join(u',').toStdString();
        EXPECT_TRUE(found) << path.manual.toStdString() << ": no context-menu path \""
                           << path.path.join(QStringLiteral(" > ")).toStdString() << '"';
    }
    EXPECT_GT(contextPaths, 5);
}

TEST_F(ManualMenuPaths, EveryKeyOfTheManualsIsAKeyOfTheMainWindow) {
    QStringList keys;
    for (QAction* action : frame.findChildren<QAction*>()) {
        for (const QKeySequence& sequence : action->shortcuts()) {
            QString text = sequence.toString(QKeySequence::PortableText);
            text.replace(QStringLiteral("Num+"), QStringLiteral("小键盘"));
            keys.append(text);
        }
    }
    const QStringList named = KeysOfManuals();
    for (const QString& key : named)
        EXPECT_TRUE(keys.contains(key)) << "no key " << key.toStdString();
    EXPECT_TRUE(named.contains(QStringLiteral("Ctrl+F7")));
    EXPECT_TRUE(named.contains(QStringLiteral("Ctrl+小键盘+")));
}

}  // namespace
