/*
 * Checks the step that turns a project and a network view style into plain layout input, and the
 * text placed on dependency lines. The first test builds a small outline, reads it into tasks,
 * links and groups, and passes the result on to box placement, so it covers the path from project
 * data to grid rows and columns. The second varies the time-band style over one fixed plan and
 * compares where the bands begin. The third needs no project: it combines a label mode, a
 * predecessor text, a link type and a lag under a fixed locale.
 */
#include "charts/networklayout/NetworkLayoutInput.h"
#include "charts/networklayout/NetworkPlacement.h"

#include "model/fields/FieldIds.h"
#include "model/format/NumberFormat.h"
#include "model/format/PackedDuration.h"
#include "model/project/LinkType.h"
#include "model/project/ProjectData.h"
#include "model/project/TaskFieldValues.h"
#include "model/tests/FormatTestSupport.h"
#include "platform/LocaleInfo.h"
#include "platform/OleDateTime.h"
#include "styles/DependencyStyle.h"
#include "styles/GroupStyle.h"
#include "styles/NetworkGroupNode.h"
#include "styles/NetworkViewStyle.h"
#include "styles/TimebandStyle.h"

#include <gtest/gtest.h>

#include <memory>

using namespace netlayout;

TEST(NetworkLayoutInput, ReadsTasksLinksAndOutlineGroups)
{
    // Top > Phase (summary) > [Dig, Pour], Done (milestone).
    CProjectData project;
    project.RemoveAllTasks();
    // Outline levels by task position. Top has key 0 and the others 101 to 104, so position and
    // key differ: position 2 is key 102.
    const int levels[] = {0, 1, 2, 2, 1};
    for (int i = 0; i < 5; ++i)
        project.AddTask(i, CTaskKey(i == 0 ? 0 : 100 + i), levels[i]);
    const double day = COleDateTime(2026, 3, 2, 8, 0, 0).ToLinearDays();
    for (int i = 0; i < 5; ++i) {
        project.GetTask(i)->SetDate(FieldId::Start, COleDateTime::FromLinearDays(day + i));
        project.GetTask(i)->SetDate(FieldId::Finish, COleDateTime::FromLinearDays(day + i + 1));
    }
    project.GetTask(4)->SetFlag(FieldId::Milestone, true);
    project.GetTask(2)->SetFlag(FieldId::Critical, true);
    project.AddLink(CTaskKey(102), CTaskKey(103), LinkType::FinishToStart, 0);
    project.AddLink(CTaskKey(103), CTaskKey(104), LinkType::FinishToStart, 0);

    CNetworkViewStyle style;
    style.ResetToDefaults(GridContent::TaskName);
    style.Groups().SetValue(CGroupStyle::Show, 1);
    style.Groups().SetValue(CGroupStyle::GroupBy, CGroupStyle::ByOutline);
    // The group nodes are added by hand, with the keys of the summary tasks as their ids. A task's
    // group in the layout input is matched against these.
    style.GroupNodes().push_back(
        std::make_unique<CNetworkGroupNode>(0, QStringLiteral("Top"), 0, true, true));
    style.GroupNodes().push_back(
        std::make_unique<CNetworkGroupNode>(101, QStringLiteral("Phase"), 1, true, true));

    // A task's group is its outline parent: Dig at level 2 falls under Phase, 101, and Done at
    // level 1 under Top, 0. No summary flag is set here, so Phase counts as a summary through the
    // outline alone.
    SLayoutInput input = LayoutInputFromProject(project, style);
    ASSERT_EQ(input.tasks.size(), 5u);
    EXPECT_EQ(input.tasks[2].uid, 102);
    EXPECT_EQ(input.tasks[2].group, 101);
    EXPECT_EQ(input.tasks[4].group, 0);
    EXPECT_TRUE(input.tasks[1].summary);
    EXPECT_TRUE(input.tasks[4].milestone);
    EXPECT_TRUE(input.tasks[2].critical);
    EXPECT_DOUBLE_EQ(input.tasks[3].start, day + 3);
    ASSERT_EQ(input.links.size(), 2u);
    EXPECT_EQ(input.links[1].successor, 104);
    ASSERT_EQ(input.groups.size(), 2u);

    CNetworkLayoutGrid grid;
    PositionBoxes(grid, input);
    // FindBox looks boxes up by uid, so the index is built once placement has filled the list.
    grid.IndexBoxes();
    const int dig = grid.FindBox(102);
    const int pour = grid.FindBox(103);
    const int done = grid.FindBox(104);
    ASSERT_GE(dig, 0);
    ASSERT_GE(done, 0);
    // Dig precedes Pour through a link, so it must stand in an earlier column. Row numbers are
    // compared globally below, because Done and Dig are in different groups and their local rows
    // count from different bases.
    EXPECT_LT(grid.boxes[static_cast<std::size_t>(dig)].column,
              grid.boxes[static_cast<std::size_t>(pour)].column);
    EXPECT_LT(grid.GlobalRow(grid.boxes[static_cast<std::size_t>(done)]),
              grid.GlobalRow(grid.boxes[static_cast<std::size_t>(dig)]))
        << "groups stack in list order: Top's rows stand above Phase's";
}

// Time bands start where the time-band style counts them from, week bands
// on the first day of the week; an unlinked chart holds all of its plan.
TEST(NetworkLayoutInput, BandsStartWhereTheStyleCountsThemFrom)
{
    CProjectData project;
    project.RemoveAllTasks();
    project.AddTask(0, CTaskKey(1), 0);
    project.AddTask(1, CTaskKey(2), 0);
    // The plan's start on 10 February is earlier than both tasks and in another week, so counting
    // from the start and from the earliest task cannot give the same week by chance.
    const COleDateTime wednesday(2026, 3, 4, 8, 0, 0);
    project.GetTask(0)->SetDate(FieldId::Start, wednesday);
    project.GetTask(1)->SetDate(FieldId::Start, COleDateTime(2026, 3, 20, 8, 0, 0));
    project.Summary().SetDate(FieldId::ProjectStart, COleDateTime(2026, 2, 10, 8, 0, 0)); // a Tuesday

    struct Case
    {
        const char* name;
        int units, origin, weekStart;
        COleDateTime start;
    };
    // Each expected start is rounded down to midnight at the beginning of its unit. Wednesday 4
    // March gives Monday 2 March when weekStart is 1 and Sunday 1 March when it is 0; Tuesday 10
    // February gives Monday 9 February.
    const Case cases[] = {
        {"weeks from the earliest, Monday first", CTimebandStyle::Weeks, CTimebandStyle::FromEarliest, 1,
         COleDateTime(2026, 3, 2, 0, 0, 0)},
        {"weeks from the earliest, Sunday first", CTimebandStyle::Weeks, CTimebandStyle::FromEarliest, 0,
         COleDateTime(2026, 3, 1, 0, 0, 0)},
        {"weeks from the project's start", CTimebandStyle::Weeks, CTimebandStyle::FromStart, 1,
         COleDateTime(2026, 2, 9, 0, 0, 0)},
        {"days from the earliest", CTimebandStyle::Days, CTimebandStyle::FromEarliest, 1,
         COleDateTime(2026, 3, 4, 0, 0, 0)},
        {"months from the earliest", CTimebandStyle::Months, CTimebandStyle::FromEarliest, 1,
         COleDateTime(2026, 3, 1, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh style for each case keeps the units, origin and week start of the case before
        // from carrying over.
        CNetworkViewStyle style;
        style.ResetToDefaults(GridContent::TaskName);
        CTimebandStyle& bands = style.Timeband();
        bands.SetValue(CTimebandStyle::Show, 1);
        bands.SetValue(CTimebandStyle::Field, 35);
        bands.SetValue(CTimebandStyle::Units, c.units);
        bands.SetValue(CTimebandStyle::Origin, c.origin);
        bands.SetValue(CTimebandStyle::WeekStart, c.weekStart);
        bands.SetValue(CTimebandStyle::Format, 1);
        const SLayoutInput input = LayoutInputFromProject(project, style);
        EXPECT_DOUBLE_EQ(input.settings.bandRangeStart, c.start.ToLinearDays());
        EXPECT_TRUE(input.settings.projectFlag);
    }
}

TEST(NetworkLayoutInput, LineLabelTexts)
{
    using D = CDependencyStyle;
    CFixedLocaleInfo english = CFixedLocaleInfo::UsEnglish();
    // The duration and link type texts depend on the locale, so it is fixed for the whole test.
    CScopedLocaleInfo scope(english);
    const CNumberFormat format = UserFormat(english);
    const int twoDays = CPackedDuration(2 * 480, DurationUnit::Days).Packed();
    const int none = CPackedDuration(0, DurationUnit::Days).Packed();
    // The expected parts come from the same formatter that LineLabelText is given. The cases
    // therefore check which parts appear and in what order, not how each is worded.
    const QString fs = format.DependencyCode(LinkType::FinishToStart);
    const QString lag = QStringLiteral("+") + format.FormatPackedDurationEx(twoDays, DurationStyle::Letters);
    struct Case
    {
        const char* name;
        int mode;
        int type;
        int lag;
        QString text;
    };
    // The order is predecessor text, type code, then signed lag. A zero lag adds nothing, not even
    // a sign, and NoLabel stays empty although a type and a lag are passed in. The modes without
    // type join 12 directly to the lag.
    const Case cases[] = {
        {"none", D::NoLabel, LinkType::FinishToStart, twoDays, QString()},
        {"typelag", D::TypeAndLag, LinkType::FinishToStart, twoDays, fs + lag},
        {"typelag without lag", D::TypeAndLag, LinkType::FinishToStart, none, fs},
        {"lag", D::LagAlone, LinkType::FinishToStart, twoDays, lag},
        {"pred", D::PredecessorId, LinkType::FinishToStart, twoDays, QStringLiteral("12") + fs + lag},
        {"prednotype", D::PredecessorIdWithoutType, LinkType::FinishToStart, twoDays,
         QStringLiteral("12") + lag},
        {"uniquepred", D::PredecessorUniqueId, LinkType::FinishToStart, twoDays,
         QStringLiteral("12") + fs + lag},
        {"vokprednotype", D::PredecessorVokWithoutType, LinkType::FinishToStart, twoDays,
         QStringLiteral("12") + lag},
        {"a type outside the four has no word", D::TypeAndLag, 9, none, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LineLabelText(format, c.mode, QStringLiteral("12"), c.type, c.lag), c.text);
    }
    // LineLabelText receives the predecessor's text ready made; LineLabelField tells which task
    // field that text is read from. A mode that shows no predecessor, such as the lag alone, gives
    // 0.
    EXPECT_EQ(LineLabelField(D::PredecessorUniqueId), FieldId::UniqueId);
    EXPECT_EQ(LineLabelField(D::LagAlone), 0);
}
