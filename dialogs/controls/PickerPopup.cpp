/*
 * Lays out, paints and runs a popup with a grid of cells between two optional text boxes. `Create`
 * stores the texts and the selected item, computes the geometry and shows the window. Mouse and
 * arrow keys then move the hot item through `SetHotItem`, while a release, a confirming key,
 * Escape or losing the application's focus ends in `EndPopup`. Derived classes draw the cells and
 * get the changes and the result through virtual hooks; `m_ended` makes sure that the end is
 * reported once.
 */
#include "dialogs/controls/PickerPopup.h"

#include "dialogs/controls/PickerButton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <qdrawutil.h>

#include <algorithm>

namespace {

// The item after the last cell (Right and Down) or before the first (Left
// and Up), and the item a key starts from when nothing is hot.
int PickerForwardWrap(bool hasDefault, bool hasCustom)
{
    return hasCustom ? PickerItem::Custom : hasDefault ? PickerItem::Default : 0;
}

int PickerBackwardWrap(int count, bool hasDefault, bool hasCustom)
{
    return hasDefault ? PickerItem::Default : hasCustom ? PickerItem::Custom : count - 1;
}

} // namespace

// Forward keys run through the cells, the custom box, the default box and back to cell 0; backward
// keys run the other way. Up and Down move a whole row and leave the grid where no cell lies
// there. With 10 cells, 8 columns and both boxes, Down goes from 1 to 9, but from 3 (11 is no
// cell) to the custom box, then to the default box, then to 0. Other keys return `hot` unchanged.
int PickerKeyTarget(int key, int hot, int count, int columns, bool hasDefault, bool hasCustom)
{
    const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
    if (!forward && key != Qt::Key_Left && key != Qt::Key_Up)
        return hot;
    const int step = key == Qt::Key_Right  ? 1
                     : key == Qt::Key_Left ? -1
                     : key == Qt::Key_Down ? columns
                                           : -columns;
    if (count <= 0) {
        // No cells (an image list that failed to load): only the boxes.
        if (!hasDefault && !hasCustom)
            return hot;
        // With one box alone, a key pressed on it stays there.
        if (hot == PickerItem::Default)
            return hasCustom ? PickerItem::Custom : hot;
        if (hot == PickerItem::Custom)
            return hasDefault ? PickerItem::Default : hot;
        // Forward keys go to the custom box first, backward ones to the default box.
        const bool hasNearer = forward ? hasCustom : hasDefault;
        if (forward)
            return hasNearer ? PickerItem::Custom : PickerItem::Default;
        return hasNearer ? PickerItem::Default : PickerItem::Custom;
    }
    const int last = count - 1;
    if (hot == PickerItem::Default)
        return forward ? 0 : hasCustom ? PickerItem::Custom : last;
    if (hot == PickerItem::Custom)
        return forward ? (hasDefault ? PickerItem::Default : 0) : last;
    // When nothing is hot this is skipped, and the key starts from the wrap item below.
    if (hot >= 0 && hot < count) {
        const int next = hot + step;
        if (next >= 0 && next < count)
            return next;
    }
    return forward ? PickerForwardWrap(hasDefault, hasCustom)
                   : PickerBackwardWrap(count, hasDefault, hasCustom);
}

// Shifts the popup left by what sticks out on the right: at x 1800 and 200 wide on a 1920 screen
// it moves to 1720. The left edge is checked afterwards, so it wins when the popup is wider than
// the screen.
QRect KeepPickerPopupOnScreen(QRect window, const QRect& screen, int ownerHeight)
{
    const int rightOverlap = window.x() + window.width() - (screen.x() + screen.width());
    if (rightOverlap > 0)
        window.moveLeft(window.x() - rightOverlap);
    if (window.x() < screen.x())
        window.moveLeft(screen.x());
    // Flips the popup above its button: at y 1000, 150 high, with a button of 21 and a screen of
    // 1080, it moves to 829 and ends at 979, where the button begins.
    if (window.y() + window.height() > screen.y() + screen.height())
        window.moveTop(window.y() - window.height() - ownerHeight);
    return window;
}

CPickerButton* CPickerPopup::Owner() const
{
    return m_owner;
}

CPickerPopup::CPickerPopup(CPickerButton* owner, int count, int columns, QSize cell)
    : QWidget(owner, Qt::Popup), m_owner(owner), m_count(std::max(count, 0)), m_columns(columns),
      m_cell(cell), m_font(QApplication::font("QMessageBox"))
{
    // Closing deletes the popup, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // Without tracking, Qt sends move events only while a button is held, and the hot item would
    // not follow the mouse.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(QString());
    // Another application coming to the front abandons the choice.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive && isVisible())
            EndPopup(PickerEnd::Cancel);
    });
}

CPickerPopup::~CPickerPopup() = default;

bool CPickerPopup::Create(QPoint screenPos, int selected, const QString& defaultText,
                          const QString& customText)
{
    // The texts must be set before `Layout`, which reads them to decide which boxes exist.
    m_defaultText = defaultText;
    m_customText = customText;
    m_selected = selected;
    resize(100, 100);
    Layout(screenPos);
    show();
    // The popup is not deleted on failure; that is left to the caller.
    if (!isVisible())
        return false;
    activateWindow();
    // The arrow keys, Enter and Escape reach `keyPressEvent` only with the focus here.
    setFocus(Qt::PopupFocusReason);
    return true;
}

// Stacks the default box, the grid and the custom box from top to bottom, adding to `width` and
// `height` on the way, and then places the window.
void CPickerPopup::Layout(QPoint at)
{
    // Boxes are as wide as the wider text and tall enough for one line.
    int boxWidth = 0;
    int boxHeight = 0;
    if (HasDefaultBox() || HasCustomBox()) {
        const QFontMetrics metrics(m_font);
        // An empty text adds no width, so a missing box does not widen the other.
        for (const QString& text : {m_defaultText, m_customText}) {
            boxWidth = std::max(boxWidth, metrics.horizontalAdvance(text));
            boxHeight = std::max(boxHeight, metrics.height());
        }
        boxWidth += 2 * kEdge;
        boxHeight += 4 * kEdge + 2;
    }
    // Must come before the divisions by `m_columns` here, in `CellRect` and in `ItemAt`.
    if (m_columns < 1)
        m_columns = 8;
    // Rounds up: 10 cells in 8 columns need 2 rows. Without cells one empty row remains.
    m_rows = std::max(1, (m_count + m_columns - 1) / m_columns);
    int width = m_columns * m_cell.width() + 2 * kEdge;
    int height = m_rows * m_cell.height() + 2 * kEdge;
    m_gridOrigin = QPoint(kEdge, kEdge);
    m_defaultRect = QRect();
    m_customRect = QRect();
    if (HasDefaultBox()) {
        width = std::max(width, boxWidth);
        m_defaultRect = QRect(QPoint(kEdge, kEdge), QPoint(width - kEdge - 1, boxHeight + 2 * kEdge - 1));
        height += m_defaultRect.height() + 2 * kEdge;
        m_gridOrigin.ry() += m_defaultRect.height() + kEdge;
    }
    if (HasCustomBox()) {
        width = std::max(width, boxWidth);
        // The box starts at the height reached so far, so this must follow the grid and the
        // default box.
        m_customRect = QRect(kEdge, height, width - 2 * kEdge, kEdge + boxHeight);
        height += m_customRect.height() + 2 * kEdge;
    }
    // The custom text may have widened the popup after the default box was set, so its right edge
    // is moved out to match.
    if (m_defaultRect.isValid())
        m_defaultRect.setRight(width - kEdge - 1);
    QRect window(at, QSize(width, height));
    // There is no screen at a point outside all of them; the button's own screen then serves.
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen && m_owner)
        screen = m_owner->screen();
    if (screen)
        window = KeepPickerPopupOnScreen(window, screen->geometry(), m_owner ? m_owner->height() : 0);
    setGeometry(window);
}

QRect CPickerPopup::CellRect(int cell) const
{
    // The boxes and "nothing" have no cell rectangle; they give an empty one.
    if (cell < 0 || cell >= m_count)
        return {};
    const int row = cell / m_columns;
    const int column = cell % m_columns;
    return QRect(m_gridOrigin + QPoint(column * m_cell.width(), row * m_cell.height()), m_cell);
}

QRect CPickerPopup::ItemRect(int item) const
{
    if (item == PickerItem::Default)
        return m_defaultRect;
    if (item == PickerItem::Custom)
        return m_customRect;
    return CellRect(item);
}

int CPickerPopup::ItemAt(QPoint point) const
{
    if (HasCustomBox() && m_customRect.contains(point))
        return PickerItem::Custom;
    if (HasDefaultBox() && m_defaultRect.contains(point))
        return PickerItem::Default;
    const QPoint inGrid = point - m_gridOrigin;
    // Tested before dividing, because integer division rounds toward zero: x -3 would otherwise
    // land in column 0. The cell size must not be zero.
    if (inGrid.x() < 0 || inGrid.y() < 0)
        return PickerItem::None;
    const int column = inGrid.x() / m_cell.width();
    const int row = inGrid.y() / m_cell.height();
    if (column >= m_columns || row >= m_rows)
        return PickerItem::None;
    const int cell = row * m_columns + column;
    // The last row may be partly filled: with 10 cells in 8 columns, row 1, column 5 gives 13,
    // which is no cell.
    return cell < m_count ? cell : PickerItem::None;
}

void CPickerPopup::SetHotItem(int item)
{
    if (item == m_hot)
        return;
    const int old = m_hot;
    m_hot = item;
    // Repaints just the two items concerned; an empty rectangle, as for no item, repaints nothing.
    update(ItemRect(old));
    update(ItemRect(item));
    // Called after `m_hot` is set, so an override reads the new item.
    OnHotItemChanged();
}

void CPickerPopup::EndPopup(PickerEnd end)
{
    if (m_ended)
        return;
    // Set before closing, so that `closeEvent` does not report a cancel on top of this end.
    m_ended = true;
    // Must come before `close`, which lets the popup be deleted.
    EndSelection(end);
    close();
}

QString CPickerPopup::GetCellTip(int) const
{
    return {};
}

// These two hooks enclose each `DrawCell`. The cells share one painter, so a setting changed in
// the first stays for later cells unless the second undoes it.
void CPickerPopup::BeginCellPaint(QPainter&) {}

void CPickerPopup::EndCellPaint(QPainter&) {}

void CPickerPopup::OnHotItemChanged() {}

void CPickerPopup::EndSelection(PickerEnd) {}

bool CPickerPopup::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int item = ItemAt(help->pos());
        const QString tip = item >= 0 ? GetCellTip(item) : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this, CellRect(item));
        return true;
    }
    return QWidget::event(event);
}

void CPickerPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(m_font);
    const QPalette& pal = palette();
    if (HasDefaultBox())
        DrawBox(painter, PickerItem::Default, m_defaultText, true);
    for (int cell = 0; cell < m_count; ++cell) {
        const QRect rect = CellRect(cell);
        const bool hot = cell == m_hot;
        // Hot wins over selected: the selected cell is drawn sunken and light until it becomes
        // hot, and then raised like any hot cell.
        const bool selected = cell == m_selected && !hot;
        painter.fillRect(rect, selected ? pal.light() : pal.button());
        if (hot || selected)
            qDrawWinPanel(&painter, rect, pal, selected);
        BeginCellPaint(painter);
        const int inset = kEdge + 1;
        DrawCell(painter, cell, rect.adjusted(inset, inset, -inset, -inset));
        EndCellPaint(painter);
    }
    if (HasCustomBox()) {
        // An etched line parts the custom box from the grid.
        const QRect box = m_customRect;
        const int left = box.left() + 2 * kEdge;
        const int right = box.right() - 2 * kEdge;
        painter.setPen(pal.dark().color());
        painter.drawLine(left, box.top(), right, box.top());
        painter.setPen(pal.light().color());
        painter.drawLine(left, box.top() + 1, right, box.top() + 1);
        DrawBox(painter, PickerItem::Custom, m_customText, false);
    }
    // Drawn last, so the raised frame lies over the boxes and cells.
    qDrawWinPanel(&painter, rect(), pal, false);
}

void CPickerPopup::DrawBox(QPainter& painter, int item, const QString& text, bool framed)
{
    const QPalette& pal = palette();
    QRect box = ItemRect(item);
    if (item == PickerItem::Custom)
        box.setTop(box.top() + 2); // below the etched line
    const bool hot = item == m_hot;
    const bool selected = item == m_selected && !hot;
    painter.fillRect(box, pal.button());
    painter.fillRect(box.adjusted(1, 1, -1, -1), selected ? pal.midlight() : pal.button());
    if (framed) {
        painter.setPen(pal.dark().color());
        const int in = 1 + 2 * kEdge;
        // `drawRect` draws its outline one pixel beyond the rectangle's width and height, hence
        // the additional -1.
        painter.drawRect(box.adjusted(in, in, -in - 1, -in - 1));
    }
    if (hot || selected)
        qDrawWinPanel(&painter, box, pal, selected);
    painter.setPen(pal.buttonText().color());
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
}

void CPickerPopup::mouseMoveEvent(QMouseEvent* event)
{
    const int item = ItemAt(event->position().toPoint());
    // Over a gap or an empty place the last hot item stays hot.
    if (item != PickerItem::None)
        SetHotItem(item);
}

void CPickerPopup::mousePressEvent(QMouseEvent* event)
{
    // The choice is made on the release; a press outside must not close the
    // popup before it (the release there cancels).
    event->accept();
}

void CPickerPopup::mouseReleaseEvent(QMouseEvent* event)
{
    // The other buttons neither choose nor cancel.
    if (event->button() != Qt::LeftButton)
        return;
    // What counts is the whole popup, not an item: a release on its border selects as well.
    EndPopup(rect().contains(event->position().toPoint()) ? PickerEnd::Select : PickerEnd::Cancel);
}

void CPickerPopup::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int target =
            PickerKeyTarget(event->key(), m_hot, m_count, m_columns, HasDefaultBox(), HasCustomBox());
        // `SetHotItem` returns early for an unchanged item, so the hook is called directly.
        if (target == m_hot)
            OnHotItemChanged(); // every arrow key previews, also when nothing moves
        else
            SetHotItem(target);
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        EndPopup(PickerEnd::Select);
        break;
    case Qt::Key_Escape:
        EndPopup(PickerEnd::Cancel);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CPickerPopup::closeEvent(QCloseEvent* event)
{
    // Closed from outside (the window system, the picker going away): the
    // picker must still hear that it is closed again.
    if (!m_ended) {
        // Set first, so that an `EndPopup` called from within `EndSelection` does nothing.
        m_ended = true;
        EndSelection(PickerEnd::Cancel);
    }
    QWidget::closeEvent(event);
}
