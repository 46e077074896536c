// The border, text style and line dialogs through their controls: what a
// selection of styles shares, values written only where the user set them,
// and the arrow and colour rules of the line dialogs.
#include "dialogs/commands/CommandDialogs.h"
#include "dialogs/controls/ColorPicker.h"
#include "dialogs/controls/FontCombos.h"
#include "dialogs/controls/ImagePicker.h"
#include "dialogs/controls/LinePicker.h"
#include "dialogs/controls/MixedValues.h"
#include "dialogs/controls/StepEdit.h"
#include "dialogs/format/BorderDialogs.h"
#include "dialogs/format/LineDialogs.h"
#include "dialogs/format/StyleTableDialogs.h"
#include "model/fields/BoxStyles.h"
#include "platform/LocaleInfo.h"
#include "platform/UiServices.h"
#include "styles/BorderEdgeStyle.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using B = CBorderStyle;

// Stands in for a user's choice by calling the end-of-popup handler directly, so no popup has to
// open. The extra argument is the second half of a two-part choice: Pick(LinePicker, 1, 30) ends
// as line style 1 with width 30.
void Pick(CPickerButton& picker, qint64 value, int extra = 0)
{
    picker.OnPopupEnd(PickerEnd::Select, value, extra);
}

// The list position is the style number, so these names have to stay in index order.
QStringList StyleNames()
{
    QStringList names;
    for (int style = 0; style < BoxStyle::kCount; ++style)
        names.append(BoxStyle::Name(style));
    return names;
}

// Each test gets US English number formats for its lifetime, and a recorder that collects messages
// so a refusal can be counted.
class FormatDialogsTest : public ::testing::Test
{
protected:
    FormatDialogsTest() : m_scope(m_locale) {}

    // Styles 0 and 1 get different fills before the dialog is shown, so selecting both rows gives
    // one value that is mixed from the start.
    std::unique_ptr<CBordersDlg> OpenBorders()
    {
        auto dialog = std::make_unique<CBordersDlg>();
        dialog->m_names = StyleNames();
        dialog->m_borders[0].SetValue(B::BkColor, 0x0000FF);
        dialog->m_borders[1].SetValue(B::BkColor, 0x00FF00);
        dialog->show();
        return dialog;
    }

    // m_scope is constructed from this member, so it has to stay declared first: members are built
    // in declaration order and destroyed in reverse.
    CFixedLocaleInfo m_locale = CFixedLocaleInfo::UsEnglish();
    CScopedLocaleInfo m_scope;
    CRecordingUiServices ui;
};

TEST_F(FormatDialogsTest, BordersWriteOnlyWhatTheUserSetIntoEverySelectedStyle)
{
    const auto dialog = OpenBorders();
    EXPECT_EQ(dialog->List()->count(), 7); // "Critical Path": styles 0 to 6
    EXPECT_TRUE(dialog->GroupButton(BoxStyle::CriticalPath)->isChecked());
    dialog->SelectRows({0, 1});
    // The two fills, 0x0000FF and 0x00FF00, have no common value, so the picker shows the mixed
    // colour.
    EXPECT_EQ(dialog->Values().Fill()->GetColour(), kColorMixed);
    Pick(*dialog->Values().Colour(), 0x123456);
    for (const int style : {0, 1}) {
        EXPECT_EQ(dialog->m_borders[static_cast<std::size_t>(style)].Value(B::Color), 0x123456) << style;
        // Each edge holds a colour of its own, so a pick has to reach the edges as well as the
        // border's own value.
        EXPECT_EQ(dialog->m_borders[static_cast<std::size_t>(style)]
                      .Edge(LtSide::Top)
                      .Value(CBorderEdgeStyle::Color),
                  0x123456);
    }
    // The fill picker still showed mixed when the colour was picked. Writing all controls back at
    // that moment would have made these two fills alike.
    EXPECT_EQ(dialog->m_borders[0].Value(B::BkColor), 0x0000FF);
    EXPECT_EQ(dialog->m_borders[1].Value(B::BkColor), 0x00FF00);
    EXPECT_EQ(dialog->m_borders[2].Value(B::Color), CBorderStyle().Value(B::Color)) << "not selected";

    // "None" as the fill is no fill.
    Pick(*dialog->Values().Fill(), kColorDefault);
    // The picker reports "None" as kColorDefault, but the style stores -1.
    EXPECT_EQ(dialog->m_borders[1].Value(B::BkColor), -1);

    // Another group: its own names; what was written stays.
    dialog->GroupButton(BoxStyle::Progress)->click();
    EXPECT_EQ(dialog->List()->count(), 8);
    // Row 0 is style 29 here, so the eight rows are styles 29 to 36. Row numbers and style numbers
    // differ in this group, which the boundary checks on 36 and 28 below depend on.
    EXPECT_EQ(dialog->List()->item(0)->text(), BoxStyle::Name(29));
    dialog->SelectAllButton()->click();
    EXPECT_EQ(dialog->SelectedStyles().size(), 8u);
    // The shadow picker's value combines direction and depth in one number, built by
    // BorderShadowOf.
    Pick(*dialog->Values().Shadow(),
         static_cast<int>(BorderShadowOf(LtShadowDirection::TopRight, BorderShadowDepth::Medium)));
    EXPECT_EQ(dialog->m_borders[0].Value(B::Color), 0x123456);
    // Style 36 is the last one of the group and must have been written; 28 lies just before the
    // first and must still have the default.
    EXPECT_NE(dialog->m_borders[36].GetShadowDirection(), LtShadowDirection::None);
    EXPECT_EQ(dialog->m_borders[28].Value(B::ShadowDir), CBorderStyle().Value(B::ShadowDir));

    // OK gives back the group chosen.
    dialog->accept();
    EXPECT_EQ(dialog->m_group, BoxStyle::Progress);
}

TEST_F(FormatDialogsTest, AnEmptySelectionDisablesTheValuesAndWritesNothing)
{
    const auto dialog = OpenBorders();
    // auto without a reference makes a copy, so later writes by the dialog can't alter what is
    // compared.
    const auto before = dialog->m_borders;
    dialog->SelectRows({});
    EXPECT_FALSE(dialog->ValuesPanel()->isEnabled());
    // The handler is called directly, which a disabled panel does not prevent. The dialog itself
    // therefore has to write nothing when no style is selected; the same holds for the width
    // signal emitted next.
    Pick(*dialog->Values().Colour(), 0x0000FF);
    dialog->Values().Width()->activated(static_cast<int>(BorderWidth::Thick));
    for (std::size_t style = 0; style < before.size(); ++style)
        EXPECT_TRUE(dialog->m_borders[style].IsEqual(before[style])) << style;
    dialog->SelectRows({3});
    EXPECT_TRUE(dialog->ValuesPanel()->isEnabled());
}

// A border whose colour its edges do not share (the red critical border
// over edges of their own) shows its colour, not "mixed"; the edges keep
// theirs until another colour is picked.
TEST_F(FormatDialogsTest, ABorderShowsItsColourWhateverItsEdgesHave)
{
    const auto dialog = OpenBorders();
    dialog->m_borders[4].SetValue(B::Color, 0x0000FF);
    // The edge is written after the border, so it ends up different whether or not setting the
    // border colour passes it on to the edges.
    dialog->m_borders[4].Edge(LtSide::Left).SetValue(CBorderEdgeStyle::Color, 0x00FFFF);
    dialog->SelectRows({4});
    EXPECT_EQ(dialog->Values().Colour()->GetColour(), 0x0000FFu);
    // Changing the shape must not write the shown colour 0x0000FF over the left edge's 0x00FFFF.
    // The picker's Rounded is stored as CurvedRectangle.
    Pick(*dialog->Values().Shape(), static_cast<int>(BorderOutline::Rounded));
    EXPECT_EQ(dialog->m_borders[4].Edge(LtSide::Left).Value(CBorderEdgeStyle::Color), 0x00FFFF);
    EXPECT_EQ(dialog->m_borders[4].GetShape(), LtBoxShape::CurvedRectangle);
    // Only a colour pick makes the edges give up their own colours.
    Pick(*dialog->Values().Colour(), 0x00FF00);
    EXPECT_EQ(dialog->m_borders[4].Edge(LtSide::Left).Value(CBorderEdgeStyle::Color), 0x00FF00);
    // Two borders of different colours are mixed.
    dialog->m_borders[5].SetValue(B::Color, 0x123456);
    // Style 5 was changed directly in m_borders, so it takes a new selection to load it into the
    // controls.
    dialog->SelectRows({4, 5});
    EXPECT_EQ(dialog->Values().Colour()->GetColour(), kColorMixed);
}

TEST_F(FormatDialogsTest, TextStylesKeepWhatTheSelectedStylesDoNotShare)
{
    CTextStylesDlg dialog;
    dialog.m_names = StyleNames();
    // The two styles differ in face, size, italic and fill. The last argument holds style bits: 2
    // makes style 1 italic, 0 leaves style 0 plain.
    dialog.m_styles[0].Font().Set(QStringLiteral("Arial"), -8, 0);
    dialog.m_styles[1].Font().Set(QStringLiteral("Courier New"), -12, 2);
    dialog.m_styles[1].SetFillColor(kColorNone);
    dialog.show();
    dialog.SelectRows({0, 1});
    // An empty text is how both combos show a mixed value, here Arial against Courier New and -8
    // against -12.
    EXPECT_TRUE(dialog.FontCombo()->FontName().isEmpty());
    EXPECT_TRUE(dialog.SizeCombo()->SizeText().isEmpty());
    EXPECT_EQ(dialog.ItalicCheck()->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(dialog.FillPicker()->GetColour(), kColorMixed);

    // Bold is off in both styles, so one click sets it in both. Only that bit may be written:
    // face, size, italic and fill are shown empty or mixed, and storing them would overwrite what
    // the styles hold apart.
    dialog.BoldCheck()->click();
    EXPECT_TRUE(dialog.m_styles[0].Font().IsBold());
    EXPECT_TRUE(dialog.m_styles[1].Font().IsBold());
    EXPECT_EQ(dialog.m_styles[1].Font().GetFaceName(), QStringLiteral("Courier New"));
    EXPECT_EQ(dialog.m_styles[1].Font().GetSize(), -12);
    EXPECT_TRUE(dialog.m_styles[1].Font().IsItalic());
    EXPECT_FALSE(dialog.m_styles[0].Font().IsItalic());
    EXPECT_EQ(dialog.m_styles[1].GetFillColor(), kColorNone);

    dialog.SelectRows({1});
    EXPECT_EQ(dialog.FillPicker()->GetColour(), kColorDefault) << "no fill shows as \"None\"";
    Pick(*dialog.FillPicker(), 0x00FFFF);
    // A picked colour replaces "no fill" and is stored as it is.
    EXPECT_EQ(dialog.m_styles[1].GetFillColor(), 0x00FFFFu);
}

TEST_F(FormatDialogsTest, CustomBoxSettingsShowMixedValuesAndResetEndsAsOk)
{
    CCustomBoxDlg dialog;
    dialog.m_settings.independentWidth = CheckState::Mixed;
    dialog.m_settings.independentHeight = CheckState::Checked;
    // Kept is the width's mixed value; the combo shows it as index -1, no entry chosen.
    dialog.m_settings.border.width = BorderWidth::Kept;
    dialog.m_settings.border.color = static_cast<LtColor>(-1); // the edges of a box differ
    dialog.show();
    EXPECT_EQ(dialog.WidthCheck()->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(dialog.HeightCheck()->checkState(), Qt::Checked);
    EXPECT_EQ(dialog.Values().Width()->currentIndex(), -1);
    // Reset closes this dialog by itself with the result Accepted, so the caller has to look at
    // the reset flag to tell it from OK.
    dialog.ResetButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.m_settings.reset);
    EXPECT_EQ(dialog.m_settings.independentWidth, CheckState::Mixed);
    // A mixed colour that nobody touched has to come back as the "kept" value, so that the caller
    // leaves the edges alone.
    EXPECT_EQ(dialog.m_settings.border.color, kBorderColourKept);
}

TEST_F(FormatDialogsTest, BorderDialogResetsOnlyWithADefault)
{
    CBorderStyle border;
    border.SetValue(B::BkColor, 0x00FF00);
    // With std::nullopt there is nothing to reset to, so the button is hidden.
    CBorderDialog plain(border, std::nullopt);
    plain.show();
    EXPECT_FALSE(plain.ResetButton()->isVisible());

    CBorderDialog withDefault(border, CBorderStyle());
    withDefault.show();
    EXPECT_TRUE(withDefault.ResetButton()->isVisible());
    // Unlike the custom box dialog, this one stays open after Reset: the default replaces the fill
    // 0x00FF00, and accept() is still needed to end the dialog.
    withDefault.ResetButton()->click();
    EXPECT_TRUE(withDefault.isVisible());
    withDefault.accept();
    EXPECT_EQ(withDefault.Border().Value(B::BkColor), CBorderStyle().Value(B::BkColor));
}

TEST_F(FormatDialogsTest, EveryDependencyArrowThePickerOffersIsShownAndStored)
{
    struct SArrowCase
    {
        const char* name;
        LtArrowHead shape;
        int size;
        int index;
    };
    // The twelve pictures form a grid of four heads by three sizes: index = size row * 4 + head.
    // Fat at 180 is 1 * 4 + 2 = 6 and Delta at 240 is 2 * 4 + 3 = 11. Sizes 140 and 200 match no
    // row exactly and fall to row 0, and None gives Default whatever its size.
    const SArrowCase cases[] = {
        {"none", LtArrowHead::None, 180, PickerImage::Default},
        {"outline small", LtArrowHead::Outline, 144, 0},
        {"old small size", LtArrowHead::Thin, 140, 1},
        {"fat medium", LtArrowHead::Fat, 180, 6},
        {"delta large", LtArrowHead::Delta, 240, 11},
        {"odd size: the shape", LtArrowHead::Delta, 200, 3},
        {"a head the picker does not draw", LtArrowHead::Square, 144, PickerImage::Mixed},
    };
    for (const SArrowCase& c : cases)
        EXPECT_EQ(DependencyArrowIndex(c.shape, c.size), c.index) << c.name;
    // Each of the twelve indexes has to survive the way to a head and size and back, or a style
    // would change merely by being loaded and stored.
    for (int index = 0; index < 12; ++index) {
        LtArrowHead shape = LtArrowHead::None;
        int size = 0;
        ASSERT_TRUE(DependencyArrowOf(index, shape, size));
        EXPECT_EQ(DependencyArrowIndex(shape, size), index);
    }
    // Both variables start with values other than the expected ones, so the checks show that the
    // call wrote them.
    LtArrowHead shape = LtArrowHead::Delta;
    int size = -1;
    EXPECT_TRUE(DependencyArrowOf(PickerImage::Default, shape, size));
    EXPECT_EQ(shape, LtArrowHead::None);
    EXPECT_EQ(size, 144);
}

TEST_F(FormatDialogsTest, DependencyLinesLoadAndStoreTheStyle)
{
    CDependencyStyle style;
    style.GetLine(CDependencyStyle::Critical).Arrow(CLineStyle::To).SetHead(LtArrowHead::None);
    style.SetValue(CDependencyStyle::ColorRule, CDependencyStyle::SuccessorFill);
    CDependencyLinesDlg dialog(nullptr);
    dialog.LoadFromStyle(style);
    dialog.show();
    EXPECT_EQ(dialog.ArrowPicker()->m_selected, PickerImage::Default);
    ASSERT_EQ(dialog.LabelCombo()->count(), 9);
    EXPECT_EQ(dialog.LabelCombo()->itemText(4), QStringLiteral("Predecessor ID (without Dependency Type)"));
    // The combo's index is the rule's value, so its entries have to keep the order of the rule
    // constants.
    EXPECT_EQ(dialog.ColourSourceCombo()->currentIndex(), CDependencyStyle::SuccessorFill);

    // A colour picked for the lines is a colour specified here.
    Pick(*dialog.CriticalColour(), 0x0000FF);
    EXPECT_EQ(dialog.ColourSourceCombo()->currentIndex(), CDependencyStyle::StyleColor);
    dialog.RoutingButton(CDependencyLinesDlg::RoutedLines)->click();
    dialog.accept();
    // Starts as a copy of the loaded style, so anything StoreToStyle leaves alone keeps its loaded
    // value.
    CDependencyStyle stored = style;
    dialog.StoreToStyle(stored);
    EXPECT_EQ(stored.Value(CDependencyStyle::Path), CDependencyStyle::Complex);
    EXPECT_EQ(stored.Value(CDependencyStyle::ColorRule), CDependencyStyle::StyleColor);
    const CLineStyle& critical = stored.GetLine(CDependencyStyle::Critical);
    EXPECT_EQ(critical.Value(CLineStyle::Color), 0x0000FF);
    // The arrow takes the line's picked colour even though its head is None.
    EXPECT_EQ(critical.Arrow(CLineStyle::To).Value(CArrowStyle::Color), 0x0000FF);
    EXPECT_EQ(critical.Arrow(CLineStyle::To).GetHead(), LtArrowHead::None);
    // The size that DependencyArrowOf gives for the Default picture.
    EXPECT_EQ(critical.Arrow(CLineStyle::To).Value(CArrowStyle::Size), 144);

    // A count outside 1..999 is refused with the dialog kept open.
    CDependencyLinesDlg limited(nullptr);
    limited.LoadFromStyle(style);
    limited.show();
    limited.LimitCheck()->setChecked(true);
    // 1000 is the first number above the range, so this tests the upper bound itself.
    limited.LimitEdit()->SetText(QStringLiteral("1000"));
    limited.accept();
    EXPECT_TRUE(limited.isVisible());
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(FormatDialogsTest, LinesWriteTheLineIntoAllThreeRolesAndTheArrowsApart)
{
    CConnectorStyle connector;
    // Exiting shows the From arrow of the Out line, and Entering the To arrow of the In line.
    connector.GetLine(CConnectorStyle::Out).Arrow(CLineStyle::From).SetHead(LtArrowHead::Square);
    connector.GetLine(CConnectorStyle::Out).Arrow(CLineStyle::From).SetValue(CArrowStyle::Size, 180);
    connector.GetLine(CConnectorStyle::In).Arrow(CLineStyle::To).SetHead(LtArrowHead::Outline);
    CLinesDialog dialog;
    dialog.LoadFromConnector(connector);
    dialog.show();
    // This picker draws other heads than the dependency one: Square is picture 2 here, while
    // Outline has none and shows as Mixed.
    EXPECT_EQ(dialog.ArrowShape(CLinesDialog::Exiting)->m_selected, 2);
    EXPECT_EQ(dialog.ArrowSize(CLinesDialog::Exiting)->currentIndex(), 1);
    EXPECT_EQ(dialog.ArrowShape(CLinesDialog::Entering)->m_selected, PickerImage::Mixed);
    // The accessor returns null when the dialog has no length field, so callers have to check it.
    EXPECT_EQ(dialog.LengthEdit(), nullptr);

    Pick(*dialog.LinePicker(), 1, 30);
    Pick(*dialog.LineColour(), 0x00FF00);
    Pick(*dialog.ArrowShape(CLinesDialog::Exiting), PickerImage::Default);
    dialog.accept();
    // Stores into the same connector it was loaded from, so an end that is not written keeps its
    // earlier head.
    dialog.StoreToConnector(connector);
    for (const auto line : {CConnectorStyle::Out, CConnectorStyle::Common, CConnectorStyle::In}) {
        EXPECT_EQ(connector.GetLine(line).Value(CLineStyle::Style), 1) << line;
        EXPECT_EQ(connector.GetLine(line).Value(CLineStyle::Width), 30) << line;
        EXPECT_EQ(connector.GetLine(line).Value(CLineStyle::Color), 0x00FF00) << line;
    }
    EXPECT_EQ(connector.GetLine(CConnectorStyle::Out).Arrow(CLineStyle::From).GetHead(), LtArrowHead::None);
    EXPECT_EQ(connector.GetLine(CConnectorStyle::In).Arrow(CLineStyle::To).GetHead(), LtArrowHead::Outline)
        << "an end the picker does not draw is kept";
}

} // namespace
