// What a value written to a linked plan leaves behind (whether the chart
// is out of date), and the plan's forms of the values it is sent.
#include "model/fields/FieldIds.h"
#include "model/project/PlanFieldTransfer.h"
#include "model/project/ProjectData.h"
#include "model/tests/ProjectTestSupport.h"
#include "msproject/link/LinkedFieldEdit.h"
#include "msproject/tests/FakePlanLink.h"
#include "platform/Profile.h"

#include <QBuffer>

namespace {

// Outline of levels 0, 1, 1 linked to a plan. The tests edit rows 1 and 2; row 1 carries the key
// 101, as the recorded "set 101 49" calls show. Members are built in declaration order, so link
// exists before project and outlives it.
class LinkedPlanWritesTest : public ProjectTest
{
protected:
    LinkedPlanWritesTest()
    {
        BuildOutline(project, {0, 1, 1});
        project.SetLinkPath(QStringLiteral("C:\\plans\\Bridge.mpp"));
        project.SetLinkVersionName(QStringLiteral("11.0"));
    }

    // Selects the row first, because SetLinkedField is handed the current row. A failed ASSERT
    // leaves only this helper: the failure is recorded and the calling test goes on.
    void Type(int row, int field, const QString& text)
    {
        ASSERT_TRUE(project.SetCurrentRow(row));
        ASSERT_EQ(SetLinkedField(project, project.GetCurrentRow(), field, text, nullptr),
                  FieldEditResult::Stored)
            << field << " " << text.toStdString();
    }

    CFakePlanLink link;
    CProjectData project;
};

TEST_F(LinkedPlanWritesTest, AWriteMarksTheChartOutOfDateOnlyWhenItNeedsAFetchAndLosesNoEarlierMark)
{
    // Microsoft Project schedules from a duration; a text it keeps as it is.
    ASSERT_TRUE(CanTransferField(PlanVersion::Project2003, FieldId::Duration));
    // The table below rests on this pair: one field that needs a fetch and one that does not. If
    // the transfer rules changed, these lines would fail before the cases gave puzzling results.
    ASSERT_FALSE(CanTransferField(PlanVersion::Project2003, FieldId::Text1));
    struct SWrite
    {
        int field;
        const char* text;
    };
    struct SCase
    {
        const char* name;
        bool alwaysRefetch;
        std::vector<SWrite> writes; // one edit, in order
        bool outOfDate;
    };
    const SWrite duration{FieldId::Duration, "3d"}, text{FieldId::Text1, "north"};
    // The expected mark is alwaysRefetch, or a duration anywhere among the writes. "text then
    // duration" gives false or true, so true; "text then text" gives false or false, so false.
    const SCase cases[] = {
        {"text", false, {text}, false},
        {"text, always refetching", true, {text}, true},
        {"duration", false, {duration}, true},
        {"duration, always refetching", true, {duration}, true},
        {"duration then text", false, {duration, text}, true},
        {"text then duration", false, {text, duration}, true},
        {"text then text", false, {text, text}, false},
        {"text then text, always refetching", true, {text, text}, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one project, so each needs a new outline and a cleared mark. The mark
        // left by "text then duration" would otherwise still stand in "text then text", which
        // expects none.
        BuildOutline(project, {0, 1, 1});
        project.SetOutOfDate(false);
        project.SetAlwaysRefetch(c.alwaysRefetch);
        link.calls.clear();
        // Each write goes to the next row, so two writes land on rows 1 and 2. The outline has no
        // row for a third.
        int row = 1;
        for (const SWrite& write : c.writes)
            Type(row++, write.field, QString::fromLatin1(write.text));
        EXPECT_EQ(link.calls.size(), c.writes.size()) << "every value went to the plan";
        EXPECT_EQ(project.IsOutOfDate(), c.outOfDate);
    }
}

TEST_F(LinkedPlanWritesTest, AMarkAnEarlierEditLeftStaysUntilTheChartIsFetched)
{
    Type(1, FieldId::Duration, QStringLiteral("3d"));
    ASSERT_TRUE(project.IsOutOfDate());
    // Row 1's dates are still the chart's own, whatever comes after.
    Type(2, FieldId::Text1, QStringLiteral("north"));
    EXPECT_TRUE(project.IsOutOfDate());
}

TEST_F(LinkedPlanWritesTest, AssignmentsGoWithTheirUnitsFromNinetyEightOnAndAsNamesBefore)
{
    project.Resources().Add(1, 5, QStringLiteral("Bob"), QStringLiteral("B"), QString());
    project.Resources().Add(2, 6, QStringLiteral("Ann"), QStringLiteral("A"), QString());
    struct SCase
    {
        PlanVersion version;
        std::string sent;
    };
    // Project 95 gets names alone, Project 98 is the first to get units, and Project 2007 shows
    // that later versions do too. Ann was typed without units and gets none added.
    const SCase cases[] = {{PlanVersion::Project95, "Bob,Ann"},
                           {PlanVersion::Project98, "Bob[50%],Ann"},
                           {PlanVersion::Project2007, "Bob[50%],Ann"}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(PlanVersionRow(c.version));
        BuildOutline(project, {0, 1});
        link.version = c.version;
        link.calls.clear();
        Type(1, FieldId::ResourceNames, QStringLiteral("Bob[50%], Ann"));
        // The recorded call reads task key, field, value. The blank typed after the comma is gone
        // both here and in the chart's own text, while the chart keeps "[50%]" even when the plan
        // was sent only "Bob".
        EXPECT_EQ(link.calls, std::vector<std::string>{"set 101 49 " + c.sent});
        EXPECT_EQ(project.GetTaskResourceText(project.GetCurrentRow(), FieldId::ResourceNames),
                  QStringLiteral("Bob[50%],Ann"))
            << "the chart keeps the units";
    }
}

TEST_F(LinkedPlanWritesTest, TheRefetchCountFollowsTheVersionTheChartIsLinkedWith)
{
    // The two counts differ, so the number returned tells which of the settings was read.
    WriteProfileInt(QStringLiteral("Options"), QStringLiteral("RefetchTaskCount98"), 7);
    WriteProfileInt(QStringLiteral("Options"), QStringLiteral("RefetchTaskCount2000"), 70);
    // Whatever Microsoft Project runs now (the link answers 12), the chart's
    // own version decides.
    const std::pair<const char*, int> cases[] = {{"4.1", 7},    {"8.0", 7},   {"9.0", 70},
                                                 {"11.0b", 70}, {"12.0", 70}, {"", 7}};
    for (const auto& [version, count] : cases) {
        SCOPED_TRACE(version);
        project.SetLinkVersionName(QString::fromLatin1(version));
        EXPECT_EQ(project.GetRefetchTaskCount(), count);
    }
}

TEST_F(LinkedPlanWritesTest, APlansImportTextGivesResourceNamesWithoutUnitsBeforeNinetyEight)
{
    project.Resources().Add(1, 5, QStringLiteral("Bob"), QStringLiteral("B"), QString());
    // The empty path undoes the link made in the constructor, so the text is written from a chart
    // that has no plan.
    project.SetLinkPath(QString());
    Type(1, FieldId::Name, QStringLiteral("Gate"));
    Type(1, FieldId::ResourceNames, QStringLiteral("Bob[50%]"));
    // The order here is the order of the columns, which the text separates by tabs: "Gate", then
    // the resources.
    const CTextFieldList fields = {{FieldId::Name, 0, {}, false}, {FieldId::ResourceNames, 0, {}, false}};
    // Both rounds write the same chart, so the units are dropped only in the text written.
    for (const bool namesOnly : {false, true}) {
        SCOPED_TRACE(namesOnly);
        QBuffer text;
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        STaskTextOptions options;
        options.resourceNamesOnly = namesOnly;
        ASSERT_TRUE(project.WritePlanImportText(text, fields, options));
        const QList<QByteArray> rows = text.data().split('\n');
        ASSERT_GE(rows.size(), 1);
        // Trimming removes a carriage return left by the split at the line feed, so either line
        // ending passes.
        EXPECT_EQ(rows[0].trimmed(), namesOnly ? QByteArray("Gate\tBob") : QByteArray("Gate\tBob[50%]"));
    }
}

} // namespace
