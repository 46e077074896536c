/*
 * Lets the user choose a line style and width from a two-column popup, and draws the chosen line
 * on the button. One table supplies the popup's cells, tooltips and values, and one drawing
 * function serves both cells and button. The popup sends style and width as a pair to its owner,
 * as a preview while cells are hot and once more when it ends.
 */
#include "dialogs/controls/LinePicker.h"

#include <QPaintDevice>
#include <QPainter>

#include <iterator>

namespace {

// An entry's position is its cell number, so reordering entries moves cells: even positions fall
// in the left column, odd ones in the right. Widths are twips, so 10 is half a point.
constexpr SPickerLine kPopupLines[] = {
    {LTLS::DASH, 0, u"Dash"},
    {LTLS::SOLID, 10, u"\u00BD pt"},
    {LTLS::DOT, 0, u"Dot"},
    {LTLS::SOLID, 20, u"1 pt"},
    {LTLS::DASHDOT, 0, u"Dash-Dot"},
    {LTLS::SOLID, 30, u"1\u00BD pt"},
    {LTLS::DASHDOTDOT, 0, u"Dash-Dot-Dot"},
    {LTLS::SOLID, 40, u"2 pt"},
    {LTLS::SOLID, 0, u"Hairline"},
    {LTLS::SOLID, 60, u"3 pt"},
    {LTLS::SOLID, 5, u"\u00BC pt"},
    {LTLS::SOLID, 80, u"4 pt"},
};
constexpr int kPopupLineCount = static_cast<int>(std::size(kPopupLines));

Qt::PenStyle QtPenStyleOf(int style)
{
    switch (style) {
    case LTLS::DASH:
        return Qt::DashLine;
    case LTLS::DOT:
        return Qt::DotLine;
    case LTLS::DASHDOT:
        return Qt::DashDotLine;
    case LTLS::DASHDOTDOT:
        return Qt::DashDotDotLine;
    case LTLS::SOLID:
        return Qt::SolidLine;
    // Values without a pattern, such as "no line" or the mixed value, get no pen, and
    // DrawPickerLine() then draws nothing.
    default:
        return Qt::NoPen;
    }
}

} // namespace

std::span<const SPickerLine> PickerLineTable()
{
    return kPopupLines;
}

void DrawPickerLine(QPainter& painter, const QRect& cell, int style, int width)
{
    painter.save();
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    // Flat caps keep a thick line from reaching past its end points. A cell at 0, 0 of 72 by 18
    // pixels gets its line from x 6 to 65 at y 9.
    QPen pen(Qt::black, LinePenPixels(width, dpi), QtPenStyleOf(style), Qt::FlatCap);
    painter.setPen(pen);
    const int y = cell.top() + cell.height() / 2;
    if (pen.style() != Qt::NoPen)
        painter.drawLine(cell.left() + 6, y, cell.right() - 6, y);
    painter.restore();
}

CLinePopup::CLinePopup(QPoint screenPos, int style, int width, CPickerButton* owner,
                       const QString& defaultText, const QString& customText)
    : CPickerPopup(owner, kPopupLineCount, 2, QSize(72, 18)), m_initialStyle(style), m_initialWidth(width),
      m_style(style), m_width(width)
{
    Create(screenPos, ItemOfLine(style, width, !defaultText.isEmpty(), !customText.isEmpty()), defaultText,
           customText);
}

// Style and width must both match: solid with 40 gives cell 7, but a dash with 20 is in no cell
// and falls to the custom box or none. For "no line" with a default box the width is ignored.
int CLinePopup::ItemOfLine(int style, int width, bool hasDefault, bool hasCustom)
{
    if (style == LTLS::NONE && hasDefault)
        return PickerItem::Default;
    for (int cell = 0; cell < kPopupLineCount; ++cell)
        if (kPopupLines[cell].style == style && kPopupLines[cell].width == width)
            return cell;
    return hasCustom ? PickerItem::Custom : PickerItem::None;
}

void CLinePopup::DrawCell(QPainter& painter, int cell, const QRect& inner)
{
    painter.setPen(palette().dark().color());
    painter.setBrush(Qt::white);
    painter.drawRect(inner.adjusted(0, 0, -1, -1));
    painter.setBrush(Qt::NoBrush);
    DrawPickerLine(painter, inner, kPopupLines[cell].style, kPopupLines[cell].width);
}

QString CLinePopup::GetCellTip(int cell) const
{
    return cell >= 0 && cell < kPopupLineCount ? QString::fromUtf16(kPopupLines[cell].tip) : QString();
}

// On the custom box, or on no item, the owner is shown the opening line again, but m_style and
// m_width keep the last line previewed. After hovering "2 pt" and then the custom box, the preview
// is the opening line while EndSelection() still reports solid, 40, unless cancelled.
void CLinePopup::OnHotItemChanged()
{
    const int hot = HotItem();
    if (hot >= 0 && hot < kPopupLineCount) {
        m_style = kPopupLines[hot].style;
        m_width = kPopupLines[hot].width;
    } else if (hot == PickerItem::Default) {
        m_style = LTLS::NONE;
        m_width = 0;
    } else {
        if (Owner())
            Owner()->OnPopupPreview(m_initialStyle, m_initialWidth);
        return;
    }
    if (Owner())
        Owner()->OnPopupPreview(m_style, m_width);
}

void CLinePopup::EndSelection(PickerEnd end)
{
    if (end == PickerEnd::Cancel) {
        m_style = m_initialStyle;
        m_width = m_initialWidth;
    }
    if (Owner())
        Owner()->OnPopupEnd(end, m_style, m_width);
}

CLinePicker::CLinePicker(QWidget* parent) : CPickerButton(parent)
{
    SetDefaultText(QStringLiteral("Automatic"));
    SetCustomText(QStringLiteral("More Lines..."));
}

void CLinePicker::SetLine(int style, int width)
{
    m_style = style;
    m_width = width;
    update();
}

CPickerPopup* CLinePicker::OpenPopup(QPoint screenPos)
{
    return ShownOrDeleted(new CLinePopup(screenPos, m_style, m_width, this, DefaultText(), CustomText()));
}

// The arguments follow the order in which the popup reports them: style as the value, width as the
// extra.
void CLinePicker::TakeValue(qint64 value, int extra)
{
    m_style = static_cast<int>(value);
    m_width = extra;
}

void CLinePicker::DrawValue(QPainter& painter, const QRect& area)
{
    painter.fillRect(area, isEnabled() ? QColor(Qt::white) : palette().button().color());
    if (m_style == LTLS::NONE)
        DrawButtonText(painter, area, DefaultText(), Qt::black);
    else if (m_style >= LTLS::SOLID && m_style < LTLS::NONE)
        DrawPickerLine(painter, area, m_style, m_width);
}

CLinePicker* MakeDialogLinePicker(QWidget* parent, const QString& defaultText)
{
    auto* picker = new CLinePicker(parent);
    picker->SetDefaultText(defaultText);
    // An empty custom text also changes how the popup opens: a line matching no cell then selects
    // nothing instead of the custom box.
    picker->SetCustomText({});
    return picker;
}
