#pragma once

#include "grid/GridDefs.h"
#include "platform/RuntimeClass.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

class CGridCtrl;
class CGridDC;
class CGridDefaultCell;
class IGridTextMeasurer;

// The abstract cell: state bits and the table of operations every cell
// class answers. Drawing and measuring live here so that every class shares
// them; the classes below store the properties.
class CGridCellBase : public CObject
{
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

    CGridCellBase() = default;
    ~CGridCellBase() override = default;

    virtual void SetText(const QString&) {}
    virtual void SetImage(int) {}
    virtual void SetData(std::intptr_t) {}
    virtual void SetState(unsigned state) { m_state = state; }
    virtual void SetFormat(unsigned) {}
    virtual void SetTextClr(GridColour) {}
    virtual void SetBackClr(GridColour) {}
    virtual void SetFont(const GridFont*) {}
    virtual void SetMargin(int) {}
    virtual void SetGrid(CGridCtrl*) {}
    virtual void SetCoords(int, int) {}

    virtual QString GetText() const { return {}; }
    virtual QString GetTipText() const { return GetText(); }
    virtual int GetImage() const { return -1; }
    virtual std::intptr_t GetData() const { return 0; }
    virtual unsigned GetState() const { return m_state; }
    virtual unsigned GetFormat() const { return 0; }
    virtual GridColour GetTextClr() const { return 0; }
    virtual GridColour GetBackClr() const { return 0; }
    virtual const GridFont* GetFont() const { return nullptr; }
    // The font drawing and measuring select (here the resolved logical font;
    // the font objects are cached by the measurer).
    virtual const GridFont* GetFontObject() const { return nullptr; }
    virtual CGridCtrl* GetGrid() const { return nullptr; }
    virtual QWidget* GetEditWnd() const { return nullptr; }
    virtual int GetMargin() const { return 0; }
    virtual CGridDefaultCell* GetDefaultCell() const;
    virtual bool IsDefaultFont() const { return false; }
    virtual bool IsEditing() const { return false; }
    bool IsFocused() const { return (GetState() & GridCellFocused) != 0; }
    bool IsFixed() const { return (GetState() & GridCellFixed) != 0; }
    bool IsFixedCol() const { return (GetState() & GridCellFixedCol) != 0; }
    bool IsFixedRow() const { return (GetState() & GridCellFixedRow) != 0; }
    bool IsSelected() const { return (GetState() & GridCellSelected) != 0; }
    bool IsReadOnly() const { return (GetState() & GridCellReadOnly) != 0; }
    bool IsModified() const { return (GetState() & GridCellModified) != 0; }
    bool IsHighlighted() const { return (GetState() & GridCellHighlighted) != 0; }

    virtual CGridCellBase* CopyFrom(const CGridCellBase& other);
    virtual void Reset() { m_state = 0; }

    virtual bool Draw(CGridDC& dc, int row, int col, QRect rect, bool eraseBackground);
    virtual bool GetTextRect(QRect& rect);
    virtual bool GetTipTextRect(QRect& rect) { return GetTextRect(rect); }
    // Without a context the grid's measurer is used; without a text or a
    // grid the default cell's size (0, 0 when there is none).
    virtual QSize GetTextExtent(const QString& text, CGridDC* dc);
    virtual QSize GetCellExtent(CGridDC* dc);
    virtual bool Edit(int, int, QRect, QPoint, int, unsigned) { return false; }
    virtual bool ValidateEdit(const QString&) { return true; }
    virtual void EndEdit() {}
    virtual bool PrintCell(CGridDC& dc, int row, int col, QRect rect);
    virtual void OnEndEdit() {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseOver() {}
    virtual void OnMouseLeave() {}
    virtual void OnClick(QPoint) {}
    virtual void OnClickDown(QPoint) {}
    virtual void OnRClick(QPoint) {}
    virtual void OnDblClick(QPoint) {}
    virtual bool OnSetCursor();

protected:
    // A measured text extent with the margins and overhang added, turned
    // for vertical fonts.
    QSize PadTextExtent(IGridTextMeasurer& measurer, const GridFont& font, QSize extent) const;
    // The image size when the grid's image list describes the cell's image.
    bool ImageSize(QSize& size) const;

private:
    unsigned m_state = 0;
};

// The ordinary text cell, storing its own properties; unset properties
// come from its default cell.
class CGridCell : public CGridCellBase
{
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

    CGridCell();
    ~CGridCell() override;

    void SetText(const QString& text) override { m_text = text; }
    void SetImage(int image) override { m_image = image; }
    void SetData(std::intptr_t data) override { m_data = data; }
    void SetFormat(unsigned format) override { m_format = format; }
    void SetTextClr(GridColour colour) override { m_textColour = colour; }
    void SetBackClr(GridColour colour) override { m_backColour = colour; }
    void SetFont(const GridFont* font) override;
    void SetMargin(int margin) override { m_margin = margin; }
    void SetGrid(CGridCtrl* grid) override { m_grid = grid; }

    QString GetText() const override { return m_text; }
    int GetImage() const override { return m_image; }
    std::intptr_t GetData() const override { return m_data; }
    unsigned GetFormat() const override;
    GridColour GetTextClr() const override { return m_textColour; }
    GridColour GetBackClr() const override { return m_backColour; }
    const GridFont* GetFont() const override;
    const GridFont* GetFontObject() const override { return GetFont(); }
    CGridCtrl* GetGrid() const override { return m_grid; }
    QWidget* GetEditWnd() const override { return m_editWindow.data(); }
    int GetMargin() const override;
    bool IsDefaultFont() const override { return !m_font; }
    bool IsEditing() const override { return m_editing; }

    void Reset() override;
    bool Edit(int row, int col, QRect rect, QPoint point, int controlId, unsigned firstChar) override;
    void EndEdit() override;
    void OnEndEdit() override;

protected:
    // Whether the cell's editor takes several lines.
    virtual bool EditsOnManyLines() const { return false; }
    const GridFont* OwnFont() const { return m_font.get(); }
    void SetEditing(bool editing, QWidget* editor)
    {
        m_editing = editing;
        m_editWindow = editor;
    }

private:
    QString m_text;
    std::intptr_t m_data = 0;
    int m_image = -1;
    unsigned m_format = unsigned(-1);
    GridColour m_textColour = kClrDefault;
    GridColour m_backColour = kClrDefault;
    std::unique_ptr<GridFont> m_font;
    int m_margin = -1;
    bool m_editing = false;
    CGridCtrl* m_grid = nullptr;
    // Cleared by the editor's own deletion as well as by the end of the edit.
    QPointer<QWidget> m_editWindow;
};

// The defaults of one kind of cell, with the width of new columns and the
// height of new rows that its font gives.
class CGridDefaultCell : public CGridCell
{
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

    CGridDefaultCell();

    void SetImage(int) override {}
    void SetData(std::intptr_t) override {}
    unsigned GetState() const override { return CGridCell::GetState() | GridCellReadOnly; }
    // Measures the new font with the grid's measurer (margin, default width
    // and height); none leaves everything as it is.
    void SetFont(const GridFont* font) override;
    const GridFont* GetFont() const override { return OwnFont(); }
    const GridFont* GetFontObject() const override { return GetFont(); }

    int GetWidth() const { return m_defaultWidth; }
    int GetHeight() const { return m_defaultHeight; }
    void SetWidth(int width) { m_defaultWidth = width; }
    void SetHeight(int height) { m_defaultHeight = height; }

private:
    int m_defaultWidth = 30;
    int m_defaultHeight = 10;
};

// Registers the cell classes for creation by name; safe to call again.
void RegisterGridCellClasses();
