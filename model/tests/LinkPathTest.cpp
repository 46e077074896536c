/*
 * Exercises the text form of links to project files: a path in angle brackets, a backslash and a
 * project name. Paths are put together, split in place again and used to derive file names and
 * titles, and the extension helps decide what counts as a project file.
 */
#include "model/project/LinkPath.h"
#include "model/tests/FormatTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(LinkPathTest, PlanPathsAndProjectNamesSplitAsTheyWereMade)
{
    QString rest;
    EXPECT_TRUE(IsLinkPath(QStringLiteral("::MSProject::"), rest));
    EXPECT_TRUE(rest.isEmpty());
    EXPECT_FALSE(IsLinkPath(QStringLiteral("::msproject::"), rest));

    QString path = MakeLinkPath(QStringLiteral("C:\\plans\\a.mpp"), QStringLiteral("Build"));
    EXPECT_EQ(path, QStringLiteral("<C:\\plans\\a.mpp>\\Build"));
    QString name;
    // The path is both input and output, so each later case has to assign it afresh.
    SplitLinkPath(path, name);
    EXPECT_EQ(path, QStringLiteral("C:\\plans\\a.mpp"));
    EXPECT_EQ(name, QStringLiteral("Build"));

    EXPECT_TRUE(IsProjectServerName(QStringLiteral("<>\\Roads")));
    // Without the backslash after the bracket the text stays whole; with the backslash but no
    // name, the brackets still come off.
    path = QStringLiteral("<C:\\a.mpp>");
    SplitLinkPath(path, name);
    EXPECT_EQ(path, QStringLiteral("<C:\\a.mpp>"));
    EXPECT_TRUE(name.isEmpty());
    path = QStringLiteral("<C:\\a.mpp>\\");
    SplitLinkPath(path, name);
    EXPECT_EQ(path, QStringLiteral("C:\\a.mpp"));

    // The case of the extension does not matter, and mpx counts only when a project name comes
    // with it.
    EXPECT_TRUE(IsProjectFileName(QStringLiteral("x.MPT"), QString()));
    EXPECT_FALSE(IsProjectFileName(QStringLiteral("x.mpx"), QString()));
    EXPECT_TRUE(IsProjectFileName(QStringLiteral("/plans/x.XML"), QString()));
    EXPECT_TRUE(IsProjectFileName(QStringLiteral("x.mpx"), QStringLiteral("n")));
}

TEST(LinkPathTest, TitlesOfPaths)
{
    EXPECT_EQ(ProjectTitleOfPath(QStringLiteral("C:\\plans\\road.works.mpp")), QStringLiteral("road.works"));
    EXPECT_EQ(ProjectTitleOfPath(QStringLiteral("/home/ann/plan")), QStringLiteral("plan"));
    EXPECT_EQ(ProjectTitleOfPath(QStringLiteral("<C:\\a.mpp>\\Build")), QStringLiteral("Build"));
    EXPECT_EQ(FileNameOfPath(QStringLiteral("C:\\plans\\a.mpp")), QStringLiteral("a.mpp"));
    EXPECT_EQ(FileNameOfPath(QString()), QString());
}

} // namespace
