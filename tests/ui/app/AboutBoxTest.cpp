#include <gtest/gtest.h>

#include <QLabel>

#include "app/CAboutDlg.h"

namespace {

TEST(AboutBox, ShowsVersionRevisionAndBuildDate) {
    CAboutDlg about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("关于 Korvane"));
    EXPECT_EQ(about.VersionShown(), QStringLiteral("2.0.0 (svn: 146)"));
    EXPECT_EQ(about.BuildDateShown(), QStringLiteral("Apr  6 2023"));
    QStringList texts;
    for (const QLabel* label : about.findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(QStringLiteral("Korvane")));
    EXPECT_TRUE(texts.filter(QStringLiteral("2023")).size() >= 2) << "notice carries the year";
}

}  // namespace
