#include "charts/tests/ChartViewTestSupport.h"
#include "model/fields/FieldIds.h"

#include "lumtree/LumTreeChart.h"
#include "samples/ViewDesign.h"
#include "styles/ViewList.h"

#include <QDir>
#include <QImage>

#include <vector>

namespace {

class ChartRenderTest : public ChartViewTest
{
protected:
    // The view's pixels, and where its chart's client area starts in them.
    QImage Render(CProjectVOKView& view, QPoint& clientOrigin)
    {
        view.show();
        QWidget* client = view.ChartWindow()->viewport();
        clientOrigin = client->mapTo(&view, QPoint(0, 0));
        return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The drawn pixels joined to `from` through drawn pixels (side by side,
    // not corner to corner), black on white.
    static QImage InkJoinedTo(const QImage& image, QPoint from)
    {
        QImage joined(image.size(), QImage::Format_RGB32);
        joined.fill(Qt::white);
        const QRgb ground = qRgb(255, 255, 255);
        std::vector<QPoint> open{from};
        while (!open.empty()) {
            const QPoint p = open.back();
            open.pop_back();
            if (!image.rect().contains(p) || joined.pixel(p) == qRgb(0, 0, 0) || image.pixel(p) == ground)
                continue;
            joined.setPixel(p, qRgb(0, 0, 0));
            for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                open.push_back(p + step);
        }
        return joined;
    }

    // Pixels in a rectangle (client pixels, right and bottom exclusive) that differ from the background.
    static int Inked(const QImage& image, const QPoint& origin, const LumTreeRect& r, QRgb background)
    {
        int inked = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const QPoint p = origin + QPoint(x, y);
                if (image.rect().contains(p) && (image.pixel(p) & 0xFFFFFF) != (background & 0xFFFFFF))
                    ++inked;
            }
        return inked;
    }
};

TEST_F(ChartRenderTest, SmallProjectShowsItsBoxesAndConnectors)
{
    BuildProject({1, 2, 2, 1});
    const std::unique_ptr<CProjectVOKView> view = std::make_unique<CProjectVOKView>();
    view->resize(640, 480);
    view->AttachDocument(&document);
    view->CurrentStyle().SetProjectSummary(true); // the top task shows as the top box
    view->OnInitialUpdate();
    QPoint origin;
    const QImage image = Render(*view, origin);
    const QRgb white = qRgb(255, 255, 255);
    const CLumTreeCtrl& chart = view->Chart();
    const CProjectData& project = document.GetProject();

    for (int task = 0; task < project.GetTaskCount(); ++task) {
        SCOPED_TRACE(task);
        const LumTreeHandle item = view->ItemOfTask(task);
        LumTreeRect box;
        ASSERT_TRUE(chart.GetPartRect(item, LTPART::BOX, box));
        ASSERT_TRUE(image.rect().contains(QRect(origin + QPoint(box.left, box.top), origin + QPoint(box.right, box.bottom))));
        // The box's border and its text are drawn inside its rectangle.
        const int inked = Inked(image, origin, box, white);
        const int area = (box.right - box.left) * (box.bottom - box.top);
        EXPECT_GT(inked, 2 * ((box.right - box.left) + (box.bottom - box.top)) - 8); // at least the frame
        EXPECT_LT(inked, area);                                                     // not a filled block
        // A connector comes down into every box below the top one.
        const LumTreeHandle parent = chart.GetNextItem(LTGN::PARENT, item);
        if (parent == 0)
            continue;
        LumTreeRect above;
        ASSERT_TRUE(chart.GetPartRect(parent, LTPART::BOX, above));
        ASSERT_LT(above.bottom, box.top);
        const LumTreeRect gap{std::min(above.left, box.left), above.bottom + 1, std::max(above.right, box.right),
                              box.top - 1};
        EXPECT_GT(Inked(image, origin, gap, white), box.top - above.bottom - 2);
    }

    // The current box is marked 4 pixels outside its frame in red.
    LumTreeRect current;
    ASSERT_TRUE(chart.GetPartRect(view->GetCurrentItem(), LTPART::BOX, current));
    EXPECT_EQ(image.pixel(origin + QPoint(current.left - 4, (current.top + current.bottom) / 2)), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(origin + QPoint(current.right + 3, (current.top + current.bottom) / 2)),
              qRgb(255, 0, 0));
}

TEST_F(ChartRenderTest, SymbolsBesideTheBoxes)
{
    BuildProject({1, 2, 1});
    document.GetProject().GetTask(2)->SetText(FieldId::HyperlinkHref, QStringLiteral("notes.txt"));
    const std::unique_ptr<CProjectVOKView> view = OpenView(640, 480);
    QPoint origin;
    QImage image = Render(*view, origin);
    const QRgb grey = qRgb(0x7F, 0x7F, 0x7F);

    // The hyperlink symbol: a square with a second one 2 pixels inside.
    LumTreeRect link;
    ASSERT_TRUE(view->HyperlinkSymbolRect(view->ItemOfTask(2), link));
    EXPECT_EQ(image.pixel(origin + QPoint(link.left, link.top)), grey);
    EXPECT_EQ(image.pixel(origin + QPoint(link.right - 1, link.bottom - 1)), grey);
    EXPECT_EQ(image.pixel(origin + QPoint(link.left + 2, link.top + 4)), grey);
    EXPECT_NE(image.pixel(origin + QPoint(link.left + 1, link.top + 4)), grey);

    // The outline symbol of the summary task T1: a minus while expanded, a plus once collapsed.
    const LumTreeHandle summary = view->ItemOfTask(1);
    LumTreeRect box;
    ASSERT_TRUE(view->Chart().GetPartRect(summary, LTPART::BOX, box));
    const int left = box.left - 10, top = box.bottom - 8; // the default position: left of the box, at its bottom
    const QPoint middle = origin + QPoint(left + 4, top + 4);
    const QPoint upper = origin + QPoint(left + 4, top + 2);
    EXPECT_EQ(image.pixel(middle), grey);
    EXPECT_NE(image.pixel(upper), grey);
    view->Chart().CollapseBranch(summary);
    view->Recalculate(LTRC::POSITIONS);
    image = Render(*view, origin);
    ASSERT_TRUE(view->Chart().GetPartRect(summary, LTPART::BOX, box));
    EXPECT_EQ(image.pixel(origin + QPoint(box.left - 10 + 4, box.bottom - 8 + 2)), grey);
}

// The project summary of a plan without tasks has no branch to open or close.
TEST_F(ChartRenderTest, AProjectSummaryWithoutTasksHasNoOutlineSymbol)
{
    BuildProject({});
    const std::unique_ptr<CProjectVOKView> view = std::make_unique<CProjectVOKView>();
    view->resize(640, 480);
    view->AttachDocument(&document);
    view->CurrentStyle().SetProjectSummary(true);
    view->OnInitialUpdate();
    QPoint origin;
    const QImage image = Render(*view, origin);
    LumTreeRect box;
    ASSERT_TRUE(view->Chart().GetPartRect(view->ItemOfTask(0), LTPART::BOX, box));
    // Where the symbol would stand (left of the box, at its bottom): no grey square.
    int grey = 0;
    for (int y = box.bottom - 8; y <= box.bottom; ++y)
        for (int x = box.left - 10; x <= box.left - 2; ++x)
            grey += image.pixel(origin + QPoint(x, y)) == qRgb(0x7F, 0x7F, 0x7F) ? 1 : 0;
    EXPECT_EQ(grey, 0);
}

// Tasks listed below their summaries, with leaf tasks beside the phases:
// each leaf's stem hangs from the project box's connector as the phases
// do, the drawn lines joined without a break, whether a leaf comes first,
// between the phases or last.
TEST_F(ChartRenderTest, ListedLeavesBesidePhasesHangFromTheProjectsConnector)
{
    const struct
    {
        const char* name;
        std::vector<int> levels;
        std::vector<int> leaves; // the top-level tasks without tasks of their own
    } cases[] = {
        {"leaves after the phases", {1, 2, 2, 1, 2, 2, 1, 1}, {7, 8}},
        {"a leaf first, one between", {1, 1, 2, 2, 1, 1, 2}, {1, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BuildProject(c.levels);
        document.GetViewList().RemoveAll();
        auto& style = static_cast<CVOKViewStyle&>(document.GetViewList().AddDefaultTreeView());
        style.SetProjectSummary(true);
        ListTasksBelowSummaries(style);
        style.UpdateDerivedData();
        const std::unique_ptr<CProjectVOKView> view = OpenView(1400, 600);
        QPoint origin;
        const QImage image = Render(*view, origin);
        if (!qEnvironmentVariableIsEmpty("TESSIVAL_SCREENSHOTS"))
            image.save(QDir(qEnvironmentVariable("TESSIVAL_SCREENSHOTS"))
                           .filePath(QStringLiteral("listed-leaves-%1.png").arg(c.leaves.front())));
        const CLumTreeCtrl& chart = view->Chart();
        auto boxOf = [&](int id) {
            LumTreeRect box{};
            EXPECT_TRUE(chart.GetPartRect(ItemOf(*view, id), LTPART::BOX, box));
            return QRect(origin + QPoint(box.left, box.top), origin + QPoint(box.right - 1, box.bottom - 1));
        };
        // Everything drawn that joins the project box without a gap.
        const QRect project = boxOf(0);
        ASSERT_TRUE(image.rect().contains(project));
        const QImage joined = InkJoinedTo(image, project.bottomLeft() + QPoint(project.width() / 2, 0));
        for (int id = 1; id <= int(c.levels.size()); ++id) {
            const QRect box = boxOf(id);
            ASSERT_TRUE(image.rect().contains(box)) << id;
            EXPECT_EQ(joined.pixel(box.topLeft()), qRgb(0, 0, 0)) << "T" << id << " hangs loose";
        }
        // A leaf's stem comes down from the level of the phases' bar.
        for (const int leaf : c.leaves) {
            // Along the line into the box, back to the stem.
            const QRect box = boxOf(leaf);
            int stem = box.left() - 1;
            while (stem > 0 && image.pixel(stem - 1, box.center().y()) == qRgb(0, 0, 0))
                --stem;
            // The topmost pixel of the stem's column that still joins: on a
            // line across, not in the open below the project box.
            int top = box.center().y();
            while (top > project.bottom() && joined.pixel(stem, top - 1) == qRgb(0, 0, 0))
                --top;
            EXPECT_TRUE(joined.pixel(stem - 2, top) == qRgb(0, 0, 0) ||
                        joined.pixel(stem + 2, top) == qRgb(0, 0, 0))
                << "T" << leaf << "'s stem starts in the open at " << stem << "," << top;
        }
    }
}

} // namespace
