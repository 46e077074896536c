#pragma once

#include "charts/networklayout/NetworkCellAtPoint.h"
#include "charts/networklayout/NetworkChartGrid.h"
#include "charts/networklayout/NetworkPlacement.h"
#include "charts/networklayout/NetworkRouting.h"
#include "lumtree/LumTreeTypes.h"
#include "platform/gui/IsotropicMapping.h"
#include "styles/NetworkLayout.h"

#include <QRect>
#include <QString>
#include <QtGlobal>

#include <unordered_map>
#include <utility>
#include <vector>

class CChartItemMap;
class CDependencyStyle;
class CLumTreeCtrl;
class CNetworkViewStyle;
class CTextFont;
class QFont;
class IChartDocument;
class QFontMetricsF;
class QPaintDevice;

// The measuring context of the network layout: chart units (the control's
// base size per inch) are the window, a device's pixels the viewport, so
// that a 96-dpi screen pixel is 15 units of a 1440-unit inch and a
// 120-pixel label is 1800 units wide.
struct SNetworkMeasure
{
    SIsotropicMapping mapping;

    static SNetworkMeasure Make(int baseSize, double dpiX, double dpiY);
    // The chart's base size and the device's resolution; a device that
    // gives no resolution counts as 96 dpi.
    static SNetworkMeasure For(const CLumTreeCtrl& chart, const QPaintDevice* device);
    int ToUnitsX(double pixels) const { return qRound(pixels / mapping.ScaleX()); }
    int ToUnitsY(double pixels) const { return qRound(pixels / mapping.ScaleY()); }
    double ToPixelsX(int units) const { return units * mapping.ScaleX(); }
    double ToPixelsY(int units) const { return units * mapping.ScaleY(); }
};

// A style's font as the chart draws its texts (dependency labels, group
// and band headings).
QFont NetworkTextFont(const CTextFont& font);

// A dependency line the chart shows: its two tasks' keys.
struct SDependencyHit
{
    int predecessor = 0;
    int successor = 0;
};

// The network layout of one chart window: the layout grid of the chart's
// boxes and the routed dependency lines, sent to the chart control. The
// grid lives as long as the view, so that a locked chart and moved boxes
// keep their cells between passes.
//
// LayOutChart places every box again (the locked pass keeps the cells the
// boxes had) and then positions; PositionBoxes only routes and sends the
// boxes and lines of the cells there are.
class CNetworkChartLayout : public INetworkLayout
{
public:
    bool LayOutChart(CNetworkViewStyle& style, const CLumTreeCtrl& chart, IChartDocument& document) override;
    // The cell pass alone: every box takes a cell (the locked pass keeps
    // the cells there are). The style keeps the boxes' cells.
    void PlaceBoxes(CNetworkViewStyle& style, IChartDocument& document);
    // Routes the lines between the boxes' cells, sizes the rows and columns
    // and sends the box centres and the lines to the chart.
    void PositionBoxes(CNetworkViewStyle& style, const CLumTreeCtrl& chart, IChartDocument& document);
    // The boxes of the listed tasks only are placed again.
    void LayOutTasks(CNetworkViewStyle& style, const CLumTreeCtrl& chart, IChartDocument& document,
                     const std::vector<int>& uids);

    netlayout::CNetworkLayoutGrid& Grid() { return m_grid; }
    const netlayout::CNetworkLayoutGrid& Grid() const { return m_grid; }
    const netlayout::SRoutingResult& Routing() const { return m_routing; }
    // The message of the last full pass (bands capped); empty when none.
    const QString& LastMessage() const { return m_message; }
    // The line whose points pass within 6 chart units of a chart point, or
    // whose label holds it; false when none does.
    bool HitTestDependency(int x, int y, SDependencyHit& hit) const;
    // The routed points of each line in route order, chart units.
    const std::vector<std::vector<netlayout::SPoint>>& LinePoints() const { return m_points; }
    // Where each line's label and its connector's label stand, in route
    // order (empty rectangles where there is none).
    struct SLineLabels
    {
        QRect line;
        QRect connector;
    };
    const std::vector<SLineLabels>& LineLabels() const { return m_labels; }
    // Whether group or band headings are laid out (the chart grid shows).
    bool HasBands() const { return m_chartGrid.Drawn(); }
    // Tasks (keys) the layout leaves out, as a trace does; none by default.
    void SetHiddenTasks(std::vector<int> uids) { m_hidden = std::move(uids); }
    // The cell of a task's box; false when it has none.
    bool GetTaskCell(int uid, netlayout::SCellKey& cell) const;

    // --- The chart grid of group and band headings (NetworkChartHeadings.cpp) ---
    // As last sent to the chart: its rows and columns and their sizes in
    // chart units, the grid standing at the chart's origin.
    const netlayout::SChartGrid& ChartGrid() const { return m_chartGrid; }
    const std::vector<int>& GridRowHeights() const { return m_gridRows; }
    const std::vector<int>& GridColumnWidths() const { return m_gridColumns; }
    // The layout cell under a chart point: its group and band, and the row
    // and column inside them (the next one below or right of the box there).
    netlayout::SCellAtPoint CellAtChartPoint(int x, int y) const;
    // The band hit test of the context menu: a chart point on a band
    // heading, on a group heading (with the group's index in Grid().groups)
    // or on neither. Neither while no group or band is laid out.
    netlayout::SHeaderHit HeaderAtChartPoint(int x, int y) const;
    // The group whose heading row holds a chart point (drag-over and hover
    // tracking); -1 none, also on a band heading.
    int GroupHeadingAtPoint(int x, int y) const;
    // The fold symbols of the group headings shown: a minus for an open
    // group, a plus for a folded one.
    struct SFoldSymbol
    {
        int group = -1; // index in Grid().groups
        netlayout::SGridRect rect;
        bool folded = false;
    };
    std::vector<SFoldSymbol> FoldSymbols() const;
    // A click on a group heading toggles its group in the style's group
    // list: a folded group opens, any other closes. False, nothing changed,
    // when the point is on no group heading.
    bool ToggleGroupAtPoint(CNetworkViewStyle& style, int x, int y) const;

private:
    // The boxes of the layout grid: whether each shows and its chart item.
    struct SShownBoxes
    {
        std::vector<char> shown;
        std::vector<LumTreeHandle> items;
    };

    void KeepLayoutBoxes(CNetworkViewStyle& style) const;
    // The steps of PositionBoxes: the routing settings from the style and
    // the chart; the boxes' sizes as the control measures them and which
    // boxes show; the links with their labels measured; the boxes at their
    // centres; the lines sent to the control, critical ones last.
    void ReadRouteSettings(const CNetworkViewStyle& style, const CLumTreeCtrl& chart, int labelHeight);
    SShownBoxes MeasureBoxes(const CLumTreeCtrl& chart, const CChartItemMap& items);
    std::vector<netlayout::SRouteLink> RouteLinks(const CDependencyStyle& lines, IChartDocument& document,
                                                  const std::vector<char>& shown,
                                                  const SNetworkMeasure& measure,
                                                  const QFontMetricsF& metrics);
    void PlaceBoxItems(const CLumTreeCtrl& chart, IChartDocument& document, const SShownBoxes& boxes) const;
    void SendLines(const CNetworkViewStyle& style, const CLumTreeCtrl& chart, const CChartItemMap& items,
                   int labelHeight);
    void SendLine(const netlayout::SDependencyRoute& route, const CDependencyStyle& lines,
                  const CLumTreeCtrl& chart, const CChartItemMap& items, int fontIndex, int labelHeight);
    // Builds the chart grid of the boxes' cells and sends it with its
    // heading texts, its first sizes, the chart spacing and the grid mode.
    void SendChartGrid(const CNetworkViewStyle& style, const CLumTreeCtrl& chart, IChartDocument& document,
                       const SNetworkMeasure& measure);
    // Reconciles the routed rows and columns with the chart grid's sizes
    // read back, and writes the grid's sizes back.
    void FitChartGrid(const CLumTreeCtrl& chart, const std::vector<char>& shown);

    netlayout::SChartGrid m_chartGrid;
    std::vector<int> m_gridRows;
    std::vector<int> m_gridColumns;
    BandHeadings m_bandPosition = BandHeadings::Top;
    bool m_emptyBands = false;

    netlayout::CNetworkLayoutGrid m_grid;
    netlayout::SRoutingResult m_routing;
    netlayout::SRouteSettings m_settings;
    std::unordered_map<int, netlayout::SBoxSize> m_sizes;
    std::vector<std::vector<netlayout::SPoint>> m_points;
    std::vector<SLineLabels> m_labels;
    QString m_message;
    std::vector<int> m_hidden;
};

// After Save As renamed the document: under outline grouping with groups
// shown, the group of the project's top task (id 0) takes the name. True
// when a group was renamed.
bool RenameTopGroup(CNetworkViewStyle& style, const QString& name);

// The line colour under a colour rule (a CDependencyStyle::LineColorRule).
// Empty answers keep the style's colour.
LtColor DependencyLineColor(const CLumTreeCtrl& chart, int rule, LumTreeHandle predecessor,
                            LumTreeHandle successor, LtColor styleColor);
