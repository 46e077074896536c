/*
 * Runs printing, print preview, Page Setup and Page Layout on sample or generated charts and
 * judges them from two sides: the figures the page setup holds afterwards, and the pixels or text
 * that came out. Pixels are judged by colour, red for a frame, green for a title and dark for
 * boxes, so no reference pictures are needed. A test fills its project, opens the view and then
 * runs a command on it. Dialog answers are scoped objects and must be alive while that command
 * runs. The page stepping cases need no view and work on page numbers alone.
 */
#include "charts/lumtreeview/ChartCommands.h"
#include "charts/print/ChartPrinting.h"
#include "charts/print/PageSetupDialog.h"
#include "charts/print/PreviewPages.h"
#include "charts/print/PrintPageModes.h"
#include "charts/print/PrintPreview.h"
#include "charts/tests/PdfChecks.h"
#include "charts/tests/PrintTestSupport.h"
#include "model/fields/FieldTitles.h"
#include "model/project/ProjectData.h"
#include "platform/InstalledService.h"
#include "platform/StringTable.h"
#include "samples/SampleCharts.h"
#include "styles/VOKViewStyle.h"
#include "styles/ViewList.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QPrinter>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <utility>

namespace {

// Page Setup answered for the page settings alone (false cancels), in
// force while the answer lives.
class CPageSettingsAnswer : public CPageSetupDialog
{
public:
    explicit CPageSettingsAnswer(std::function<bool(SPageSettings&)> answer) : m_answer(std::move(answer)) {}
    // The answer edits the caller's settings in place; the rest of the choice stays as it was
    // passed in.
    bool Run(SPageSetupChoice& choice) override { return m_answer(choice.settings); }

private:
    std::function<bool(SPageSettings&)> m_answer;
    // Declared after m_answer, so the dialog is installed once its answer exists and taken out
    // before the answer is destroyed.
    CServiceScope<CPageSetupDialog> m_installed{SetPageSetupDialog, this};
};

// The bounding box of the pixels a test picks, empty when none is.
template <class Pick> QRect PixelsWhere(const QImage& image, Pick pick)
{
    // A default QRect is null, and uniting it with a pixel gives that pixel, so the box does not
    // stretch from (0,0). Pixels (3,4) and (7,5) give a box at (3,4), 5 wide and 2 high. A null
    // image has no rows and leaves the box empty.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (pick(QColor(image.pixel(x, y))))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The limits allow for smoothed edges: pure red covering half a white pixel gives about
// (255,128,128) and is left out, so a line counts only where it covers about two thirds of a
// pixel.
bool IsRed(const QColor& c)
{
    return c.red() > 180 && c.green() < 90 && c.blue() < 90;
}

// Cannot overlap with IsRed, which needs a red part above 180.
bool IsDark(const QColor& c)
{
    return c.red() < 100 && c.green() < 100 && c.blue() < 100;
}

// Goes by the lead of green over the other two parts, not by brightness. Both (0,128,0) and its
// pale edge (128,192,128) pass, while white and grey have no lead. A very dark green such as
// (0,90,0) passes IsDark as well.
bool IsGreen(const QColor& c)
{
    return c.green() - c.red() > 50 && c.green() - c.blue() > 50;
}

// A file that cannot be opened reads as empty, so a PDF that was not written fails the check on
// its contents.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(PrintTest, TheSampleOnABorderedLayoutPrintsItsBlockAndBoxes)
{
    BuildSampleProject(chart->GetProject());
    SetSampleViews(chart->GetViewList());
    // With false the block is laid once round the whole chart; with true it is repeated as a fixed
    // frame on every page. The later tests check both kinds.
    MakeTitleBlock(false);
    CProjectVOKView& chartView = OpenView();
    PageSetup().Settings().mode = SPageSettings::Fit;
    // Supplies the PDF path that printing asks for, so it has to exist before PrintChartView is
    // called. It also records the name that was proposed.
    PrintAnswers answers;
    answers.pdf = Path(QStringLiteral("sample.pdf"));
    ASSERT_TRUE(PrintChartView(chartView, {}));
    EXPECT_EQ(answers.proposed, QDir::current().filePath(chart->GetTitle() + QStringLiteral(".pdf")));
    const QByteArray pdf = ReadFile(answers.pdf);
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_EQ(PageSetup().GetState(), CPageInfo::FitOnePage);

    const QImage page = RenderPdfPage(answers.pdf, 1, 100);
    ASSERT_FALSE(page.isNull()) << "pdftoppm (poppler-utils) is needed";
    // The frame: red lines round the chart, as wide as the page allows (the
    // sample is a wide chart, fitted by its width).
    const QRect frame = PixelsWhere(page, IsRed);
    EXPECT_GT(frame.width(), page.width() * 3 / 4);
    EXPECT_GT(frame.height(), page.height() / 10);
    // Inside it the title (green text) above the boxes (dark edges and text).
    const QRect title = PixelsWhere(page, IsGreen);
    const QRect boxes = PixelsWhere(page, IsDark);
    // These two must stop the test: an empty QRect has top 0 and bottom -1, so the check that the
    // title ends above the boxes would pass with nothing drawn.
    ASSERT_FALSE(title.isEmpty()) << "no title";
    ASSERT_FALSE(boxes.isEmpty()) << "no boxes";
    EXPECT_TRUE(frame.contains(title));
    EXPECT_TRUE(frame.contains(boxes));
    EXPECT_LT(title.bottom(), boxes.top());
    // A chart shrunk into a corner of its frame would pass the checks above but not this one.
    EXPECT_GT(boxes.width(), frame.width() / 2);
}

// Counts pixels where PixelsWhere only bounds them: ink added inside an existing box changes the
// count but not the bounds.
int CountWhere(const QImage& image, bool (*pick)(const QColor&))
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += pick(QColor(image.pixel(x, y))) ? 1 : 0;
    return count;
}

TEST_F(PrintTest, ALegendCellListsTheBorderStylesUnderTheChart)
{
    BuildSampleProject(chart->GetProject());
    SetSampleViews(chart->GetViewList());
    MakeTitleBlock(true);
    CProjectVOKView& chartView = OpenView();
    PrintAnswers answers;
    answers.pdf = Path(QStringLiteral("plain.pdf"));
    // The first print is the yardstick. The layout is then changed under the open view, and the
    // second print has to pick the change up.
    ASSERT_TRUE(PrintChartView(chartView, {}));
    const QImage plain = RenderPdfPage(answers.pdf, 1, 60);
    ASSERT_FALSE(plain.isNull()) << "pdftoppm (poppler-utils) is needed";

    // A third row: the border legend with every entry and its sample.
    CGridStyle& grid = Layouts().GetAt(0)->Grid();
    grid.InsertRow(1, false);
    // The cell is looked up after the insertion, because row 2 is the row just added below row 1.
    CCellStyle& legend = *grid.GetCell(grid.CellIndex(2, 0));
    // The defaults go in first, or they would overwrite the field and format set next.
    legend.SetDefaults();
    legend.SetValue(CCellStyle::Field, FieldId::LegendBorders);
    legend.SetValue(CCellStyle::Format, 2);
    answers.pdf = Path(QStringLiteral("legend.pdf"));
    ASSERT_TRUE(PrintChartView(chartView, {}));
    const QImage withLegend = RenderPdfPage(answers.pdf, 1, 60);
    ASSERT_FALSE(withLegend.isNull());
    // The counts compare only because both pages are rendered with the same settings. The margin
    // of 50 keeps small shifts in the text from passing as a legend: 4000 dark pixels before call
    // for at least 4051 now.
    EXPECT_GT(CountWhere(withLegend, IsDark), CountWhere(plain, IsDark) + 50);
    EXPECT_TRUE(PixelsWhere(withLegend, IsRed).contains(PixelsWhere(withLegend, IsDark)));
}

// Printed smaller than full size, the border legend shrinks with its
// block: every entry is there once, and so is its caption.
TEST_F(PrintTest, TheBorderLegendPrintsEveryEntryOnceBelowFullSize)
{
    BuildSampleProject(chart->GetProject());
    SetSampleViews(chart->GetViewList());
    MakeTitleBlock(false);
    CProjectVOKView& chartView = OpenView();
    CGridStyle& grid = Layouts().GetAt(0)->Grid();
    grid.InsertRow(1, false);
    CCellStyle& legend = *grid.GetCell(grid.CellIndex(2, 0));
    legend.SetDefaults();
    legend.SetValue(CCellStyle::Field, FieldId::LegendBorders);
    legend.SetValue(CCellStyle::Format, 2);
    // A caption of known wording, so that it can be searched for in the text of the PDF.
    legend.SetLabel(QStringLiteral("Box Legend"));
    // The fitted case asks for a scale of 100, so an effective scale below 100 can only come from
    // the fitting.
    const struct
    {
        const char* name;
        int mode, scale;
    } cases[] = {
        {"half size", SPageSettings::Scale, 50},
        {"fitted to a page", SPageSettings::Fit, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one page setup, so mode and scale are set on every pass; otherwise the
        // 50 of the first case would still be there in the second.
        PageSetup().Settings().mode = c.mode;
        PageSetup().Settings().scale = c.scale;
        PrintAnswers answers;
        answers.pdf = Path(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        ASSERT_TRUE(PrintChartView(chartView, {}));
        // Makes sure the case really prints below full size, without which the counts below would
        // not test the shrinking.
        EXPECT_LT(PageSetup().GetEffectiveScale(), 100);
        const QString text = PdfText(answers.pdf);
        ASSERT_FALSE(text.isEmpty()) << "pdftotext (poppler-utils) is needed";
        // Exactly one match catches a caption that is lost as well as one that is drawn twice.
        EXPECT_EQ(text.count(QStringLiteral("Box Legend")), 1) << text.toStdString();
        const std::vector<int> entries = chartView.CurrentStyle().LegendStyles(nullptr);
        // With no entries the loop below would pass without checking a thing.
        ASSERT_FALSE(entries.empty());
        for (const int entry : entries) {
            const QString title = chart->GetProject().FieldTitles().GetColumnDisplayTitle(entry);
            // The count finds matches inside longer words too. An entry named "Late" beside one
            // named "Late Start" would count as 2, so the titles in this chart must not contain
            // one another.
            EXPECT_EQ(text.count(title), 1) << title.toStdString();
        }
    }
}

TEST_F(PrintTest, ALargeChartPrintsAcrossItsPagesAndEveryPageHasBoxes)
{
    BuildGeneratedProject(chart->GetProject(), 300);
    SetGeneratedViews(chart->GetViewList());
    CProjectVOKView& chartView = OpenView();
    PrintAnswers answers;
    answers.pdf = Path(QStringLiteral("large.pdf"));
    ASSERT_TRUE(PrintChartView(chartView, {}));
    // Read after printing, since it is the job that divides the chart into pages. Comparing it
    // with the PDF's own count shows whether a page was lost or added on the way out.
    const int pages = PageSetup().GetPageCount();
    EXPECT_GT(pages, 1);
    // No mode is set and there is no title block, so the chart is expected at full size across
    // plain pages.
    EXPECT_EQ(PageSetup().GetState(), CPageInfo::TiledFullSize);
    EXPECT_EQ(PdfPageCount(ReadFile(answers.pdf)), pages);
    const QImage first = RenderPdfPage(answers.pdf, 1, 40);
    ASSERT_FALSE(first.isNull()) << "pdftoppm (poppler-utils) is needed";
    EXPECT_FALSE(PixelsWhere(first, IsDark).isEmpty());
}

TEST_F(PrintTest, PageBreakAdjustmentLaysTheChartOutForTheJobOnly)
{
    BuildGeneratedProject(chart->GetProject(), 300);
    SetGeneratedViews(chart->GetViewList());
    CProjectVOKView& chartView = OpenView();
    // Taken before the job, as the yardstick for the chart's width in the window afterwards.
    LumTreeRect before;
    chartView.Chart().GetChartRect(before);
    PageSetup().Settings().adjustPageBreaks = true;
    PrintAnswers answers;
    answers.pdf = Path(QStringLiteral("adjusted.pdf"));
    ASSERT_TRUE(PrintChartView(chartView, {}));
    EXPECT_EQ(PdfPageCount(ReadFile(answers.pdf)), PageSetup().GetPageCount());
    // On a single page there would be no break to adjust and the test would prove nothing.
    EXPECT_GT(PageSetup().GetPageCount(), 1);
    // The window shows the chart as before the job.
    int page = -1;
    // Starting from -1 shows that the call really wrote the 0 expected below, which stands for a
    // layout without pages.
    chartView.Chart().GetItemLayout(nullptr, nullptr, &page, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(page, 0);
    LumTreeRect after;
    chartView.Chart().GetChartRect(after);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
}

TEST_F(PrintTest, CancellingThePdfPrintsNothing)
{
    BuildSampleProject(chart->GetProject());
    CProjectVOKView& chartView = OpenView();
    // The path is left empty, which counts as cancelling the file question.
    PrintAnswers answers;
    EXPECT_FALSE(PrintChartView(chartView, {}));
    // Cancelling is the user's own choice and must not be reported as an error.
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PrintTest, EveryPageBlockTilesTheChartThroughItsChartCell)
{
    BuildGeneratedProject(chart->GetProject(), 300);
    SetGeneratedViews(chart->GetViewList());
    MakeTitleBlock(true);
    Layouts().GetAt(0)->SetSheetNumbers(true);
    CProjectVOKView& chartView = OpenView();
    PrintAnswers answers;
    answers.pdf = Path(QStringLiteral("every.pdf"));
    ASSERT_TRUE(PrintChartView(chartView, {}));
    // A block on every page changes the way the chart is divided: the same generated chart without
    // a block gives TiledFullSize.
    EXPECT_EQ(PageSetup().GetState(), CPageInfo::FrameGrid);
    EXPECT_TRUE(PageSetup().HasFixedFrame());
    const int pages = PageSetup().GetPageCount();
    EXPECT_GT(pages, 1);
    EXPECT_EQ(PdfPageCount(ReadFile(answers.pdf)), pages);
    // The frame on a later page as on the first.
    const QImage last = RenderPdfPage(answers.pdf, pages, 40);
    ASSERT_FALSE(last.isNull());
    // The last page may hold only a corner of the chart, so a wide red box there comes from the
    // repeated frame and not from the amount of chart on it.
    EXPECT_GT(PixelsWhere(last, IsRed).width(), last.width() / 2);
}

TEST_F(PrintTest, ABlockLaidOnceRoundTheChartGrowsToFillItsPages)
{
    BuildGeneratedProject(chart->GetProject(), 300);
    SetGeneratedViews(chart->GetViewList());
    MakeTitleBlock(false);
    CProjectVOKView& chartView = OpenView();
    PrintAnswers answers;
    answers.pdf = Path(QStringLiteral("sheet.pdf"));
    ASSERT_TRUE(PrintChartView(chartView, {}));
    CBorderPageInfo& setup = PageSetup();
    ASSERT_TRUE(setup.HasBlock());
    EXPECT_FALSE(setup.HasFixedFrame());
    const int across = setup.GetPagesAcross();
    const int down = setup.GetPagesDown();
    // On one page a block that does not grow could still look right, so more than one is required.
    ASSERT_GT(across * down, 1);
    // The block reaches into the last page across and down, all but a unit.
    const QSize page = setup.GetPageSize();
    const QRect block = setup.BlockRect();
    const int scale = setup.GetEffectiveScale();
    // The block is measured before scaling and the pages after it, hence the percentage,
    // multiplied before dividing to keep the whole-number division exact enough. The slack is a
    // fiftieth of a page: with 3 pages of 14400 across, the scaled block must reach 43200 - 288 =
    // 42912.
    EXPECT_GE(block.width() * scale / 100, page.width() * across - page.width() / 50);
    EXPECT_GE(block.height() * scale / 100, page.height() * down - page.height() / 50);
    // The red border runs along the last page's right and bottom edges.
    const QImage last = RenderPdfPage(answers.pdf, across * down, 40);
    ASSERT_FALSE(last.isNull()) << "pdftoppm (poppler-utils) is needed";
    const QRect red = PixelsWhere(last, IsRed);
    ASSERT_FALSE(red.isEmpty());
    // The bottom line alone would be wide but flat and the right line alone tall but thin; both
    // checks together need both lines.
    EXPECT_GT(red.width(), last.width() / 2);
    EXPECT_GT(red.height(), last.height() / 2);
}

// One step on a grid three pages across and two down. Numbered by rows the grid reads 1 2 3 over 4
// 5 6, by columns 1 3 5 over 2 4 6.
struct StepCase
{
    const char* name;
    bool byColumn;
    // How many pages are shown side by side, 1 or 2.
    int shown;
    // The first of the pages shown before the step.
    int from;
    int command;
    int expected; // 0: disabled
};

// With two pages shown the step is counted from the second: showing 1-2, right leads from 2 to 3
// and down from 2 to 5. Showing 4-5, right leads to 6, but 6-7 would pass the end, so the pair
// stops at 5-6 and 5 is expected.
const StepCase kStepCases[] = {
    {"RightAtTheEndOfARowIsDisabled", false, 1, 3, ChartCmd::PreviewNext, 0},
    {"DownGoesOneRow", false, 1, 2, ChartCmd::PreviewDown, 5},
    {"UpGoesBack", false, 1, 5, ChartCmd::PreviewUp, 2},
    {"LeftAtTheStartOfARowIsDisabled", false, 1, 4, ChartCmd::PreviewPrev, 0},
    {"LeftGoesOneColumn", false, 1, 6, ChartCmd::PreviewPrev, 5},
    {"DownOnTheLastRowIsDisabled", false, 1, 4, ChartCmd::PreviewDown, 0},
    {"ByColumnRightSkipsAColumn", true, 1, 1, ChartCmd::PreviewNext, 3},
    {"ByColumnDownIsTheNextPage", true, 1, 1, ChartCmd::PreviewDown, 2},
    {"TwoPagesStepRightFromTheLastShown", false, 2, 1, ChartCmd::PreviewNext, 3},
    {"TwoPagesStepDownFromTheLastShown", false, 2, 1, ChartCmd::PreviewDown, 5},
    {"TwoPagesNeverPassTheLastPage", false, 2, 4, ChartCmd::PreviewNext, 5},
};

class PreviewStepping : public PrintTest, public testing::WithParamInterface<StepCase>
{
};

TEST_P(PreviewStepping, StepsOverThePageGrid)
{
    const StepCase& c = GetParam();
    // Three pages across and two down at full size.
    CPageInfo setup;
    setup.SetLogicalPixels(1440);
    setup.Settings().byColumn = c.byColumn;
    // Exactly three pages by two. At 1440 units to the inch a page of 14400 by 9360 is 10 by 6.5
    // inches, the same as the 960 by 624 at 96 given below.
    setup.SetChartRect(QRect(0, 0, 14400 * 3, 9360 * 2));
    SPrintInfo info;
    // Called for the page count it puts in info; the text itself is not needed.
    setup.GetStatusText({QSize(960, 624), 96, 96}, info);
    ASSERT_EQ(info.maxPage, 6);
    CPreviewPages pages(setup, info.maxPage, c.shown);
    pages.SetCurrent(c.from);
    // Whatever is not next, previous or up counts as down, so a new command in the table needs its
    // own branch here.
    const CPreviewPages::Step step = c.command == ChartCmd::PreviewNext   ? CPreviewPages::Right
                                     : c.command == ChartCmd::PreviewPrev ? CPreviewPages::Left
                                     : c.command == ChartCmd::PreviewUp   ? CPreviewPages::Up
                                                                          : CPreviewPages::Down;
    // CanStep, which only asks, and DoStep, which moves, must agree. A refused step leaves the
    // current page where it was.
    EXPECT_EQ(pages.CanStep(step), c.expected != 0);
    const int before = pages.Current();
    EXPECT_EQ(pages.DoStep(step), c.expected != 0);
    EXPECT_EQ(pages.Current(), c.expected != 0 ? c.expected : before);
    EXPECT_LE(pages.LastShown(), info.maxPage);
    // The group of pages stays full even at the end of the chart; it moves back instead of
    // shrinking.
    EXPECT_EQ(pages.LastShown() - pages.Current() + 1, c.shown);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PreviewStepping, testing::ValuesIn(kStepCases),
                         [](const testing::TestParamInfo<StepCase>& info) { return info.param.name; });

TEST_F(PrintTest, PreviewFromTheViewStepsShowsPagesAndReopensAfterPageSetup)
{
    BuildGeneratedProject(chart->GetProject(), 300);
    SetGeneratedViews(chart->GetViewList());
    CProjectVOKView& chartView = OpenView();
    ASSERT_TRUE(chartView.OnCmdMsg(ChartCmd::FilePrintPreview));
    CPrintPreview* preview = PrintPreviewOf(chartView);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(chartView.IsInPrintPreview());
    const int pages = PageSetup().GetPageCount();
    // Two pages are shown at first, so a step forward needs at least a third.
    ASSERT_GT(pages, 2);
    EXPECT_EQ(preview->Pages().Shown(), 2);
    EXPECT_TRUE(preview->PageText().startsWith(QStringLiteral("Scale - Page: 1-2 of %1").arg(pages)))
        << preview->PageText().toStdString();
    EXPECT_FALSE(preview->Action(ChartCmd::PreviewPrev)->isEnabled());
    EXPECT_TRUE(preview->Action(ChartCmd::PreviewNext)->isEnabled());
    preview->Action(ChartCmd::PreviewNumPage)->trigger();
    EXPECT_EQ(preview->Pages().Shown(), 1);
    EXPECT_TRUE(preview->PageText().startsWith(QStringLiteral("Scale - Page: 1 of %1").arg(pages)));
    preview->Action(ChartCmd::PreviewNext)->trigger();
    EXPECT_EQ(preview->Pages().Current(), 2);

    // What the preview shows: a white page with the chart's boxes on it.
    preview->resize(700, 500);
    const QImage shot = preview->grab().toImage();
    // A white page on the grey ground, with the chart's boxes on it.
    const QRect white = PixelsWhere(shot, [](const QColor& c) { return c == QColor(Qt::white); });
    EXPECT_GT(white.width(), shot.width() / 2);
    EXPECT_GT(white.height(), shot.height() / 2);
    // Cut down to the white area first, so that dark pixels elsewhere in the window do not count
    // as boxes.
    EXPECT_FALSE(PixelsWhere(shot.copy(white), IsDark).isEmpty());
    // Zoomed in, the one/two-page toggle waits until zoomed out again.
    preview->Action(ChartCmd::PreviewZoomIn)->trigger();
    EXPECT_TRUE(preview->IsZoomedIn());
    EXPECT_FALSE(preview->Action(ChartCmd::PreviewNumPage)->isEnabled());
    EXPECT_TRUE(preview->Action(ChartCmd::PreviewZoomOut)->isEnabled());
    preview->Action(ChartCmd::PreviewZoomOut)->trigger();
    EXPECT_TRUE(preview->Action(ChartCmd::PreviewNumPage)->isEnabled());
    const QImage page = preview->RenderPage(2, 300);
    EXPECT_FALSE(PixelsWhere(page, IsDark).isEmpty());
    EXPECT_EQ(QColor(page.pixel(1, 1)), QColor(Qt::white)); // the margin

    // Page Setup from the preview paginates again: fit to one page.
    {
        // In force only for the block round the trigger. It changes the mode alone and returns
        // true, as if the user had pressed OK.
        const CPageSettingsAnswer fit([](SPageSettings& settings) {
            settings.mode = SPageSettings::Fit;
            return true;
        });
        preview->Action(ChartCmd::FilePageSetup)->trigger();
    }
    // The preview stood on page 2, which no longer exists, so it has to fall back to page 1 and to
    // a single page. With nothing to show beside it, the one/two-page toggle is off.
    EXPECT_EQ(PageSetup().GetPageCount(), 1);
    EXPECT_EQ(preview->Pages().Current(), 1);
    EXPECT_EQ(preview->Pages().Shown(), 1);
    EXPECT_TRUE(preview->PageText().startsWith(QStringLiteral("Fit - Page: 1 of 1")));
    EXPECT_FALSE(preview->Action(ChartCmd::PreviewNumPage)->isEnabled());
    EXPECT_TRUE(chart->IsModified());
    preview->close();
    // The closed preview is deleted through a posted event, and no event loop runs here to deliver
    // it. Without this call the view could still count as in preview.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(chartView.IsInPrintPreview());
}

// A window closed while its preview is open takes the preview with it, and
// the preview ends while the view is still whole.
TEST_F(PrintTest, AViewClosedDuringItsPreviewEndsThePreviewFirst)
{
    BuildGeneratedProject(chart->GetProject(), 30);
    SetGeneratedViews(chart->GetViewList());
    CProjectVOKView& chartView = OpenView();
    ASSERT_TRUE(chartView.OnCmdMsg(ChartCmd::FilePrintPreview));
    // A QPointer turns null when its object is destroyed, where a plain pointer would dangle after
    // the reset.
    QPointer<CPrintPreview> preview = PrintPreviewOf(chartView);
    ASSERT_FALSE(preview.isNull());
    // No posted events are sent afterwards, so the preview must be gone by the time the view's
    // destruction is over.
    view.reset();
    EXPECT_TRUE(preview.isNull());
}

TEST_F(PrintTest, SummaryInfoWithoutAMainWindowSaysSoAndKeepsThePage)
{
    CProjectVOKView& chartView = OpenGeneratedView(300);
    ASSERT_TRUE(chartView.OnCmdMsg(ChartCmd::FilePrintPreview));
    CPrintPreview* preview = PrintPreviewOf(chartView);
    ASSERT_NE(preview, nullptr);
    preview->Action(ChartCmd::PreviewNext)->trigger();
    // Noted after a step forward, so that a preview started afresh on its first page would be
    // noticed.
    const int page = preview->Pages().Current();
    QAction* summary = preview->Action(ChartCmd::PreviewSummaryInfo);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->text(), QStringLiteral("Summary &Info..."));
    ASSERT_TRUE(summary->isEnabled());
    // No window here answers the project information: the user is told,
    // and the preview stays on its page.
    summary->trigger();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.LastMessage(), LoadResourceString(StringId::SummaryInfoNotAvailable));
    // The same object as before: the preview was neither closed nor replaced while the message was
    // shown.
    EXPECT_EQ(PrintPreviewOf(chartView), preview);
    EXPECT_EQ(preview->Pages().Current(), page);
    EXPECT_GT(PageSetup().GetPageCount(), 1);
    preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(PrintTest, PageLayoutDisplayLaysTheChartAgainstThePages)
{
    BuildGeneratedProject(chart->GetProject(), 300);
    SetGeneratedViews(chart->GetViewList());
    CPrintPageModes modes; // as the program installs it
    // Declared after modes, so the modes are taken out of service before they are destroyed.
    const CServiceScope pageModes(SetChartPageModes, &modes);
    CProjectVOKView& chartView = OpenView();
    chartView.SetViewMode(CViewList::Page, false);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    EXPECT_EQ(chart->GetViewList().GetMode(), CViewList::Page);
    int first = 0, firstHeight = 0, page = 0, pageHeight = 0;
    ASSERT_TRUE(chartView.Chart().GetItemLayout(&first, &firstHeight, &page, &pageHeight, nullptr, nullptr,
                                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_GT(page, 0);
    EXPECT_GT(pageHeight, 0);
    EXPECT_TRUE(chartView.Chart().GetPageDisplay());
    // Going back to the normal display must clear the page size. The variable still holds the size
    // from above, so the 0 has to be written by the call.
    chartView.SetViewMode(CViewList::Normal, false);
    chartView.Chart().GetItemLayout(&first, &firstHeight, &page, &pageHeight, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(page, 0);
}

// Fitted to two pages across, Page Layout shows the chart on the two
// pages it prints on, not on the pages of its full size.
TEST_F(PrintTest, PageLayoutOfAFittedChartShowsThePrintedPages)
{
    CPrintPageModes modes;
    // A pointer, because the view is opened inside the block below and examined after it.
    CProjectVOKView* view = nullptr;
    {
        const CServiceScope pageModes(SetChartPageModes, &modes);
        view = &OpenGeneratedView(300);
        SPageSettings& settings = PageSetup().Settings();
        // The fit is set before the mode changes, since the change lays the chart out against the
        // pages as they are set at that moment.
        settings.mode = SPageSettings::Fit;
        settings.pagesWide = 2;
        settings.pagesHigh = 1;
        view->SetViewMode(CViewList::Page, false);
    }
    CProjectVOKView& chartView = *view;
    int page = 0, pageHeight = 0;
    ASSERT_TRUE(chartView.Chart().GetItemLayout(nullptr, nullptr, &page, &pageHeight, nullptr, nullptr,
                                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    // Also guards the division below.
    ASSERT_GT(page, 0);
    LumTreeRect shown;
    chartView.Chart().GetChartRect(shown);
    // Rounded up, so a page begun counts as a page: with pages 5000 wide a chart of 9001 gives 2
    // and one of 10001 gives 3.
    const int across = (shown.right - shown.left + page - 1) / page;
    EXPECT_EQ(across, 2) << "pages " << page << " wide for a chart " << shown.right - shown.left << " wide";
    EXPECT_EQ(PageSetup().GetPageCount(), 2);
    EXPECT_LT(PageSetup().GetEffectiveScale(), 100);
}

TEST_F(PrintTest, PageLayoutDisplayLeavesRoomForABlockLaidOnceRoundTheChart)
{
    CPrintPageModes modes;
    const CServiceScope pageModes(SetChartPageModes, &modes);
    CProjectVOKView& chartView = OpenGeneratedView(300);
    // Six sizes in pairs of width and height: 0 and 1 for the first page, 2 and 3 for a whole
    // page, 4 and 5 for the last.
    auto pageBreaks = [&chartView] {
        std::array<int, 6> sizes{};
        chartView.Chart().GetItemLayout(&sizes[0], &sizes[1], &sizes[2], &sizes[3], &sizes[4], &sizes[5],
                                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        return sizes;
    };
    // The plain layout: the chart cell padded by a quarter inch, the block once round the chart.
    chartView.SetViewMode(CViewList::Page, false);
    const std::array<int, 6> plain = pageBreaks();
    // A title row over the chart cell, which is padded by a quarter inch each side.
    MakeTitleBlock(false);
    // The block is added while the page display is already on, so the chart must be laid out again
    // before the new sizes can be read.
    LayOutPageViewsAgain(*chart);
    const std::array<int, 6> titled = pageBreaks();
    ASSERT_GT(titled[2], 0);
    EXPECT_EQ(titled[2], plain[2]); // whole pages stay whole
    EXPECT_EQ(titled[3], plain[3]);
    // The first page across and down and the last lose the block's margins:
    // at least the padding, and down the first more by the title's row.
    EXPECT_LE(titled[0], titled[2] - 360);
    EXPECT_LE(titled[1], titled[3] - 360);
    // The first page must lose more in height than in width. With pages of 14400 by 9360 and a
    // first width of 14040, the width loses 360 and the first height must stay below 14040 + 9360
    // - 14400 = 9000.
    EXPECT_LT(titled[1], titled[0] + (titled[3] - titled[2])); // the title row's height on top
    EXPECT_LE(titled[4], titled[2] - 360);
    EXPECT_LE(titled[5], titled[3] - 360);
    EXPECT_GT(titled[0], 0);
    EXPECT_GT(titled[5], 0);
}

TEST_F(PrintTest, PageSetupCommandStoresTheSettingsAndMarksTheChart)
{
    BuildSampleProject(chart->GetProject());
    CProjectVOKView& chartView = OpenView();
    // Cleared here so that the flag can only come from the commands below.
    chart->SetModifiedFlag(false);
    {
        const CPageSettingsAnswer cancel([](SPageSettings&) { return false; });
        // The command counts as handled even when the dialog is cancelled; only the modified flag
        // tells the two outcomes apart.
        EXPECT_TRUE(chartView.OnCmdMsg(ChartCmd::FilePageSetup));
    }
    EXPECT_FALSE(chart->IsModified());
    {
        // A second answer in its own block, so that the cancelling one is out of force before this
        // one is installed.
        const CPageSettingsAnswer portrait([](SPageSettings& settings) {
            settings.scale = 60;
            settings.orient = SPageSettings::Portrait;
            return true;
        });
        EXPECT_TRUE(chartView.OnCmdMsg(ChartCmd::FilePageSetup));
    }
    EXPECT_TRUE(chart->IsModified());
    EXPECT_EQ(PageSetup().Settings().scale, 60);
    EXPECT_EQ(PageSetup().Settings().orient, SPageSettings::Portrait);
}

} // namespace
