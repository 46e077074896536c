/*
 * Draws, measures and edits two kinds of cell on top of CGridCell: one picked from a list of
 * options and one whose text is indented. Both adjust the rectangle or blank a property for a
 * moment, let the base class do the work, then put the property back. The combo's editor is
 * created in Edit and reached later through the window pointer the base keeps. The indent is the
 * cell's data value, so text position, cell width, image place and wrapping all follow from it.
 */
#include "grid/GridCellCombo.h"

#include "grid/GridCtrl.h"
#include "grid/GridDrawContext.h"
#include "grid/GridInPlaceEdit.h"

const CRuntimeClass CGridCellCombo::kRuntimeClass{"CGridCellCombo", 0, &CreateRuntimeObject<CGridCellCombo>};
const CRuntimeClass CGridCellIndented::kRuntimeClass{"CGridCellIndented", 0,
                                                     &CreateRuntimeObject<CGridCellIndented>};

bool CGridCellCombo::Draw(CGridDC& dc, int row, int col, QRect rect, bool eraseBackground)
{
    const CGridCtrl* grid = GetGrid();
    if (grid && !IsFixed() && IsFocused()) {
        const CGridMetrics& metrics = grid->Metrics();
        if (rect.width() > metrics.vScrollWidth && rect.height() > metrics.hScrollHeight) {
            QRect button;
            button.setCoords(rect.right() - metrics.vScrollWidth, rect.top(), rect.right(),
                             rect.top() + metrics.hScrollHeight);
            dc.DropButton(button);
            // Text gives way to the button: for a cell from x 0 to 99 and a scroll bar width of
            // 17, the button spans 82 to 99 and the text area ends at 82.
            rect.setRight(button.left());
        }
    }
    // The open editor shows the text itself.
    if (IsFocused() && IsEditing()) {
        const QString text = GetText();
        // The blanked text is also the cell's value, so it must be put back before returning.
        SetText(QString());
        const bool drawn = CGridCell::Draw(dc, row, col, rect, eraseBackground);
        SetText(text);
        return drawn;
    }
    return CGridCell::Draw(dc, row, col, rect, eraseBackground);
}

bool CGridCellCombo::GetTextRect(QRect& rect)
{
    if (!(GetFormat() & DT_VCENTER))
        rect.setTop(rect.top() + GetMargin());
    return CGridCell::GetTextRect(rect);
}

QWidget* CGridCellCombo::GetEditWnd() const
{
    // The base pointer holds the whole list widget; callers get its line edit, or null for
    // CBS_DROPDOWNLIST or when no list is open.
    auto* list = dynamic_cast<CGridInPlaceList*>(CGridCell::GetEditWnd());
    return list && m_comboStyle != CBS_DROPDOWNLIST ? list->lineEdit() : nullptr;
}

bool CGridCellCombo::Edit(int row, int col, QRect rect, QPoint point, int controlId, unsigned firstChar)
{
    CGridCtrl* grid = GetGrid();
    if (!grid)
        return false;
    // A repeated call keeps the open editor and ignores the new arguments.
    if (IsEditing())
        return true;
    // The list's own height is that of the cell; its drop-down shows the
    // options below it.
    auto* list = new CGridInPlaceList(*grid, rect.adjusted(0, 0, 1, 1), m_comboStyle, controlId, row, col,
                                      m_options, GetText(), firstChar);
    SetEditing(true, list);
    const CGridMetrics& metrics = grid->Metrics();
    // The point counts from the cell's corner: with a width of 100 and a scroll bar width of 17, a
    // click at x 84 or beyond opens the options. A negative coordinate skips this.
    if (point.x() >= 0 && point.y() >= 0 && rect.width() > metrics.vScrollWidth &&
        rect.height() > metrics.hScrollHeight && point.x() > rect.width() - metrics.vScrollWidth &&
        !list->DropDownRequested())
        list->DropDown();
    return true;
}

void CGridCellCombo::EndEdit()
{
    // The base version is called by name because the override returns the line edit or null, never
    // the list itself.
    if (auto* list = dynamic_cast<CGridInPlaceList*>(CGridCell::GetEditWnd()))
        list->EndEdit();
}

void CGridCellIndented::Reset()
{
    CGridCell::Reset();
    SetData(0);
}

bool CGridCellIndented::GetTextRect(QRect& rect)
{
    rect.setLeft(rect.left() + GetIndent());
    if (!(GetFormat() & DT_VCENTER))
        rect.setTop(rect.top() + GetMargin());
    return CGridCell::GetTextRect(rect);
}

QSize CGridCellIndented::GetCellExtent(CGridDC* dc)
{
    QSize extent = CGridCell::GetCellExtent(dc);
    extent.setWidth(extent.width() + GetIndent());
    return extent;
}

bool CGridCellIndented::Draw(CGridDC& dc, int row, int col, QRect rect, bool eraseBackground)
{
    const int image = GetImage();
    // With no image set, the base draws only the text. The image returns before the result is
    // tested, so a failed draw does not lose it, and ImageSize below needs it.
    SetImage(-1);
    const bool drawn = CGridCell::Draw(dc, row, col, rect, eraseBackground);
    SetImage(image);
    if (!drawn)
        return false;
    QSize size;
    if (ImageSize(size)) {
        const int margin = GetMargin();
        rect.adjust(margin, 0, -margin, 0);
        // The margin cancels out: with left 100, indent 40, margin 3 and image width 16, x is 103
        // + 40 - 16 - 3 = 124, so the image ends at 140, where the indent does.
        const int x = rect.left() + GetIndent() - size.width() - margin;
        if (x + size.width() <= rect.right() + 2 * margin &&
            rect.top() + size.height() <= rect.bottom() + 2 * margin)
            dc.DrawImage(*GetGrid()->GetImageList(), image,
                         QPoint(x, rect.top() + (rect.bottom() - rect.top() - size.height()) / 2));
    }
    return true;
}

bool CGridCellIndented::PrintCell(CGridDC& dc, int row, int col, QRect rect)
{
    // Hidden as in Draw, but nothing adds the image afterwards.
    const int image = GetImage();
    SetImage(-1);
    CGridCell::PrintCell(dc, row, col, rect);
    SetImage(image);
    return true;
}

QSize CGridCellIndented::GetTextExtentForWidth(CGridDC* dc, int columnWidth)
{
    const unsigned format = GetFormat();
    CGridCtrl* grid = GetGrid();
    if (!grid || !(format & DT_WORDBREAK) || (format & DT_SINGLELINE))
        return GetTextExtent(GetText(), dc);
    QSize image;
    const int imageWidth = ImageSize(image) ? image.width() : 0;
    const int margin = GetMargin();
    // A column of 100 with margin 3, indent 20 and an image 16 wide leaves 100 - 12 - 1 - 36 = 51,
    // measured as a width of 52. A negative result means no room to wrap, and the text is measured
    // unbroken.
    const int wrap = columnWidth - 4 * margin - 1 - (GetIndent() + imageWidth);
    IGridTextMeasurer& measurer = dc ? dc->Measurer() : grid->Measurer();
    const GridFont* fontObject = GetFontObject();
    const GridFont font = fontObject ? *fontObject : GridFont{};
    const QSize extent =
        wrap < 0 ? measurer.TextExtent(font, GetText()) : measurer.WrappedExtent(font, GetText(), wrap + 1);
    return PadTextExtent(measurer, font, extent);
}
