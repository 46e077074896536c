/*
 * Checks how a chart is spread over pages, first as plain arithmetic on one axis and then through
 * the chart's messages. The chart tests build a root with a row of children, lay it out without
 * pages, then set a page layout and compare the new rectangles with the unpaged ones. Expected
 * sizes come from the same axis class that the arithmetic test pins down with fixed numbers.
 */
#include "ChartFixture.h"

#include "lumtree/PageGrid.h"
#include "lumtree/PagePlacement.h"

namespace {

class PageGrid : public ChartFixture
{
public:
    std::vector<LumTreeHandle> boxes;

    // The root is always boxes[0], with its children after it. Handles are appended and never
    // cleared, so call this once per test.
    void Build(int count)
    {
        LumTreeHandle root = Insert(0, QStringLiteral("Project summary"));
        boxes.push_back(root);
        for (int i = 0; i < count; ++i)
            boxes.push_back(Insert(root, QStringLiteral("Task number %1").arg(i)));
    }

    // Pages are square here, one number serving both width and height. The recalculation at the
    // end makes rectangles read afterwards reflect the new layout.
    void SetPages(int first, int page, int last, int adjust, int hPlace = 1, int vPlace = 1)
    {
        LumTreePageLayout layout;
        layout.mask = LTPL::GEOMETRY;
        layout.firstWidth = layout.firstHeight = first;
        layout.pageWidth = layout.pageHeight = page;
        layout.lastWidth = layout.lastHeight = last;
        layout.hPlacement = hPlace;
        layout.vPlacement = vPlace;
        layout.adjust = adjust;
        layout.lineSetting = 0;
        SendRecord(LTM_SETPAGELAYOUT, layout);
        Recalc();
    }

    // Boxes whose extent crosses x = first + k × page.
    int CrossingBoxes(int first, int page)
    {
        // Counts crossings, not boxes: with breaks at 2000, 5000 and 8000, a box from 4000 to 9000
        // adds two. One that only touches a break, say from 4000 to 5000, adds none. The page size
        // must be above zero or the inner loop would not end.
        int crossing = 0;
        for (LumTreeHandle h : boxes) {
            LumTreeRect r = Part(h, LTPART::EXTENT);
            for (int x = first; x < r.right; x += page)
                if (r.left < x && x < r.right)
                    ++crossing;
        }
        return crossing;
    }
};

TEST(PageAxis, PlacementCodesOfferNearFarAndCentredForAnyOther)
{
    const struct
    {
        const char* name;
        int code, offset;
    } cases[] = {
        {"near", 1, 0},
        {"far", 2, 60},
        {"centred", 0, 30},
        {"unknown code", 7, 30},
        {"negative code", -1, 30},
    };
    // A room of 100 around a content of 40 leaves 60 over: nothing of it goes in front for near,
    // all of it for far, half for the rest.
    for (const auto& c : cases)
        EXPECT_EQ(PlacedOffset(c.code, 100, 40), c.offset) << c.name;
}

TEST(PageAxis, RoomOfPagesAndBreaks)
{
    CLtPageAxis axis{2000, 3000, 2500};
    // Two pages hold first + last = 4500 and each further one adds 3000; the same rule run
    // backwards gives 4500 - 3000 = 1500 for a single page.
    EXPECT_EQ(axis.Capacity(1), 1500); // first + last - page
    EXPECT_EQ(axis.Capacity(2), 4500);
    EXPECT_EQ(axis.Capacity(3), 7500);
    // 4600 is just over the 4500 that two pages hold.
    EXPECT_EQ(axis.PagesFor(4600), 3);
    EXPECT_EQ(axis.Breaks(3), (std::vector<int>{2000, 5000}));
}

TEST_F(PageGrid, ChartFillsItsPagesAndAdjustmentClearsBreaks)
{
    Build(8);
    Recalc();
    LumTreeRect plain;
    SendRecord(LTM_GETCHARTRECT, plain);

    SetPages(2000, 3000, 2500, 0);
    LumTreeRect paged;
    SendRecord(LTM_GETCHARTRECT, paged);
    CLtPageAxis axis{2000, 3000, 2500};
    EXPECT_EQ(paged.right, axis.Capacity(axis.PagesFor(plain.right)));
    // Some box has to cross a break here, or the zero expected after the adjustment would prove
    // nothing.
    EXPECT_GT(CrossingBoxes(2000, 3000), 0);

    SetPages(2000, 3000, 2500, 1);
    EXPECT_EQ(CrossingBoxes(2000, 3000), 0);
    LumTreeRect adjusted;
    SendRecord(LTM_GETCHARTRECT, adjusted);
    // Boxes are moved clear of the breaks, which may push the chart onto more pages but not fewer.
    EXPECT_GE(adjusted.right, paged.right);

    SetPages(0, 0, 0, 1); // all zero: no page grid
    LumTreeRect none;
    SendRecord(LTM_GETCHARTRECT, none);
    EXPECT_EQ(none.right, plain.right);
    EXPECT_EQ(none.bottom, plain.bottom);
}

TEST_F(PageGrid, PlacementOfASmallChart)
{
    Build(1);
    Recalc();
    LumTreeRect plain;
    SendRecord(LTM_GETCHARTRECT, plain);
    int width = plain.right;
    // The horizontal span of all boxes together; top and bottom stay those of the root and mean
    // nothing here.
    auto span = [&] {
        LumTreeRect all = Part(boxes[0], LTPART::EXTENT);
        for (LumTreeHandle h : boxes) {
            LumTreeRect r = Part(h, LTPART::EXTENT);
            all.left = std::min(all.left, r.left);
            all.right = std::max(all.right, r.right);
        }
        return all;
    };
    // Far wider than this two-box chart, so it fits on one page with room left to place it in.
    const int page = 20000;
    SetPages(page, page, page, 0, 1, 1);
    EXPECT_EQ(span().left, 0);
    SetPages(page, page, page, 0, 2, 1);
    EXPECT_EQ(span().right, page);
    LumTreeRect chartRect;
    SendRecord(LTM_GETCHARTRECT, chartRect);
    EXPECT_EQ(chartRect.right, page);
    SetPages(page, page, page, 0, 0, 0);
    EXPECT_EQ(span().left, (page - width) / 2);
}

TEST_F(PageGrid, LayoutRecordRoundTripsAndPageImageStandsAlone)
{
    // The geometry fields mostly hold different numbers, so a mix-up between two of them would
    // show in the values read back.
    LumTreePageLayout set;
    set.mask = LTPL::GEOMETRY;
    set.firstWidth = 1;
    set.firstHeight = 2;
    set.pageWidth = 3;
    set.pageHeight = 4;
    set.lastWidth = 5;
    set.lastHeight = 6;
    set.hPlacement = 2;
    set.vPlacement = 1;
    set.adjust = 1;
    set.pageImage = 1; // ignored with mask 3
    set.breakColor = 0xC0C0C0;
    set.lineSetting = 5;
    set.lastValue = 9;
    SendRecord(LTM_SETPAGELAYOUT, set);
    LumTreePageLayout image;
    image.mask = LTPL::PAGEIMAGE;
    image.pageImage = 1;
    image.pageWidth = 777; // ignored with mask 4
    SendRecord(LTM_SETPAGELAYOUT, image);

    LumTreePageLayout got;
    got.mask = LTPL::GEOMETRY;
    got.pageImage = -5;
    ASSERT_EQ(SendRecord(LTM_GETPAGELAYOUT, got), 1);
    EXPECT_EQ(got.firstWidth, 1);
    // Still 3: the 777 sent along with the page image did not get through.
    EXPECT_EQ(got.pageWidth, 3);
    EXPECT_EQ(got.lastHeight, 6);
    EXPECT_EQ(got.hPlacement, 2);
    EXPECT_EQ(got.adjust, 1);
    EXPECT_EQ(got.breakColor, 0xC0C0C0);
    EXPECT_EQ(got.lastValue, 9);
    EXPECT_EQ(got.pageImage, -5); // the get leaves +40 alone
}

} // namespace
