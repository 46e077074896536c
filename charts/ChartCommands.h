#pragma once

// Command and status-pane numbers the chart views handle. The shell's
// menus and bars use the same numbers.
namespace ChartCmd {

// Zoom (View menu and the chart's context menu).
constexpr int Zoom = 32773, ZoomIn = 32776, ZoomOut = 32777;
constexpr int Zoom200 = 32947, Zoom100 = 32948, Zoom75 = 32949, Zoom50 = 32950, Zoom25 = 32951;
constexpr int FitHeight = 32952, FitWidth = 32953, FitChart = 32954;

// Export (File menu).
constexpr int SaveAsWebPages = 32939, SaveAsPicture = 32940;

// The status pane that shows the scale.
constexpr int IndicatorZoom = 101;

} // namespace ChartCmd
