// Charts made from the template, data sources, linked saves and MPX: the
// paths that reach the Microsoft Project link and the MPX writer.
#include "document/DocumentLink.h"
#include "document/LinkedEdits.h"
#include "document/ProjectDocument.h"
#include "document/tests/DocumentTestSupport.h"
#include "document/tests/FakeDocumentLink.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldStyles.h"
#include "model/fields/TaskKind.h"
#include "model/project/LinkPath.h"
#include "model/project/ProjectData.h"
#include "model/xml/ReadContext.h"
#include "platform/InstalledService.h"
#include "styles/ViewList.h"
#include "styles/ViewStyle.h"

#include <QFile>

#include <algorithm>

namespace {

// The view "Mine" and the layout "A3" are there to be noticed if a new chart wrongly takes them
// over from the template. The MPX tests open the same bytes as an ordinary chart.
const QByteArray kTemplate = "<project><proj><calendar/></proj><views><vok_view id=\"Mine\"/></views>"
                             "<pageLayouts><layout name=\"A3\"/></pageLayouts></project>";

// The fake link records what the document asks of it, such as the sources it is to open and the
// fields pushed to it. Tests steer its answers beforehand through members such as opens and
// nearestVersion.
class DocumentSeamTest : public DocumentTest
{
protected:
    CFakeDocumentLink link;
    // Declared after the link, so that it is destroyed first and the installed pointer is given up
    // while the link still exists.
    CServiceScope<CDocumentLink> m_linkInstalled{SetDocumentLink, &link};
};

TEST_F(DocumentSeamTest, AChartFromTheTemplateTakesThePlanAndNoFile)
{
    WriteBytes(GetChartTemplatePath(), kTemplate);
    ASSERT_EQ(GetChartTemplatePath(), Path(QStringLiteral("t.vok")));
    // This flag is what makes the open treat the file as a template. The open also clears it, as
    // checked below, so that the next open is an ordinary one.
    app.openingTemplate = true;
    CProjectDocument document;
    ASSERT_TRUE(document.OnOpenDocument(GetChartTemplatePath())) << ui.LastMessage().toStdString();
    document.SetPathName(GetChartTemplatePath());

    // Neither the template nor this test names a plan; the path comes from the shared test set-up.
    // It must reach both the link and the project.
    EXPECT_EQ(link.opened, QStringList{QStringLiteral("C:\\plans\\Bridge.mpp")});
    EXPECT_EQ(document.GetProject().GetLinkPath(), QStringLiteral("C:\\plans\\Bridge.mpp"));
    EXPECT_FALSE(app.openingTemplate);
    // The template's path was handed to SetPathName above, yet the document keeps none and takes
    // its title from the plan's file name.
    EXPECT_TRUE(document.GetPathName().isEmpty());
    EXPECT_EQ(document.GetTitle(), QStringLiteral("Bridge.mpp"));
    EXPECT_FALSE(document.IsHoldingFile()) << "the template stays free for the next chart";
    // An index of -1 means that there is no such view. What remains is one view named Default and
    // no page layouts.
    EXPECT_EQ(document.GetViewList().FindView(u"Mine"), -1) << "the template's own views are not taken";
    EXPECT_EQ(document.GetViewList().GetCount(), 1);
    EXPECT_EQ(document.GetViewList().GetCurrentViewName(), QStringLiteral("Default"));
    EXPECT_EQ(document.GetPageLayouts().GetCount(), 0);
}

TEST_F(DocumentSeamTest, ADataSourceThatDoesNotOpenOpensNothing)
{
    WriteBytes(Path(QStringLiteral("tasks.txt")), "Name\tDuration\nBuild\t5d\n");
    // The text file exists and can be read, so the failure comes from the link alone. The link
    // must still have been asked for exactly this file.
    link.opens = false;
    CProjectDocument document;
    EXPECT_FALSE(document.OnOpenDocument(Path(QStringLiteral("tasks.txt"))));
    EXPECT_EQ(link.opened, QStringList{Path(QStringLiteral("tasks.txt"))});
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Unable to open file."));
    EXPECT_FALSE(document.IsHoldingFile());

    // Without a link installed the stand-in says why, and that is the one
    // message.
    const CServiceScope noLink(SetDocumentLink, nullptr);
    // The message of the first failure is still in the list and would spoil the count of one
    // below.
    ui.messages.clear();
    // The bare link prefix is opened in place of a file, which leads to the link without any data
    // file on disk.
    EXPECT_FALSE(document.OnOpenDocument(GetLinkPathPrefix()));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, MSProjectLinkUnavailableText());
}

// A chart that names a data source and holds its own tasks, the source out
// of reach: it opens detached from the source, scheduled from its tasks as
// a chart without a link is, and saves what it opens again as.
TEST_F(DocumentSeamTest, AChartWhoseDataSourceDoesNotOpenIsScheduledFromItsOwnTasks)
{
    const QByteArray chart =
        "<project><proj><calendar/><summary Start=\"2024-03-04T08:00\"/>"
        "<DataSource path=\"/nowhere/plan.txt\"/><tasks>"
        "<task ID=\"1\" UniqueID=\"1\" OutlineLevel=\"1\" Name=\"Survey\" Duration=\"2d\"/>"
        "<task ID=\"2\" UniqueID=\"2\" OutlineLevel=\"1\" Name=\"Pour\" Duration=\"1d\" "
        "UniqueIDPredecessors=\"1\"/></tasks></proj></project>";
    WriteBytes(Path(QStringLiteral("plan.vok")), chart);
    // The link refuses the source, so the two tasks written in the chart are all there is to
    // schedule from.
    link.opens = false;
    CProjectDocument document;
    ASSERT_TRUE(document.OnOpenDocument(Path(QStringLiteral("plan.vok")))) << ui.LastMessage().toStdString();
    EXPECT_EQ(link.opened, QStringList{QStringLiteral("/nowhere/plan.txt")});
    EXPECT_FALSE(document.IsLinked());
    EXPECT_TRUE(document.IsModified()) << "closing asks before the link is given up";
    const CProjectData& project = document.GetProject();
    // Three rows: the top task and the two tasks of the chart.
    ASSERT_EQ(project.GetTaskCount(), 3);
    // The project starts on Monday 4 March at 08:00. Survey takes two days, the 4th and the 5th,
    // and Pour follows it, so Pour fills the one working day of Wednesday the 6th, from 08:00 to
    // 17:00.
    EXPECT_EQ(project.GetTask(2)->GetDateRef(FieldId::Start), COleDateTime(2024, 3, 6, 8, 0));
    EXPECT_EQ(project.GetTask(2)->GetDateRef(FieldId::Finish), COleDateTime(2024, 3, 6, 17, 0));

    // The saved text is opened again from state.vok and saved once more. Equal bytes show that the
    // detached chart has settled: opening it changes nothing further.
    const QByteArray first = Saved(document);
    CProjectDocument reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(Path(QStringLiteral("state.vok"))));
    EXPECT_EQ(Saved(reopened), first);
}

TEST_F(DocumentSeamTest, ALinkedChartIsSavedWithoutItsTasks)
{
    CProjectDocument document;
    document.OnNewDocument();
    // A task is added on purpose, since the missing task list in the saved file would prove
    // nothing for a project without tasks.
    document.GetProject().AddTask(1, CTaskKey(1), 1);
    document.GetProject().SetLinkPath(QStringLiteral("C:\\plans\\Bridge.mpp"));
    ASSERT_TRUE(document.IsLinked());
    // A new document has no path yet, so the save takes the one offered here as the user's choice.
    app.saveChoice.path = Path(QStringLiteral("linked.vok"));
    ASSERT_TRUE(document.DoFileSave());
    const QByteArray saved = ReadBytes(app.saveChoice.path);
    EXPECT_TRUE(saved.contains("<DataSource path=\"C:\\plans\\Bridge.mpp\"/>"));
    EXPECT_FALSE(saved.contains("<tasks>"));

    // Reopened, the chart asks the link for its tasks.
    CProjectDocument reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(app.saveChoice.path));
    // The list holds a single entry, so it was the reopening that asked the link; making and
    // saving the first chart did not.
    EXPECT_EQ(link.opened, QStringList{QStringLiteral("C:\\plans\\Bridge.mpp")});
}

TEST_F(DocumentSeamTest, ALinkedChartOpensWithTheVersionAndDataFileTheOpenChose)
{
    CProjectDocument document;
    document.OnNewDocument();
    document.GetProject().SetLinkPath(QStringLiteral("C:\\plans\\Bridge.mpp"));
    document.GetProject().SetLinkVersionName(QStringLiteral("9.0"));
    document.GetProject().SetLinkActive(true); // the version is kept with a live link
    app.saveChoice.path = Path(QStringLiteral("linked.vok"));
    ASSERT_TRUE(document.DoFileSave());
    // Each case sets what the open is told and states the version, the data file and the modified
    // flag that must come out of it.
    struct Case
    {
        const char* name;
        QString pending;    // the version the open named
        QString nearest;    // the installed version nearest to the stored one
        bool anotherSource; // "Link to another datasource" ticked
        QString expectedVersion;
        QString expectedFile;
        bool modified;
    };
    // The stored version is 9.0. The nearest installed version, 11.0, replaces it, and a version
    // asked for, 12.0, goes before both. Another data file leaves the version alone. The chart
    // counts as modified whenever the result differs from what was saved, and only "as saved"
    // stays unmodified.
    const Case cases[] = {
        {"as saved", {}, {}, false, QStringLiteral("9.0"), QStringLiteral("C:\\plans\\Bridge.mpp"), false},
        {"the nearest installed",
         {},
         QStringLiteral("11.0"),
         false,
         QStringLiteral("11.0"),
         QStringLiteral("C:\\plans\\Bridge.mpp"),
         true},
        {"the one asked for", QStringLiteral("12.0"), QStringLiteral("11.0"), false, QStringLiteral("12.0"),
         QStringLiteral("C:\\plans\\Bridge.mpp"), true},
        {"another data file", {}, {}, true, QStringLiteral("9.0"), Path(QStringLiteral("other.mpp")), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every setting is assigned on each turn, also when it is empty, so that no case inherits
        // one from the case before.
        app.pendingLinkVersion = c.pending;
        link.nearestVersion = c.nearest;
        app.linkingToAnotherDatasource = c.anotherSource;
        app.browsedDataFile = c.anotherSource ? Path(QStringLiteral("other.mpp")) : QString();
        // The records of the fake link pile up over several opens, and the checks below expect
        // exactly one entry in each.
        link.opened.clear();
        link.pushedFields.clear();
        CProjectDocument reopened;
        // The reopened chart is never saved, so every case starts again from version 9.0 and
        // Bridge.mpp in the file.
        ASSERT_TRUE(reopened.OnOpenDocument(app.saveChoice.path));
        EXPECT_EQ(reopened.GetProject().GetLinkVersionName(), c.expectedVersion);
        EXPECT_EQ(link.opened, QStringList{c.expectedFile});
        EXPECT_EQ(reopened.IsModified(), c.modified);
        // The list has one entry per push, not per field, so a size of 1 means that all fields
        // went over in a single call.
        EXPECT_EQ(link.pushedFields.size(), 1u) << "the views' fields go to the link before it fetches";
    }
}

TEST_F(DocumentSeamTest, SaveAsMpxLeavesTheDocumentAsItWas)
{
    WriteBytes(Path(QStringLiteral("plan.vok")), kTemplate);
    CProjectDocument document;
    ASSERT_TRUE(document.OnOpenDocument(Path(QStringLiteral("plan.vok"))));
    document.SetPathName(Path(QStringLiteral("plan.vok")));
    // The flag is set by hand so that there is something to lose: an ordinary save clears it,
    // while writing an MPX file must not.
    document.SetModifiedFlag(true);
    app.saveChoice.path = Path(QStringLiteral("plan.mpx"));
    app.saveChoice.type = CDocumentApp::SaveType::Mpx;
    ui.messages.clear();
    // With no path given, the save takes path and type from the choice set above.
    EXPECT_TRUE(document.DoSave({}));
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    EXPECT_TRUE(ReadBytes(Path(QStringLiteral("plan.mpx"))).startsWith("MPX,Tessival,4.0,"));
    // Writing MPX makes a copy beside the chart. Path, title and the hold on the file all still
    // belong to plan.vok, and the changes still count as unsaved.
    EXPECT_EQ(document.GetPathName(), Path(QStringLiteral("plan.vok")));
    EXPECT_EQ(document.GetTitle(), QStringLiteral("plan.vok"));
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(document.HasChartFile());
    EXPECT_TRUE(document.IsHoldingFile());
}

TEST_F(DocumentSeamTest, AnMpxFileThatCannotBeWrittenSaysSo)
{
    WriteBytes(Path(QStringLiteral("plan.vok")), kTemplate);
    CProjectDocument document;
    ASSERT_TRUE(document.OnOpenDocument(Path(QStringLiteral("plan.vok"))));
    app.saveChoice.type = CDocumentApp::SaveType::Mpx;
    // The folder does not exist, so the file cannot be created. The save has to return false and
    // give one message that names the full path.
    app.saveChoice.path = Path(QStringLiteral("no-such-folder/plan.mpx"));
    ui.messages.clear();
    EXPECT_FALSE(document.DoSave({}));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("The MPX file \"") + app.saveChoice.path +
                                               QStringLiteral("\" could not be written: ")))
        << ui.LastMessage().toStdString();
    EXPECT_FALSE(QFile::exists(app.saveChoice.path));
}

TEST_F(DocumentSeamTest, ForwardersAnswerFromTheModelAndTheViewList)
{
    CProjectDocument document;
    document.OnNewDocument();
    // The project's reference is kept throughout: rows are changed through it and read back
    // through the document, to show that both see the same data.
    CProjectData& project = document.GetProject();
    project.AddTask(1, CTaskKey(1), 1);
    project.AddTask(2, CTaskKey(2), 2);
    project.SetCurrentRow(2);
    // Despite its name, the call answers with the current row, set to 2 just above, and not with
    // the first row.
    EXPECT_EQ(document.GetTopTaskIndex(), 2);
    EXPECT_EQ(document.GetRootTask(), project.GetTask(0));
    EXPECT_EQ(document.GetFirstTask(), project.GetTask(1));
    EXPECT_EQ(document.GetTask(2), project.GetTask(2));
    // The rows are 0 to 2, so 3 lies just past the end and gives a null pointer.
    EXPECT_EQ(document.GetTask(3), nullptr);
    // Row 1 has outline level 1 and row 2 has level 2, so row 2 is the first child of the first
    // task: 1.1.
    EXPECT_EQ(document.GetFieldValueText(2), QStringLiteral("1.1"));
    EXPECT_EQ(document.IsFieldLocked(2, FieldId::Duration, TaskKind::Summary),
              project.IsFieldReadOnly(2, FieldId::Duration, TaskKind::Summary));
    EXPECT_EQ(document.GetActiveViewName(), document.GetViewList().GetCurrentViewName());
    EXPECT_FALSE(document.GetActiveViewName().isEmpty());

    EXPECT_TRUE(document.RecalculateSchedule());
    project.SetLinkPath(QStringLiteral("C:\\plans\\Bridge.mpp"));
    EXPECT_FALSE(document.RecalculateSchedule()) << "a linked plan schedules its own tasks";
    // The link is taken away before the tasks are removed. Otherwise the refusal below could come
    // from the link and would say nothing about the empty project.
    project.SetLinkPath({});
    project.RemoveAllTasks();
    EXPECT_FALSE(document.RecalculateSchedule()) << "nothing to schedule";

    // Without tasks nothing is inserted; the top task is never deleted.
    document.SetModifiedFlag(false);
    ui.messages.clear();
    // With no current task the index can be negative, and std::max turns it into row 0. Here the
    // project has no rows at all, so the insertion is refused.
    EXPECT_FALSE(document.InsertTask(std::max(0, document.GetTopTaskIndex()), InsertRelation::Before));
    project.AddTask(0, CTaskKey(0), 0);
    project.SetCurrentRow(-1);
    // Row 0 is the top task and row 5 does not exist, which leaves nothing to delete. The call
    // returns false without a message, a change or an entry in the history.
    EXPECT_FALSE(document.DeleteTasks({0, 5}));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(project.GetTaskCount(), 1);
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(document.GetHistory().CanUndo());
    // With no task current, a new task goes under the top task.
    EXPECT_TRUE(document.InsertTask(std::max(0, document.GetTopTaskIndex()), InsertRelation::Before));
    // Although the relation is Before and the row is 0, the new task does not go in front of the
    // top task. It becomes row 1 at outline level 1.
    EXPECT_EQ(project.GetTaskCount(), 2);
    EXPECT_EQ(project.GetOutlineLevel(1), 1);
}

TEST_F(DocumentSeamTest, TheViewsFieldsGoToTheLinkOnlyWhileLinked)
{
    CProjectDocument document;
    document.OnNewDocument();
    // A new document has no link path, so nothing may reach the link, although its views do show
    // fields.
    document.PushViewFieldsToLink();
    EXPECT_TRUE(link.pushedFields.empty());

    document.GetProject().SetLinkPath(QStringLiteral("C:\\plans\\Bridge.mpp"));
    // A second view of another kind: some fields are shown by both.
    document.GetViewList().AddNewView(CViewList::TaskSheet);
    document.PushViewFieldsToLink();
    std::vector<int> shown;
    // The expected list is the combined one of all views, and the push must hand over the same
    // fields in the same order.
    document.GetViewList().CollectUsedFieldsOfAll(shown);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(link.pushedFields, std::vector<std::vector<int>>{shown});
    // With the fields, how many views show each: every view that shows the
    // field counts once, however often it shows it.
    ASSERT_EQ(link.pushedValues.size(), 1u);
    const CViewList& views = document.GetViewList();
    ASSERT_EQ(views.GetCount(), 2);
    std::vector<int> counts;
    // The expected counts are worked out afresh from each view's own fields. A field that one view
    // shows twice and the other once gives 2, not 3, because each view adds at most 1.
    for (const int field : shown) {
        int count = 0;
        for (int n = 0; n < views.GetCount(); ++n) {
            std::vector<int> own;
            views.GetAt(n)->CollectUsedFields(own);
            count += std::count(own.begin(), own.end(), field) > 0 ? 1 : 0;
        }
        counts.push_back(count);
    }
    // The counts are matched by position: entry n belongs to entry n of the pushed fields.
    EXPECT_EQ(link.pushedValues.front(), counts);
    // Both values have to occur, or the comparison above could pass with a constant: always 1 if
    // no field were shared, always 2 if the views showed the same fields.
    EXPECT_TRUE(std::find(counts.begin(), counts.end(), 2) != counts.end()) << "a field both views show";
    EXPECT_TRUE(std::find(counts.begin(), counts.end(), 1) != counts.end()) << "a field of one view";
}

// Without the link's coordinator a linked chart's typed value is the
// chart's alone and waits for the plan; a dependency text, which only the
// plan takes, is refused with the reason.
TEST_F(DocumentSeamTest, WithoutTheLinksCoordinatorATypedValueWaitsForThePlan)
{
    CProjectDocument document;
    CProjectData& project = document.GetProject();
    // The rows are built anew with keys 101 and 102, which differ from rows 1 and 2, so that
    // taking a row for a key would be noticed.
    project.RemoveAllTasks();
    project.AddTask(0, CTaskKey(0), 0);
    project.AddTask(1, CTaskKey(101), 1);
    project.AddTask(2, CTaskKey(102), 1);
    project.SetLinkPath(QStringLiteral("C:\\plans\\a.mpp"));

    // The edit names the task by its row, while the pending state below is asked for by its key.
    // The value shows in the chart at once and stays marked as waiting for the plan.
    EXPECT_EQ(document.StoreTaskField(1, FieldId::Text1, QStringLiteral("north")), FieldEditResult::Stored);
    EXPECT_EQ(project.FormatTaskFieldAt(1, FieldId::Text1, FieldStyle::Plain), QStringLiteral("north"));
    EXPECT_TRUE(project.HasPendingPlanFields(CTaskKey(101)));
    EXPECT_TRUE(project.TakeStoredPlanFields().empty()) << "nothing left for a later edit to send";

    CReadContext report;
    // This goes to the linked edits directly, with a report passed in. The reason for the refusal
    // lands in that report, so no message is shown to the user.
    EXPECT_EQ(LinkedEdits().SetField(project, 2, FieldId::Predecessors, QStringLiteral("1"), &report),
              FieldEditResult::Refused);
    ASSERT_EQ(report.Notices().size(), 1u);
    EXPECT_EQ(report.Notices().back().text, MSProjectLinkUnavailableText());
    // The refused text "1" would have made task 1 a predecessor of row 2, so the count shows that
    // no link was created on the way to the refusal.
    EXPECT_EQ(project.GetLinkCount(), 0);
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
