/*
 * Drives the Custom page of the task sheet through its grid: typed values, chosen fields, colours,
 * locked rows and refetches over a link. Most tests go through OpenCustom, which stores the field
 * list, opens the sheet and hands it with its grid to a callback that ends it with accept or
 * reject. Two tests show no window and call InitWithFieldList, SetCustomText and CollectChanges in
 * that order to read the change record itself. Grid row 0 is the header, column 0 holds the field
 * and column 1 its value, so the first field of a list sits in row 1.
 */
#include "TaskInfoTestSupport.h"

#include "document/tests/FakeDocumentLink.h"
#include "grid/GridCtrl.h"
#include "model/fields/FieldTitles.h"
#include "platform/InstalledService.h"

namespace {

constexpr int kLease = 3; // "Sign the lease", 1 day, row 3

// Opens the sheet on the Custom page with the given rows; check runs on the shown page.
class CustomPageTest : public TaskInfoTest
{
protected:
    // The field list and the page are set before OpenOn, because the sheet takes both while it
    // opens. The result is that of OpenOn, which tests ending in accept assert as true and tests
    // ending in reject ignore.
    bool OpenCustom(int row, const std::vector<int>& fields,
                    const std::function<void(CTaskInfoSheet&, CGridCtrl&)>& check)
    {
        service.CustomFields() = fields;
        // The remembered page is shared by all sheets, so it is set on each call; otherwise the
        // sheet would open on whatever page an earlier one left.
        CTaskInfoSheet::RememberedPage() = 1;
        return OpenOn(row, [&check](CTaskInfoSheet& sheet) { check(sheet, sheet.CustomPage().GridCtrl()); });
    }
};

TEST_F(CustomPageTest, RowsShowTheTaskAndTypedValuesAreNormalisedOrRed)
{
    // Durations are held in whole minutes, which explains the more exact case: with a day of 480
    // minutes, 1.0417d is 500.016 minutes, taken as 500, and 500 / 480 shows as 1.042d.
    const struct
    {
        const char* name;
        int field;
        const char* typed;
        bool valid;
        const char* shown; // normalised text, or the message at OK
    } cases[] = {
        {"duration", FieldId::Duration1, "3 days", true, "3d"},
        {"bad duration", FieldId::Duration1, "abc", false, "Invalid Duration"},
        {"flag by letter", FieldId::Flag3, "y", true, "Yes"},
        {"bad flag", FieldId::Flag3, "maybe", false, "Invalid Flag value"},
        {"number", FieldId::Number1, "12.5  ", true, "12.5"},
        {"bad number", FieldId::Number1, "12 apples", false, "Invalid Number"},
        {"percent", FieldId::PercentComplete, "40", true, "40%"},
        {"percent above 100", FieldId::PercentComplete, "140", false, "Invalid Percentage"},
        {"cost", FieldId::Cost1, "12", true, "$12.00"},
        {"bad cost", FieldId::Cost1, "twelve", false, "Invalid Currency Value"},
        {"list", FieldId::ConstraintType, "must start on", true, "Must Start On"},
        {"bad list", FieldId::ConstraintType, "whenever", false, "The field value is invalid"},
        {"resource", FieldId::ResourceNames, "Nobody", false, "Invalid Resource Name"},
        {"dependency", FieldId::Predecessors, "99x", false, "Invalid Dependency"},
        // With the century it took, which the sheet records.
        {"date", FieldId::Date1, "9/12/24", true, "9/12/2024 8:00 AM"},
        {"duration more exact than shown", FieldId::Duration1, "1.0417d", true, "1.042d"},
        {"cost with four decimals", FieldId::Cost1, "12.3456", true, "$12.3456"},
        {"number with five decimals", FieldId::Number1, "1.23456", true, "1.23456"},
        {"bad date", FieldId::Date1, "32/32/24", false, "Invalid Date or Time"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that LastMessage cannot return the text of the case before.
        ui.messages.clear();
        QString shown;
        GridColour colour = 0;
        bool stayedOpen = false;
        // The name row stands above the row under test, which is therefore row 2. Its own text
        // shows that the sheet opened on the expected task.
        OpenCustom(kLease, {FieldId::Name, c.field}, [&](CTaskInfoSheet& sheet, CGridCtrl& grid) {
            EXPECT_EQ(grid.GetRowCount(), 3) << c.name;
            EXPECT_EQ(grid.GetItemText(1, 1), QStringLiteral("Sign the lease")) << c.name;
            grid.OnEditCell(2, 1, QString::fromUtf8(c.typed));
            // Text and colour are read before accept, since a bad value is marked as soon as it is
            // edited; the message comes later, at OK.
            shown = grid.GetItemText(2, 1);
            colour = grid.GetItemFgColour(2, 1);
            sheet.accept();
            stayedOpen = sheet.isVisible();
            // Closes the sheet when a refused OK has left it open; without this a bad value would
            // keep it on screen.
            sheet.reject();
        });
        if (c.valid) {
            EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.name;
            EXPECT_NE(colour, CTaskInfoCustomPage::kInvalidColour) << c.name;
            EXPECT_FALSE(stayedOpen) << c.name;
        } else {
            EXPECT_EQ(shown, QString::fromUtf8(c.typed)) << c.name << ": kept as typed";
            EXPECT_EQ(colour, CTaskInfoCustomPage::kInvalidColour) << c.name;
            EXPECT_TRUE(stayedOpen) << c.name;
            EXPECT_EQ(ui.LastMessage(), QString::fromUtf8(c.shown)) << c.name;
        }
    }
}

TEST_F(CustomPageTest, AValueTypedInTheListChangesTheTaskAndUndoes)
{
    ASSERT_TRUE(OpenCustom(kLease, {FieldId::Text1}, [](CTaskInfoSheet& sheet, CGridCtrl& grid) {
        grid.OnEditCell(1, 1, QStringLiteral("Legal"));
        sheet.accept();
    }));
    EXPECT_EQ(Text(kLease, FieldId::Text1), QStringLiteral("Legal"));
    // One step back is enough to empty the field again, as the lease has no Text1 of its own.
    document.GetHistory().Undo();
    EXPECT_EQ(Text(kLease, FieldId::Text1), QString());
}

TEST_F(CustomPageTest, ChosenRowsStayForTheNextSheetButNotAfterCancel)
{
    // Starts from an empty list, so the grid has nothing but its header and a row count of 1 means
    // no fields.
    ASSERT_TRUE(OpenCustom(kLease, {}, [](CTaskInfoSheet& sheet, CGridCtrl& grid) {
        // With the list empty, Remove and Insert do nothing; Add makes the first row.
        sheet.CustomPage().RemoveField();
        sheet.CustomPage().InsertField();
        EXPECT_EQ(grid.GetRowCount(), 1);
        sheet.CustomPage().AddField();
        ASSERT_EQ(grid.GetRowCount(), 2);
        EXPECT_GT(grid.GetRowHeight(1), 0) << "the first row takes a height of its own";
        EXPECT_EQ(grid.GetItemText(1, 1), QStringLiteral("3")) << "a new row shows the task's ID";
        // Editing column 0 chooses the field of the row by its title. The new row, which began as
        // the ID, becomes a Text2 row.
        grid.OnEditCell(1, 0, GetFieldTitle(nullptr, FieldId::Text2));
        sheet.accept();
    }));
    EXPECT_EQ(service.CustomFields(), std::vector<int>{FieldId::Text2});
    // Choosing rows changes the list kept by the service and not the task, so OK adds no undo
    // step.
    EXPECT_EQ(document.GetHistory().GetCount(), 0);

    // The page is set by hand here, because OpenCustom would overwrite the stored field list,
    // which is the very thing this half checks.
    CTaskInfoSheet::RememberedPage() = 1;
    OpenOn(kLease, [](CTaskInfoSheet& sheet) {
        CGridCtrl& grid = sheet.CustomPage().GridCtrl();
        ASSERT_EQ(grid.GetRowCount(), 2);
        EXPECT_EQ(grid.GetItemData(1, 0), FieldId::Text2);
        sheet.CustomPage().AddField();
        sheet.reject();
    });
    // The row added before Cancel is dropped: the stored list is written on OK and stays as the
    // first sheet left it.
    EXPECT_EQ(service.CustomFields(), std::vector<int>{FieldId::Text2});
}

// The field of a row is kept as the item data of its title cell. Finding it by title would be
// ambiguous here, as both rows read "Note", and an edit in row 2 could reach Text1.
TEST_F(CustomPageTest, RowsKeepTheirFieldWhenTitlesAreEqual)
{
    Project().FieldTitles().SetTitle(FieldId::Text1, QStringLiteral("Note"));
    Project().FieldTitles().SetTitle(FieldId::Text2, QStringLiteral("Note"));
    OpenCustom(kLease, {FieldId::Text1, FieldId::Text2}, [](CTaskInfoSheet& sheet, CGridCtrl& grid) {
        EXPECT_EQ(grid.GetItemText(1, 0), grid.GetItemText(2, 0));
        EXPECT_EQ(grid.GetItemData(1, 0), FieldId::Text1);
        EXPECT_EQ(grid.GetItemData(2, 0), FieldId::Text2);
        grid.OnEditCell(2, 1, QStringLiteral("second"));
        EXPECT_EQ(grid.GetItemText(1, 1), QString()) << "only the row of Text2 changes";
        sheet.reject();
    });
}

TEST_F(CustomPageTest, OneFieldInTwoRowsShowsOneTextAndIsRecordedOnce)
{
    SFieldChangeRecord record;
    OpenCustom(kLease, {FieldId::Text1, FieldId::Name, FieldId::Text1},
               [&](CTaskInfoSheet& sheet, CGridCtrl& grid) {
                   // Rows 1 and 3 show the same field, so an edit in row 3 must reach row 1 at
                   // once; two differing texts for one field would leave OK without a single value
                   // to record.
                   grid.OnEditCell(3, 1, QStringLiteral("Both"));
                   EXPECT_EQ(grid.GetItemText(1, 1), QStringLiteral("Both"));
                   // Adding a field another row shows copies its text and colour.
                   grid.OnEditCell(2, 1, QStringLiteral("Sign"));
                   // The list has three fields in rows 1 to 3, so the added row is row 4.
                   sheet.CustomPage().AddField();
                   grid.OnEditCell(4, 0, GetFieldTitle(nullptr, FieldId::Text1));
                   EXPECT_EQ(grid.GetItemText(4, 1), QStringLiteral("Both"));
                   sheet.accept();
               });
    EXPECT_EQ(Text(kLease, FieldId::Text1), QStringLiteral("Both"));
    EXPECT_EQ(Text(kLease, FieldId::Name), QStringLiteral("Sign"));
    // Name and Text1 were changed by the same OK, and a single Undo empties Text1 again.
    document.GetHistory().Undo();
    EXPECT_EQ(Text(kLease, FieldId::Text1), QString());
}

TEST_F(CustomPageTest, EditingPredecessorsLocksTheOtherDependencyRows)
{
    OpenCustom(kLease, {FieldId::Predecessors, FieldId::Successors},
               [](CTaskInfoSheet& sheet, CGridCtrl& grid) {
                   // The item state is a set of bits, so the read-only bit is masked out and
                   // tested alone.
                   EXPECT_FALSE(grid.GetItemState(2, 1) & GridCellReadOnly);
                   // Predecessors and successors describe the same links from two sides. Once one
                   // row is edited the other is locked and takes the read-only colour, while the
                   // edited row itself stays open for more typing.
                   grid.OnEditCell(1, 1, QStringLiteral("2FS+1d"));
                   EXPECT_TRUE(grid.GetItemState(2, 1) & GridCellReadOnly);
                   EXPECT_EQ(grid.GetItemFgColour(2, 1), CTaskInfoCustomPage::kReadOnlyColour);
                   EXPECT_FALSE(grid.GetItemState(1, 1) & GridCellReadOnly);
                   sheet.reject();
               });
}

TEST_F(CustomPageTest, RemovingTheOnlyRowLeavesNoFocusOnTheHeader)
{
    OpenCustom(kLease, {FieldId::Text1, FieldId::Text2}, [](CTaskInfoSheet& sheet, CGridCtrl& grid) {
        // Focus starts on the last row, so removing it has to move the focus up to row 1. After
        // the second removal just the header is left, and row 0 must not take the focus.
        grid.SetFocusCell(2, 1);
        sheet.CustomPage().RemoveField();
        EXPECT_EQ(grid.GetRowCount(), 2);
        EXPECT_EQ(grid.GetFocusCell(), CellId(1, 1)) << "the last row when the last was removed";
        sheet.CustomPage().RemoveField();
        EXPECT_EQ(grid.GetRowCount(), 1);
        EXPECT_FALSE(grid.GetFocusCell().row == 0) << "no focus on the header";
        sheet.reject();
    });
}

TEST_F(CustomPageTest, ClearingBothActualDatesOfAFinishedTaskUndoesItsProgress)
{
    Project().SetCurrentRow(kLease);
    // Finishing the task through the document fills in its actual dates, which the next assertion
    // confirms; with empty dates, clearing them below would be no change.
    ASSERT_TRUE(
        document.EditTaskField(document.GetTopTaskIndex(), FieldId::PercentComplete, QStringLiteral("100%")));
    ASSERT_FALSE(Text(kLease, FieldId::ActualStart).isEmpty());
    Project().SetCurrentRow(kLease);
    CTaskInfoSheet sheet(QStringLiteral("Task Information"));
    sheet.InitWithFieldList(Project(), kLease, {FieldId::ActualStart, FieldId::ActualFinish}, false);
    // SetCustomText counts fields from 0 without a header, so 0 is the actual start and 1 the
    // actual finish.
    sheet.SetCustomText(0, QString());
    sheet.SetCustomText(1, QString());
    SFieldChangeRecord record;
    std::vector<int> fields;
    sheet.CollectChanges(Project(), fields, record);
    // The two cleared dates come first, then what follows from them: progress falls from 100% to
    // 0%, the actual duration to 0d, and the remaining duration returns to the full 1d of the
    // task.
    const std::vector<int> expected = {FieldId::ActualStart, FieldId::ActualFinish, FieldId::PercentComplete,
                                       FieldId::ActualDuration, FieldId::RemainingDuration};
    ASSERT_EQ(record.fields, expected);
    EXPECT_EQ(record.newTexts, (QStringList{QString(), QString(), QStringLiteral("0%"), QStringLiteral("0d"),
                                            QStringLiteral("1d")}));
    EXPECT_EQ(record.oldTexts[2], QStringLiteral("100%"));
}

TEST_F(CustomPageTest, AnActualFinishBeforeTheStartGivesAZeroDurationAndOnePair)
{
    Project().SetCurrentRow(kLease);
    CTaskInfoSheet sheet(QStringLiteral("Task Information"));
    sheet.InitWithFieldList(Project(), kLease, {FieldId::ActualStart, FieldId::ActualFinish}, false);
    // The start is 9/12 and the finish 9/10, so the span would be negative. The duration is held
    // at 0d and both dates are recorded with the same text.
    sheet.SetCustomText(0, QStringLiteral("9/12/24 8:00 AM"));
    sheet.SetCustomText(1, QStringLiteral("9/10/24 5:00 PM"));
    SFieldChangeRecord record;
    std::vector<int> fields;
    sheet.CollectChanges(Project(), fields, record);
    ASSERT_GE(record.fields.size(), 3u);
    EXPECT_EQ(record.fields[0], FieldId::Duration);
    EXPECT_EQ(record.newTexts[0], QStringLiteral("0d"));
    // Fields and texts of a record run in parallel, so the position of a field is also the index
    // of its new text.
    const auto start =
        std::find(record.fields.begin(), record.fields.end(), FieldId::ActualStart) - record.fields.begin();
    const auto finish =
        std::find(record.fields.begin(), record.fields.end(), FieldId::ActualFinish) - record.fields.begin();
    ASSERT_LT(std::size_t(finish), record.fields.size());
    EXPECT_EQ(record.newTexts[start], record.newTexts[finish]) << "started and finished at the same time";
}

} // namespace

namespace {

TEST_F(CustomPageTest, ALinkedTaskIsFetchedAgainBeforeTheSheetShowsIt)
{
    CFakeDocumentLink link;
    // The scope installs the fake link for this test. It is declared after the fake and so ends
    // before it, which keeps the installed pointer from outliving its object.
    const CServiceScope linkScope(SetDocumentLink, &link);
    Project().SetLinkPath(QStringLiteral("::MSProject::"));
    OpenCustom(kLease, {FieldId::Text1, FieldId::Name}, [](CTaskInfoSheet& sheet, CGridCtrl& grid) {
        sheet.CustomPage().AddField();
        grid.OnEditCell(3, 0, GetFieldTitle(nullptr, FieldId::Text2));
        sheet.reject();
    });
    Project().SetLinkPath(QString());
    // Three fetches are expected: one on opening, one for the ID that an added row shows first,
    // and one for Text2 once it is chosen. Name is on a page as well as in the list, yet is asked
    // for once.
    ASSERT_EQ(link.refetchedTaskFields.size(), 3u);
    const std::vector<int>& all = link.refetchedTaskFields[0];
    EXPECT_NE(std::find(all.begin(), all.end(), FieldId::Name), all.end()) << "the pages' fields";
    EXPECT_EQ(all.back(), FieldId::Text1) << "then the list's own, once";
    EXPECT_EQ(std::count(all.begin(), all.end(), FieldId::Name), 1);
    EXPECT_EQ(link.refetchedTaskFields[1], std::vector<int>{FieldId::Id});
    EXPECT_EQ(link.refetchedTaskFields[2], std::vector<int>{FieldId::Text2});
}

} // namespace

namespace {

TEST_F(CustomPageTest, ValuesTypedInTheListShowOnTheGeneralPageAndBack)
{
    // The sheet must start on the General page, so the list and the page are set directly instead
    // of through OpenCustom, which opens page 1.
    CTaskInfoSheet::RememberedPage() = 0;
    service.CustomFields() = {FieldId::Duration, FieldId::Name};
    ASSERT_TRUE(OpenOn(kLease, [](CTaskInfoSheet& sheet) {
        CTaskInfoGeneralPage& general = sheet.GeneralPage();
        general.Edit(CTaskInfoGeneralPage::NameEdit)->setText(QStringLiteral("Sign it"));
        // Switching pages carries the values across: the name typed on the General page appears in
        // row 2 of the list, and a duration typed in the list comes back normalised, "2 days" as
        // "2d".
        ASSERT_TRUE(sheet.SetActivePage(1));
        CGridCtrl& grid = sheet.CustomPage().GridCtrl();
        EXPECT_EQ(grid.GetItemText(2, 1), QStringLiteral("Sign it"));
        grid.OnEditCell(1, 1, QStringLiteral("2 days"));
        ASSERT_TRUE(sheet.SetActivePage(0));
        EXPECT_EQ(general.Edit(CTaskInfoGeneralPage::DurationEdit)->text(), QStringLiteral("2d"));
        general.Edit(CTaskInfoGeneralPage::NameEdit)->setText(QStringLiteral("Sign the lease at last"));
        ASSERT_TRUE(sheet.SetActivePage(1));
        EXPECT_EQ(grid.GetItemText(2, 1), QStringLiteral("Sign the lease at last"));
        sheet.accept();
    }));
    EXPECT_EQ(Text(kLease, FieldId::Duration), QStringLiteral("2d"));
    EXPECT_EQ(Text(kLease, FieldId::Name), QStringLiteral("Sign the lease at last"));
}

} // namespace
