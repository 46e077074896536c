#pragma once

#include "styles/BoxBorderStyles.h"

#include <QString>
#include <QStringList>

class CConnectorStyle;
class CDependencyStyle;
class CGridStyle;
class CItemStyle;

// The format dialogs of the chart views ("Summary Boxes", "Lines",
// "Chart", "Borders", and the network chart's "Format Fields",
// "Dependency Lines" and chart dialog), which the application shell provides. Each edits
// copies and answers true on OK. Until the shell installs its dialogs the
// format commands say that they are not available and change nothing.
class IViewFormatDialogs
{
public:
    virtual ~IViewFormatDialogs() = default;

    virtual bool EditBoxes(const QString& title, CGridStyle& grid, int& background) = 0;
    virtual bool EditLines(CConnectorStyle& connector) = 0;
    struct SChartFormat
    {
        CItemStyle* summaryItem; // not owned
        CItemStyle* taskItem;    // not owned
        int orientation;
        int outlineSymbolPosition;
        int hyperlinkSymbolPosition;
        int background;
        bool applyToAll;
    };
    virtual bool EditChart(SChartFormat& format) = 0;
    // policyStarts: 0, 7, 29 and 37; titles by box style.
    virtual bool EditBorders(int& policy, CBoxBorderStyles& borders, const QStringList& titles) = 0;

    // The network chart's dependency lines: both line styles and the label colours.
    virtual bool EditDependencies(CDependencyStyle& dependencies) = 0;
    // The network chart's dialog: the tree chart's values and the spacing
    // between boxes (twips) and the arrangement of the layout.
    struct SNetworkChartFormat
    {
        SChartFormat chart;
        int horizontalSpacing;
        int verticalSpacing;
        int arrangement;
    };
    virtual bool EditNetworkChart(SNetworkChartFormat& format) = 0;
};

// The installed dialogs; never null: until the shell installs its own, a
// stand-in whose dialogs edit nothing.
IViewFormatDialogs& ViewFormatDialogs();
// Installs dialogs (not owned), or the stand-in with nullptr.
[[nodiscard]] IViewFormatDialogs* SetViewFormatDialogs(IViewFormatDialogs* dialogs);
// Tells the user that a format dialog is not available yet.
void ReportFormatDialogMissing(const QString& dialogTitle);
// The installed dialogs for a command; when there are none, tells the user
// that the dialog is not available and answers null.
IViewFormatDialogs* ViewFormatDialogsFor(const QString& dialogTitle);
