#pragma once

#include <QString>
#include <vector>

#include "common/ProjectItemCode.h"

// The images of the project tree, by index into its image list.
enum TreeImage : int {
    kImgProject = 0,
    kImgNetwork = 1,
    kImgHardware = 2,
    kImgCncList = 3,
    kImgCncProgram = 4,
    kImgCamList = 5,
    kImgCam = 6,
    kImgDeviceComments = 7,
    kImgUsedDevices = 8,
    kImgDeviceMonitor = 9,
    kImgPrograms = 10,
    kImgMainPrograms = 11,
    kImgFunctionBlocks = 12,
    kImgInterruptPrograms = 13,
    kImgInstructionList = 14,
    kImgLadder = 15,
    kImgLanguage2 = 16,
    kImgLanguage4 = 17,
    kImgLanguage5 = 18,
    kImgLanguage3 = 19,
    kImgInstructionSet = 20,
    kImgCategory = 21,
    kImgFunctionBlockCategory = 22,
    kImgLocked = 23,
    kImgInstruction = 24,
};

inline constexpr int kTreeImageCount = 25;

// One node of the project tree as the tree builder makes it: its label, its
// image, the code of what it names, and its children in order.
struct ProjectTreeNode {
    QString label;
    int image = 0;
    ProjectItemCode code = 0;
    std::vector<ProjectTreeNode> children;

    bool operator==(const ProjectTreeNode&) const = default;
};
