// Letting Microsoft Project save a linked chart's plan, and building the
// chart afresh from its plan with what the user set for the link kept.
#include "msproject/link/LinkedPlanSave.h"
#include "model/project/ProjectData.h"
#include "model/tests/ProjectTestSupport.h"
#include "model/xml/ReadContext.h"
#include "msproject/tests/FakePlanLink.h"
#include "platform/Profile.h"

#include <string>

namespace {

// Saves and reloads a linked chart's plan through a fake link that counts openings and records
// saves. The fixture starts each test with a three-row chart linked to a plan file; tests then
// change the link path, the profile settings or the fake's answers. What comes back is checked in
// three places: the function's result, the link's record and the notices in the report. The link
// is declared before the project, so it exists before the constructor sets the link path and is
// destroyed after the project.
class LinkedPlanSaveTest : public ProjectTest
{
protected:
    LinkedPlanSaveTest()
    {
        BuildOutline(project, {0, 1, 1});
        project.SetLinkPath(QStringLiteral("C:\\plans\\Bridge.mpp"));
        project.SetLinkVersionName(QStringLiteral("11.0"));
    }

    CFakePlanLink link;
    CProjectData project;
};

TEST_F(LinkedPlanSaveTest, TheAlwaysRefetchSettingGoesToNewChartsAndSurvivesAReload)
{
    EXPECT_FALSE(CProjectData().IsAlwaysRefetch()) << "off without a setting";
    WriteProfileInt(QStringLiteral("Options"), QStringLiteral("AlwaysRefetch"), 1);
    // The setting is written before this chart is constructed, and the new chart starts with it.
    CProjectData fresh;
    EXPECT_TRUE(fresh.IsAlwaysRefetch());
    // A reload from the plan resets the chart, not what the user chose for
    // its link.
    WriteProfileInt(QStringLiteral("Options"), QStringLiteral("AlwaysRefetch"), 0);
    // The profile says 0 again, so a true after the reload can only come from this chart's own
    // choice.
    project.SetAlwaysRefetch(true);
    // Resets the model and gives back the path alone, so any other link setting that survives was
    // kept by ReloadLinkedChart.
    link.reload = [](CProjectData& model, const QString& linkPath) {
        model.Reset();
        model.SetLinkPath(linkPath);
        return true;
    };
    ASSERT_TRUE(ReloadLinkedChart(project, false));
    EXPECT_TRUE(project.IsAlwaysRefetch());
}

TEST_F(LinkedPlanSaveTest, TheLinkedPlanIsSavedOnlyWithUnsavedChangesAndAServerPlanOnlyWhenTheUserLetsIt)
{
    const QString file = QStringLiteral("C:\\plans\\Bridge.mpp");
    const QString server = QStringLiteral("<>\\Bridge Works");
    struct SCase
    {
        const char* name;
        QString linkPath;
        int saveProjectServer; // -1: no setting
        bool unsaved;
        // Opened and saved are separate because a plan without changes is still opened to find
        // that out, and then not saved.
        bool opened, saved;
    };
    // SaveProjectServer matters only for server paths: at 0 a plan file is still saved, while a
    // server plan is not even opened.
    const SCase cases[] = {
        {"plan file with changes", file, -1, true, true, true},
        {"plan file without changes", file, -1, false, true, false},
        {"plan file, server setting 0", file, 0, true, true, true},
        {"server plan, no setting", server, -1, true, true, true},
        {"server plan, setting 1", server, 1, true, true, true},
        {"server plan, setting 0", server, 0, true, false, false},
        {"server plan without changes", server, 1, false, true, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteProfileInt(QStringLiteral("Options"), QStringLiteral("SaveProjectServer"),
                        c.saveProjectServer < 0 ? 1 : c.saveProjectServer);
        project.SetLinkPath(c.linkPath);
        // The link serves all cases in turn, so its counter and log are cleared before each one.
        link.opened = 0;
        link.calls.clear();
        link.unsaved = c.unsaved;
        EXPECT_EQ(SaveLinkedPlanFile(project), c.saved);
        EXPECT_EQ(link.opened, c.opened ? 1 : 0);
        // The log names the plan without its folder or the server prefix, and stays empty when
        // nothing was saved.
        EXPECT_EQ(link.calls, c.saved ? std::vector<std::string>{c.linkPath == file ? "save Bridge.mpp"
                                                                                    : "save Bridge Works"}
                                      : std::vector<std::string>{});
    }
    project.SetLinkPath(QString());
    link.opened = 0;
    EXPECT_FALSE(SaveLinkedPlanFile(project)) << "an unlinked chart has no plan";
    EXPECT_EQ(link.opened, 0);
}

TEST_F(LinkedPlanSaveTest, APlanMicrosoftProjectDoesNotSaveIsReported)
{
    link.saves = false;
    CReadContext report;
    EXPECT_FALSE(SaveLinkedPlanFile(project, &report));
    ASSERT_EQ(report.Notices().size(), 1u);
    // The notice names the plan by file name only, followed by a blank line and the reason.
    EXPECT_EQ(report.Notices().front().text,
              QStringLiteral("Microsoft Project could not save 'Bridge.mpp'.\n\nThe disk is full."));
    // A plan out of reach is no failure to save: nothing is said.
    link.reachable = false;
    // A second report is needed, since the first still holds the notice of the failed save.
    CReadContext unreached;
    EXPECT_FALSE(SaveLinkedPlanFile(project, &unreached));
    EXPECT_TRUE(unreached.Notices().empty());
}

TEST_F(LinkedPlanSaveTest, NothingIsReloadedIntoAChartThatIsNotLinked)
{
    // An empty path makes the chart unlinked. The reload must then give up before it opens a plan,
    // and the three rows stay as they were.
    project.SetLinkPath(QString());
    EXPECT_FALSE(ReloadLinkedChart(project, true));
    EXPECT_EQ(link.opened, 0);
    EXPECT_EQ(project.GetTaskCount(), 3);
}

} // namespace
