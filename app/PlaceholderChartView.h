#pragma once

#include "platform/gui/View.h"

// The work-breakdown chart view (`CProjectVOKView`) is built with the chart
// views; until then a chart window shows this: a plain "No chart yet" on
// the window's background. Printing says plainly that it is not available.
class CPlaceholderChartView : public CView
{
public:
    CPlaceholderChartView();

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The message of a print request that cannot be carried out yet.
QString PrintingNotAvailableText();
