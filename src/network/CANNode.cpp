#include "network/CANNode.h"

#include <QList>

#include "common/Archive.h"
#include "common/IniFile.h"
#include "model/CDevLib.h"
#include "model/CMem.h"
#include "model/DevTypeInfo.h"
#include "network/NetworkRecordReading.h"
#include "network/NetworkTexts.h"
#include "network/NodeParamDefinition.h"

namespace {

constexpr quint16 kOldestRecordVersion = 256;
constexpr quint16 kTwoTextAxisVersion = 257;
constexpr quint16 kThreeTextAxisVersion = 258;
constexpr quint32 kWordsPerStation = 10;

void AppendU16(QByteArray& out, quint16 value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>(value >> 8));
}

void AppendU32(QByteArray& out, quint32 value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.append(static_cast<char>((value >> shift) & 0xFF));
}

// The first `units` UTF-16 code units of the text, zero-padded.
void AppendCodeUnits(QByteArray& out, const QString& text, int units) {
    for (int i = 0; i < units; ++i)
        AppendU16(out, i < text.size() ? text.at(i).unicode() : 0);
}

quint16 U16At(const QByteArray& bytes, int offset) {
    return static_cast<quint16>(static_cast<quint8>(bytes.at(offset)) |
                                (static_cast<quint8>(bytes.at(offset + 1)) << 8));
}

quint32 U32At(const QByteArray& bytes, int offset) {
    return static_cast<quint32>(U16At(bytes, offset)) |
           (static_cast<quint32>(U16At(bytes, offset + 2)) << 16);
}

// The non-zero code units of `units` UTF-16 units at the offset.
QString CodeUnitsAt(const QByteArray& bytes, int offset, int units) {
    QString text;
    for (int i = 0; i < units; ++i) {
        const quint16 unit = U16At(bytes, offset + 2 * i);
        if (unit != 0) text.append(QChar(unit));
    }
    return text;
}

// Ramp time in tenths of a second, computed in single precision and cut
// toward zero as the controller expects; values no byte can hold give their
// low byte, and a value out of any integer range gives 0.
quint8 RampTenths(float seconds) {
    const float tenths = seconds * 10.0f;
    if (!(tenths > -2147483648.0f && tenths < 2147483648.0f)) return 0;
    return static_cast<quint8>(static_cast<qint32>(tenths) & 0xFF);
}

QString DropUnknownDevice(quint32 station, quint32 kind, quint32 moduleClass, quint32 code2) {
    return NetworkTexts::kDroppedUnknownDevice.toString()
        .arg(station)
        .arg(kind)
        .arg(QString::number(moduleClass, 16).toUpper())
        .arg(QString::number(code2, 16).toUpper());
}

}  // namespace

CANNode::CANNode() = default;

CANNode::CANNode(const DevTypeInfo& entry) {
    LoadFromDeviceLib(entry);
    NodeParamDefinition::NumberMappedParams(params);
}

void CANNode::LoadFromDeviceLib(const DevTypeInfo& entry) {
    LoadFromDeviceLib(entry, IniFile(entry.GetIniPath()));
}

void CANNode::LoadFromDeviceLib(const DevTypeInfo& entry, const IniFile& ini) {
    name = entry.name;
    role = kRoleSlave;
    identity.productCode = entry.kind;
    identity.revision = entry.code1;
    identity.serialNumber = entry.code2;
    params = NodeParamDefinition::ReadTree(ini);
}

quint8 CANNode::TypeCodeOfClass(quint32 moduleClass) {
    switch (moduleClass) {
        case kServoAxisClass:
            return 1;
        case kBusModuleClass:
            return 2;
        case kHandwheelClass:
            return 3;
        case kOtherModuleClass:
            return 4;
        default:
            return 0;
    }
}

quint32 CANNode::ClassOfTypeCode(quint8 typeCode) {
    switch (typeCode) {
        case 1:
            return kServoAxisClass;
        case 2:
            return kBusModuleClass;
        case 3:
            return kHandwheelClass;
        case 4:
            return kOtherModuleClass;
        default:
            return 0;
    }
}

quint32 CANNode::GetDownloadSize() const {
    return 4 + 4 * CountNdParams() + (IsServoAxis() ? kAxisRecordBytes : 0);
}

quint32 CANNode::CountNdParams() const {
    quint32 count = 0;
    ForEachParameter(params, [&](const NodeParam& param) {
        if (param.ndMapped) ++count;
    });
    return count;
}

bool CANNode::HasNdIndex(quint32 index) const {
    bool found = false;
    ForEachParameter(params, [&](const NodeParam& param) {
        if (param.ndMapped && param.ndIndex == index) found = true;
    });
    return found;
}

void CANNode::SetNdIndex(quint16 objectIndex, quint16 ndNumber) {
    const quint16 index = static_cast<quint16>(ndNumber - (station - 1) * kWordsPerStation);
    ForEachParameter(params, [&](NodeParam& param) {
        if (param.Address() != objectIndex) return;
        param.ndIndex = index;
        param.ndMapped = true;
    });
}

void CANNode::ClearNdMapping() {
    ForEachParameter(params, [](NodeParam& param) { param.ndMapped = false; });
}

quint16 CANNode::GetNdNumber(const NodeParam& param) const {
    return static_cast<quint16>(param.ndIndex + (station - 1) * kWordsPerStation);
}

QStringList CANNode::GetNdDeviceTexts() const {
    QStringList texts;
    ForEachParameter(params, [&](const NodeParam& param) {
        if (param.ndMapped) texts.append(QStringLiteral("ND%1").arg(GetNdNumber(param)));
    });
    return texts;
}

void CANNode::RemoveNdComments(const CommentRemover& removeComment) const {
    for (const QString& text : GetNdDeviceTexts()) {
        CMem device;
        if (device.Parse(text)) removeComment(device);
    }
}

void CANNode::BuildDownload(QByteArray& out) const {
    out.append(static_cast<char>(station & 0xFF));
    out.append(static_cast<char>(TypeCodeOfClass(GetModuleClass())));
    out.append(static_cast<char>(offlineAction));
    out.append(static_cast<char>(CountNdParams() & 0xFF));
    AppendNdNumbers(out);
    AppendObjectIndexes(out);
    if (!IsServoAxis()) return;
    AppendAxisRecord(out);
    AppendAxisGearRecord(out);
}

void CANNode::AppendNdNumbers(QByteArray& out) const {
    ForEachParameter(params, [&](const NodeParam& param) {
        if (param.ndMapped) AppendU16(out, GetNdNumber(param));
    });
}

void CANNode::AppendObjectIndexes(QByteArray& out) const {
    ForEachParameter(params, [&](const NodeParam& param) {
        if (param.ndMapped) AppendU16(out, param.Address());
    });
}

void CANNode::AppendAxisRecord(QByteArray& out) const {
    AppendCodeUnits(out, axis.axisName, 4);
    AppendU16(out, static_cast<quint16>(axis.homingSpeed));
    out.append(static_cast<char>(RampTenths(axis.homingRampTime)));
}

void CANNode::AppendAxisGearRecord(QByteArray& out) const {
    const bool linear = axis.axisType == 0;
    out.append(static_cast<char>(axis.axisType & 0xFF));
    AppendU32(out, linear ? axis.linearTravelPerRev : axis.rotaryTravelPerRev);
    AppendCodeUnits(out, linear ? axis.linearUnit : axis.rotaryUnit, 3);
    out.append(static_cast<char>(axis.gearIn & 0xFF));
    out.append(static_cast<char>(axis.gearOut & 0xFF));
    out.append(static_cast<char>(axis.autoEncoderType ? 1 : 0));
}

void CANNode::WriteRecord(Archive& ar) const {
    ar.WriteU16(kRecordVersion);
    ar.WriteU32(station);
    ar.WriteU32(identity.productCode);
    ar.WriteU32(identity.vendorId);
    ar.WriteU32(identity.revision);
    ar.WriteU32(identity.serialNumber);
    ar.WriteU8(offlineAction);
    QList<quint16> ndIndexes;
    QList<quint16> addresses;
    ForEachParameter(params, [&](const NodeParam& param) {
        if (!param.ndMapped) return;
        ndIndexes.append(param.ndIndex);
        addresses.append(param.Address());
    });
    ar.WriteU32(static_cast<quint32>(ndIndexes.size()));
    for (quint16 index : ndIndexes)
        ar.WriteU16(index);
    ar.WriteU32(static_cast<quint32>(addresses.size()));
    for (quint16 address : addresses)
        ar.WriteU16(address);
    if (!IsServoAxis()) return;
    ar.WriteString(axis.axisName);
    ar.WriteString(axis.linearUnit);
    ar.WriteString(axis.rotaryUnit);
    ar.WriteU32(axis.homingSpeed);
    ar.WriteF32(axis.homingRampTime);
    ar.WriteU32(axis.axisType);
    ar.WriteU32(axis.linearTravelPerRev);
    ar.WriteU32(axis.rotaryTravelPerRev);
    ar.WriteU32(axis.gearIn);
    ar.WriteU32(axis.gearOut);
    ar.WriteU8(axis.autoEncoderType ? 1 : 0);
}

void CANNode::ReadAxisRecord(Archive& ar, quint16 version) {
    if (version < kTwoTextAxisVersion) return;
    AxisParams read;
    read.axisName = ar.ReadString();
    read.linearUnit = ar.ReadString();
    if (version >= kThreeTextAxisVersion) read.rotaryUnit = ar.ReadString();
    read.homingSpeed = ar.ReadU32();
    read.homingRampTime = ar.ReadF32();
    read.axisType = ar.ReadU32();
    read.linearTravelPerRev = ar.ReadU32();
    read.rotaryTravelPerRev = ar.ReadU32();
    read.gearIn = ar.ReadU32();
    read.gearOut = ar.ReadU32();
    if (version >= kRecordVersion) read.autoEncoderType = ar.ReadU8() != 0;
    axis = read;
}

std::unique_ptr<CANNode> CANNode::ReadRecord(Archive& ar, const CDevLib& devLib,
                                             QString* dropReport) {
    const quint16 version = ar.ReadU16();
    if (version < kOldestRecordVersion || version > kRecordVersion)
        NetworkRecordReading::ThrowReadError();
    const quint32 station = ar.ReadU32();
    DeviceIdentity stored;
    stored.productCode = ar.ReadU32();
    stored.vendorId = ar.ReadU32();
    stored.revision = ar.ReadU32();
    stored.serialNumber = ar.ReadU32();
    const quint8 offlineAction = ar.ReadU8();
    const auto readWords = [](Archive& a) { return a.ReadU16(); };
    const QList<quint16> ndIndexes =
        ar.ReadItems<quint16>(NetworkRecordReading::ReadSignedCount(ar, 2), readWords);
    const QList<quint16> addresses =
        ar.ReadItems<quint16>(NetworkRecordReading::ReadSignedCount(ar, 2), readWords);
    // The writer always writes both lists alike; lists that differ cannot be
    // paired.
    if (ndIndexes.size() != addresses.size()) NetworkRecordReading::ThrowReadError();

    // The catalogue finds the entry by the low 16 bits of word 2, and so does
    // the choice of the axis part: read it before looking the device up, so
    // that a node that is dropped leaves the stream at the next record.
    CANNode read;
    read.identity = stored;
    const bool servoAxis = (stored.revision & 0xFFFF) == kServoAxisClass;
    if (servoAxis) read.ReadAxisRecord(ar, version);

    const DevTypeInfo* entry = devLib.Find(stored);
    if (!entry) {
        if (dropReport)
            *dropReport = DropUnknownDevice(station, stored.productCode, stored.revision,
                                            stored.serialNumber);
        return nullptr;
    }
    auto node = std::make_unique<CANNode>();
    node->LoadFromDeviceLib(*entry);
    node->station = station;
    node->offlineAction = offlineAction;
    node->axis = read.axis;
    node->ClearNdMapping();
    for (qsizetype i = 0; i < ndIndexes.size(); ++i) {
        ForEachParameter(node->params, [&](NodeParam& param) {
            if (param.Address() != addresses.at(i)) return;
            param.ndIndex = ndIndexes.at(i);
            param.ndMapped = true;
        });
    }
    return node;
}

void CANNode::ReadUploadedAxisRecord(const QByteArray& bytes) {
    axis.axisName = CodeUnitsAt(bytes, 0, 4);
    axis.homingSpeed = U16At(bytes, 8);
    axis.homingRampTime = static_cast<float>(static_cast<quint8>(bytes.at(10))) / 10.0f;
    axis.axisType = static_cast<quint8>(bytes.at(11));
    const quint32 travel = U32At(bytes, 12);
    const QString unit = CodeUnitsAt(bytes, 16, 3);
    if (axis.axisType != 0) {
        axis.rotaryTravelPerRev = travel;
        axis.linearTravelPerRev = 10000;
        axis.rotaryUnit = unit;
    } else {
        axis.linearTravelPerRev = travel;
        axis.rotaryTravelPerRev = 3600;
        axis.linearUnit = unit;
    }
    axis.gearIn = static_cast<quint8>(bytes.at(22));
    axis.gearOut = static_cast<quint8>(bytes.at(23));
    axis.autoEncoderType = bytes.at(24) != 0;
}

std::unique_ptr<CANNode> CANNode::ReadDownloadRecord(Archive& ar, const CDevLib& devLib,
                                                     QString* error) {
    const quint8 station = ar.ReadU8();
    const quint8 typeCode = ar.ReadU8();
    const quint8 offlineAction = ar.ReadU8();
    const quint8 count = ar.ReadU8();
    const auto readWords = [](Archive& a) { return a.ReadU16(); };
    const QList<quint16> ndNumbers = ar.ReadItems<quint16>(count, readWords, 2);
    const QList<quint16> addresses = ar.ReadItems<quint16>(count, readWords, 2);
    const quint32 moduleClass = ClassOfTypeCode(typeCode);
    QByteArray axisBytes;
    if (moduleClass == kServoAxisClass) axisBytes = ar.ReadBytes(kAxisRecordBytes);

    const int index =
        moduleClass == 0
            ? -1
            : devLib.FindIndex(kBusDeviceKind, static_cast<quint16>(moduleClass), kBusDeviceCode2);
    if (index < 0) {
        if (error)
            *error = NetworkTexts::kUploadedNodeUnknown.toString()
                         .arg(uint(station))
                         .arg(uint(typeCode));
        return nullptr;
    }
    auto node = std::make_unique<CANNode>(devLib.At(index));
    node->station = station;
    node->offlineAction = offlineAction;
    // The record names every mapped parameter; a default mapping that it
    // does not name had been removed before the download.
    node->ClearNdMapping();
    for (qsizetype i = 0; i < ndNumbers.size(); ++i)
        node->SetNdIndex(addresses.at(i), ndNumbers.at(i));
    if (!axisBytes.isEmpty()) node->ReadUploadedAxisRecord(axisBytes);
    return node;
}
