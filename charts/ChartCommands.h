#pragma once

// Command and status-pane numbers the chart views handle. The shell's
// menus and bars use the same numbers.
namespace ChartCmd {

// Zoom (View menu and the chart's context menu).
constexpr int Zoom = 32773, ZoomIn = 32776, ZoomOut = 32777;
constexpr int Zoom200 = 32947, Zoom100 = 32948, Zoom75 = 32949, Zoom50 = 32950, Zoom25 = 32951;
constexpr int FitHeight = 32952, FitWidth = 32953, FitChart = 32954;

// Printing (File menu) and the print preview's own commands.
constexpr int FilePageSetup = 57605, FilePrint = 57607, FilePrintDirect = 57608, FilePrintPreview = 57609;
constexpr int PreviewPrint = 58116, PreviewNext = 58114, PreviewPrev = 58115, PreviewUp = 58119,
              PreviewDown = 58120, PreviewNumPage = 58113, PreviewZoomIn = 58117, PreviewZoomOut = 58118;

// The status pane that shows the scale.
constexpr int IndicatorZoom = 101;

} // namespace ChartCmd
