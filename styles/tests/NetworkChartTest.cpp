// The network view style on a chart: filling, refreshing, box differences,
// format commands with Undo and Redo, legends, symbols and the group list box.
#include "model/fields/ChartBoxKind.h"
#include "model/fields/FieldIds.h"
#include "platform/InstalledService.h"
#include "styles/NetworkGroupListBox.h"
#include "styles/NetworkLayout.h"
#include "styles/NetworkViewStyle.h"
#include "styles/ViewFormatDialogs.h"

#include "lumtreectrl/LumTreeCtrl.h"
#include "model/project/ProjectData.h"
#include "model/project/TaskFieldValues.h"
#include "platform/DataExchange.h"
#include "platform/RegistryStore.h"
#include "platform/UiServices.h"

#include "ChartTestSupport.h"
#include "DiffTestSupport.h"

#include <QImage>
#include <QPainter>

namespace {

using N = CNetworkViewStyle;

// Dialogs that answer OK with the edits a test sets up.
class CTestDialogs : public IViewFormatDialogs
{
public:
    // The title is recorded before the edit, so a test can tell which commands came through this
    // dialog. The whole grid is replaced by the prepared one and the int argument is left as it
    // came in.
    bool EditBoxes(const QString& title, CGridStyle& grid, int&) override
    {
        titles.push_back(title);
        grid = boxes;
        return true;
    }
    // This and EditChart answer false and touch nothing, as a cancelled dialog would.
    bool EditLines(CConnectorStyle&) override { return false; }
    bool EditChart(SChartFormat&) override { return false; }
    bool EditBorders(int& policy, CBoxBorderStyles& borders, const QStringList&) override
    {
        // Policy and one border are changed together, so an undo of the command has to bring back
        // both.
        policy = BoxStyle::Progress;
        borders.Get(BoxStyle::InProgressTask).SetValue(CBorderStyle::Color, 0x00FF00);
        return true;
    }
    bool EditDependencies(CDependencyStyle& dependencies) override
    {
        dependencies.SetValue(CDependencyStyle::Label, 2);
        return true;
    }
    bool EditNetworkChart(SNetworkChartFormat& format) override
    {
        // The item style is reached through a pointer, so this edit lands in the object the caller
        // put there, while the other three values are written into the format itself. Four
        // different kinds of value let the tests see that each one is carried over.
        format.chart.taskItem->SetValue(CItemStyle::Before, 300);
        format.chart.background = 0x00FFFF;
        format.horizontalSpacing = 500;
        format.arrangement = 1;
        return true;
    }

    CGridStyle boxes;
    std::vector<QString> titles;
};

// Stands in for the layout engine: it reports success without placing any box and only counts how
// often it was asked.
class CCountingLayout : public INetworkLayout
{
public:
    bool LayOutChart(CNetworkViewStyle&, const CLumTreeCtrl&, IChartDocument&) override
    {
        ++calls;
        return true;
    }
    int calls = 0;
};

// Fixture with a five-task project, a style and an empty chart control. The chart is created but
// not filled, so a test that looks at items has to call CreateChart first.
class NetworkChartTest : public StyleTest
{
protected:
    NetworkChartTest()
    {
        // Top > A (summary) > [B critical, C], D milestone; Text1 "t" + name.
        CProjectData& project = document.project;
        BuildSmallChartProject(project);
        // Text1 is made to differ from Name in each row ("tB" against "B"), so an item's text
        // shows which of the two fields it was read from.
        for (int i = 0; i < project.GetTaskCount(); ++i)
            project.GetTask(i)->SetText(FieldId::Text1,
                                        QStringLiteral("t") + project.GetTask(i)->GetText(FieldId::Name));
        project.GetTask(4)->SetFlag(FieldId::Milestone, true);
        style.ResetToDefaults(GridContent::TaskName);
        // Summary boxes now show Text1 while task boxes keep the name, which makes the two box
        // kinds distinguishable by text.
        style.Grid(N::SummaryKind).GetCell(0)->SetValue(CCellStyle::Field, FieldId::Text1);
        style.UpdateDerivedData();
        // The critical border gets a colour of its own, so comparing a box's border with the
        // style's also tells critical from noncritical boxes.
        style.Borders().Get(BoxStyle::CriticalTask).SetValue(CBorderStyle::Color, 0x0000FF);
        style.Item(N::SummaryKind).SetValue(CItemStyle::Before, 200);
        // ASSERT macros cannot be used in a constructor, so a failure is only recorded here and
        // the test body still runs.
        EXPECT_TRUE(chart.Create());
    }

    LumTreeHandle ItemOf(int task) const { return ItemOfRow(document, task); }
    // Walks the chart from its root until the handle is 0, so the texts come in the control's own
    // item order.
    std::vector<QString> Texts() const
    {
        std::vector<QString> texts;
        for (LumTreeHandle item = chart.GetNextItem(0, LTI_ROOT); item != 0; item = chart.GetNextItem(item))
            texts.push_back(chart.GetItemText(item));
        return texts;
    }
    // The function returns a value, which rules out ASSERT; after a failed read the test goes on
    // with whatever the border then holds.
    CBorderStyle BorderOf(int task) const
    {
        CBorderStyle border;
        EXPECT_TRUE(border.ReadFromItem(ItemOf(task), chart));
        return border;
    }

    // Members are built in this order and destroyed in reverse, so the registry scope is in place
    // before the document, style and chart exist and outlasts them.
    CScopedRegistryRoot m_registry;
    CTestChartDocument document;
    N style;
    CLumTreeCtrl chart;
};

TEST_F(NetworkChartTest, CreateChartGivesOneStyledItemPerTask)
{
    // Has to exist before CreateChart, because it collects the status text set during the fill.
    CRecordingUiServices ui;
    style.ApplyGridsAndFonts(chart);
    style.CreateChart(chart, document);
    EXPECT_EQ(ui.statusTexts, (std::vector<QString>{"Creating chart"}));
    // Summaries show the summary box's fields, tasks the task box's.
    EXPECT_EQ(Texts(), (std::vector<QString>{"tTop", "tA", "B", "C", "D"}));
    // 0 is the summary box and 1 the task box. The milestone D counts as a task box here and
    // differs only in its border style below.
    const int kinds[] = {0, 0, 1, 1, 1};
    const int boxStyles[] = {BoxStyle::NoncriticalSummary, BoxStyle::NoncriticalSummary,
                             BoxStyle::CriticalTask, BoxStyle::NoncriticalTask,
                             BoxStyle::NoncriticalMilestone};
    for (int task = 0; task < 5; ++task) {
        SCOPED_TRACE(task);
        // The item data is the row number, not the task id: C is row 3 here, while its id in the
        // snapshots is 103.
        EXPECT_EQ(chart.GetItemData(ItemOf(task)), task);
        EXPECT_EQ(chart.GetItemAttr512(ItemOf(task)), kinds[task]);
        EXPECT_EQ(style.BoxStyleOf(BorderKeyOfRow(document, task)), boxStyles[task]);
        EXPECT_TRUE(BorderOf(task).IsEqual(style.Borders().Get(boxStyles[task])));
        CItemStyle item;
        ASSERT_TRUE(item.ReadFromItem(ItemOf(task), chart));
        EXPECT_TRUE(item.IsEqual(style.Item(kinds[task])));
    }
    EXPECT_EQ(chart.GetNextItem(LTGN::PARENT, ItemOf(3)), ItemOf(1));
    EXPECT_TRUE(chart.GetChartFlag()); // network mode: the program places the boxes
    EXPECT_TRUE(chart.GetShowRoot());
}

TEST_F(NetworkChartTest, TextsUpdateByKindAndRefreshReachesAncestors)
{
    style.CreateChart(chart, document);
    CProjectData& project = document.project;
    // Both fields change in all rows, so a text that stays old proves its item was not updated,
    // and a new one shows by its letter which field was read.
    for (int task = 0; task < 5; ++task) {
        project.GetTask(task)->SetText(FieldId::Name, QStringLiteral("n%1").arg(task));
        project.GetTask(task)->SetText(FieldId::Text1, QStringLiteral("s%1").arg(task));
    }
    // Only task boxes are read anew. The summaries keep "tTop" and "tA" although their Text1 is
    // already "s0" and "s1".
    style.UpdateItemTextsOfKind(chart, document, ChartBox::TaskKind);
    EXPECT_EQ(Texts(), (std::vector<QString>{"tTop", "tA", "n2", "n3", "n4"}));
    style.UpdateItemTexts(chart, document);
    EXPECT_EQ(Texts(), (std::vector<QString>{"s0", "s1", "n2", "n3", "n4"}));

    // Task C becomes critical and its parent changes: a refresh of C alone
    // leaves A; with ancestors A is read anew.
    project.SetCurrentRow(4);
    project.GetTask(3)->SetFlag(FieldId::Critical, true);
    project.GetTask(1)->SetText(FieldId::Text1, QStringLiteral("A2"));
    style.RefreshItem(chart, document, ItemOf(3), false);
    EXPECT_EQ(chart.GetItemText(ItemOf(1)), QStringLiteral("s1"));
    EXPECT_TRUE(BorderOf(3).IsEqual(style.Borders().Get(BoxStyle::CriticalTask)));
    style.RefreshItem(chart, document, ItemOf(3), true);
    EXPECT_EQ(chart.GetItemText(ItemOf(1)), QStringLiteral("A2"));
    EXPECT_EQ(project.GetCurrentRow(), 4); // kept
}

TEST_F(NetworkChartTest, BoxDifferencesAreCapturedAndApplied)
{
    style.CreateChart(chart, document);
    // Taken right after the fill, when the boxes still match their styles, so the snapshot holds
    // no box entries.
    style.StoreXmlSnapshot(chart, document);
    EXPECT_EQ(style.GetBuffer().trimmed(), QByteArray("<nd_diff>\n</nd_diff>")); // nothing formatted by hand

    CBorderStyle own = BorderOf(3);
    // Only the fill is changed. The snapshot therefore names a single attribute, with 0x00FF00
    // written as "lime", and leaves out what C still shares with its style.
    own.SetValue(CBorderStyle::BkColor, 0x00FF00);
    own.ApplyToItem(ItemOf(3), chart);
    style.StoreXmlSnapshot(chart, document);
    const QString text = Compact(style.GetBuffer());
    EXPECT_EQ(text.count(QStringLiteral("<boxdiff")), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<boxdiff id=\"103\"><border bkcolor=\"lime\"/></boxdiff>")))
        << text.toStdString();

    // A rebuilt chart gets the box's own fill back.
    CLumTreeCtrl rebuilt;
    ASSERT_TRUE(rebuilt.Create());
    // Filling a chart uses the style's borders alone. The stored snapshot survives the fill but
    // takes effect only when ApplyXmlBuffer is called, hence the unequal border first.
    style.CreateChart(rebuilt, document);
    CBorderStyle read;
    ASSERT_TRUE(read.ReadFromItem(ItemOf(3), rebuilt));
    EXPECT_FALSE(read.IsEqual(own));
    EXPECT_TRUE(style.ApplyXmlBuffer(rebuilt, document));
    ASSERT_TRUE(read.ReadFromItem(ItemOf(3), rebuilt));
    EXPECT_TRUE(read.IsEqual(own));

    // The elements are never closed, so parsing fails and the call reports it by its result.
    style.SetBuffer("<nd_diff><boxdiff id=\"103\">");
    EXPECT_FALSE(style.ApplyXmlBuffer(rebuilt, document));
}

TEST_F(NetworkChartTest, BordersReplaceOnlyWhatTheBoxSharesWithItsStyle)
{
    style.CreateChart(chart, document);
    CBorderStyle own = BorderOf(2);
    // B now differs from the critical style in width alone; its colour is still the style's.
    own.SetValue(CBorderStyle::Width, 60);
    own.ApplyToItem(ItemOf(2), chart);
    // Changed in a copy, so the style keeps the old borders. They are needed to tell what a box
    // shares with its style from what was set on the box itself.
    CBoxBorderStyles newBorders = style.Borders();
    newBorders.Get(BoxStyle::CriticalTask).SetValue(CBorderStyle::Color, 0x00FF00);
    newBorders.Get(BoxStyle::CriticalTask).SetValue(CBorderStyle::Width, 20);

    // Colour matched the old style and follows the new one. Width was 60 against the old style's
    // value, so it stays 60 and does not become 20.
    style.ApplyBordersToItems(chart, document, false, newBorders);
    EXPECT_EQ(BorderOf(2).Value(CBorderStyle::Color), 0x00FF00);
    EXPECT_EQ(BorderOf(2).Value(CBorderStyle::Width), 60); // the box's own
    // With true the box's own values are overwritten too, so width 60 gives way to 20.
    style.ApplyBordersToItems(chart, document, true, newBorders);
    EXPECT_TRUE(BorderOf(2).IsEqual(newBorders.Get(BoxStyle::CriticalTask)));
}

TEST_F(NetworkChartTest, FormatChartUndoAndRedoRestoreValuesAndSnapshots)
{
    CTestDialogs dialogs;
    // The scope holds a pointer to the dialogs. They are declared first so that they are destroyed
    // after the scope has ended; the layout below follows the same order.
    const CServiceScope dialogsScope(SetViewFormatDialogs, &dialogs);
    CCountingLayout layout;
    const CServiceScope layoutScope(SetNetworkLayout, &layout);
    style.CreateChart(chart, document);
    CBorderStyle own = BorderOf(3);
    own.SetValue(CBorderStyle::BkColor, 0x00FF00);
    // Gives C a format of its own before the command, so that the snapshots for Undo and Redo have
    // something to carry.
    own.ApplyToItem(ItemOf(3), chart);

    EXPECT_EQ(style.OnFormatChart(chart, &document), 1);
    EXPECT_EQ(layout.calls, 1);
    ASSERT_EQ(document.actions.size(), 1u);
    EXPECT_EQ(document.actions[0].name, QStringLiteral("Format Chart"));
    EXPECT_EQ(style.Value(N::HSpacing), 500);
    EXPECT_EQ(style.Value(N::Arrangement), 1);
    EXPECT_EQ(style.Item(N::TaskKind).Value(CItemStyle::Before), 300);
    CItemStyle item;
    ASSERT_TRUE(item.ReadFromItem(ItemOf(3), chart));
    // The new spacing has to reach the item in the control as well as the style.
    EXPECT_EQ(item.Value(CItemStyle::Before), 300);
    EXPECT_TRUE(style.IsChanged());
    EXPECT_TRUE(style.GetBuffer().isEmpty()); // the chart holds the boxes' formats

    // Undo restores the style's values and leaves the boxes' own formats in the buffer as text.
    // Spacing returns from 500 to 144 and the background to white.
    document.actions[0].undo();
    EXPECT_EQ(style.Value(N::HSpacing), 144);
    EXPECT_EQ(style.Value(N::BkColor), 0xFFFFFF);
    EXPECT_EQ(style.Item(N::TaskKind).Value(CItemStyle::Before), CItemStyle().Value(CItemStyle::Before));
    const QString before = Compact(style.GetBuffer());
    // Only the fill appears: the spacing of 300 came from the style, so it is no difference of box
    // 103.
    EXPECT_EQ(before,
              QStringLiteral("<nd_diff><boxdiff id=\"103\"><border bkcolor=\"lime\"/></boxdiff></nd_diff>"));

    document.actions[0].redo();
    EXPECT_EQ(style.Value(N::HSpacing), 500);
    EXPECT_EQ(style.Value(N::BkColor), 0x00FFFF);
    EXPECT_TRUE(style.GetBuffer().contains("bkcolor=\"lime\"")); // the after snapshot
}

TEST_F(NetworkChartTest, WithoutTheLayoutEngineTheChartSaysSoAndKeepsTheChange)
{
    // No layout is installed in this test, only dialogs, so the command runs into the missing
    // service after the edit was accepted. It still returns 1, keeps the new spacing and records
    // its action.
    CRecordingUiServices ui;
    CTestDialogs dialogs;
    const CServiceScope dialogsScope(SetViewFormatDialogs, &dialogs);
    style.CreateChart(chart, document);
    EXPECT_EQ(style.OnFormatChart(chart, &document), 1);
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("The network layout is not available in this version."));
    EXPECT_EQ(style.Value(N::HSpacing), 500);
    EXPECT_EQ(document.actions.size(), 1u);
}

TEST_F(NetworkChartTest, FormatCommandsAreUndoable)
{
    CTestDialogs dialogs;
    // A grid for another field than the name, so the replacement shows in the field number of the
    // task box.
    dialogs.boxes.Reset(GridContent::TaskId);
    const CServiceScope dialogsScope(SetViewFormatDialogs, &dialogs);
    // A full copy taken before the first command, to compare with after all three are undone.
    const N before = style;
    EXPECT_EQ(style.OnFormatFields(&document), 1);
    EXPECT_EQ(style.OnFormatDependencies(&document), 1);
    EXPECT_EQ(style.OnFormatBorders(&document), 1);
    // One title only, because the other two commands use dialogs of their own that record none.
    EXPECT_EQ(dialogs.titles, (std::vector<QString>{"Format Fields"}));
    ASSERT_EQ(document.actions.size(), 3u);
    EXPECT_EQ(document.actions[0].name, QStringLiteral("Format Fields"));
    EXPECT_EQ(document.actions[1].name, QStringLiteral("Format Lines"));
    EXPECT_EQ(document.actions[2].name, QStringLiteral("Format Borders"));
    EXPECT_EQ(style.Fields(N::TaskKind).GetFieldNumber(0), 23); // the new grid's field
    EXPECT_EQ(style.Dependencies().Value(CDependencyStyle::Label), 2);
    EXPECT_EQ(style.GetBorderPolicy(), BoxStyle::Progress);

    const QString after = WriteText([&](CXmlWriter& w) { style.WriteXml(w, u"V", false, true); });
    // Undone from last to first, since each action belongs to the state its command found. Redo
    // further down runs in the original order for the same reason.
    for (auto it = document.actions.rbegin(); it != document.actions.rend(); ++it)
        it->undo();
    const auto text = [](const N& s) {
        return WriteText([&](CXmlWriter& w) { s.WriteXml(w, u"V", false, true); });
    };
    // Comparing the written XML covers what the style saves in one step, beyond the values checked
    // singly above.
    EXPECT_EQ(text(style), text(before));
    EXPECT_EQ(style.Fields(N::TaskKind).GetFieldNumber(0), FieldId::Name);
    for (auto& action : document.actions)
        action.redo();
    EXPECT_EQ(text(style), after);
}

TEST_F(NetworkChartTest, FormatCommandsWithoutDialogsSayTheyAreMissing)
{
    CRecordingUiServices ui;
    const QString before = WriteText([&](CXmlWriter& w) { style.WriteXml(w, u"V", true, true); });
    EXPECT_EQ(style.OnFormatFields(&document), 0);
    EXPECT_EQ(style.OnFormatDependencies(&document), 0);
    EXPECT_EQ(style.OnFormatChart(chart, &document), 0);
    // Without a dialog the command ends before it needs a document, so null is accepted here.
    EXPECT_EQ(style.OnFormatBorders(nullptr), 0);
    // One message for each of the four refused commands; none of them records an action or alters
    // the written style.
    EXPECT_EQ(ui.messages.size(), 4u);
    EXPECT_TRUE(document.actions.empty());
    EXPECT_EQ(WriteText([&](CXmlWriter& w) { style.WriteXml(w, u"V", true, true); }), before);
}

TEST_F(NetworkChartTest, LegendShowsTheStylesOfChartedTasks)
{
    style.CreateChart(chart, document);
    // Without a document the legend cannot be narrowed to charted tasks, so the count is that of
    // the whole policy: 7, 22 or 8 styles.
    EXPECT_EQ(style.GetUsedBorderStyles(nullptr).size(), 7u);
    style.SetValue(N::BorderPolicy, BoxStyle::Flags);
    EXPECT_EQ(style.GetUsedBorderStyles(nullptr).size(), 22u);
    style.SetValue(N::BorderPolicy, BoxStyle::Progress);
    EXPECT_EQ(style.GetUsedBorderStyles(nullptr).size(), 8u);
    style.SetValue(N::BorderPolicy, BoxStyle::CriticalPath);
    // Only tasks with a layout box count: B (critical) and D (milestone).
    style.LayoutBoxes() = {{102, 0, 0, 0, 0}, {104, 0, 0, 0, 1}};
    EXPECT_EQ(style.GetUsedBorderStyles(&document),
              (std::vector<int>{BoxStyle::CriticalTask, BoxStyle::NoncriticalMilestone}));

    QImage image(600, 300, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const SLegendPlacement placement =
        style.MeasureLegend(painter, image.rect(), LtAlign::Start, LtAlign::Start, false, &document);
    // One position per style in use, here the two found above.
    EXPECT_EQ(placement.positions.size(), 2u);
    EXPECT_EQ(style.DrawLegend(painter, image.rect(), QStringLiteral("Legend"), LtAlign::Centre,
                               LtAlign::Centre, false, &document),
              1);
    // A height of 5 leaves no room for a legend, which the result 0 reports, against 1 for a drawn
    // one.
    EXPECT_EQ(style.DrawLegend(painter, QRect(0, 0, 600, 5), QString(), LtAlign::Start, LtAlign::Start, true,
                               nullptr),
              0); // too low
    QRect size;
    EXPECT_EQ(style.MeasureSampleBox(painter, N::TaskKind, QString(), size, nullptr), 1);
    EXPECT_GT(size.width(), 20);
    // Painting has to be finished before the image's pixels are read.
    painter.end();
    EXPECT_GT(CountInkedPixels(image), 100);
}

// The rectangle is both input and output: the box goes in, the symbol's square comes out, and the
// result is the square's right edge.
TEST(NetworkSymbolRect, PlacesTheSquareAndAnswersItsRightEdge)
{
    struct Case
    {
        const char* name;
        int position;
        SymbolRect expected;
    };
    const SymbolRect box{100, 50, 200, 90};
    // The square spans 9 units. For "leftcenter" the box's middle is (50 + 90) / 2 = 70, giving 66
    // to 75, and the right edge lies at 100 - 1 = 99. Negative positions go inside the box: -1
    // starts at 100 + 2 = 102 and -2 ten further on. Position 12 falls back to the place of
    // position 2.
    const Case cases[] = {
        {"lefttop", 0, {90, 50, 99, 59}},           {"leftcenter", 1, {90, 66, 99, 75}},
        {"leftbottom", 2, {90, 82, 99, 91}},        {"rightcenter", 4, {202, 66, 211, 75}},
        {"topcenter", 7, {146, 40, 155, 49}},       {"bottomright", 11, {192, 92, 201, 101}},
        {"beyond the words", 12, {90, 82, 99, 91}}, {"first inside", -1, {102, 66, 111, 75}},
        {"second inside", -2, {112, 66, 121, 75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, because the call overwrites its argument.
        SymbolRect rect = box;
        EXPECT_EQ(N::GetSymbolRect(c.position, rect), c.expected.right);
        EXPECT_EQ(rect, c.expected);
    }
}

TEST(NetworkGroupListBox, FillAndReadChecksRoundTrip)
{
    CNetworkGroupList list;
    list.push_back(std::make_unique<CNetworkGroupNode>(-3, QStringLiteral("Milestones"), 0, true, true));
    list.push_back(std::make_unique<CNetworkGroupNode>(0, QStringLiteral("Crew"), 0, true, true));
    list.push_back(std::make_unique<CNetworkGroupNode>(1, QString(), 1, true, true));
    list.push_back(std::make_unique<CNetworkGroupNode>(2, QString(), 2, true, true));
    list[3]->hidden = true;
    // Nodes are excluded by pointer, not by id or position.
    const CNetworkGroupNode* excluded[] = {list[0].get()};
    CCheckListField box;
    // An old entry that the fill has to remove; otherwise the count below would be 4.
    box.AddString(QStringLiteral("stale"));
    // With true, an empty name is replaced by the text for its level: level 1 takes "none1" and
    // level 2 "none2". Each level also indents by four spaces. "Crew" has a name, so "none0" is
    // not used.
    FillGroupListBox(list, excluded, box, true,
                     {QStringLiteral("none0"), QStringLiteral("none1"), QStringLiteral("none2")});
    ASSERT_EQ(box.GetCount(), 3);
    EXPECT_EQ(box.GetText(0), QStringLiteral("Crew"));
    EXPECT_EQ(box.GetText(1), QStringLiteral("    none1"));
    EXPECT_EQ(box.GetText(2), QStringLiteral("        none2"));
    EXPECT_TRUE(box.GetCheck(0));
    // A check mark means shown, the reverse of the node's hidden flag.
    EXPECT_FALSE(box.GetCheck(2));
    EXPECT_TRUE(box.IsRedrawOn());

    // Box rows and list positions differ by one here, because the excluded node has no row: row 0
    // is list[1] and row 2 is list[3]. Reading back must not pair them by position.
    box.SetCheck(0, false);
    box.SetCheck(2, true);
    ReadGroupListChecks(list, box);
    EXPECT_TRUE(list[1]->hidden);
    EXPECT_FALSE(list[2]->hidden);
    EXPECT_FALSE(list[3]->hidden);
    EXPECT_FALSE(list[0]->hidden); // not listed

    // Without null names an empty name stays empty; a node gone from the
    // list since the fill is passed over.
    FillGroupListBox(list, {}, box, false, {});
    EXPECT_EQ(box.GetText(2), QStringLiteral("    "));
    // The box still has four rows while the list has three nodes. Row 1 stood for the erased Crew,
    // so checking it must neither fail nor add a node.
    list.erase(list.begin() + 1);
    box.SetCheck(1, true);
    ReadGroupListChecks(list, box);
    EXPECT_EQ(list.size(), 3u);
}

} // namespace
