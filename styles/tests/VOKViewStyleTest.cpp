/*
 * Checks a tree chart view style in three ways: its XML form, the chart it fills from a project,
 * and its legend and format commands. The XML tests write a style, read the text into a new one
 * and compare the two. The chart tests create the control, let the style build one box per task
 * from the shared document, then change the project or style, refresh, and read the boxes back
 * from the control. Boxes exist only after CreateChart, so refreshing, saving and looking up a
 * row's item come after it.
 */
#include "styles/VOKViewStyle.h"
#include "model/fields/FieldIds.h"
#include "platform/InstalledService.h"
#include "styles/tests/ChartTestSupport.h"
#include "styles/tests/StyleTestSupport.h"

#include "lumtreectrl/LumTreeCtrl.h"
#include "model/fields/BorderKey.h"
#include "model/project/ProjectData.h"
#include "model/project/TaskFieldValues.h"
#include "platform/RegistryStore.h"
#include "platform/UiServices.h"

#include <QImage>
#include <QPainter>

namespace {

// Holds the document that the style reads tasks from and that the tests use to find the box of a
// row. The project is filled by BuildProject only in tests that want the standard tasks.
class VOKViewStyleTest : public StyleTest
{
protected:

    // Always asks for the kept difference element; all decides whether attributes at their
    // defaults are written too.
    static QString Write(const CVOKViewStyle& style, bool all, QStringView name = u"V")
    {
        return WriteText([&](CXmlWriter& w) { style.WriteXml(w, name, true, all); });
    }

    void BuildProject() { BuildSmallChartProject(document.project); }

    // Declared first so that it is constructed before the document and destroyed after it.
    CScopedRegistryRoot m_registry;
    CTestChartDocument document;
};

// Changes attributes, connector, one item style, one border and one grid, so each kind of child
// element has something to lose in a round trip.
CVOKViewStyle BusyStyle()
{
    CVOKViewStyle style;
    style.ResetToDefaults(GridContent::TaskId);
    style.SetName(QStringLiteral("Busy"));
    style.SetPageLayoutName(QStringLiteral("Wide"));
    style.SetDescription(QStringLiteral("All & more"));
    style.SetProjectSummary(true);
    style.Set(CVOKViewStyle::BorderPolicy, BoxStyle::Flags);
    style.Set(CVOKViewStyle::Orientation, 2);
    style.Set(CVOKViewStyle::ProgressMarks, 1);
    style.Set(CVOKViewStyle::OutlineSymbols, 0);
    style.Set(CVOKViewStyle::HyperlinkSymbolPos, 10);
    style.Set(CVOKViewStyle::ChartField, 29);
    style.Set(CVOKViewStyle::Background, 0x00FFFF);
    style.Connector().SetValue(CConnectorStyle::Path, 2);
    style.Item(0).SetValue(CItemStyle::Before, 240);
    style.Borders().Get(BoxStyle::CompletedSummary).SetValue(CBorderStyle::Color, 0x0000FF);
    // Only grid 0, the summary boxes' grid, gets the extra row, so the two grids differ and a
    // mix-up between them would show.
    style.Grid(0).InsertRow(0, false);
    return style;
}

TEST_F(VOKViewStyleTest, WholeElementReadsBackEqual)
{
    const CVOKViewStyle busy = BusyStyle();
    for (bool all : {true, false}) {
        SCOPED_TRACE(all);
        // Written under the style's own name, as the id becomes the name of the style that reads
        // it.
        const QString text = Write(busy, all, busy.GetName());
        CVOKViewStyle read;
        ASSERT_TRUE(ReadText(read, text)) << text.toStdString();
        EXPECT_TRUE(read.IsEqual(busy)) << text.toStdString();
    }
    CVOKViewStyle copy(busy);
    EXPECT_TRUE(copy.IsEqual(busy));
    // The field list of the task boxes is checked separately, to show that a copy has it as well.
    EXPECT_EQ(copy.Fields(1).GetSize(), busy.Fields(1).GetSize());
}

TEST_F(VOKViewStyleTest, DifferencesFromTheDefaultView)
{
    CVOKViewStyle style;
    style.ResetToDefaults(GridContent::TaskName);
    // The name Write uses by default, so the style read back at the end can be equal to this one.
    style.SetName(QStringLiteral("V"));
    const QString plain = Write(style, false);
    // For a default view the id is followed directly by the first grid: grids are written even
    // when nothing was changed.
    EXPECT_TRUE(plain.startsWith(QStringLiteral("<vok_view id=\"V\"><grid id=\"summary\""))) << plain.toStdString();
    style.Set(CVOKViewStyle::Background, 0x0000FF);
    // Widths count twentieths of a point, so 40 is written as "2pt". The border element comes
    // before the grids.
    style.Borders().Get(BoxStyle::Find(u"Flag4")).SetValue(CBorderStyle::Width, 40);
    const QString changed = Write(style, false);
    EXPECT_TRUE(changed.startsWith(
        QStringLiteral("<vok_view id=\"V\" bkcolor=\"red\"><border id=\"Flag4\" width=\"2pt\"/><grid id=\"summary\"")))
        << changed.toStdString();
    CVOKViewStyle read;
    ASSERT_TRUE(ReadText(read, changed));
    EXPECT_TRUE(read.IsEqual(style));
}

// Bad values and children must neither fail the parse nor leave a trace: the result is compared
// with a style that has only what an empty element would give.
TEST_F(VOKViewStyleTest, BadChildrenAreSkipped)
{
    CVOKViewStyle read;
    // The children inside the unknown element look like ones the style knows, but the whole
    // subtree is passed over, so no item changes and no difference text is kept.
    const QString text = QStringLiteral(
        "<vok_view borderpolicy=\"Flags\" outlinesymbolpos=\"middle\" field=\"No such field\">"
        "<item id=\"bogus\" before=\"12pt\"/><item before=\"12pt\"/><border id=\"Nope\" color=\"red\"/>"
        "<border color=\"red\"/><grid id=\"other\" rows=\"3\" cols=\"3\"/>"
        "<unknown><item id=\"task\" before=\"12pt\"/><vok_diff/></unknown></vok_view>");
    ASSERT_TRUE(ReadText(read, text));
    CVOKViewStyle expected;
    // What reading sets by itself: the name for a missing id, and the default contents for both
    // grids, as the only grid in the text has an unknown id.
    expected.SetName(QStringLiteral("Unknown"));
    expected.Grid(0).Reset(GridContent::TaskName);
    expected.Grid(1).Reset(GridContent::TaskName);
    EXPECT_TRUE(read.IsEqual(expected));
    EXPECT_TRUE(read.GetBuffer().isEmpty());
    EXPECT_EQ(read.Fields(1).GetFieldNumber(0), 14); // a grid without cells shows "Name"
}

TEST_F(VOKViewStyleTest, DifferenceElementIsKeptAndWrittenBack)
{
    CVOKViewStyle read;
    ASSERT_TRUE(ReadText(read, QStringLiteral("<vok_view id=\"V\"><vok_diff><treediff id=\"7\"><border "
                                              "color=\"red\"/></treediff></vok_diff></vok_view>")));
    // The kept text ends with a line break after its closing tag.
    EXPECT_TRUE(read.GetBuffer().endsWith("</vok_diff>\n"));
    const QString text = Write(read, false);
    EXPECT_TRUE(text.contains(QStringLiteral("<treediff id=\"7\">"))) << text.toStdString();
    CVOKViewStyle again;
    ASSERT_TRUE(ReadText(again, text));
    // Reading the written text must give exactly the same bytes, so repeated saving neither adds
    // nor loses white space.
    EXPECT_EQ(again.GetBuffer(), read.GetBuffer());
}

// A task that becomes a summary takes the summary boxes' settings on a
// refresh, as a box made anew would: its box holds no difference of its own.
TEST_F(VOKViewStyleTest, ATaskThatBecomesASummaryTakesTheSummaryBoxSettings)
{
    BuildProject();
    CVOKViewStyle style;
    style.ResetToDefaults(GridContent::TaskName);
    constexpr int kSummary = 0, kTask = 1, kListed = 1;
    // Only task boxes are listed, so a box still carrying task settings can be told from one with
    // summary settings.
    style.Item(kTask).SetValue(CItemStyle::ListMode, kListed);
    CLumTreeCtrl chart;
    ASSERT_TRUE(chart.Create());
    // The chart gets the view's general settings first, then its boxes.
    style.ApplyToChart(chart);
    style.CreateChart(chart, document);
    // The handle is kept across the refresh: the refresh updates the existing box and does not
    // replace it.
    const LumTreeHandle c = ItemOfRow(document, 3);
    CItemStyle shown;
    ASSERT_TRUE(shown.ReadFromItem(c, chart));
    EXPECT_EQ(shown.Value(CItemStyle::ListMode), kListed);

    // C is at level 2 and D follows it, so raising D to level 3 makes C a summary.
    document.project.SetOutlineLevel(4, 3); // D under C
    style.RefreshAllItems(chart, document);
    // The box's type must change along with its look; both are read from the control and not from
    // the style.
    EXPECT_EQ(chart.GetItemAttr512(c), kSummary);
    ASSERT_TRUE(shown.ReadFromItem(c, chart));
    EXPECT_TRUE(shown.IsEqual(style.Item(kSummary)));
}

// Follows one chart through filling, saving without changes, formatting one box by hand,
// refreshing under two policies, and saving again.
TEST_F(VOKViewStyleTest, FillsRefreshesAndRecordsTheChart)
{
    BuildProject();
    CVOKViewStyle style;
    style.ResetToDefaults(GridContent::TaskName); // boxes show "Name"
    style.Borders().Get(BoxStyle::CriticalTask).SetValue(CBorderStyle::Color, 0x0000FF);
    style.Borders().Get(BoxStyle::InProgressTask).SetValue(CBorderStyle::BkColor, 0x00FF00);
    CLumTreeCtrl chart;
    ASSERT_TRUE(chart.Create());
    style.ApplyToChart(chart);
    style.CreateChart(chart, document);

    CProjectData& project = document.project;
    std::vector<QString> texts;
    // Walks the items from the root until the control returns 0; the order must be that of the
    // task rows.
    for (LumTreeHandle item = chart.GetNextItem(0, LTI_ROOT); item != 0; item = chart.GetNextItem(item))
        texts.push_back(chart.GetItemText(item));
    EXPECT_EQ(texts, (std::vector<QString>{"Top", "A", "B", "C", "D"}));
    // Looks the handle up anew on each call, by row.
    const auto item = [&](int i) { return ItemOfRow(document, i); };
    EXPECT_EQ(chart.GetItemAttr512(item(1)), 0); // a summary box
    EXPECT_EQ(chart.GetItemAttr512(item(2)), 1);
    // B is on the critical path and C is not, so under the default policy their boxes get
    // different borders.
    EXPECT_EQ(style.BoxStyleOf(BorderKeyOfRow(document, 2)), BoxStyle::CriticalTask);
    EXPECT_EQ(style.BoxStyleOf(BorderKeyOfRow(document, 3)), BoxStyle::NoncriticalTask);
    CBorderStyle border;
    // Reads the border the control really shows, to prove that the style found through the key was
    // applied.
    ASSERT_TRUE(border.ReadFromItem(item(2), chart));
    EXPECT_TRUE(border.IsEqual(style.Borders().Get(BoxStyle::CriticalTask)));

    // Nothing formatted by hand: an empty difference element.
    style.SaveToMemory(chart, document);
    EXPECT_EQ(style.GetBuffer().trimmed(), QByteArray("<vok_diff>\n</vok_diff>"));

    // One box's own width survives a refresh under another policy.
    border.SetValue(CBorderStyle::Width, 60);
    // C gets the whole border read from B, now 60 wide. This changes the control only; the style
    // is not told, so it counts as formatting of this one box.
    border.ApplyToItem(item(3), chart);
    project.GetTask(3)->SetText(FieldId::Name, QStringLiteral("C2"));
    // At 50 percent, and below at 60, the task is in progress, which the progress policy must pick
    // up from a fresh key.
    project.GetTask(3)->SetPercent(FieldId::PercentComplete, 50);
    style.Set(CVOKViewStyle::BorderPolicy, BoxStyle::Flags);
    style.RefreshAllItems(chart, document); // keys are taken fresh; flag styles now
    style.Set(CVOKViewStyle::BorderPolicy, BoxStyle::Progress);
    project.GetTask(3)->SetPercent(FieldId::PercentComplete, 60);
    // Refreshes this one box under the new policy; its text and key must be current while the
    // border set by hand is kept.
    style.RefreshItem(chart, document, item(3), false);
    EXPECT_EQ(chart.GetItemText(item(3)), QStringLiteral("C2"));
    EXPECT_EQ(style.BoxStyleOf(BorderKeyOfRow(document, 3)), BoxStyle::InProgressTask);

    style.SaveToMemory(chart, document);
    const QString diff = QString::fromUtf8(style.GetBuffer());
    // The element carries the key of C, 103. It must be the only one: boxes that merely follow the
    // new policy's styles are no differences.
    EXPECT_TRUE(diff.contains(QStringLiteral("<treediff id=\"103\">"))) << diff.toStdString();
    EXPECT_EQ(diff.count(QStringLiteral("<treediff")), 1) << diff.toStdString();
    // 60 twentieths of a point are 3pt.
    EXPECT_TRUE(diff.contains(QStringLiteral("width=\"3pt\""))) << diff.toStdString();
}

// Outline levels may skip. Row 1 has level 3 right after level 0, so it is hung below the top item
// and from then on counts as level 1. Row 2 has level 2 and so finds row 1 as its parent.
TEST_F(VOKViewStyleTest, LevelWithoutParentHangsBelowTheFirstItem)
{
    CProjectData& project = document.project;
    // Clears the project first so that rows 0 to 2 are exactly the tasks added here.
    project.RemoveAllTasks();
    project.AddTask(0, CTaskKey(0), 0);
    project.AddTask(1, CTaskKey(101), 3); // no level 2 before it
    project.AddTask(2, CTaskKey(102), 2); // its parent is task 1, now level 1
    CVOKViewStyle style;
    style.ResetToDefaults(GridContent::TaskId);
    CLumTreeCtrl chart;
    ASSERT_TRUE(chart.Create());
    style.CreateChart(chart, document);
    const LumTreeHandle top = ItemOfRow(document, 0);
    const LumTreeHandle one = ItemOfRow(document, 1);
    const LumTreeHandle two = ItemOfRow(document, 2);
    EXPECT_EQ(chart.GetNextItem(LTGN::PARENT, one), top);
    EXPECT_EQ(chart.GetNextItem(LTGN::PARENT, two), one);
}

TEST_F(VOKViewStyleTest, LegendDrawsIntoAnImage)
{
    BuildProject();
    CVOKViewStyle style;
    style.ResetToDefaults(GridContent::TaskId);
    CLumTreeCtrl chart;
    ASSERT_TRUE(chart.Create());
    style.CreateChart(chart, document);
    // Without a document the legend lists seven styles; with one the list narrows to three, and
    // showing the project summary does not add to it.
    EXPECT_EQ(style.GetLegendBoxStyles(nullptr), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(style.GetLegendBoxStyles(&document), (std::vector<int>{0, 3, 5}));
    style.SetProjectSummary(true);
    EXPECT_EQ(style.GetLegendBoxStyles(&document), (std::vector<int>{0, 3, 5}));

    QImage image(600, 300, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is filled before anything is drawn or counted.
    image.fill(Qt::white);
    QPainter painter(&image);
    EXPECT_EQ(style.DrawLegend(painter, image.rect(), QStringLiteral("Legend"), LtAlign::Centre,
                               LtAlign::Centre, true, &document),
              1);
    // A height of 5 has no room for an entry, and the call returns 0 instead of 1.
    EXPECT_EQ(style.DrawLegend(painter, QRect(0, 0, 600, 5), QString(), LtAlign::Start, LtAlign::Start, true,
                               nullptr),
              0); // too low
    // Painting is finished before the pixels are read.
    painter.end();
    // A loose limit, since the exact number depends on the fonts at hand.
    EXPECT_GT(CountInkedPixels(image), 100);
}

// Entries fill the columns from top to bottom, and a column is as wide as its widest entry.
TEST(LegendLayout, ColumnsRowsAndZeroHeight)
{
    const std::vector<int> widths = {50, 80, 60, 40, 70};
    // A height of 45 holds two rows of 20, so the columns are {50, 80}, {60, 40} and {70}. Entry 3
    // is second in the second column, at x 80 and y 20; entry 4 starts the third at 80 + 60 = 140.
    const SLegendPlacement two =
        LayoutLegend(widths, 20, QRect(0, 0, 400, 45), LtAlign::Start, LtAlign::Start);
    EXPECT_EQ(two.rows, 2);
    EXPECT_EQ(two.columnWidths, (std::vector<int>{80, 60, 70}));
    EXPECT_EQ(two.positions.at(3), QPoint(80, 20));
    EXPECT_EQ(two.positions.at(4), QPoint(140, 0));
    // The first two columns need 140 of the 150; the third would need 210 and is left out with its
    // entry. Aligned to the end, the block starts at 150 - 140 = 10 and 45 - 40 = 5.
    const SLegendPlacement narrow =
        LayoutLegend(widths, 20, QRect(0, 0, 150, 45), LtAlign::End, LtAlign::End);
    EXPECT_EQ(narrow.columnWidths.size(), 2u); // only whole columns
    EXPECT_EQ(narrow.positions.size(), 4u);
    EXPECT_EQ(narrow.positions.at(0), QPoint(10, 5));
    EXPECT_TRUE(LayoutLegend(widths, 0, QRect(0, 0, 400, 400), LtAlign::Start, LtAlign::Start)
                    .positions.empty()); // never divides by 0
    // An entry of 50 does not fit into a height of 40, so there are no rows and nothing is placed.
    EXPECT_TRUE(
        LayoutLegend(widths, 50, QRect(0, 0, 400, 40), LtAlign::Start, LtAlign::Start).positions.empty());
}

TEST_F(VOKViewStyleTest, FormatCommandsSayTheirDialogIsMissing)
{
    CRecordingUiServices ui;
    // Made after ui, so it is destroyed before the object it points to.
    const CServiceScope uiScope(SetUiServices, &ui);
    CVOKViewStyle style = BusyStyle();
    // A full copy, to show that a command that cannot open its dialog leaves the style as it was.
    const CVOKViewStyle before = style;
    CLumTreeCtrl chart;
    ASSERT_TRUE(chart.Create());
    EXPECT_EQ(style.OnFormatBoxes(0, &document), 0);
    // The commands also accept a null document here, and still leave their message.
    EXPECT_EQ(style.OnFormatLines(nullptr), 0);
    EXPECT_EQ(style.OnFormatChart(chart, &document), 0);
    EXPECT_EQ(style.OnFormatBorders(nullptr), 0);
    EXPECT_TRUE(style.IsEqual(before));
    EXPECT_EQ(ui.messages.size(), 4u);
}

TEST_F(VOKViewStyleTest, CreatedByClassName)
{
    // Creation goes by class name, so the class must be registered before it is asked for.
    RegisterVOKViewStyle();
    std::unique_ptr<CViewStyle> style = CreateObjectAs<CViewStyle>(u"CVOKViewStyle");
    // Stops here on null, as the next checks go through the pointer.
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->GetDiffElementName(), u"vok_diff");
    EXPECT_EQ(style->GetMenuId(), 247);
}

} // namespace
