#pragma once

#include <QString>
#include <functional>

class CDevLib;
class CHWConfg;
class DevTypeInfo;

// What the hardware window works on, reached afresh at every use so that the
// window never keeps a pointer into the project: the configuration, the
// project's controller model, the model catalogue, the project's modified
// flag, online mode, the hardware check with its report, and messages.
struct HwEditContext {
    std::function<CHWConfg&()> config;
    std::function<const DevTypeInfo&()> model;
    std::function<const CDevLib&()> devLib;
    std::function<void()> markModified;
    std::function<bool()> isOnline = [] { return false; };
    std::function<void()> compile = [] {};
    // Shows a message box with the text; tests record it instead.
    std::function<void(const QString&)> showMessage;
};
