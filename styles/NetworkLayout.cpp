#include "styles/NetworkLayout.h"

#include "platform/UiServices.h"

#include <QString>

namespace {
INetworkLayout* g_layout = nullptr; // not owned
}

INetworkLayout* NetworkLayout()
{
    return g_layout;
}

void SetNetworkLayout(INetworkLayout* layout)
{
    g_layout = layout;
}

bool LayOutNetworkChart(CNetworkViewStyle& style, const CLumTreeCtrl& chart, IChartDocument& document)
{
    if (g_layout == nullptr) {
        UiServices().MessageBox(QStringLiteral("The network layout is not available in this version."));
        return false;
    }
    return g_layout->LayOutChart(style, chart, document);
}
