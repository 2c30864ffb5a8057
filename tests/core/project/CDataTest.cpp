#include <gtest/gtest.h>

#include "SampleModel.h"
#include "project/CData.h"

namespace {

TEST(CData, ResetEmptiesTheProjectButKeepsTheModelRecord) {
    CData data;
    EXPECT_EQ(data.model, DevTypeInfo{}) << "a new project object has no model";

    const DevTypeInfo model = SampleController();
    data.model = model;
    data.open = 1;
    data.modified = 1;
    data.projectInfo.name = QStringLiteral("Mixer");
    data.projectInfo.passwordDigest = QStringLiteral("0123456789ab");
    data.projectInfo.passwordText = QStringLiteral("secret");

    data.Reset();
    EXPECT_EQ(data.open, 0);
    EXPECT_EQ(data.modified, 0);
    EXPECT_EQ(data.projectInfo.name, QStringLiteral("项目"));
    EXPECT_TRUE(data.projectInfo.passwordDigest.isEmpty());
    EXPECT_TRUE(data.projectInfo.passwordText.isEmpty()) << "no password outlives its project";
    EXPECT_EQ(data.model, model) << "only a new project, an open or a change of model sets it";
}

}  // namespace
