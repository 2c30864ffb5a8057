#pragma once

#include <QString>
#include <vector>

#include "program/ProgramKind.h"
#include "project/ProjectTreeNode.h"

class CCamGro;
class CCncGro;
class CData;
class CInsLib;
class CProGro;
struct DevTypeInfo;
struct InsGroup;

// What the project tree reads of the model's ini file.
struct ProjectTreeModelFlags {
    QString networkGroupName;  // empty: the networks hang directly under the root
    bool supportsCnc = false;
    bool supportsCam = false;
};

// The network group's caption and the CNC and cam switches of the model.
ProjectTreeModelFlags ReadProjectTreeModelFlags(const DevTypeInfo& model);

// Whether the element of a project-tree code is locked: the codes of
// IsElementLocked, and the CNC and cam groups with their entries.
bool IsTreeElementLocked(const CData& data, ProjectItemCode code);

// The project branch: the root with the project's name and, unless the
// project is locked, the hardware, the networks, the CNC and cam lists, the
// device tables and the program group with its lists.
ProjectTreeNode BuildProjectBranch(const CData& data, const ProjectTreeModelFlags& flags);

// The children of the program, CNC and cam list nodes; none while the list
// (or the group) is locked.
std::vector<ProjectTreeNode> BuildProgramListNodes(const CData& data, ProgramKind kind);
std::vector<ProjectTreeNode> BuildCncListNodes(const CData& data);
std::vector<ProjectTreeNode> BuildCamListNodes(const CData& data);

// The image of a program by its language, or the locked image.
int ProgramImage(qint32 language, bool locked);

// The instruction-set branch: one category per group of the library with
// its instructions (each mnemonic once, without END and RET) in the
// category's sub-folders; the last category holds the function blocks.
ProjectTreeNode BuildInstructionBranch(const CInsLib& insLib);

// The children of the function-block category (the library's last group,
// category index `category`).
std::vector<ProjectTreeNode> BuildFbInstructionNodes(const InsGroup& group, int category);

// The node with the code, depth first; none when the tree has none.
const ProjectTreeNode* FindTreeNode(const ProjectTreeNode& root, ProjectItemCode code);
