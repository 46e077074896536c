#pragma once

#include <memory>

class CBoxChartViewStyle;
class CLumTreeView;
class IWebChart;

// A box chart view's part in the web export: its chart, document and style.
// firstWebSetting is the index of the style's hyperlink field setting; the
// tooltip and status fields follow it.
std::unique_ptr<IWebChart> MakeBoxChartWebChart(CLumTreeView& view, CBoxChartViewStyle& style,
                                                int firstWebSetting);
