/*
 * Checks IsConducting against a table of instruction codes and operand values. Each row builds an
 * element with two operand values and states whether current should pass, covering bit contacts,
 * coils, bitwise tests, signed comparisons, bit tests and floats.
 */
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "ladder/LdConduction.h"
#include "ladder/LdElement.h"

namespace {

bool Conducts(quint16 code, quint32 a, quint32 b = 0) {
    LdElement element;
    element.code = code;
    // Both operands are present even for contacts that use one, so every row has the same shape.
    element.operands.append(LdOperand{});
    element.operands.append(LdOperand{});
    element.operands[0].value1 = a;
    element.operands[1].value1 = b;
    return IsConducting(element);
}

quint32 Real(float value) {
    // Operand values are raw 32-bit words, so a float is passed by its bit pattern and not
    // converted to an integer.
    return std::bit_cast<quint32>(value);
}

}  // namespace

TEST(LdConduction, ContactsCoilsAndComparisons) {
    struct Case {
        const char* name;
        quint16 code;
        quint32 a, b;
        bool conducts;
    };
    const quint32 minus1 = 0xFFFF;  // -1 as a 16-bit value
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The 16-bit forms look at the low word only: 0x10005 counts as 5, so "not equal to 5" is
    // false. Bit numbers past the width never conduct, not even in the inverted form, as /DB with
    // bit 32 shows. NaN conducts only for "not equal".
    const Case cases[] = {
        {"LD closed", 0xD000, 1, 0, true},
        {"LD open", 0xD000, 0, 0, false},
        {"OUT on", 0xD700, 5, 0, true},
        {"LDI open", 0xD100, 0, 0, true},
        {"LDI closed", 0x3000, 1, 0, false},
        {"LDP never", 0xDA00, 1, 0, false},
        {"LDF never", 3851, 1, 0, false},
        {"LD& both", 172, 6, 2, true},
        {"LD& none", 172, 4, 2, false},
        {"LD| one", 173, 0, 2, true},
        {"LD^ equal", 174, 3, 3, false},
        {"LD= 16", 181, 7, 7, true},
        {"LD< signed 16", 182, minus1, 1, true},
        {"LD> signed 16", 183, minus1, 1, false},
        {"LD<> low word", 184, 0x10005, 5, false},
        {"LD<=", 185, 5, 5, true},
        {"LD>=", 186, 4, 5, false},
        {"LD<D signed 32", 2230, 0xFFFFFFFF, 0, true},
        {"LD>=D", 2234, 0, 0xFFFFFFFF, true},
        {"B bit set", 202, 0x8000, 15, true},
        {"B bit beyond", 202, 0xFFFF, 16, false},
        {"/B bit clear", 203, 0x0001, 1, true},
        {"DB bit 31", 2250, 0x80000000, 31, true},
        {"/DB beyond", 2251, 0, 32, false},
        {"F= equal", 2256, Real(1.5f), Real(1.5f), true},
        {"F< less", 2257, Real(-2.0f), Real(1.0f), true},
        {"F= NaN", 2256, Real(nan), Real(nan), false},
        {"F<> NaN", 2259, Real(nan), Real(1.0f), true},
        {"F>= NaN", 2261, Real(nan), Real(1.0f), false},
        {"unknown", 0x0018, 1, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Conducts(c.code, c.a, c.b), c.conducts) << c.name;
}
