// Tools > Microsoft Project > Fetch Project Information on a chart of a
// plan: what Microsoft Project worked out from the chart's edits, and what
// the user changed in the plan beside it, comes into the chart by the
// route the registry's task count chooses, and the chart is up to date.
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/tests/PlanFileFixture.h"
#include "model/fields/FieldIds.h"
#include "msproject/link/MSProjectApp.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"

#include <QImage>

#include <algorithm>

namespace {

class LinkedRefreshProgramTest : public CPlanFileFixture
{
protected:
    QString SheetText(int row, int field) const
    {
        CProjectTaskSheetView* sheet = Sheet();
        return sheet ? sheet->Grid()->GetItemText(row, sheet->CurrentStyle().FindColumnOfField(field))
                     : QString();
    }
    bool Said(const char* text) const
    {
        return std::find(ui.statusTexts.begin(), ui.statusTexts.end(), QLatin1String(text)) !=
               ui.statusTexts.end();
    }
};

TEST_F(LinkedRefreshProgramTest, FetchProjectInformationBringsThePlansWorkIntoTheChartByTheThresholdsRoute)
{
    CMSProjectApp running;
    QString plan;
    auto* chart = OpenGardenBesideMSProject(running, plan);
    ASSERT_NE(chart, nullptr);
    CMainFrame& main = *GetMainFrame();
    main.showNormal();
    main.resize(1000, 500);
    ASSERT_TRUE(main.ExecuteCommand(Cmd::TaskSheetView));
    const QString refreshNeeded = LoadResourceString(StringId::RefreshNeeded);
    // The user fetches by hand here: edits leave the chart out of date.
    chart->GetProject().SetRefreshAfterEdits(false);
    ASSERT_TRUE(SheetText(3, FieldId::Start).startsWith(QStringLiteral("3/4/")));

    struct SRound
    {
        const char* name;
        int threshold;   // "RefetchTaskCount2000"; -1 leaves the default (100)
        const char* dig; // Dig's new duration, typed in the chart
        const char* water;
        const char* sowStarts; // where Microsoft Project moves Sow
        bool table;
    };
    const SRound rounds[] = {
        {"five tasks, below the default", -1, "4d", "Water well", "3/6/", false},
        {"the count set to 0: every chart by the table", 0, "5d", "Water twice", "3/9/", true},
    };
    for (const SRound& round : rounds) {
        SCOPED_TRACE(round.name);
        if (round.threshold >= 0)
            WriteProfileInt(QStringLiteral("Options"), QStringLiteral("RefetchTaskCount2000"),
                            round.threshold);
        // The plan schedules Sow after Dig's new duration; the chart shows
        // the old start until it is fetched.
        const QString sowStart = SheetText(3, FieldId::Start);
        Type(2, FieldId::Duration, QString::fromLatin1(round.dig));
        EXPECT_EQ(ui.messageText, refreshNeeded);
        EXPECT_EQ(SheetText(3, FieldId::Start), sowStart) << "not fetched yet";
        ASSERT_TRUE(
            running.SetTaskField(4, FieldId::Name, CVariant::FromText(QString::fromLatin1(round.water))));

        ui.statusTexts.clear();
        ASSERT_TRUE(main.ExecuteCommand(Cmd::FetchProjectInfo));
        EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
        EXPECT_EQ(Said("Preparing to fetch task data"), round.table);
        EXPECT_TRUE(Said("Fetching task data"));
        EXPECT_TRUE(SheetText(3, FieldId::Start).startsWith(QString::fromLatin1(round.sowStarts)))
            << SheetText(3, FieldId::Start).toStdString();
        EXPECT_EQ(SheetText(4, FieldId::Name), QString::fromLatin1(round.water));
        EXPECT_EQ(chart->GetProject().GetTaskCount(), 5) << "the chart keeps its tasks";
        EXPECT_EQ(chart->GetProject().GetLinkCount(), 2) << "and its links";
        EXPECT_TRUE(ui.messageText.isEmpty()) << "up to date: " << ui.messageText.toStdString();
    }
    const QImage shot = Shot("tessival-plan-fetched.png");
    CProjectTaskSheetView* sheet = Sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(shot.rect().contains(QRect(sheet->mapTo(&main, QPoint(0, 0)), sheet->size())))
        << "the fetched sheet is in the window";
    running.Release();
}

TEST_F(LinkedRefreshProgramTest, AnEditThePlanWorksOnIsFetchedBackAtOnceByTheSameRoute)
{
    CMSProjectApp running;
    QString plan;
    auto* chart = OpenGardenBesideMSProject(running, plan);
    ASSERT_NE(chart, nullptr);
    CMainFrame& main = *GetMainFrame();
    ASSERT_TRUE(main.ExecuteCommand(Cmd::TaskSheetView));
    ASSERT_TRUE(chart->GetProject().RefreshesAfterEdits());
    // Meanwhile the user renamed a task in Microsoft Project.
    ASSERT_TRUE(running.SetTaskField(4, FieldId::Name, CVariant::FromText(QStringLiteral("Water well"))));

    ui.statusTexts.clear();
    Type(2, FieldId::Duration, QStringLiteral("4d"));
    EXPECT_TRUE(Said("Fetching task data"));
    EXPECT_FALSE(Said("Preparing to fetch task data")) << "five tasks go task by task";
    EXPECT_TRUE(SheetText(3, FieldId::Start).startsWith(QStringLiteral("3/6/")))
        << SheetText(3, FieldId::Start).toStdString();
    EXPECT_EQ(SheetText(4, FieldId::Name), QStringLiteral("Water well"));
    EXPECT_TRUE(ui.messageText.isEmpty()) << "up to date: " << ui.messageText.toStdString();
    EXPECT_EQ(chart->GetProject().GetTaskCount(), 5);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    running.Release();
}

} // namespace
