/*
 * Gives network chart tests a document whose current view is a network chart, plus helpers to
 * reach its style and open a window on it. Style finds the view by the name the constructor gave
 * it, so a test that renames the view can't use it afterwards.
 */
#pragma once

#include "charts/network/ProjectNetworkView.h"
#include "charts/tests/ChartViewTestSupport.h"
#include "platform/InstalledService.h"
#include "styles/NetworkLayout.h"
#include "styles/NetworkViewStyle.h"
#include "styles/ViewList.h"

#include <memory>

// A chart whose current view is a network chart named "Network", with the
// network layout installed as the program installs it.
class NetworkChartViewTest : public ChartViewTest
{
protected:
    NetworkChartViewTest()
    {
        CViewList& views = document.GetViewList();
        auto& network = views.AddNewView(CViewList::NetworkChart);
        views.RenameView(network, QStringLiteral("Network"));
        views.SetCurrentViewName(QStringLiteral("Network"));
    }

    CNetworkViewStyle& Style()
    {
        return static_cast<CNetworkViewStyle&>(
            *document.GetViewList().FindViewByName(QStringLiteral("Network")));
    }

    // The view gets its size and document before OnInitialUpdate runs; the caller owns it.
    std::unique_ptr<CProjectNetworkView> OpenNetwork(int width = 900, int height = 600)
    {
        auto view = std::make_unique<CProjectNetworkView>();
        view->resize(width, height);
        view->AttachDocument(&document);
        view->OnInitialUpdate();
        return view;
    }

private:
    // As a member it is set up before the constructor body adds the view.
    CServiceScope<INetworkLayout> m_layoutInstalled{SetNetworkLayout, &NetworkViewLayout()};
};
