#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

class Node;

// The rules of the node status page: the parameter address and value texts,
// and the state and identity lines.
namespace QZCanParamAccess {

struct Parsed {
    bool ok = false;
    quint16 value = 0;
    QString message;  // why it was refused
};

// A parameter address: trimmed, "0x" hexadecimal or decimal digits; up to
// 0xFFFF for reading, 0x0FFF for writing.
Parsed ParseAddress(QStringView text, bool forWrite);
// A value to write: trimmed, "0x" hexadecimal or decimal digits, up to 0xFFFF.
Parsed ParseValue(QStringView text);

// "设备状态: %s " from the node's state mark and line fault.
QString StateLine(const Node& node);
// "设备类型: ...; 设备型号: ...; 设备版本: major.minor".
QString IdentityLine(quint8 type, quint16 model, quint16 version);
// The model name of a device type's model code, "未知" when it has none.
QString ModelName(quint8 type, quint16 model);

}  // namespace QZCanParamAccess
