#include "InstructionManual.h"

#include <QStringList>

#include "model/CInsLib.h"
#include "project/ProjectTreeBuilder.h"

namespace {

const QString kTitleFormat = QStringLiteral("%1 指令使用手册");
const QString kIntroFormat = QStringLiteral(
    "本手册列出 %1 系列指令库中的指令, 按编程软件“指令集”中的分类与子目录排列. "
    "每条指令给出其说明和各操作数形式: 操作数名(方向):数据类型.");
const QString kContents = QStringLiteral("目录");
const QString kEmptyFunctionBlockCategory = QStringLiteral(
    "此类中的指令随项目而定: 项目中的每个功能块在这里有一条调用指令 (FB 加功能块号), "
    "其操作数是功能块的输入与输出变量.");
const QString kNoHelpText = QStringLiteral("(无说明)");

bool IsInstruction(const ProjectTreeNode& node) {
    return node.image == kImgInstruction || node.image == kImgInstructionList;
}

// Writes the contents list and the body in one walk: every node has an
// anchor of its own ("c1", "c2" ... in tree order), so a mnemonic that stands
// in two categories is linked twice.
class Writer {
public:
    Writer(const CInsLib& library, QString* error) : library_(library), error_(error) {}

    // The tree leaves END and RET out of the instruction set; the manual
    // describes them too, after the rest of their category.
    void Category(const ProjectTreeNode& category, const InsGroup& group, bool last) {
        const QString id = NextId();
        contents_ += QStringLiteral("<li><a href=\"#%1\">%2</a>").arg(id, Escaped(category.label));
        body_ +=
            QStringLiteral("<section>\n<h2 id=\"%1\">%2</h2>\n").arg(id, Escaped(category.label));
        if (category.children.empty() && last)
            body_ += QStringLiteral("<p>%1</p>\n").arg(kEmptyFunctionBlockCategory);
        ProjectTreeNode shown = category;
        QStringList listed;
        Collect(category, listed);
        for (const InsRecord& record : group.records) {
            if (listed.contains(record.mnemonic)) continue;
            listed.append(record.mnemonic);
            shown.children.push_back({record.mnemonic, kImgInstruction, 0, {}});
        }
        Children(shown, 2);
        contents_ += QStringLiteral("</li>\n");
        body_ += QStringLiteral("</section>\n");
    }

    QString Contents() const { return contents_; }
    QString Body() const { return body_; }

private:
    static QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

    static void Collect(const ProjectTreeNode& node, QStringList& mnemonics) {
        for (const ProjectTreeNode& child : node.children) {
            if (IsInstruction(child)) mnemonics.append(child.label);
            Collect(child, mnemonics);
        }
    }

    QString NextId() { return QStringLiteral("c%1").arg(++count_); }

    void Children(const ProjectTreeNode& parent, int level) {
        if (parent.children.empty()) return;
        contents_ += QStringLiteral("\n<ul>\n");
        for (const ProjectTreeNode& child : parent.children) {
            if (IsInstruction(child))
                Instruction(child, level + 1);
            else
                Folder(child, level + 1);
        }
        contents_ += QStringLiteral("</ul>\n");
    }

    void Folder(const ProjectTreeNode& folder, int level) {
        const QString id = NextId();
        const int heading = qMin(level, 5);
        contents_ += QStringLiteral("<li><a href=\"#%1\">%2</a>").arg(id, Escaped(folder.label));
        body_ += QStringLiteral("<h%1 id=\"%2\">%3</h%1>\n")
                     .arg(QString::number(heading), id, Escaped(folder.label));
        Children(folder, level);
        contents_ += QStringLiteral("</li>\n");
    }

    void Instruction(const ProjectTreeNode& node, int level) {
        const QString id = NextId();
        const QString mnemonic = Escaped(node.label);
        contents_ +=
            QStringLiteral("<li class=\"ins\"><a href=\"#%1\">%2</a></li>\n").arg(id, mnemonic);
        QString help = library_.GetInstructionComment(node.label, error_);
        if (help.isEmpty()) help = kNoHelpText;
        body_ += QStringLiteral("<div class=\"ins\" id=\"%1\">\n<h%2>%3</h%2>\n<p>%4</p>\n</div>\n")
                     .arg(id, QString::number(qMin(level, 6)), mnemonic, help);
    }

    const CInsLib& library_;
    QString* error_;
    int count_ = 0;
    QString contents_;
    QString body_;
};

}  // namespace

namespace InstructionManual {

QString Build(const CInsLib& library, const QString& series, QString* error) {
    QString readError;
    Writer writer(library, &readError);
    const ProjectTreeNode branch = BuildInstructionBranch(library);
    const QList<InsGroup>& groups = library.Groups();
    for (std::size_t i = 0; i < branch.children.size() && i < std::size_t(groups.size()); ++i)
        writer.Category(branch.children[i], groups[qsizetype(i)], i + 1 == branch.children.size());
    if (!readError.isEmpty()) {
        if (error) *error = readError;
        return {};
    }

    const QString title = kTitleFormat.arg(series).toHtmlEscaped();
    QString html = QStringLiteral(
                       "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>%1</title>\n<style>\n"
                       "body { font-family: sans-serif; margin: 2em; max-width: 60em; }\n"
                       "nav ul { list-style: none; padding-left: 1.5em; }\n"
                       "nav li.ins { display: inline-block; margin-right: 1em; }\n"
                       "div.ins { margin: 0.6em 0 1em 1em; }\n"
                       "div.ins h3, div.ins h4, div.ins h5, div.ins h6 { margin-bottom: 0.2em; "
                       "font-family: monospace; }\n"
                       "div.ins p { margin-top: 0.2em; }\n"
                       "</style>\n</head>\n<body>\n<h1>%1</h1>\n<p>%2</p>\n")
                       .arg(title, kIntroFormat.arg(series.toHtmlEscaped()));
    html += QStringLiteral("<nav>\n<h2 id=\"contents\">%1</h2>\n<ul>\n%2</ul>\n</nav>\n")
                .arg(kContents, writer.Contents());
    html += writer.Body();
    html += QStringLiteral("</body>\n</html>\n");
    return html;
}

}  // namespace InstructionManual
