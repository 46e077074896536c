#pragma once

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/ViewBar.h"
#include "charts/network/ProjectNetworkView.h"
#include "document/DocumentApp.h"
#include "platform/gui/MDIChildWnd.h"
#include "platform/tests/EventLoop.h"
#include "styles/NetworkViewStyle.h"
#include "styles/ViewList.h"

#include <QComboBox>

#include <functional>

// The sample has tree views only: a network view of its tasks, named
// "Network", is added (designed first when a test asks) and shown through
// the view bar. Null when it did not come up.
inline CProjectNetworkView* ShowNetworkOfSample(CMainFrame& frame, CProgramDocument& chart,
                                                const std::function<void(CNetworkViewStyle&)>& design = {})
{
    auto& network = static_cast<CNetworkViewStyle&>(chart.GetViewList().AddNewView(CViewList::NetworkChart));
    network.SetName(QStringLiteral("Network"));
    if (design)
        design(network);
    DocumentApp().RefreshViewControls();
    QComboBox* combo = frame.ViewBar()->Combo();
    if (!WaitFor([combo] { return combo->findText(QStringLiteral("Network")) >= 0; }))
        return nullptr;
    combo->setCurrentIndex(combo->findText(QStringLiteral("Network")));
    frame.ExecuteCommand(Ctl::ViewCombo);
    CMDIChildWnd* child = frame.MDIGetActive();
    return child != nullptr ? dynamic_cast<CProjectNetworkView*>(child->GetActiveView()) : nullptr;
}
