#pragma once

class CLumTreeCtrl;
class CNetworkViewStyle;
class IChartDocument;

// The network layout engine, which places the boxes of a network chart in
// rows and columns and routes its dependency lines. It lives with the
// network chart view, above the styles; the program installs it. Until then
// the style's commands that lay the chart out again say that the layout
// is not available and leave the boxes where they are.
class INetworkLayout
{
public:
    virtual ~INetworkLayout() = default;
    // Lays the chart's boxes out by the style; false when it could not.
    virtual bool LayOutChart(CNetworkViewStyle& style, const CLumTreeCtrl& chart,
                             IChartDocument& document) = 0;
};

// The installed engine; never null: until the program installs
// one, a stand-in tells the user that the layout is not available and
// answers false.
INetworkLayout& NetworkLayout();
// Installs an engine (not owned), or the stand-in with nullptr.
[[nodiscard]] INetworkLayout* SetNetworkLayout(INetworkLayout* layout);
