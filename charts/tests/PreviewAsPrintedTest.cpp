// The print preview shows the pages that print (the same page grid, boxes
// kept off the page breaks, legends at their size), and a legend of a page
// layout prints at its own size whatever the cells beside it.
#include "charts/lumtreeview/ChartCommands.h"
#include "charts/print/ChartPrinting.h"
#include "charts/print/PrintPreview.h"
#include "charts/tests/PdfChecks.h"
#include "charts/tests/PrintTestSupport.h"
#include "samples/SampleCharts.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QPrinter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kDpi = 100; // the pages compared, rendered at this resolution

struct SBlockCase
{
    const char* name;
    bool everyPage; // the block on every page, or once round the whole chart
};

const SBlockCase kBlockCases[] = {
    {"BlockOnEveryPage", true},
    {"BlockOnceRoundTheChart", false},
};

// The mean darkness (0 white, 255 black) of each block of 4 x 4 pixels.
struct SBlocks
{
    static constexpr int kSize = 4;
    int width = 0, height = 0;
    std::vector<int> darkness;

    explicit SBlocks(const QImage& image) : width(image.width() / kSize), height(image.height() / kSize)
    {
        darkness.assign(static_cast<std::size_t>(width * height), 0);
        for (int y = 0; y < height * kSize; ++y)
            for (int x = 0; x < width * kSize; ++x)
                At(x / kSize, y / kSize) += (255 - qGray(image.pixel(x, y))) / (kSize * kSize);
    }
    int& At(int x, int y) { return darkness[static_cast<std::size_t>(y * width + x)]; }
    int Get(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height ? darkness[static_cast<std::size_t>(y * width + x)]
                                                           : 0;
    }
};

// The blocks of `a` with ink (a quarter dark or more) that `b` has nowhere
// within a block of the same place: what one page shows and the other does
// not, whatever the two renderers' anti-aliasing. `inked` gets a's inked
// blocks.
int UnmatchedBlocks(const SBlocks& a, const SBlocks& b, int* inked = nullptr)
{
    constexpr int kInk = 64;
    int unmatched = 0, ink = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const int dark = a.Get(x, y);
            if (dark < kInk)
                continue;
            ++ink;
            int nearest = 255;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    nearest = std::min(nearest, std::abs(dark - b.Get(x + dx, y + dy)));
            unmatched += nearest >= kInk ? 1 : 0;
        }
    if (inked != nullptr)
        *inked = ink;
    return unmatched;
}

class PreviewAsPrinted : public PrintTest, public testing::WithParamInterface<SBlockCase>
{
protected:
    // The sample on a layout whose row under the chart holds its title, a
    // border legend "Box Key" (every entry, with samples: a tall cell) and
    // a field legend "Field Key" (one task box: a low one), both in 9
    // points; the boxes kept off the page breaks.
    CProjectVOKView& OpenSampleWithLegendRow()
    {
        BuildSampleProject(chart->GetProject());
        SetSampleViews(chart->GetViewList());
        CPrintStyle& layout = *Layouts().GetAt(0);
        CGridStyle& grid = layout.Grid();
        grid.SetSize(2, 3);
        grid.GetCell(0)->SetValue(CCellStyle::Field, FieldId::Chart);
        grid.MergeRange(grid.CellIndex(0, 0), grid.CellIndex(0, 2), true);
        const struct
        {
            int field, format, points;
            const char* label;
        } cells[] = {{FieldId::ProjectTitle, 0, -12, ""},
                     {FieldId::LegendBorders, 2, -9, "Box Key"},
                     {FieldId::LegendFields, 1, -9, "Field Key"}};
        for (int column = 0; column < 3; ++column) {
            CCellStyle& cell = *grid.GetCell(grid.CellIndex(1, column));
            cell.SetValue(CCellStyle::Field, cells[column].field);
            cell.SetValue(CCellStyle::Format, cells[column].format);
            cell.Font().SetSize(cells[column].points);
            cell.SetLabel(QString::fromLatin1(cells[column].label));
        }
        layout.SetBorderEveryPage(GetParam().everyPage);
        PageSetup().Settings().adjustPageBreaks = true;
        return OpenView();
    }
};

// The pages the preview shows are those its Print button prints: as many,
// on the same grid, each page the same picture (the boxes kept off the
// page breaks in both, the legends as large).
TEST_P(PreviewAsPrinted, ThePreviewShowsThePagesItsPrintButtonPrints)
{
    CProjectVOKView& chartView = OpenSampleWithLegendRow();
    ASSERT_TRUE(chartView.OnCmdMsg(ChartCmd::FilePrintPreview));
    QPointer<CPrintPreview> preview = PrintPreviewOf(chartView);
    ASSERT_FALSE(preview.isNull());
    const int pages = preview->Pages().PageCount();
    const QString previewText = preview->PageText();
    // Each page as the preview draws it, as high as the printed page rendered.
    const double paperHeight =
        DefaultLayoutPrinter(PageSetup().Settings())->paperRect(QPrinter::Point).height();
    std::vector<QImage> shown;
    for (int page = 1; page <= pages; ++page)
        shown.push_back(preview->RenderPage(page, static_cast<int>(std::lround(paperHeight * kDpi / 72.0))));

    PrintAnswers answers;
    answers.pdf = Path(QStringLiteral("from-preview.pdf"));
    ASSERT_TRUE(preview->RunCommand(ChartCmd::PreviewPrint));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(preview.isNull());
    QFile pdf(answers.pdf);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(PdfPageCount(pdf.readAll()), pages);
    EXPECT_GT(pages, 1);
    const QString grid = QStringLiteral("Size: %1 rows by %2 columns")
                             .arg(PageSetup().GetPagesDown())
                             .arg(PageSetup().GetPagesAcross());
    EXPECT_TRUE(previewText.contains(grid)) << previewText.toStdString() << " / " << grid.toStdString();

    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        const QImage printed = RenderPdfPage(answers.pdf, page, kDpi);
        ASSERT_FALSE(printed.isNull()) << "pdftoppm (poppler-utils) is needed";
        const QImage& previewed = shown[static_cast<std::size_t>(page - 1)];
        EXPECT_NEAR(previewed.width(), printed.width(), 2);
        EXPECT_NEAR(previewed.height(), printed.height(), 2);
        const SBlocks onPaper(printed), inPreview(previewed);
        int inkOnPaper = 0, inkInPreview = 0;
        const int missing = UnmatchedBlocks(onPaper, inPreview, &inkOnPaper);
        const int extra = UnmatchedBlocks(inPreview, onPaper, &inkInPreview);
        EXPECT_LE(missing * 100, inkOnPaper * 3) << "printed but not previewed";
        EXPECT_LE(extra * 100, inkInPreview * 3) << "previewed but not printed";
    }
    // The boxes whole: each box's name on one page, once.
    const std::vector<SPdfWord> words = PdfWords(answers.pdf);
    ASSERT_FALSE(words.empty()) << "pdftotext (poppler-utils) is needed";
    for (const char* name : {"Preparation", "Planning", "Moving", "Pack"})
        EXPECT_EQ(PdfWordsReading(words, QString::fromLatin1(name)).size(), 1u) << name;
}

// A legend is drawn at its own size, placed in its cell: the field legend
// beside the taller border legend prints its caption as high as the
// border legend's (both 9 points), on one page, not enlarged to its cell.
TEST_P(PreviewAsPrinted, ALegendBesideATallerCellPrintsAtItsOwnSize)
{
    CProjectVOKView& chartView = OpenSampleWithLegendRow();
    PrintAnswers answers;
    answers.pdf = Path(QStringLiteral("legends.pdf"));
    ASSERT_TRUE(PrintChartView(chartView, {}));
    const std::vector<SPdfWord> words = PdfWords(answers.pdf);
    ASSERT_FALSE(words.empty()) << "pdftotext (poppler-utils) is needed";
    const std::vector<SPdfWord> box = PdfWordsReading(words, QStringLiteral("Box"));
    const std::vector<SPdfWord> field = PdfWordsReading(words, QStringLiteral("Field"));
    const std::vector<SPdfWord> key = PdfWordsReading(words, QStringLiteral("Key"));
    // Once for a block laid round the chart, on every page for a block on every page.
    ASSERT_GE(box.size(), 1u);
    ASSERT_EQ(field.size(), box.size());
    ASSERT_EQ(key.size(), 2 * box.size());
    // A line of 9 points is some 10.5 points high.
    for (const SPdfWord& word : box)
        EXPECT_NEAR(word.box.height(), 10.5, 1.0);
    for (const std::vector<SPdfWord>* caption : {&field, &key})
        for (const SPdfWord& word : *caption)
            EXPECT_NEAR(word.box.height(), box[0].box.height(), 0.5) << word.text.toStdString();
    // Each caption whole on one page: "Key" beside "Field" on its line.
    for (const SPdfWord& word : field)
        EXPECT_TRUE(std::any_of(key.begin(), key.end(), [&](const SPdfWord& other) {
            return other.page == word.page && std::abs(other.box.top() - word.box.top()) < 0.5 &&
                   other.box.left() > word.box.right();
        }));
}

INSTANTIATE_TEST_SUITE_P(Cases, PreviewAsPrinted, testing::ValuesIn(kBlockCases),
                         [](const testing::TestParamInfo<SBlockCase>& info) { return info.param.name; });

} // namespace
