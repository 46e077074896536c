/*
 * Checks how CPageInfo divides a chart into printed pages, numbers them, stores its settings as
 * XML and draws each page. Most tests set the settings, units and chart rectangle, call
 * GetStatusText to paginate for a device, and only then read counts, convert page numbers or
 * print. The XML tests need no pagination and go through a small writer and reader instead.
 * Drawing is checked by a subclass that records rectangles rather than painting.
 */
#include "charts/print/PageInfo.h"
#include "model/xml/XmlHandler.h"
#include "model/xml/XmlReader.h"
#include "styles/MemoryXmlWriter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Ten by six and a half inches at 96 pixels per inch: pages of 14400 x
// 9360 chart units.
const SPageDevice kLetterLandscape{QSize(960, 624), 96, 96};

// Returns a setup that is not yet paginated: GetStatusText has to run before the page counts or
// the scale mean anything. The 1440 makes one inch 1440 chart units.
CPageInfo MakePageInfo(const SPageSettings& settings, const QRect& chart)
{
    CPageInfo info;
    info.Settings() = settings;
    info.SetLogicalPixels(1440);
    info.SetChartRect(chart);
    return info;
}

// Mode 0 prints at the given scale, 1 fits the chart to wide by high pages and 2 is paginate. The
// scale is left at 100 for the fit cases, where the result comes from the chart and the page.
SPageSettings Settings(int mode, int scale = 100, int wide = 1, int high = 1, bool enlarge = false)
{
    SPageSettings s;
    s.mode = mode;
    s.scale = scale;
    s.pagesWide = wide;
    s.pagesHigh = high;
    s.enlarge = enlarge;
    return s;
}

struct PaginationCase
{
    const char* name;
    SPageSettings settings;
    QRect chart;
    SPageDevice device;
    // In these cases state 0 is full size, 1 is a fit on one page that isn't enlarged, 3 is
    // paginate, and 2 covers the rest: a reduced scale, an enlarged fit or a fit over several
    // pages.
    int across, down, state, scale;
};

// Full size: 30000 / 14400 and 12000 / 9360 round up to 3 by 2 pages. At 50% a page covers 28800 x
// 18720 units, which leaves 2 by 1. A fit takes the tighter direction: for FitTwoByTwo 28800 /
// 57600 gives 50% across, against 100% down. The shrunk chart is then one page high, yet both
// requested rows are counted. When no shrinking is needed, as with 20000 x 5000 in 4 by 4, only
// the 2 by 1 pages used are counted. Enlarging may exceed 100%: 14400 / 1440 is 1000%.
const PaginationCase kPaginationCases[] = {
    {"FullSizeTilesThePages", Settings(0), QRect(0, 0, 30000, 12000), kLetterLandscape, 3, 2, 0, 100},
    {"HalfScaleNeedsFewerPages", Settings(0, 50), QRect(0, 0, 30000, 12000), kLetterLandscape, 2, 1, 2, 50},
    {"FitSmallChartStaysAtFullSize", Settings(1), QRect(0, 0, 1000, 1000), kLetterLandscape, 1, 1, 1, 100},
    {"FitLargeChartShrinks", Settings(1), QRect(0, 0, 28800, 9360), kLetterLandscape, 1, 1, 1, 50},
    {"FitEnlargeGrowsToThePage", Settings(1, 100, 1, 1, true), QRect(0, 0, 1440, 936), kLetterLandscape, 1, 1,
     2, 1000},
    {"FitTwoByTwo", Settings(1, 100, 2, 2), QRect(0, 0, 57600, 18720), kLetterLandscape, 2, 2, 2, 50},
    {"FitWithinItsPagesTakesNoMore", Settings(1, 100, 4, 4), QRect(0, 0, 20000, 5000), kLetterLandscape, 2, 1,
     2, 100},
    {"PaginateIsOnePage", Settings(2), QRect(0, 0, 90000, 90000), kLetterLandscape, 1, 1, 3, 100},
    {"EmptyChartFitsWithoutDividing", Settings(1), QRect(), kLetterLandscape, 1, 1, 1, 100},
    {"EmptyChartInScaleModeIsOnePage", Settings(0, 40), QRect(), kLetterLandscape, 1, 1, 2, 40},
    {"ZeroPageNeverLoops", Settings(0), QRect(0, 0, 30000, 12000), SPageDevice{QSize(0, 0), 96, 96}, 1, 1, 0,
     100},
    {"ScaleZeroCountsAsOnePercent", Settings(0, 0), QRect(0, 0, 30000, 12000), kLetterLandscape, 1, 1, 2, 1},
    {"ScaleAboveOneHundredIsOneHundred", Settings(0, 250), QRect(0, 0, 30000, 12000), kLetterLandscape, 3, 2,
     0, 100},
    {"FitZeroPagesCountsAsOne", Settings(1, 100, 0, 0), QRect(0, 0, 28800, 9360), kLetterLandscape, 1, 1, 1,
     50},
};

class Pagination : public testing::TestWithParam<PaginationCase>
{
};

TEST_P(Pagination, CountsPagesAtTheEffectiveScale)
{
    const PaginationCase& c = GetParam();
    CPageInfo info = MakePageInfo(c.settings, c.chart);
    SPrintInfo job;
    info.GetStatusText(c.device, job);
    // GetStatusText has done the pagination as well as filling in the job, so these getters are
    // read after it.
    EXPECT_EQ(info.GetPagesAcross(), c.across);
    EXPECT_EQ(info.GetPagesDown(), c.down);
    EXPECT_EQ(info.GetState(), c.state);
    EXPECT_EQ(info.GetEffectiveScale(), c.scale);
    EXPECT_EQ(job.minPage, 1);
    // Job pages are numbered from 1, so the last number is also the page count. It stays at least
    // 1 even for an empty chart or a page of no size.
    EXPECT_EQ(job.maxPage, c.across * c.down);
    EXPECT_GE(job.maxPage, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, Pagination, testing::ValuesIn(kPaginationCases),
                         [](const testing::TestParamInfo<PaginationCase>& info) { return info.param.name; });

struct RowColCase
{
    const char* name;
    bool byColumn;
    // `page`, `row` and `column` count from 0 here, unlike the page number PrintPage takes.
    int across, down, page, row, column;
};

// With 3 across and 2 down, page 5 is row 1, column 2 in both orders: 1 * 3 + 2 going across, 2 *
// 2 + 1 going down. Page 2 tells them apart: the end of the first row going across, the top of the
// second column going down.
const RowColCase kRowColCases[] = {
    {"AcrossThenDown", false, 3, 2, 5, 1, 2},
    {"AcrossFirstPage", false, 3, 2, 0, 0, 0},
    {"AcrossEndOfFirstRow", false, 3, 2, 2, 0, 2},
    {"DownThenAcross", true, 3, 2, 5, 1, 2},
    {"DownSecondPageIsBelowTheFirst", true, 3, 2, 1, 1, 0},
    {"DownThirdPageStartsTheNextColumn", true, 3, 2, 2, 0, 1},
};

class RowCol : public testing::TestWithParam<RowColCase>
{
};

TEST_P(RowCol, PagesAndCellsConvertBothWays)
{
    const RowColCase& c = GetParam();
    SPageSettings settings = Settings(0);
    settings.byColumn = c.byColumn;
    // A chart of exactly across x down pages at full size.
    CPageInfo info = MakePageInfo(settings, QRect(0, 0, 14400 * c.across, 9360 * c.down));
    SPrintInfo job;
    info.GetStatusText(kLetterLandscape, job);
    // A chart that fills its pages exactly must not spill onto another one; the conversions below
    // depend on these counts.
    ASSERT_EQ(info.GetPagesAcross(), c.across);
    ASSERT_EQ(info.GetPagesDown(), c.down);
    // Neither value is a valid index, so an output that PageToRowCol leaves unset fails the test.
    int row = -1;
    int column = -1;
    info.PageToRowCol(c.page, row, column);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(info.RowColToPage(row, column), c.page);
}

INSTANTIATE_TEST_SUITE_P(Cases, RowCol, testing::ValuesIn(kRowColCases),
                         [](const testing::TestParamInfo<RowColCase>& info) { return info.param.name; });

// Reads the attributes of the first element into a page setup.
class PrintInfoReader : public CXmlHandler
{
public:
    explicit PrintInfoReader(CPageInfo& info) : m_info(info) {}
    // The settings are attributes of the element itself, so they are read while the reader stands
    // on its start tag.
    void OnStartElement(CXmlReader& reader, QStringView name) override
    {
        if (name == u"printInfo")
            m_info.ReadXml(reader);
    }

private:
    CPageInfo& m_info;
};

// WriteXml adds attributes, so it has to run between StartElement and CloseStartTag. The flush
// comes before the bytes are taken, so that none are still held back in the writer.
QByteArray WritePrintInfo(CPageInfo& info)
{
    CMemoryXmlWriter memory;
    memory.Writer().StartElement(u"printInfo");
    info.WriteXml(memory.Writer());
    memory.Writer().CloseStartTag(true);
    memory.Writer().Flush();
    return memory.TakeBytes();
}

bool ReadPrintInfo(const QByteArray& xml, CPageInfo& info)
{
    CXmlReader reader;
    PrintInfoReader handler(info);
    return reader.Parse(xml, handler);
}

TEST(PrintInfo, RoundTripsEverySetting)
{
    CPageInfo written;
    SPageSettings& s = written.Settings();
    s.mode = SPageSettings::Fit;
    s.pagesWide = 3;
    s.pagesHigh = 2;
    s.scale = 75;
    s.enlarge = true;
    s.marginLeft = 1440;
    s.marginTop = 360;
    s.marginRight = 100;
    s.marginBottom = 0;
    s.orient = SPageSettings::Portrait;
    s.bw = true;
    s.adjustPageBreaks = true;
    s.byColumn = true;
    const QByteArray xml = WritePrintInfo(written);
    // The text is checked as well, because a round trip alone would still pass if writer and
    // reader changed their format together. 1440 units are one inch, hence 72pt.
    EXPECT_TRUE(xml.contains("mode=\"fit\"")) << xml.constData();
    EXPECT_TRUE(xml.contains("orient=\"portrait\"")) << xml.constData();
    EXPECT_TRUE(xml.contains("scale=\"75%\"")) << xml.constData();
    EXPECT_TRUE(xml.contains("marginLeft=\"72pt\"")) << xml.constData();
    CPageInfo read;
    ASSERT_TRUE(ReadPrintInfo(xml, read));
    EXPECT_EQ(read.Settings(), s);
}

struct PrintInfoReadCase
{
    const char* name;
    const char* xml;
    SPageSettings expected;
};

// Starts from the defaults and changes only what a case names, so a case doesn't repeat the other
// settings. Lambdas passed here can't capture, as they must convert to a plain function pointer.
SPageSettings With(void (*change)(SPageSettings&))
{
    SPageSettings s;
    change(s);
    return s;
}

const PrintInfoReadCase kPrintInfoReadCases[] = {
    {"ScaleAboveOneHundredReadsAsOneHundred", R"(<printInfo scale="150%"/>)", SPageSettings()},
    {"ScaleOfZeroReadsAsOne", R"(<printInfo scale="0%"/>)", With([](SPageSettings& s) { s.scale = 1; })},
    {"UnknownWordsKeepTheDefaults", R"(<printInfo mode="poster" orient="sideways"/>)", SPageSettings()},
    {"MissingAttributesAreDefaults", R"(<printInfo/>)", SPageSettings()},
    {"PagesBelowOneKeepTheDefault", R"(<printInfo pagesWide="0" pagesHigh="-3"/>)", SPageSettings()},
    {"MarginsInAnyUnit", R"(<printInfo marginTop="1in" marginLeft="2.54cm" mode="paginate"/>)",
     With([](SPageSettings& s) {
         s.marginTop = 1440;
         s.marginLeft = 1440;
         s.mode = SPageSettings::Paginate;
     })},
};

class PrintInfoRead : public testing::TestWithParam<PrintInfoReadCase>
{
};

TEST_P(PrintInfoRead, ResetsThenReads)
{
    const PrintInfoReadCase& c = GetParam();
    CPageInfo info;
    info.Settings() = Settings(1, 33, 4, 5, true); // reading starts from the defaults
    ASSERT_TRUE(ReadPrintInfo(c.xml, info));
    EXPECT_EQ(info.Settings(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintInfoRead, testing::ValuesIn(kPrintInfoReadCases),
                         [](const testing::TestParamInfo<PrintInfoReadCase>& info) {
                             return info.param.name;
                         });

TEST(PrintInfo, PreviewDescribesThePagination)
{
    // Three pages across hold 43200 of 86400 units, so the scale is 50%; the height alone would
    // have allowed 100%. Both rows still count, giving 6 pages.
    CPageInfo info = MakePageInfo(Settings(1, 100, 3, 2), QRect(0, 0, 86400, 18720));
    SPrintInfo job;
    job.preview = true;
    info.GetStatusText(kLetterLandscape, job);
    // The text is a format for later use: the total is already filled in, but the page numbers
    // stay as %u and the percent sign stays doubled. The first line is for one page, the second
    // for a pair.
    EXPECT_EQ(job.description,
              QStringLiteral("Fit - Page: %u of 6  Size: 2 rows by 3 columns  Scale: 50%%\n"
                             "Fit - Page: %u-%u of 6  Size: 2 rows by 3 columns  Scale: 50%%\n"));
    EXPECT_EQ(job.shownPages, 2);

    CPageInfo single = MakePageInfo(Settings(2), QRect(0, 0, 100, 100));
    SPrintInfo one;
    one.preview = true;
    single.GetStatusText(kLetterLandscape, one);
    // A job of one page has no second page to show beside it.
    EXPECT_EQ(one.shownPages, 1);
    EXPECT_EQ(one.description, QStringLiteral("Paginate - Page: %u of 1\nPaginate - Page: %u-%u of 1\n"));
}

// Records what each page asks to be drawn and where it lands on the device.
class RecordingPageInfo : public CPageInfo
{
public:
    struct Drawn
    {
        QRect source;
        QRect device;
    };
    std::vector<Drawn> charts;
    std::vector<QPoint> decorationOffsets;

protected:
    void DrawChart(QPainter& painter, const QRect& source, bool) override
    {
        // The device rectangle comes from the painter's world transform alone, so a page placed
        // through the painter's window or viewport would be recorded wrongly.
        charts.push_back({source, painter.worldTransform().mapRect(source)});
    }
    void DrawDecorations(QPainter&, const QRect&, const QPoint& offset, bool) override
    {
        decorationOffsets.push_back(offset);
    }
};

TEST(PagePrinter, EachPageShowsItsPartOfTheChart)
{
    RecordingPageInfo info;
    info.SetLogicalPixels(1440);
    info.SetChartRect(QRect(0, 0, 30000, 12000));
    info.SetPlacement(1, 1);
    SPrintInfo job;
    info.GetStatusText(kLetterLandscape, job);
    ASSERT_EQ(job.maxPage, 6);
    // The image is declared before the painter so that it outlives it. The same painter serves all
    // the pages below, so a transform left over from one must not shift the next.
    QImage page(kLetterLandscape.printable, QImage::Format_RGB32);
    QPainter painter(&page);
    info.PrintPage(painter, 5, false); // row 1, column 1
    ASSERT_EQ(info.charts.size(), 1u);
    // The source is a whole page even where the chart ends earlier: it reaches down to 18720
    // although the chart stops at 12000.
    EXPECT_EQ(info.charts[0].source, QRect(14400, 9360, 14400, 9360));
    EXPECT_EQ(info.charts[0].device, QRect(0, 0, 960, 624));
    EXPECT_EQ(info.decorationOffsets, std::vector<QPoint>{QPoint(-14400, -9360)});

    // One page fitted: the whole chart, shrunk evenly and centred.
    RecordingPageInfo fit;
    fit.Settings().mode = SPageSettings::Fit;
    fit.SetLogicalPixels(1440);
    fit.SetChartRect(QRect(1000, 1000, 28800, 4680));
    fit.GetStatusText(kLetterLandscape, job);
    fit.PrintPage(painter, 1, false);
    ASSERT_EQ(fit.charts.size(), 1u);
    EXPECT_EQ(fit.charts[0].source, QRect(1000, 1000, 28800, 4680));
    // 28800 units onto 14400 is 50%, so the height becomes 2340 units or 156 pixels, and (624 -
    // 156) / 2 leaves 234 above it.
    EXPECT_EQ(fit.charts[0].device, QRect(0, 234, 960, 156));

    // With a fixed frame (a block on every page) the chart fits the frame.
    RecordingPageInfo framed;
    framed.Settings().mode = SPageSettings::Fit;
    framed.SetLogicalPixels(1440);
    framed.SetFixedFrame(true, QRect(1440, 1440, 7200, 4680));
    framed.SetChartRect(QRect(0, 0, 28800, 4680));
    framed.GetStatusText(kLetterLandscape, job);
    EXPECT_EQ(framed.GetState(), CPageInfo::FitOnePage);
    framed.PrintPage(painter, 1, false);
    ASSERT_EQ(framed.charts.size(), 1u);
    // The frame starts at 96 pixels and measures 480 x 312. Fitting 28800 units into 7200 is 25%,
    // so the chart is 78 pixels high and lies (312 - 78) / 2 = 117 below the top of the frame.
    EXPECT_EQ(framed.charts[0].device, QRect(96, 96 + 117, 480, 78));

    // Nothing when not paginated, and nothing of the chart when there is none.
    fit.ResetPagination();
    fit.PrintPage(painter, 1, false);
    // The one entry is from the earlier print; the reset setup added none.
    EXPECT_EQ(fit.charts.size(), 1u);
    RecordingPageInfo empty;
    empty.SetLogicalPixels(1440);
    empty.GetStatusText(kLetterLandscape, job);
    empty.PrintPage(painter, 1, false);
    EXPECT_TRUE(empty.charts.empty());
    // Decorations don't depend on the chart, so an empty page still gets them.
    EXPECT_EQ(empty.decorationOffsets.size(), 1u);
}

} // namespace
