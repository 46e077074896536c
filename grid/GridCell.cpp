/*
 * Gives grid cells their drawing, printing, measuring and in-place editing. The base class does
 * the painting and measuring through getters, and a plain cell answers those from its own fields
 * or, where a field is unset, from the default cell its grid holds for that kind of position. A
 * cell therefore needs its grid set before it can draw or inherit anything. The default cell
 * derives its margin and standard size from its font. Editing opens one editor window per cell,
 * and the cell counts as editing until OnEndEdit is called.
 */
#include "grid/GridCell.h"

#include "grid/GridCellCombo.h"
#include "grid/GridCtrl.h"
#include "grid/GridDrawContext.h"
#include "grid/GridInPlaceEdit.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>

// The base has no creator function, which is why it is not registered below.
const CRuntimeClass CGridCellBase::kRuntimeClass{"CGridCellBase", 0, nullptr};
const CRuntimeClass CGridCell::kRuntimeClass{"CGridCell", 0, &CreateRuntimeObject<CGridCell>};
const CRuntimeClass CGridDefaultCell::kRuntimeClass{"CGridDefaultCell", 0,
                                                    &CreateRuntimeObject<CGridDefaultCell>};

void RegisterGridCellClasses()
{
    RegisterRuntimeClass(CGridCell::kRuntimeClass);
    RegisterRuntimeClass(CGridDefaultCell::kRuntimeClass);
    RegisterRuntimeClass(CGridCellCombo::kRuntimeClass);
    RegisterRuntimeClass(CGridCellIndented::kRuntimeClass);
}

// ---------------------------------------------------------------- base

CGridDefaultCell* CGridCellBase::GetDefaultCell() const
{
    CGridCtrl* grid = GetGrid();
    if (!grid)
        return nullptr;
    const unsigned state = GetState();
    // The two state bits choose the default cell: a header row cell asks with (true, false), a
    // corner cell with (true, true), an ordinary cell with (false, false).
    return grid->GetDefaultCell((state & GridCellFixedRow) != 0, (state & GridCellFixedCol) != 0);
}

CGridCellBase* CGridCellBase::CopyFrom(const CGridCellBase& other)
{
    // The grid goes first because a default cell's SetFont measures with it.
    SetGrid(other.GetGrid());
    SetText(other.GetText());
    SetImage(other.GetImage());
    SetData(other.GetData());
    SetState(other.GetState());
    SetFormat(other.GetFormat());
    SetTextClr(other.GetTextClr());
    SetBackClr(other.GetBackClr());
    // An inherited font is passed as null, so the copy goes on following its default cell instead
    // of freezing the font of the moment.
    SetFont(other.IsDefaultFont() ? nullptr : other.GetFont());
    // Must follow SetFont, which on a default cell overwrites the margin.
    SetMargin(other.GetMargin());
    return this;
}

bool CGridCellBase::OnSetCursor()
{
    if (CGridCtrl* grid = GetGrid())
        grid->viewport()->setCursor(Qt::ArrowCursor);
    return true;
}

// False without a grid, an image list or an image index of at least 0. Callers rely on this and
// use the image list unchecked after a true result.
bool CGridCellBase::ImageSize(QSize& size) const
{
    const CGridCtrl* grid = GetGrid();
    return grid && grid->GetImageList() && GetImage() >= 0 &&
           grid->GetImageList()->ImageSize(GetImage(), size);
}

// Moves only the left edge, past the image and one more margin. With a margin of 3 and an image 16
// wide, Draw starts the image at 3 and the text at 3 + 3 + 16 = 22.
bool CGridCellBase::GetTextRect(QRect& rect)
{
    QSize image;
    if (ImageSize(image))
        rect.setLeft(rect.left() + GetMargin() + image.width());
    return true;
}

// Paints from back to front: background, focus frame, header edges, image, sort arrow, text. The
// rectangle shrinks on the way, so each step depends on the ones before it. Returns false when
// there is no grid, no area or no default cell.
bool CGridCellBase::Draw(CGridDC& dc, int row, int col, QRect rect, bool eraseBackground)
{
    CGridCtrl* grid = GetGrid();
    if (!grid || rect.width() <= 0 || rect.height() <= 0)
        return false;
    const CGridDefaultCell* def = GetDefaultCell();
    if (!def)
        return false;
    const CGridPalette& palette = dc.Palette();

    GridColour textColour = GetTextClr() == kClrDefault ? def->GetTextClr() : GetTextClr();
    GridColour backColour = def->GetBackClr();
    if (GetBackClr() != kClrDefault) {
        backColour = GetBackClr();
        // A cell with a colour of its own must be filled even when the caller has already erased
        // the background.
        eraseBackground = true;
    }
    // One pixel more to the right and below, so that the fill reaches over the grid line.
    const QRect widened = rect.adjusted(0, 0, 1, 1);
    if (!IsFocused() && !IsHighlighted()) {
        if (!IsSelected()) {
            if (eraseBackground)
                dc.FillRect(widened, backColour);
        } else {
            // Filled whatever eraseBackground says, since the selection shows only through this
            // colour.
            dc.FillRect(widened, palette.highlight);
            textColour = palette.highlightText;
        }
    } else {
        if (IsSelected()) {
            backColour = palette.highlight;
            textColour = palette.highlightText;
            eraseBackground = true;
        }
        rect = widened;
        if (eraseBackground)
            dc.FillRect(rect, backColour);
        // With grid lines the rectangle shrinks before the frame is drawn, keeping the frame
        // inside the lines; without them it shrinks afterwards. Either way it ends at its original
        // size.
        if (grid->GetGridLines() != 0)
            rect.adjust(0, 0, -1, -1);
        if (grid->GetFrameFocusCell())
            dc.FrameRect(rect, textColour);
        if (grid->GetGridLines() == 0)
            rect.adjust(0, 0, -1, -1);
    }

    if (IsFixed() && grid->GetGridLines() != 0) {
        const CellId focus = grid->GetFocusCell();
        // A header in the focus cell's row or column looks pressed in; the others get a raised
        // edge from a light and a dark line.
        if (grid->GetHeaderHighlight() && grid->IsValid(focus) && (focus.row == row || focus.col == col)) {
            rect.adjust(0, 0, 1, 1);
            dc.SunkenEdge(rect);
        } else {
            dc.Polyline({rect.topRight(), rect.topLeft(), rect.bottomLeft()}, palette.highlight3d);
            dc.Polyline({rect.topRight(), rect.bottomRight(), rect.bottomLeft()}, palette.shadow3d);
        }
        rect.adjust(1, 1, -1, -1);
    }

    const GridFont* font = GetFontObject();
    const GridFont drawFont = font ? *font : GridFont{};
    const int margin = GetMargin();
    rect.adjust(margin, 0, -margin, 0);

    QSize image;
    // The margin has already been taken off, so the limit is relaxed by two margins: with a margin
    // of 3, an image may pass the inset edge by 6 pixels.
    if (ImageSize(image) && rect.left() + image.width() <= rect.right() + 2 * margin &&
        rect.top() + image.height() <= rect.bottom() + 2 * margin)
        dc.DrawImage(*grid->GetImageList(), GetImage(), rect.topLeft());

    if (col == grid->GetSortColumn() && row == 0) {
        int size = dc.Measurer().TextExtent(drawFont, QStringLiteral("M")).height() - 4;
        // Keeps the arrow inside a low row: an M 20 high gives 16, but in a rectangle 16 high that
        // becomes 12.
        if (size >= rect.height())
            size = rect.height() - 4;
        const bool vertical = font && font->escapement == 900;
        if (rect.left() + size < rect.right() + 2 * margin) {
            const int y = rect.bottom() - size - 2;
            // Centred for an escapement of 900, otherwise at the right edge. With left 0, right 40
            // and size 12, x is 14 or 28.
            const int x = vertical ? (rect.right() - size + rect.left()) / 2 : rect.right() - size;
            if (grid->GetSortAscending()) {
                // The light outline lies one pixel right and down and is drawn first, so the dark
                // one stays on top. Ascending order points up.
                dc.Polyline({{x + 1, y + size + 1},
                             {x + size / 2 + 1, y + 1},
                             {x + size + 1, y + size + 1},
                             {x + 1, y + size + 1}},
                            palette.btnHighlight);
                dc.Polyline({{x, y + size}, {x + size / 2, y}, {x + size, y + size}, {x, y + size}},
                            palette.btnShadow);
            } else {
                dc.Polyline(
                    {{x + 1, y + 1}, {x + size / 2 + 1, y + size + 1}, {x + size + 1, y + 1}, {x + 1, y + 1}},
                    palette.btnHighlight);
                dc.Polyline({{x, y}, {x + size / 2, y + size}, {x + size, y}, {x, y}}, palette.btnShadow);
            }
            if (!vertical)
                rect.setRight(rect.right() - size);
        }
    }

    GetTextRect(rect);
    // DT_NOPREFIX makes an ampersand print as itself instead of underlining the next letter.
    dc.DrawText(GetText(), rect, GetFormat() | DT_NOPREFIX, drawFont, textColour);
    return true;
}

QSize CGridCellBase::GetTextExtent(const QString& text, CGridDC* dc)
{
    CGridCtrl* grid = GetGrid();
    const CGridDefaultCell* def = GetDefaultCell();
    // An empty cell reports the default cell's size, so blank cells still ask for a usable width
    // and height.
    if (!grid || text.isEmpty()) {
        // A cell without a grid has no default cell to ask: it measures as
        // nothing.
        return def ? QSize(def->GetWidth(), def->GetHeight()) : QSize(0, 0);
    }
    IGridTextMeasurer& measurer = dc ? dc->Measurer() : grid->Measurer();
    const GridFont* fontObject = GetFontObject();
    const GridFont font = fontObject ? *fontObject : GridFont{};
    const unsigned format = GetFormat();
    QSize extent;
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
        int wrap = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            wrap = std::max(wrap, measurer.TextExtent(font, line).width());
        extent = measurer.WrappedExtent(font, text, wrap + 1);
    } else {
        extent = measurer.TextExtent(font, text);
    }
    return PadTextExtent(measurer, font, extent);
}

// Adds overhang and margins to a measured text. With a margin of 3 and no overhang, 50 x 14
// becomes 62 x 20. For an escapement of 900 or -900 the sides are swapped and four more margins
// added, giving 20 x 74.
QSize CGridCellBase::PadTextExtent(IGridTextMeasurer& measurer, const GridFont& font, QSize extent) const
{
    const int margin = GetMargin();
    const int width = extent.width() + measurer.Overhang(font) + 4 * margin;
    const int height = extent.height() + 2 * margin;
    if (font.escapement == 900 || font.escapement == -900)
        return {height, width + 4 * margin};
    return {width, height};
}

QSize CGridCellBase::GetCellExtent(CGridDC* dc)
{
    QSize extent = GetTextExtent(GetText(), dc);
    QSize image;
    if (ImageSize(image)) {
        extent.setWidth(extent.width() + image.width());
        // The image stands beside the text, so widths add up while the taller of the two sets the
        // height.
        extent.setHeight(std::max(extent.height(), image.height()));
    }
    return extent;
}

// Prints black text on bare paper unless the grid prints colours. Selection, focus and the sort
// arrow are left out, as they matter only on screen.
bool CGridCellBase::PrintCell(CGridDC& dc, int, int, QRect rect)
{
    CGridCtrl* grid = GetGrid();
    if (!grid || rect.width() <= 0 || rect.height() <= 0)
        return false;
    GridColour textColour = GridRgb(0, 0, 0);
    if (grid->GetPrintColours()) {
        const CGridDefaultCell* def = GetDefaultCell();
        if (!def)
            return false;
        GridColour backColour = kClrDefault;
        if (IsFixed()) {
            backColour = GetBackClr() != kClrDefault ? GetBackClr() : def->GetBackClr();
            textColour = GetBackClr() == kClrDefault ? def->GetTextClr() : GetTextClr();
        } else {
            // A background equal to the default cell's counts as none, so ordinary cells leave the
            // paper unfilled.
            if (GetBackClr() != kClrDefault && GetBackClr() != def->GetBackClr())
                backColour = GetBackClr();
            if (GetBackClr() != kClrDefault ||
                (GetTextClr() != kClrDefault && GetTextClr() != def->GetTextClr()))
                textColour = GetTextClr() == kClrDefault ? def->GetTextClr() : GetTextClr();
        }
        if (dc.ColourCount() == 2 && backColour == kClrDefault) {
            // Each channel darkened on its own, so light colours stay legible.
            textColour = GridRgb(int((textColour & 0xFF) * 0.3), int(((textColour >> 8) & 0xFF) * 0.59),
                                 int(((textColour >> 16) & 0xFF) * 0.11));
        } else if (backColour != kClrDefault) {
            dc.FillRect(rect.adjusted(0, 0, 1, 1), backColour);
        }
    }
    if (IsFixed() && grid->GetGridLines() != 0) {
        dc.Polyline({rect.topRight(), rect.topLeft(), rect.bottomLeft()}, dc.Palette().highlight3d);
        dc.Polyline({rect.topRight(), rect.bottomRight(), rect.bottomLeft()}, dc.Palette().shadow3d);
        rect.adjust(1, 1, -1, -1);
    }
    const int margin = GetMargin();
    rect.adjust(margin, 0, -margin, 0);
    QSize image;
    if (ImageSize(image))
        dc.DrawImage(*grid->GetImageList(), GetImage(), rect.topLeft());
    GetTextRect(rect);
    const GridFont* font = GetFontObject();
    dc.DrawText(GetText(), rect, GetFormat() | DT_NOPREFIX, font ? *font : GridFont{}, textColour);
    return true;
}

// ---------------------------------------------------------------- cell

CGridCell::CGridCell()
{
    Reset();
}

CGridCell::~CGridCell() = default;

// Keeps a copy, so the caller's font may go away afterwards. Null drops the cell's own font and
// returns it to the inherited one.
void CGridCell::SetFont(const GridFont* font)
{
    if (!font)
        m_font.reset();
    else if (m_font)
        *m_font = *font;
    else
        m_font = std::make_unique<GridFont>(*font);
}

unsigned CGridCell::GetFormat() const
{
    if (m_format != unsigned(-1))
        return m_format;
    const CGridDefaultCell* def = GetDefaultCell();
    return def ? def->GetFormat() : 0;
}

// The pointer belongs to this cell or its default cell and must not be kept past a font change.
// Null means neither has a font.
const GridFont* CGridCell::GetFont() const
{
    if (m_font)
        return m_font.get();
    const CGridDefaultCell* def = GetDefaultCell();
    return def ? def->GetFont() : nullptr;
}

int CGridCell::GetMargin() const
{
    // -1 means unset, so a margin of 0 is a real setting and is not inherited.
    if (m_margin != -1)
        return m_margin;
    const CGridDefaultCell* def = GetDefaultCell();
    return def ? def->GetMargin() : 0;
}

// Puts each field back to the marker its getter reads as unset. The grid is cleared too, so
// SetGrid must be called again before the cell can draw or inherit.
void CGridCell::Reset()
{
    CGridCellBase::Reset();
    m_text.clear();
    m_image = -1;
    m_format = unsigned(-1);
    m_margin = -1;
    m_textColour = kClrDefault;
    m_backColour = kClrDefault;
    m_font.reset();
    m_editing = false;
    m_grid = nullptr;
    m_editWindow = nullptr;
}

bool CGridCell::Edit(int row, int col, QRect rect, QPoint, int controlId, unsigned firstChar)
{
    if (m_editing) {
        // A further character goes to the open editor.
        if (m_editWindow && GridCharCode(firstChar) >= 32) {
            const QString text{QChar(char16_t(GridCharCode(firstChar)))};
            // Key code 0 with only the text filled in: the editor receives the character, not a
            // particular key.
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, text);
            QCoreApplication::sendEvent(m_editWindow, &key);
        }
        return true;
    }
    CGridCtrl* grid = GetGrid();
    if (!grid)
        return false;
    const unsigned format = GetFormat();
    const Qt::Alignment alignment = (format & DT_RIGHT)    ? Qt::AlignRight
                                    : (format & DT_CENTER) ? Qt::AlignHCenter
                                                           : Qt::AlignLeft;
    // Set before the editor is built, so a nested call to Edit takes the branch above instead of
    // opening a second editor.
    m_editing = true;
    if (EditsOnManyLines())
        m_editWindow = new CGridInPlaceTextEdit(*grid, rect.adjusted(0, 0, 1, 1), controlId, row, col,
                                                GetText(), firstChar);
    else
        m_editWindow = new CGridInPlaceEdit(*grid, rect.adjusted(0, 0, 1, 1), alignment, controlId, row, col,
                                            GetText(), firstChar);
    return true;
}

// Asks whichever kind of editor is open to finish, and does nothing when there is none. The
// editing state stays set until OnEndEdit.
void CGridCell::EndEdit()
{
    if (auto* editor = dynamic_cast<CGridInPlaceEdit*>(m_editWindow.data()))
        editor->EndEdit();
    else if (auto* text = dynamic_cast<CGridInPlaceTextEdit*>(m_editWindow.data()))
        text->EndEdit();
}

// Only lets go of the editor; the window is not deleted here. The next Edit can then open a new
// one.
void CGridCell::OnEndEdit()
{
    m_editing = false;
    m_editWindow = nullptr;
}

// ---------------------------------------------------------------- default cell

CGridDefaultCell::CGridDefaultCell()
{
    // Format and margin need real values here: left unset, their getters would ask for a default
    // cell, which may be this very one.
    SetFormat(DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    SetMargin(3);
    m_defaultWidth = 40;
    m_defaultHeight = 16;
}

void CGridDefaultCell::SetFont(const GridFont* font)
{
    // Null is ignored, unlike in a plain cell, because a default cell has nothing further to
    // inherit from.
    if (!font)
        return;
    CGridCell::SetFont(font);
    CGridCtrl* grid = GetGrid();
    if (!grid) {
        SetMargin(3);
        m_defaultWidth = 40;
        m_defaultHeight = 16;
        return;
    }
    IGridTextMeasurer& measurer = grid->Measurer();
    // The margin is one space wide in the new font and replaces any margin set earlier.
    SetMargin(measurer.TextExtent(*font, QStringLiteral(" ")).width());
    const QSize extent = measurer.TextExtent(*font, QStringLiteral(" XXXXXXXXXXXX "));
    m_defaultWidth = extent.width();
    // Half as much again as the text height, rounded down: 16 gives 24, 15 gives 22.
    m_defaultHeight = extent.height() * 3 / 2;
}
