/*
 * Fills a chart window with a centred notice and answers the three print commands with one
 * message.
 */
#include "app/PlaceholderChartView.h"

#include "app/CommandIds.h"
#include "platform/UiServices.h"

#include <QPaintEvent>
#include <QPainter>

QString PrintingNotAvailableText()
{
    return QStringLiteral("Printing charts is not available in this version of Tessival yet.");
}

CPlaceholderChartView::CPlaceholderChartView()
{
    // Qt fills the background in the Base colour before paintEvent, which draws nothing but the
    // text.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    for (int id : {Cmd::FilePrint, Cmd::FilePrintDirect, Cmd::FilePrintPreview})
        OnCommand(id, [] { AfxMessageBox(PrintingNotAvailableText(), MB::OK | MB::ICONINFORMATION); });
}

void CPlaceholderChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("No chart yet"));
}
