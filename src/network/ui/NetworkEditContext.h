#pragma once

#include <QString>
#include <functional>

class CDevLib;
class CMemLib;
class CNetGro;
class DeviceTableViews;
class MonitorLink;
class QZCanLink;
class QWidget;

// What the network windows work on, reached afresh at every use so that a
// window never keeps a pointer into the project: the network group, the
// model catalogue, the device-kind table, the project's modified flag, the
// device-table windows (for the ND comments and the embedded monitor list),
// the link, and messages.
struct NetworkEditContext {
    std::function<CNetGro&()> group;
    std::function<const CDevLib&()> devLib;
    std::function<const CMemLib&()> memLib;
    std::function<void()> markModified;
    std::function<DeviceTableViews&()> deviceTables;
    // The pages' link; null while there is none (then everything is offline).
    std::function<QZCanLink*()> link = [] { return static_cast<QZCanLink*>(nullptr); };
    // The link's side of the ND list on the node status page, whose rows
    // follow the project's device monitor rows in the online numbering;
    // empty: the device tables' link.
    std::function<MonitorLink*()> ndListLink;
    // Shows a message box with the text; tests record it instead.
    std::function<void(const QString&)> showMessage;
    // The folder of "ServoFaultCode.ini"; the program directory by default.
    std::function<QString()> programDir;
    // Chooses a bus device of the catalogue folder "QZ-CAN" for adding; an
    // empty name cancels. By default the device selection dialog.
    std::function<QString(QWidget* parent)> chooseDevice;
};
