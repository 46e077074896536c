// The box layout dialog through its controls and its preview: what the
// selected cells share, changes that keep what they do not share, rows and
// columns around the selection, the mouse on the preview, and "Grid Data"
// copied from one dialog and pasted into another.
#include "dialogs/boxlayout/BoxLayoutDialog.h"

#include "dialogs/boxlayout/CellEdgesDialog.h"
#include "dialogs/boxlayout/MarginsDialog.h"
#include "dialogs/commands/CommandDialogs.h"
#include "dialogs/controls/ColorPicker.h"
#include "dialogs/controls/FontCombos.h"
#include "dialogs/controls/LinePicker.h"
#include "dialogs/controls/MixedValues.h"
#include "document/ClipboardFormats.h"
#include "document/GridData.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "platform/InstalledService.h"
#include "platform/LocaleInfo.h"
#include "samples/SampleCharts.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using S = CCellStyle;

// A 3 x 2 box: Name over the whole first row, then Duration and Start,
// then Finish and % Complete; the Start cell in 10-point Times.
CGridStyle ThreeRowBox()
{
    CGridStyle grid;
    grid.SetSize(3, 2);
    // Cells are numbered row by row: with two columns, row 1 holds cells 2 and 3 and row 2 holds
    // cells 4 and 5. The tests below rely on these numbers.
    grid.MergeRange(0, 1, true);
    const int fields[] = {FieldId::Name, FieldId::Duration, FieldId::Start, FieldId::Finish,
                          FieldId::PercentComplete};
    const int cells[] = {0, 2, 3, 4, 5}; // cell 1 is covered by the Name cell
    for (int i = 0; i < 5; ++i)
        grid.GetCell(cells[i])->SetValue(S::Field, fields[i]);
    // Point sizes are stored as negative numbers, so -10 is 10 points; the checks of `GetSize`
    // further down expect the same sign.
    grid.GetCell(3)->Font().Set(QStringLiteral("Times New Roman"), -10, 0);
    return grid;
}

// Sends one key press per character with key code 0, so the edit takes the character from the
// event's text. Unlike `setText`, this makes a QLineEdit emit `textEdited`, as a user's typing
// does.
void TypeKeys(QLineEdit* edit, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

// The order of the members matters: `m_scope` takes `m_locale` and so comes after it, and the
// sample project is built in the constructor's body, when the US locale is already in force.
// Destruction runs the other way, so the project goes first and the locale last.
class BoxLayoutDialogTest : public ::testing::Test
{
protected:
    BoxLayoutDialogTest() : m_scope(m_locale) { BuildSampleProject(project); }

    // Everything the dialog reads is set before `show`, because showing it loads the controls from
    // these members. A grid passed here is copied into the dialog, so a test looks at `m_grid` for
    // the outcome, not at its own grid.
    std::unique_ptr<CBoxesDlg> Open(const CGridStyle& grid = ThreeRowBox())
    {
        auto dialog = std::make_unique<CBoxesDlg>();
        dialog->m_project = &project;
        dialog->m_caption = QStringLiteral("Task Boxes");
        dialog->m_fieldList.includeBlank = true;
        dialog->m_grid = grid;
        dialog->resize(640, 520);
        dialog->show(); // loads
        return dialog;
    }

    // The centre of a cell in the preview's client pixels.
    static QPoint CellCentre(CBoxesDlg& dialog, int cell)
    {
        LumTreeRect rect;
        EXPECT_TRUE(dialog.Preview().GetPartRect(dialog.Preview().m_item, cell, rect));
        return QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }
    // Events go to the viewport, the widget on which a scroll area receives the mouse. A move
    // names no button as its cause but reports the left one as held, which makes it a drag; a
    // release reports nothing held any more.
    static void Mouse(CBoxesDlg& dialog, QEvent::Type type, QPoint at, Qt::KeyboardModifiers keys = {})
    {
        QWidget* client = dialog.Preview().Window()->viewport();
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, client->mapToGlobal(at), button, held, keys);
        QApplication::sendEvent(client, &event);
    }

    CFixedLocaleInfo m_locale = CFixedLocaleInfo::UsEnglish();
    CScopedLocaleInfo m_scope;
    CProjectData project;
};

TEST_F(BoxLayoutDialogTest, OpensOnTheNameCellWithThePreviewOfOneBox)
{
    const auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Task Boxes"));
    EXPECT_EQ(dialog->FirstSelected(), 0);
    EXPECT_EQ(dialog->FieldCombo()->currentData().toInt(), FieldId::Name);
    EXPECT_EQ(dialog->SizeCombo()->count(), 17);
    EXPECT_EQ(dialog->RotateCombo()->itemText(1), QStringLiteral("90°"));
    // The checks below use this item, so the test stops here if the preview has none.
    ASSERT_NE(dialog->Preview().m_item, 0u);
    // The box shows the first task's texts, one per cell.
    EXPECT_EQ(dialog->Preview().GetItemText(dialog->Preview().m_item).split(u'\t').front(),
              project.FormatTaskFieldAt(1, FieldId::Name, 0));
    // Cell 0 covers the whole first row, and a selected merged cell shows as a checked "Merge"
    // box.
    EXPECT_TRUE(dialog->MergeCheck()->isChecked());
    EXPECT_FALSE(dialog->Preview().SelectionFrame().isEmpty());
}

TEST_F(BoxLayoutDialogTest, CellsThatDifferShowNothingAndKeepTheirOwnValues)
{
    const auto dialog = Open();
    dialog->SelectRange(2, 3); // Duration (8-point Arial) and Start (10-point Times)
    EXPECT_TRUE(dialog->FontCombo()->currentText().isEmpty());
    EXPECT_TRUE(dialog->SizeCombo()->currentText().isEmpty());
    EXPECT_EQ(dialog->FieldCombo()->currentIndex(), -1);
    EXPECT_FALSE(dialog->FormatCombo()->isEnabled()) << "a duration and a date share no formats";
    // Both cells agree on not being bold, so this box is plainly unchecked and not partially
    // checked, although font, size and field are blank.
    EXPECT_EQ(dialog->BoldCheck()->checkState(), Qt::Unchecked);

    // The click must write the bold bit alone. Writing back the whole font would put the blank
    // face and size shown for the mixed cells into both of them.
    dialog->BoldCheck()->click();
    EXPECT_TRUE(dialog->m_grid.GetCell(2)->Font().IsBold());
    EXPECT_TRUE(dialog->m_grid.GetCell(3)->Font().IsBold());
    EXPECT_EQ(dialog->m_grid.GetCell(2)->Font().GetFaceName(), QStringLiteral("Arial"));
    EXPECT_EQ(dialog->m_grid.GetCell(3)->Font().GetFaceName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(dialog->m_grid.GetCell(3)->Font().GetSize(), -10);
    EXPECT_EQ(dialog->m_grid.GetCell(2)->Value(S::Field), FieldId::Duration);

    // A mixed check turns two-state at the first click and then sets every cell.
    dialog->m_grid.GetCell(2)->Font().SetStyle(2);
    // The grid was changed directly, behind the dialog's back; selecting the range again loads the
    // controls from it.
    dialog->SelectRange(2, 3);
    EXPECT_EQ(dialog->ItalicCheck()->checkState(), Qt::PartiallyChecked);
    dialog->ItalicCheck()->click();
    EXPECT_FALSE(dialog->ItalicCheck()->isTristate());
    // The test asks only that both cells end up alike, not which of the two states the click
    // chose.
    EXPECT_EQ(dialog->m_grid.GetCell(2)->Font().IsItalic(), dialog->m_grid.GetCell(3)->Font().IsItalic());
}

// The fill picker over two cells: "None" on the button face when neither
// cell is filled, white when their fills differ; the caption shows on both.
struct FillCase
{
    const char* name;
    ColorRef second; // the first cell has no fill
    ColorRef shown;
    bool face;
};

const FillCase kFillCases[] = {
    {"BothWithoutFillShowNone", kColorNone, kColorDefault, true},
    {"DifferentFillsShowMixed", 0x0000FF, kColorNone, false},
};

class BoxLayoutFillTest : public BoxLayoutDialogTest, public testing::WithParamInterface<FillCase>
{
};

TEST_P(BoxLayoutFillTest, TheFillPickerTellsNoneFromMixed)
{
    const FillCase& c = GetParam();
    CGridStyle grid = ThreeRowBox();
    grid.GetCell(2)->SetValue(S::BkColor, static_cast<int>(kColorNone));
    grid.GetCell(3)->SetValue(S::BkColor, static_cast<int>(c.second));
    const auto dialog = Open(grid);
    dialog->SelectRange(2, 3);
    CColorPicker* fill = dialog->ColourPicker(CBoxLayoutDlg::FillColour);
    // The two colour constants change meaning between cell and picker. In a cell `kColorNone`
    // means no fill; in the picker `kColorDefault` stands for that, and `kColorNone` for cells
    // that differ. Two cells without fill therefore show `kColorDefault`.
    EXPECT_EQ(fill->GetColour(), c.shown);
    EXPECT_EQ(fill->text(), QStringLiteral("None"));
    fill->resize(120, fill->sizeHint().height());
    const QImage shot = fill->grab().toImage();
    // The point lies just inside the left edge at half height, clear of the caption, which is
    // looked for from a quarter of the width onwards.
    const QColor value = shot.pixelColor(CPickerPopup::kEdge + 3, shot.height() / 2);
    EXPECT_EQ(value, c.face ? fill->palette().button().color() : QColor(Qt::white));
    int caption = 0; // the caption's dark pixels in the middle of the button
    for (int y = 0; y < shot.height(); ++y)
        for (int x = shot.width() / 4; x < shot.width() / 2; ++x)
            caption += shot.pixelColor(x, y).lightness() < 100 ? 1 : 0;
    EXPECT_GT(caption, 5);

    // Another edit leaves both fills as they were.
    dialog->BoldCheck()->click();
    EXPECT_EQ(static_cast<ColorRef>(dialog->m_grid.GetCell(2)->Value(S::BkColor)), kColorNone);
    EXPECT_EQ(static_cast<ColorRef>(dialog->m_grid.GetCell(3)->Value(S::BkColor)), c.second);
}

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores; that is why they are written without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, BoxLayoutFillTest, testing::ValuesIn(kFillCases),
                         [](const testing::TestParamInfo<FillCase>& info) { return info.param.name; });

// The text colour picker's caption "Box" stands out from the colour it
// shows: white over black (once black on black), black over white, and in
// the cells' own colour where that stands out already.
TEST_F(BoxLayoutDialogTest, TheTextColourCaptionStandsOutFromItsColour)
{
    // Colours hold blue in the high byte and red in the low one, so 0x800000 is a dark blue and
    // 0x00FFFF is red plus green, yellow.
    const struct
    {
        const char* name;
        ColorRef colour;
        bool lightCaption;
    } cases[] = {{"black", 0x000000, true},
                 {"white", 0xFFFFFF, false},
                 {"navy", 0x800000, true},
                 {"yellow", 0x00FFFF, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CGridStyle grid = ThreeRowBox();
        grid.GetCell(2)->SetValue(S::Color, static_cast<int>(c.colour));
        const auto dialog = Open(grid);
        dialog->SelectRange(2, 2);
        CColorPicker* text = dialog->ColourPicker(CBoxLayoutDlg::TextColour);
        ASSERT_EQ(text->GetColour(), c.colour);
        EXPECT_EQ(text->text(), QStringLiteral("Box"));
        text->setFont(QFont(QStringLiteral("Sans Serif"), 10, QFont::Bold)); // the caption's own font
        text->resize(120, text->sizeHint().height());
        const QImage shot = text->grab().toImage();
        // With this variable set, each case also saves its picture into the directory it names,
        // for looking at by eye. The checks do not depend on it.
        if (!qEnvironmentVariableIsEmpty("TESSIVAL_SCREENSHOTS"))
            shot.save(QDir(qEnvironmentVariable("TESSIVAL_SCREENSHOTS"))
                          .filePath(QStringLiteral("box-text-colour-%1.png").arg(QLatin1String(c.name))));
        const QColor swatch = shot.pixelColor(CPickerPopup::kEdge + 3, shot.height() / 2);
        int caption = 0; // pixels of the caption's side, far from the swatch's lightness
        for (int y = 0; y < shot.height(); ++y)
            for (int x = shot.width() / 4; x < shot.width() * 3 / 4; ++x) {
                // A pixel counts when it is more than 96 away from the swatch, on the expected
                // side. Navy has a lightness of 64, so a light caption pixel needs more than 160;
                // on white, at 255, a dark one needs less than 159. The distance keeps most
                // blended edge pixels from counting.
                const int lightness = shot.pixelColor(x, y).lightness();
                caption += std::abs(lightness - swatch.lightness()) > 96 &&
                                   (lightness > swatch.lightness()) == c.lightCaption
                               ? 1
                               : 0;
            }
        EXPECT_GT(caption, 5);
    }
}

// One dialog is used from start to end, so each step begins with what the earlier ones left in the
// cells and controls. Cells 2 to 5 are the two lower rows; checking different cells of them shows
// that a change reaches the whole selection.
TEST_F(BoxLayoutDialogTest, ControlsWriteIntoEverySelectedCell)
{
    const auto dialog = Open();
    dialog->SelectRange(2, 5);
    // The label follows the typing; a wrap count checks "Wrap after".
    TypeKeys(dialog->LabelEdit(), QStringLiteral("x"));
    for (const int cell : {2, 3, 4, 5})
        EXPECT_EQ(dialog->m_grid.GetCell(cell)->GetLabel(), QStringLiteral("x")) << cell;
    TypeKeys(dialog->WrapEdit(), QStringLiteral("12"));
    EXPECT_EQ(dialog->WrapCheck()->checkState(), Qt::Checked);
    EXPECT_EQ(dialog->m_grid.GetCell(5)->GetType(), LtCellType::WrappedText);
    EXPECT_EQ(dialog->m_grid.GetCell(5)->Value(S::CharLen), 12);
    dialog->WrapEdit()->clear();
    TypeKeys(dialog->WrapEdit(), QStringLiteral("x"));
    EXPECT_EQ(dialog->m_grid.GetCell(5)->Value(S::CharLen), 12) << "no number, no change";
    // Steps have the sign of a downward movement, so -3 raises the count by three. The edit holds
    // no number at this point and counts as 0, not as the stored 12: 0 + 3 gives 3, and the next
    // step, 3 - 5, stops at 0.
    dialog->StepWrapCount(-3);
    EXPECT_EQ(dialog->m_grid.GetCell(4)->Value(S::CharLen), 3);
    dialog->StepWrapCount(5);
    EXPECT_EQ(dialog->m_grid.GetCell(4)->Value(S::CharLen), 0) << "never below 0";
    // The wrap edit is the line edit inside a spin box, so its parent gives the arrows. `stepBy`
    // has the opposite sign to `StepWrapCount`: 2 raises the count from 0 to 2.
    QAbstractSpinBox* arrows = qobject_cast<QAbstractSpinBox*>(dialog->WrapEdit()->parentWidget());
    ASSERT_NE(arrows, nullptr);
    arrows->stepBy(2);
    EXPECT_EQ(dialog->m_grid.GetCell(4)->Value(S::CharLen), 2);

    // A size that is no size writes none: each cell keeps its own.
    dialog->SizeCombo()->setEditText(QStringLiteral("0"));
    // Qt emits `activated` for a user's choice but not for a change made in code, so the tests
    // emit it themselves. The index is -1 because the typed text is no entry of the list.
    dialog->SizeCombo()->activated(-1);
    EXPECT_EQ(dialog->m_grid.GetCell(2)->Font().GetSize(), -8);
    EXPECT_EQ(dialog->m_grid.GetCell(3)->Font().GetSize(), -10);

    dialog->AlignCombo()->setCurrentIndex(2);
    dialog->AlignCombo()->activated(2);
    EXPECT_EQ(dialog->m_grid.GetCell(4)->GetHAlign(), LtAlign::End);
    // The fill's "None" is stored as no fill; a progress colour sets the "% Complete" bar.
    dialog->ColourPicker(CBoxLayoutDlg::FillColour)->OnPopupEnd(PickerEnd::Select, kColorDefault, 0);
    EXPECT_EQ(dialog->m_grid.GetCell(4)->Value(S::BkColor), -1);
    dialog->ColourPicker(CBoxLayoutDlg::ProgressColour)->OnPopupEnd(PickerEnd::Select, 0x0000FF, 0);
    EXPECT_EQ(dialog->m_grid.GetCell(5)->Value(S::BarField), FieldId::PercentComplete);
    EXPECT_EQ(dialog->m_grid.GetCell(5)->Value(S::BarColor), 0x0000FF);
    // Calls the handler directly with the value for no fill. Taking the progress colour away also
    // unlinks the bar from its field, which goes back to 0.
    dialog->OnColourChosen(CBoxLayoutDlg::ProgressColour, SBoxCellValues::kNoFill);
    EXPECT_EQ(dialog->m_grid.GetCell(5)->Value(S::BarField), 0);

    // Start and Finish share the date formats; one chosen goes to both.
    dialog->m_grid.GetCell(5)->SetValue(S::Field, FieldId::Finish);
    // A range is the rectangle between its two corner cells, not a run of numbers: 3 to 5 is
    // column 1 of rows 1 and 2, and cell 4 stays out of it. Selecting also reloads the format list
    // for the field just set.
    dialog->SelectRange(3, 5); // the second column's two lower cells
    ASSERT_TRUE(dialog->FormatCombo()->isEnabled());
    dialog->FormatCombo()->setCurrentIndex(2);
    dialog->FormatCombo()->activated(2);
    EXPECT_EQ(dialog->m_grid.GetCell(3)->Value(S::Format), 2);
    EXPECT_EQ(dialog->m_grid.GetCell(5)->Value(S::Format), 2);
    EXPECT_EQ(dialog->m_grid.GetCell(3)->Value(S::Field), FieldId::Start) << "the fields stay";

    // A field of another kind gets its own formats.
    const int finish = dialog->FieldCombo()->findData(FieldId::Finish);
    // The entry is looked up by its field number, so the test does not depend on where Finish
    // stands in the list.
    dialog->SelectRange(2, 2);
    dialog->FieldCombo()->setCurrentIndex(finish);
    dialog->FieldCombo()->activated(finish);
    EXPECT_EQ(dialog->m_grid.GetCell(2)->Value(S::Field), FieldId::Finish);
    EXPECT_EQ(dialog->m_grid.GetCell(2)->Value(S::Format), 0);
    EXPECT_GT(dialog->FormatCombo()->count(), 1);
}

TEST_F(BoxLayoutDialogTest, RowsAndColumnsAroundTheSelection)
{
    const auto dialog = Open();
    // The whole grid selected: neither Delete, and the menu greys both.
    dialog->SelectRange(0, 5);
    EXPECT_FALSE(dialog->CommandButton(CBoxLayoutDlg::DeleteRows)->isEnabled());
    EXPECT_FALSE(dialog->CommandButton(CBoxLayoutDlg::DeleteColumns)->isEnabled());
    const std::unique_ptr<QMenu> menu = dialog->CellMenu(0);
    ASSERT_TRUE(menu);
    // The four insert commands come first, then the two deletes at 4 and 5. The size is asserted
    // because the lines below index into the list.
    ASSERT_EQ(menu->actions().size(), 6);
    EXPECT_EQ(menu->actions()[4]->text(), QStringLiteral("Delete Row"));
    EXPECT_FALSE(menu->actions()[4]->isEnabled());
    EXPECT_FALSE(menu->actions()[5]->isEnabled());
    EXPECT_EQ(dialog->FirstSelected(), 0) << "a right click on the first selected cell keeps the range";

    // Inserting above keeps the same cell selected, one row lower.
    dialog->SelectRange(4, 4);
    // The new row puts two more cells ahead of the selected one, so cell 4 becomes cell 6 and
    // still shows Finish.
    dialog->CommandButton(CBoxLayoutDlg::InsertAbove)->click();
    EXPECT_EQ(dialog->m_grid.GetRows(), 4);
    EXPECT_EQ(dialog->FirstSelected(), 6);
    EXPECT_EQ(dialog->m_grid.GetCell(6)->Value(S::Field), FieldId::Finish);
    // Deleting the rows that hold the selection selects cell 0.
    dialog->CommandButton(CBoxLayoutDlg::DeleteRows)->click();
    // Cell 6 stands in row 3, so that one row goes and three of the four remain.
    EXPECT_EQ(dialog->m_grid.GetRows(), 3);
    EXPECT_EQ(dialog->FirstSelected(), 0);
    // The menu runs the command chosen in it.
    CBoxLayoutDlg::MenuRunner fourthEntry = [](QMenu& shown, QPoint) { return shown.actions()[3]; };
    const CServiceScope menuScope(CBoxLayoutDlg::SetMenuRunner, &fourthEntry);
    // The selection is at cell 0 here, so the right click first has to move it to cell 3; the
    // runner then picks the fourth command in place of a user. It adds a column to the right of
    // the cell: row 1, column 1 was 1 * 2 + 1 = 3 and is now 1 * 3 + 1 = 4.
    dialog->OnCellRightClick(3, QPoint());
    EXPECT_EQ(dialog->m_grid.GetColumns(), 3);
    EXPECT_EQ(dialog->FirstSelected(), 4) << "Start, now in row 1, column 1 of three";
}

TEST_F(BoxLayoutDialogTest, MergeMinimizeAndInteriorChangeTheGrid)
{
    const auto dialog = Open();
    dialog->SelectRange(2, 5);
    // Merging turns the four cells into one with its origin at cell 2, so the first and last
    // selected cell coincide. Undoing it selects the whole former area again, up to cell 5.
    dialog->MergeCheck()->click();
    EXPECT_EQ(dialog->FirstSelected(), dialog->LastSelected());
    EXPECT_TRUE(dialog->m_grid.Spans().IsMergedOrigin(2));
    dialog->MergeCheck()->click();
    EXPECT_FALSE(dialog->m_grid.Spans().IsMergedOrigin(2));
    EXPECT_EQ(dialog->LastSelected(), 5);

    // "Minimize height" is the opposite of a row's stretch: checking it clears the stretch of the
    // rows that the selection touches, here 1 and 2.
    dialog->m_grid.SetRowStretch(1, true);
    dialog->SelectRange(2, 5);
    EXPECT_EQ(dialog->MinimizeHeightCheck()->checkState(), Qt::Unchecked);
    dialog->MinimizeHeightCheck()->click();
    EXPECT_FALSE(dialog->m_grid.IsRowStretch(1));
    EXPECT_FALSE(dialog->m_grid.IsRowStretch(2));

    // Edge style 0 is a drawn line and 5 means no line. Both cells start with a line on their
    // right, one in the row that will fall outside the interior and one within it.
    dialog->m_grid.GetCell(0)->SetEdge(LtSide::Right, 0, 20, 0);
    dialog->m_grid.GetCell(2)->SetEdge(LtSide::Right, 0, 20, 0);
    dialog->InteriorCheck()->click();
    // The rectangle reads left, top, right, bottom: columns 0 to 1, rows 1 to 2, which is the
    // selection. Unchecking makes the whole grid the framed range again.
    EXPECT_EQ(dialog->m_grid.GetFramedRange(), (GridRect{0, 1, 1, 2}));
    EXPECT_EQ(dialog->m_grid.GetCell(0)->GetEdgeStyle(LtSide::Right), 5) << "outside the interior: no lines";
    EXPECT_EQ(dialog->m_grid.GetCell(2)->GetEdgeStyle(LtSide::Right), 0) << "inside it the lines stay";
    dialog->InteriorCheck()->click();
    EXPECT_EQ(dialog->m_grid.GetFramedRange(), (GridRect{0, 0, 1, 2}));

    // The Margins dialog gets what differs as -1.
    SCellMargins prompted;
    // Answering false cancels the dialog, so this part checks what is offered and changes no cell.
    // The order is left, right, top, bottom; the top margins, 20 and 80, differ and arrive as -1.
    CellMarginsPrompt prompt = [&prompted](SCellMargins& margins) {
        prompted = margins;
        return false;
    };
    CServiceScope<CellMarginsPrompt> prompting(SetCellMarginsPrompt, &prompt);
    dialog->m_grid.GetCell(3)->SetValue(S::PadTop, 80);
    dialog->MarginsButton()->click();
    EXPECT_EQ(prompted, (SCellMargins{20, 20, -1, 20}));
    // Puts the top margin back, so that the next step has the left one as its single difference.
    dialog->m_grid.GetCell(3)->SetValue(S::PadTop, 20);

    // Margins: what differs comes as -1 and stays as each cell has it.
    dialog->m_grid.GetCell(3)->SetValue(S::PadLeft, 60);
    std::array<int, 4> asked{};
    // Only the right margin is answered. The left one goes back as the -1 it came with, so cells 2
    // and 3 keep their 20 and 60.
    dialog->EditMargins([&asked](std::array<int, 4>& margins) {
        asked = margins;
        margins[1] = 100;
        return true;
    });
    EXPECT_EQ(asked, (std::array<int, 4>{-1, 20, 20, 20}));
    EXPECT_EQ(dialog->m_grid.GetCell(2)->Value(S::PadLeft), 20);
    EXPECT_EQ(dialog->m_grid.GetCell(3)->Value(S::PadLeft), 60);
    EXPECT_EQ(dialog->m_grid.GetCell(5)->Value(S::PadRight), 100);
}

TEST_F(BoxLayoutDialogTest, TheMouseSelectsCellsOnThePreview)
{
    const auto dialog = Open();
    CCellSelectorCtrl& preview = dialog->Preview();
    int told = 0;
    // Counts the notices and passes the preview's range on to the dialog, so `FirstSelected` and
    // `LastSelected` below follow the mouse.
    preview.SetSelectionListener([&told, &dialog, &preview] {
        ++told;
        dialog->SelectRange(preview.m_anchor, preview.m_active);
    });
    // A press beside the box changes nothing and tells no one.
    Mouse(*dialog, QEvent::MouseButtonPress, QPoint(2, 2));
    Mouse(*dialog, QEvent::MouseButtonRelease, QPoint(2, 2));
    EXPECT_EQ(told, 0);
    EXPECT_EQ(dialog->FirstSelected(), 0);

    // A press and a drag select the range; moving over the same cell tells nothing more.
    Mouse(*dialog, QEvent::MouseButtonPress, CellCentre(*dialog, 2));
    Mouse(*dialog, QEvent::MouseMove, CellCentre(*dialog, 5));
    Mouse(*dialog, QEvent::MouseMove, CellCentre(*dialog, 5) + QPoint(1, 0));
    Mouse(*dialog, QEvent::MouseButtonRelease, CellCentre(*dialog, 5));
    // One notice for the press on cell 2 and one for the move to cell 5; the second move, a pixel
    // further, is still in cell 5 and adds none.
    EXPECT_EQ(told, 2);
    EXPECT_EQ(dialog->FirstSelected(), 2);
    EXPECT_EQ(dialog->LastSelected(), 5);
    EXPECT_FALSE(preview.IsDragging());

    // Shift-click extends from the anchor; with range selection off it selects one cell.
    Mouse(*dialog, QEvent::MouseButtonPress, CellCentre(*dialog, 4), Qt::ShiftModifier);
    Mouse(*dialog, QEvent::MouseButtonRelease, CellCentre(*dialog, 4), Qt::ShiftModifier);
    EXPECT_EQ(preview.m_anchor, 2);
    EXPECT_EQ(preview.m_active, 4);
    // From here on the Shift key has no effect: the press on cell 5 moves the anchor as well,
    // where before it stayed at 2.
    preview.SetMultiSelect(false);
    EXPECT_EQ(preview.m_active, 2) << "the range collapses to its anchor";
    Mouse(*dialog, QEvent::MouseButtonPress, CellCentre(*dialog, 5), Qt::ShiftModifier);
    Mouse(*dialog, QEvent::MouseButtonRelease, CellCentre(*dialog, 5), Qt::ShiftModifier);
    EXPECT_EQ(preview.m_anchor, 5);
    EXPECT_EQ(preview.m_active, 5);
}

TEST_F(BoxLayoutDialogTest, GridDataCopiedFromOneDialogPastesIntoAnother)
{
    // The clipboard is shared with other tests and programs, so it is emptied first; otherwise
    // Paste could be enabled by something left there.
    QApplication::clipboard()->clear();
    CGridStyle source = ThreeRowBox();
    source.GetCell(2)->SetLabel(QStringLiteral("Dur: "));
    const auto from = Open(source);
    from->CopyButton()->click();
    EXPECT_TRUE(from->PasteButton()->isEnabled());
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->formats(), QStringList{ClipboardFormatMime(EClipboardFormat::GridData)});

    CGridStyle other;
    // The target has a different size, so equality after pasting shows that rows, columns and
    // merged cells come over too, not just the values of cells.
    other.SetSize(1, 1);
    const auto to = Open(other);
    EXPECT_TRUE(to->PasteButton()->isEnabled());
    to->PasteButton()->click();
    EXPECT_TRUE(to->m_grid.IsEqual(source));
    EXPECT_EQ(to->FirstSelected(), 0);

    // What does not parse leaves the dialog as it was, silently.
    auto hostile = std::make_unique<QMimeData>();
    hostile->setData(ClipboardFormatMime(EClipboardFormat::GridData), "<grid rows=");
    // The clipboard takes ownership of the data, hence `release`. The text breaks off inside a tag
    // and so cannot be read as a grid.
    QApplication::clipboard()->setMimeData(hostile.release());
    // A successful paste selects cell 0, so starting from cell 3 shows that the failed one left
    // the selection alone as well.
    to->SelectRange(3, 3);
    to->PasteButton()->click();
    EXPECT_TRUE(to->m_grid.IsEqual(source));
    EXPECT_EQ(to->FirstSelected(), 3);
    QApplication::clipboard()->clear();
}

TEST_F(BoxLayoutDialogTest, Screenshot)
{
    const auto dialog = Open();
    dialog->SelectRange(2, 5);
    dialog->Preview().SetSelectionRange(2, 5);
    // Lets pending layout and paint events run, so that the picture shows the finished dialog.
    QApplication::processEvents();
    const QImage shot = dialog->grab().toImage();
    shot.save(QStringLiteral("tessival-box-layout-dialog.png")); // beside the tests, under build/, to look at
    // The cell controls stand above the preview, the preview over the buttons.
    QWidget* preview = dialog->Preview().Window();
    // Positions are mapped into the dialog's coordinates, since widgets with different parents
    // cannot be compared by their own `pos`.
    const QRect previewRect(preview->mapTo(dialog.get(), QPoint()), preview->size());
    EXPECT_LT(dialog->FieldCombo()->mapTo(dialog.get(), QPoint()).y(), previewRect.top());
    EXPECT_LT(dialog->CommandButton(CBoxLayoutDlg::DeleteColumns)->mapTo(dialog.get(), QPoint()).y(),
              previewRect.top());
    // The hatched frame is drawn in black just outside the selected cells.
    const QRect frame = dialog->Preview().SelectionFrame();
    ASSERT_FALSE(frame.isEmpty());
    int dark = 0;
    // The frame is given in the viewport's coordinates and the picture is of the whole dialog, so
    // this offset is added to each point.
    const QPoint origin = dialog->Preview().Window()->viewport()->mapTo(dialog.get(), QPoint());
    // Looks at the three pixel rows above the frame, three pixels wider on each side. A hatch
    // leaves gaps, so dark pixels amounting to a quarter of the width are enough.
    for (int x = frame.left() - 3; x <= frame.right() + 3; ++x)
        for (int y = frame.top() - 3; y < frame.top(); ++y)
            if (QColor(shot.pixel(origin + QPoint(x, y))).lightness() < 80)
                ++dark;
    EXPECT_GT(dark, frame.width() / 4);
}

TEST_F(BoxLayoutDialogTest, GridlinesDrawTheChosenSidesOfTheSelection)
{
    const auto dialog = Open();
    dialog->SelectRange(2, 2);
    bool insideEnabled = true;
    // Works the dialog in place of a user. The runner receives the base class, so any other dialog
    // is answered with Rejected. Side 4 is the inside lines and side 0 the top; the picker's 2 and
    // 20 are the style and width checked below.
    CommandDialogRunner runner = [&insideEnabled](CDataDialog& shown) {
        auto* edges = dynamic_cast<CCellEdgesDlg*>(&shown);
        if (edges == nullptr)
            return int(QDialog::Rejected);
        edges->show();
        insideEnabled = edges->SideCheck(4)->isEnabled();
        edges->StylePicker()->OnPopupEnd(PickerEnd::Select, 2, 20);
        edges->SideCheck(0)->setChecked(true);
        edges->accept();
        return edges->result();
    };
    CServiceScope<CommandDialogRunner> running(SetCommandDialogRunner, &runner);
    dialog->GridlinesButton()->click();
    EXPECT_FALSE(insideEnabled) << "one cell has no inside lines";
    EXPECT_EQ(dialog->m_grid.GetCell(2)->GetEdgeStyle(LtSide::Top), 2);
    EXPECT_EQ(dialog->m_grid.GetCell(2)->GetEdgeWidth(LtSide::Top), 20);
    EXPECT_EQ(dialog->m_grid.GetCell(2)->GetEdgeStyle(LtSide::Bottom), 5);
}

TEST_F(BoxLayoutDialogTest, CellEdgesSetAllDrawsOnlyTheInsideOfTheFrame)
{
    CGridStyle grid;
    grid.SetSize(3, 3);
    // In this 3 x 3 grid the frame holds cells 0, 1, 3 and 4; cell 8 lies outside it.
    grid.SetFramedRange(GridRect{0, 0, 1, 1});
    grid.GetCell(8)->SetEdge(LtSide::Bottom, 0, 20, 0x0000FF);
    const SCellEdges dashed{1, 15, 0x00FF00, 0};
    // The range passed is cell 0 alone, yet `SetAll` works on the whole grid: it clears the line
    // of cell 8 and then draws between the cells of the frame.
    ApplyCellEdges(grid, 0, 0, ECellEdgesAnswer::SetAll, dashed);
    EXPECT_EQ(grid.GetCell(8)->GetEdgeStyle(LtSide::Bottom), 5) << "cleared first";
    EXPECT_EQ(grid.GetCell(0)->GetEdgeStyle(LtSide::Right), 1) << "inside the frame";
    EXPECT_EQ(grid.GetCell(0)->GetEdgeWidth(LtSide::Right), 15);
    EXPECT_EQ(grid.GetCell(0)->GetEdgeStyle(LtSide::Top), 5) << "the frame's outline stays clear";
    EXPECT_EQ(grid.GetCell(4)->GetEdgeStyle(LtSide::Right), 5) << "the frame's right side";

    ApplyCellEdges(grid, 0, 8, ECellEdgesAnswer::ClearAll, dashed);
    EXPECT_EQ(grid.GetCell(0)->GetEdgeStyle(LtSide::Right), 5);
    // Clearing sets the style to 5 and leaves the colour as it was, so a cleared edge still
    // differs from one that was never drawn.
    EXPECT_EQ(grid.GetCell(0)->GetEdgeColor(LtSide::Right), 0x00FF00);

    const CGridStyle before = grid;
    ApplyCellEdges(grid, 0, 8, ECellEdgesAnswer::Sides, SCellEdges{0, 20, 0, 0});
    EXPECT_TRUE(grid.IsEqual(before)) << "no sides named, nothing changes";
    // Cell 1 stands directly above cell 4 (4 - 3), so the top of one and the bottom of the other
    // are the same line and both must be written.
    ApplyCellEdges(grid, 4, 4, ECellEdgesAnswer::Sides, SCellEdges{0, 20, 0, CGridStyle::SideTop});
    EXPECT_EQ(grid.GetCell(4)->GetEdgeStyle(LtSide::Top), 0);
    EXPECT_EQ(grid.GetCell(1)->GetEdgeStyle(LtSide::Bottom), 0) << "the neighbour shares the line";
}

} // namespace
