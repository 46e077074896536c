#include "charts/network/NetworkChartLayout.h"
#include "charts/network/NetworkDialogs.h"
#include "charts/network/ProjectNetworkView.h"
#include "charts/tests/NetworkViewTestSupport.h"
#include "document/LinkedEdits.h"
#include "document/ProjectDocument.h"
#include "lumtreectrl/LumTreeCtrl.h"
#include "model/format/PackedDuration.h"
#include "model/project/TaskLink.h"
#include "msproject/link/LinkServices.h"
#include "msproject/link/MSProjectLink.h"
#include "platform/InstalledService.h"
#include "styles/DependencyStyle.h"
#include "styles/GroupStyle.h"
#include "styles/NetworkViewStyle.h"
#include "styles/TimebandStyle.h"
#include "styles/ViewList.h"

#include <QAbstractScrollArea>
#include <QImage>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// A plan that knows one task the chart does not hold: "Survey", ID 7,
// critical. It counts how often it is asked. The link's coordinator asks
// it, installed as the program installs it.
class COutsideEndLink : public CMSProjectLink
{
public:
    std::unique_ptr<CPlan> OpenProjectInApplication(const QString&, const QString&, CReadContext*) override
    {
        ++opened;
        return std::make_unique<COutsidePlan>();
    }
    int GetMSProjectVersion(const QString&) override { return 12; }

    static constexpr std::uint32_t kSurvey = 77;
    int opened = 0;

private:
    class COutsidePlan : public CPlan
    {
    public:
        PlanVersion Version() const override { return PlanVersion::Project2007; }
        bool GetProjectTaskLinkTexts(CTaskKey, QString&, QString&) override { return false; }
        bool SetTaskFieldByKey(CTaskKey, int, const QString&) override { return false; }
        QString GetTaskFieldTextByKey(CTaskKey, int) override { return {}; }
        bool ReadLinkEnd(CTaskKey key, int field, SLinkEnd& end) override
        {
            if (key != CTaskKey(kSurvey))
                return false;
            end.critical = true;
            end.fieldText = field == FieldId::Name ? QStringLiteral("Survey") : QString();
            end.id = 7;
            end.outlineNumber = QStringLiteral("3");
            end.name = QStringLiteral("Survey");
            return true;
        }
    };

private:
    CServiceScope<CMSProjectLink> m_installed{SetMSProjectLink, this}; // in force while this lives
    CServiceScope<CLinkedEdits> m_coordinator{SetLinkedEdits, &MSProjectLinkedEdits()};
};

// The link dialog answers Cancel and keeps what it was shown.
class COutsideEndDialogs : public INetworkDialogs
{
public:
    bool EditTrace(STraceSettings&) override { return false; }
    bool EditDependency(SDependencyEdit& link) override
    {
        shown = link;
        return false;
    }
    bool EditTimescale(CTimebandStyle&) override { return false; }
    SDependencyEdit shown;

private:
    CServiceScope<INetworkDialogs> m_installed{SetNetworkDialogs, this}; // in force while this lives
};

// A linked chart of two tasks, T1 then T2; T2 also follows "Survey" of the
// plan, which the chart does not hold.
class NetworkOutsideEndsTest : public NetworkChartViewTest
{
protected:
    NetworkOutsideEndsTest()
    {
        BuildProject({1, 1});
        CProjectData& project = document.GetProject();
        const int none = CPackedDuration(0, DurationUnit::Days).Packed();
        project.AddLink(TestKey(1), TestKey(2), LinkType::FinishToStart, none);
        project.AddLink(CTaskKey(COutsideEndLink::kSurvey), TestKey(2), LinkType::FinishToStart, none);
        project.SetLinkPath(QStringLiteral("C:\\plans\\Survey.mpp"));
        CNetworkViewStyle& style = Style();
        style.Groups().SetValue(CGroupStyle::Show, 0);
        style.Timeband().SetValue(CTimebandStyle::Show, 0);
        style.Dependencies().SetValue(CDependencyStyle::HiddenField, FieldId::Name);
    }

    std::unique_ptr<CProjectNetworkView> Open() { return OpenNetwork(800, 500); }

    COutsideEndLink m_link;
};

TEST_F(NetworkOutsideEndsTest, ALinkFromATaskOfThePlanOutsideTheChartEndsAtANamedConnector)
{
    const auto view = Open();
    const auto& routes = view->Layout().Routing().routes;
    ASSERT_EQ(routes.size(), 2u);
    const netlayout::SDependencyRoute* connector = nullptr;
    for (const netlayout::SDependencyRoute& route : routes)
        if (route.predecessor == static_cast<int>(COutsideEndLink::kSurvey))
            connector = &route;
    ASSERT_NE(connector, nullptr);
    EXPECT_TRUE(netlayout::IsConnectorIn(connector->shape)) << "a connector at the successor";
    EXPECT_EQ(connector->connectorLabel, QStringLiteral("Survey"));
    EXPECT_GT(m_link.opened, 0);
    // The plan describes the outside end once for the field, not at every
    // layout.
    const int opened = m_link.opened;
    view->LayoutNow();
    EXPECT_EQ(m_link.opened, opened);

    // The chart shows it: the label's place in a picture of the chart
    // holds the drawn name, and the line runs to T2.
    const auto& labels = view->Layout().LineLabels();
    ASSERT_EQ(labels.size(), routes.size());
    const std::size_t at = static_cast<std::size_t>(connector - routes.data());
    const QRect label = labels[at].connector;
    ASSERT_FALSE(label.isEmpty());
    QImage picture(view->size(), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    view->render(&picture);
    LumTreePoint topLeft{label.left(), label.top()};
    LumTreePoint bottomRight{label.right(), label.bottom()};
    view->Chart().ChartToClient(topLeft);
    view->Chart().ChartToClient(bottomRight);
    const QWidget* client = view->ChartWindow()->viewport();
    const QRect area(client->mapTo(view.get(), QPoint(topLeft.x, topLeft.y)),
                     client->mapTo(view.get(), QPoint(bottomRight.x, bottomRight.y)));
    int inked = 0;
    for (int y = std::max(0, area.top()); y <= std::min(picture.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(picture.width() - 1, area.right()); ++x)
            if (qGray(picture.pixel(x, y)) < 128)
                ++inked;
    EXPECT_GT(inked, 10) << "the connector's name is drawn";
}

TEST_F(NetworkOutsideEndsTest, AnUnlinkedChartDrawsNoLineToATaskItDoesNotHold)
{
    document.GetProject().SetLinkPath(QString());
    const auto view = Open();
    ASSERT_EQ(view->Layout().Routing().routes.size(), 1u);
    EXPECT_EQ(m_link.opened, 0);
}

// The link's dialog names the outside end as the plan names it.
TEST_F(NetworkOutsideEndsTest, TheLinksDialogNamesTheOutsideEndFromThePlan)
{
    const auto view = Open();
    const auto& routes = view->Layout().Routing().routes;
    const auto& labels = view->Layout().LineLabels();
    ASSERT_EQ(labels.size(), routes.size());
    std::size_t at = routes.size();
    for (std::size_t i = 0; i < routes.size(); ++i)
        if (routes[i].predecessor == static_cast<int>(COutsideEndLink::kSurvey))
            at = i;
    ASSERT_LT(at, routes.size());
    // A click on the connector's label is a click on its line: on the
    // label's second pixel across and down, wherever its text put the corner.
    const QPoint corner = labels[at].connector.topLeft();
    LumTreePoint onLine{corner.x(), corner.y()};
    view->Chart().ChartToClient(onLine);
    onLine = {onLine.x + 1, onLine.y + 1};
    COutsideEndDialogs dialogs;
    EXPECT_TRUE(view->OnLineDoubleClick(QPoint(onLine.x, onLine.y), false, false));
    EXPECT_EQ(dialogs.shown.predecessorText, QStringLiteral("Survey (ID 7)"));
    EXPECT_EQ(dialogs.shown.successorText, QStringLiteral("T2 (ID 2)"));
}

} // namespace
