#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

#include "network/AxisParams.h"
#include "network/Node.h"
#include "network/NodeParam.h"

class Archive;
class CDevLib;
class CMem;
class IniFile;
struct DevTypeInfo;

// A slave of a QZ-CAN network: a bus module of the catalogue (kind 254,
// code2 256, code1 the module class). Its name and parameter tree always come
// from the catalogue entry and the entry's ini file; its station, offline
// action, ND mapping and axis parameters are what the records keep.
//
// ND words: a node owns ten; a mapped parameter's ND number is
// ndIndex + (station - 1) * 10, device text "ND%d". The numbers follow the
// station, since they are always computed from the current one.
class CANNode : public Node {
public:
    // Module classes (identity word 2) and their type codes in the download.
    static constexpr quint32 kServoAxisClass = 0xFFFE;    // type 1, carries axis parameters
    static constexpr quint32 kBusModuleClass = 0xFFFD;    // type 2
    static constexpr quint32 kHandwheelClass = 0xFFFC;    // type 3, station 31, one per network
    static constexpr quint32 kOtherModuleClass = 0xFFFB;  // type 4
    static constexpr quint8 kBusDeviceKind = 254;
    static constexpr quint16 kBusDeviceCode2 = 256;
    static constexpr quint32 kHandwheelStation = 31;
    static constexpr quint32 kLastStation = 30;  // for every module but the handwheel

    static constexpr quint16 kRecordVersion = 259;
    // Version, station, four identity words, offline action and both counts.
    static constexpr qint64 kMinRecordBytes = 31;
    // Station, type code, offline action and the count of mapped parameters.
    static constexpr qint64 kMinDownloadBytes = 4;
    static constexpr quint32 kAxisRecordBytes = 25;

    // What the controller does when the node drops off the bus.
    enum OfflineAction : quint8 { kReportError = 0, kWarn = 1 };

    // Removes the device comment of one ND word from the project.
    using CommentRemover = std::function<void(const CMem&)>;

    // An empty slave, as a record reader fills it.
    CANNode();
    // A new slave of a catalogue entry, its parameters numbered by default;
    // the caller sets the station.
    explicit CANNode(const DevTypeInfo& entry);

    quint8 offlineAction = kReportError;
    std::vector<NodeParam> params;
    AxisParams axis;

    // Name, role and identity from the entry; the parameter tree read again
    // from the entry's ini file (not numbered).
    void LoadFromDeviceLib(const DevTypeInfo& entry);
    void LoadFromDeviceLib(const DevTypeInfo& entry, const IniFile& ini);

    quint32 GetModuleClass() const { return identity.revision; }
    bool IsServoAxis() const { return GetModuleClass() == kServoAxisClass; }
    bool IsHandwheel() const { return GetModuleClass() == kHandwheelClass; }
    // 1 to 4 for the four module classes, 0 for any other.
    static quint8 TypeCodeOfClass(quint32 moduleClass);
    // The module class of a type code, 0 for an unknown code.
    static quint32 ClassOfTypeCode(quint8 typeCode);

    // 4 + 4 per mapped parameter, + 25 for a servo axis module.
    quint32 GetDownloadSize() const override;

    quint32 CountNdParams() const;
    bool HasNdIndex(quint32 index) const;
    // Maps every parameter at that address to the ND number (given as the
    // controller's number, so relative to the current station).
    void SetNdIndex(quint16 objectIndex, quint16 ndNumber);
    // Clears the mapping of every parameter.
    void ClearNdMapping();
    // ndIndex + (station - 1) * 10, modulo 65536.
    quint16 GetNdNumber(const NodeParam& param) const;
    // "ND%d" of every mapped parameter in tree order.
    QStringList GetNdDeviceTexts() const;
    // Parses each ND device text against the current device kinds and hands
    // the devices that parse to `removeComment`.
    void RemoveNdComments(const CommentRemover& removeComment) const;

    // The download record: station, type code, offline action, the count m,
    // m ND numbers, m addresses, and for a servo axis module the axis record.
    void BuildDownload(QByteArray& out) const;
    void AppendNdNumbers(QByteArray& out) const;
    void AppendObjectIndexes(QByteArray& out) const;
    void AppendAxisRecord(QByteArray& out) const;      // 11 bytes
    void AppendAxisGearRecord(QByteArray& out) const;  // 14 bytes

    // The node record (version 259), as the network record and the node
    // clipboard store it.
    void WriteRecord(Archive& ar) const;
    // Reads a node record of version 256 to 259. Throws ArchiveError when the
    // record is damaged or of another version (BadRecord with the reading
    // message). Returns null with a report in `dropReport` when the record is
    // whole but its device is not in the catalogue.
    static std::unique_ptr<CANNode> ReadRecord(Archive& ar, const CDevLib& devLib,
                                               QString* dropReport);
    // Reads one download record as the controller returns it on upload: the
    // mapping is the record's, the rest of the node comes from the catalogue.
    // Throws ArchiveError when the bytes end inside the record; returns null
    // with the reason in `error` when the type code names no device of the
    // catalogue.
    static std::unique_ptr<CANNode> ReadDownloadRecord(Archive& ar, const CDevLib& devLib,
                                                       QString* error);

private:
    void ReadAxisRecord(Archive& ar, quint16 version);
    void ReadUploadedAxisRecord(const QByteArray& bytes);
};
