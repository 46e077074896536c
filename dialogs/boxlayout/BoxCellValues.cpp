/*
 * Translates between a cell's stored style and the one-value-per-control record of the box layout
 * dialog, and draws cell edges on a grid. One cell is loaded and the others are merged into it,
 * which turns differing values mixed; the store functions then skip whatever is mixed. Load and
 * merge must derive each value in the same way, or equal cells would show as mixed.
 */
#include "dialogs/boxlayout/BoxCellValues.h"

#include "model/fields/FieldIds.h"
#include "platform/CheckState.h"
#include "styles/CellStyle.h"
#include "styles/GridStyle.h"

#include <QStringView>

namespace {

using V = SBoxCellValues;
using C = CCellStyle;

// The number a shown check keeps.
int CheckValue(bool on)
{
    return CheckCode(CheckOf(on));
}

void MixText(QString& value, const QString& cell)
{
    if (value != cell)
        value.clear();
}

// A value once mixed stays mixed: after cells with 2 and 3 it is -1, and a following 2 differs
// from -1 and sets -1 again.
void MixIndex(int& value, int cell)
{
    if (value != cell)
        value = V::kMixed;
}

void MixCheck(int& value, int cell)
{
    if (value != cell)
        value = V::kMixedCheck;
}

int FillOf(const C& cell)
{
    // A cell without a fill stores -1, which is also kMixed, so "no fill" needs a code of its own
    // here.
    const int fill = cell.Value(C::BkColor);
    return fill == -1 ? V::kNoFill : fill;
}

// The size text's whole number of points; 0 when it holds none.
int PointsOf(const QString& size)
{
    bool ok = false;
    const int points = size.trimmed().toInt(&ok);
    return ok && points > 0 ? points : 0;
}

} // namespace

int CellProgress(const CCellStyle& cell)
{
    return cell.Value(C::BarField) == 0 ? V::kNoFill : cell.Value(C::BarColor);
}

void StoreCellProgress(int progress, CCellStyle& cell)
{
    if (progress == V::kMixed)
        return;
    if (progress == V::kNoFill) {
        // Only the field is cleared; CellProgress tests it first, so the colour left behind is not
        // shown as a bar.
        cell.SetValue(C::BarField, 0);
        return;
    }
    cell.SetValue(C::BarField, FieldId::PercentComplete);
    cell.SetValue(C::BarColor, progress);
    // "% Complete" as a bar along the cell's left edge.
    cell.SetBarEdge(LtBarEdge::Left);
}

void LoadCellValues(const CCellStyle& cell, SBoxCellValues& values)
{
    const CTextFont& font = cell.Font();
    values.fontName = font.GetFaceName();
    values.size = QString::number(-font.GetSize());
    values.align = static_cast<int>(cell.GetHAlign());
    values.vertical = static_cast<int>(cell.GetVAlign());
    values.rotate = font.GetRotation();
    values.bold = CheckValue(font.IsBold());
    values.italic = CheckValue(font.IsItalic());
    values.underline = CheckValue(font.IsUnderline());
    values.wrap = CheckValue(cell.GetType() == LtCellType::WrappedText);
    values.wrapChars = cell.Value(C::CharLen);
    values.textColor = cell.Value(C::Color);
    values.fill = FillOf(cell);
    values.field = cell.Value(C::Field);
    values.format = cell.Value(C::Format);
    values.label = cell.GetLabel();
    values.labelAfter = CheckValue(cell.Value(C::LabelAfter) != 0);
    values.progress = CellProgress(cell);
}

void MergeCellValues(const CCellStyle& cell, SBoxCellValues& values)
{
    const CTextFont& font = cell.Font();
    MixText(values.fontName, font.GetFaceName());
    MixText(values.size, QString::number(-font.GetSize()));
    MixIndex(values.align, static_cast<int>(cell.GetHAlign()));
    MixIndex(values.vertical, static_cast<int>(cell.GetVAlign()));
    MixIndex(values.rotate, font.GetRotation());
    MixCheck(values.bold, CheckValue(font.IsBold()));
    MixCheck(values.italic, CheckValue(font.IsItalic()));
    MixCheck(values.underline, CheckValue(font.IsUnderline()));
    MixCheck(values.wrap, CheckValue(cell.GetType() == LtCellType::WrappedText));
    MixIndex(values.wrapChars, cell.Value(C::CharLen));
    MixIndex(values.textColor, cell.Value(C::Color));
    MixIndex(values.fill, FillOf(cell));
    MixIndex(values.field, cell.Value(C::Field));
    MixIndex(values.format, cell.Value(C::Format));
    MixText(values.label, cell.GetLabel());
    MixCheck(values.labelAfter, CheckValue(cell.Value(C::LabelAfter) != 0));
    MixIndex(values.progress, CellProgress(cell));
}

void ApplyCellStyleValues(const SBoxCellValues& values, CCellStyle& cell)
{
    CTextFont& font = cell.Font();
    if (!values.fontName.isEmpty())
        font.SetFaceName(values.fontName);
    // A size text of "12" is stored as -12; empty, unreadable or non-positive text gives 0 points
    // and leaves the font's size as it is.
    if (const int points = PointsOf(values.size); points > 0)
        font.SetSize(-points);
    bool bold = false, italic = false, underline = false, strikeout = false;
    int rotation = 0;
    // Style and rotation are packed into one number, so the cell's current parts are unpacked
    // first and only the values that are not mixed replace them. Strikeout has no value in the
    // record and passes through unchanged.
    CTextFont::UnpackFontStyle(font.GetStyle(), bold, italic, underline, strikeout, rotation);
    if (values.bold != V::kMixedCheck)
        bold = values.bold != 0;
    if (values.italic != V::kMixedCheck)
        italic = values.italic != 0;
    if (values.underline != V::kMixedCheck)
        underline = values.underline != 0;
    if (values.rotate != V::kMixed)
        rotation = values.rotate;
    font.SetStyle(CTextFont::PackFontStyle(bold, italic, underline, strikeout, rotation));
    if (values.align != V::kMixed)
        cell.SetHAlign(static_cast<LtAlign>(values.align));
    if (values.vertical != V::kMixed)
        cell.SetVAlign(static_cast<LtAlign>(values.vertical));
    if (values.wrap != V::kMixedCheck)
        cell.SetType(values.wrap != 0 ? LtCellType::WrappedText : LtCellType::Text);
    if (values.textColor != V::kMixed)
        cell.SetValue(C::Color, values.textColor);
    // Reverses FillOf: kNoFill goes back to the -1 the cell stores.
    if (values.fill != V::kMixed)
        cell.SetValue(C::BkColor, values.fill == V::kNoFill ? -1 : values.fill);
    if (values.wrapChars >= 0)
        cell.SetValue(C::CharLen, values.wrapChars);
}

// The label is not written here: its empty text could mean mixed or a label the user cleared, so
// CBoxLayoutDlg::OnLabelEdited sets it directly. A negative format is skipped as well, which
// covers a format list with nothing selected.
void StoreCellFieldValues(const SBoxCellValues& values, CCellStyle& cell)
{
    if (values.field != V::kMixed)
        cell.SetValue(C::Field, values.field);
    if (values.format >= 0)
        cell.SetValue(C::Format, values.format);
    if (values.labelAfter != V::kMixedCheck)
        cell.SetValue(C::LabelAfter, values.labelAfter);
}

void ApplyCellEdges(CGridStyle& grid, int first, int last, ECellEdgesAnswer answer, const SCellEdges& edges)
{
    constexpr int kNoLine = 5;
    if (grid.GetCellCount() == 0)
        return;
    if (answer == ECellEdgesAnswer::Sides) {
        if (edges.sides != 0)
            grid.SetRangeEdges(first, last, edges.sides, edges.colour, edges.style, edges.width);
        return;
    }
    constexpr int kAllSides = CGridStyle::SideTop | CGridStyle::SideBottom | CGridStyle::SideLeft |
                              CGridStyle::SideRight | CGridStyle::InnerHorizontal | CGridStyle::InnerVertical;
    // Clearing covers the whole grid whatever range is selected. Set All needs it too, so that no
    // old line remains outside the framed range.
    grid.SetRangeEdges(0, grid.GetCellCount() - 1, kAllSides, edges.colour, kNoLine, 0);
    if (answer == ECellEdgesAnswer::SetAll) {
        // The corners of the framed range become the first and last cell index, and only the inner
        // sides are drawn, so its outline stays without cell lines.
        const GridRect frame = grid.GetFramedRange();
        grid.SetRangeEdges(grid.CellIndex(frame.top, frame.left), grid.CellIndex(frame.bottom, frame.right),
                           CGridStyle::InnerHorizontal | CGridStyle::InnerVertical, edges.colour, edges.style,
                           edges.width);
    }
}
