/*
 * Hosts the chart control in a view and connects it to commands, zoom, view modes, hover marks and
 * line tracking. The constructor builds the chart window, lays the overlay on its viewport and
 * registers the commands, which then act through the shared control wrapper. Mouse events reach
 * the view through an event filter on the viewport, and a rest of the mouse starts the hit test
 * that sets the hot box. The hot box is only stored and the overlay asked to repaint, so marks
 * change without the control painting its boxes again.
 */
#include "charts/lumtreeview/LumTreeView.h"

#include "charts/export/PictureExport.h"
#include "charts/export/WebExport.h"
#include "charts/lumtreeview/ChartCommands.h"
#include "charts/lumtreeview/ChartOverlay.h"
#include "charts/lumtreeview/ChartPageModes.h"
#include "charts/lumtreeview/ZoomDialog.h"
#include "charts/lumtreeview/ZoomSteps.h"
#include "charts/print/PrintPreview.h"
#include "document/EntryField.h"
#include "document/ProjectDocument.h"
#include "lumtree/LumTreeBoxCodes.h"
#include "lumtree/LumTreeChart.h"
#include "lumtree/PellorEntry.h"
#include "platform/UiServices.h"
#include "styles/BoxChartViewStyle.h"
#include "styles/GridStyle.h"
#include "styles/ViewList.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QVBoxLayout>

#include <utility>

// The chart window, zoom and the mouse; the hyperlinks are in
// LumTreeViewLinks.cpp.

namespace {

// How long the mouse rests on the chart before it counts as hovering (ms).
constexpr int kHoverTime = 400;

// The context menu's fixed zoom commands, in the order of kZoomChoices.
constexpr int kFixedZoomCommands[] = {ChartCmd::Zoom200, ChartCmd::Zoom100, ChartCmd::Zoom75,
                                      ChartCmd::Zoom50, ChartCmd::Zoom25};
static_assert(std::size(kFixedZoomCommands) == kZoomChoices.size());
// The fit commands, by zoom mode 1 to 3.
constexpr int kFitCommands[] = {ChartCmd::FitHeight, ChartCmd::FitWidth, ChartCmd::FitChart};

// The control library's entry runs before each chart window is made.
CLumTreeChart* NewChartWindow(QWidget* parent)
{
    // Wrapped in a function so that it can run inside the constructor's initializer list, ahead of
    // the window.
    PellorEntry();
    return new CLumTreeChart(parent);
}

} // namespace

// m_ctrl is built from m_window, so m_window must stay declared before it in the class: members
// are initialized in the order of declaration.
CLumTreeView::CLumTreeView() : m_window(NewChartWindow(this)), m_ctrl(m_window)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_window);
    // Focus given to the view passes to the chart window, which then receives the keys.
    setFocusProxy(m_window);
    // Without tracking, Qt sends mouse moves only while a button is held, and hovering would go
    // unnoticed.
    m_window->viewport()->setMouseTracking(true);
    m_window->viewport()->installEventFilter(this);
    // The overlay is a child of the viewport and is deleted with it, so the view never deletes it.
    m_overlay = new CChartOverlay(m_window->viewport(), [this](QPainter& painter, const QRect& update) {
        PaintOverChart(painter, update);
    });
    m_hoverTimer.setSingleShot(true);
    m_hoverTimer.setInterval(kHoverTime);
    // Passing this as the context ends the connection when the view is destroyed, so the lambda
    // cannot run on a dead view.
    QObject::connect(m_window, &CLumTreeChart::Notify, this,
                     [this](const LumTreeNotify& notify) { OnChartNotify(notify); });
    QObject::connect(&m_hoverTimer, &QTimer::timeout, this,
                     [this] { OnHoverPoint(m_hoverPoint.x(), m_hoverPoint.y()); });
    RegisterZoomCommands();
    RegisterPrintCommands();
    OnCommand(ChartCmd::SaveAsPicture, [this] { SaveChartAsPicture(m_ctrl, DocumentFolder()); });
    OnUpdateCommand(ChartCmd::SaveAsPicture, [this](CCmdUI& ui) { ui.Enable(GetDocument() != nullptr); });
    OnCommand(ChartCmd::SaveAsWebPages, [this] {
        // A null chart means there is nothing to export, and the command then does nothing.
        if (const std::unique_ptr<IWebChart> chart = WebChart())
            ExportChartAsWebPages(*chart);
    });
    OnUpdateCommand(ChartCmd::SaveAsWebPages,
                    [this](CCmdUI& ui) { ui.Enable(GetProjectDocument() != nullptr); });
    RegisterViewModeCommands();
}

void CLumTreeView::RegisterViewModeCommands()
{
    static constexpr std::pair<int, int> kModeCommands[] = {{ChartCmd::ViewNormal, CViewList::Normal},
                                                            {ChartCmd::ViewPageLayout, CViewList::Page},
                                                            {ChartCmd::ViewOnlineLayout, CViewList::Online}};
    for (const auto& [command, commandMode] : kModeCommands) {
        // Copied into the captures: clang 14 cannot capture a structured binding.
        OnCommand(command, [this, mode = commandMode] {
            // An edit in progress is committed first. If that fails, the mode stays as it is and
            // the user can go on editing.
            if (EntryField().CommitIfEditing())
                SetViewMode(mode, false);
        });
        // The mark follows the document's mode, also one shown as Normal.
        OnUpdateCommand(command, [this, mode = commandMode](CCmdUI& ui) {
            const CProjectDocument* document = GetProjectDocument();
            ui.Enable(document != nullptr);
            ui.SetRadio(document != nullptr && document->GetViewList().GetMode() == mode);
        });
    }
}

// Picks the folder for saving pictures: a document without a path, or no project document, gives
// the home folder.
QString CLumTreeView::DocumentFolder() const
{
    const CProjectDocument* document = GetProjectDocument();
    const QString path = document != nullptr ? document->GetPathName() : QString();
    return path.isEmpty() ? QDir::homePath() : QFileInfo(path).absolutePath();
}

CLumTreeView::~CLumTreeView()
{
    // Run in the destructor's body, while the view's members still exist for the preview to use.
    EndPrintPreview();
}

void CLumTreeView::EndPrintPreview()
{
    // Deleting a null pointer does nothing, so this may be called with no preview open.
    delete PrintPreviewOf(*this);
}

// Null both when the view has no document and when the document is of another class, so callers
// test for it.
CProjectDocument* CLumTreeView::GetProjectDocument() const
{
    return dynamic_cast<CProjectDocument*>(GetDocument());
}

void CLumTreeView::OnHoverPoint(int x, int y)
{
    LumTreeHitTest hit;
    hit.x = x;
    hit.y = y;
    // A hit alone is not enough: the point must also lie on a box. Otherwise handle 0 is set,
    // which clears the mark.
    const bool found = m_ctrl.HitTest(hit) && (hit.flags & LTHT::ONITEM) != 0;
    SetHotItem(found ? hit.item : 0, 0);
}

void CLumTreeView::Recalculate(const CLumTreeCtrl& window, LumTreeHandle value)
{
    window.Recalculate(LTRC::POSITIONS, value);
}

void CLumTreeView::UpdateOverChart()
{
    m_overlay->update();
}

QRect CLumTreeView::TrackClientRect() const
{
    // A view not shown yet has not laid out its chart window: its own size
    // stands for the client area.
    const QWidget* viewport = m_window->viewport();
    return viewport->isVisible() ? viewport->rect() : rect();
}

bool CLumTreeView::TrackScroll(int direction, bool doIt)
{
    // The control scrolls by the arrow keys' codes.
    constexpr int kArrowKeys[] = {0, 37, 38, 39, 40};
    // The test also keeps direction within the bounds of kArrowKeys.
    if (direction < TrackDir::Left || direction > TrackDir::Down)
        return false;
    const bool scrolled = m_ctrl.Scroll(kArrowKeys[direction], doIt);
    // Repaints at once instead of queuing an update, so the scrolled chart is on screen before the
    // caller goes on.
    if (scrolled && doIt)
        m_window->viewport()->repaint();
    return scrolled;
}

// Turns both points, which must be an array of two, into chart coordinates before a scroll.
// AfterTrackScroll turns them back, so they stay on the same spots of the chart while the client
// area moves over it. A point that cannot be converted is left as it was.
void CLumTreeView::BeforeTrackScroll(QPoint* points)
{
    for (int i = 0; i < 2; ++i) {
        LumTreePoint point{points[i].x(), points[i].y()};
        if (m_ctrl.ClientToChart(point))
            points[i] = QPoint(point.x, point.y);
    }
}

void CLumTreeView::AfterTrackScroll(QPoint* points)
{
    for (int i = 0; i < 2; ++i) {
        LumTreePoint point{points[i].x(), points[i].y()};
        if (m_ctrl.ChartToClient(point))
            points[i] = QPoint(point.x, point.y);
    }
}

void CLumTreeView::OnTrackPoint(const QPoint& point)
{
    // The box a line is dragged onto is marked as the target.
    OnHoverPoint(point.x(), point.y());
}

// Takes away the target mark that OnTrackPoint may have left.
void CLumTreeView::OnTrackEnded()
{
    SetHotItem(0, 0);
}

void CLumTreeView::UpdateTrackBand()
{
    UpdateOverChart();
}

// Null ends the override, and the viewport shows its inherited cursor again.
void CLumTreeView::SetTrackCursor(const QCursor* cursor)
{
    if (cursor != nullptr)
        m_window->viewport()->setCursor(*cursor);
    else
        m_window->viewport()->unsetCursor();
}

void CLumTreeView::ShowStatus(const char* text)
{
    UiServices().SetStatusText(QString::fromLatin1(text));
}

// Changes the document's mode and the mode on screen, which can differ. force is for applying a
// stored mode: it skips the test for no change and replaces an unavailable mode by Normal without
// a message.
void CLumTreeView::SetViewMode(int mode, bool force)
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    CViewList& views = document->GetViewList();
    // Both modes must match to stop here. With Page stored but shown as Normal, choosing Page
    // again goes on to the availability test and gets its answer.
    if (!force && mode == views.GetMode() && mode == m_shownMode)
        return;
    // A mode whose pages cannot be had is shown as Normal. The document
    // keeps a stored mode all the same, so that saving loses nothing; only a
    // choice of the user's is answered with the reason.
    QString reason;
    int shown = mode;
    if (!ChartPageModes().IsAvailable(mode, reason)) {
        if (!force) {
            AfxMessageBox(reason, MB::OK | MB::ICONINFORMATION);
            // Leaves before anything is stored, so a refused choice keeps the old mode.
            return;
        }
        shown = CViewList::Normal;
    }
    views.SetMode(mode);
    m_shownMode = shown;
    const CLumTreeCtrl& chart = m_ctrl;
    RecalculateView(LTRC::SIZES);
    // Called for each mode, so leaving Page Layout also switches the page display off.
    chart.SetPageDisplay(shown == CViewList::Page);
    if (shown == CViewList::Online) {
        ChartPageModes().LoadOnlineMetrics(chart, *document);
        Recalculate(chart, 0);
    } else if (shown == CViewList::Normal) {
        chart.SetItemLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0C0C0, 5, 0);
        Recalculate(chart, 0);
    }
}

// Goes from the task's index to its unique ID and from there to the box. Returns 0 for an index
// out of range: with 5 tasks, only 0 to 4 are looked up.
LumTreeHandle CLumTreeView::ItemOfTask(int index) const
{
    const CProjectDocument* document = GetProjectDocument();
    if (document == nullptr || index < 0 || index >= document->GetProject().GetTaskCount())
        return 0;
    return m_items.ItemOf(document->GetProject().GetTaskUID(index));
}

int CLumTreeView::TaskOfItem(LumTreeHandle item) const
{
    const CProjectDocument* document = GetProjectDocument();
    if (document == nullptr || item == 0)
        return -1;
    const int index = m_ctrl.GetItemData(item);
    // The box's data is checked against the present task count, so a number that no longer fits
    // gives -1 and not a bad index.
    return index >= 0 && index < document->GetProject().GetTaskCount() ? index : -1;
}

// Moves each side outward by d, or inward when d is negative. For (10, 10, 30, 30), d = 2 outlines
// pixels 8 to 31 each way and d = -1 pixels 11 to 28.
QRect CLumTreeView::GrownRect(const LumTreeRect& r, int d)
{
    return OutlineRect(r.left - d, r.top - d, r.right + d, r.bottom + d);
}

namespace {

// A filled triangle pointing at the side of the marked rectangle, outside it.
QPolygon SideTriangle(const QRect& mark, LtSide side)
{
    constexpr int h = 8; // the triangles' depth
    constexpr int half = h / 2;
    const QPoint c = mark.center();
    // For a mark with left and top 10, right and bottom 30, the center is (20, 20). The top
    // triangle then has its base from (16, 2) to (24, 2) and its tip at (20, 10).
    switch (side) {
    case LtSide::Top:
        return QPolygon({QPoint(c.x() - half, mark.top() - h), QPoint(c.x() + half, mark.top() - h),
                         QPoint(c.x(), mark.top())});
    case LtSide::Left:
        return QPolygon({QPoint(mark.left() - h, c.y() - half), QPoint(mark.left() - h, c.y() + half),
                         QPoint(mark.left(), c.y())});
    case LtSide::Bottom:
        return QPolygon({QPoint(c.x() - half, mark.bottom() + h), QPoint(c.x() + half, mark.bottom() + h),
                         QPoint(c.x(), mark.bottom())});
    case LtSide::Right:
    // Shares the case of Right, so that every path returns a polygon.
    default:
        return QPolygon({QPoint(mark.right() + h, c.y() - half), QPoint(mark.right() + h, c.y() + half),
                         QPoint(mark.right(), c.y())});
    }
}

} // namespace

void CLumTreeView::SetHotItem(LumTreeHandle item, int part)
{
    // Hovering sets the same box again and again; stopping here saves a repaint each time.
    if (item == m_hotItem && part == m_hotPart)
        return;
    m_hotItem = item;
    m_hotPart = part;
    UpdateOverChart();
}

void CLumTreeView::DrawHotItem(QPainter& painter) const
{
    LumTreeRect outer;
    // A handle whose rectangle the control cannot give draws nothing, so a stale hot box does no
    // harm to the painting.
    if (m_hotItem == 0 || !m_ctrl.GetPartRect(m_hotItem, LTPART::OUTER, outer))
        return;
    const QRect mark = GrownRect(outer, kMarkGap);
    painter.save();
    // Width 0 is Qt's cosmetic pen: one pixel wide whatever the painter's scale.
    painter.setPen(QPen(QColor(kMarkColor), 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(mark);
    painter.setBrush(QColor(kMarkColor));
    // m_hotPart is a set of bits, one mask per side, so several triangles can show at once. Plain
    // hovering passes 0 and gets the outline alone.
    for (const LtSide side : kLtSides)
        if ((m_hotPart & WbsEdit::SideMark(side)) != 0)
            painter.drawPolygon(SideTriangle(mark, side));
    painter.restore();
}

void CLumTreeView::DrawCurrentItem(QPainter& painter) const
{
    LumTreeRect box;
    if (m_currentItem == 0 || !m_ctrl.GetPartRect(m_currentItem, LTPART::BOX, box))
        return;
    painter.save();
    painter.setPen(QPen(QColor(kMarkColor), 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(GrownRect(box, kMarkGap));
    // The field the entry field edits, when the box shows more than one.
    LumTreeRect cell;
    if (BoxStyle().Grid(m_ctrl.GetItemAttr512(m_currentItem)).GetCellCount() > 1 &&
        m_ctrl.GetPartRect(m_currentItem, m_currentField, cell)) {
        painter.setPen(QPen(QColor(kMarkColor), 0, Qt::DotLine));
        // Drawn one pixel inside the cell, so the dotted frame stays off the cell's edge.
        painter.drawRect(GrownRect(cell, -1));
    }
    painter.restore();
}

// --- Zoom ----------------------------------------------------------------------

void CLumTreeView::RegisterZoomCommands()
{
    OnCommand(ChartCmd::ZoomIn, [this] { ZoomIn(); });
    // Uses the same step function as ZoomIn, so the command is disabled exactly when ZoomIn would
    // do nothing.
    OnUpdateCommand(ChartCmd::ZoomIn,
                    [this](CCmdUI& ui) { ui.Enable(ZoomInStep(m_ctrl.GetZoom()).has_value()); });
    OnCommand(ChartCmd::ZoomOut, [this] { ZoomOut(); });
    OnUpdateCommand(ChartCmd::ZoomOut,
                    [this](CCmdUI& ui) { ui.Enable(ZoomOutStep(m_ctrl.GetZoom()).has_value()); });
    OnCommand(ChartCmd::Zoom, [this] { ZoomWithDialog(); });
    OnUpdateCommand(ChartCmd::Zoom, [](CCmdUI& ui) { ui.Enable(!EntryField().IsBeingTypedInto()); });
    for (std::size_t i = 0; i < kZoomChoices.size(); ++i) {
        // A local copy for the lambdas to capture by value, as the loop is over long before they
        // run.
        const int percent = kZoomChoices[i];
        OnCommand(kFixedZoomCommands[i], [this, percent] { SetZoom(LTZM::FIXED, percent); });
        OnUpdateCommand(kFixedZoomCommands[i], [this, percent](CCmdUI& ui) {
            // Both must match: a fit mode that happens to arrive at 100% does not check the 100%
            // command.
            ui.SetCheck(m_ctrl.GetZoomMode() == LTZM::FIXED && m_ctrl.GetZoom() == percent);
        });
    }
    // Relies on the fit modes being consecutive numbers in the order of kFitCommands.
    for (int mode = LTZM::FITHEIGHT; mode <= LTZM::FITCHART; ++mode) {
        OnCommand(kFitCommands[mode - LTZM::FITHEIGHT], [this, mode] { SetZoom(mode, 100); });
        OnUpdateCommand(kFitCommands[mode - LTZM::FITHEIGHT],
                        [this, mode](CCmdUI& ui) { ui.SetCheck(m_ctrl.GetZoomMode() == mode); });
    }
    OnUpdateCommand(ChartCmd::IndicatorZoom, [this](CCmdUI& ui) {
        ui.Enable();
        // The scale is blank during a print preview, when the chart window's zoom is not what the
        // user sees.
        ui.SetText(m_printPreview ? QString() : QStringLiteral("Scale %1%").arg(m_ctrl.GetZoom()));
    });
}

void CLumTreeView::SetZoom(int mode, int percent)
{
    m_ctrl.SetZoom(mode, percent);
}

void CLumTreeView::ZoomIn()
{
    // Steps from the zoom in effect, also when a fit mode produced it; the result is a fixed zoom,
    // which ends the fit.
    const std::optional<int> step = ZoomInStep(m_ctrl.GetZoom());
    if (!step)
        return;
    SetZoom(LTZM::FIXED, *step);
    // Enlarging can push the current box out of the client area, so it is scrolled back into view.
    if (const LumTreeHandle current = m_ctrl.GetNextItem(LTGN::CURRENT, 0))
        m_ctrl.EnsureVisible(current);
}

void CLumTreeView::ZoomOut()
{
    if (const std::optional<int> step = ZoomOutStep(m_ctrl.GetZoom()))
        SetZoom(LTZM::FIXED, *step);
}

void CLumTreeView::ZoomWithDialog()
{
    int percent = m_ctrl.GetZoom();
    int choice = ZoomChoiceOf({m_ctrl.GetZoomMode(), percent});
    // Run works on choice and percent in place: they go in as the present zoom and come out as the
    // answer.
    if (!ZoomDialog().Run(choice, percent))
        return;
    // An answer that stands for no zoom leaves the chart unchanged.
    if (const std::optional<SZoom> zoom = ZoomOfChoice(choice, percent))
        SetZoom(zoom->mode, zoom->percent);
}

// --- Mouse ------------------------------------------------------------------------

bool CLumTreeView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window->viewport())
        return CView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove:
        OnMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        break;
    case QEvent::Leave:
        // A timer still running would otherwise mark a box after the mouse has gone.
        m_hoverTimer.stop();
        SetHotItem(0, 0);
        break;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A click on a hyperlink symbol opens the link and goes no further.
        if (mouse->button() == Qt::LeftButton && ShowsHyperlinkSymbols() &&
            HyperlinkAt(mouse->position().toPoint(), true))
            return true;
        break;
    }
    default:
        break;
    }
    // Moves and leaves are passed on, so the control still handles them itself.
    return CView::eventFilter(watched, event);
}

void CLumTreeView::OnMouseMove(const QPoint& point)
{
    m_hoverPoint = point;
    // Starting a running timer restarts it. Moves at 0 and 300 ms bring one hover at 700 ms, at
    // the last point.
    m_hoverTimer.start();
    // The symbols are checked at once, without waiting for the hover time.
    if (ShowsHyperlinkSymbols())
        HyperlinkAt(point, false);
}

std::unique_ptr<IWebChart> CLumTreeView::WebChart()
{
    // With null the Save As Web Pages handler skips the export.
    return nullptr;
}
