#pragma once

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class CPickerButton;
class QPainter;

// The items of a picker popup: cells are 0 to count - 1; the boxes above and
// below the grid and "nothing" have these negative numbers.
namespace PickerItem {
constexpr int None = -1;
constexpr int Custom = -2;
constexpr int Default = -3;
} // namespace PickerItem

// How a popup ends: with the hot item's value, or with the value the picker
// had when it opened.
enum class PickerEnd { Select, Cancel };

// Where an arrow key (Qt::Key_Left/Right/Up/Down) moves the hot item of a
// grid of `count` cells in `columns` columns, with or without the default box
// above it and the custom box below it. Right and Down run on from the last
// cell to the custom box, then round to the default box; Left and Up run
// back the other way. Any other key leaves the item as it is.
//
// Example: in the 40-colour grid (8 columns) with both boxes, Down from cell
// 35 (bottom row) goes to the custom box, Right from it to the default box.
int PickerKeyTarget(int key, int hot, int count, int columns, bool hasDefault, bool hasCustom);

// A popup rectangle kept on the screen: moved left by what runs past the
// right edge, right to the screen's left edge when it starts left of it, and
// above its button (up by its own height and the button's) when it runs past
// the bottom.
QRect KeepPickerPopupOnScreen(QRect window, const QRect& screen, int ownerHeight);

// The drop-down grid of a picker button (`CColorPopup`, `CLinePopup`,
// `CImagePopup`): cells in rows, an optional default box above them and an
// optional custom box below. Moving the mouse or the arrow keys makes an item
// hot and previews it to the picker; a mouse release inside, Enter or Space
// select it; Escape, a release outside or losing the application's activation
// cancel, and the picker takes back the value it had. The popup deletes
// itself when it ends.
class CPickerPopup : public QWidget
{
public:
    // Three-dimensional edges of boxes and cells, in pixels.
    static constexpr int kEdge = 2;

    CPickerPopup(CPickerButton* owner, int count, int columns, QSize cell);
    ~CPickerPopup() override;

    // Opens with the top-left corner at the screen point (kept on the screen),
    // with the item that shows the picker's value selected. An empty text
    // leaves its box out. False when the popup cannot be shown.
    bool Create(QPoint screenPos, int selected, const QString& defaultText, const QString& customText);

    int CellCount() const { return m_count; }
    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    int HotItem() const { return m_hot; }
    int SelectedItem() const { return m_selected; }
    bool HasDefaultBox() const { return !m_defaultText.isEmpty(); }
    bool HasCustomBox() const { return !m_customText.isEmpty(); }
    // Client rectangles; empty for an absent box or a cell out of range.
    QRect CellRect(int cell) const;
    QRect DefaultBoxRect() const { return m_defaultRect; }
    QRect CustomBoxRect() const { return m_customRect; }
    QRect ItemRect(int item) const;
    // The item under a client point: the custom box, the default box, a
    // cell, else `PickerItem::None`.
    int ItemAt(QPoint point) const;

    // Makes an item hot and previews it; the same item again changes nothing.
    void SetHotItem(int item);
    // Ends the popup: the kind settles its value, the picker is told, and
    // the window goes.
    void EndPopup(PickerEnd end);

protected:
    virtual void DrawCell(QPainter& painter, int cell, const QRect& inner) = 0;
    virtual QString GetCellTip(int cell) const;
    virtual void BeginCellPaint(QPainter& painter);
    virtual void EndCellPaint(QPainter& painter);
    // The hot item changed: the kinds preview its value to their picker.
    virtual void OnHotItemChanged();
    // The popup is ending: the kinds settle their value and tell the picker.
    virtual void EndSelection(PickerEnd end);

    CPickerButton* Owner() const;

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Layout(QPoint at);
    void DrawBox(QPainter& painter, int item, const QString& text, bool framed);

    QPointer<CPickerButton> m_owner; // not owned: the popup is the button's child
    int m_count;
    int m_columns;
    int m_rows = 1;
    QSize m_cell;
    QPoint m_gridOrigin;
    int m_hot = PickerItem::None;
    int m_selected = PickerItem::None;
    QString m_defaultText;
    QString m_customText;
    QRect m_defaultRect;
    QRect m_customRect;
    QFont m_font;
    bool m_ended = false;
};
