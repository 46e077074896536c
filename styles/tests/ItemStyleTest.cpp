// Item placement: differences and whole elements.
#include "styles/ItemStyle.h"

#include "StyleTestSupport.h"

namespace {

using I = CItemStyle;

// Checks how an item's placement values are written as differences and read back as whole
// elements. Each case edits an item and states the exact element expected, while this busy item
// supplies distinct starting values for the round trips. The array follows the attribute order and
// needs one entry for each index below AttrCount.
CItemStyle BusyItem()
{
    CItemStyle item;
    const int values[] = {3, 4, 0, 4, 1, 2, 3, 6, 400, 720, 90, 60, 3};
    for (int i = 0; i < I::AttrCount; ++i)
        item.SetValue(i, values[i]);
    return item;
}

class ItemStyle : public StyleTest
{
};

TEST_F(ItemStyle, Differences)
{
    // A negative stem is a percentage and a positive one a length in twentieths of a point: -25
    // gives 25%, 360 gives 18pt. Attributes come out in a fixed order, whatever order they were
    // set in.
    const std::vector<DiffCase<I>> cases = {
        {"equal to base", [](I&) {}, ""},
        {"stem percent", [](I& i) { i.SetValue(I::Stem, -25); }, R"(<item id="t" stem="25%"/>)"},
        {"stem length", [](I& i) { i.SetValue(I::Stem, 360); }, R"(<item id="t" stem="18pt"/>)"},
        {"category", [](I& i) { i.SetValue(I::PosCategory, 2); },
         R"(<item id="t" poscategory="assistant"/>)"},
        {"aligned connectors", [](I& i) { i.SetValue(I::ConnectorAlign, 1); },
         R"(<item id="t" conalign="yes"/>)"},
        {"groups and list in writing order",
         [](I& i) {
             i.SetValue(I::ListMode, LTAR::STEMLEFT);
             i.SetValue(I::HeightGroup, 3);
             i.SetValue(I::ChildAlign, LTAM::INDEPENDENT);
         },
         R"(<item id="t" htgrp="3" calign="independent" listmode="stemleft"/>)"},
    };
    CheckDifferences(cases, BusyItem(), u"t");
    CheckWholeRoundTrip(BusyItem());
}

TEST_F(ItemStyle, WithoutBaseWritesEveryValue)
{
    // Without a base even -1 groups and zero lengths are written.
    EXPECT_EQ(
        WriteStyle<I>(CItemStyle(), nullptr),
        R"(<item htgrp="-1" wdgrp="-1" poscategory="normal" conin="center" conout="center" palign="center" )"
        R"(calign="box_nearest" stem="50%" drop="18pt" before="9pt" adjust="0pt" conalign="no" listmode="none"/>)");
}

TEST_F(ItemStyle, WordsCompareExactly)
{
    CItemStyle item;
    // Case matters: the first two words match no value and leave the new item's defaults, while
    // the exact edge2 is taken.
    ASSERT_TRUE(ReadText(item, R"(<item listmode="StemLeft" palign="Stretch" conin="edge2"/>)"));
    EXPECT_EQ(item.Value(I::ListMode), LTAR::ACROSS);
    EXPECT_EQ(item.Value(I::ParentAlign), LTSA::CENTRE);
    EXPECT_EQ(item.Value(I::ConnectorIn), LTCP::EDGE2);
}

TEST_F(ItemStyle, CopyKeepsTheChartsBoxKind)
{
    CItemStyle item;
    item.CopyFrom(BusyItem());
    EXPECT_TRUE(item.IsEqual(BusyItem()));
    EXPECT_EQ(item.GetChartExtra(), 0);
}

} // namespace
