#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>
#include <functional>

class CANNode;
class CMem;
class CMemLib;
class CNetQZCAN;
class Node;
struct NodeParam;

// The rules of the node parameter page and the node status page's ND list:
// the ND chooser, the station change, the ND monitor table and the tabs of
// the configuration pane.
namespace QZCanNodePage {

// --- tabs of the configuration pane: 0 parameters, 1 ND monitor, and while
// a servo axis module is selected 2 jog and 3 axis.
struct Tabs {
    int count = 2;
    int current = 0;
    bool operator==(const Tabs&) const = default;
};
// The tabs after a selection change or a tab pick; `current` -1 when none is.
Tabs PlanTabs(Tabs before, bool servoSelected);

// --- the ND chooser
// The entries offered for a parameter: an empty entry, then "ND%d" of every
// ND index 0-9 that is the parameter's own or that no other parameter of the
// node maps. Empty for a parameter whose mapping is fixed.
QStringList NdChoices(const CANNode& node, const NodeParam& param);
// The entry the chooser shows for a parameter: its "ND%d" or the empty entry.
QString NdChoiceOf(const CANNode& node, const NodeParam& param);
// Applies a chooser entry: the empty entry clears the mapping, "ND<n>" maps
// the parameter to the node's ND index n - (station - 1) * 10. False (and
// nothing changed) for an entry that is neither or lies outside the node's
// ten ND words.
[[nodiscard]] bool ApplyNdChoice(CANNode& node, NodeParam& param, QStringView choice);

// --- station change
// The message that refuses a new station for a slave, empty when it may take
// it: 31 only for the handwheel module, no station of another slave.
QString CheckStation(const CNetQZCAN& net, const CANNode& node, quint32 station);

// --- the ND monitor list
using CommentSetter = std::function<void(const CMem& device, const QString& text)>;
// Rebuilds the network's monitor table from the ND mappings of the selected
// slave, or of every slave when the master is selected, and gives every
// mapped ND word its comment "节点%d--%s".
void BuildMonitorTable(CNetQZCAN& net, const CMemLib& memLib, const CommentSetter& setComment);
// Copies the display formats and data types of the monitor table's rows back
// into the mapped parameters of the selected slave (every slave for the
// master) whose ND number equals the row's device number.
void StoreMonitorFormats(CNetQZCAN& net);

// The node of a tree position in the master view: every slave with its
// parameters. Finds the parameter by address in the node's tree.
CANNode* SlaveOfParam(const CNetQZCAN& net, const NodeParam* param);

}  // namespace QZCanNodePage
