// Custom Box Settings in the tree chart: the dialog is reached through its
// seam, its answer is applied to the selected boxes as one undoable edit.
#include "charts/lumtreeview/CustomBoxSettings.h"
#include "charts/tests/CustomBoxAnswer.h"
#include "charts/tests/WbsEditTestSupport.h"
#include "platform/UiServices.h"
#include "styles/BorderStyle.h"
#include "styles/ItemStyle.h"
#include "styles/VOKViewStyle.h"

namespace {

using WbsCustomBoxTest = WbsEditTest;

// The parts of a box's look that these tests change, held as one value so that a single comparison
// covers sizes and colour.
struct SBoxFormat
{
    int heightGroup;
    int widthGroup;
    LtColor colour;
    bool operator==(const SBoxFormat&) const = default;
};

// Reads the format back from the chart item, not from the style, so it shows what the box really
// has. GetItem is asked for the two size groups through the mask, and the colour comes from the
// border.
SBoxFormat FormatOf(const CLumTreeCtrl& chart, LumTreeHandle item)
{
    LumTreeItem fields;
    fields.mask = LTIF::HEIGHTGROUP | LTIF::WIDTHGROUP;
    fields.item = item;
    chart.GetItem(fields);
    CBorderStyle border;
    border.ReadFromItem(item, chart);
    return {fields.heightGroup, fields.widthGroup, GetBorderPreset(border).color};
}

// A box's own border colour, as a format copied onto it would give it.
void GiveBorderColour(const CLumTreeCtrl& chart, LumTreeHandle item, LtColor colour)
{
    // Starts from the border the item has now and writes it straight to the chart, without going
    // through a command.
    CBorderStyle own;
    own.ReadFromItem(item, chart);
    SBorderPreset preset;
    preset.color = colour;
    SetBorderPreset(own, preset);
    own.ApplyToItem(item, chart);
}

// The low byte of an LtColor is red and the high byte is blue, the reverse of the usual RRGGBB
// notation.
constexpr LtColor kRed = 0x0000FF;
constexpr LtColor kBlue = 0xFF0000;

TEST_F(WbsCustomBoxTest, WithoutTheDialogTheCommandSaysSoAndChangesNothing)
{
    // Catches the message the command shows. No dialog answer is installed yet, which is what
    // makes the command report it as unavailable.
    CRecordingUiServices ui;
    MakeCurrent(2);
    const int actions = document.GetHistory().GetCount();
    const SBoxFormat before = FormatOf(view->Chart(), Item(2));
    Command(ChartCmd::CustomBoxSettings);
    EXPECT_EQ(ui.LastMessage(),
              QStringLiteral("The \"Custom Box Settings\" dialog is not available in this version."));
    EXPECT_EQ(document.GetHistory().GetCount(), actions);
    EXPECT_EQ(FormatOf(view->Chart(), Item(2)), before);

    // Cancel in the dialog changes nothing either.
    const CCustomBoxAnswer cancel(nullptr);
    Command(ChartCmd::CustomBoxSettings);
    // One recorded call proves that the dialog was reached this time, so the unchanged history
    // comes from the cancel and not from a missing dialog.
    EXPECT_EQ(cancel.shown.size(), 1u);
    EXPECT_EQ(document.GetHistory().GetCount(), actions);
}

TEST_F(WbsCustomBoxTest, TheAnswerGoesToEverySelectedBoxAsOneUndoableEdit)
{
    const CLumTreeCtrl& chart = view->Chart();
    // Task boxes share the width of their group in this style; T4's longer
    // name makes its box wider than T2's while both size on their own.
    Rename(4, "The fourth task, with a rather long name");
    view->CurrentStyle().Item(CBoxChartViewStyle::TaskKind).SetValue(CItemStyle::WidthGroup, 0);
    GiveBorderColour(chart, Item(2), kRed);
    const SBoxFormat before2 = FormatOf(chart, Item(2));
    const SBoxFormat before4 = FormatOf(chart, Item(4));
    // Both differences are preconditions: unequal colours make the dialog show a mixed value, and
    // unequal widths give the later check for equal widths a meaning.
    ASSERT_NE(before2.colour, before4.colour);
    ASSERT_NE(BoxOf(2).width(), BoxOf(4).width());

    chart.ClearSelection();
    MakeCurrent(2);
    chart.SelectItem(Item(2), true);
    chart.SelectItem(Item(4), true);
    // Two settings are changed, and the rest go back as they were shown. The mixed ones then still
    // say "kept", so each box should hold on to its own value there.
    const CCustomBoxAnswer answer([](SCustomBoxSettings& settings) {
        settings.independentWidth = CheckState::Unchecked; // join the kind's group
        settings.border.color = kBlue;
    });
    const int actions = document.GetHistory().GetCount();
    Command(ChartCmd::CustomBoxSettings);
    ASSERT_EQ(answer.shown.size(), 1u);
    EXPECT_EQ(answer.shown[0].independentWidth, CheckState::Checked) << "both size on their own";
    EXPECT_EQ(answer.shown[0].independentHeight, CheckState::Checked);
    EXPECT_EQ(answer.shown[0].border.color, kBorderColourKept) << "the colours differ: mixed";
    EXPECT_NE(answer.shown[0].border.width, BorderWidth::Kept) << "the widths agree";

    // The height groups are expected to stay as they were, because the answer left
    // independentHeight alone.
    const SBoxFormat after2{before2.heightGroup, 0, kBlue};
    const SBoxFormat after4{before4.heightGroup, 0, kBlue};
    EXPECT_EQ(FormatOf(chart, Item(2)), after2);
    EXPECT_EQ(FormatOf(chart, Item(4)), after4);
    EXPECT_EQ(BoxOf(2).width(), BoxOf(4).width()) << "laid out again in one width group";
    EXPECT_TRUE(document.IsModified());
    // Two boxes changed but the history grew by one, so a single Undo has to restore both, each to
    // its own former colour.
    ASSERT_EQ(document.GetHistory().GetCount(), actions + 1);
    QString text;
    document.GetHistory().GetUndoText(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Custom Box Settings"))) << text.toStdString();

    document.GetHistory().Undo();
    EXPECT_EQ(FormatOf(view->Chart(), Item(2)), before2);
    EXPECT_EQ(FormatOf(view->Chart(), Item(4)), before4);
    document.GetHistory().Redo();
    EXPECT_EQ(FormatOf(view->Chart(), Item(2)), after2);
    EXPECT_EQ(FormatOf(view->Chart(), Item(4)), after4);
}

TEST_F(WbsCustomBoxTest, ResetGivesTheBoxesTheStylesSizesAndBordersAgain)
{
    const CLumTreeCtrl& chart = view->Chart();
    // Taken while the box still follows the style. This is the state that reset has to bring back.
    const SBoxFormat styled = FormatOf(chart, Item(2));
    chart.SetItemCustom(Item(2), -2, -2);
    GiveBorderColour(chart, Item(2), kRed);
    // Without a visible difference here, the reset below could pass without doing anything.
    ASSERT_NE(FormatOf(chart, Item(2)), styled);

    chart.ClearSelection();
    MakeCurrent(2);
    const CCustomBoxAnswer answer([](SCustomBoxSettings& settings) { settings.reset = true; });
    Command(ChartCmd::CustomBoxSettings);
    EXPECT_EQ(FormatOf(chart, Item(2)), styled);
    document.GetHistory().Undo();
    // The custom sizes and the red border were put on the item directly, with no undo step of
    // their own. Undo can bring them back only if the reset recorded the box's state before
    // changing it.
    EXPECT_EQ(FormatOf(view->Chart(), Item(2)), (SBoxFormat{-2, -2, kRed}));
}

} // namespace
