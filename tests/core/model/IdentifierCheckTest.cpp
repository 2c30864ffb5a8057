#include <gtest/gtest.h>

#include "DeviceTableFixture.h"
#include "model/CKeywordLib.h"
#include "model/IdentifierCheck.h"
#include "model/ModelLibraries.h"

namespace {

class IdentifierCheck : public DeviceTableTest {
protected:
    void SetUp() override {
        DeviceTableTest::SetUp();
        keywords.LoadText(QStringLiteral("VAR\nEND_VAR\nton\n"));
    }

    bool IsValid(const QString& name) {
        return IsValidIdentifier(name, ModelLibraries{*lib, insLib, keywords});
    }

    CKeywordLib keywords;
    CInsLib insLib;
};

}  // namespace

TEST_F(IdentifierCheck, AcceptsNamesByTheCharacterKeywordAndDeviceRules) {
    const struct {
        QString name;
        bool valid;
    } cases[] = {
        {"A_B", true},
        {"A__B", false},
        {"_A", true},
        {"A_", true},
        {"  speed  ", true},  // blanks around the name are trimmed
        {"1A", false},
        {"", false},
        {"   ", false},
        {QString(31, u'A'), true},
        {QString(32, u'A'), false},
        {"A-B", false},
        {"A B", false},
        {"A.B", false},
        {"温度", true},
        {"温度_1", true},
        {"VAR", false},
        {"var", false},  // compared in upper case
        {"ton", true},   // a lower-case keyword never matches
        {"D0", false},   // D0 is a word device of the model
        {"d100v1", false},
        {"K2M10", false},
        {"X0", true},     // bare, a byte-organised kind is no device
        {"D8000", true},  // outside D's ranges: no device
        {"DX1", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValid(c.name), c.valid) << c.name.toStdString();
}

TEST_F(IdentifierCheck, WithoutModelTablesOnlyTheCharacterRulesApply) {
    lib->Clear();
    keywords.Clear();
    EXPECT_TRUE(IsValid(QStringLiteral("D0")));
    EXPECT_TRUE(IsValid(QStringLiteral("VAR")));
    EXPECT_FALSE(IsValid(QStringLiteral("A__B")));
}
