#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

#include "common/DataType.h"

// One entry of a bus module's parameter tree, read from the module's
// definition: a parameter, or a group when it has children. Only records
// without children count as parameters: they are mapped to ND words,
// numbered and downloaded; a group's own flags are kept and change nothing.
struct NodeParam {
    enum Access : quint8 { kReadOnly = 0, kReadWrite = 1, kWriteOnly = 2 };

    QString name;
    quint8 kindCode = 0;                // 3 bits; kept and copied, interpreted nowhere
    quint8 access = kReadWrite;         // 2 bits; kept and copied, interpreted nowhere
    bool ndMapped = false;              // mapped to one of the node's ND words
    bool ndFixed = false;               // the parameter page may not change the mapping
    quint16 ndIndex = 0;                // the ND word within the node (0 to 9 normally)
    quint8 displayFormat = DF_DECIMAL;  // how the node's monitor rows show the value (decimal)
    quint8 dataType = DT_INT16;         // type of those rows
    quint32 objectIndex = 0;            // the parameter's address on the module (16 bits used)
    std::vector<NodeParam> children;

    bool IsParameter() const { return children.empty(); }
    quint16 Address() const { return static_cast<quint16>(objectIndex); }

    bool operator==(const NodeParam&) const = default;
};

// Calls `visit(NodeParam&)` for every parameter (record without children)
// of the tree, depth first in definition order.
template <typename Params, typename Visit>
void ForEachParameter(Params& tree, Visit&& visit) {
    for (auto& param : tree) {
        if (param.IsParameter())
            visit(param);
        else
            ForEachParameter(param.children, visit);
    }
}
