#include "msproject/link/MSProjectApp.h"
#include "msproject/server/MSProjectServer.h"
#include "msproject/tests/LinkDialogAnswers.h"
#include "msproject/tests/PlanFixture.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"
#include "platform/automation/ObjectRegistry.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(MSProjectVersions, TableAndVersionStrings)
{
    struct Case
    {
        int index;
        const char* display;
        const char* version;
        const char* applicationProgId;
    };
    const Case cases[] = {
        {0, "", "", "MSProject.Application.8"},
        {2, "Microsoft Project 4.1 (Project 95)", "4.1", "MSProject.Application.4_1"},
        {6, "Microsoft Project 2003", "11.0b", "MSProject.Application.10"},
        {8, "Microsoft Project 2007", "12.0", "MSProject.Application.12"},
        {9, "", "", "MSProject.Application.8"}, // outside the table: row 0, no version
        {-1, "", "", "MSProject.Application.8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(GetMSProjectDisplayName(c.index), QLatin1String(c.display));
        EXPECT_EQ(GetMSProjectVersionName(c.index), QLatin1String(c.version));
        EXPECT_EQ(GetMSProjectApplicationProgId(c.index), QLatin1String(c.applicationProgId));
    }
    EXPECT_EQ(GetMSProjectProjectProgId(7), QStringLiteral("MSProject.Project.9"));
    EXPECT_EQ(VersionIndexFromString(QStringLiteral("12.0")), 8);
    EXPECT_EQ(VersionIndexFromString(QStringLiteral("11.0b")), 6);
    EXPECT_EQ(VersionIndexFromString(QStringLiteral("11.0B")), 0) << "versions compare exactly";
    EXPECT_EQ(VersionIndexFromString(QStringLiteral("")), 0);
}

// The stand-in Microsoft Project 2007 installed in the process's registry
// for the length of a test.
class MSProjectAppTest : public ::testing::Test
{
protected:
    MSProjectAppTest() { RegisterMSProjectServer(AutomationRegistry()); }
    ~MSProjectAppTest() override
    {
        for (const char* progId : {"MSProject.Application", "MSProject.Application.12"}) {
            AutomationRegistry().UnregisterClass(QLatin1String(progId));
            AutomationRegistry().RevokeActiveObject(QLatin1String(progId));
        }
    }

    static CVariant Alerts(const CMSProjectApp& app)
    {
        CVariant value;
        GetProperty(app.Object(), 0x1425, value);
        return value;
    }

    CRecordingUiServices m_ui;
};

TEST_F(MSProjectAppTest, InstalledRunningAndTheVersionToUse)
{
    EXPECT_TRUE(IsVersionInstalled(8));
    for (const int index : {0, 3, 6, 7})
        EXPECT_FALSE(IsVersionInstalled(index)) << index;
    EXPECT_EQ(IsVersionRunning(8), 0);
    EXPECT_EQ(ChooseMSProjectVersion(true), -3);
    EXPECT_EQ(ChooseMSProjectVersion(false), 8);

    struct Pick
    {
        int preferred;
        bool serverProject;
        int expected;
    };
    for (const Pick& p : {Pick{3, false, 8}, Pick{5, true, 8}, Pick{2, false, 2}, Pick{8, false, 8}}) {
        SCOPED_TRACE(p.preferred);
        EXPECT_EQ(PickInstalledVersion(p.preferred, p.serverProject), p.expected);
    }

    CMSProjectApp app;
    ASSERT_TRUE(app.Connect(QStringLiteral("12.0")));
    EXPECT_EQ(app.VersionIndex(), 8);
    EXPECT_EQ(IsVersionRunning(8), 1);
    EXPECT_EQ(ChooseMSProjectVersion(true), 8);
    EXPECT_TRUE(m_ui.messages.empty());
}

TEST_F(MSProjectAppTest, SeveralVersionsAreChosenFromTheList)
{
    EXPECT_EQ(SelectVersionFromList({8}), 8) << "one version needs no choice";
    EXPECT_EQ(SelectVersionFromList({4, 8}), -1) << "without the dialog a choice is cancelled";
    QStringList shown;
    int preselected = -2;
    {
        const CVersionListAnswer first([&](const QStringList& names, int selected) {
            shown = names;
            preselected = selected;
            return 0;
        });
        EXPECT_EQ(SelectVersionFromList({4, 8}), 4);
    }
    EXPECT_EQ(shown, QStringList({QStringLiteral("Microsoft Project 2000"),
                                  QStringLiteral("Microsoft Project 2007")}));
    EXPECT_EQ(preselected, 1) << "the newest";
    const CVersionListAnswer none([](const QStringList&, int) { return -1; });
    EXPECT_EQ(SelectVersionFromList({4, 8}), -1);
}

TEST_F(MSProjectAppTest, ConnectTurnsAlertsOffAndReleaseOnlyTheApplicationsBackOn)
{
    CMSProjectApp app;
    ASSERT_TRUE(app.Connect(QStringLiteral("12.0")));
    EXPECT_EQ(Alerts(app), CVariant::FromBool(false));

    // A project driver's release leaves the application's switch alone.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Small.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(SmallPlanXml());
    file.close();
    CVariant ignored;
    ASSERT_TRUE(CallMethod(app.Object(), 0x66, ignored, {CVariant::FromText(path)}).Ok());
    EXPECT_TRUE(app.FindOpenProject(QStringLiteral("SMALL.xml"), true));
    EXPECT_FALSE(app.FindOpenProject(QStringLiteral("Other.xml"), false));
    {
        CVariant active;
        ASSERT_TRUE(GetProperty(app.Object(), 0x138A, active).Ok());
        CMSProjectApp project;
        ASSERT_TRUE(project.AttachProject(active.Dispatch(), 8));
    }
    EXPECT_EQ(Alerts(app), CVariant::FromBool(false));

    int a = -1;
    int b = -1;
    EXPECT_TRUE(app.GetProjectServerState(a, b));
    EXPECT_EQ(std::make_pair(a, b), std::make_pair(0, 0));
    app.SetVersionIndex(5);
    EXPECT_TRUE(app.GetProjectServerState(a, b)) << "read from the server's state object";
    app.SetVersionIndex(4);
    EXPECT_FALSE(app.GetProjectServerState(a, b));
    app.SetVersionIndex(8);

    CMSProjectApp second;
    ASSERT_TRUE(second.AttachRunning(QStringLiteral("MSProject.Application.12")));
    second.ReadVersion();
    app.Release();
    EXPECT_EQ(Alerts(second), CVariant::FromBool(true));
}

TEST_F(MSProjectAppTest, AVersionThatCannotStartSaysSo)
{
    CMSProjectApp app;
    EXPECT_FALSE(app.Connect(QStringLiteral("9.0")));
    EXPECT_EQ(m_ui.LastMessage(), LoadResourceString(StringId::UnableToStartMSProject));
    EXPECT_FALSE(app.IsAttached());
}
