// Typed values of a linked chart's tasks through the link's coordinator:
// what the plan is sent, and what the chart keeps.
#include "msproject/link/LinkedFieldEdit.h"
#include "document/DocumentLink.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldStyles.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectData.h"
#include "model/tests/ProjectTestSupport.h"
#include "model/xml/ReadContext.h"
#include "msproject/link/MSProjectLink.h"
#include "msproject/tests/FakePlanLink.h"
#include "platform/InstalledService.h"
#include "platform/UiServices.h"

#include <cstdint>
#include <map>
#include <memory>

namespace {

// A plan that takes field texts, by task key.
class FakePlan : public CMSProjectLink::CPlan
{
public:
    // The plan keeps a reference to the caller's map, not a copy, so the map must outlive it.
    // FakeLink owns the map, which is why written texts can still be read after the coordinator
    // has let go of the plan.
    explicit FakePlan(std::map<std::uint32_t, QString>& written) : m_written(written) {}
    PlanVersion Version() const override { return PlanVersion::Project2003; }
    bool GetProjectTaskLinkTexts(CTaskKey, QString&, QString&) override { return false; }
    bool SetTaskFieldByKey(CTaskKey key, int, const QString& text) override
    {
        // The field number is ignored and the map holds one text per task, so a second write to
        // the same task replaces the first.
        m_written[key.Value()] = text;
        return true;
    }
    QString GetTaskFieldTextByKey(CTaskKey, int) override { return {}; }

private:
    std::map<std::uint32_t, QString>& m_written;
};

// A link whose plans write into written, by task key.
class FakeLink : public CMSProjectLink
{
public:
    // Each opening makes a new plan, but all of them write into the link's one map. The path is
    // not looked at.
    std::unique_ptr<CPlan> OpenProjectInApplication(const QString&, const QString&, CReadContext*) override
    {
        return std::make_unique<FakePlan>(written);
    }
    int GetMSProjectVersion(const QString&) override { return 12; }
    std::map<std::uint32_t, QString> written;
};

class LinkedFieldEditTest : public ProjectTest
{
protected:
    // Makes the row current before the edit, since the edit is sent for GetCurrentRow(). A result
    // other than Refused passes. The assertions leave only this helper when they fail, so the test
    // that called it runs on.
    void Type(int row, int field, const QString& text)
    {
        ASSERT_TRUE(project.SetCurrentRow(row));
        ASSERT_NE(SetLinkedField(project, project.GetCurrentRow(), field, text, nullptr),
                  FieldEditResult::Refused)
            << field << " " << text.toStdString();
    }

    CProjectData project;
};

TEST_F(LinkedFieldEditTest, AValidityTestOfALinkedProjectLeavesThePlanAlone)
{
    BuildOutline(project, {0, 1, 1, 1, 1});
    project.SetCurrentRow(2);
    CFakePlanLink link;
    project.SetLinkPath(QStringLiteral("C:\\plans\\a.mpp"));
    // The last argument, false, asks only whether the text would be accepted. The answer is
    // Stored, yet the checks below find no call to the plan, no link in the chart and no changed
    // settings.
    EXPECT_EQ(
        project.SetFieldFromText(project.GetCurrentRow(), FieldId::Predecessors, QStringLiteral("1"), false),
        FieldEditResult::Stored);
    EXPECT_EQ(
        project.SetFieldFromText(project.GetCurrentRow(), FieldId::Text1, QStringLiteral("Roof"), false),
        FieldEditResult::Stored);
    EXPECT_TRUE(link.calls.empty());
    EXPECT_EQ(project.GetLinkCount(), 0);
    EXPECT_FALSE(project.IsSettingsChanged());
    // Applied, both go to the plan.
    EXPECT_EQ(
        SetLinkedField(project, project.GetCurrentRow(), FieldId::Predecessors, QStringLiteral("1"), nullptr),
        FieldEditResult::Stored);
    EXPECT_EQ(
        SetLinkedField(project, project.GetCurrentRow(), FieldId::Text1, QStringLiteral("Roof"), nullptr),
        FieldEditResult::Stored);
    // Each entry is the task key, the field number and the text. Row 2 has key 102, so the
    // predecessor text 1 is logged as "set 102 47 1". The two validity tests before it have left
    // no entry.
    EXPECT_EQ(link.calls, (std::vector<std::string>{"set 102 47 1", "set 102 51 Roof"}));
}

TEST_F(LinkedFieldEditTest, ALinkedPlanTakesTextsCutAndRollsUpItsOwnFields)
{
    // Rows 2 and 3 are the children of row 1, while row 4 is a top-level task without children
    // that serves as the untouched comparison below.
    BuildOutline(project, {0, 1, 2, 2, 1});
    CFakePlanLink link;
    project.SetLinkPath(QStringLiteral("C:\\plans\\Bridge.mpp"));
    project.SetLinkVersionName(QStringLiteral("12.0"));
    // A linked chart knows its summaries by the plan's flag.
    project.GetTask(0)->SetFlag(FieldId::Summary, true);
    project.GetTask(1)->SetFlag(FieldId::Summary, true);
    project.SetFieldRollup(FieldId::Number1, RollupMode::SumOrEarliest);
    project.SetFieldRollup(FieldId::CostVariance, RollupMode::SumOrEarliest);

    // 300 characters go in and 255 reach the plan, so the two copies differ from here on; the
    // chart must not take over the shortened one.
    const QString longText(300, QLatin1Char('x'));
    Type(2, FieldId::Text1, longText);
    ASSERT_EQ(link.calls.size(), 1u);
    EXPECT_EQ(link.calls[0], "set 102 51 " + std::string(255, 'x'));
    EXPECT_EQ(project.GetTask(2)->GetText(FieldId::Text1), longText) << "the chart keeps it whole";
    EXPECT_FALSE(project.IsOutOfDate()) << "Microsoft Project works nothing out from a text";

    // Microsoft Project rolls up the fields it exchanges one by one, and
    // the chart fetches them again; the program rolls up the others.
    Type(2, 9, QStringLiteral("$4.00"));
    Type(3, 9, QStringLiteral("$5.00"));
    // Nothing was typed into row 4, so its text shows what an untouched field looks like. Row 1
    // reading the same proves that the chart did not add $4.00 and $5.00 itself; being out of
    // date, it waits for the next fetch.
    EXPECT_EQ(project.FormatTaskFieldAt(1, 9, 0), project.FormatTaskFieldAt(4, 9, 0));
    EXPECT_TRUE(project.IsOutOfDate());
    Type(2, FieldId::Number1, QStringLiteral("4"));
    Type(3, FieldId::Number1, QStringLiteral("5"));
    // Number1 is summed in the chart at once: 4 from row 2 and 5 from row 3 give 9 in their
    // summary, row 1.
    EXPECT_EQ(project.FormatTaskFieldAt(1, FieldId::Number1, 0), QStringLiteral("9"));
}

TEST_F(LinkedFieldEditTest, ALinkedDurationGoesWithItsUnit)
{
    BuildOutline(project, {0, 1, 2, 2, 1});
    CFakePlanLink link;
    project.SetLinkPath(QStringLiteral("C:\\plans\\Bridge.mpp"));
    // The default unit is set before typing because the bare 3 takes its unit from it.
    project.SetDefaultDurationUnit(CPackedDuration(0, DurationUnit::Hours).Packed());
    Type(2, FieldId::Duration, QStringLiteral("3"));
    // The expected text is taken from the chart's own formatting instead of being spelled out, so
    // the test holds that the plan receives what the chart shows, unit included.
    const QString shown = project.FormatTaskFieldAt(2, FieldId::Duration, FieldStyle::Plain);
    EXPECT_NE(shown, QStringLiteral("3")) << "a bare number is the project's unit";
    // Must stop the test here when nothing was sent, because back() on an empty vector is
    // undefined.
    ASSERT_FALSE(link.calls.empty());
    EXPECT_EQ(link.calls.back(), "set 102 29 " + shown.toStdString());
}

// A value rolled up into two summaries goes to the plan three times, and a
// typed start brings the plan's constraint back: each edit opens the plan
// once.
TEST_F(LinkedFieldEditTest, OneEditOpensThePlanOnce)
{
    // A single chain: row 3 is the only task without children, under row 2, which is under row 1.
    // With one value at the bottom, each summary's sum is that same value, 4.
    BuildOutline(project, {0, 1, 2, 3});
    CFakePlanLink link;
    project.SetLinkPath(QStringLiteral("C:\\plans\\Bridge.mpp"));
    for (const int row : {0, 1, 2})
        project.GetTask(row)->SetFlag(FieldId::Summary, true);
    project.SetFieldRollup(FieldId::Number1, RollupMode::SumOrEarliest);

    Type(3, FieldId::Number1, QStringLiteral("4"));
    EXPECT_EQ(link.opened, 1);
    const std::string number1 = " " + std::to_string(FieldId::Number1) + " 4";
    // The typed task is sent first and its summaries follow from the inside out, 103, 102, 101.
    // Row 0 is flagged as a summary too but gets no call.
    EXPECT_EQ(link.calls,
              (std::vector<std::string>{"set 103" + number1, "set 102" + number1, "set 101" + number1}));

    // Only the counter is reset, so that the check below counts the openings of the Start edit
    // alone.
    link.opened = 0;
    Type(3, FieldId::Start, QStringLiteral("1/5/2027"));
    EXPECT_EQ(link.opened, 1);
}

TEST_F(LinkedFieldEditTest, ALinkedProjectWritesTypedTextsIntoThePlanOrSaysItCannot)
{
    BuildOutline(project, {0, 1, 1, 1, 1, 1});
    project.SetLinkPath(QStringLiteral("C:\\plans\\a.mpp"));
    ASSERT_TRUE(project.SetCurrentRow(3));
    {
        // No link service is installed in this block, so the edit has no plan to go to and must be
        // refused. The reason goes into the caller's report, while the recording services would
        // catch a message shown directly.
        CRecordingUiServices ui;
        CReadContext report;
        EXPECT_EQ(SetLinkedField(project, 3, FieldId::Predecessors, QStringLiteral("1"), &report),
                  FieldEditResult::Refused);
        ASSERT_EQ(report.Notices().size(), 1u);
        EXPECT_EQ(report.Notices().back().text, MSProjectLinkUnavailableText());
        EXPECT_TRUE(ui.messages.empty()) << "the model shows nothing itself";
        EXPECT_FALSE(project.IsSettingsChanged());
    }
    // Declared outside the block below, so that its map can still be read once the service scope
    // has ended.
    FakeLink link;
    {
        const CServiceScope linkScope(SetMSProjectLink, &link);
        EXPECT_EQ(SetLinkedField(project, 3, FieldId::Predecessors, QStringLiteral("1"), nullptr),
                  FieldEditResult::Stored);
    }
    // Row 3 has key 103. If nothing had been written, the lookup would add an empty text and the
    // comparison would fail.
    EXPECT_EQ(link.written[103], QStringLiteral("1"));
    EXPECT_TRUE(project.IsSettingsChanged());
    EXPECT_EQ(project.GetLinkCount(), 0); // the links come back with the next fetch
}

} // namespace
