#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "ladder/LadderTexts.h"
#include "ladder/LdDeviceComment.h"
#include "ladder/LdNode.h"

// One network of a ladder program: its texts and the graph that starts at its
// left rail. A network without a root (after everything was deleted) is an
// empty network for every reader and walker.
struct LdNetwork {
    static constexpr quint32 Disabled = 0x01;
    static constexpr quint32 Selected = 0x02;
    static constexpr quint32 Bookmarked = 0x04;

    QString title = DefaultText();
    QString comment = DefaultText();
    quint8 commentLines = 1;
    LdNodeTree root;
    QList<LdDeviceComment> deviceComments;
    qint32 rows = 0;
    qint32 width = 0;
    quint32 flags = 0;

    // The text a new network's title and comment start with (one shared
    // string, so making a network allocates no text).
    static QString DefaultText();

    LdNetwork() = default;
    // Copies texts, flags and the graph; the device-comment table is rebuilt
    // from the graph when needed and is not copied.
    LdNetwork(const LdNetwork& other);
    LdNetwork& operator=(const LdNetwork& other);
    LdNetwork(LdNetwork&&) noexcept = default;
    LdNetwork& operator=(LdNetwork&&) noexcept = default;
};

using LdNetworkList = std::vector<std::unique_ptr<LdNetwork>>;
