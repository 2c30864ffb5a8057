#pragma once

#include <QList>
#include <QtGlobal>
#include <optional>

#include "project/ElementViewKind.h"

class CData;

// The 32-bit code of a project element: the key of its window and the item
// data of its node in the project tree. The top byte of a project element's
// code is its kind.
using ProjectItemCode = quint32;

namespace ItemCodes {
inline constexpr ProjectItemCode kProject = 0x10000000;
inline constexpr ProjectItemCode kNetworks = 0x11000000;
inline constexpr ProjectItemCode kHardware = 0x12000000;
inline constexpr ProjectItemCode kDeviceComments = 0x13000000;
inline constexpr ProjectItemCode kUsedDevices = 0x14000000;
inline constexpr ProjectItemCode kDeviceMonitor = 0x15000000;
inline constexpr ProjectItemCode kPrograms = 0x16000000;
inline constexpr ProjectItemCode kCncPrograms = 0x17000000;
inline constexpr ProjectItemCode kCams = 0x18000000;
}  // namespace ItemCodes

// The kind of view that shows the element of `code`; none for a code that
// names no element with a window of its own, or an element the project does
// not hold.
std::optional<ElementViewKind> ElementViewKindOf(const CData& data, ProjectItemCode code);

// The elements whose windows open when a project is created, opened or
// uploaded, in the order they are opened (the last one ends up in front).
// None while the project is locked.
QList<ProjectItemCode> StandardElementCodes(const CData& data);
