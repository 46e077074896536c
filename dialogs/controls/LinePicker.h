#pragma once

#include "dialogs/controls/PickerButton.h"
#include "lumtree/LumTreeStyleRecords.h"

#include <span>

// A line value's pen style is the chart control's (LTLS; LTLS::NONE, no
// line, is the default box's value). Widths are twips (20 to the point);
// 0 is a hairline, one pixel wide on any device.
namespace LineStyle {
// What a dialog editing several lines shows where they differ; never written.
constexpr int Mixed = -1;
} // namespace LineStyle

// One cell of the line popup: a style, a width and the tooltip.
struct SPickerLine
{
    int style;
    int width;
    const char16_t* tip;
};

// The 12 lines of the line popup in cell order: patterned hairlines in the
// left column, solid widths from ½ pt to 4 pt in the right.
std::span<const SPickerLine> PickerLineTable();

// Draws a line value across a cell in black: from 6 pixels inside the left
// to 6 inside the right at mid height, as wide as the device shows the width.
void DrawPickerLine(QPainter& painter, const QRect& cell, int style, int width);

// The line drop-down: 12 cells in 2 columns of 72 by 18 pixels, a default
// box (style 5, "no line") and a custom box that ends with the last line
// previewed.
class CLinePopup : public CPickerPopup
{
public:
    CLinePopup(QPoint screenPos, int style, int width, CPickerButton* owner, const QString& defaultText,
               const QString& customText);

    // The default box for style 5 (when there is one), the cell of the same
    // style and width, else the custom box (when there is one), else none.
    static int ItemOfLine(int style, int width, bool hasDefault, bool hasCustom);
    int CurrentStyle() const { return m_style; }
    int CurrentWidth() const { return m_width; }

protected:
    void DrawCell(QPainter& painter, int cell, const QRect& inner) override;
    QString GetCellTip(int cell) const override;
    void OnHotItemChanged() override;
    void EndSelection(PickerEnd end) override;

private:
    int m_initialStyle;
    int m_initialWidth;
    int m_style;
    int m_width;
};

// A button showing a line (or its default text for "no line") that drops
// down a `CLinePopup`. The dialog reads and writes `m_style` and `m_width`
// directly.
//
// Example: a "Line" picker with `SetDefaultText("None")` and no custom text,
// loaded with style 1 and width 0, shows a dashed hairline; choosing the
// "2 pt" cell makes the style 0 and the width 40.
class CLinePicker : public CPickerButton
{
    Q_OBJECT

public:
    explicit CLinePicker(QWidget* parent = nullptr);

    int m_style = LTLS::SOLID;
    int m_width = 0;

    void SetLine(int style, int width);

protected:
    CPickerPopup* OpenPopup(QPoint screenPos) override;
    qint64 CurrentValue() const override { return m_style; }
    void TakeValue(qint64 value, int extra) override;
    void DrawValue(QPainter& painter, const QRect& area) override;
};

// A line picker as the program's dialogs have it: a default entry of that
// text and no custom entry (nothing stands behind one).
CLinePicker* MakeDialogLinePicker(QWidget* parent, const QString& defaultText);
