/*
 * Runs the life of a picker's popup from the button's side and paints the button. A click, F4 or
 * Alt+Down leads to `DropDown`, which has the derived class open its popup; the popup then reports
 * back through `OnPopupPreview` and finally `OnPopupEnd`, and these pass the news on as signals.
 * `m_popupOpen` spans that time: it blocks a second opening and keeps the arrow drawn pushed.
 */
#include "dialogs/controls/PickerButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <qdrawutil.h>

#include <algorithm>

namespace {
constexpr int kPickerEdge = CPickerPopup::kEdge;
} // namespace

CPickerButton::CPickerButton(QWidget* parent) : QPushButton(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(this, &QPushButton::clicked, this, [this] { OnClicked(); });
}

CPickerButton::~CPickerButton() = default;

int CPickerButton::ArrowWidth()
{
    const int scrollArrow = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return std::max(scrollArrow, 5 * kPickerEdge);
}

QSize CPickerButton::PickerSize(QSize now, bool keepTallerHeight) const
{
    const int arrow = ArrowWidth();
    // With an arrow of 17 and an edge of 2, the height is 21 and the least width 38.
    const int height = arrow + 2 * kPickerEdge;
    const int minWidth = 2 * (arrow + kPickerEdge);
    return QSize(std::max(now.width(), minWidth), keepTallerHeight ? std::max(now.height(), height) : height);
}

QSize CPickerButton::sizeHint() const
{
    return PickerSize(QSize(4 * ArrowWidth(), 0), m_keepTallerHeight);
}

QSize CPickerButton::minimumSizeHint() const
{
    return PickerSize(QSize(0, 0), false);
}

QRect CPickerButton::ArrowRect() const
{
    const int arrow = ArrowWidth();
    // This QRect constructor includes its second corner, hence the extra -1: the square comes out
    // exactly `arrow` wide.
    return QRect(QPoint(width() - arrow - kPickerEdge, kPickerEdge),
                 QPoint(width() - kPickerEdge - 1, height() - kPickerEdge - 1));
}

void CPickerButton::OnClicked()
{
    DropDown();
}

bool CPickerButton::DropDown()
{
    if (m_popupOpen)
        return true;
    // Set before the popup exists, so that a further call made while it opens returns above.
    m_popupOpen = true;
    update();
    m_popup = OpenPopup(mapToGlobal(QPoint(0, height())));
    // Sent before the result is tested, so a failed opening still gives drop-down, close-up and
    // cancel in that order.
    Q_EMIT PickerDropDown(CurrentValue(), m_controlId);
    if (m_popup)
        return true;
    m_popupOpen = false;
    update();
    Q_EMIT PickerCloseUp(CurrentValue(), m_controlId);
    Q_EMIT PickerCancel(CurrentValue(), m_controlId);
    return false;
}

CPickerPopup* CPickerButton::ShownOrDeleted(CPickerPopup* popup)
{
    // `popup` must not be null. A popup that never appeared gets no close to delete it, so it is
    // deleted here.
    if (popup->isVisible())
        return popup;
    delete popup;
    return nullptr;
}

void CPickerButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F4 ||
        (event->key() == Qt::Key_Down && event->modifiers() & Qt::AltModifier)) {
        DropDown();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void CPickerButton::OnPopupPreview(qint64 value, int extra)
{
    if (m_trackSelection) {
        TakeValue(value, extra);
        update();
    }
    Q_EMIT PickerPreview(value, m_controlId);
}

void CPickerButton::OnPopupEnd(PickerEnd end, qint64 value, int extra)
{
    // The state is reset and the value taken before any signal goes out, so a slot finds the
    // picker closed and up to date.
    m_popupOpen = false;
    m_popup = nullptr;
    // Runs after a cancel too: the popup must then pass the old value, which also undoes what
    // tracking has shown.
    TakeValue(value, extra);
    update();
    Q_EMIT PickerCloseUp(value, m_controlId);
    if (end == PickerEnd::Select)
        Q_EMIT PickerSelect(value, m_controlId);
    else
        Q_EMIT PickerCancel(value, m_controlId);
}

void CPickerButton::DrawButtonText(QPainter& painter, const QRect& area, const QString& text,
                                   const QColor& colour)
{
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    painter.setFont(QApplication::font("QMessageBox"));
    if (!isEnabled()) {
        // Embossed, as disabled texts are drawn on buttons.
        painter.setPen(palette().light().color());
        // The light copy goes first, one pixel right and down, so that the dark text drawn last
        // lies over it.
        painter.drawText(area.translated(1, 1), flags, text);
        painter.setPen(palette().dark().color());
    } else {
        painter.setPen(colour);
    }
    painter.drawText(area, flags, text);
}

void CPickerButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& pal = palette();
    const QRect arrowRect = ArrowRect();
    // `isDown` ends with the mouse release, so the open popup has to keep the arrow pushed.
    const bool pushed = isDown() || m_popupOpen;
    qDrawWinButton(&painter, arrowRect, pal, pushed, &pal.button());
    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = arrowRect.adjusted(3, 3, -3, -3).translated(pushed ? 1 : 0, pushed ? 1 : 0);
    if (!isEnabled())
        arrow.state &= ~QStyle::State_Enabled;
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
    qDrawWinPanel(&painter, rect(), pal, true);
    const QRect area(QPoint(kPickerEdge, kPickerEdge),
                     QPoint(arrowRect.left() - 1, height() - kPickerEdge - 1));
    // Save and restore keep the clip, and whatever `DrawValue` sets on the painter, from reaching
    // the focus frame.
    painter.save();
    painter.setClipRect(area);
    DrawValue(painter, area);
    painter.restore();
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = area.adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

int LinePenPixels(int twips, int dpi)
{
    // An inch has 1440 twips: at 96 dpi, 30 twips give 2 pixels, 20 give 1 and 10 give 0. The
    // product is formed in 64 bits so that it cannot overflow an int.
    return static_cast<int>(static_cast<long long>(dpi) * twips / 1440);
}
