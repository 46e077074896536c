// What the task sheet asks its style to draw cells of a small project.
#include "styles/ChartDocument.h"
#include "styles/ChartItemMap.h"
#include "styles/TaskSheetViewStyle.h"

#include "model/fields/BorderKey.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectLocale.h"
#include "platform/RegistryStore.h"

#include "StyleTestSupport.h"


#include <set>

namespace {

// Row 0 the project (level 0), 1 "Phase" (a summary, level 1), 2 a task
// and 3 a critical milestone inside it (level 2), 4 a task (level 1).
class TaskSheetDrawing : public StyleTest, public IChartDocument
{
protected:
    // Builds the shared state of the tests: tasks with levels, a border key for each of five rows,
    // and a style with four columns. Tests change these members directly and ask again, so later
    // expectations in a test depend on the earlier changes in it.
    TaskSheetDrawing()
    {
        for (int id = 1; id <= 4; ++id)
            project.AddTask(id, CTaskKey(static_cast<std::uint32_t>(id)), id == 2 || id == 3 ? 2 : 1);
        // One key per row, from row 0 to row 4. After the summary flag, a key holds the text style
        // to use under the critical path, flags and progress policies, in that order, so row 3 has
        // CriticalMilestone, 9 and CompletedMilestone.
        const CBorderKey keys[] = {
            CBorderKey::Pack(true, BoxStyle::CriticalSummary, BoxStyle::NoFlagSummary, BoxStyle::InProgressSummary),
            CBorderKey::Pack(true, BoxStyle::NoncriticalSummary, BoxStyle::NoFlagSummary, BoxStyle::NotStartedSummary),
            CBorderKey::Pack(false, BoxStyle::NoncriticalTask, BoxStyle::NoFlagTask, BoxStyle::NotStartedTask),
            CBorderKey::Pack(false, BoxStyle::CriticalMilestone, 9, BoxStyle::CompletedMilestone),
            CBorderKey::Pack(false, BoxStyle::NoncriticalTask, BoxStyle::NoFlagTask, BoxStyle::InProgressTask),
        };
        // Keys are filed under the task's UID, not its row, so each row is translated first.
        for (int i = 0; i < 5; ++i)
            items.SetBorderKey(project.GetTaskUID(i), keys[i]);
        style.ResetToDefaults(GridContent::TaskName); // ID, Name, Duration
        // The default columns take indexes 0 to 2, so inserting at 3 appends and leaves their
        // indexes as they were.
        style.InsertColumn(3);
        style.Columns().At(3)->field = 72; // "Flag1", a yes/no field
        // Only row 3 has this style in its key, so colour or bold type in a cell shows that the
        // style was found through the key.
        style.TextStylesRef()[BoxStyle::CriticalMilestone].SetFontColor(MakeRgb(255, 0, 0));
        style.TextStylesRef()[BoxStyle::CriticalMilestone].SetFillColor(MakeRgb(255, 255, 0));
        style.TextStylesRef()[BoxStyle::CriticalMilestone].Font().SetStyle(1);
    }

    CProjectData& GetProjectData() override { return project; }
    const CProjectData& GetProjectData() const override { return project; }
    bool PerformStyleChange(CViewStyle&, SStyleChange) override { return false; }
    // A field counts as locked just for summary tasks; for other rows the answer is false even
    // when the field is in the set.
    bool IsFieldLocked(int, int field, bool summary) const override
    {
        return summary && locked.count(field) != 0;
    }
    CChartItemMap& ChartItems() override { return items; }
    const CChartItemMap& ChartItems() const override { return items; }
    // Returns the arguments themselves as text, so a test can see which row, field and format the
    // style asked for: row 3 with field 29 gives "3/29/0".
    QString GetTaskFieldText(int row, int field, int format) const override
    {
        return QStringLiteral("%1/%2/%3").arg(row).arg(field).arg(format);
    }

    // Starts from a fresh info with only the column set, so whatever else a test finds in it is a
    // default or was filled in by the style.
    SSheetCellDrawInfo Cell(int row, int column) const
    {
        SSheetCellDrawInfo info;
        info.column = column;
        style.GetCellDrawInfo(row, info, *this);
        return info;
    }

    // Declared before the project, items and style, so it is constructed before them and destroyed
    // after them.
    CScopedRegistryRoot registry;
    CProjectData project;
    CChartItemMap items;
    CTaskSheetViewStyle style;
    std::set<int> locked;
};

TEST_F(TaskSheetDrawing, NameColumnIndentsAndShowsOutlineSymbols)
{
    // The key of row 1, which makes the summary "Phase" report a collapsed symbol below.
    project.CollapsedKeys().Append(CTaskKey(1));
    // Each level is worth 20: level 0 gives 0, level 1 gives 20 and level 2 gives 40. The two
    // summaries get an expanded or collapsed symbol, the tasks without children a leaf.
    const struct
    {
        int row;
        int indent;
        int symbol;
    } cases[] = {
        {0, 0, SSheetCellDrawInfo::kExpanded},   {1, 20, SSheetCellDrawInfo::kCollapsed},
        {2, 40, SSheetCellDrawInfo::kLeaf},      {3, 40, SSheetCellDrawInfo::kLeaf},
        {4, 20, SSheetCellDrawInfo::kLeaf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const SSheetCellDrawInfo info = Cell(c.row, 1);
        EXPECT_EQ(info.indent, c.indent);
        EXPECT_EQ(info.symbolState, c.symbol);
        EXPECT_EQ(info.text, QStringLiteral("%1/14/0").arg(c.row));
        EXPECT_EQ(info.drawFlags, DT_LEFT | DT_NOPREFIX | DT_WORDBREAK | DT_VCENTER);
    }
    // With the project summary row shown, every level moves in by one.
    style.SetProjectSummary(true);
    // Row 2 is at level 2, plus one for the project row: 3 times 20 is 60.
    EXPECT_EQ(Cell(2, 1).indent, 60);
    // A focus task below the top: levels count from it.
    project.SetFocusTask(1);
    // These are levels, not pixels. The focus task itself counts as 1 and row 2, directly inside
    // it, as 2; without the focus row 2 stood at 3.
    EXPECT_EQ(style.GetTaskIndent(2, *this), 2);
    EXPECT_EQ(style.GetTaskIndent(1, *this), 1);
    SSheetRect rect{100, 10, 200, 30};
    // The rectangle is changed in place from the whole cell to the symbol's square. It is 12 by
    // 12, starts 24 from the left edge, and is centred in the height of 20 with 4 above and 4
    // below.
    style.GetIndentRect(2, *this, rect);
    EXPECT_EQ(rect, (SSheetRect{124, 14, 136, 26}));
    // Without the indent setting: no indent and no symbol.
    style.SetIndentName(false);
    EXPECT_EQ(Cell(2, 1).indent, 0);
    EXPECT_EQ(Cell(2, 1).symbolState, SSheetCellDrawInfo::kNoSymbol);
}

TEST_F(TaskSheetDrawing, TextStyleOfTheTaskButNotInALockedFirstColumn)
{
    // Column 2 is the duration, which takes the row's text style and is drawn right-aligned on a
    // single line, unlike the wrapping name column.
    const SSheetCellDrawInfo milestone = Cell(3, 2);
    EXPECT_EQ(milestone.textColor, MakeRgb(255, 0, 0));
    EXPECT_EQ(milestone.backColor, MakeRgb(255, 255, 0));
    EXPECT_TRUE(milestone.font.IsBold());
    EXPECT_EQ(milestone.text, "3/29/0");
    EXPECT_EQ(milestone.drawFlags, DT_RIGHT | DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);

    // With the first column locked, the same row falls back to black on white without bold. The
    // text still comes from the task, so the lock affects the look alone.
    const SSheetCellDrawInfo first = Cell(3, 0);
    EXPECT_EQ(first.textColor, 0u);
    EXPECT_EQ(first.backColor, 0xFFFFFFu);
    EXPECT_FALSE(first.font.IsBold());
    EXPECT_EQ(first.text, "3/23/0");
    EXPECT_EQ(first.drawFlags, DT_CENTER | DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);

    // Unlocking lets the row's text style reach column 0 as well.
    style.SetLockFirst(false);
    EXPECT_EQ(Cell(3, 0).textColor, MakeRgb(255, 0, 0));
    // Under another policy the milestone is "Flag1"'s, at its defaults.
    style.SetFontPolicy(BoxStyle::Flags);
    EXPECT_EQ(Cell(3, 2).textColor, 0u);
}

TEST_F(TaskSheetDrawing, YesNoFieldsAreEditedByChoiceUnlessLocked)
{
    // The lock is asked for per row: the task in row 2 keeps its choice list, the summary in row 1
    // loses it.
    locked.insert(72);
    EXPECT_EQ(Cell(2, 3).state & SSheetCellDrawInfo::kComboEdit, SSheetCellDrawInfo::kComboEdit);
    EXPECT_EQ(Cell(1, 3).state & SSheetCellDrawInfo::kComboEdit, 0); // locked in summaries
    EXPECT_EQ(Cell(2, 2).state & SSheetCellDrawInfo::kComboEdit, 0); // a duration
}

TEST_F(TaskSheetDrawing, RowsWithoutATaskGetNothing)
{
    // Row 9 does not exist. The values set beforehand show what the call touches: the symbol state
    // is reset, while the text stays, so an info that is reused can still hold the text of an
    // earlier cell.
    SSheetCellDrawInfo info;
    info.column = 1;
    info.symbolState = 7;
    info.text = QStringLiteral("kept");
    style.GetCellDrawInfo(9, info, *this);
    EXPECT_EQ(info.symbolState, SSheetCellDrawInfo::kNoSymbol);
    EXPECT_EQ(info.text, "kept");
}

TEST_F(TaskSheetDrawing, ColumnFlagsAndTitles)
{
    EXPECT_EQ(style.GetColumnTitleDrawFlags(0),
              DT_CENTER | DT_END_ELLIPSIS | DT_NOPREFIX | DT_WORDBREAK | DT_VCENTER);
    // An index past the last column is accepted and gives the same title flags as column 0.
    EXPECT_EQ(style.GetColumnTitleDrawFlags(99),
              DT_CENTER | DT_END_ELLIPSIS | DT_NOPREFIX | DT_WORDBREAK | DT_VCENTER);
    EXPECT_FALSE(style.IsWrappingColumn(0)); // ID
    EXPECT_TRUE(style.IsWrappingColumn(1));  // Name
    EXPECT_FALSE(style.IsWrappingColumn(99));
    // Wrapping follows the field and not the position: column 1 stops wrapping with field 16 and
    // wraps again once it is back at 14.
    style.Columns().At(1)->field = 16;
    EXPECT_FALSE(style.IsWrappingColumn(1));
    style.Columns().At(1)->field = 14;
    EXPECT_EQ(style.GetColumnDrawFlags(1), DT_LEFT | DT_NOPREFIX | DT_WORDBREAK | DT_VCENTER);

    // Titles are looked for in order: the column's own title, then the project's title for the
    // field, then the field's built-in name. Without a document the second step drops out, and an
    // index without a column gives an empty string.
    project.FieldTitles().SetTitle(14, QStringLiteral("Task"));
    EXPECT_EQ(style.GetColumnTitle(1, this), "Task");
    EXPECT_EQ(style.GetColumnTitle(1, nullptr), GetFieldTable().GetFieldName(FieldId::Name));
    style.Columns().At(1)->title = QStringLiteral("What");
    EXPECT_EQ(style.GetColumnTitle(1, this), "What");
    EXPECT_EQ(style.GetColumnTitle(9, this), "");
}

TEST_F(TaskSheetDrawing, StoreBorderKeys)
{
    // Row 2 starts with an empty key, and the keys are then stored from the document. Row 1 has
    // rows 2 and 3 inside it and must come out as a summary, row 2 must not.
    items.SetBorderKey(project.GetTaskUID(2), CBorderKey());
    style.StoreBorderKeys(*this);
    const CBorderKey key = items.BorderKeyOf(project.GetTaskUID(1));
    EXPECT_TRUE(key.IsSummary());
    EXPECT_FALSE(items.BorderKeyOf(project.GetTaskUID(2)).IsSummary());
}

} // namespace
