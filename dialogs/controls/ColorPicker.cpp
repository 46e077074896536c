/*
 * Supplies a fixed colour table, the popup that offers it and the button that shows and edits a
 * colour. The button opens the popup with its current colour; the popup reports each change of the
 * hot item and the final choice back to its owner. Which colour is edited, the swatch or the
 * caption, depends on the edit mode, and GetColour and SetColour follow it. Dialog data exchange
 * uses the same two methods.
 */
#include "dialogs/controls/ColorPicker.h"

#include "platform/InstalledHook.h"

#include <QApplication>
#include <QColorDialog>
#include <QPainter>

#include <cstdlib>
#include <iterator>

namespace {

// Splits 0xRRGGBB into its three parts: 0xA52A2A gives red 165, green 42, blue 42. The red part is
// not masked, so the top byte has to be zero.
constexpr ColorRef PopupRgb(quint32 rgb)
{
    return MakeRgb(static_cast<int>(rgb >> 16), static_cast<int>(rgb >> 8 & 0xFF),
                   static_cast<int>(rgb & 0xFF));
}

// Row by row: darks, strong colours, bright colours, light tints, pale tints.
constexpr ColorRef kPopupColors[] = {
    PopupRgb(0x000000), PopupRgb(0xA52A2A), PopupRgb(0x808000), PopupRgb(0x006400), PopupRgb(0x4682B4),
    PopupRgb(0x000080), PopupRgb(0x4B0082), PopupRgb(0x696969), PopupRgb(0x8B0000), PopupRgb(0xFFA500),
    PopupRgb(0xF0E68C), PopupRgb(0x008000), PopupRgb(0x008080), PopupRgb(0x0000FF), PopupRgb(0x800000),
    PopupRgb(0x808080), PopupRgb(0xFF0000), PopupRgb(0xFF00FF), PopupRgb(0x32CD32), PopupRgb(0x3CB371),
    PopupRgb(0x7FFFD4), PopupRgb(0xADD8E6), PopupRgb(0x800080), PopupRgb(0xA9A9A9), PopupRgb(0xFFC0CB),
    PopupRgb(0xFFD700), PopupRgb(0xFFFF00), PopupRgb(0x00FF00), PopupRgb(0x40E0D0), PopupRgb(0x00FFFF),
    PopupRgb(0xDDA0DD), PopupRgb(0xC0C0C0), PopupRgb(0xFFE4E1), PopupRgb(0xD2B48C), PopupRgb(0xFFFFE0),
    PopupRgb(0x98FB98), PopupRgb(0xAFEEEE), PopupRgb(0x87CEEB), PopupRgb(0xE6E6FA), PopupRgb(0xFFFFFF),
};
constexpr int kPopupColorCount = static_cast<int>(std::size(kPopupColors));
// The popup is laid out in 8 columns, so 40 entries fill exactly five rows.
static_assert(kPopupColorCount == 40);

// On cancel `chosen` stays untouched and the result is false. A special value has no colour to
// start from, so the dialog then opens on black.
bool AskSystemColor(QWidget* parent, ColorRef initial, ColorRef& chosen)
{
    const QColor picked = QColorDialog::getColor(PickerQColor(initial, Qt::black), parent);
    if (!picked.isValid())
        return false;
    chosen = MakeRgb(picked.red(), picked.green(), picked.blue());
    return true;
}

CInstalledHook<CColorPopup::ColorChooser> installedColorChooser;

ColorRef PickerColourOfRole(const QWidget& widget, QPalette::ColorRole role)
{
    const QColor c = widget.palette().color(role);
    return MakeRgb(c.red(), c.green(), c.blue());
}

} // namespace

std::span<const ColorRef> PickerColorTable()
{
    return kPopupColors;
}

QColor PickerQColor(ColorRef colour, const QColor& fallback)
{
    // Anything in the top byte marks a special value; plain colours use the low 24 bits only.
    if (colour & 0xFF000000u)
        return fallback;
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

CColorPopup::ColorChooser* CColorPopup::SetColorChooser(ColorChooser* chooser)
{
    return installedColorChooser.Install(chooser);
}

CColorPopup::CColorPopup(QPoint screenPos, ColorRef initial, CPickerButton* owner, const QString& defaultText,
                         const QString& customText)
    : CPickerPopup(owner, kPopupColorCount, 8, QSize(18, 18)), m_initial(initial), m_current(initial)
{
    // An empty text means that its box does not exist, so the initial colour must not be looked up
    // there.
    Create(screenPos, ItemOfColor(initial, !defaultText.isEmpty(), !customText.isEmpty()), defaultText,
           customText);
}

// The first matching cell wins: 0xA52A2A gives cell 1. The default value without a default box
// goes on through the table search and so ends at the custom box or at none.
int CColorPopup::ItemOfColor(ColorRef color, bool hasDefault, bool hasCustom)
{
    if (color == kColorDefault && hasDefault)
        return PickerItem::Default;
    for (int cell = 0; cell < kPopupColorCount; ++cell)
        if (kPopupColors[cell] == color)
            return cell;
    return hasCustom ? PickerItem::Custom : PickerItem::None;
}

void CColorPopup::DrawCell(QPainter& painter, int cell, const QRect& inner)
{
    painter.setPen(palette().dark().color());
    painter.setBrush(PickerQColor(kPopupColors[cell], Qt::black));
    // With a one-pixel pen drawRect reaches one pixel past the width and height it is given, hence
    // the smaller rectangle.
    painter.drawRect(inner.adjusted(0, 0, -1, -1));
    painter.setBrush(Qt::NoBrush);
}

QString CColorPopup::GetCellTip(int cell) const
{
    return cell >= 0 && cell < kPopupColorCount ? ColorToText(kPopupColors[cell]) : QString();
}

// A cell or the default box changes both the preview and m_current. Over any other item the owner
// previews the opening colour again, while m_current keeps its last value.
void CColorPopup::OnHotItemChanged()
{
    const int hot = HotItem();
    ColorRef preview = m_initial;
    if (hot >= 0 && hot < kPopupColorCount)
        preview = m_current = kPopupColors[hot];
    else if (hot == PickerItem::Default)
        preview = m_current = kColorDefault;
    if (Owner())
        Owner()->OnPopupPreview(preview, 0);
}

// Settles m_current before telling the owner. A cancelled popup goes back to the opening colour;
// the custom box asks for a colour first. If that dialog is cancelled, the opening colour is
// reported, but still with the `end` the popup was given.
void CColorPopup::EndSelection(PickerEnd end)
{
    if (end == PickerEnd::Cancel) {
        m_current = m_initial;
    } else if (HotItem() == PickerItem::Custom) {
        hide(); // the colour dialog takes the screen from the popup
        ColorRef chosen = m_initial;
        const bool picked = installedColorChooser.Call(AskSystemColor, Owner(), m_initial, chosen);
        m_current = picked ? chosen : m_initial;
    }
    if (Owner())
        Owner()->OnPopupEnd(end, m_current, 0);
}

// Both colours start as the palette's button colours at construction, as plain RGB values; they do
// not follow a later palette change.
CColorPicker::CColorPicker(QWidget* parent)
    : CPickerButton(parent), m_bkColour(PickerColourOfRole(*this, QPalette::Button)),
      m_textColour(PickerColourOfRole(*this, QPalette::ButtonText))
{
    SetDefaultText(QStringLiteral("Automatic"));
    SetCustomText(QStringLiteral("More Colors..."));
}

quint32 CColorPicker::GetColour() const
{
    return m_editMode == TextMode ? m_textColour : m_bkColour;
}

void CColorPicker::SetColour(quint32 colour)
{
    if (m_editMode == TextMode)
        SetTextColour(colour);
    else
        SetBkColour(colour);
}

void CColorPicker::SetBkColour(ColorRef colour)
{
    m_bkColour = colour;
    update();
}

void CColorPicker::SetTextColour(ColorRef colour)
{
    m_textColour = colour;
    update();
}

CPickerPopup* CColorPicker::OpenPopup(QPoint screenPos)
{
    return ShownOrDeleted(new CColorPopup(screenPos, GetColour(), this, DefaultText(), CustomText()));
}

void CColorPicker::TakeValue(qint64 value, int)
{
    // The popup interface carries values as qint64, which holds every quint32 unchanged, so the
    // cast back loses nothing of a colour that came from GetColour.
    SetColour(static_cast<quint32>(value));
}

void CColorPicker::DrawValue(QPainter& painter, const QRect& area)
{
    // The default entry shows the button face; "none" and a mixed colour show
    // white, so that a "None" fill and cells whose fills differ look unlike.
    auto shown = [](ColorRef colour, const QColor& automatic) {
        if (colour == kColorDefault)
            return automatic;
        return PickerQColor(colour, Qt::white);
    };
    const QColor face = palette().button().color();
    // A disabled picker shows the plain button face, whatever colour it holds.
    const QColor swatch = isEnabled() ? shown(m_bkColour, face) : face;
    painter.fillRect(area, swatch);
    QColor caption = shown(m_textColour, Qt::black);
    // A caption over a swatch of its own lightness ("Box" in black over a
    // black text colour) could not be read: it turns black or white,
    // whichever stands out. In text mode the caption is the colour chosen.
    constexpr int kLeastContrast = 96;
    // Lightness runs from 0 to 255. Black (0) on navy 0x000080 (64) differs by 64, under 96, and
    // 64 is below 128, so the caption turns white. Black on grey 0x808080 (128) differs by enough
    // and stays black.
    if (m_editMode != TextMode && std::abs(caption.lightness() - swatch.lightness()) < kLeastContrast)
        caption = swatch.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black);
    DrawButtonText(painter, area, text(), caption);
}

// An id without a colour control leaves `colour` as it was, in both directions.
void DDX_ColorPicker(CDataExchange& dx, int id, ColorRef& colour)
{
    CColorWindow* picker = dx.ColorControl(id);
    if (!picker)
        return;
    if (dx.m_bSaveAndValidate)
        colour = picker->GetColour();
    else
        picker->SetColour(colour);
}

CColorPicker* MakeDialogColorPicker(QWidget* parent, const QString& defaultText, const QString& caption)
{
    auto* picker = new CColorPicker(parent);
    // The constructor has already set "Automatic" and "More Colors...", so both texts are replaced
    // here, even by empty ones.
    picker->SetDefaultText(defaultText);
    picker->SetCustomText({});
    picker->setText(caption);
    return picker;
}
