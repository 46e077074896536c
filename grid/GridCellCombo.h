#pragma once

#include "grid/GridCell.h"

#include <QStringList>

// Combo-box styles of the in-place list.
enum : unsigned { CBS_DROPDOWN = 2, CBS_DROPDOWNLIST = 3 };

// A cell whose value is picked from a list of options; the focused cell
// shows a drop-down button at its right end.
class CGridCellCombo : public CGridCell
{
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

    void SetOptions(const QStringList& options) { m_options = options; }
    const QStringList& GetOptions() const { return m_options; }
    void SetComboStyle(unsigned style) { m_comboStyle = style; }
    unsigned GetComboStyle() const { return m_comboStyle; }

    bool Draw(CGridDC& dc, int row, int col, QRect rect, bool eraseBackground) override;
    bool GetTextRect(QRect& rect) override;
    QWidget* GetEditWnd() const override;
    bool Edit(int row, int col, QRect rect, QPoint point, int controlId, unsigned firstChar) override;
    void EndEdit() override;

private:
    QStringList m_options;
    unsigned m_comboStyle = CBS_DROPDOWN;
};

// A text cell whose text starts after an indent (its data value, in
// pixels) and whose image stands at the right end of the indent.
class CGridCellIndented : public CGridCell
{
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

    CGridCellIndented() { Reset(); }

    int GetIndent() const { return int(GetData()); }
    void SetIndent(int indent) { SetData(indent); }

    void Reset() override;
    bool GetTextRect(QRect& rect) override;
    QSize GetCellExtent(CGridDC* dc) override;
    bool Draw(CGridDC& dc, int row, int col, QRect rect, bool eraseBackground) override;
    bool PrintCell(CGridDC& dc, int row, int col, QRect rect) override;
    // The extent with word-wrapped text broken to fit the column width.
    virtual QSize GetTextExtentForWidth(CGridDC* dc, int columnWidth);

protected:
    // A cell that is not single-line edits on several lines.
    bool EditsOnManyLines() const override { return !(GetFormat() & DT_SINGLELINE); }
};
