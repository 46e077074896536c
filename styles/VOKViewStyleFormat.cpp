#include "styles/VOKViewStyle.h"

#include "charts/control/LumTreeCtrl.h"
#include "model/ProjectData.h"
#include "styles/ChartDocument.h"
#include "styles/SnapshotKey.h"
#include "styles/ViewFormatDialogs.h"

// The format commands: each edits copies in its dialog and stores the
// result through an undoable action, or straight into the style when no
// document is given. Without the shell's dialogs they change nothing.

int CVOKViewStyle::OnFormatBoxes(int kind, IChartDocument* document)
{
    const QString title = kind == 0 ? QStringLiteral("Summary Boxes") : QStringLiteral("Task Boxes");
    IViewFormatDialogs* dialogs = ViewFormatDialogs();
    if (dialogs == nullptr) {
        ReportFormatDialogMissing(title);
        return 0;
    }
    CGridStyle grid = Grid(kind);
    int background = Get(Background);
    if (!dialogs->EditBoxes(title, grid, background))
        return 0;
    const CGridStyle old = Grid(kind);
    auto store = [this, kind](const CGridStyle& value) {
        Grid(kind) = value;
        UpdateDerivedData();
    };
    store(grid);
    if (document != nullptr)
        document->AddFormatAction({kind == 0 ? QStringLiteral("Format Summary Boxes") : QStringLiteral("Format Task Boxes"),
                                   [store, old] { store(old); }, [store, grid] { store(grid); }});
    return 1;
}

int CVOKViewStyle::OnFormatLines(IChartDocument* document)
{
    IViewFormatDialogs* dialogs = ViewFormatDialogs();
    if (dialogs == nullptr) {
        ReportFormatDialogMissing(QStringLiteral("Lines"));
        return 0;
    }
    CConnectorStyle connector = m_connector;
    if (!dialogs->EditLines(connector))
        return 0;
    const CConnectorStyle old = m_connector;
    m_connector = connector;
    if (document != nullptr)
        document->AddFormatAction({QStringLiteral("Format Lines"), [this, old] { m_connector = old; },
                                   [this, connector] { m_connector = connector; }});
    return 1;
}

int CVOKViewStyle::OnFormatChart(const CLumTreeCtrl& chart, IChartDocument* document)
{
    IViewFormatDialogs* dialogs = ViewFormatDialogs();
    if (dialogs == nullptr) {
        ReportFormatDialogMissing(QStringLiteral("Chart"));
        return 0;
    }
    std::array<CItemStyle, 2> items = m_items;
    IViewFormatDialogs::SChartFormat format{&items[0],         &items[1],      Get(Orientation),
                                            Get(OutlineSymbolPos), Get(HyperlinkSymbolPos), Get(Background),
                                            false};
    if (!dialogs->EditChart(format))
        return 0;
    const std::array<CItemStyle, 2> oldItems = m_items;
    const CSnapshotKey key = CSnapshotKey::Allocate();
    if (document != nullptr) {
        SaveToMemory(chart, *document);
        CommitBuffer(key);
    }
    m_items = items;
    Set(Orientation, format.orientation);
    Set(OutlineSymbolPos, format.outlineSymbolPosition);
    Set(HyperlinkSymbolPos, format.hyperlinkSymbolPosition);
    Set(Background, format.background);
    chart.SetChartAttr(static_cast<LtColor>(format.background));
    chart.SetOrientation(format.orientation);
    for (LumTreeHandle item = chart.GetNextItem(0, LTI_ROOT); item != 0; item = chart.GetNextItem(item)) {
        const int kind = chart.GetItemAttr512(item);
        if (format.applyToAll) {
            Item(kind).ApplyToItem(item, chart);
        } else {
            CItemStyle scratch;
            scratch.ReplaceOnItem(item, chart, oldItems[KindIndex(kind)], Item(kind));
        }
    }
    if (document != nullptr) {
        SaveToMemory(chart, *document);
        CommitBuffer(key.After());
        document->AddFormatAction({QStringLiteral("Format Chart"), [this, key] { LoadSnapshot(key); },
                                   [this, key] { LoadSnapshot(key.After()); }});
    }
    return 1;
}

int CVOKViewStyle::OnFormatBorders(IChartDocument* document)
{
    IViewFormatDialogs* dialogs = ViewFormatDialogs();
    if (dialogs == nullptr) {
        ReportFormatDialogMissing(QStringLiteral("Borders"));
        return 0;
    }
    int policy = Get(BorderPolicy);
    CBoxBorderStyles borders = m_borders;
    QStringList titles;
    for (int i = 0; i < BoxStyle::kCount; ++i)
        titles.append(document != nullptr ? document->GetProjectData().FieldTitles().GetColumnDisplayTitle(i)
                                          : BoxStyle::Name(i));
    if (!dialogs->EditBorders(policy, borders, titles))
        return 0;
    const int oldPolicy = Get(BorderPolicy);
    const CBoxBorderStyles old = m_borders;
    auto store = [this](int value, const CBoxBorderStyles& styles) {
        Set(BorderPolicy, value);
        m_borders = styles;
    };
    store(policy, borders);
    if (document != nullptr)
        document->AddFormatAction({QStringLiteral("Format Borders"), [store, oldPolicy, old] { store(oldPolicy, old); },
                                   [store, policy, borders] { store(policy, borders); }});
    return 1;
}
