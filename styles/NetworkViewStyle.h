#pragma once

#include "styles/BoxChartViewStyle.h"
#include "styles/DependencyStyle.h"
#include "styles/GroupStyle.h"
#include "styles/NetworkGroupList.h"
#include "styles/SymbolPlacement.h"
#include "styles/TimebandStyle.h"
#include "styles/ViewElementReader.h"

#include "lumtree/LumTreeTypes.h"
#include "model/fields/BorderKey.h"

#include <array>
#include <cstddef>
#include <vector>

class CFontSet;
class CLumTreeCtrl;
class CProjectData;
class CXmlWriter;
class IChartDocument;

// A box the network layout placed: task 12 in column band 0, group row 2,
// at row 3, column 5. Row group -3 is the milestones group.
struct SNetworkLayoutBox
{
    int uid = 0;
    int columnBand = 0;
    int rowGroup = 0;
    int row = -1;
    int column = -1;
};

// A box position the user locked, as saved: <pos uid="12" r="3" c="5"/>.
struct SSavedPosition
{
    int uid = 0;
    int row = 0;
    int column = 0;
    bool operator==(const SSavedPosition&) const = default;
};

// The stored look and layout of one network chart view, element "nd_view":
// the fields of summary and task boxes, box placement, the 37 box-style
// borders chosen by a border policy (a critical task's box is red under
// "criticalpath"), dependency lines, grouping, time bands, and what the
// layout engine keeps between sessions (group nodes, locked positions).
//
// Boxes the user formatted one by one are kept as "boxdiff" elements of an "nd_diff" text.
class CNetworkViewStyle : public CBoxChartViewStyle
{
public:
    enum Attr {
        BorderPolicy,
        Orient,
        Progress,
        Arrangement,
        OutlineSymbols,
        OutlineSymbolPos,
        HyperlinkSymbols,
        HyperlinkSymbolPos,
        Field,
        HtmlLink,
        HtmlTooltip,
        HtmlStatus,
        BkColor,
        VSpacing,
        HSpacing,
        AttrCount
    };
    static constexpr int kMenuId = 240;
    // The grids the chart holds: the two box kinds and the chart grid of
    // group and band headings.
    static constexpr int kChartGridCount = 3;
    static const CRuntimeClass kRuntimeClass;

    CNetworkViewStyle();
    CNetworkViewStyle(const CNetworkViewStyle& other);
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

    // The network chart view registers "CProjectNetworkView"; null until it has.
    const CRuntimeClass* GetViewClass() const override;
    QStringView GetDiffElementName() const override { return u"nd_diff"; }
    QStringView GetItemDiffElementName() const override { return u"boxdiff"; }
    QStringView GetIdAttributeName() const override { return u"id"; }
    int GetMenuId() const override { return kMenuId; }
    void ResetToDefaults(GridContent content) override;
    void UpdateDerivedData() override;
    void CollectUsedFields(std::vector<int>& fields) const override;
    bool WriteXml(CXmlWriter& writer, QStringView name, bool includeDifferences, bool allAttributes) const override;
    // Settings and sub-styles; the project summary is always shown in a
    // copy. Group nodes, layout data and buffers are not copied.
    void CopyFrom(const CViewStyle& other) override;
    void SetDefaults() override;
    CNetworkViewStyle& operator=(const CNetworkViewStyle& other);

    void Begin(CXmlReader& reader) override;
    void OnStartElement(CXmlReader& reader, QStringView name) override;
    void OnEndElement(CXmlReader& reader, QStringView name) override;

    int Value(int index) const { return m_values[static_cast<std::size_t>(index)]; }
    void SetValue(int index, int value) { m_values[static_cast<std::size_t>(index)] = value; }
    int GetBorderPolicy() const override { return Value(BorderPolicy); }
    void SetBorderPolicy(int policy) override { SetValue(BorderPolicy, policy); }
    int GetBackground() const override { return Value(BkColor); }
    CDependencyStyle& Dependencies() { return m_dependencies; }
    const CDependencyStyle& Dependencies() const { return m_dependencies; }
    CGroupStyle& Groups() { return m_groups; }
    const CGroupStyle& Groups() const { return m_groups; }
    CTimebandStyle& Timeband() { return m_timeband; }
    const CTimebandStyle& Timeband() const { return m_timeband; }
    CNetworkGroupList& GroupNodes() { return m_groupNodes; }
    const CNetworkGroupList& GroupNodes() const { return m_groupNodes; }
    // The groups shown are named after a date field's values ("Start"
    // grouping): their names follow the regional date format.
    bool UsesDateGrouping() const;

    // Layout data, filled and used by the layout engine.
    bool IsLocked() const { return m_locked; }
    void SetLocked(bool locked) { m_locked = locked; }
    // The field of the cell last chosen in a box of this view (-1 none): a
    // box made current by a key, Go To or Find starts on the cell showing
    // it. Not saved.
    int EntryField() const { return m_entryField; }
    void SetEntryField(int field) { m_entryField = field; }
    std::vector<SSavedPosition>& SavedPositions() { return m_savedPositions; }
    const std::vector<SSavedPosition>& SavedPositions() const { return m_savedPositions; }
    std::vector<SNetworkLayoutBox>& LayoutBoxes() { return m_layoutBoxes; }

    // The box style a key selects under the view's border policy.
    int SelectBoxStyle(CBorderKey key) const { return key.Part(Value(BorderPolicy)); }
    // The border key of the task at a display index; key 0 for none.
    static CBorderKey GetTaskBorderKey(const CProjectData& project, int task, bool summary);
    // The box styles of the border policy, with a document only those a
    // charted task (one with a layout box) selects by the view's border key.
    std::vector<int> GetUsedBorderStyles(const IChartDocument* document) const;
    // Grouped by fields, one of them a resource field.
    bool GroupsByListField() const;

    // --- The chart (NetworkViewStyleChart.cpp) --------------------------------------
    // Fills an empty chart with one item per task in display order; the
    // layout engine places them.
    void CreateChart(const CLumTreeCtrl& chart, IChartDocument& document) const;
    // Fonts, grids and the chart-wide settings; the chart in network mode.
    void ApplyGridsAndFonts(const CLumTreeCtrl& chart);
    // The label fonts of dependency lines, time bands and group headers
    // take their places in the font set the chart receives.
    void PrepareFonts(CFontSet& fonts);
    // The dependency label font's index in the font set last prepared; -1 before.
    int GetDependencyFontIndex() const { return m_dependencyFontIndex; }
    void ApplyBoxStyle(LumTreeHandle item, const CLumTreeCtrl& chart, int kind, int boxStyle) const
    {
        ApplyItemStyle(item, chart, kind, boxStyle);
    }
    // Texts and box styles of every item.
    void UpdateItemTexts(const CLumTreeCtrl& chart, IChartDocument& document) const
    {
        UpdateChartItems(chart, document);
    }
    // Only the texts, of the items of one kind (or ChartBox::AllKinds).
    void UpdateItemTextsOfKind(const CLumTreeCtrl& chart, IChartDocument& document, int kind) const
    {
        CBoxChartViewStyle::UpdateItemTexts(chart, document, kind);
    }
    // The item's task anew (and with ancestors, its parent's and theirs).
    void RefreshItem(const CLumTreeCtrl& chart, IChartDocument& document, LumTreeHandle item,
                     bool withAncestors) const;
    // The "nd_diff" element of the boxes formatted one by one.
    void CaptureItemDiffs(CXmlWriter& writer, const CLumTreeCtrl& chart, IChartDocument& document) const
    {
        WriteBoxDiffs(writer, chart, document);
    }
    // The same, made the current buffer.
    void StoreXmlSnapshot(const CLumTreeCtrl& chart, IChartDocument& document) { StoreBoxDiffs(chart, document); }
    // The current buffer's differences go to the chart's items; false,
    // nothing more applied, when it does not parse.
    bool ApplyXmlBuffer(const CLumTreeCtrl& chart, IChartDocument& document) const;
    // An outline or hyperlink symbol's square beside (or, for a negative
    // position, inside) a box; positions beyond 11 are "leftbottom". The
    // rectangle becomes the square; its right edge is returned.
    static int GetSymbolRect(int position, SymbolRect& rect);

    // --- Format commands (NetworkViewStyleFormat.cpp) ---------------------------------
    // 1 when the user confirmed, 0 when cancelled or the dialog is missing.
    int OnFormatFields(IChartDocument* document);
    int OnFormatDependencies(IChartDocument* document);
    int OnFormatChart(const CLumTreeCtrl& chart, IChartDocument* document);
    int OnFormatBorders(IChartDocument* document) { return FormatBorders(document); }

protected:
    // The saved positions and the cells kept of renumbered tasks follow them.
    void RenumberTaskKeys(std::span<const CTaskKey> keys, std::span<const CTaskKey> newKeys) override;
    std::vector<int> GetLegendStyles(IChartDocument* document) const override;
    int GetLegendSampleParts() const override { return 10; }
    int GetSetting(int index) const override { return Value(index); }
    void SetSetting(int index, int value) override { SetValue(index, value); }

private:
    void WriteChildren(CXmlWriter& writer, bool includeDifferences, bool all) const;
    void WritePositions(CXmlWriter& writer) const;

    std::array<int, AttrCount> m_values;
    CDependencyStyle m_dependencies;
    CTimebandStyle m_timeband;
    CGroupStyle m_groups;
    CNetworkGroupList m_groupNodes;

    bool m_locked = false;
    int m_entryField = -1;
    std::vector<SSavedPosition> m_savedPositions;
    std::vector<SNetworkLayoutBox> m_layoutBoxes;
    int m_dependencyFontIndex = -1;

    // Reading state.
    CViewElementReader m_reader;
    bool m_inPositions = false;
    bool m_inGroups = false;
};
