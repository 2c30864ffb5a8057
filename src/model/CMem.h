#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>
#include <QtGlobal>
#include <array>

#include "common/DataType.h"
#include "model/CMemLib.h"

class Archive;

// A device address of the controller: a device kind of the project's model,
// a number, and optionally a bit of a byte (".b"), a group of one to four
// bytes ("K" count) or an index register that offsets the number at run time.
//
// Text form: [ "K" count ] kind number [ index-kind index-number ] [ "." bit ].
// Parsing validates against a device-kind table and records which of the
// kind's ranges the device lies in; the data-type rules read that list. A
// device is only meaningful with the table it was parsed against: owners call
// Recheck after the model changes. Every member that reads the table takes it
// as its last parameter, the project's table (TheMemLib()) when left out.
class CMem {
public:
    // Indices into the kind's range list. Most kinds have few ranges, so
    // parsing normally needs no heap memory at all.
    using RangeList = QVarLengthArray<quint32, 4>;
    // The controller's force state: mask g holds kind-1 devices 8g to 8g+7.
    using ForceMasks = std::array<quint64, 4>;

    // Kind codes of a program's local variables; never in the device-kind table.
    static constexpr quint8 kLocalIoKind = 29;    // number = the variable's row
    static constexpr quint8 kLocalTempKind = 30;  // number = its storage slot
    static constexpr quint16 kRecordVersion = 0x20;

    CMem() = default;
    CMem(const CMem&) = default;
    CMem& operator=(const CMem&) = default;
    virtual ~CMem() = default;

    bool operator==(const CMem& other) const;

    // --- fields ---
    quint8 GetKind() const { return kind_; }
    void SetKind(quint8 code) { kind_ = code & 0x1F; }
    quint16 GetNumber() const { return number_; }
    void SetNumber(quint16 number) { number_ = number; }
    bool HasBit() const { return bitFlag_; }
    quint8 GetBit() const { return bit_; }
    void SetBit(quint8 bit);
    void ClearBit();
    bool IsByteGroup() const { return byteGroup_; }
    quint8 GetByteCount() const { return byteCount_; }
    // A count of 0 clears the byte group.
    void SetByteGroup(quint8 count);
    bool IsValid() const { return valid_; }
    void SetValid(bool valid) { valid_ = valid; }
    quint8 GetIndexKind() const { return indexKind_; }
    quint16 GetIndexNumber() const { return indexNumber_; }
    void SetIndex(quint8 kind, quint16 number);
    bool IsLocalVariable() const { return kind_ == kLocalIoKind || kind_ == kLocalTempKind; }
    const RangeList& GetRangeList() const { return ranges_; }
    // All fields zero, range list empty.
    void Reset();

    // --- text form ---
    // Parses and validates `text`; on failure `error` receives the message
    // and the fields are partly filled.
    [[nodiscard]] bool Parse(QStringView text, QString* error = nullptr,
                             const CMemLib& lib = TheMemLib());
    QString Format(const CMemLib& lib = TheMemLib()) const;
    // Formats the device and parses the text again into itself.
    [[nodiscard]] bool Recheck(QString* error = nullptr, const CMemLib& lib = TheMemLib());
    // Advances a bit device by n bits (carrying into the number), any other
    // device by n numbers, then parses it again. Past 65535 nothing changes.
    [[nodiscard]] bool Offset(quint32 n, QString* error = nullptr,
                              const CMemLib& lib = TheMemLib());

    // Stores or loads the archive record. A loaded record is taken as stored
    // (no parse); its range indices are only ever used bounds-checked. A
    // damaged record or one of another version throws ArchiveError (an
    // unknown version as BadRecord with "读取装置数据出错.") and leaves the
    // device unchanged.
    void Serialize(Archive& ar);

    // --- data types ---
    void GetAllowedTypes(QStringList& types, const CMemLib& lib = TheMemLib()) const;
    bool IsTypeAllowed(DataType type, const CMemLib& lib = TheMemLib()) const;
    DataType GetDefaultDataType(const CMemLib& lib = TheMemLib()) const;
    // 0 one bit, 1 8 bits, 2 16 bits, 3 24 bits, 4 32 bits; other values false.
    bool SupportsClass(int widthClass, const CMemLib& lib = TheMemLib()) const;
    bool IsForceable() const;
    bool IsForced(const ForceMasks& masks) const;

    // --- the controller's addresses (all modulo 65536; 0 for unlisted kinds) ---
    quint16 GetBitAddress() const;
    quint16 GetOperandBitAddress() const { return GetBitAddress(); }
    quint16 GetByteAddress() const;
    static quint16 GetByteAddressOf(quint8 kind, quint32 number);
    quint16 GetWordAddress() const;
    static quint16 GetWordAddressOf(quint8 kind, quint32 number);
    quint16 GetCompactBitAddress() const;
    quint16 GetOperandByteAddress() const;
    // Each makes this the device at the address (and valid), with no byte
    // group and an empty range list.
    void FromCompactBitAddress(quint16 address);
    void FromBitAddress(quint32 address);
    void FromWordAddress(quint16 address);

private:
    struct WidthFacts {
        bool bit = false;
        bool bits8 = false;
        bool bits16 = false;
        bool bits24 = false;
        bool bits32 = false;
    };
    WidthFacts CollectWidthFacts(const CMemLib& lib) const;
    bool NextNumberIsWord(const CMemLib& lib) const;
    void SetFromMap(quint8 kind, quint16 number, int bit);

    quint8 kind_ = 0;
    quint16 number_ = 0;
    bool bitFlag_ = false;
    quint8 bit_ = 0;
    bool byteGroup_ = false;
    quint8 byteCount_ = 0;
    bool valid_ = false;
    RangeList ranges_;
    quint8 indexKind_ = 0;
    quint16 indexNumber_ = 0;
};
