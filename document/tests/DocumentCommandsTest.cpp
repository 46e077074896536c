// The document's whole-chart commands: the look into chart, view and
// page-layout files, unlinking from a data source, handing the chart to
// the other edition, and the project-wide dialogs.
#include "document/CalendarAction.h"
#include "document/ProjectDialogs.h"
#include "document/ProjectDocument.h"
#include "document/ProjectFileInfo.h"
#include "document/tests/DocumentTestSupport.h"
#include "document/tests/FakeDocumentLink.h"
#include "model/fields/FieldIds.h"
#include "platform/InstalledService.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
#include "styles/ViewStyle.h"

#include <QFile>

namespace {

// Each row checks two separate answers: whether the bytes were recognised, and the text that
// Describe builds from them. The two can differ: a chart without a data source is recognised yet
// described by an empty text, while a file of another root, a cut-short file or an empty one gives
// false and an empty text as well.
TEST(ProjectFileInfo, DescribesChartsViewsAndPageLayouts)
{
    const struct
    {
        const char* name;
        QByteArray xml;
        // The result expected of ReadBytes. It depends on the root element and on the XML being
        // complete, not on whether there is anything to describe.
        bool recognised;
        // The whole expected text, with its parts joined by \r\n. A link with a type of "x" still
        // gets the "Using " line, with nothing after it, but a link with no type attribute gets no
        // second line.
        const char* description;
    } cases[] = {
        {"chart linked to a 2000 plan",
         R"(<project><proj><DataSource path="C:\plans\a.mpp" type="9.0" AutoRefresh="yes"/></proj>)"
         R"(<views><vok_view id="v"/></views></project>)",
         true, "Links to: C:\\plans\\a.mpp\r\nUsing Microsoft Project 2000"},
        {"Project 95", R"(<project><proj><DataSource path="b.mpp" type="4.1"/></proj></project>)", true,
         "Links to: b.mpp\r\nUsing Microsoft Project 4.1 (Project 95)"},
        {"Project 2003", R"(<project><proj><DataSource path="c.mpp" type="11.0"/></proj></project>)", true,
         "Links to: c.mpp\r\nUsing Microsoft Project 2003"},
        {"Project 2007", R"(<project><proj><DataSource path="d.mpp" type="12.0"/></proj></project>)", true,
         "Links to: d.mpp\r\nUsing Microsoft Project 2007"},
        {"unknown version", R"(<project><proj><DataSource path="e.txt" type="x"/></proj></project>)", true,
         "Links to: e.txt\r\nUsing "},
        {"link without a type", R"(<project><proj><DataSource path="f.txt"/></proj></project>)", true,
         "Links to: f.txt"},
        {"chart without a data source", R"(<project><proj><summary Name="Move"/></proj></project>)", true,
         ""},
        {"a data source among the views is not the chart's",
         R"(<project><views><DataSource path="g.mpp"/></views></project>)", true, ""},
        {"view file", R"(<vok_view id="Plan" description="Boxes by phase"/>)", true,
         "View Name: Plan\r\nBoxes by phase"},
        {"page layout", R"(<pageLayout id="Default" description="Border"><cell/></pageLayout>)", true,
         "Page Layout Name: Default\r\nBorder"},
        {"view file without a name", R"(<vok_view description="x"/>)", true, ""},
        {"another root", R"(<views><vok_view id="x"/></views>)", false, ""},
        {"cut short", R"(<project><proj><DataSource path="h.mpp" type="9.0"/></proj>)", false, ""},
        {"not XML", "VOK", false, ""},
        {"empty", "", false, ""},
    };
    for (const auto& row : cases) {
        // A new object for each row, so that what one row left behind cannot make the next one
        // pass.
        CProjectFileInfo info;
        EXPECT_EQ(info.ReadBytes(row.xml), row.recognised) << row.name;
        EXPECT_EQ(info.Describe(), QString::fromUtf8(row.description)) << row.name;
    }
}

// Reads one real file from disk and then fails on a second with the same object, which shows both
// the values taken from a chart and that a failed read leaves none of them.
TEST(ProjectFileInfo, ReadsTheLinkAndSummaryOfAChartFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.vok"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The adjacent literals join into one text without line breaks. The line break in Comments is
    // written as &#10; because an XML parser turns a plain one inside an attribute into a space;
    // it comes back as "c\nd" below.
    file.write(
        R"(<?xml version="1.0"?>)"
        R"(<project><proj><DataSource path="x.mpp" type="10.0" showOnlyVisible="yes" AutoRefresh="no"/>)"
        R"(<summary Name="Office move" Company="Quorvane" Manager="Ana" Subject="s" Author="a")"
        R"( Keywords="k" Title="Move" Comments="c&#10;d"/></proj></project>)");
    // Closed before the read, so that the buffered bytes are in the file when ReadFile looks at
    // it.
    file.close();
    CProjectFileInfo info;
    EXPECT_FALSE(info.ReadFile(QString()));
    ASSERT_TRUE(info.ReadFile(path));
    EXPECT_EQ(info.GetDataSourceType(), QStringLiteral("10.0"));
    EXPECT_TRUE(info.GetShowOnlyVisible());
    EXPECT_FALSE(info.GetAutoRefresh());
    EXPECT_EQ(info.GetSummary(u"Company"), QStringLiteral("Quorvane"));
    EXPECT_EQ(info.GetSummary(u"Comments"), QStringLiteral("c\nd"));
    // An attribute the summary does not have gives an empty text, not an error.
    EXPECT_EQ(info.GetSummary(u"Nothing"), QString());
    EXPECT_EQ(info.Describe(), QStringLiteral("Links to: x.mpp\r\nUsing Microsoft Project 2002"));
    // The same object is used on purpose: after the failure Describe must be empty, not still name
    // x.mpp.
    EXPECT_FALSE(info.ReadFile(folder.filePath(QStringLiteral("missing.vok"))));
    EXPECT_EQ(info.Describe(), QString()) << "nothing of the earlier file stays";
}

// Dialogs that answer OK and change the project, recording what they were given.
class CAnsweringDialogs : public CProjectDialogs
{
public:
    // This and the next two change nothing themselves, so a chart found modified after them was
    // marked by the document because of the returned value.
    bool EditFieldNames(CProjectDocument&) override { return ok; }
    bool EditBorderNames(CProjectDocument&) override { return ok; }
    bool EditRollups(CProjectDocument&) override { return ok; }
    // Makes Saturday (day 6, counted from Sunday as 0) a working day before it returns, even when
    // the answer is Cancel. The document therefore has to go by the result and not by whether the
    // calendar it passed in has changed.
    bool EditCalendar(CProjectDocument&, CCalendar& calendar) override
    {
        calendar.SetUsesNormalHours(6, true);
        return ok;
    }

    // The answer of every dialog here: true stands for OK, false for Cancel. Tests switch it
    // between calls.
    bool ok = true;
};

// Starts each test with an unlinked chart of two tasks, keys 101 and 102, below the row that a new
// chart already has, which is why the task count is 3 and not 2. The name edit goes through the
// document and so leaves one step in the history, which lets tests tell a history that was kept
// from one that was emptied.
class DocumentCommandsTest : public DocumentTest
{
protected:
    DocumentCommandsTest()
    {
        EXPECT_TRUE(document.OnNewDocument());
        CProjectData& project = document.GetProject();
        project.AddTask(1, CTaskKey(101), 1);
        project.AddTask(2, CTaskKey(102), 1);
        project.SetCurrentRow(1);
        EXPECT_TRUE(
            document.EditTaskField(document.GetTopTaskIndex(), FieldId::Name, QStringLiteral("Survey")));
    }
    // Sets the paths in the project directly, without running a link command, so no call is
    // counted in the fake link. The ampersand in the name matters to the menu text test.
    void Link()
    {
        document.GetProject().SetLinkPath(QStringLiteral("C:\\plans\\R&D.mpp"));
        document.GetProject().SetLinkedPlanPath(QStringLiteral("C:\\plans\\R&D.mpp"));
    }

    // The order of these members matters. They are destroyed in reverse, so both scopes end while
    // the fakes they were given still exist, and the document goes before the fakes too.
    CFakeDocumentLink link;
    CAnsweringDialogs dialogs;
    CProjectDocument document;
    CServiceScope<CDocumentLink> m_linkInstalled{SetDocumentLink, &link};
    CServiceScope<CProjectDialogs> m_dialogsInstalled{SetProjectDialogs, &dialogs};
};

// Walks through the three outcomes in turn: no link, where nothing is asked; the answer No; and
// the answer Yes, which drops the link and the undo history but keeps the tasks.
TEST_F(DocumentCommandsTest, UnlinkingAsksAndNoLeavesTheLinkAndTheHistory)
{
    EXPECT_EQ(document.GetUnlinkMenuText(), QStringLiteral("Unlink from Datasource"));
    EXPECT_FALSE(document.UnlinkFromDataSource()) << "nothing to unlink";
    EXPECT_TRUE(ui.messages.empty());

    Link();
    // In a menu a single & marks the access key, so the name's own & is doubled there. The
    // question in the message box below shows it once.
    EXPECT_EQ(document.GetUnlinkMenuText(), QStringLiteral("Unlink from R&&D.mpp"));
    ui.answers = {ID::NO};
    EXPECT_FALSE(document.UnlinkFromDataSource());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Are you sure you want to unlink from 'R&D.mpp' ?"));
    EXPECT_TRUE(ui.messages[0].type & MB::DEFBUTTON2) << "No is the default";
    EXPECT_TRUE(document.IsLinked());
    EXPECT_TRUE(document.GetHistory().CanUndo());

    ui.answers = {ID::YES};
    // Cleared first, because the edit in the fixture may have set it: only then does the check
    // below show that unlinking marks the chart as modified.
    document.SetModifiedFlag(false);
    EXPECT_TRUE(document.UnlinkFromDataSource());
    EXPECT_FALSE(document.IsLinked());
    EXPECT_FALSE(document.GetHistory().CanUndo());
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.GetProject().GetTaskCount(), 3) << "the chart keeps its tasks";
}

// Both commands are refused before there is a link. The count of 1 afterwards also shows that the
// refused refetch never reached the link service.
TEST_F(DocumentCommandsTest, FetchingAndRefetchingNeedALink)
{
    EXPECT_FALSE(document.FetchProjectInfo());
    EXPECT_FALSE(document.RefetchFromPlan());
    Link();
    EXPECT_TRUE(document.RefetchFromPlan());
    EXPECT_EQ(link.refetches, 1);
    EXPECT_TRUE(document.FetchProjectInfo());
}

// Resync of a chart that has no plan says so, and nothing about Microsoft
// Project's state.
TEST_F(DocumentCommandsTest, ResyncOfAChartWithoutAPlanSaysThereIsNone)
{
    EXPECT_FALSE(document.ResyncLink());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.LastMessage().contains(QStringLiteral("is not linked to a Microsoft Project plan")))
        << ui.LastMessage().toStdString();
}

TEST_F(DocumentCommandsTest, TheLinkCommandsSayWhenMicrosoftProjectIsNotThere)
{
    // Puts a null service in place of the fixture's fake for the rest of this test. The chart
    // itself is linked, so the failures below come from the absent service and not from an absent
    // link.
    const CServiceScope noLink(SetDocumentLink, nullptr);
    Link();
    EXPECT_FALSE(document.ResyncLink());
    EXPECT_FALSE(document.GotoProject());
    // One message for each of the two commands.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_TRUE(document.GetHistory().CanUndo()) << "nothing was done";
}

// Runs the three commands through member pointers, since they share one rule: the chart is marked
// as modified when the dialog returns true and left alone when it returns false.
TEST_F(DocumentCommandsTest, ProjectDialogsModifyTheChartOnlyOnOk)
{
    using Edit = bool (CProjectDocument::*)();
    const struct
    {
        const char* name;
        Edit edit;
    } cases[] = {
        {"Field Names", &CProjectDocument::EditFieldNames},
        {"Border Names", &CProjectDocument::EditBorderNames},
        {"Rollup", &CProjectDocument::EditRollups},
    };
    for (const auto& row : cases) {
        dialogs.ok = false;
        // Cancel is tried first from a cleared flag. As Cancel must leave the flag clear, the OK
        // that follows needs no second reset.
        document.SetModifiedFlag(false);
        EXPECT_FALSE((document.*row.edit)()) << row.name;
        EXPECT_FALSE(document.IsModified()) << row.name;
        dialogs.ok = true;
        EXPECT_TRUE((document.*row.edit)()) << row.name;
        EXPECT_TRUE(document.IsModified()) << row.name;
    }
}

TEST_F(DocumentCommandsTest, TheStandInSaysADialogIsNotThere)
{
    const CServiceScope noDialogs(SetProjectDialogs, nullptr);
    document.SetModifiedFlag(false);
    EXPECT_FALSE(document.EditRollups());
    EXPECT_FALSE(document.EditCalendar());
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("The Calendar dialog is not available in this version."));
    EXPECT_FALSE(document.IsModified());
}

// Follows one calendar edit through Cancel, OK, undo and a repeat that has no effect.
TEST_F(DocumentCommandsTest, ACalendarChangeIsOneUndoableStep)
{
    // The fixture's name edit is in the history already, so the count is compared with this value
    // and not with zero.
    const int before = document.GetHistory().GetCount();
    // The fake changes its calendar even on Cancel, so an unchanged count shows that the document
    // discarded that change.
    dialogs.ok = false;
    EXPECT_FALSE(document.EditCalendar());
    EXPECT_EQ(document.GetHistory().GetCount(), before);
    dialogs.ok = true;
    EXPECT_TRUE(document.EditCalendar());
    EXPECT_TRUE(document.GetProject().GetCalendar().UsesNormalHours(6));
    QString text;
    document.GetHistory().GetUndoText(text);
    EXPECT_EQ(text, QStringLiteral("Undo Calendar"));
    document.GetHistory().Undo();
    EXPECT_FALSE(document.GetProject().GetCalendar().UsesNormalHours(6));
    // The same calendar again changes nothing.
    EXPECT_TRUE(document.EditCalendar());
    // The dialog answers OK here, but the calendar it hands back equals the one the chart has, so
    // the command reports false.
    EXPECT_FALSE(document.EditCalendar()) << "Saturday works already";
}

// For a linked chart the edit and its undo both write a calendar to the plan and fetch the plan
// again. The last part covers a plan that refuses the calendar.
TEST_F(DocumentCommandsTest, ALinkedChartsCalendarGoesToItsPlanEitherWay)
{
    Link();
    // The plan does not work Fridays: the edit starts from its calendar.
    CCalendar plan;
    plan.SetUsesNormalHours(5, false);
    link.planCalendar = plan;
    // Kept as the value that undo must write back: Friday off and Saturday still off. The edit
    // writes Friday off and Saturday on.
    const CCalendar before = plan;
    ASSERT_TRUE(document.EditCalendar());
    ASSERT_EQ(link.calendarsWritten.size(), 1u);
    EXPECT_TRUE(link.calendarsWritten[0].UsesNormalHours(6));
    EXPECT_FALSE(link.calendarsWritten[0].UsesNormalHours(5)) << "the plan's Friday stays off";
    EXPECT_EQ(link.refetches, 1) << "the chart shows the dates the plan scheduled";
    document.GetHistory().Undo();
    ASSERT_EQ(link.calendarsWritten.size(), 2u);
    EXPECT_TRUE(link.calendarsWritten[1] == before);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();

    // A plan that does not take it: said so, the chart keeps its edit.
    link.takesCalendar = false;
    ASSERT_TRUE(document.EditCalendar());
    EXPECT_EQ(
        ui.LastMessage(),
        QStringLiteral("The calendar could not be given to the linked plan 'R&D.mpp'; the plan keeps its own "
                       "working time."));
    EXPECT_TRUE(document.GetProject().GetCalendar().UsesNormalHours(6));
    EXPECT_TRUE(document.GetHistory().CanUndo());
    // The first edit made one refetch and its undo the second; the refused edit added none.
    EXPECT_EQ(link.refetches, 2) << "nothing to fetch after a refusal";
}

// When a refetch detaches the chart from its plan, the tasks get new keys, and the differences
// that a view keeps per task must follow them or they would belong to the wrong task.
TEST_F(DocumentCommandsTest, ARefetchThatLeavesThePlanRenumbersWhatTheViewsKeepPerTask)
{
    Link();
    CViewStyle* view = document.GetViewList().GetAt(0);
    ASSERT_NE(view, nullptr);
    view->SetBuffer("<vok_diff>\n\t<treediff id=\"102\"/>\n</vok_diff>\n");
    // The two lists are paired by position: 101 becomes 1 and 102 becomes 2. The view's one
    // difference, kept for 102, must therefore end up under 2.
    link.detachOldKeys = {CTaskKey(101), CTaskKey(102)};
    link.detachNewKeys = {CTaskKey(1), CTaskKey(2)};
    ASSERT_TRUE(document.RefetchFromPlan());
    std::vector<CTaskKey> kept;
    document.GetViewList().CollectItemDiffKeysOfAll(kept);
    EXPECT_EQ(kept, std::vector<CTaskKey>{CTaskKey(2)});
    // The list of old keys is emptied once it has been applied, so the same renumbering cannot be
    // applied a second time.
    EXPECT_TRUE(document.GetProject().PlanLink().detachedOldKeys.empty()) << "renumbered once";
}

// The default is saved after the fixture made its own chart, so a second document is created to
// pick it up. The check between them shows that saving wrote no default calendar into the
// application's folder.
TEST_F(DocumentCommandsTest, ANewChartTakesTheUsersDefaultCalendar)
{
    CCalendar saturdays;
    saturdays.SetUsesNormalHours(6, true);
    ASSERT_TRUE(SaveUsersDefaultCalendar(saturdays));
    EXPECT_FALSE(QFile::exists(GetDefaultCalendarPath(app.appDirectory))) << "the program's folder stays";
    CProjectDocument fresh;
    ASSERT_TRUE(fresh.OnNewDocument());
    EXPECT_TRUE(fresh.GetProject().GetCalendar().UsesNormalHours(6));
}

// Saves the chart to a file and then edits it again, so the file holds the name "Survey" while the
// open document holds "Pack" and is modified.
class HandOverTest : public DocumentCommandsTest
{
protected:
    HandOverTest()
    {
        chart = Path(QStringLiteral("move.vok"));
        copy = Path(QStringLiteral("move.mrd"));
        // DoSave with an empty path takes its target from the save dialog, and this is the fake
        // dialog's answer.
        app.saveChoice.path = chart;
        EXPECT_TRUE(document.DoSave(QString()));
        EXPECT_TRUE(
            document.EditTaskField(document.GetTopTaskIndex(), FieldId::Name, QStringLiteral("Pack")));
    }
    // The chart's own file and the copy made for the other edition: same folder and base name,
    // different extension.
    QString chart, copy;
};

TEST_F(HandOverTest, TheCopyGoesBesideTheChartAndLeavesItModified)
{
    bool opened = false;
    // The check runs at the moment the copy is opened, so it shows that the file was already in
    // place by then, not merely at the end.
    app.shellOpens = [&](const QString& path) {
        opened = path == copy && QFile::exists(path);
        return true;
    };
    ASSERT_TRUE(document.IsModified());
    EXPECT_TRUE(document.HandOverToOtherEdition());
    EXPECT_TRUE(opened);
    // Writing the copy does not count as saving the chart: its changes are still unsaved and its
    // path is unchanged.
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.GetPathName(), chart);
    EXPECT_TRUE(ui.messages.empty());
}

// A file already at the copy's path belongs to somebody else. No must leave its bytes alone, and
// Yes allows it to be overwritten.
TEST_F(HandOverTest, AChartOfTheOtherEditionIsReplacedOnlyAfterAsking)
{
    QFile theirs(copy);
    ASSERT_TRUE(theirs.open(QIODevice::WriteOnly));
    theirs.write("their own chart");
    theirs.close();
    app.shellOpens = [](const QString&) { return false; };

    ui.answers = {ID::NO};
    EXPECT_FALSE(document.HandOverToOtherEdition());
    // The question is the only message: after No there is no attempt to open the file and so no
    // failure to report.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.LastMessage().endsWith(QStringLiteral("already exists.\nDo you want to replace it?")));
    QFile kept(copy);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("their own chart"));
    kept.close();

    // Replaced, the other edition does not open it: the file stays, as
    // the user agreed to have it replaced, and is not deleted.
    ui.answers = {ID::YES};
    EXPECT_FALSE(document.HandOverToOtherEdition());
    EXPECT_EQ(ui.LastMessage(), LoadResourceString(StringId::UnableToOpenInOtherEdition));
    EXPECT_TRUE(QFile::exists(copy));
}

// Unlike the test before, nothing stood at the copy's path, so when the other edition does not
// open it the new file is deleted again and the chart's own file stays.
TEST_F(HandOverTest, ACopyMadeForNothingIsRemoved)
{
    app.shellOpens = [](const QString&) { return false; };
    EXPECT_FALSE(document.HandOverToOtherEdition());
    // The mask keeps only the icon bits of the message type, so the buttons do not affect the
    // comparison.
    EXPECT_EQ(ui.messages.back().type & 0xF0u, MB::ICONERROR);
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_TRUE(QFile::exists(chart));
    EXPECT_TRUE(document.IsModified());
}

} // namespace
