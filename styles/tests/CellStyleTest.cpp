// Cells: written against the class defaults, read from the defaults, and
// resolved against a view's field set and font set.
#include "styles/CellStyle.h"

#include "styles/FieldSet.h"
#include "styles/FontSet.h"

#include "model/format/Colors.h"

#include "StyleTestSupport.h"

namespace {

using S = CCellStyle;

// Spans and stretch are passed in beside the cell because they are arguments of WriteXml, not
// values set on the cell.
QString WriteCell(const CCellStyle& cell, int rowspan, int colspan, int stretch, bool all)
{
    return WriteText([&](CXmlWriter& writer) { cell.WriteXml(writer, rowspan, colspan, stretch, all); });
}

// A cell with many values away from the defaults, for the round trip and as a dirty start for
// reading.
CCellStyle BusyCell()
{
    CCellStyle cell;
    cell.SetValue(S::Field, 29);
    cell.SetValue(S::Format, 3);
    cell.SetType(LtCellType::WrappedText);
    cell.SetHAlign(LtAlign::Start);
    cell.SetVAlign(LtAlign::End);
    cell.Font().Set(QStringLiteral("Times New Roman"), -12, 0x13);
    cell.SetValue(S::Color, 0xFF);
    cell.SetValue(S::BkColor, 0xFFFFFF);
    cell.SetLabel(QStringLiteral("Dur: "));
    cell.SetValue(S::LabelAfter, 1);
    for (const LtSide side : kLtSides) {
        // n differs from side to side, so padding or edge values that land on the wrong side make
        // the cells unequal. SetEdge takes style, width and colour in that order; 20 * n twips is
        // n points.
        const int n = static_cast<int>(SideIndex(side));
        cell.SetValue(S::PadOf(side), 40 + n);
        cell.SetEdge(side, n, 20 * n, 0x10 * n);
    }
    cell.SetValue(S::BarField, 32);
    cell.SetValue(S::BarColor, 0xFF00);
    cell.SetBarEdge(LtBarEdge::Bottom);
    cell.SetValue(S::CharLen, 12);
    return cell;
}

class CellStyle : public StyleTest
{
};

// Cells are compared with the class defaults, so a default cell is an empty element. In the font
// case only size and bold appear: Arial is the default name, and -10 is written as 10pt.
TEST_F(CellStyle, WritesAgainstTheDefaults)
{
    const struct
    {
        const char* name;
        std::function<void(S&)> change;
        // A span of 1 is left out, and so is a stretch of 0 or -1 here, while 1 is written as yes.
        int rowspan, colspan, stretch;
        QString expected;
    } cases[] = {
        {"default", [](S&) {}, 1, 1, -1, "<cell/>"},
        {"field", [](S& c) { c.SetValue(S::Field, 29); }, 1, 1, -1, R"(<cell field="Duration"/>)"},
        {"spans and stretch", [](S&) {}, 2, 3, 1, R"(<cell rowspan="2" colspan="3" stretch="yes"/>)"},
        {"stretch 0 written only with all", [](S&) {}, 1, 1, 0, "<cell/>"},
        {"font", [](S& c) { c.Font().Set(QStringLiteral("Arial"), -10, 1); }, 1, 1, -1,
         R"(<cell font-size="10pt" bold="yes"/>)"},
        {"label between colours and padding",
         [](S& c) {
             // The calls run label, padding, colour, but the text runs colour, label, padding. A
             // padding of 0 is written because the default is not 0.
             c.SetLabel(QStringLiteral("Start "));
             c.SetValue(S::PadLeft, 0);
             c.SetValue(S::BkColor, 0xFFFF);
         },
         1, 1, -1, R"(<cell bkcolor="yellow" label="Start " left_p="0pt"/>)"},
        {"edge", [](S& c) { c.SetEdge(LtSide::Right, 0, 20, 0xFF); }, 1, 1, -1,
         R"(<cell right_w="1pt" right_s="solid" right_c="red"/>)"},
        {"bar and length last",
         [](S& c) {
             c.SetValue(S::CharLen, 8);
             c.SetValue(S::BarField, 32);
         },
         1, 1, -1, R"(<cell barfield="% Complete" charlen="8"/>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCellStyle cell;
        c.change(cell);
        EXPECT_EQ(WriteCell(cell, c.rowspan, c.colspan, c.stretch, false), c.expected);
    }
}

TEST_F(CellStyle, WholeCellRoundTrip)
{
    const QString text = WriteCell(BusyCell(), 1, 1, -1, true);
    for (const char* name : {"field", "format", "font-name", "orient", "label", "lafter", "bottom_c",
                             "baredge", "rowspan", "colspan", "charlen"})
        EXPECT_TRUE(text.contains(QLatin1StringView(name) + u'=')) << name;
    // A stretch of -1 stays out even when everything is asked for.
    EXPECT_FALSE(text.contains(u"stretch"));
    CCellStyle read;
    ASSERT_TRUE(ReadText(read, text));
    EXPECT_TRUE(read.IsEqual(BusyCell())) << text.toStdString();
}

// Reading first returns the cell to its defaults, so attributes missing from the text do not keep
// their old values. Start is field 35.
TEST_F(CellStyle, ReadingStartsFromTheDefaults)
{
    CCellStyle cell = BusyCell();
    ASSERT_TRUE(ReadText(cell, R"(<cell field="Start"/>)"));
    CCellStyle expected;
    expected.SetValue(S::Field, 35);
    EXPECT_TRUE(cell.IsEqual(expected));
    EXPECT_EQ(cell.Value(S::Color), 0); // black, not the red it had
}

// Text indexes are handed out in the order of first use, and an equal pair of field and label
// shares one. a and b get 0, c gets 1 because of its label, and bar gets 2 for its text and 3 for
// its bar.
TEST_F(CellStyle, ResolvesAgainstTheViewsSets)
{
    CFieldSet fields;
    CFontSet fonts;
    CCellStyle a, b, c, special, bar;
    for (CCellStyle* cell : {&a, &b, &c})
        cell->SetValue(S::Field, 29);
    c.SetLabel(QStringLiteral("Dur "));
    special.SetValue(S::Field, 238);
    bar.SetValue(S::BarField, 32);
    bar.Font().Set(QStringLiteral("Arial"), -8, 1);

    for (CCellStyle* cell : {&a, &b, &c, &special, &bar}) {
        cell->ResolveFields(fields, true);
        cell->ResolveFont(fonts);
    }
    EXPECT_EQ(a.GetTextIndex(), 0);
    EXPECT_EQ(b.GetTextIndex(), 0);
    EXPECT_EQ(c.GetTextIndex(), 1);
    EXPECT_EQ(special.GetTextIndex(), -1);
    EXPECT_EQ(bar.GetTextIndex(), 2); // field 233, the default
    EXPECT_EQ(bar.GetBarIndex(), 3);
    EXPECT_EQ(fields.GetFieldNumber(3), 32);
    EXPECT_EQ(a.GetBarIndex(), -1);
    EXPECT_EQ(a.GetFontIndex(), 0);
    EXPECT_EQ(bar.GetFontIndex(), 1);
    // Four cells share the default font, and the bold 8 point font of bar is the second.
    EXPECT_EQ(fonts.GetCount(), 2);

    // Field 238 was left at -1 while the flag was true; with false it gets the next free index, 4.
    special.ResolveFields(fields, false);
    EXPECT_EQ(special.GetTextIndex(), 4);

    // The list is added to, not replaced: 35 stays in front, 29 enters once although a and b both
    // use it, and 238 is left out even though special now has an index.
    std::vector<int> used{35};
    for (const CCellStyle* cell : {&a, &b, &special, &bar})
        cell->CollectUsedFields(used);
    EXPECT_EQ(used, (std::vector<int>{35, 29, 233, 32}));

    CCellStyle copy;
    copy.CopyFrom(bar);
    EXPECT_EQ(copy.GetBarIndex(), 3); // derived indexes are copied too
}

} // namespace
