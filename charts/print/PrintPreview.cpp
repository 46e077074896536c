/*
 * Shows a view's pages in a window of their own, drawn by a source that knows the view. The
 * source's Paginate comes first, filling in the page count and description, and MakePages then
 * builds the page range from the count. The canvas calls back into the preview, which renders each
 * visible page as an image at the height that zoom and window give. Commands pass
 * IsCommandEnabled, change the pages or the zoom and, unless they return early, end in
 * UpdateActions, which brings buttons, status line and canvas up to date. The owner is held weakly
 * and tested before the source is asked to work on it.
 */
#include "charts/print/PrintPreview.h"

#include "charts/lumtreeview/ChartCommands.h"
#include "charts/lumtreeview/LumTreeView.h"
#include "charts/print/BorderPageInfo.h"
#include "charts/print/ChartPrinting.h"
#include "document/ProjectDocument.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"
#include "platform/gui/MDIChildWnd.h"
#include "platform/gui/MDIFrameWnd.h"
#include "platform/gui/View.h"

#include <QAction>
#include <QColor>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kGap = 16; // around and between the pages, pixels

// The widget the pages are painted on.
class CPreviewCanvas : public QWidget
{
public:
    explicit CPreviewCanvas(QWidget* parent, std::function<void(QPainter&)> paint)
        : QWidget(parent), m_paint(std::move(paint))
    {
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, QColor(128, 128, 128));
        setPalette(palette);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_paint(painter);
    }

private:
    std::function<void(QPainter&)> m_paint;
};

// The pages of a chart view: its page setup laid out on the default
// printer; the chart is measured on that printer while the preview runs.
class CChartPreviewSource : public IPreviewSource
{
public:
    // Making a source already switches the view to its preview state. EndPreview switches it back,
    // and the preview's destructor makes that call, so a source belongs in a preview as soon as it
    // exists.
    explicit CChartPreviewSource(CLumTreeView& view) : m_view(&view) { view.SetPrintPreview(true); }

    void Paginate(SPrintInfo& info) override
    {
        if (!m_view)
            return;
        CBorderPageInfo& setup = PageSetupOf(*m_view);
        m_printer = DefaultLayoutPrinter(setup.Settings());
        // A screen that cannot show pure red previews in grey.
        const QColor red = QColor(Qt::red).toRgb();
        setup.SetPreviewGrey(red != QColor(255, 0, 0));
        // Laid out as a print job lays it out: the pages shown are those that print.
        LayOutForPages(*m_view, setup, *m_printer, info);
    }
    const QPrinter* Printer() const override { return m_printer.get(); }
    std::unique_ptr<CPreviewPages> MakePages(int pageCount, int shown) const override
    {
        // The pages keep a pointer to this setup, which must therefore outlive them. m_view goes
        // unchecked because Repaginate, the caller, has just found the owner alive, and the owner
        // is this same view.
        return std::make_unique<CPreviewPages>(PageSetupOf(*m_view), pageCount, shown);
    }
    void PaintPage(QPainter& painter, int page) override
    {
        if (!m_view || !m_printer)
            return;
        const QRectF paper = m_printer->paperRect(QPrinter::DevicePixel);
        const QRectF printable = m_printer->pageRect(QPrinter::DevicePixel);
        // Moves the origin from the paper's corner to that of the printable area: with the paper
        // at (0, 0) and the printable area at (100, 50), drawing starts 100 pixels further right
        // and 50 further down.
        painter.translate(printable.topLeft() - paper.topLeft());
        PageSetupOf(*m_view).PrintPage(painter, page, true);
    }
    bool CanSetUpPages() const override { return true; }
    bool SetUpPages() override
    {
        if (!m_view)
            return false;
        // The outcome of the dialog is not passed on, so the preview lays its pages out again even
        // when nothing was changed.
        m_view->OnPageSetup();
        return true;
    }
    bool Print() override { return m_view && PrintChartView(*m_view, {}); }
    void EndPreview() override
    {
        if (!m_view)
            return;
        // Runs while m_printer still exists: the preview's destructor calls EndPreview in its
        // body, before its members, the source among them, are destroyed.
        MeasureOn(*m_view, PageSetupOf(*m_view), nullptr);
        m_view->SetPrintPreview(false);
    }

private:
    QPointer<CLumTreeView> m_view;
    std::unique_ptr<QPrinter> m_printer; // owned: the device the pages are laid out on
};

} // namespace

CPrintPreview::CPrintPreview(CLumTreeView& view)
    : CPrintPreview(view, std::make_unique<CChartPreviewSource>(view))
{
}

CPrintPreview::CPrintPreview(QWidget& owner, std::unique_ptr<IPreviewSource> source)
    : QWidget(&owner, Qt::Window), m_owner(&owner), m_source(std::move(source))
{
    // Closing schedules the deletion, so a preview must be made with new. The print command relies
    // on the deletion coming later, not inside close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Print Preview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_toolBar = new QToolBar(this);
    layout->addWidget(m_toolBar);
    struct SButton
    {
        int id;
        const char* text;
    };
    const SButton buttons[] = {
        {ChartCmd::PreviewPrint, "&Print..."},
        {ChartCmd::PreviewNext, "Page Right"},
        {ChartCmd::PreviewPrev, "Page Left"},
        {ChartCmd::PreviewUp, "Page Up"},
        {ChartCmd::PreviewDown, "Page Down"},
        {ChartCmd::PreviewNumPage, "Two Page"},
        {ChartCmd::PreviewZoomIn, "Zoom &In"},
        {ChartCmd::PreviewZoomOut, "Zoom &Out"},
        {ChartCmd::FilePageSetup, "Page &Setup..."},
        {ChartCmd::PreviewSummaryInfo, "Summary &Info..."},
        {0, "&Close"},
    };
    for (const SButton& button : buttons) {
        QAction* action = m_toolBar->addAction(QString::fromLatin1(button.text));
        const int id = button.id;
        // The id is captured by value, as the loop's button is gone when the action fires. Id 0 is
        // Close, which is no command: it bypasses RunCommand, and UpdateActions leaves its button
        // alone.
        QObject::connect(action, &QAction::triggered, this, [this, id] {
            if (id == 0)
                close();
            else
                RunCommand(id);
        });
        m_actions[id] = action;
    }
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    // m_pages is used unchecked here: the Repaginate that ends the constructor sets it before the
    // window can be painted.
    m_canvas = new CPreviewCanvas(m_scroll, [this](QPainter& painter) {
        const int height = PageHeight();
        for (int i = 0; i < m_pages->Shown(); ++i) {
            const int page = m_pages->Current() + i;
            if (page > m_pages->PageCount())
                break;
            const QImage image = RenderPage(page, height);
            // With images 400 pixels wide, the first page starts at 16 and the second at 16 + 416
            // = 432.
            const int x = kGap + i * (image.width() + kGap);
            // The shadow goes first, four pixels right and down, so that the page then covers all
            // of it but two edges.
            painter.fillRect(QRect(x + 4, kGap + 4, image.width(), image.height()), Qt::black);
            painter.drawImage(x, kGap, image);
        }
    });
    m_scroll->setWidget(m_canvas);
    layout->addWidget(m_scroll, 1);
    m_status = new QLabel(this);
    layout->addWidget(m_status);
    resize(900, 700);
    if (QAction* setup = Action(ChartCmd::FilePageSetup))
        setup->setVisible(m_source->CanSetUpPages());
    // Must come last: it ends in UpdateActions, which uses the status label, the scroll area and
    // the canvas.
    Repaginate();
}

CPrintPreview::~CPrintPreview()
{
    // When the owner's own destruction deletes this child window, the guarded pointer is already
    // null, and there is no view left to restore.
    if (m_owner)
        m_source->EndPreview();
}

double CPrintPreview::PaperAspect() const
{
    const QPrinter* printer = m_source->Printer();
    const QRectF paper = printer ? printer->paperRect(QPrinter::DevicePixel) : QRectF();
    // Without a printer, or with paper of no height, the page counts as square, so PageHeight has
    // a ratio to divide by.
    return paper.height() > 0 ? paper.width() / paper.height() : 1.0;
}

int CPrintPreview::PageHeight() const
{
    // Whole pages fit the window at the first zoom step; each step is one larger.
    const QSize room = m_scroll->viewport()->size() - QSize(2 * kGap, 2 * kGap);
    const int shown = m_pages ? m_pages->Shown() : 1;
    // The width left after the gap between the pages is shared out and turned into a height. With
    // room for 900 x 600, two pages and an aspect of 0.75, that is (900 - 16) / 2 / 0.75 = 589;
    // being below 600 it wins, and the second zoom step doubles it to 1178.
    const int byWidth =
        static_cast<int>((room.width() - (shown - 1) * kGap) / static_cast<double>(shown) / PaperAspect());
    // A window smaller than its gaps would give zero or less; one pixel is the least.
    return std::max(1, std::min(room.height(), byWidth) * m_zoom);
}

void CPrintPreview::Repaginate()
{
    if (!m_owner)
        return;
    // Page and page count are read from the old pages before they are replaced; the first call
    // starts at page 1 and asks for two. SetCurrent below pulls the page back if there are now
    // fewer. A reference taken from Pages() does not survive this call.
    const int current = m_pages ? m_pages->Current() : 1;
    const int shown = m_pages ? m_pages->Shown() : 2;
    m_info = SPrintInfo();
    m_info.preview = true;
    m_info.shownPages = shown;
    m_source->Paginate(m_info);
    m_pages = m_source->MakePages(m_info.maxPage, m_info.shownPages);
    m_pages->SetCurrent(current);
    UpdateActions();
}

QString CPrintPreview::PageText() const
{
    const QStringList lines = m_info.description.split(QLatin1Char('\n'));
    const bool two = m_pages->Shown() == 2 && m_pages->LastShown() > m_pages->Current();
    // The description's first line is for one page, its second for a pair.
    QString text = lines.value(two ? 1 : 0);
    // Each replacement takes the first marker still there: for pages 2 and 3, "%u-%u" becomes
    // "2-%u" and then "2-3".
    text.replace(text.indexOf(QStringLiteral("%u")), 2, QString::number(m_pages->Current()));
    if (two)
        text.replace(text.indexOf(QStringLiteral("%u")), 2, QString::number(m_pages->LastShown()));
    return text.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

QImage CPrintPreview::RenderPage(int page, int height) const
{
    const QPrinter* printer = m_source->Printer();
    if (!m_owner || printer == nullptr)
        return {};
    const QRectF paper = printer->paperRect(QPrinter::DevicePixel);
    if (paper.height() <= 0 || paper.width() <= 0)
        return {};
    // The height sets the scale for both directions: paper of 6000 x 8000 printer pixels at height
    // 800 gives a scale of 0.1 and an image of 600 x 800.
    const double scale = height / paper.height();
    QImage image(std::max(1, static_cast<int>(paper.width() * scale)), std::max(1, height),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    // The page is drawn as on the printer, only smaller: what measures itself
    // in device pixels (legends, their sample boxes) takes the printer's.
    image.setDotsPerMeterX(static_cast<int>(std::lround(printer->logicalDpiX() / 0.0254)));
    // Qt wants dots per metre, and an inch is 0.0254 m: 600 dpi become 23622.
    image.setDotsPerMeterY(static_cast<int>(std::lround(printer->logicalDpiY() / 0.0254)));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    m_source->PaintPage(painter, page);
    return image;
}

bool CPrintPreview::IsCommandEnabled(int id) const
{
    switch (id) {
    case ChartCmd::PreviewNext:
        return m_pages->CanStep(CPreviewPages::Right);
    case ChartCmd::PreviewPrev:
        return m_pages->CanStep(CPreviewPages::Left);
    case ChartCmd::PreviewUp:
        return m_pages->CanStep(CPreviewPages::Up);
    case ChartCmd::PreviewDown:
        return m_pages->CanStep(CPreviewPages::Down);
    case ChartCmd::PreviewNumPage:
        return m_pages->CanToggle(IsZoomedIn());
    case ChartCmd::PreviewZoomIn:
        return m_zoom < kLargestZoom;
    case ChartCmd::PreviewZoomOut:
        return IsZoomedIn();
    case ChartCmd::FilePageSetup:
        return m_source->CanSetUpPages();
    default:
        // Print and Summary Info are always on. An unknown id gets through here too, but
        // RunCommand's own default turns it away.
        return true;
    }
}

bool CPrintPreview::RunCommand(int id)
{
    if (!IsCommandEnabled(id))
        return false;
    switch (id) {
    case ChartCmd::PreviewNext:
        m_pages->DoStep(CPreviewPages::Right);
        break;
    case ChartCmd::PreviewPrev:
        m_pages->DoStep(CPreviewPages::Left);
        break;
    case ChartCmd::PreviewUp:
        m_pages->DoStep(CPreviewPages::Up);
        break;
    case ChartCmd::PreviewDown:
        m_pages->DoStep(CPreviewPages::Down);
        break;
    case ChartCmd::PreviewNumPage:
        m_pages->Toggle();
        break;
    case ChartCmd::PreviewZoomIn:
        ++m_zoom;
        break;
    case ChartCmd::PreviewZoomOut:
        --m_zoom;
        break;
    case ChartCmd::FilePageSetup:
        if (!m_owner || !m_source->SetUpPages())
            return false;
        Repaginate();
        break;
    case ChartCmd::PreviewSummaryInfo: {
        // The main window's project information (the Project Properties
        // sheet); the preview then shows the pages again, on the page it
        // showed, as the texts may have changed. Without a main window that
        // answers, the user is told.
        if (!m_owner)
            return false;
        auto* view = dynamic_cast<CView*>(m_owner.data());
        CMDIChildWnd* child = view != nullptr ? view->GetParentFrame() : nullptr;
        CMDIFrameWnd* frame = child != nullptr ? child->GetMDIFrame() : nullptr;
        // An owner that is no CView, or a view without a child or main frame, also ends in the
        // message.
        if (frame == nullptr || !frame->ExecuteCommand(ChartCmd::ProjectInformation))
            AfxMessageBox(LoadResourceString(StringId::SummaryInfoNotAvailable),
                          MB::OK | MB::ICONINFORMATION);
        if (!m_owner)
            return false;
        Repaginate();
        break;
    }
    case ChartCmd::PreviewPrint: {
        // The source outlives the window's closing (it is deleted later).
        const QPointer<QWidget> owner = m_owner;
        close();
        // Returns without UpdateActions, as the window is already closed.
        return owner && m_source->Print();
    }
    default:
        return false;
    }
    UpdateActions();
    return true;
}

void CPrintPreview::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

QAction* CPrintPreview::Action(int id) const
{
    const auto found = m_actions.find(id);
    return found != m_actions.end() ? found->second : nullptr;
}

void CPrintPreview::UpdateActions()
{
    for (const auto& [id, action] : m_actions)
        if (id != 0)
            action->setEnabled(IsCommandEnabled(id));
    // The button names what a press will bring, not what is shown now.
    if (QAction* pages = Action(ChartCmd::PreviewNumPage))
        pages->setText(m_pages->Shown() == 2 ? QStringLiteral("One Page") : QStringLiteral("Two Page"));
    m_status->setText(PageText());
    // Zoomed in, the pages are larger than the window and scroll.
    m_scroll->setWidgetResizable(!IsZoomedIn());
    if (IsZoomedIn()) {
        const int height = PageHeight();
        const int width = static_cast<int>(height * PaperAspect());
        // Two pages of 883 x 1178 need 16 + 2 * (883 + 16) = 1814 by 1178 + 32 = 1210 pixels.
        m_canvas->resize(kGap + m_pages->Shown() * (width + kGap), height + 2 * kGap);
    }
    m_canvas->update();
}

CPrintPreview* PrintPreviewOf(const QWidget& view)
{
    // The preview declares no meta-object of its own: found by its C++ type.
    for (QObject* child : view.children())
        if (auto* preview = dynamic_cast<CPrintPreview*>(child))
            return preview;
    return nullptr;
}

CPrintPreview* ShowPrintPreview(CLumTreeView& view)
{
    // The source is passed as a function because making one changes the view's state; with a
    // preview already open, none is made.
    return ShowPrintPreview(view, [&view] { return std::make_unique<CChartPreviewSource>(view); });
}

CPrintPreview* ShowPrintPreview(QWidget& view,
                                const std::function<std::unique_ptr<IPreviewSource>()>& makeSource)
{
    CPrintPreview* preview = PrintPreviewOf(view);
    // The view owns the new preview as its parent, so the pointer returned is only for use while
    // the window is open.
    if (preview == nullptr)
        preview = new CPrintPreview(view, makeSource());
    else
        preview->Repaginate();
    preview->show();
    preview->raise();
    return preview;
}
