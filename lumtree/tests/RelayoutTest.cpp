// A box whose new text changes its size is laid out again around itself
// only; whatever it redoes must come out as a whole layout would. Random
// charts (every arrangement, alignment, offset, orientation, connector path,
// shadow and size group, with and without pages) take random renames, and
// after each the chart is compared, box by box, path by path and page break
// by page break, with the same chart laid out whole.

#include "ChartFixture.h"

#include <QRect>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Relayout = ChartFixture;

QString RelayoutText(std::mt19937& random)
{
    // Lengths from one letter to two lines, so that boxes grow and shrink both ways.
    static const QString kWords[] = {
        QStringLiteral("a"),    QStringLiteral("Design"),
        QStringLiteral("W"),    QStringLiteral("Review of the plan"),
        QStringLiteral("x\ny"), QStringLiteral("A far longer name for this task\nand a second line")};
    return kWords[random() % std::size(kWords)] + QString::number(random() % 3);
}

void RelayoutSetText(ChartFixture& f, LumTreeHandle item, const QString& text)
{
    QString copy = text;
    LumTreeItem record;
    record.item = item;
    record.mask = LTIF::TEXT;
    record.text = &copy;
    f.SendRecord(LTM_SETITEM, record);
}

// Every box placed at random under the earlier ones, each with its own
// arrangement and offsets; some parents collapsed, some shadows to the top
// left (so that the chart's origin moves with the boxes).
std::vector<LumTreeHandle> BuildRandomChart(ChartFixture& f, std::mt19937& random, int boxes, bool groups)
{
    LumTreeChartAttrs attrs;
    attrs.hSpacing = static_cast<int>(random() % 400);
    attrs.vSpacing = static_cast<int>(random() % 400);
    f.SetAttr(LTCA::SPACING, attrs);
    f.Send(LTM_SETORIENTATION, static_cast<LtWParam>(random() % 4));
    std::vector<LumTreeHandle> items;
    for (int i = 0; i < boxes; ++i) {
        const LumTreeHandle parent = items.empty() || random() % 8 == 0 ? 0 : items[random() % items.size()];
        const LumTreeHandle item = f.Insert(parent, RelayoutText(random), i);
        items.push_back(item);
        LumTreeItem record;
        record.item = item;
        record.mask = LTIF::ARRANGEMENT | LTIF::COLLATE | LTIF::SUMMARYALIGN | LTIF::ALIGNMODE | LTIF::STEM |
                      LTIF::DROP | LTIF::SIBLINGOFFSET | LTIF::LEVELOFFSET | LTIF::CONNECTORIN |
                      LTIF::CONNECTOROUT | LTIF::CONNECTORALIGN | LTIF::HEIGHTGROUP | LTIF::WIDTHGROUP;
        record.arrangement = random() % 3 == 0 ? static_cast<int>(random() % 4) : 0;
        record.collate = static_cast<int>(random() % 4 == 0);
        record.summaryAlign = static_cast<int>(random() % 4);
        record.alignMode = static_cast<int>(random() % 7);
        record.stem =
            random() % 2 == 0 ? -static_cast<int>(random() % 100) : static_cast<int>(random() % 500);
        record.drop = static_cast<int>(random() % 500);
        record.siblingOffset = static_cast<int>(random() % 400);
        record.levelOffset = static_cast<int>(random() % 600) - 100;
        record.connectorIn = static_cast<int>(random() % 5);
        record.connectorOut = static_cast<int>(random() % 5);
        record.connectorAlign = static_cast<int>(random() % 2);
        record.heightGroup = groups && random() % 4 == 0 ? 0 : -1;
        record.widthGroup = groups && random() % 4 == 0 ? 1 : -1;
        f.SendRecord(LTM_SETITEM, record);
        LumTreeConnector connector;
        connector.mask = LTCF::PATH;
        connector.path = static_cast<LtConnectorPath>(random() % 5);
        f.SendRecord(LTM_SETITEMCONNECTOR, connector, static_cast<LtWParam>(item));
        if (random() % 6 == 0) {
            LumTreeBoxFormat format;
            format.mask = LTBF::SHADOWDEPTH | LTBF::SHADOWDIR | LTBF::WIDTH;
            format.shadowDepth = static_cast<int>(random() % 200);
            format.shadowDir = static_cast<LtShadowDirection>(random() % 5);
            format.width = static_cast<int>(random() % 60);
            f.SendRecord(LTM_SETITEMFORMAT, format, static_cast<LtWParam>(item));
        }
    }
    for (int i = 0; i < boxes / 10; ++i)
        f.Send(LTM_OUTLINE, LTOL::COLLAPSE, static_cast<LtLParam>(items[random() % items.size()]));
    return items;
}

// The whole layout as text, so that a difference names where it lies.
std::string DescribeLayout(CLtChart& chart)
{
    const CLtChartLayout& layout = chart.Layout();
    std::ostringstream out;
    const auto rect = [&out](const char* what, const QRect& r) {
        out << what << ' ' << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height() << '\n';
    };
    rect("chart", layout.chartRect);
    out << "page breaks";
    for (const int x : layout.pageBreaksX)
        out << ' ' << x;
    out << " |";
    for (const int y : layout.pageBreaksY)
        out << ' ' << y;
    out << '\n';
    for (const int s : layout.shownSlots) {
        const size_t i = static_cast<size_t>(s);
        out << "box " << s << " list " << layout.listKind[i] << " stem " << layout.stemOffset[i] << '\n';
        rect(" body", layout.body[i]);
        rect(" extent", layout.extent[i]);
        rect(" shape", QRect(0, 0, layout.shapes[i].width, layout.shapes[i].height));
        const CLtBoxShape& natural = layout.Natural(s);
        rect(" natural", QRect(0, 0, natural.width, natural.height));
    }
    for (const CLtConnectorPath& c : layout.connectors) {
        out << "path " << c.parent << '>' << c.child << ' ' << c.outEnd << ' ' << c.commonEnd << ' '
            << c.firstOfParent;
        for (const QPoint& p : c.points)
            out << ' ' << p.x() << ',' << p.y();
        out << '\n';
        rect(" bounds", c.bounds);
    }
    // What the box index finds in a few windows.
    std::vector<int> boxes, connectors, lines;
    const QRect whole = layout.chartRect;
    for (const QRect& window :
         {whole, QRect(whole.topLeft(), whole.size() / 3), QRect(whole.center(), whole.size() / 4)}) {
        chart.Visible(window, boxes, connectors, lines);
        out << "window";
        for (const int b : boxes)
            out << ' ' << b;
        out << " |";
        for (const int c : connectors)
            out << ' ' << c;
        out << '\n';
    }
    return out.str();
}

// The first line where two descriptions differ, with both versions; empty when they agree.
std::string FirstLayoutDifference(const std::string& partial, const std::string& whole)
{
    std::istringstream a(partial), b(whole);
    std::string lineA, lineB;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB)
            return {};
        if (!moreA || !moreB || lineA != lineB) {
            std::ostringstream out;
            out << "line " << line << ": laid out again \"" << (moreA ? lineA : "(end)") << "\", whole \""
                << (moreB ? lineB : "(end)") << '"';
            return out.str();
        }
    }
}

// Pages a few boxes wide and high, the chart placed on them or its boxes
// moved off their breaks.
void RelayoutSetPages(ChartFixture& f, std::mt19937& random)
{
    LumTreePageLayout page;
    page.mask = LTPL::GEOMETRY;
    page.pageWidth = 2500 + static_cast<int>(random() % 6000);
    page.pageHeight = 2500 + static_cast<int>(random() % 6000);
    page.firstWidth = page.pageWidth - static_cast<int>(random() % 1000);
    page.firstHeight = page.pageHeight - static_cast<int>(random() % 1000);
    page.lastWidth = page.pageWidth - static_cast<int>(random() % 1000);
    page.lastHeight = page.pageHeight - static_cast<int>(random() % 1000);
    page.hPlacement = static_cast<int>(random() % 3);
    page.vPlacement = static_cast<int>(random() % 3);
    page.adjust = static_cast<int>(random() % 2);
    page.lineSetting = static_cast<int>(random() % 8);
    f.SendRecord(LTM_SETPAGELAYOUT, page);
}

struct SRelayoutCase
{
    const char* name;
    unsigned firstSeed;
    unsigned seeds;
    // Which seeds' charts have size groups and pages.
    bool (*groups)(unsigned seed);
    bool (*pages)(unsigned seed);
};

void CheckRandomRenames(ChartFixture& f, const SRelayoutCase& test)
{
    for (unsigned seed = test.firstSeed; seed < test.firstSeed + test.seeds; ++seed) {
        SCOPED_TRACE(seed);
        f.Send(LTM_DELETEITEM, 0, static_cast<LtLParam>(LTI_ROOT));
        std::mt19937 random(seed);
        const std::vector<LumTreeHandle> items =
            BuildRandomChart(f, random, 12 + static_cast<int>(seed % 5) * 9, test.groups(seed));
        if (test.pages(seed))
            RelayoutSetPages(f, random);
        f.Recalc();
        f.chart.Chart().Layout();
        for (int edit = 0; edit < 12; ++edit) {
            SCOPED_TRACE(edit);
            // One to three renames before the chart is asked where things stand.
            const int renames = 1 + static_cast<int>(random() % 3);
            for (int k = 0; k < renames; ++k) {
                const LumTreeHandle item = items[random() % items.size()];
                RelayoutSetText(f, item, RelayoutText(random));
                if (random() % 2 == 0)
                    f.Send(LTM_RECALC, LTRC::POSITIONS | LTRC::ITEMANDPARENTS, static_cast<LtLParam>(item));
            }
            const std::string partial = DescribeLayout(f.chart.Chart());
            f.Send(LTM_RECALC, LTRC::POSITIONS);
            const std::string whole = DescribeLayout(f.chart.Chart());
            ASSERT_EQ(FirstLayoutDifference(partial, whole), "");
        }
    }
}

TEST_F(Relayout, RenamesLayOutAsTheWholeChartWould)
{
    // One chart in four has size groups: a rename that changes a group's
    // size reaches every box of the group, one that does not stays local.
    CheckRandomRenames(
        *this, {"trees", 1, 24, [](unsigned seed) { return seed % 4 == 0; }, [](unsigned) { return false; }});
}

TEST_F(Relayout, RenamesOnPagesAndInGrowingGroupsLayOutAsTheWholeChartWould)
{
    const SRelayoutCase cases[] = {
        // Every chart on pages, half of them moving boxes off the breaks.
        {"pages", 101, 16, [](unsigned seed) { return seed % 3 == 0; }, [](unsigned) { return true; }},
        // Every chart with size groups, so that renames often grow or
        // shrink a group and with it boxes all over the chart.
        {"groups", 201, 12, [](unsigned) { return true; }, [](unsigned seed) { return seed % 2 == 0; }},
    };
    for (const SRelayoutCase& test : cases) {
        SCOPED_TRACE(test.name);
        CheckRandomRenames(*this, test);
    }
}

} // namespace
