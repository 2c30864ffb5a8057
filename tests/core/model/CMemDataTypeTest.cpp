#include <gtest/gtest.h>

#include "DeviceTableFixture.h"
#include "model/CMem.h"

namespace {

using CMemDataType = DeviceTableTest;
using CMemForceByName = DeviceTableTest;

const std::pair<DataType, QString> kTypeNames[] = {
    {DT_BOOL, "BOOL"},     {DT_INT8, "INT8"},     {DT_UINT8, "UINT8"},   {DT_BYTE, "BYTE"},
    {DT_INT16, "INT16"},   {DT_UINT16, "UINT16"}, {DT_WORD, "WORD"},     {DT_INT32, "INT32"},
    {DT_UINT32, "UINT32"}, {DT_DWORD, "DWORD"},   {DT_REAL32, "REAL32"},
};

CMem Parsed(const char16_t* text) {
    CMem device;
    QString error;
    EXPECT_TRUE(device.Parse(text, &error)) << error.toStdString();
    return device;
}

}  // namespace

TEST_F(CMemDataType, AllowedTypesFollowTheRangeClassAndTheDeviceForm) {
    const QString bit = QStringLiteral("BOOL");
    const QString bytes8 = QStringLiteral("INT8 UINT8 BYTE");
    const QString bits16 = QStringLiteral("INT16 UINT16 WORD");
    const QString bits32 = QStringLiteral("INT32 UINT32 DWORD REAL32");
    const struct {
        const char16_t* text;
        QString types;
        DataType defaultType;
        bool classes[5];  // one bit, 8, 16, 24, 32 bits
    } cases[] = {
        {u"T5", bit, DT_BOOL, {true, false, false, false, false}},  // class 0
        {u"Y0.1", bit, DT_BOOL, {true, false, false, false, false}},
        {u"K1M0", bytes8, DT_INT8, {false, true, false, false, false}},
        {u"K2M0", bits16, DT_INT16, {false, false, true, false, false}},
        {u"K3M0", QString(), DT_BOOL, {false, false, false, true, false}},  // 24 bits: no type
        {u"K4M0", bits32, DT_INT32, {false, false, false, false, true}},
        {u"D100", bits16 + u' ' + bits32, DT_INT16, {false, false, true, false, true}},
        {u"D100V1", bits16 + u' ' + bits32, DT_INT16, {false, false, true, false, true}},
        // The next number lies outside the kind's ranges, or in a range that
        // is not a word range: no 32-bit types.
        {u"D7999", bits16, DT_INT16, {false, false, true, false, false}},
        {u"C199", bits16, DT_INT16, {false, false, true, false, false}},
        {u"C200", bits32, DT_INT32, {false, false, false, false, true}},  // class 3
        {u"HC0", bits32, DT_INT32, {false, false, false, false, true}},
        {u"R5", QString(), DT_BOOL, {false, false, false, false, false}},  // class 4
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringView(c.text).toString().toStdString());
        const CMem device = Parsed(c.text);
        QStringList types{QStringLiteral("stale")};
        device.GetAllowedTypes(types);
        EXPECT_EQ(types.join(u' ').toStdString(), c.types.toStdString());
        EXPECT_EQ(device.GetDefaultDataType(), c.defaultType);
        for (int widthClass = 0; widthClass < 5; ++widthClass)
            EXPECT_EQ(device.SupportsClass(widthClass), c.classes[widthClass]) << widthClass;
        EXPECT_FALSE(device.SupportsClass(-1));
        EXPECT_FALSE(device.SupportsClass(5));
        // A type is allowed exactly when its name is offered.
        for (const auto& [type, name] : kTypeNames)
            EXPECT_EQ(device.IsTypeAllowed(type), types.contains(name)) << name.toStdString();
        EXPECT_FALSE(device.IsTypeAllowed(DT_STR2));
        EXPECT_FALSE(device.IsTypeAllowed(DT_NONE));
    }
}

TEST_F(CMemDataType, ADeviceThatWasNeverParsedAllowsNothing) {
    CMem device;
    device.SetKind(5);
    device.SetNumber(100);
    QStringList types;
    device.GetAllowedTypes(types);
    EXPECT_TRUE(types.isEmpty());
    EXPECT_EQ(device.GetDefaultDataType(), DT_BOOL);
}

TEST_F(CMemDataType, TheLastWordNumberNeverGetsThirtyTwoBits) {
    LoadDeviceTable(*lib, "[Memory]\nMemTypeNum=1\n1=5,D,0,0,1,(2,65530,65535,0,0,0),\n");
    EXPECT_TRUE(Parsed(u"D65534").SupportsClass(4));
    EXPECT_FALSE(Parsed(u"D65535").SupportsClass(4));
    EXPECT_TRUE(Parsed(u"D65535").SupportsClass(2));
}

TEST(CMemForce, OnlyBitsOfKindOneWithoutGroupOrIndexAreForceable) {
    CMem device;
    device.SetKind(1);
    device.SetNumber(3);
    EXPECT_FALSE(device.IsForceable());  // no bit
    device.SetBit(2);
    EXPECT_TRUE(device.IsForceable());
    CMem grouped = device;
    grouped.SetByteGroup(1);
    EXPECT_FALSE(grouped.IsForceable());
    CMem indexed = device;
    indexed.SetIndex(13, 0);
    EXPECT_FALSE(indexed.IsForceable());
    CMem output = device;
    output.SetKind(2);
    EXPECT_FALSE(output.IsForceable());
}

TEST_F(CMemForceByName, OnlyInputBitsAreForceable) {
    const struct {
        const char16_t* text;
        bool forceable;
    } cases[] = {
        {u"X3.2", true},    {u"X31.7", true}, {u"Y3.2", false},  {u"K1X3", false},
        {u"X3V1.2", false}, {u"M3.2", false}, {u"SM3.2", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parsed(c.text).IsForceable(), c.forceable)
            << QStringView(c.text).toString().toStdString();

    CMem::ForceMasks masks{};
    masks[2] = quint64(1) << 35;
    EXPECT_TRUE(Parsed(u"X20.3").IsForced(masks));
    EXPECT_FALSE(Parsed(u"Y20.3").IsForced(masks));
}

TEST(CMemForce, IsForcedReadsTheDevicesOwnBitOfTheMasks) {
    CMem device;
    device.SetKind(1);
    device.SetNumber(20);
    device.SetBit(3);
    CMem::ForceMasks masks{};
    masks[2] = quint64(1) << 35;
    EXPECT_TRUE(device.IsForced(masks));

    // Every forceable device reads exactly one bit: the one that forces it.
    for (int number = 0; number < 32; ++number) {
        for (int bit = 0; bit < 8; ++bit) {
            device.SetNumber(static_cast<quint16>(number));
            device.SetBit(static_cast<quint8>(bit));
            CMem::ForceMasks only{};
            only[number / 8] = quint64(1) << ((number % 8) * 8 + bit);
            CMem::ForceMasks allBut{~quint64(0), ~quint64(0), ~quint64(0), ~quint64(0)};
            allBut[number / 8] &= ~only[number / 8];
            ASSERT_TRUE(device.IsForced(only)) << number << "." << bit;
            ASSERT_FALSE(device.IsForced(allBut)) << number << "." << bit;
        }
    }
    const CMem::ForceMasks all{~quint64(0), ~quint64(0), ~quint64(0), ~quint64(0)};
    device.SetNumber(32);
    device.SetBit(0);
    EXPECT_FALSE(device.IsForced(all));  // beyond the masks
    device.SetNumber(3);
    device.SetByteGroup(1);
    EXPECT_FALSE(device.IsForced(all));  // not forceable
}
