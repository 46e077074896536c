#pragma once

#include "styles/BoxChartViewStyle.h"
#include "styles/ConnectorStyle.h"
#include "styles/StyleAttributes.h"
#include "styles/ViewElementReader.h"

#include "lumtree/LumTreeTypes.h"

#include <array>
#include <vector>

class CLumTreeCtrl;
class IChartDocument;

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
class CVOKViewStyle : public CBoxChartViewStyle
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
    void ResetToDefaults(GridContent content) override;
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
    CConnectorStyle& Connector() { return m_connector; }
    const CConnectorStyle& Connector() const { return m_connector; }
    int GetBorderPolicy() const override { return Get(BorderPolicy); }
    void SetBorderPolicy(int policy) override { Set(BorderPolicy, policy); }
    int GetBackground() const override { return Get(Background); }

    // --- Reading "vok_view" -------------------------------------------------------
    void Begin(CXmlReader& reader) override;
    void OnStartElement(CXmlReader& reader, QStringView name) override;
    void OnEndElement(CXmlReader& reader, QStringView name) override;

    // --- The chart (VOKViewStyleChart.cpp) ------------------------------------------
    // Fills an empty chart with one item per task in display order.
    void CreateChart(const CLumTreeCtrl& chart, IChartDocument& document) const;
    // The chart-wide settings, fonts and grids.
    void ApplyToChart(const CLumTreeCtrl& chart);
    void RefreshItem(const CLumTreeCtrl& chart, IChartDocument& document, LumTreeHandle item, bool subtree) const;
    // The boxes' differences from the style become the current buffer.
    void SaveToMemory(const CLumTreeCtrl& chart, IChartDocument& document) { StoreBoxDiffs(chart, document); }
    // The current buffer's differences go to the chart's items.
    bool ApplyItemDiffs(const CLumTreeCtrl& chart, IChartDocument& document) const;
    // The policy's box styles; with a document only those some task has.
    std::vector<int> GetLegendBoxStyles(IChartDocument* document) const;

    // --- Format commands (VOKViewStyleFormat.cpp) --------------------------------------
    int OnFormatBoxes(int kind, IChartDocument* document);
    int OnFormatLines(IChartDocument* document);
    int OnFormatChart(const CLumTreeCtrl& chart, IChartDocument* document);
    int OnFormatBorders(IChartDocument* document);

protected:
    const CConnectorStyle* GetConnector() const override { return &m_connector; }
    std::vector<int> GetLegendStyles(IChartDocument* document) const override { return GetLegendBoxStyles(document); }
    int GetLegendSampleParts() const override { return 8; }
    int GetSetting(int index) const override { return Get(static_cast<Setting>(index)); }
    void SetSetting(int index, int value) override { Set(static_cast<Setting>(index), value); }

private:
    std::array<int, SettingCount> m_values{};
    CConnectorStyle m_connector;
    CViewElementReader m_reader;
};

// Registers CVOKViewStyle for creation by class name.
void RegisterVOKViewStyle();
