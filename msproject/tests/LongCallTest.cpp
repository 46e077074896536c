#include "msproject/fields/MemberIds.h"
#include "msproject/link/MSProjectApp.h"
#include "msproject/tests/LinkFixture.h"
#include "msproject/tests/PlanFixture.h"
#include "platform/automation/MessageFilter.h"

namespace {

class LongCallTest : public CLinkFixture
{
protected:
    ~LongCallTest() override { MessageFilter::SetWaitTime(MessageFilter::kNormalWaitMs); }
};

// Opening, exporting and saving a plan wait long for Microsoft Project;
// every other call waits as usual.
TEST_F(LongCallTest, OpeningExportingAndSavingWaitLongOthersAsUsual)
{
    ASSERT_FALSE(OpenPlanFile(QStringLiteral("Small.xml"), SmallPlanXml()).isEmpty());
    EXPECT_EQ(Server()->WaitTimeAtLastCall(AppMember::FileOpen), MessageFilter::kLongCallWaitMs);
    ASSERT_TRUE(m_running.ExportThroughTable(m_files.filePath(QStringLiteral("rows.txt")),
                                             QStringLiteral("Quorvane Base Table2"), false, false));
    EXPECT_EQ(Server()->WaitTimeAtLastCall(AppMember::FileSaveAs), MessageFilter::kLongCallWaitMs);
    ASSERT_TRUE(m_running.SavePlan());
    EXPECT_EQ(Server()->WaitTimeAtLastCall(AppMember::FileSave), MessageFilter::kLongCallWaitMs);
    EXPECT_EQ(MessageFilter::WaitTime(), MessageFilter::kNormalWaitMs);
}

TEST_F(LongCallTest, ABusyMicrosoftProjectIsWaitedForThenReportedAsNotResponding)
{
    // Busy for a moment: the connection waits and succeeds.
    Server()->SetBusyCalls(3);
    CMSProjectApp app;
    ASSERT_TRUE(app.Connect(QStringLiteral("12.0")));
    EXPECT_EQ(app.Version(), PlanVersion::Project2007);
    app.Release();
    EXPECT_TRUE(m_ui.messages.empty());

    // Busy for longer than the filter waits: the user is told.
    MessageFilter::SetWaitTime(0);
    Server()->SetBusyCalls(1000);
    CMSProjectApp busy;
    EXPECT_FALSE(busy.Connect(QStringLiteral("12.0")));
    EXPECT_TRUE(m_ui.LastMessage().startsWith(QStringLiteral("Microsoft Project is not responding")));
    Server()->SetBusyCalls(0);
}

} // namespace
