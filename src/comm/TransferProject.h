#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

// A project as it travels to and from the controller: the records of the
// seven transfer areas, taken from the project before a download and filled
// from the controller's replies during an upload.

// Bits of the selection record (area 0).
namespace TransferSelection {
inline constexpr quint8 kConfiguration = 0x01;
inline constexpr quint8 kProgram = 0x02;
inline constexpr quint8 kComments = 0x04;
inline constexpr quint8 kMonitorTable = 0x08;
}  // namespace TransferSelection

struct TransferModule {
    quint16 code = 0;
    QByteArray data;  // the module's data as the hardware image holds it
};

struct TransferBodyComment {
    quint16 position = 0;  // network or line index
    QString text;
};

struct TransferVariable {
    QString name;
    QString comment;
};

struct TransferProgram {
    enum Kind : quint8 { kMain = 0, kFunctionBlock = 1, kInterrupt = 2 };

    Kind kind = kMain;
    quint8 number = 0;
    bool ladder = false;
    // The 12 characters of the password digest, empty without a password.
    QString digest;
    QByteArray code;  // as compiled, terminator included; even length

    // Function blocks: the interface counts and the type mask of the In,
    // Out and InOut variables (two bits each, first variable lowest).
    quint8 inCount = 0;
    quint8 inOutCount = 0;
    quint8 outCount = 0;
    quint16 ioTypeMask = 0;
    // Function blocks and interrupt programs: their VAR_TEMP counts by type
    // BOOL, INT16 and INT32.
    quint8 bitTemps = 0;
    quint8 wordTemps = 0;
    quint8 dwordTemps = 0;
    // Interrupt programs (the number is the interrupt source).
    quint8 interruptEnabled = 1;
    quint8 priority = 0;
    quint8 edge = 0;
    quint16 timerPeriod = 5;

    QString name;
    QString comment;
    QList<TransferBodyComment> bodyComments;
    // The first main program carries the shared table; the other main
    // programs send none.
    QList<TransferVariable> variables;
};

// A QZ-CAN slave's download record in its parts.
struct TransferSlave {
    quint8 station = 0;
    quint8 typeCode = 0;  // 1 servo axis module, 2-4 the other module classes
    quint8 offlineAction = 0;
    QByteArray ndNumbers;       // 2 bytes per mapped parameter
    QByteArray objectIndexes;   // 2 bytes per mapped parameter
    QByteArray axisRecord;      // servo axis modules: 11 bytes
    QByteArray axisGearRecord;  // servo axis modules: 14 bytes

    quint8 MappedCount() const { return quint8(ndNumbers.size() / 2); }
    bool IsServoAxis() const { return typeCode == 1; }
};

struct TransferComment {
    QString device;  // the device address in text form
    QString comment;
};

struct TransferProperties {
    quint16 version = 0x0100;
    QString name;
    QString designer;
    QString company;
    QString comment;
    quint16 creationYear = 0;
    quint8 creationMonth = 0;
    quint8 creationDay = 0;
    quint8 creationHour = 0;
    quint8 creationMinute = 0;
    quint8 creationSecond = 0;
};

struct TransferMonitorItem {
    quint8 dataType = 0;
    quint8 displayFormat = 0;
    quint32 setValue = 0;
    QString device;
};

struct TransferProject {
    quint8 selection = TransferSelection::kConfiguration | TransferSelection::kProgram |
                       TransferSelection::kComments;

    // Area 1: the 128-byte hardware block (the project checksum in bytes
    // 108-111, the number of right modules in byte 126) and the right
    // expansion modules in bus order.
    QByteArray hardwareBlock;
    QList<TransferModule> modules;

    // Area 2: the shared VAR_TEMP counts of the main programs and every
    // program in global order (main programs, function blocks, interrupt
    // programs).
    quint8 mainBitTemps = 0;
    quint8 mainWordTemps = 0;
    quint8 mainDwordTemps = 0;
    QList<TransferProgram> programs;
    bool hasQZCan = false;  // the model supports the bus: slave data follow the code
    QList<TransferSlave> slaves;

    // Area 3, device comments; area 5, project properties; area 6, monitor table.
    QList<TransferComment> comments;
    TransferProperties properties;
    QList<TransferMonitorItem> monitorItems;

    // The code image: every program's code in global order.
    QByteArray CodeImage() const;
};
