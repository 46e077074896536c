/*
 * Keeps a mouse-transparent child widget exactly over its client widget by filtering the client's
 * resize events, and hands each paint event to the function given at construction.
 */
#include "charts/lumtreeview/ChartOverlay.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <utility>

CChartOverlay::CChartOverlay(QWidget* client, PaintFunction paint) : QWidget(client), m_paint(std::move(paint))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(client->rect());
    client->installEventFilter(this);
}

void CChartOverlay::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // m_paint must not be empty: calling an empty std::function throws.
    m_paint(painter, event->rect());
}

bool CChartOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}
