/*
 * Supplies two sets of value controls for the style list dialog: border presets, and fonts with
 * their text and fill colours. Each dialog keeps one m_shown record: loading and merging build it
 * from the selected table entries, showing puts it on the controls, and a user change reads it
 * back whole before it is stored style by style. Values that differ pass through the record as
 * mixed markers, so one change can reach several styles without levelling the rest. The border
 * controls form a class of their own that reports changes through a callback and does not deal
 * with style indexes.
 */
#include "dialogs/format/StyleTableDialogs.h"

#include "dialogs/controls/ColorPicker.h"
#include "dialogs/controls/FontCombos.h"
#include "dialogs/controls/ImagePicker.h"
#include "dialogs/controls/MixedValues.h"
#include "dialogs/controls/PickerStrips.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The image pickers show a preset's None as their default entry and a
// choice kept as it is (mixed) as mixed; their images are the presets.
template <class Choice> int ShownImage(Choice choice)
{
    // None is tested before the sign, so it becomes Default whatever its own number is. Other
    // choices that are not negative keep their number as the image index, so the order of the
    // enumerators must match the images in the strip.
    return choice == Choice::None         ? PickerImage::Default
           : static_cast<int>(choice) < 0 ? PickerImage::Mixed
                                          : static_cast<int>(choice);
}

template <class Choice> Choice ImageValue(int image)
{
    // The inverse of ShownImage. Default is tested first, so it gives None even if its code is
    // negative; any other negative code reads as Kept.
    return image == PickerImage::Default ? Choice::None
           : image < 0                   ? Choice::Kept
                                         : static_cast<Choice>(image);
}

} // namespace

SBorderPreset ShownBorderValues(const CBorderStyle& border)
{
    SBorderPreset values = GetBorderPreset(border);
    // A colour that differs between the edges of one border reads as -1:
    // the border shows its own colour (the edges keep theirs unless the
    // user picks another, see CBordersDlg::StoreValues).
    if (values.color == static_cast<LtColor>(-1))
        values.color = static_cast<LtColor>(border.Value(CBorderStyle::Color));
    // Unlike the colour, the edge fill takes no border-wide value in place of -1; edges that
    // differ go on as the kept marker.
    if (values.edgeBackground == static_cast<LtColor>(-1))
        values.edgeBackground = kBorderColourKept;
    return values;
}

CBorderValueControls::CBorderValueControls(QWidget& owner, QBoxLayout& layout, std::function<void()> changed)
{
    auto* group = new QGroupBox(QStringLiteral("Border"), &owner);
    auto* form = new QFormLayout(group);
    m_shape = new CImagePicker(group);
    m_shape->SetImages(BorderShapeStrip(), kPickerStripWidth, kPickerStripHeight, kBorderShapeColumns);
    m_shape->SetDefaultText(QStringLiteral("None"));
    m_width = new QComboBox(group);
    m_width->addItems({QStringLiteral("Thin"), QStringLiteral("Medium"), QStringLiteral("Thick")});
    m_colour = MakeDialogColorPicker(group, {});
    m_edgeFill = MakeDialogColorPicker(group, {});
    m_fill = MakeDialogColorPicker(group, QStringLiteral("None"));
    form->addRow(QStringLiteral("Shape:"), m_shape);
    form->addRow(QStringLiteral("Width:"), m_width);
    form->addRow(QStringLiteral("Color:"), m_colour);
    form->addRow(QStringLiteral("Edge fill:"), m_edgeFill);
    form->addRow(QStringLiteral("Fill:"), m_fill);
    layout.addWidget(group);
    auto* shadowGroup = new QGroupBox(QStringLiteral("Shadow"), &owner);
    auto* shadowForm = new QFormLayout(shadowGroup);
    m_shadow = new CImagePicker(shadowGroup);
    m_shadow->SetImages(BorderShadowStrip(), kPickerStripWidth, kPickerStripHeight, kBorderShadowColumns);
    m_shadow->SetDefaultText(QStringLiteral("None"));
    m_shadowColour = MakeDialogColorPicker(shadowGroup, {});
    shadowForm->addRow(QStringLiteral("Shape:"), m_shadow);
    shadowForm->addRow(QStringLiteral("Color:"), m_shadowColour);
    layout.addWidget(shadowGroup);

    // The list's type is spelled out because a range-based for cannot deduce one element type from
    // braces that mix image and colour picker pointers. Each lambda holds its own copy of the
    // callback, so it stays valid after the constructor's argument is gone.
    for (CPickerButton* picker : std::initializer_list<CPickerButton*>{m_shape, m_colour, m_edgeFill, m_fill,
                                                                       m_shadow, m_shadowColour})
        QObject::connect(picker, &CPickerButton::PickerSelect, &owner, [changed] { changed(); });
    // activated is sent for a choice by the user and not for setCurrentIndex, so Show can set the
    // width without starting a write.
    QObject::connect(m_width, &QComboBox::activated, &owner, [changed] { changed(); });
}

void CBorderValueControls::Show(const SBorderPreset& values)
{
    m_shape->SetSelected(ShownImage(values.preset));
    const int width = static_cast<int>(values.width);
    // A width outside 0 to kBorderWidthCount - 1 selects no entry. Read casts the resulting index
    // -1 back to Kept, so a mixed width survives the round trip through the control.
    m_width->setCurrentIndex(width >= 0 && width < kBorderWidthCount ? width : -1);
    m_colour->SetColour(values.color);
    m_edgeFill->SetColour(values.edgeBackground);
    m_fill->SetColour(values.fill);
    m_shadow->SetSelected(ShownImage(values.shadow));
    m_shadowColour->SetColour(values.secondColor);
}

SBorderPreset CBorderValueControls::Read() const
{
    SBorderPreset values;
    values.preset = ImageValue<BorderOutline>(m_shape->m_selected);
    values.width = static_cast<BorderWidth>(m_width->currentIndex()); // none chosen: Kept
    values.color = m_colour->GetColour();
    values.edgeBackground = m_edgeFill->GetColour();
    values.fill = m_fill->GetColour();
    values.shadow = ImageValue<BorderShadow>(m_shadow->m_selected);
    values.secondColor = m_shadowColour->GetColour();
    return values;
}

// --- Borders ----------------------------------------------------------------------------------

CBordersDlg::CBordersDlg(QWidget* parent)
    : CStyleListDlg(QStringLiteral("Borders"), QStringLiteral("Borders based on"), parent)
{
    // Each change by the user goes straight through ReadValues and StoreValues to the selected
    // borders. The connections use the values panel as their context, a child of this dialog, so
    // they end with it and do not outlast the captured pointer.
    m_controls =
        std::make_unique<CBorderValueControls>(*ValuesPanel(), *ValuesLayout(), [this] { ApplyValues(); });
    ValuesLayout()->addStretch();
}

void CBordersDlg::LoadValues(int style)
{
    m_shown = ShownBorderValues(m_borders[static_cast<std::size_t>(style)]);
}

void CBordersDlg::MergeValues(int style)
{
    // The other border goes through ShownBorderValues as well, so that one whose edges differ in
    // colour is compared by its own colour, just as the loaded one was.
    GatherBorderPreset(m_shown, ShownBorderValues(m_borders[static_cast<std::size_t>(style)]));
}

void CBordersDlg::ShowValues()
{
    m_controls->Show(m_shown);
}

void CBordersDlg::ReadValues()
{
    // The whole record is replaced, so a value that was mixed must come back from its control as
    // mixed, or StoreValues would write it into every selected border.
    m_shown = m_controls->Read();
}

void CBordersDlg::StoreValues(int style)
{
    CBorderStyle& border = m_borders[static_cast<std::size_t>(style)];
    // A colour left as the border showed it is not written: each edge
    // keeps its own.
    SBorderPreset values = m_shown;
    // Example: the edges are red and blue and the border's own colour is black, so black is shown.
    // After a change of width alone, black is read back, equals the shown colour and becomes kept,
    // and the edges stay red and blue. A picked green differs and is passed on. The test is made
    // for each border, so with several selected the same colour can be passed on for one and kept
    // for another.
    if (values.color == ShownBorderValues(border).color)
        values.color = kBorderColourKept;
    SetBorderPreset(border, values);
}

// --- Text Styles ------------------------------------------------------------------------------

CTextStylesDlg::CTextStylesDlg(QWidget* parent)
    : CStyleListDlg(QStringLiteral("Text Styles"), QStringLiteral("Text styles based on"), parent)
{
    QWidget* panel = ValuesPanel();
    auto* group = new QGroupBox(QStringLiteral("Font"), panel);
    auto* form = new QFormLayout(group);
    m_font = new CFontNameCombo(group);
    m_size = new CFontSizeCombo(group);
    m_bold = new CMixedCheck(QStringLiteral("&Bold"), group);
    m_italic = new CMixedCheck(QStringLiteral("&Italic"), group);
    m_underline = new CMixedCheck(QStringLiteral("&Underline"), group);
    m_colour = MakeDialogColorPicker(group);
    m_fill = MakeDialogColorPicker(group, QStringLiteral("None"));
    form->addRow(QStringLiteral("Font:"), m_font);
    form->addRow(QStringLiteral("Size:"), m_size);
    auto* checks = new QHBoxLayout;
    checks->addWidget(m_bold);
    checks->addWidget(m_italic);
    checks->addWidget(m_underline);
    form->addRow(checks);
    form->addRow(QStringLiteral("Color:"), m_colour);
    form->addRow(QStringLiteral("Fill:"), m_fill);
    ValuesLayout()->addWidget(group);
    ValuesLayout()->addStretch();

    const auto apply = [this] { ApplyValues(); };
    // Like activated on the combos, clicked on the checks below answers the user and not a state
    // set by code, so ShowValues does not write the styles back while it fills these controls.
    connect(m_font, &QComboBox::activated, this, apply);
    connect(m_size, &QComboBox::activated, this, apply);
    for (CMixedCheck* check : {m_bold, m_italic, m_underline})
        connect(check, &QCheckBox::clicked, this, apply);
    for (CColorPicker* picker : {m_colour, m_fill})
        connect(picker, &CPickerButton::PickerSelect, this, apply);
}

void CTextStylesDlg::LoadValues(int style)
{
    const CSheetCellStyle& cell = m_styles[static_cast<std::size_t>(style)];
    const CTextFont& font = cell.Font();
    m_shown.font = font.GetFaceName();
    // The size is held as text, because an empty text can then stand for mixed.
    m_shown.size = FontSizeText(font.GetSize());
    // One style gives a plain 1 or 0, which replaces the mixed state the record starts with.
    m_shown.bold = font.IsBold() ? 1 : 0;
    m_shown.italic = font.IsItalic() ? 1 : 0;
    m_shown.underline = font.IsUnderline() ? 1 : 0;
    m_shown.colour = cell.GetFontColor();
    m_shown.fill = FillToShown(cell.GetFillColor());
}

void CTextStylesDlg::MergeValues(int style)
{
    const CSheetCellStyle& cell = m_styles[static_cast<std::size_t>(style)];
    const CTextFont& font = cell.Font();
    MergeMixedText(m_shown.font, font.GetFaceName());
    // Uses the same text form as LoadValues, so that equal sizes also compare equal as text.
    MergeMixedText(m_shown.size, FontSizeText(font.GetSize()));
    MergeMixedCheck(m_shown.bold, font.IsBold() ? 1 : 0);
    MergeMixedCheck(m_shown.italic, font.IsItalic() ? 1 : 0);
    MergeMixedCheck(m_shown.underline, font.IsUnderline() ? 1 : 0);
    MergeMixedColor(m_shown.colour, cell.GetFontColor());
    // Both sides of the comparison must be in the shown form; a raw fill colour would be compared
    // with a converted one and could look different for equal styles.
    MergeMixedColor(m_shown.fill, FillToShown(cell.GetFillColor()));
}

void CTextStylesDlg::ShowValues()
{
    m_font->SetFontName(m_shown.font);
    m_size->SetSizeText(m_shown.size);
    ShowMixedCheck(*m_bold, m_shown.bold);
    ShowMixedCheck(*m_italic, m_shown.italic);
    ShowMixedCheck(*m_underline, m_shown.underline);
    m_colour->SetColour(m_shown.colour);
    m_fill->SetColour(m_shown.fill);
}

void CTextStylesDlg::ReadValues()
{
    m_shown.font = m_font->FontName();
    m_shown.size = m_size->SizeText();
    m_shown.bold = MixedCheckValue(*m_bold);
    m_shown.italic = MixedCheckValue(*m_italic);
    m_shown.underline = MixedCheckValue(*m_underline);
    m_shown.colour = m_colour->GetColour();
    m_shown.fill = m_fill->GetColour();
}

void CTextStylesDlg::StoreValues(int style)
{
    CSheetCellStyle& cell = m_styles[static_cast<std::size_t>(style)];
    CTextFont& font = cell.Font();
    // Starts as the style's own name and is handed to the helper together with the shown one. The
    // setter runs only when the helper returns true; size and colours below follow the same
    // pattern.
    QString face = font.GetFaceName();
    if (StoreMixedText(m_shown.font, face))
        font.SetFaceName(face);
    int size = font.GetSize();
    if (StoreMixedFontSize(m_shown.size, size))
        font.SetSize(size);
    // The style bits are read, changed one at a time and written back together, so a mixed check
    // leaves its bit alone. Example: 3 (bold and italic) with bold cleared, italic mixed and
    // underline set becomes 2 + 8 = 10.
    int bits = font.GetStyle();
    StoreMixedBit(m_shown.bold, bits, 1);
    StoreMixedBit(m_shown.italic, bits, 2);
    StoreMixedBit(m_shown.underline, bits, 8);
    font.SetStyle(bits);
    ColorRef colour = cell.GetFontColor();
    if (StoreMixedColor(m_shown.colour, colour))
        cell.SetFontColor(colour);
    ColorRef fill = cell.GetFillColor();
    // The fill was loaded through FillToShown, so it has a storing helper of its own instead of
    // StoreMixedColor.
    if (StoreMixedFill(m_shown.fill, fill))
        cell.SetFillColor(fill);
}
