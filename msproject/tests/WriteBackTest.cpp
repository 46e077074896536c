/*
 * Exercises saving a chart as a Microsoft Project plan: the threshold that picks one of two
 * routes, what each route puts into the plan, and what is put back when the save stops early. The
 * round-trip tests build a chart in m_project, call SaveToProject and reopen the saved file in a
 * fresh CPlan, so they judge the file itself and not what the server still holds. The failing
 * cases look at messages, status texts, calculation and the chart's link path. A test that needs
 * its own threshold stores it in the profile before the save.
 */
#include "msproject/link/WriteBack.h"
#include "msproject/fields/MemberIds.h"
#include "msproject/tests/PlanVersionPrint.h"

#include "model/fields/FieldIds.h"
#include "msproject/link/MSProjectApp.h"
#include "msproject/server/Plan.h"
#include "msproject/server/TaskFields.h"
#include "msproject/tests/LinkFixture.h"
#include "platform/Profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// A field of a saved plan's task as the plan shows it.
QString PlanFieldText(const CPlan& plan, const CPlanElement& task, int field)
{
    // The field id is turned into its member id and then into the plan's entry for it. A field
    // without an entry gives an empty string, so a comparison with a real value fails instead of
    // reading through null.
    const SPlanTaskField* entry = TaskFieldOfMember(TaskFieldMember(field));
    return entry ? GetTaskFieldText(plan, task, *entry) : QString();
}

bool HasStatus(const CRecordingUiServices& ui, const char* text)
{
    // Looks through the whole list of recorded texts for an exact match, so a caller that wants
    // the texts of one save must clear the list before it.
    return std::find(ui.statusTexts.begin(), ui.statusTexts.end(), QLatin1String(text)) !=
           ui.statusTexts.end();
}

} // namespace

class WriteBackTest : public CLinkFixture
{
protected:
    QString PlanPath(const char* name) const
    {
        // Only forms the path and creates nothing, so the failing tests can use the same call to
        // ask whether a file was left behind.
        return QDir(m_files.path()).absoluteFilePath(QLatin1String(name));
    }
};

TEST(WriteBackThreshold, VersionsChooseTheirSettingAndDefault)
{
    // This test has no fixture and makes its own registry root. It must exist before the first
    // read, since the defaults 10 and 100 show only while no setting is stored.
    CScopedRegistryRoot registry;
    EXPECT_EQ(GetWriteBackThreshold(PlanVersion::Project98), 10) << "Microsoft Project 98";
    EXPECT_EQ(GetWriteBackThreshold(PlanVersion::Project2000), 100) << "Microsoft Project 2000";
    WriteProfileInt(QStringLiteral("Options"), QStringLiteral("GotoTaskCount98"), 7);
    WriteProfileInt(QStringLiteral("Options"), QStringLiteral("GotoTaskCount2000"), 70);
    EXPECT_EQ(GetWriteBackThreshold(PlanVersion::Project98), 7);
    // Version 2007 shares the setting of version 2000: the 70 stored under GotoTaskCount2000 is
    // what it reads.
    EXPECT_EQ(GetWriteBackThreshold(PlanVersion::Project2007), 70);
}

TEST_F(WriteBackTest, BothRoutesWriteAPlanThatReopensAsTheChart)
{
    struct Case
    {
        const char* name;
        int threshold; // "GotoTaskCount2000"
        const char* routeStatus;
    };
    // Five rows: below a threshold of 6 value by value, from 5 on through the table.
    for (const Case& c : {Case{"value by value", 6, "Setting task fields"},
                          Case{"through the table", 5, "Merging task data"}}) {
        SCOPED_TRACE(c.name);
        WriteProfileInt(QStringLiteral("Options"), QStringLiteral("GotoTaskCount2000"), c.threshold);
        // Built again for each route, because a successful save changes the chart by linking it to
        // its new plan.
        BuildSmallChart();
        // Without this, the second round could pass on a status text left from the first.
        m_ui.statusTexts.clear();
        const QString path = PlanPath(c.threshold == 6 ? "ByValue.xml" : "ByTable.xml");
        std::vector<CTaskKey> oldKeys;
        std::vector<int> planTasks;
        ASSERT_TRUE(SaveToProject(*m_project, path, QStringLiteral("12.0"), oldKeys, planTasks))
            << m_ui.LastMessage().toStdString();
        EXPECT_TRUE(m_ui.messages.empty()) << m_ui.LastMessage().toStdString();
        EXPECT_TRUE(HasStatus(m_ui, c.routeStatus));
        ASSERT_FALSE(m_ui.statusTexts.empty());
        // The last text shown must be empty, so that no progress wording stays in the status bar
        // after the save.
        EXPECT_EQ(m_ui.statusTexts.back(), QString());
        // One key for each chart row, in row order. Key 0 is the project summary row, which is why
        // five rows give a plan with four visible tasks.
        EXPECT_EQ(oldKeys, (std::vector<CTaskKey>{CTaskKey(0), CTaskKey(31), CTaskKey(32), CTaskKey(33),
                                                  CTaskKey(34)}));
        EXPECT_EQ(planTasks, (std::vector<int>{0, 1, 2, 3, 4}));
        EXPECT_EQ(m_project->GetLinkPath(), path) << "the chart is linked to its new plan";
        EXPECT_EQ(m_project->GetLinkVersionName(), QStringLiteral("12.0"));
        ASSERT_NE(Server(), nullptr);
        SOrganizerStore global = Server()->GlobalStore();
        // The temporary table must be gone from both places it could remain in: the global store,
        // checked here, and the saved plan's own organizer, checked at the end of the round.
        EXPECT_EQ(global.Tables().count(QStringLiteral("QuorvaneTemp")), 0u);

        CPlan saved;
        QString error;
        ASSERT_TRUE(saved.Open(path, error)) << error.toStdString();
        EXPECT_EQ(saved.ProjectText(u"Title"), QStringLiteral("Garden")) << "the top task's name";
        const std::vector<CPlanElement*> tasks = saved.VisibleTasks();
        // The summary row is not among the visible tasks, so a chart row n is found at tasks[n -
        // 1]: Beds, row 2, is tasks[1].
        ASSERT_EQ(tasks.size(), 4u);
        QStringList names;
        QStringList levels;
        for (const CPlanElement* task : tasks) {
            names << task->ChildText(u"Name");
            levels << task->ChildText(u"OutlineLevel");
        }
        EXPECT_EQ(names, QStringList({"Dig", "Beds", "Sow", "Harvest"}));
        // Beds and Sow lie one level below Dig, while Harvest is back on Dig's level.
        EXPECT_EQ(levels, QStringList({"1", "2", "2", "1"}));
        EXPECT_EQ(PlanFieldText(saved, *tasks[1], FieldId::Duration).toStdString(), "2d");
        EXPECT_EQ(PlanFieldText(saved, *tasks[1], FieldId::Text1).toStdString(), "north");
        EXPECT_EQ(saved.ResourceNames(*tasks[1]).toStdString(), "Bob");
        // Sow follows plan task 2, which is Beds, from finish to start with a lag of one day. The
        // number is the plan's task number and not the chart's key 32.
        EXPECT_EQ(saved.PredecessorText(*tasks[2], false).toStdString(), "2FS+1d");
        EXPECT_EQ(PlanFieldText(saved, *tasks[3], FieldId::Duration).toStdString(), "0d");
        EXPECT_EQ(saved.Organizer().Tables().count(QStringLiteral("QuorvaneTemp")), 0u);
    }
}

// What a row gives its plan task, by both routes: the project summary row
// leaves the plan its own constraint and priority; a task without work gets
// its cost, one whose work Bob does keeps the cost the plan works out; a
// duration of nothing is written for Duration only.
TEST_F(WriteBackTest, EachRowGivesThePlanWhatItHoldsAndLeavesThePlanItsOwn)
{
    // The same five rows take both routes: 5 is below 6 and goes value by value, but is not below
    // 5 and goes through the table.
    for (const int threshold : {6, 5}) {
        SCOPED_TRACE(threshold == 6 ? "value by value" : "through the table");
        WriteProfileInt(QStringLiteral("Options"), QStringLiteral("GotoTaskCount2000"), threshold);
        BuildSmallChart();
        // Set counts chart rows from the summary row 0, so row 2 is Beds and row 3 is Sow; in the
        // saved plan they are tasks[1] and tasks[2].
        Set(0, FieldId::Priority, QStringLiteral("700"));
        Set(2, FieldId::Work, QStringLiteral("16h"));
        Set(2, FieldId::Cost, QStringLiteral("$99.00"));
        Set(3, FieldId::Cost, QStringLiteral("$40.00"));
        const QString path = PlanPath(threshold == 6 ? "RowsByValue.xml" : "RowsByTable.xml");
        std::vector<CTaskKey> oldKeys;
        std::vector<int> planTasks;
        ASSERT_TRUE(SaveToProject(*m_project, path, QStringLiteral("12.0"), oldKeys, planTasks))
            << m_ui.LastMessage().toStdString();
        CPlan saved;
        QString error;
        ASSERT_TRUE(saved.Open(path, error)) << error.toStdString();
        // Fetched by its unique id 0, because VisibleTasks leaves the summary task out.
        const CPlanElement* summary = saved.TaskByUniqueId(0);
        ASSERT_NE(summary, nullptr);
        EXPECT_NE(PlanFieldText(saved, *summary, FieldId::Priority).toStdString(), "700")
            << "the plan's own priority";
        const std::vector<CPlanElement*> tasks = saved.VisibleTasks();
        ASSERT_EQ(tasks.size(), 4u);
        // The $40.00 set on the chart reads back from the plan without its currency sign.
        EXPECT_EQ(PlanFieldText(saved, *tasks[2], FieldId::Cost).toStdString(), "40.00") << "Sow";
        if (threshold == 5) {
            EXPECT_NE(PlanFieldText(saved, *tasks[1], FieldId::Cost).toStdString(), "99.00")
                << "Beds: the plan's cost of Bob's work";
        }
        EXPECT_EQ(PlanFieldText(saved, *tasks[3], FieldId::Duration).toStdString(), "0d");
        EXPECT_EQ(PlanFieldText(saved, *tasks[3], FieldId::Duration1).toStdString(), "0d")
            << "none written: the plan's own";
    }
}

// Without a plan path the plan is built and stays unsaved in Microsoft
// Project; the answer is false and the chart stays unlinked.
TEST_F(WriteBackTest, WithoutAPlanPathThePlanStaysUnsaved)
{
    BuildSmallChart();
    std::vector<CTaskKey> oldKeys;
    std::vector<int> planTasks;
    // False does not mean an error here: no message appears, and the built plan stays active. A
    // caller cannot tell this case from a failed save by the answer alone.
    EXPECT_FALSE(SaveToProject(*m_project, QString(), QStringLiteral("12.0"), oldKeys, planTasks));
    EXPECT_TRUE(m_ui.messages.empty()) << m_ui.LastMessage().toStdString();
    EXPECT_EQ(m_project->GetLinkPath(), QString());
    ASSERT_NE(Server(), nullptr);
    const std::shared_ptr<CPlan> built = Server()->ActivePlan();
    ASSERT_NE(built, nullptr);
    // An empty path together with the dirty mark is what shows that the plan was never saved.
    EXPECT_TRUE(built->Path().isEmpty());
    EXPECT_TRUE(built->IsDirty());
    ASSERT_EQ(built->VisibleTasks().size(), 4u);
    EXPECT_EQ(built->VisibleTasks()[1]->ChildText(u"Name"), QStringLiteral("Beds"));
}

TEST(WriteBackThreshold, TheTaskCountAtTheThresholdTakesTheTable)
{
    CScopedRegistryRoot registry;
    struct Case
    {
        PlanVersion version;
        int tasks;
        bool valueByValue;
    };
    using V = PlanVersion;
    // Each pair lies on either side of a default. With 10 for version 98, 9 tasks are below it and
    // go value by value, while 10 are not below it and take the table; 99 and 100 do the same
    // around 100.
    const Case cases[] = {{V::Project98, 9, true},
                          {V::Project98, 10, false},
                          {V::Project2000, 99, true},
                          {V::Project2000, 100, false},
                          {V::Project2007, 99, true}};
    for (const Case& c : cases)
        EXPECT_EQ(WritesValueByValue(c.tasks, c.version), c.valueByValue)
            << c.version << ", " << c.tasks << " tasks";
    WriteProfileInt(QStringLiteral("Options"), QStringLiteral("GotoTaskCount2000"), 0);
    // One task is not below 0, so not even the smallest chart goes value by value.
    EXPECT_FALSE(WritesValueByValue(1, PlanVersion::Project2000)) << "0 sends every chart through the table";
    // The 0 was stored for the newer versions only; 9 is still below the default 10 of version 98.
    EXPECT_TRUE(WritesValueByValue(9, PlanVersion::Project98))
        << "Microsoft Project 98 keeps its own setting";
}

// 99 rows go value by value, 100 through the table, and both plans hold
// every task with its values.
TEST_F(WriteBackTest, NinetyNineRowsGoValueByValueAndAHundredThroughTheTable)
{
    // No threshold is stored here, so the default of 100 decides: 99 is below it and 100 is not.
    // The count includes the summary row.
    for (const int rows : {99, 100}) {
        SCOPED_TRACE(rows);
        // A new project for each round, so nothing of the first chart or its link reaches the
        // second.
        m_project = std::make_unique<CProjectData>();
        m_project->RemoveAllTasks();
        m_project->AddTask(0, CTaskKey(0), 0);
        // Keys begin at 101 and so differ from the row numbers; code that mixed up key and row
        // would not pass unnoticed.
        for (int n = 1; n < rows; ++n)
            m_project->AddTask(n, CTaskKey(static_cast<std::uint32_t>(100 + n)), 1);
        Set(0, FieldId::Name, QStringLiteral("Fence"));
        for (int n = 1; n < rows; ++n) {
            Set(n, FieldId::Name, QStringLiteral("Post %1").arg(n));
            // Durations run from 0d to 4d and start over, so neighbouring rows differ. Post 37
            // gets 2d, Post 98 gets 3d and Post 99 gets 4d.
            Set(n, FieldId::Duration, QStringLiteral("%1d").arg(n % 5));
        }
        m_ui.statusTexts.clear();
        const QString path = PlanPath(rows == 99 ? "Posts99.xml" : "Posts100.xml");
        std::vector<CTaskKey> oldKeys;
        std::vector<int> planTasks;
        ASSERT_TRUE(SaveToProject(*m_project, path, QStringLiteral("12.0"), oldKeys, planTasks))
            << m_ui.LastMessage().toStdString();
        EXPECT_TRUE(HasStatus(m_ui, rows == 99 ? "Setting task fields" : "Merging task data"));
        // The other route's text must be absent too, which shows that the save kept to a single
        // route.
        EXPECT_FALSE(HasStatus(m_ui, rows == 99 ? "Merging task data" : "Setting task fields"));
        CPlan saved;
        QString error;
        ASSERT_TRUE(saved.Open(path, error)) << error.toStdString();
        const std::vector<CPlanElement*> tasks = saved.VisibleTasks();
        ASSERT_EQ(tasks.size(), static_cast<size_t>(rows - 1));
        // The first task, one from the middle and the last one; a row lost or shifted on the way
        // would show up at the last.
        for (const int n : {1, 37, rows - 1}) {
            EXPECT_EQ(tasks[static_cast<size_t>(n - 1)]->ChildText(u"Name"),
                      QStringLiteral("Post %1").arg(n));
            EXPECT_EQ(PlanFieldText(saved, *tasks[static_cast<size_t>(n - 1)], FieldId::Duration),
                      QStringLiteral("%1d").arg(n % 5));
        }
    }
}

TEST_F(WriteBackTest, APlanOfThatNameOpenInMicrosoftProjectIsNotReplaced)
{
    BuildSmallChart();
    const QString path = PlanPath("Open.xml");
    std::vector<CTaskKey> oldKeys;
    std::vector<int> planTasks;
    // This save leaves the plan open in Microsoft Project, and that is what the second save to the
    // same path runs into.
    ASSERT_TRUE(SaveToProject(*m_project, path, QStringLiteral("12.0"), oldKeys, planTasks));
    // The QFile is local to the lambda and closes when it returns, so the test does not itself
    // keep the file open during the second save.
    const QByteArray before = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    m_ui.messages.clear();
    // The first save linked the chart. Unlinking it lets the later check show that a refused save
    // sets no link.
    m_project->SetLinkPath({});
    EXPECT_FALSE(SaveToProject(*m_project, path, QStringLiteral("12.0"), oldKeys, planTasks));
    EXPECT_EQ(m_ui.LastMessage(), QStringLiteral("Cannot save - file is already open in Microsoft Project"));
    EXPECT_EQ(m_project->GetLinkPath(), QString()) << "the chart stays as it was";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(WriteBackTest, AFailedFirstImportPutsEverythingBack)
{
    BuildSmallChart();
    // Without the link's components Microsoft Project refuses the import.
    SetupMSProject(true, true);
    // Cleared after the set-up call, so that whatever it reported is not counted with the one
    // message expected from the save.
    m_ui.messages.clear();
    m_ui.statusTexts.clear();
    std::vector<CTaskKey> oldKeys;
    std::vector<int> planTasks;
    EXPECT_FALSE(
        SaveToProject(*m_project, PlanPath("Refused.xml"), QStringLiteral("12.0"), oldKeys, planTasks));
    // The cause named once: the link is not set up (declined, no word of
    // macro security follows).
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_TRUE(m_ui.messages[0].text.contains(QStringLiteral("has not been configured")))
        << m_ui.messages[0].text.toStdString();
    ASSERT_NE(Server(), nullptr);
    // The save fails part of the way through, so each setting it may have changed is checked for
    // its normal value: calculation, interruptions, progress, status text and wait cursor.
    EXPECT_TRUE(Server()->CalculatesAutomatically()) << "automatic calculation is back on";
    EXPECT_EQ(Server()->Switch(AppMember::Interruptions), CVariant::FromBool(true));
    EXPECT_FALSE(m_ui.progressVisible);
    ASSERT_FALSE(m_ui.statusTexts.empty());
    EXPECT_EQ(m_ui.statusTexts.back(), QString());
    EXPECT_EQ(m_ui.waitCursorDepth, 0);
    EXPECT_EQ(m_project->GetLinkPath(), QString());
    // A refused save must not leave a partly written plan on disk.
    EXPECT_FALSE(QFile::exists(PlanPath("Refused.xml")));
}

// The table route without the base table the temporary table is made
// from: the write-back says so and puts Microsoft Project's settings back.
TEST_F(WriteBackTest, ATableMicrosoftProjectCannotMakeIsReportedAndPutsEverythingBack)
{
    // Five rows are not below 1, so the save is bound to take the table route.
    WriteProfileInt(QStringLiteral("Options"), QStringLiteral("GotoTaskCount2000"), 1);
    BuildSmallChart();
    // The name has to be made for version 2007, which is the version the save below asks for as
    // 12.0; the base table of another version would not matter to it.
    ASSERT_TRUE(m_running.DeleteGlobalItem(
        OrganizerItem::Table,
        MakeVersionedName(QStringLiteral("Quorvane Base Table1"), PlanVersion::Project2007)));
    m_ui.messages.clear();
    m_ui.statusTexts.clear();
    std::vector<CTaskKey> oldKeys;
    std::vector<int> planTasks;
    EXPECT_FALSE(
        SaveToProject(*m_project, PlanPath("NoTable.xml"), QStringLiteral("12.0"), oldKeys, planTasks));
    // The table builder offers the set-up first (declined here); then the
    // write-back says in words why it stopped.
    ASSERT_EQ(m_ui.messages.size(), 2u);
    EXPECT_TRUE(m_ui.messages[0].text.contains(QStringLiteral("has not been configured")));
    EXPECT_EQ(m_ui.LastMessage(),
              QStringLiteral("Cannot save - Microsoft Project is not set up for Tessival. "
                             "Choose Tools > Microsoft Project > Setup, then save again."));
    ASSERT_NE(Server(), nullptr);
    EXPECT_TRUE(Server()->CalculatesAutomatically()) << "automatic calculation is back on";
    EXPECT_FALSE(m_ui.progressVisible);
    ASSERT_FALSE(m_ui.statusTexts.empty());
    EXPECT_EQ(m_ui.statusTexts.back(), QString());
    EXPECT_EQ(m_ui.waitCursorDepth, 0);
    EXPECT_EQ(m_project->GetLinkPath(), QString()) << "the chart stays unlinked";
    EXPECT_FALSE(QFile::exists(PlanPath("NoTable.xml")));
}

TEST_F(WriteBackTest, APlanMicrosoftProjectCannotSaveSaysWhyAndLeavesTheChartUnlinked)
{
    BuildSmallChart();
    std::vector<CTaskKey> oldKeys;
    std::vector<int> planTasks;
    EXPECT_FALSE(
        SaveToProject(*m_project, PlanPath("Binary.mpp"), QStringLiteral("12.0"), oldKeys, planTasks));
    // Stops the test here if nothing was said, as the checks below read the last message.
    ASSERT_FALSE(m_ui.messages.empty());
    // The message gives the file name alone, without its folder.
    EXPECT_TRUE(
        m_ui.LastMessage().startsWith(QStringLiteral("Microsoft Project could not save 'Binary.mpp'.")));
    // The user must also learn which kind of file can be saved instead.
    EXPECT_TRUE(m_ui.LastMessage().contains(QStringLiteral(".xml"))) << m_ui.LastMessage().toStdString();
    EXPECT_EQ(m_project->GetLinkPath(), QString());
    EXPECT_EQ(m_project->GetLinkedPlanPath(), QString());
}
