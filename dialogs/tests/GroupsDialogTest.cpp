// Groups and Group By on the sample chart: the group list, the heading
// levels with their mixed values, the refusals of Group By, and what the
// dialog writes back into a group style.
#include "dialogs/format/GroupsDialog.h"
#include "dialogs/boxlayout/MarginsDialog.h"
#include "dialogs/commands/CommandDialogs.h"
#include "dialogs/controls/ColorPicker.h"
#include "dialogs/controls/FontCombos.h"
#include "dialogs/controls/LinePicker.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "model/project/TaskFieldValues.h"
#include "platform/InstalledService.h"
#include "platform/LocaleInfo.h"
#include "platform/UiServices.h"
#include "samples/SampleCharts.h"
#include "styles/NetworkGroupNode.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Holds everything a CGroupsDlg is built from: the project, the group style and a node list that
// starts empty. Tests change the style first and construct the dialog afterwards.
class GroupsDialogTest : public ::testing::Test
{
protected:
    // m_scope uses m_locale, so the order in which the two members are declared matters, not only
    // the order written here.
    GroupsDialogTest() : m_locale(CFixedLocaleInfo::UsEnglish()), m_scope(m_locale)
    {
        BuildSampleProject(project);
        project.GetTask(0)->SetText(FieldId::Name, QStringLiteral("Office Move")); // as the document names it
        // Groups are switched on from the start; StoreSettings is later expected to hand this 1
        // on, and to turn it into 0 after "No Groups".
        style.SetValue(CGroupStyle::Show, 1);
    }
    // Call it before the dialog is built from the style, otherwise the dialog starts with outline
    // groups.
    void GroupByResourceNames()
    {
        style.SetValue(CGroupStyle::GroupBy, CGroupStyle::ByFields);
        style.SetValue(CGroupStyle::Field0, FieldId::ResourceNames);
    }
    // The texts are taken with their leading spaces, because those spaces are how the list shows
    // nesting.
    static QStringList Lines(const CGroupsDlg& dialog)
    {
        QStringList lines;
        for (int i = 0; i < dialog.GroupList()->count(); ++i)
            lines.append(dialog.GroupList()->item(i)->text());
        return lines;
    }
    // Gives the row of the first exact match, or -1 if there is none. Leading spaces count, so an
    // indented group has to be asked for with its four spaces.
    static int LineOf(const CGroupsDlg& dialog, const QString& text)
    {
        const QList<QListWidgetItem*> found = dialog.GroupList()->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? -1 : dialog.GroupList()->row(found.first());
    }

    CFixedLocaleInfo m_locale;
    CScopedLocaleInfo m_scope;
    CRecordingUiServices ui;
    CProjectData project;
    CGroupStyle style;
    CNetworkGroupList nodes;
};

TEST_F(GroupsDialogTest, OutlineGroupsListThePhasesIndentedAndAClearedLineHidesItsGroup)
{
    // The node list passed in is empty, so the four lines expected below are built from the
    // project's outline.
    CGroupsDlg dialog(project, style, nodes);
    dialog.show();
    EXPECT_EQ(dialog.Description()->text(), QStringLiteral(" Outline levels"));
    EXPECT_EQ(Lines(dialog), (QStringList{QStringLiteral("Office Move"), QStringLiteral("    Planning"),
                                          QStringLiteral("    Preparation"), QStringLiteral("    Move")}));
    EXPECT_FALSE(dialog.MoveUp()->isEnabled()) << "outline groups keep the outline's order";
    dialog.GroupList()->setCurrentRow(2);
    // Row 2 has another phase right above it, so the button is off because of the outline grouping
    // and not because of the row.
    EXPECT_FALSE(dialog.MoveUp()->isEnabled());
    dialog.GroupList()->item(2)->setCheckState(Qt::Unchecked);
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const CNetworkGroupList& result = dialog.Nodes();
    // The nodes are indexed next, so a wrong count has to stop the test here.
    ASSERT_EQ(result.size(), 4u);
    // Nodes follow the order of the rows: row 2, "Preparation", is hidden, while its neighbour in
    // row 1 stays visible.
    EXPECT_TRUE(result[2]->hidden);
    EXPECT_FALSE(result[1]->hidden);
}

TEST_F(GroupsDialogTest, MilestonesGetTheirOwnGroupWhenChecked)
{
    CGroupsDlg dialog(project, style, nodes);
    dialog.show();
    // The list is rebuilt by the click itself, without closing the dialog. The new group is
    // indented by four spaces like the phases.
    qobject_cast<QCheckBox*>(dialog.Control(CGroupsDlg::MilestonesCheck))->click();
    EXPECT_TRUE(dialog.m_milestones);
    EXPECT_GE(LineOf(dialog, QStringLiteral("    Milestones")), 0);
}

TEST_F(GroupsDialogTest, FieldGroupsMoveWithinTheirLevelAndKeepTheirChecks)
{
    GroupByResourceNames();
    CGroupsDlg dialog(project, style, nodes);
    dialog.show();
    EXPECT_EQ(dialog.Description()->text(), QStringLiteral(" Resource Names"));
    const QStringList before = Lines(dialog);
    // The first two lines are swapped and compared by index below, so the list has to hold at
    // least that many.
    ASSERT_GE(before.size(), 3);
    EXPECT_TRUE(before.contains(QStringLiteral("none"))) << "the tasks without a resource, by the label";
    dialog.GroupList()->setCurrentRow(0);
    EXPECT_FALSE(dialog.MoveUp()->isEnabled());
    EXPECT_TRUE(dialog.MoveDown()->isEnabled());
    // Row 0 is cleared before it moves, so the test can see that the check travels with the group
    // instead of staying in the row.
    dialog.GroupList()->item(0)->setCheckState(Qt::Unchecked);
    dialog.MoveDown()->click();
    const QStringList after = Lines(dialog);
    EXPECT_EQ(after[0], before[1]);
    EXPECT_EQ(after[1], before[0]);
    EXPECT_EQ(dialog.GroupList()->currentRow(), 1) << "the moved group stays selected";
    EXPECT_EQ(dialog.GroupList()->item(1)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(dialog.MoveUp()->isEnabled());
    dialog.accept();
    // The hidden flag has to follow the moved group too: the cleared group was in row 0 and is now
    // node 1.
    EXPECT_TRUE(dialog.NodeAt(1)->hidden);
}

TEST_F(GroupsDialogTest, ChangeRegroupsByTheFieldsGroupByGives)
{
    // Takes the place of running the dialog modally: it shows Group By, makes the choices and
    // accepts, so OnChange gets its result without waiting for a user.
    CommandDialogRunner runner = [](CDataDialog& shown) {
        auto* groupBy = dynamic_cast<CGroupByDialog*>(&shown);
        // Any other dialog is turned down. The cast to int is needed because a lambda's return
        // statements must agree on one type, and result() returns int.
        if (groupBy == nullptr)
            return int(QDialog::Rejected);
        groupBy->show();
        // The style was given no grouping mode, so Group By opens on outline grouping.
        EXPECT_TRUE(groupBy->ModeButton(CGroupStyle::ByOutline)->isChecked());
        // The entry is looked up by field id, so the test does not depend on the order of the
        // combo's entries.
        groupBy->FieldCombo(0)->setCurrentIndex(groupBy->FieldCombo(0)->findData(FieldId::ResourceGroup));
        EXPECT_TRUE(groupBy->ModeButton(CGroupStyle::ByFields)->isChecked())
            << "a field chooses field grouping";
        // This label names the group of tasks that have no value in the field; it comes back below
        // as a list line and as the stored null name.
        groupBy->LabelEdit(0)->setText(QStringLiteral("(no group)"));
        groupBy->accept();
        return groupBy->result();
    };
    // The runner is passed by address, so it has to be declared before the scope and outlive it.
    CServiceScope<CommandDialogRunner> running(SetCommandDialogRunner, &runner);
    CGroupsDlg dialog(project, style, nodes);
    dialog.show();
    dialog.OnChange();
    EXPECT_EQ(dialog.m_mode, CGroupStyle::ByFields);
    EXPECT_EQ(dialog.Description()->text(), QStringLiteral(" Resource Group"));
    EXPECT_GE(LineOf(dialog, QStringLiteral("Services")), 0);
    EXPECT_GE(LineOf(dialog, QStringLiteral("(no group)")), 0);
    dialog.accept();
    // A fresh style, so the values checked afterwards can only have come from StoreSettings.
    CGroupStyle stored;
    dialog.StoreSettings(stored);
    EXPECT_EQ(stored.Value(CGroupStyle::GroupBy), CGroupStyle::ByFields);
    EXPECT_EQ(stored.GetField(0), FieldId::ResourceGroup);
    EXPECT_EQ(stored.GetNullName(0), QStringLiteral("(no group)"));
}

TEST_F(GroupsDialogTest, GroupByRefusesGroupingsThatMakeNoSense)
{
    constexpr int none = FieldRange::Blank;
    // Position matters in these rules: Resource Group is accepted before Resource Names but
    // refused anywhere after it or after the initials. Blanks count as a repeat only when the
    // first field is blank as well: three blanks are refused, one field followed by two blanks is
    // accepted.
    const struct
    {
        const char* name;
        std::array<int, 3> fields;
        const char* message; // empty: accepted
    } cases[] = {
        {"one field", {FieldId::ResourceNames, none, none}, ""},
        {"three fields", {FieldId::Text1, FieldId::ResourceNames, FieldId::Text2}, ""},
        {"third without second",
         {FieldId::Text1, none, FieldId::Text2},
         "You cannot choose a third field to group by unless you also choose a second field."},
        {"no field at all", {none, none, none}, "You cannot group by the same field twice."},
        {"first twice", {FieldId::Text1, FieldId::Text1, none}, "You cannot group by the same field twice."},
        {"names and initials",
         {FieldId::ResourceNames, FieldId::ResourceInitials, none},
         "You cannot group by both Resource Names and Resource Initials."},
        {"group after names",
         {FieldId::ResourceNames, FieldId::Text1, FieldId::ResourceGroup},
         "You cannot group by Resource Group after grouping by Resource Names or Resource Initials."},
        {"group after initials second",
         {FieldId::Text1, FieldId::ResourceInitials, FieldId::ResourceGroup},
         "You cannot group by Resource Group after grouping by Resource Names or Resource Initials."},
        {"group before names", {FieldId::ResourceGroup, FieldId::ResourceNames, none}, ""},
    };
    // RefusalOf decides from the three fields alone, without a dialog. Qt treats a null and an
    // empty QString as equal, so either counts as accepted.
    for (const auto& c : cases)
        EXPECT_EQ(CGroupByDialog::RefusalOf(c.fields), QString::fromUtf8(c.message)) << c.name;

    // Through the dialog: the message, the dialog open, the focus on the first "Then by:".
    CGroupByDialog dialog(project);
    dialog.m_mode = CGroupStyle::ByFields;
    dialog.m_fields = {FieldId::ResourceNames, FieldId::Text1, FieldId::ResourceGroup};
    dialog.show();
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(
        ui.LastMessage(),
        QStringLiteral(
            "You cannot group by Resource Group after grouping by Resource Names or Resource Initials."));
    // The field combos have consecutive ids starting at FieldCtl, so + 1 is the second field,
    // although it is the third that breaks the rule.
    EXPECT_EQ(dialog.RefusedControlId(), CGroupByDialog::FieldCtl + 1);
    // Outline grouping does not care about the fields.
    dialog.ModeButton(CGroupStyle::ByOutline)->click();
    // The three refused fields are still set; only the mode has changed, and that is enough for
    // the dialog to close.
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.m_mode, CGroupStyle::ByOutline);
}

TEST_F(GroupsDialogTest, OneLevelChangesAloneAndAllShowsMixedValues)
{
    CGroupsDlg dialog(project, style, nodes);
    dialog.show();
    // "All" is entry 0, so each level sits one entry further down: entry 4 stands for level 3.
    EXPECT_EQ(dialog.LevelChoice()->currentText(), QStringLiteral("All"));
    // "3" is level 3, not level 2 or 4.
    dialog.LevelChoice()->setCurrentIndex(4);
    // QComboBox sends activated only for a user's choice, not for setCurrentIndex, so it is
    // emitted by hand.
    Q_EMIT dialog.LevelChoice()->activated(4);
    // The chosen range runs from first to last level; a single level has the same number at both
    // ends.
    EXPECT_EQ(dialog.FirstLevel(), 3);
    EXPECT_EQ(dialog.LastLevel(), 3);
    EXPECT_EQ(dialog.BoldBox()->checkState(), Qt::Unchecked);
    dialog.BoldBox()->click();
    for (int level = 0; level < CGroupsDlg::kLevels; ++level)
        EXPECT_EQ(dialog.m_levels[static_cast<std::size_t>(level)].Font().IsBold(), level == 3) << level;

    // All levels: bold differs, so the box is mixed; its first click makes every level bold.
    dialog.LevelChoice()->setCurrentIndex(0);
    Q_EMIT dialog.LevelChoice()->activated(0);
    EXPECT_EQ(dialog.BoldBox()->checkState(), Qt::PartiallyChecked);
    // In a heading 0 and 1 are clear and set, and 2 means the levels differ.
    EXPECT_EQ(dialog.LoadHeading().bold, 2);
    EXPECT_EQ(dialog.ItalicBox()->checkState(), Qt::Unchecked) << "what all levels share shows";
    dialog.BoldBox()->click();
    // The box gives up its third state with the click, so the user can't get back to "mixed" once
    // a value is chosen.
    EXPECT_FALSE(dialog.BoldBox()->isTristate());
    EXPECT_EQ(dialog.LoadHeading().bold, 1);
    // Bit 1 is bold. Masking it out has to leave 0, which shows that making the levels bold set no
    // other style bit.
    for (const CCellStyle& cell : dialog.m_levels)
        EXPECT_EQ(cell.Font().GetStyle() & ~1, 0) << "the other style bits stay";

    // A heading with mixed values writes only what is not mixed.
    SGroupHeading heading;
    // Sizes are typed as positive numbers and stored negative, so "12" becomes -12.
    heading.size = QStringLiteral("12");
    heading.bold = 2;
    heading.textColour = kColorMixed;
    heading.fill = kColorDefault; // "None"
    dialog.StoreHeading(heading);
    for (const CCellStyle& cell : dialog.m_levels) {
        EXPECT_EQ(cell.Font().GetSize(), -12);
        EXPECT_EQ(cell.Value(CCellStyle::BkColor), -1);
        // Bold was set in all levels by the click above, and the mixed 2 in the heading leaves it
        // so.
        EXPECT_TRUE(cell.Font().IsBold());
        // The text colour was mixed and is not written. Cell 0 of the original style can stand for
        // every level because the levels start with the same text colour.
        EXPECT_EQ(cell.Value(CCellStyle::Color), style.Cell(0).Value(CCellStyle::Color));
    }
    // Through the controls: a size chosen writes every level of the range.
    dialog.LevelChoice()->setCurrentIndex(1);
    Q_EMIT dialog.LevelChoice()->activated(1);
    // Here setCurrentIndex is enough: the size is written when the index changes, without an
    // activated signal.
    dialog.SizeChoice()->setCurrentIndex(dialog.SizeChoice()->findText(QStringLiteral("8")));
    // Entry 1 is level 0, so only that level becomes -8; level 1 keeps the -12 stored through the
    // heading.
    EXPECT_EQ(dialog.m_levels[0].Font().GetSize(), -8);
    EXPECT_EQ(dialog.m_levels[1].Font().GetSize(), -12);
}

TEST_F(GroupsDialogTest, MarginsOfDifferingLevelsAreMixedAndOnlyTheChosenOnesAreWritten)
{
    // Only level 2 differs, and only at the top, so the top is the one margin the levels do not
    // share.
    style.Cell(2).SetValue(CCellStyle::PadTop, 40);
    SCellMargins asked;
    // Answers in place of the margins dialog. It first keeps what it was asked with, then gives
    // left 100 and top 60; the -1 for right and bottom means "leave as it is".
    CellMarginsPrompt prompt = [&asked](SCellMargins& margins) {
        asked = margins;
        margins = {100, -1, 60, -1};
        return true;
    };
    CServiceScope<CellMarginsPrompt> prompting(SetCellMarginsPrompt, &prompt);
    CGroupsDlg dialog(project, style, nodes);
    dialog.show();
    dialog.OnMargins();
    const CCellStyle& plain = style.Cell(0);
    // The order is left, right, top, bottom. The top arrives as -1 because level 2 has 40 and the
    // others do not.
    EXPECT_EQ(asked, (SCellMargins{plain.Value(CCellStyle::PadLeft), plain.Value(CCellStyle::PadRight), -1,
                                   plain.Value(CCellStyle::PadBottom)}));
    // The new top of 60 goes into every level, including the one that had 40, while the right
    // margin stays as it was.
    for (const CCellStyle& cell : dialog.m_levels) {
        EXPECT_EQ(cell.Value(CCellStyle::PadLeft), 100);
        EXPECT_EQ(cell.Value(CCellStyle::PadTop), 60);
        EXPECT_EQ(cell.Value(CCellStyle::PadRight), plain.Value(CCellStyle::PadRight));
    }
}

TEST_F(GroupsDialogTest, StoreSettingsWritesTheSwitchesAndTheSeparatorsIntoEveryLevel)
{
    CGroupsDlg dialog(project, style, nodes);
    dialog.show();
    qobject_cast<QCheckBox*>(dialog.Control(CGroupsDlg::HideEmptyCheck))->setChecked(true);
    qobject_cast<QCheckBox*>(dialog.Control(CGroupsDlg::ObscureCheck))->setChecked(true);
    auto* topLine = qobject_cast<CLinePicker*>(dialog.Control(CGroupsDlg::TopLinePicker));
    // The picker is used through the pointer right away, so a null result of the cast has to end
    // the test here.
    ASSERT_NE(topLine, nullptr);
    topLine->SetLine(1, 2);
    qobject_cast<CColorPicker*>(dialog.Control(CGroupsDlg::TopColourPicker))->SetColour(0x0000FF);
    qobject_cast<CColorPicker*>(dialog.Control(CGroupsDlg::BottomColourPicker))->SetColour(0x00FF00);
    dialog.accept();
    CGroupStyle stored;
    dialog.StoreSettings(stored);
    EXPECT_EQ(stored.Value(CGroupStyle::Show), 1);
    EXPECT_EQ(stored.Value(CGroupStyle::HideEmpty), 1);
    EXPECT_EQ(stored.Value(CGroupStyle::Obscure), 1);
    // The dialog has one pair of separator pickers, but the style keeps edges per level, so the
    // same values must arrive in every cell. Two different colours show that top and bottom are
    // not confused.
    for (int level = 0; level < CGroupStyle::kCellCount; ++level) {
        EXPECT_EQ(stored.Cell(level).GetEdgeStyle(LtSide::Top), 1);
        EXPECT_EQ(stored.Cell(level).GetEdgeWidth(LtSide::Top), 2);
        EXPECT_EQ(stored.Cell(level).GetEdgeColor(LtSide::Top), 0x0000FF);
        EXPECT_EQ(stored.Cell(level).GetEdgeColor(LtSide::Bottom), 0x00FF00);
    }

    // "No Groups" ends the dialog as OK with the groups hidden.
    CGroupsDlg hiding(project, style, nodes);
    hiding.show();
    qobject_cast<QAbstractButton*>(hiding.Control(CGroupsDlg::NoGroupsButton))->click();
    EXPECT_EQ(hiding.result(), QDialog::Accepted);
    EXPECT_TRUE(hiding.NoGroups());
    // The same style is stored into again: it holds Show = 1 from the first dialog, so the 0 has
    // to be written by this call.
    hiding.StoreSettings(stored);
    EXPECT_EQ(stored.Value(CGroupStyle::Show), 0);
}

} // namespace
