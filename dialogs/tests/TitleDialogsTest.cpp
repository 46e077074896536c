// Field Names, Border Names and Rollup on the sample chart: what the
// widgets show, what their buttons do, and what reaches the project and the
// application's defaults.
#include "dialogs/project/TitleDialogs.h"
#include "dialogs/project/RollupDialog.h"
#include "document/DocumentLink.h"
#include "document/tests/FakeDocumentLink.h"
#include "grid/GridCtrl.h"
#include "model/fields/BoxStyles.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldTitles.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectLocale.h"
#include "platform/InstalledService.h"
#include "platform/LocaleInfo.h"
#include "platform/SettingScope.h"
#include "samples/SampleCharts.h"

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// The default titles belong to the application and not to a project, so they are cleared before
// and after each test; otherwise a title set by one test would show up in the next. Members are
// built in the order they are declared: the locale, the scope that refers to it, the empty rollup
// defaults, and last the project, which therefore starts under all of them and is destroyed first.
class TitleDialogsTest : public ::testing::Test
{
protected:
    TitleDialogsTest() : m_locale(CFixedLocaleInfo::UsEnglish()), m_scope(m_locale)
    {
        BuildSampleProject(project);
        ClearDefaultFieldTitles();
        ClearDefaultColumnTitles();
    }
    ~TitleDialogsTest() override
    {
        ClearDefaultFieldTitles();
        ClearDefaultColumnTitles();
    }

    CFixedLocaleInfo m_locale;
    CScopedLocaleInfo m_scope;
    CSettingScope<CProjectData::SRollupDefaults> m_rollupDefaults{CProjectData::SetDefaultRollups, {}};
    CProjectData project;
};

TEST_F(TitleDialogsTest, FieldNamesShowsEveryFieldAndStoresOnlyTheTitlesLeft)
{
    project.FieldTitles().SetTitle(FieldId::Text1, QStringLiteral("Supplier"));
    CFieldNamesDlg dialog(project);
    dialog.show();
    CGridCtrl& grid = dialog.GridCtrl();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Field Names"));
    EXPECT_EQ(grid.GetItemText(0, 0), QStringLiteral("Field"));
    EXPECT_EQ(grid.GetItemText(0, 1), QStringLiteral("Title"));
    EXPECT_EQ(dialog.RowOf(FieldRange::Blank), -1) << "no title for no field";
    // RowOf counts the title rows from 0, while row 0 of the grid is its header, so the direct
    // grid calls below add 1: title row 5 is grid row 6.
    const int text1 = dialog.RowOf(FieldId::Text1);
    ASSERT_GE(text1, 0);
    EXPECT_EQ(dialog.NameAt(text1), QStringLiteral("Text1"));
    EXPECT_EQ(dialog.TitleAt(text1), QStringLiteral("Supplier"));
    EXPECT_FALSE(grid.IsCellEditable(text1 + 1, 0)) << "the names stay";
    EXPECT_TRUE(grid.IsCellEditable(text1 + 1, 1));
    // The project's own fields are named in blue, the tasks' in the default colour.
    EXPECT_EQ(grid.GetItemFgColour(dialog.RowOf(FieldId::ProjectStart) + 1, 0), 0xFF0000u);
    // The value is blue because these colours keep red in the lowest byte and blue in the third,
    // the reverse of the usual RGB notation.
    EXPECT_NE(grid.GetItemFgColour(text1 + 1, 0), 0xFF0000u);
    // One pixel of slack is allowed between the two columns and the client width.
    EXPECT_GE(grid.GetColumnWidth(0) + grid.GetColumnWidth(1), grid.ClientRect().width() - 1)
        << "the titles fill the width";

    // Text1 loses its title and Text2 gains one, so exactly one title may be left after saving; an
    // emptied row must not be stored as an empty title.
    dialog.SetTitleAt(text1, QString());
    dialog.SetTitleAt(dialog.RowOf(FieldId::Text2), QStringLiteral("Crate"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    dialog.SaveTitles();
    EXPECT_EQ(project.FieldTitles().GetTitleCount(), 1);
    EXPECT_EQ(project.FieldTitles().GetTitle(FieldId::Text2), QStringLiteral("Crate"));
    EXPECT_EQ(GetFieldTitle(&project.FieldTitles(), FieldId::Text1), QStringLiteral("Text1"))
        << "a cleared title shows the field's name again";
}

TEST_F(TitleDialogsTest, ResetClearAllAndSetAsDefaultWorkOnTheApplicationsDefaults)
{
    // The default and the project's title sit on different fields on purpose: Reset then has to
    // fill the Text1 row and also empty the Text2 row.
    SetDefaultFieldTitle(FieldId::Text1, QStringLiteral("Vendor"));
    project.FieldTitles().SetTitle(FieldId::Text2, QStringLiteral("Crate"));
    CFieldNamesDlg fields(project);
    fields.show();
    const int text1 = fields.RowOf(FieldId::Text1);
    const int text2 = fields.RowOf(FieldId::Text2);
    fields.OnReset();
    EXPECT_EQ(fields.TitleAt(text1), QStringLiteral("Vendor"));
    EXPECT_EQ(fields.TitleAt(text2), QString()) << "Reset shows the defaults, and only them";
    fields.SetTitleAt(text2, QStringLiteral("Box"));
    // Takes the rows as they stand, the default brought back by Reset and the newly typed one,
    // hence two defaults.
    fields.OnSetAsDefault();
    EXPECT_EQ(GetDefaultFieldTitle(FieldId::Text1), QStringLiteral("Vendor"));
    EXPECT_EQ(GetDefaultFieldTitle(FieldId::Text2), QStringLiteral("Box"));
    EXPECT_EQ(DefaultFieldTitles().GetTitleCount(), 2);
    fields.OnClearAll();
    for (const int row : {text1, text2})
        EXPECT_EQ(fields.TitleAt(row), QString());
    // Storing empty rows has to remove the two earlier defaults, not just skip the fields without
    // a title.
    fields.OnSetAsDefault();
    EXPECT_EQ(DefaultFieldTitles().GetTitleCount(), 0) << "no titles, no defaults";
    // SaveTitles is not called after reject, so the project must still hold the title it had
    // before the dialog opened, whatever the buttons did to the rows.
    fields.reject();
    EXPECT_EQ(project.FieldTitles().GetTitle(FieldId::Text2), QStringLiteral("Crate"))
        << "Cancel stores nothing";

    CBorderNamesDlg borders(project);
    borders.show();
    // Border rows are numbered by box style, so the style itself serves as the row and no RowOf is
    // needed.
    borders.SetTitleAt(BoxStyle::CriticalSummary, QStringLiteral("Late phase"));
    borders.OnSetAsDefault();
    EXPECT_EQ(GetDefaultColumnTitle(BoxStyle::CriticalSummary), QStringLiteral("Late phase"));
    // Clear All empties the rows but leaves the defaults alone, which is why Reset can bring the
    // title back.
    borders.OnClearAll();
    borders.OnReset();
    EXPECT_EQ(borders.TitleAt(BoxStyle::CriticalSummary), QStringLiteral("Late phase"));
}

TEST_F(TitleDialogsTest, BorderNamesListsTheBoxStylesAndAFlagStyleTitlesItsFlag)
{
    CBorderNamesDlg dialog(project);
    dialog.show();
    ASSERT_EQ(dialog.RowCount(), BoxStyle::kCount);
    EXPECT_EQ(dialog.GridCtrl().GetItemText(0, 0), QStringLiteral("Border"));
    EXPECT_EQ(dialog.NameAt(0), QStringLiteral("Critical Task"));
    // The title of a flag style is looked up under the field id of its flag, while that of style 0
    // is looked up by column number.
    const int flagStyle = BoxStyle::FirstFlag;
    dialog.SetTitleAt(0, QStringLiteral("On the critical path"));
    dialog.SetTitleAt(flagStyle, QStringLiteral("Ordered"));
    dialog.accept();
    dialog.SaveTitles();
    EXPECT_EQ(project.FieldTitles().GetColumnDisplayTitle(0), QStringLiteral("On the critical path"));
    EXPECT_EQ(project.FieldTitles().GetTitle(BoxStyle::FlagFieldOf(flagStyle)), QStringLiteral("Ordered"));
}

// A linked plan is given the chart's field titles once they are stored.
class TitlesToPlanLink : public CFakeDocumentLink
{
public:
    // Appends one entry per call, so the list shows both how often titles were written and what
    // the project held at each moment. An empty list proves that no write took place.
    bool WriteFieldTitlesToPlan(const CProjectData& project) override
    {
        written.append(project.FieldTitles().GetTitle(FieldId::Text1));
        return true;
    }
    QStringList written;
};

TEST_F(TitleDialogsTest, ALinkedPlanTakesTheStoredTitles)
{
    TitlesToPlanLink link;
    // The link is declared first, so it is still alive when this scope ends.
    const CServiceScope linkScope(SetDocumentLink, &link);
    CFieldNamesDlg unlinked(project);
    unlinked.show();
    unlinked.accept();
    unlinked.SaveTitles();
    EXPECT_TRUE(link.written.isEmpty()) << "a chart without a plan writes to none";
    // The link path is the only thing changed since the first dialog, so it decides whether the
    // titles are written to a plan.
    project.SetLinkPath(QStringLiteral("::MSProject::"));
    CFieldNamesDlg fields(project);
    fields.show();
    fields.SetTitleAt(fields.RowOf(FieldId::Text1), QStringLiteral("Supplier"));
    fields.accept();
    fields.SaveTitles();
    // Saving border names writes the field titles as well, even with no border changed, which
    // accounts for the second Supplier.
    CBorderNamesDlg borders(project);
    borders.show();
    borders.accept();
    borders.SaveTitles();
    EXPECT_EQ(link.written, (QStringList{QStringLiteral("Supplier"), QStringLiteral("Supplier")}));
}

// --- Rollup ---

class RollupDialogTest : public TitleDialogsTest
{
protected:
    // Finds a field by its kind, so the tests do not depend on the order of the fields. The result
    // is an index into Fields() and also the line in the list; -1 means there is no such field,
    // and callers must rule that out before using it as an index.
    static int FirstField(const CRollupDlg& dialog, bool date)
    {
        for (std::size_t i = 0; i < dialog.Fields().size(); ++i)
            if (dialog.Fields()[i].date == date)
                return static_cast<int>(i);
        return -1;
    }
};

TEST_F(RollupDialogTest, ListsTheSummableFieldsWithTheirTitlesAndChoices)
{
    project.FieldTitles().SetTitle(FieldId::Cost1, QStringLiteral("Budget"));
    // Any mode but None makes the line start out checked.
    project.SetFieldRollup(FieldId::Cost1, RollupMode::LargestOrFirst);
    CRollupDlg dialog(project);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rollup"));
    // Lines and Fields() correspond one to one, so a single index can be used for both.
    ASSERT_EQ(dialog.List()->count(), static_cast<int>(dialog.Fields().size()));
    for (const CRollupDlg::SField& field : dialog.Fields())
        EXPECT_TRUE(GetFieldTable().IsSummableField(field.id)) << field.id;
    EXPECT_EQ(dialog.RowOf(FieldId::Name), -1);
    const int cost1 = dialog.RowOf(FieldId::Cost1);
    ASSERT_GE(cost1, 0);
    EXPECT_EQ(dialog.List()->item(cost1)->text(), QStringLiteral("  Budget"));
    EXPECT_EQ(dialog.List()->item(cost1)->checkState(), Qt::Checked);
    EXPECT_EQ(dialog.List()->currentRow(), 0) << "the first line is selected";
    // The option buttons show the selected line only, so the line has to be selected before they
    // are read.
    dialog.SelectRow(cost1);
    EXPECT_TRUE(dialog.OptionButton(RollupMode::LargestOrFirst)->isChecked());
    EXPECT_EQ(dialog.OptionButton(RollupMode::SumOrEarliest)->text(), QStringLiteral("Sum"));
}

TEST_F(RollupDialogTest, ChecksAndChoicesFollowEachOther)
{
    CRollupDlg dialog(project);
    dialog.show();
    const int date = FirstField(dialog, true);
    const int number = FirstField(dialog, false);
    ASSERT_GE(date, 0);
    ASSERT_GE(number, 0);

    // Checking a date field's line makes it roll up to its earliest date.
    dialog.SelectRow(date);
    // One mode has two meanings, depending on the field: SumOrEarliest reads Earliest on a date
    // line and Sum on a number line. The button texts must therefore change with the selection.
    EXPECT_EQ(dialog.OptionButton(RollupMode::SumOrEarliest)->text(), QStringLiteral("Earliest"));
    EXPECT_EQ(dialog.OptionButton(RollupMode::SmallestOrLatest)->text(), QStringLiteral("Latest"));
    // isHidden tells whether the button itself was hidden, whereas isVisible would also depend on
    // its parents.
    EXPECT_TRUE(dialog.OptionButton(RollupMode::LargestOrFirst)->isHidden());
    dialog.List()->item(date)->setCheckState(Qt::Checked);
    EXPECT_EQ(dialog.Fields()[static_cast<std::size_t>(date)].option, RollupMode::SumOrEarliest);
    EXPECT_TRUE(dialog.OptionButton(RollupMode::SumOrEarliest)->isChecked());
    // click emits clicked as a user's press does; setChecked would not.
    dialog.OptionButton(RollupMode::SmallestOrLatest)->click();
    EXPECT_EQ(dialog.Fields()[static_cast<std::size_t>(date)].option, RollupMode::SmallestOrLatest);

    dialog.SelectRow(number);
    EXPECT_FALSE(dialog.OptionButton(RollupMode::LargestOrFirst)->isHidden());
    EXPECT_EQ(dialog.OptionButton(RollupMode::SmallestOrLatest)->text(), QStringLiteral("Smallest"));
    dialog.OptionButton(RollupMode::LargestOrFirst)->click();
    EXPECT_EQ(dialog.List()->item(number)->checkState(), Qt::Checked) << "a kind of rollup checks the line";
    dialog.OptionButton(RollupMode::None)->click();
    EXPECT_EQ(dialog.List()->item(number)->checkState(), Qt::Unchecked);
    // Leaves the number field on a mode other than the date field's, so that the checks after
    // saving can tell the two apart.
    dialog.OptionButton(RollupMode::SumOrEarliest)->click();

    dialog.accept();
    dialog.SaveRollups(project);
    // The date field was not touched after the selection moved to the number line, so finding its
    // mode here shows that choices are kept per field.
    const int dateId = dialog.Fields()[static_cast<std::size_t>(date)].id;
    const int numberId = dialog.Fields()[static_cast<std::size_t>(number)].id;
    EXPECT_EQ(project.GetFieldRollup(dateId), RollupMode::SmallestOrLatest);
    EXPECT_EQ(project.GetFieldRollup(numberId), RollupMode::SumOrEarliest);

    // "Set as Default": the next new chart starts with these.
    dialog.OnSetAsDefault();
    EXPECT_TRUE(dialog.DefaultsWereSet());
    // Built only now, because a chart takes its rollups from the defaults when it is constructed.
    const CProjectData fresh;
    EXPECT_EQ(fresh.GetFieldRollup(dateId), RollupMode::SmallestOrLatest);
    EXPECT_EQ(fresh.GetFieldRollup(numberId), RollupMode::SumOrEarliest);
}

} // namespace
