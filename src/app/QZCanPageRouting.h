#pragma once

#include <QtGlobal>
#include <functional>

class LinkOnlineViews;
class QWidget;

// Makes the open QZ-CAN window the page sink of the link's online
// operation: the stations its debug and status pages poll, the servo state,
// node states, identity and read values they show, and the monitor list of
// its status page as the view of the link's QZ-CAN monitor rows.
// `findWindow` gives the widget of the element window with an item code
// (null when none is open); `monitoredNetwork` the item code of the network
// whose monitor table the link polls (0 when there is none).
void RouteQZCanPages(LinkOnlineViews& views, std::function<QWidget*(quint32 itemCode)> findWindow,
                     std::function<quint32()> monitoredNetwork);
