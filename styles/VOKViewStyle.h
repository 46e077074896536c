#pragma once

#include "styles/BoxBorderStyles.h"
#include "styles/ConnectorStyle.h"
#include "styles/FieldSet.h"
#include "styles/GridStyle.h"
#include "styles/ItemStyle.h"
#include "styles/LegendLayout.h"
#include "styles/StyleAttributes.h"
#include "styles/ViewElementReader.h"
#include "styles/ViewStyle.h"

#include "lumtree/LumTreeTypes.h"

#include <QRect>
#include <QString>

#include <array>
#include <vector>

class CLumTreeCtrl;
class IChartDocument;
class QPainter;

// The stored look of one tree chart view ("vok_view"): orientation, the
// fields and look of summary boxes (kind 0) and task boxes (kind 1), the
// connector lines, the border of each of the 37 box styles and the policy
// that picks a task's box style, the outline and hyperlink symbols, the
// web export fields and the background. A critical task under the
// "criticalpath" policy gets the "Critical Task" border; switch to
// "progress" and at the next refresh it gets "In Progress Task", keeping
// what the user changed on that one box.
//
// Boxes the user formatted one by one are kept as "treediff" elements of
// a "vok_diff" text (see CViewStyle).
class CVOKViewStyle : public CViewStyle
{
public:
    // The own settings, by index of the attribute table.
    enum Setting {
        BorderPolicy,
        Orientation,
        ProgressMarks,
        OutlineSymbols,
        OutlineSymbolPos,
        HyperlinkSymbols,
        HyperlinkSymbolPos,
        ChartField,
        HtmlLink,
        HtmlTooltip,
        HtmlStatus,
        Background,
        SettingCount
    };
    static const CRuntimeClass kRuntimeClass;

    CVOKViewStyle();
    CVOKViewStyle(const CVOKViewStyle& other);
    ~CVOKViewStyle() override;
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

    // --- The view style's kind ------------------------------------------------
    const CRuntimeClass* GetViewClass() const override;
    QStringView GetDiffElementName() const override { return u"vok_diff"; }
    QStringView GetItemDiffElementName() const override { return u"treediff"; }
    QStringView GetIdAttributeName() const override { return u"id"; }
    int GetMenuId() const override { return 247; }
    void ResetToDefaults(int kind) override;
    void UpdateDerivedData() override;
    void CollectUsedFields(std::vector<int>& fields) const override;
    bool WriteXml(CXmlWriter& writer, QStringView name, bool includeDifferences, bool allAttributes) const override;
    void CopyFrom(const CViewStyle& other) override;
    void SetDefaults() override;
    // Equal settings, strings and sub-styles (buffers aside).
    bool IsEqual(const CVOKViewStyle& other) const;

    // --- Settings and sub-styles -------------------------------------------------
    int Get(Setting setting) const { return m_values[setting]; }
    void Set(Setting setting, int value) { m_values[setting] = value; }
    // Box kind 0 (summary) or 1 (task); any other kind is a task box.
    CGridStyle& Grid(int kind) { return m_grids[KindIndex(kind)]; }
    const CGridStyle& Grid(int kind) const { return m_grids[KindIndex(kind)]; }
    CItemStyle& Item(int kind) { return m_items[KindIndex(kind)]; }
    const CItemStyle& Item(int kind) const { return m_items[KindIndex(kind)]; }
    const CFieldSet& Fields(int kind) const { return m_fields[KindIndex(kind)]; }
    CConnectorStyle& Connector() { return m_connector; }
    const CConnectorStyle& Connector() const { return m_connector; }
    CBoxBorderStyles& Borders() { return m_borders; }
    const CBoxBorderStyles& Borders() const { return m_borders; }
    // The box style of a border key under the view's policy.
    int BoxStyleOf(int borderKey) const;

    // --- Reading "vok_view" -------------------------------------------------------
    void Begin(CXmlReader& reader) override;
    void OnStartElement(CXmlReader& reader, QStringView name) override;
    void OnEndElement(CXmlReader& reader, QStringView name) override;

    // --- The chart (VOKViewStyleChart.cpp) ------------------------------------------
    // Fills an empty chart with one item per task in display order.
    void CreateChart(const CLumTreeCtrl& chart, IChartDocument& document) const;
    // The chart-wide settings, fonts and grids.
    void ApplyToChart(const CLumTreeCtrl& chart);
    void ApplyItemStyle(LumTreeHandle item, const CLumTreeCtrl& chart, int kind, int boxStyle) const;
    void UpdateChartItems(const CLumTreeCtrl& chart, IChartDocument& document) const;
    // Texts of the items of one kind; 2: of all kinds.
    void UpdateItemTexts(const CLumTreeCtrl& chart, IChartDocument& document, int kind) const;
    void RefreshAllItems(const CLumTreeCtrl& chart, IChartDocument& document) const;
    void RefreshItem(const CLumTreeCtrl& chart, IChartDocument& document, LumTreeHandle item, bool subtree) const;
    void ApplyBordersToItems(const CLumTreeCtrl& chart, IChartDocument& document, bool replace,
                             const CBoxBorderStyles& newBorders) const;
    // The boxes' differences from the style become the current buffer.
    void SaveToMemory(const CLumTreeCtrl& chart, IChartDocument& document);
    // The current buffer's differences go to the chart's items.
    bool ApplyItemDiffs(const CLumTreeCtrl& chart, IChartDocument& document) const;

    // --- Samples and legends (VOKViewStyleSamples.cpp) -------------------------------
    // Each builds a hidden chart; without one they draw nothing and answer 0.
    struct SCaption
    {
        bool below = true;
        int spacing1 = 0; // twips
        int spacing2 = 0;
    };
    // The sample box's size in device pixels, with room for a caption.
    int MeasureSampleBox(QPainter& painter, int kind, const QString& caption, QRect& out,
                         const SCaption* settings) const;
    int DrawSampleBox(QPainter& painter, int kind, const QRect& rect) const;
    // Alignments: 0 left/top, 1 centre, 2 right/bottom.
    int DrawSampleBoxWithCaption(QPainter& painter, int kind, const QString& caption, const QRect& cell,
                                 int hAlign, int vAlign) const;
    int DrawBorderSample(QPainter& painter, int boxStyle, const QRect& rect) const;
    // The legend's entries laid out in an available rectangle.
    SLegendPlacement MeasureLegend(QPainter& painter, const QRect& available, int hAlign, int vAlign, bool allStyles,
                                   IChartDocument* document) const;
    int DrawLegend(QPainter& painter, const QRect& rect, const QString& caption, int hAlign, int vAlign,
                   bool allStyles, IChartDocument* document) const;
    // The policy's box styles; with a document only those some task has.
    std::vector<int> GetLegendBoxStyles(IChartDocument* document) const;

    // --- Format commands (VOKViewStyleFormat.cpp) --------------------------------------
    int OnFormatBoxes(int kind, IChartDocument* document);
    int OnFormatLines(IChartDocument* document);
    int OnFormatChart(const CLumTreeCtrl& chart, IChartDocument* document);
    int OnFormatBorders(IChartDocument* document);

private:
    static std::size_t KindIndex(int kind) { return kind == 0 ? 0 : 1; }
    // The texts of the current task through a kind's field set, tab-separated.
    QString TaskText(IChartDocument& document, int kind) const;
    // A hidden chart holding one sample box of a kind's grid, laid out;
    // false when the control cannot be made. border: null for the style's
    // own of the first box style of the policy.
    bool BuildSample(CLumTreeCtrl& chart, const CGridStyle& grid, int kind, const CBorderStyle& border,
                     LumTreeRect& box) const;
    // Draws a built sample's box scaled into the rectangle.
    static bool DrawSample(QPainter& painter, const CLumTreeCtrl& chart, const LumTreeRect& box, const QRect& rect,
                           int background);
    // The legend's entry height in device pixels; 0 when no sample can be measured.
    int LegendEntryHeight(QPainter& painter) const;

    std::array<int, SettingCount> m_values{};
    std::array<CFieldSet, 2> m_fields;
    CConnectorStyle m_connector;
    std::array<CItemStyle, 2> m_items;
    std::array<CGridStyle, 2> m_grids;
    CBoxBorderStyles m_borders;
    CViewElementReader m_reader;
    // The policy the chart's boxes were last styled under, so that the
    // refresh after a policy change replaces the old policy's borders; -1
    // before a chart was filled (the current policy then).
    mutable int m_chartPolicy = -1;
};

// Registers CVOKViewStyle for creation by class name.
void RegisterVOKViewStyle();
