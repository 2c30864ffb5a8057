/*
 * Translates between the parameters of a node and the ND numbers they are mapped to, and carries
 * display formats between those parameters and the monitor table. Each station owns ten
 * consecutive numbers, and a parameter stores only its index within them. BuildMonitorTable fills
 * the table from the mapped parameters and StoreMonitorFormats writes edited formats back by
 * matching numbers. Both take their slaves from the current selection, so formats have to be
 * stored before the selection changes.
 */
#include "network/QZCanNodePage.h"

#include "devtables/CMemMon.h"
#include "model/CMem.h"
#include "network/CANNode.h"
#include "network/CNetQZCAN.h"
#include "network/NetworkTexts.h"

namespace QZCanNodePage {
namespace {

namespace T = NetworkTexts;

constexpr quint32 kNdPerNode = 10;

// Station 1 starts at ND0 and station 3 at ND20. The station must be at least 1, since 0 would
// wrap the unsigned result.
quint32 NdBase(const CANNode& node) {
    return (node.station - 1) * kNdPerNode;
}

QString NdText(quint32 number) {
    return T::kNdDevice.toString().arg(number);
}

// Compares addresses and not contents, so the pointer must lead into this very tree and not to a
// copy of the parameter.
bool Contains(const std::vector<NodeParam>& tree, const NodeParam* param) {
    for (const NodeParam& p : tree)
        if (&p == param || Contains(p.children, param)) return true;
    return false;
}

// The slaves whose ND words the list shows.
QList<CANNode*> ListedSlaves(const CNetQZCAN& net) {
    QList<CANNode*> slaves;
    const Node* selected = net.GetSelectedNode();
    for (int i = 0; i < net.SlaveCount(); ++i)
        if (net.IsMaster(selected) || net.GetSlave(i) == selected)
            slaves.append(net.GetCanSlave(i));
    return slaves;
}

}  // namespace

// Gaining the servo tabs jumps to the axis tab, so {2, 1} becomes {4, 3}, while a pick made among
// four tabs is kept. Losing them turns {4, 2} into {2, 0}, but {2, 1} stays as it is.
Tabs PlanTabs(Tabs before, bool servoSelected) {
    Tabs after = before;
    bool added = false;
    if (servoSelected) {
        if (after.count == 2) {
            after.count = 4;
            added = true;
        }
    } else {
        after.count = 2;
        // The current tab is about to vanish; -1 marks it as lost so that the fallback below picks
        // tab 0.
        if (after.current >= 2) after.current = -1;
    }
    if (after.current < 0)
        after.current = servoSelected ? 3 : 0;
    else if (added)
        after.current = 3;
    return after;
}

QStringList NdChoices(const CANNode& node, const NodeParam& param) {
    if (param.ndFixed) return {};
    QStringList choices{QString()};
    // The parameter's own index is let through before the node is asked, which keeps the present
    // mapping among the choices.
    for (quint32 i = 0; i < kNdPerNode; ++i)
        if ((param.ndMapped && param.ndIndex == i) || !node.HasNdIndex(i))
            choices.append(NdText(i + NdBase(node)));
    return choices;
}

QString NdChoiceOf(const CANNode& node, const NodeParam& param) {
    return param.ndMapped ? NdText(node.GetNdNumber(param)) : QString();
}

// For station 2 the base is 10, so "ND13" gives index 3 and "ND20" is refused. Whether another
// parameter holds the index is not tested here; NdChoices leaves such entries out.
bool ApplyNdChoice(CANNode& node, NodeParam& param, QStringView choice) {
    if (choice.isEmpty()) {
        param.ndMapped = false;
        return true;
    }
    if (!choice.startsWith(u"ND")) return false;
    bool ok = false;
    const quint32 number = choice.mid(2).toUInt(&ok);
    if (!ok || number < NdBase(node) || number >= NdBase(node) + kNdPerNode) return false;
    param.ndMapped = true;
    param.ndIndex = quint16(number - NdBase(node));
    return true;
}

QString CheckStation(const CNetQZCAN& net, const CANNode& node, quint32 station) {
    if (station == CANNode::kHandwheelStation && !node.IsHandwheel())
        return T::kStation31Handwheel.toString();
    for (int i = 0; i < net.SlaveCount(); ++i) {
        const Node* other = net.GetSlave(i);
        // The node itself is skipped, so keeping its present station is no conflict.
        if (other != &node && other->station == station) return T::kStationConflict.toString();
    }
    return QString();
}

void BuildMonitorTable(CNetQZCAN& net, const CMemLib& memLib, const CommentSetter& setComment) {
    net.monitorTable.Clear();
    for (CANNode* slave : ListedSlaves(net)) {
        ForEachParameter(slave->params, [&](const NodeParam& param) {
            if (!param.ndMapped) return;
            CMem device;
            // A return inside the lambda skips just this parameter; the walk goes on with the next
            // one.
            if (!device.Parse(NdText(slave->GetNdNumber(param)), nullptr, memLib)) return;
            MonitorItem& item = net.monitorTable.AddDevice(device);
            item.SetDisplayFormat(param.displayFormat);
            item.SetDataType(param.dataType);
            if (setComment)
                setComment(device, T::kNdComment.toString().arg(slave->station).arg(param.name));
        });
    }
}

void StoreMonitorFormats(CNetQZCAN& net) {
    const QList<CANNode*> slaves = ListedSlaves(net);
    for (const MonitorItem& item : net.monitorTable.items) {
        for (CANNode* slave : slaves) {
            ForEachParameter(slave->params, [&](NodeParam& param) {
                // Numbers of different stations do not overlap, so a row reaches the parameters of
                // the one station that owns its number.
                if (!param.ndMapped || slave->GetNdNumber(param) != item.device.GetNumber()) return;
                param.displayFormat = quint8(item.GetDisplayFormat());
                param.dataType = quint8(item.GetDataType());
            });
        }
    }
}

CANNode* SlaveOfParam(const CNetQZCAN& net, const NodeParam* param) {
    for (int i = 0; i < net.SlaveCount(); ++i)
        if (Contains(net.GetCanSlave(i)->params, param)) return net.GetCanSlave(i);
    return nullptr;
}

}  // namespace QZCanNodePage
