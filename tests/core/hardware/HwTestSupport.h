#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <functional>

#include "ArchiveBytes.h"
#include "SampleModel.h"
#include "common/Archive.h"
#include "hardware/CHWConfg.h"

namespace HwTest {

inline QByteArray Store(const std::function<void(Archive&)>& write) {
    return TestSupport::StoreBytes(write);
}

inline void Load(const QByteArray& bytes, const std::function<void(Archive&)>& read) {
    TestSupport::LoadBytes(bytes, read);
}

inline QByteArray StoreConfig(const CHWConfg& config, const DevTypeInfo& model) {
    CHWConfg copy = config;
    DevTypeInfo m = model;
    return Store([&](Archive& ar) { copy.Serialize(ar, m); });
}

// Loads a record; the message of the error when it fails, else an empty text.
inline QString LoadConfig(const QByteArray& bytes, CHWConfg& config, DevTypeInfo& model) {
    try {
        Load(bytes, [&](Archive& ar) { config.Serialize(ar, model); });
        return {};
    } catch (const ArchiveError& e) {
        return e.Message().isEmpty() ? QStringLiteral("?") : e.Message();
    }
}

// Little-endian bytes written by hand for the records of older forms.
class Bytes {
public:
    Bytes& U8(quint32 v) {
        bytes_.append(char(v & 0xFF));
        return *this;
    }
    Bytes& U16(quint32 v) { return U8(v).U8(v >> 8); }
    Bytes& U32(quint32 v) { return U16(v).U16(v >> 16); }
    Bytes& U8s(int count, quint32 v) {
        for (int i = 0; i < count; ++i)
            U8(v);
        return *this;
    }
    Bytes& U32s(int count, quint32 v) {
        for (int i = 0; i < count; ++i)
            U32(v);
        return *this;
    }
    // The marked UTF-16 form for ASCII text shorter than 255 characters.
    Bytes& Text(const char* ascii) {
        const QByteArray text(ascii);
        U8(0xFF).U8(0xFE).U8(0xFF).U8(quint32(text.size()));
        for (char c : text)
            U16(quint8(c));
        return *this;
    }
    // The unmarked 8-bit form.
    Bytes& Text8(const char* ascii) {
        const QByteArray text(ascii);
        U8(quint32(text.size()));
        bytes_.append(text);
        return *this;
    }
    Bytes& Raw(const QByteArray& raw) {
        bytes_.append(raw);
        return *this;
    }
    QByteArray Get() const { return bytes_; }

private:
    QByteArray bytes_;
};

// A controller of the sample data whose ini gives COM2 and QZ-CAN.
inline DevTypeInfo Kr2Controller() {
    return MakeDevTypeInfo(2, QStringLiteral("KR2-24T"), QStringLiteral("KR2"), 3, 0x0100, 1);
}

// A controller of the sample data without COM2 and QZ-CAN.
inline DevTypeInfo Kr1Controller() {
    return MakeDevTypeInfo(1, QStringLiteral("KR1-14T"), QStringLiteral("KR1"), 1, 0x0100, 1);
}

inline ModuleRecord Module(quint16 code, const char* name = "MOD") {
    ModuleRecord module;
    module.device =
        MakeDevTypeInfo(0, QString::fromLatin1(name), QStringLiteral("KR2"), code, 0x0100, 0);
    return module;
}

}  // namespace HwTest
