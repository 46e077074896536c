/*
 * Checks where a symbol's square lands around or inside a box, and how a table of box borders is
 * written and read by name. The border test writes a changed table, then reads the text into a
 * second one through a small handler that passes element starts to BeginBorder. The handler holds
 * a bare pointer to its table, so it must be aimed before a read.
 */
#include "styles/BoxBorderStyles.h"
#include "styles/SymbolPlacement.h"
#include "styles/tests/StyleTestSupport.h"

// Google Test finds this by argument-dependent lookup, so it must stand in SymbolRect's own
// namespace, not in the unnamed one below.
inline void PrintTo(const SymbolRect& r, std::ostream* out)
{
    *out << '{' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << '}';
}

namespace {

TEST(SymbolPlacement, SquareBesideTheBox)
{
    const SymbolRect box{100, 50, 200, 90};
    struct Case
    {
        int position;
        SymbolRect expected;
    };
    // Squares are 9 wide. Centred on the height, the top is (50 + 90) / 2 - 4 = 66; beside the
    // right edge, the left is 200 + 2 = 202. Negative positions lie inside the box, 10 apart from
    // 102 on: -3 gives 122.
    const Case cases[] = {
        {SymbolPosition::LeftTop, {90, 50, 99, 59}},      {SymbolPosition::LeftCenter, {90, 66, 99, 75}},
        {SymbolPosition::LeftBottom, {90, 82, 99, 91}},   {SymbolPosition::RightCenter, {202, 66, 211, 75}},
        {SymbolPosition::TopLeft, {100, 40, 109, 49}},    {SymbolPosition::TopCenter, {146, 40, 155, 49}},
        {SymbolPosition::TopRight, {192, 40, 201, 49}},   {SymbolPosition::BottomRight, {192, 92, 201, 101}},
        {-1, {102, 66, 111, 75}},                         {-3, {122, 66, 131, 75}},
        {99, {192, 92, 201, 101}}, // beyond the words: "bottomright"
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceSymbolRect(c.position, box), c.expected) << c.position;
    EXPECT_EQ(std::size(SymbolPosition::kWords), static_cast<std::size_t>(SymbolPosition::Count));
}

class BoxBordersTest : public StyleTest
{
};

TEST_F(BoxBordersTest, WritesByNameAndSkipsUnknownIds)
{
    CBoxBorderStyles borders;
    EXPECT_TRUE(WriteText([&](CXmlWriter& w) { borders.WriteXml(w, false); }).isEmpty());
    borders.Get(BoxStyle::CompletedSummary).SetValue(CBorderStyle::Color, 0x0000FF);
    const QString text = WriteText([&](CXmlWriter& w) { borders.WriteXml(w, false); });
    EXPECT_EQ(text, QStringLiteral("<border id=\"Completed Summary\" color=\"red\"/>"));

    CBoxBorderStyles read;
    struct Reader : CXmlHandler
    {
        CBoxBorderStyles* target;
        void Begin(CXmlReader& reader) override { target->BeginBorder(reader); }
    } handler;
    handler.target = &read;
    ASSERT_TRUE(ReadText(handler, text));
    EXPECT_TRUE(read == borders);
    for (const char* bad : {"<border id=\"completed summary\" color=\"red\"/>", "<border color=\"red\"/>",
                            "<border id=\"Flag21\" color=\"red\"/>"}) {
        CBoxBorderStyles untouched;
        handler.target = &untouched;
        ReadText(handler, QString::fromLatin1(bad));
        EXPECT_TRUE(untouched == CBoxBorderStyles()) << bad;
    }
    EXPECT_TRUE(&borders.Get(-1) == &borders.Get(0)); // a bad index never reaches past the table
    EXPECT_TRUE(&borders.Get(37) == &borders.Get(0));
}

} // namespace
