/*
 * Lays out the network view of a plan: tasks become boxes in a grid of cells, links become routed
 * lines, and both are sent to the tree control. PlaceBoxes settles which cell each box takes and
 * keeps that in m_grid, then PositionBoxes measures the boxes, routes the links and moves the
 * chart's items. The second step depends on the first, because it reads the cells from m_grid.
 * Routing leaves its result in m_routing, from which the items get their centres and the lines
 * their points. The points and label rectangles of the sent lines stay in m_points and m_labels,
 * so that a later hit test can answer without asking the control.
 */
#include "charts/network/NetworkChartLayout.h"

#include "charts/networklayout/NetworkChartGrid.h"
#include "charts/networklayout/NetworkLayoutInput.h"
#include "document/LinkedEdits.h"
#include "lumtree/BoxExtent.h"
#include "lumtree/LabelPlacement.h"
#include "lumtreectrl/LumTreeCtrl.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "model/project/ResourceTable.h"
#include "model/project/TaskFieldValues.h"
#include "model/project/TaskLink.h"
#include "styles/ChartDocument.h"
#include "styles/ChartItemMap.h"
#include "styles/DependencyStyle.h"
#include "styles/GroupStyle.h"
#include "styles/LineStyle.h"
#include "styles/NetworkGroupBuild.h"
#include "styles/NetworkGroupNode.h"
#include "styles/NetworkGroupValues.h"
#include "styles/NetworkViewStyle.h"
#include "styles/TextFont.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPoint>
#include <QSize>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace netlayout;

namespace {

// Marks a colour setting of the style as "not chosen"; SendLine replaces it with the colour of the
// line itself.
constexpr LtColor kAutomaticColor = 0xFF000000;
// In chart units, not pixels, so the reach on screen follows the chart's scale.
constexpr int kLineHitDistance = 6;

// Uids are signed in the layout and unsigned in the keys; the casts of key.Value() back to int
// elsewhere undo this one, so both directions must stay plain casts.
CTaskKey KeyOf(int uid)
{
    return CTaskKey(static_cast<std::uint32_t>(uid));
}

// Distance test of a point against one segment of a line, in chart units.
bool NearSegment(const SPoint& a, const SPoint& b, int x, int y)
{
    // A segment of zero length ends here, since its y values are equal, and so never reaches the
    // division below. Level and upright segments catch points beside them but none beyond their
    // ends.
    if (a.y == b.y)
        return std::abs(y - a.y) <= kLineHitDistance && x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x);
    if (a.x == b.x)
        return std::abs(x - a.x) <= kLineHitDistance && y >= std::min(a.y, b.y) && y <= std::max(a.y, b.y);
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // t is how far along the segment the point's nearest spot lies, clamped to the ends. From
    // (0,0) to (100,100), the point (50,58) gives t = 10800 / 20000 = 0.54, so the nearest spot is
    // (54,54), about 5.7 away, and the point hits.
    const double t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    const double px = a.x + t * dx - x;
    const double py = a.y + t * dy - y;
    return std::sqrt(px * px + py * py) <= kLineHitDistance;
}

// A box's body size and how far its border, shadow and edge shapes reach
// beyond the body; a box not yet placed is measured at the origin.
bool MeasureNetworkBox(const CLumTreeCtrl& chart, LumTreeHandle item, SBoxSize& size)
{
    LumTreeRect body;
    LumTreeRect extent;
    QRect inner;
    QRect outer;
    // Both rectangles are needed for a placed box; if either call fails, the size comes from the
    // control's measurement and the extent is worked out from the formats.
    if (chart.GetPartRect(item, LTPART::BODY, body) && chart.GetPartRect(item, LTPART::EXTENT, extent)) {
        // The chart's right and bottom lie just past the box, while a QRect built from two points
        // includes its second one, hence the - 1. Without it every box would measure one unit too
        // wide and too high.
        inner = QRect(QPoint(body.left, body.top), QPoint(body.right - 1, body.bottom - 1));
        outer = QRect(QPoint(extent.left, extent.top), QPoint(extent.right - 1, extent.bottom - 1));
    } else {
        LumTreeRect measured;
        if (!chart.GetPartRect(item, LTPART::MEASURED, measured))
            return false;
        inner = QRect(0, 0, measured.right - measured.left, measured.bottom - measured.top);
        LumTreeBoxFormat format;
        format.mask = LTBF::ALL;
        LumTreeEdgeFormat edges[4];
        chart.GetItemFormat(item, format);
        // All four sides are read before ExtentOf runs, and each is stored at its SideIndex, the
        // order in which the array is handed on.
        for (const LtSide side : kLtSides) {
            edges[SideIndex(side)].mask = LTEF::ALL;
            chart.GetItemEdge(item, side, edges[SideIndex(side)]);
        }
        outer = ExtentOf(inner, format, edges);
    }
    size.width = inner.width();
    size.height = inner.height();
    // One overhang serves both sides, so the larger one counts. With a body from 100 to 199 and an
    // extent from 97 to 205, the sides reach 3 and 6, and overhangX is 6. The 0 keeps an extent
    // that is smaller than the body from giving a negative value.
    size.overhangX = std::max({0, inner.left() - outer.left(), outer.right() - inner.right()});
    size.overhangY = std::max({0, inner.top() - outer.top(), outer.bottom() - inner.bottom()});
    return true;
}

// The chart's page values, twips made chart units, when all six are set:
// rows and columns are then pushed off the page breaks.
void ReadPageBreaks(const CLumTreeCtrl& chart, SRouteSettings& settings)
{
    int values[6] = {};
    if (!chart.GetItemLayout(&values[0], &values[1], &values[2], &values[3], &values[4], &values[5], nullptr,
                             nullptr, nullptr, nullptr, nullptr, nullptr))
        return;
    if (std::any_of(std::begin(values), std::end(values), [](int value) { return value == 0; }))
        return;
    const auto units = [&](int twips) {
        // A twip is 1/1440 inch and baseSize is chart units per inch: 720 twips at a base size of
        // 100 make 50 units. The product is formed in 64 bits so that large pages do not overflow
        // int.
        return static_cast<int>(static_cast<long long>(twips) * settings.baseSize / 1440);
    };
    settings.firstColumnBreak = units(values[0]);
    settings.firstRowBreak = units(values[1]);
    settings.columnPage = units(values[2]);
    settings.rowPage = units(values[3]);
}

} // namespace

QFont NetworkTextFont(const CTextFont& font)
{
    QFont made(font.GetFaceName());
    // The sign of the stored size is dropped, and a size of 0 becomes 1, because Qt takes no point
    // size that is not positive.
    made.setPointSizeF(std::max(1, std::abs(font.GetSize())));
    made.setBold(font.IsBold());
    made.setItalic(font.IsItalic());
    made.setUnderline(font.IsUnderline());
    made.setStrikeOut(font.IsStrikeOut());
    return made;
}

SNetworkMeasure SNetworkMeasure::Make(int baseSize, double dpiX, double dpiY)
{
    // 4096 device units stand for 4096 / dpi inches, that is baseSize x
    // 4096 / dpi chart units: the chart is the window, the device the viewport.
    constexpr int kExtent = 4096;
    SNetworkMeasure measure;
    // With a base size of 1440 at 96 dpi the window extent is 1440 * 4096 / 96 = 61440 for 4096
    // device units, that is 15 chart units to a pixel. The large extent keeps the rounding error
    // small against the whole.
    measure.mapping.windowExt =
        QSize(qRound(baseSize * double(kExtent) / dpiX), qRound(baseSize * double(kExtent) / dpiY));
    measure.mapping.viewportExt = QSize(kExtent, kExtent);
    return measure;
}

// Both resolutions are taken from the device or neither is: a missing device, or one that reports
// no resolution for an axis, gives 96 for both. A chart without a positive unit count is taken as
// 1440 units to the inch.
SNetworkMeasure SNetworkMeasure::For(const CLumTreeCtrl& chart, const QPaintDevice* device)
{
    const int units = chart.GetUnits();
    const bool resolved = device != nullptr && device->logicalDpiX() > 0 && device->logicalDpiY() > 0;
    return Make(units > 0 ? units : 1440, resolved ? device->logicalDpiX() : 96,
                resolved ? device->logicalDpiY() : 96);
}

// Picks the colour of a line from one of the two boxes it joins. The style's own colour is the
// answer for rules outside the box rules, for an end that has no item, and when the control cannot
// supply the format.
LtColor DependencyLineColor(const CLumTreeCtrl& chart, int rule, LumTreeHandle predecessor,
                            LumTreeHandle successor, LtColor styleColor)
{
    using D = CDependencyStyle;
    // The comparisons here and below rest on the order of the rule values: the style colour, then
    // the predecessor's rules, then the successor's, with the shadow rule last in each group.
    if (rule <= D::StyleColor || rule > D::SuccessorShadow)
        return styleColor;
    const bool fromPredecessor = rule <= D::PredecessorShadow;
    const LumTreeHandle item = fromPredecessor ? predecessor : successor;
    if (item == 0)
        return styleColor;
    // The part of the box, as the predecessor's rule names it.
    const int part = fromPredecessor ? rule : rule - (D::SuccessorBorder - D::PredecessorBorder);
    if (part == D::PredecessorEdgeFill) {
        // The edge's fill on the side the line meets.
        LumTreeEdgeFormat edge;
        edge.mask = LTEF::FILL;
        return chart.GetItemEdge(item, fromPredecessor ? LtSide::Bottom : LtSide::Top, edge) ? edge.fill
                                                                                             : styleColor;
    }
    LumTreeBoxFormat format;
    format.mask = LTBF::ALL;
    if (!chart.GetItemFormat(item, format))
        return styleColor;
    return part == D::PredecessorBorder ? format.color
           : part == D::PredecessorFill ? format.fill
                                        : format.shadowColor;
}

// Runs the whole layout. The result is true in every case; the text the layout reports is kept in
// m_message instead.
bool CNetworkChartLayout::LayOutChart(CNetworkViewStyle& style, const CLumTreeCtrl& chart,
                                      IChartDocument& document)
{
    PlaceBoxes(style, document);
    PositionBoxes(style, chart, document);
    return true;
}

// Decides cells, not coordinates. The group nodes are brought up to date first, then the layout
// input is built, then the grid is filled, and the outcome is copied to the style.
void CNetworkChartLayout::PlaceBoxes(CNetworkViewStyle& style, IChartDocument& document)
{
    const CProjectData& project = document.GetProjectData();
    const CGroupStyle& groups = style.Groups();
    const bool grouped = groups.Value(CGroupStyle::Show) != 0;
    const bool byFields = groups.Value(CGroupStyle::GroupBy) == CGroupStyle::ByFields;
    const bool milestones = groups.Value(CGroupStyle::Milestones) != 0;
    SGroupFields grouping;
    const CProjectGroupValues values(project);
    // The group list follows the plan; what the user set on a group stays.
    if (grouped && byFields) {
        for (int level = 0; level < CGroupStyle::kLevelCount; ++level) {
            grouping.fields[static_cast<std::size_t>(level)] = groups.GetField(level);
            grouping.orders[static_cast<std::size_t>(level)] = groups.GetOrder(level);
        }
        // The nodes are updated in the style's own list, which the loop over the tasks below
        // searches. It therefore has to run before groups are assigned, or tasks would get ids
        // from an outdated list.
        BuildFieldGroupNodes(project, values, style.GroupNodes(), milestones, grouping);
    } else if (grouped) {
        BuildOutlineGroupNodes(project, style.GroupNodes(), milestones, style.GetProjectSummary());
    }
    SLayoutInput input = LayoutInputFromProject(project, style);
    if (grouped && byFields) {
        const CNetworkGroupList& list = style.GroupNodes();
        for (SLayoutTask& task : input.tasks) {
            // grouping must be the same fields and orders the nodes were built with. A task that
            // matches no node gets -1 as its group.
            const int at = FindGroupNodeForTask(project, values, list, KeyOf(task.uid), grouping);
            task.group = at != kNoGroup ? list[static_cast<std::size_t>(at)]->id : -1;
        }
    }
    if (!m_hidden.empty()) {
        // A sorted copy, since binary_search needs ascending order and m_hidden keeps its own. The
        // loop can add an exclusion but never lifts one that the input already carries.
        std::vector<int> hidden = m_hidden;
        std::sort(hidden.begin(), hidden.end());
        for (SLayoutTask& task : input.tasks)
            task.excluded = task.excluded || std::binary_search(hidden.begin(), hidden.end(), task.uid);
    }
    // The namespace has to be named: inside the class the plain name would find the member
    // function, which does a different job. The grid is passed in from the last layout and
    // updated.
    const SLayoutResult result = netlayout::PositionBoxes(m_grid, input);
    m_message = result.message;
    // The saved cells are taken: from now on the grid keeps them.
    style.SavedPositions().clear();
    KeepLayoutBoxes(style);
}

// Lays out the given tasks within the grid as it stands, then measures and routes the whole chart
// again. The group nodes are not rebuilt here, and m_message keeps the text of the last full
// layout.
void CNetworkChartLayout::LayOutTasks(CNetworkViewStyle& style, const CLumTreeCtrl& chart,
                                      IChartDocument& document, const std::vector<int>& uids)
{
    const SLayoutInput input = LayoutInputFromProject(document.GetProjectData(), style);
    netlayout::LayoutTasks(m_grid, input, uids);
    KeepLayoutBoxes(style);
    PositionBoxes(style, chart, document);
}

// Replaces the style's list with a copy of the grid's boxes, so it has to be called after each
// change to the cells, as both layout methods do.
void CNetworkChartLayout::KeepLayoutBoxes(CNetworkViewStyle& style) const
{
    std::vector<SNetworkLayoutBox>& kept = style.LayoutBoxes();
    kept.clear();
    kept.reserve(m_grid.boxes.size());
    for (const SLayoutBox& box : m_grid.boxes)
        kept.push_back({box.uid, box.band, box.group, box.row, box.column});
}

// A negative row or column marks a box that is in the grid without a cell. In that case, and for
// an unknown uid, the result is false and cell is left as it was.
bool CNetworkChartLayout::GetTaskCell(int uid, SCellKey& cell) const
{
    const int index = m_grid.FindBox(uid);
    if (index < 0)
        return false;
    const SLayoutBox& box = m_grid.boxes[static_cast<std::size_t>(index)];
    if (box.row < 0 || box.column < 0)
        return false;
    cell = CellOf(box);
    return true;
}

// The order of steps matters. The settings need the label height, routing needs the settings, the
// sizes and the links, and the items can be placed only once routing has found the centres.
// SendLines comes last because it draws from the finished routes.
void CNetworkChartLayout::PositionBoxes(CNetworkViewStyle& style, const CLumTreeCtrl& chart,
                                        IChartDocument& document)
{
    const CDependencyStyle& lines = style.Dependencies();
    const SNetworkMeasure measure = SNetworkMeasure::For(chart, chart.Window());
    const QFontMetricsF metrics(NetworkTextFont(lines.Font()), chart.Window());
    const int labelHeight = measure.ToUnitsY(metrics.height());
    // Must come before RouteDependencies and SendLine, which both read m_settings.
    ReadRouteSettings(style, chart, labelHeight);
    const SShownBoxes boxes = MeasureBoxes(chart, document.ChartItems());
    const std::vector<SRouteLink> links = RouteLinks(lines, document, boxes.shown, measure, metrics);
    SendChartGrid(style, chart, document, measure);
    m_routing = RouteDependencies(m_grid, boxes.shown, links, m_sizes, m_settings);
    FitChartGrid(chart, boxes.shown);
    PlaceBoxItems(chart, document, boxes);
    SendLines(style, chart, document.ChartItems(), labelHeight);
}

void CNetworkChartLayout::ReadRouteSettings(const CNetworkViewStyle& style, const CLumTreeCtrl& chart,
                                            int labelHeight)
{
    const CDependencyStyle& lines = style.Dependencies();
    // Starts from defaults, so that page breaks of an earlier run do not survive when
    // ReadPageBreaks finds none now.
    m_settings = SRouteSettings{};
    // A plain cast: the style's path values and the router's must be numbered alike, and the same
    // goes for the channel style below.
    m_settings.path = static_cast<netlayout::RoutePath>(lines.Value(CDependencyStyle::Path));
    m_settings.labels = lines.Value(CDependencyStyle::Label) != CDependencyStyle::NoLabel;
    // At least 1, so that later sums never see a chart of zero units to the inch. ReadPageBreaks
    // at the end relies on it being set by then.
    m_settings.baseSize = std::max(1, chart.GetUnits());
    m_settings.channelStyle =
        static_cast<netlayout::ChannelStyle>(lines.Value(CDependencyStyle::ChannelStyle));
    m_settings.arrowAllowance = lines.GetMaxArrowSize();
    m_settings.rowGap = std::max(0, style.Value(CNetworkViewStyle::VSpacing));
    m_settings.columnGap = std::max(0, style.Value(CNetworkViewStyle::HSpacing));
    m_settings.labelStep = labelHeight + 8;
    ReadPageBreaks(chart, m_settings);
}

// Fills m_sizes by uid and returns two lists that run parallel to m_grid.boxes. They are matched
// by index afterwards, so the boxes must not be added to, removed or reordered until PlaceBoxItems
// is done.
CNetworkChartLayout::SShownBoxes CNetworkChartLayout::MeasureBoxes(const CLumTreeCtrl& chart,
                                                                   const CChartItemMap& items)
{
    m_grid.IndexBoxes();
    m_sizes.clear();
    SShownBoxes boxes;
    boxes.shown.assign(m_grid.boxes.size(), 0);
    boxes.items.assign(m_grid.boxes.size(), 0);
    for (std::size_t i = 0; i < m_grid.boxes.size(); ++i) {
        const SLayoutBox& box = m_grid.boxes[i];
        const LumTreeHandle item = items.ItemOf(KeyOf(box.uid));
        // Stored before the tests below, so that a box that will not be shown still has its item
        // at hand to be hidden.
        boxes.items[i] = item;
        if (item == 0 || box.row < 0 || box.column < 0)
            continue;
        if (const SLayoutGroup* group = m_grid.FindGroup(box.group); group != nullptr && !group->ShowsBoxes())
            continue;
        // A box counts as shown even if it cannot be measured; it then simply has no entry in
        // m_sizes.
        boxes.shown[i] = 1;
        SBoxSize size;
        if (MeasureNetworkBox(chart, item, size))
            m_sizes[box.uid] = size;
    }
    return boxes;
}

// Turns the plan's links into input for the router, with label texts and their widths in chart
// units. A link is dropped when it cannot be read, when neither end is a task of the chart, or
// when nothing is known of one end.
std::vector<SRouteLink> CNetworkChartLayout::RouteLinks(const CDependencyStyle& lines,
                                                        IChartDocument& document,
                                                        const std::vector<char>& shown,
                                                        const SNetworkMeasure& measure,
                                                        const QFontMetricsF& metrics)
{
    CProjectData& project = document.GetProjectData();
    const auto isShown = [&](int uid) {
        const int index = m_grid.FindBox(uid);
        return index >= 0 && shown[static_cast<std::size_t>(index)] != 0;
    };
    const int labelMode = lines.Value(CDependencyStyle::Label);
    const int labelField = LineLabelField(labelMode);
    const int hiddenField = lines.Value(CDependencyStyle::HiddenField);
    const bool limitOn = lines.Value(CDependencyStyle::Limit) != 0;
    const int limit = lines.Value(CDependencyStyle::LimitCount);
    // A linked chart's links may end at tasks of the plan that the chart
    // does not hold: the plan describes them before the lines are routed.
    if (project.IsLinked())
        LinkedEdits().FetchLinkEnds(project, hiddenField > 0 ? hiddenField : -1);
    // The text of a field of a link end, and its Critical flag: from the
    // chart's task, else from what the plan told of it; false when neither
    // knows the task.
    const auto endInfo = [&](CTaskKey key, int index, int field, bool& critical, QString& text) {
        // An end held by the chart succeeds even without a record, and then counts as not
        // critical. A field of 0 asks for the flag alone and gives an empty text.
        if (index >= 0) {
            const CTaskFieldValues* record = project.GetTask(index);
            critical = record != nullptr && record->GetFlag(FieldId::Critical);
            text = field > 0 ? document.GetTaskFieldText(index, field, 0) : QString();
            return true;
        }
        return project.GetLinkEndInfo(key, field > 0 ? field : -1, critical, text);
    };
    std::vector<SRouteLink> links;
    links.reserve(static_cast<std::size_t>(project.GetLinkCount()));
    for (int i = 0; i < project.GetLinkCount(); ++i) {
        CTaskLink link;
        if (!project.GetLink(i, link))
            continue;
        const int predecessorIndex = project.FindTaskIndex(link.predecessor);
        const int successorIndex = project.FindTaskIndex(link.successor);
        if (predecessorIndex < 0 && successorIndex < 0)
            continue;
        bool predecessorCritical = false, successorCritical = false;
        QString predecessorText, successorText;
        // The label text is asked of the predecessor only, as the line's label is made from it;
        // the successor is queried just for its critical flag.
        if (!endInfo(link.predecessor, predecessorIndex,
                     labelMode != CDependencyStyle::NoLabel ? labelField : 0, predecessorCritical,
                     predecessorText) ||
            !endInfo(link.successor, successorIndex, 0, successorCritical, successorText))
            continue;
        SRouteLink route;
        route.predecessor = static_cast<int>(link.predecessor.Value());
        route.successor = static_cast<int>(link.successor.Value());
        route.type = link.type;
        // A line is critical when both of its ends are; a critical task linked to one that is not
        // gives an ordinary line.
        route.critical = predecessorCritical && successorCritical;
        if (labelMode != CDependencyStyle::NoLabel) {
            route.label =
                LineLabelText(project.GetNumberFormat(), labelMode, predecessorText, link.type, link.lag);
            if (!route.label.isEmpty())
                route.labelWidth = measure.ToUnitsX(metrics.horizontalAdvance(route.label));
        }
        const bool fromShown = isShown(route.predecessor);
        const bool toShown = isShown(route.successor);
        // Exactly one end shown means the line stops at a connector, which names the end that is
        // missing: with the predecessor shown, the text is read from the successor. Links with
        // both ends shown or both hidden get no such text.
        if (fromShown != toShown && hiddenField > 0) {
            bool hiddenCritical = false;
            QString hiddenText;
            endInfo(fromShown ? link.successor : link.predecessor,
                    fromShown ? successorIndex : predecessorIndex, hiddenField, hiddenCritical, hiddenText);
            route.connectorLabel = LimitLabel(hiddenText, limitOn, limit);
            route.connectorLabelWidth = measure.ToUnitsX(metrics.horizontalAdvance(route.connectorLabel));
        }
        links.push_back(std::move(route));
    }
    return links;
}

void CNetworkChartLayout::PlaceBoxItems(const CLumTreeCtrl& chart, IChartDocument& document,
                                        const SShownBoxes& boxes) const
{
    // The boxes at their centres; boxes without a shown cell, and those of
    // tasks the layout left out, are hidden.
    const CProjectData& project = document.GetProjectData();
    const CChartItemMap& items = document.ChartItems();
    for (int task = 0; task < project.GetTaskCount(); ++task) {
        const CTaskKey key = project.GetTaskUID(task);
        // Tasks with a box are left to the second loop; this one hides the items of tasks that
        // have none, which would otherwise stay where an earlier layout put them.
        if (m_grid.FindBox(static_cast<int>(key.Value())) < 0)
            if (const LumTreeHandle item = items.ItemOf(key))
                chart.SetItemPos(item, 0, 0, false);
    }
    for (std::size_t i = 0; i < m_grid.boxes.size(); ++i) {
        const LumTreeHandle item = boxes.items[i];
        if (item == 0)
            continue;
        const auto centre = m_routing.centres.find(m_grid.boxes[i].uid);
        // Routing may give no centre for a box, and such a box is hidden as well rather than put
        // at the origin.
        if (boxes.shown[i] != 0 && centre != m_routing.centres.end())
            chart.SetItemPos(item, centre->second.x, centre->second.y, true);
        else
            chart.SetItemPos(item, 0, 0, false);
    }
}

void CNetworkChartLayout::SendLines(const CNetworkViewStyle& style, const CLumTreeCtrl& chart,
                                    const CChartItemMap& items, int labelHeight)
{
    // The lines, critical ones last.
    chart.ClearLines();
    // SendLine adds one entry to each of these lists for each route, even when it has no points or
    // labels. Entry i thus belongs to route i, which HitTestDependency relies on.
    m_points.clear();
    m_points.reserve(m_routing.routes.size());
    m_labels.clear();
    m_labels.reserve(m_routing.routes.size());
    const int fontIndex = std::max(0, style.GetDependencyFontIndex());
    for (const SDependencyRoute& route : m_routing.routes)
        SendLine(route, style.Dependencies(), chart, items, fontIndex, labelHeight);
}

// Builds the control's record for one route, hands it over, and keeps the points and label
// rectangles for hit testing.
void CNetworkChartLayout::SendLine(const SDependencyRoute& route, const CDependencyStyle& lines,
                                   const CLumTreeCtrl& chart, const CChartItemMap& items, int fontIndex,
                                   int labelHeight)
{
    std::vector<SPoint> points = RoutePoints(route, m_routing, m_sizes, m_settings);
    const LumTreeHandle predecessor = items.ItemOf(KeyOf(route.predecessor));
    const LumTreeHandle successor = items.ItemOf(KeyOf(route.successor));
    LumTreeLineFormat format;
    lines.GetLine(route.critical ? CDependencyStyle::Critical : CDependencyStyle::Noncritical)
        .FillLineRecord(format);
    const int rule = lines.Value(CDependencyStyle::ColorRule);
    // The colour of the line's own format is the fallback, so a critical line without a box colour
    // keeps its critical colour.
    const LtColor color = DependencyLineColor(chart, rule, predecessor, successor, format.color);
    const auto automatic = [&](int value) {
        return static_cast<LtColor>(value) == kAutomaticColor ? color : static_cast<LtColor>(value);
    };

    LumTreeLine record;
    record.predecessor = predecessor;
    record.successor = successor;
    record.cornerStyle = static_cast<LtCornerStyle>(lines.Value(CDependencyStyle::CornerStyle));
    record.lineColor = color;
    record.lineStyle = format.style;
    record.lineWidth = format.width;
    record.startArrow = format.fromArrow;
    record.endArrow = format.toArrow;
    record.labelFont = fontIndex;
    record.labelColor = automatic(lines.Value(CDependencyStyle::FontColor));

    std::vector<LumTreePoint> sent;
    sent.reserve(points.size());
    for (const SPoint& point : points)
        sent.push_back({point.x, point.y});
    record.hasPoints = sent.empty() ? 0 : 1;
    record.pointCount = static_cast<std::int32_t>(sent.size());
    // The record points into sent, and further down into the route's strings, so none of these may
    // change or go away before AddLine is called. Without points it carries a null pointer and a
    // count of 0.
    record.points = sent.empty() ? nullptr : sent.data();

    // A line without label texts goes without label fields.
    SLineLabels labels;
    const SLabelAnchor anchor = RouteLabelAnchor(route, m_routing, points, m_settings);
    if (anchor.has && (!route.label.isEmpty() || !route.connectorLabel.isEmpty())) {
        record.anchor = {anchor.point.x, anchor.point.y};
        record.anchorCode = anchor.code;
    }
    // The text is sent even without an anchor, but its rectangle then stays empty, and an empty
    // rectangle is never hit.
    if (!route.label.isEmpty()) {
        record.label = &route.label;
        if (anchor.has)
            labels.line = TextRectAtAnchor(QPoint(anchor.point.x, anchor.point.y), anchor.code,
                                           QSize(route.labelWidth, labelHeight));
    }
    // The points must not be empty here, because the box is placed against the first or the last
    // of them.
    if (!route.connectorLabel.isEmpty() && !points.empty()) {
        record.connectorText = &route.connectorLabel;
        // The extra 12 and 4 leave room around the text. A text 88 wide makes a box 100 wide; at a
        // successor's point with x = 500 it spans 400 to 500, ending where the line starts.
        const int width = route.connectorLabelWidth + 12;
        const int height = labelHeight + 4;
        // At the successor the box stands left of the line's start, at the
        // predecessor right of its end.
        const bool atSuccessor = route.shape <= RouteShape::ConnectorInAbove;
        const SPoint& at = atSuccessor ? points.front() : points.back();
        const int left = atSuccessor ? at.x - width : at.x;
        // The bottom is counted from the top rather than as at.y + height / 2, so an odd height is
        // not cut: 19 gives 9 above the point and 10 below.
        record.connectorRect = {left, at.y - height / 2, left + width, at.y - height / 2 + height};
        labels.connector = QRect(left, at.y - height / 2, width, height);
        record.connectorFill = automatic(lines.Value(CDependencyStyle::FillColor));
        record.connectorEdge = automatic(lines.Value(CDependencyStyle::EdgeColor));
        record.connectorFontColor = automatic(lines.Value(CDependencyStyle::HiddenFontColor));
    }
    chart.AddLine(record);
    const auto predecessorCentre = m_routing.centres.find(route.predecessor);
    const auto successorCentre = m_routing.centres.find(route.successor);
    // The chart was sent no points for this line, so a straight line between the two centres
    // stands in for the hit test. If a centre is missing, the list stays empty and the line can be
    // hit only by its labels.
    if (points.empty() && predecessorCentre != m_routing.centres.end() &&
        successorCentre != m_routing.centres.end())
        points = {predecessorCentre->second, successorCentre->second};
    m_points.push_back(std::move(points));
    m_labels.push_back(labels);
}

// Takes a point in chart units and names the two tasks of the line found there; hit is unchanged
// when the result is false. All labels are tried before any segment, so a label wins even over a
// line drawn later.
bool CNetworkChartLayout::HitTestDependency(int x, int y, SDependencyHit& hit) const
{
    // A label's rectangle holds its line, the last drawn (on top) first.
    for (std::size_t i = m_labels.size(); i-- > 0;) {
        if (m_labels[i].line.contains(x, y) || m_labels[i].connector.contains(x, y)) {
            hit = {m_routing.routes[i].predecessor, m_routing.routes[i].successor};
            return true;
        }
    }
    for (std::size_t i = m_points.size(); i-- > 0;) {
        const std::vector<SPoint>& points = m_points[i];
        // Starting at 1 pairs each point with the one before it, so a line with fewer than two
        // points has no segment to test.
        for (std::size_t k = 1; k < points.size(); ++k) {
            if (NearSegment(points[k - 1], points[k], x, y)) {
                hit = {m_routing.routes[i].predecessor, m_routing.routes[i].successor};
                return true;
            }
        }
    }
    return false;
}
