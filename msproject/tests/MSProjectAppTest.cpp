/*
 * Checks how the link names Microsoft Project versions, picks one that is installed or running,
 * and connects to it. The first test reads the version tables alone; the others use a server that
 * the fixture puts in the process-wide automation registry before each test and takes out
 * afterwards. Connecting changes what counts as running, so checks before and after a Connect
 * expect different answers. Messages for the user go to the fixture's recorder, so a test can also
 * prove that a step stayed silent.
 */
#include "msproject/link/MSProjectApp.h"
#include "msproject/fields/MemberIds.h"
#include "msproject/server/MSProjectServer.h"
#include "msproject/tests/LinkDialogAnswers.h"
#include "msproject/tests/PlanFixture.h"
#include "msproject/tests/PlanVersionPrint.h"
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
        PlanVersion version;
        const char* display;
        const char* versionName;
        const char* applicationProgId;
    };
    // The ProgID suffix cannot be worked out from the version name: 11.0b goes with
    // MSProject.Application.10, while 12.0 goes with 12. That is why each row spells out its
    // strings.
    const Case cases[] = {
        {PlanVersion::None, "", "", "MSProject.Application.8"},
        {PlanVersion::Project95, "Microsoft Project 4.1 (Project 95)", "4.1", "MSProject.Application.4_1"},
        {PlanVersion::Project2003b, "Microsoft Project 2003", "11.0b", "MSProject.Application.10"},
        {PlanVersion::Project2007, "Microsoft Project 2007", "12.0", "MSProject.Application.12"},
        // outside the table: row 0, no version
        {static_cast<PlanVersion>(kPlanVersionCount), "", "", "MSProject.Application.8"},
        {PlanVersion::Unanswered, "", "", "MSProject.Application.8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(GetMSProjectDisplayName(c.version), QLatin1String(c.display));
        EXPECT_EQ(GetMSProjectVersionName(c.version), QLatin1String(c.versionName));
        EXPECT_EQ(GetMSProjectApplicationProgId(c.version), QLatin1String(c.applicationProgId));
    }
    EXPECT_EQ(GetMSProjectProjectProgId(PlanVersion::Project2003), QStringLiteral("MSProject.Project.9"));
    // The lookup is the reverse of GetMSProjectVersionName, so a version name from the table leads
    // back to its own version.
    EXPECT_EQ(PlanVersionFromString(QStringLiteral("12.0")), PlanVersion::Project2007);
    EXPECT_EQ(PlanVersionFromString(QStringLiteral("11.0b")), PlanVersion::Project2003b);
    EXPECT_EQ(PlanVersionFromString(QStringLiteral("11.0B")), PlanVersion::None)
        << "versions compare exactly";
    EXPECT_EQ(PlanVersionFromString(QStringLiteral("")), PlanVersion::None);
}

// The stand-in Microsoft Project 2007 installed in the process's registry
// for the length of a test.
class MSProjectAppTest : public ::testing::Test
{
protected:
    // The registry belongs to the process and outlives the fixture, so the destructor has to undo
    // this.
    MSProjectAppTest() { RegisterMSProjectServer(AutomationRegistry()); }
    ~MSProjectAppTest() override
    {
        // Both the plain and the versioned ProgID are cleared, each as a class and as an active
        // object. An active object left behind could make a later test find a running version
        // where it expects none.
        for (const char* progId : {"MSProject.Application", "MSProject.Application.12"}) {
            AutomationRegistry().UnregisterClass(QLatin1String(progId));
            AutomationRegistry().RevokeActiveObject(QLatin1String(progId));
        }
    }

    // Reads the switch from the automation object itself, so the tests see the server's state and
    // not what the driver remembers.
    static CVariant Alerts(const CMSProjectApp& app)
    {
        CVariant value;
        GetProperty(app.Object(), AppMember::DisplayAlerts.newer, value);
        return value;
    }

    CRecordingUiServices m_ui;
};

TEST_F(MSProjectAppTest, InstalledRunningAndTheVersionToUse)
{
    using V = PlanVersion;
    EXPECT_TRUE(IsVersionInstalled(V::Project2007));
    for (const V version : {V::None, V::Project98, V::Project2003b, V::Project2003})
        EXPECT_FALSE(IsVersionInstalled(version)) << version;
    EXPECT_EQ(IsVersionRunning(V::Project2007), VersionRunning::No);
    // With true the choice is limited to running versions and fails while none runs; with false an
    // installed one is enough. The same call with true succeeds after Connect below.
    EXPECT_EQ(ChooseMSProjectVersion(true).failure, SVersionChoice::Failure::NoneRunning);
    EXPECT_EQ(ChooseMSProjectVersion(false).version, V::Project2007);

    struct Pick
    {
        V preferred;
        bool serverProject;
        V expected;
    };
    // Project98 is not installed here and gives way to Project2007, but Project95 comes back as
    // asked for.
    for (const Pick& p :
         {Pick{V::Project98, false, V::Project2007}, Pick{V::Project2002, true, V::Project2007},
          Pick{V::Project95, false, V::Project95}, Pick{V::Project2007, false, V::Project2007}}) {
        SCOPED_TRACE(p.preferred);
        EXPECT_EQ(PickInstalledVersion(p.preferred, p.serverProject), p.expected);
    }

    CMSProjectApp app;
    ASSERT_TRUE(app.Connect(QStringLiteral("12.0")));
    EXPECT_EQ(app.Version(), PlanVersion::Project2007);
    EXPECT_EQ(IsVersionRunning(PlanVersion::Project2007), VersionRunning::Yes);
    EXPECT_EQ(ChooseMSProjectVersion(true).version, PlanVersion::Project2007);
    EXPECT_TRUE(m_ui.messages.empty());
}

TEST_F(MSProjectAppTest, SeveralVersionsAreChosenFromTheList)
{
    using V = PlanVersion;
    EXPECT_EQ(SelectVersionFromList({V::Project2007}), V::Project2007) << "one version needs no choice";
    EXPECT_EQ(SelectVersionFromList({V::Project2000, V::Project2007}), std::nullopt)
        << "without the dialog a choice is cancelled";
    QStringList shown;
    // Neither a list index nor the -1 that cancels, so a callback that was not run cannot pass the
    // check for 1.
    int preselected = -2;
    {
        // The callback plays the user: it gets the display names and the preselected row, and its
        // result is the index of the chosen row. Here 0 picks Project2000; the -1 further down
        // cancels.
        const CVersionListAnswer first([&](const QStringList& names, int selected) {
            shown = names;
            preselected = selected;
            return 0;
        });
        EXPECT_EQ(SelectVersionFromList({V::Project2000, V::Project2007}), V::Project2000);
    }
    EXPECT_EQ(shown, QStringList({QStringLiteral("Microsoft Project 2000"),
                                  QStringLiteral("Microsoft Project 2007")}));
    EXPECT_EQ(preselected, 1) << "the newest";
    const CVersionListAnswer none([](const QStringList&, int) { return -1; });
    EXPECT_EQ(SelectVersionFromList({V::Project2000, V::Project2007}), std::nullopt);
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
    // Closing flushes the buffered bytes, so the server finds the whole plan when it opens the
    // path.
    file.close();
    CVariant ignored;
    ASSERT_TRUE(CallMethod(app.Object(), AppMember::FileOpen, ignored, {CVariant::FromText(path)}).Ok());
    // The name matches although its case differs from the Small.xml that was opened.
    EXPECT_TRUE(app.FindOpenProject(QStringLiteral("SMALL.xml"), true));
    EXPECT_FALSE(app.FindOpenProject(QStringLiteral("Other.xml"), false));
    {
        // The block destroys the project driver while app is still connected, so the check after
        // it would notice if alerts had been switched back on.
        CVariant active;
        ASSERT_TRUE(GetProperty(app.Object(), AppMember::ActiveProject, active).Ok());
        CMSProjectApp project;
        ASSERT_TRUE(project.AttachProject(active.Dispatch(), PlanVersion::Project2007));
    }
    EXPECT_EQ(Alerts(app), CVariant::FromBool(false));

    // The expected answer is 0 and 0, so starting from -1 shows that both values were really
    // written.
    int a = -1;
    int b = -1;
    EXPECT_TRUE(app.GetProjectServerState(a, b));
    EXPECT_EQ(std::make_pair(a, b), std::make_pair(0, 0));
    // SetVersion changes the driver's idea of the version while the server stays the same.
    // Project2002 still gets an answer and Project2000 gets none; the true version is restored
    // before the release.
    app.SetVersion(PlanVersion::Project2002);
    EXPECT_TRUE(app.GetProjectServerState(a, b)) << "read from the server's state object";
    app.SetVersion(PlanVersion::Project2000);
    EXPECT_FALSE(app.GetProjectServerState(a, b));
    app.SetVersion(PlanVersion::Project2007);

    // The switch has to be read after app lets go of its object, so a second driver attaches to
    // the running instance first.
    CMSProjectApp second;
    ASSERT_TRUE(second.AttachRunning(QStringLiteral("MSProject.Application.12")));
    second.ReadVersion();
    app.Release();
    EXPECT_EQ(Alerts(second), CVariant::FromBool(true));
}

TEST_F(MSProjectAppTest, AVersionThatCannotStartSaysSo)
{
    CMSProjectApp app;
    // The fixture registers no 9.0, so Connect has nothing to start. The message is compared with
    // the string table, which leaves its wording free to change.
    EXPECT_FALSE(app.Connect(QStringLiteral("9.0")));
    EXPECT_EQ(m_ui.LastMessage(), LoadResourceString(StringId::UnableToStartMSProject));
    EXPECT_FALSE(app.IsAttached());
}
