/*
 * Starts the program, creates a Microsoft Project server through the automation registry and
 * checks its version and that it then counts as the running one.
 */
#include "app/tests/AppFixture.h"
#include "msproject/fields/MemberIds.h"
#include "platform/automation/ObjectRegistry.h"

// The program answers the link's search for Microsoft Project with its own
// stand-in from the start.
class StandInServerTest : public StartedApp
{
};

TEST_F(StandInServerTest, TheStartInstallsTheStandInMicrosoftProject)
{
    Start();
    EXPECT_TRUE(AutomationRegistry().IsInstalled(QStringLiteral("MSProject.Application.12")));
    DispatchPtr server;
    ASSERT_TRUE(AutomationRegistry().CreateObject(QStringLiteral("MSProject.Application"), server).Ok());
    CVariant version;
    ASSERT_TRUE(GetProperty(server.get(), AppMember::Version, version).Ok());
    EXPECT_EQ(version, CVariant::FromText(QStringLiteral("12.0")));
    DispatchPtr running;
    EXPECT_TRUE(
        AutomationRegistry().GetActiveObject(QStringLiteral("MSProject.Application.12"), running).Ok());
    // Compares identity: the object created under the unversioned name must be the very one found
    // running under the versioned name, not a second instance.
    EXPECT_EQ(running, server);
}
