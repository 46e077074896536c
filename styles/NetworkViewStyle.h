#pragma once

#include "styles/BoxBorderStyles.h"
#include "styles/DependencyStyle.h"
#include "styles/FieldSet.h"
#include "styles/GridStyle.h"
#include "styles/GroupStyle.h"
#include "styles/ItemStyle.h"
#include "styles/NetworkGroupList.h"
#include "styles/TimebandStyle.h"
#include "styles/ViewElementReader.h"
#include "styles/ViewStyle.h"

#include "model/BorderKey.h"

#include <array>
#include <cstddef>
#include <vector>

class CProjectData;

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
// Box kinds: 0 summary boxes, 1 task boxes.
class CNetworkViewStyle : public CViewStyle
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
    enum BoxKind { SummaryKind, TaskKind, KindCount };
    static constexpr int kMenuId = 240;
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
    void ResetToDefaults(int kind) override;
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
    // Kinds outside 0-1 read as task boxes.
    CFieldSet& Fields(int kind) { return m_fields[Kind(kind)]; }
    CItemStyle& Item(int kind) { return m_items[Kind(kind)]; }
    const CItemStyle& Item(int kind) const { return m_items[Kind(kind)]; }
    CGridStyle& Grid(int kind) { return m_grids[Kind(kind)]; }
    const CGridStyle& Grid(int kind) const { return m_grids[Kind(kind)]; }
    CBoxBorderStyles& Borders() { return m_borders; }
    const CBoxBorderStyles& Borders() const { return m_borders; }
    CDependencyStyle& Dependencies() { return m_dependencies; }
    const CDependencyStyle& Dependencies() const { return m_dependencies; }
    CGroupStyle& Groups() { return m_groups; }
    const CGroupStyle& Groups() const { return m_groups; }
    CTimebandStyle& Timeband() { return m_timeband; }
    const CTimebandStyle& Timeband() const { return m_timeband; }
    CNetworkGroupList& GroupNodes() { return m_groupNodes; }
    const CNetworkGroupList& GroupNodes() const { return m_groupNodes; }

    // Layout data, filled and used by the layout engine.
    bool IsLocked() const { return m_locked; }
    void SetLocked(bool locked) { m_locked = locked; }
    std::vector<SSavedPosition>& SavedPositions() { return m_savedPositions; }
    const std::vector<SSavedPosition>& SavedPositions() const { return m_savedPositions; }
    std::vector<SNetworkLayoutBox>& LayoutBoxes() { return m_layoutBoxes; }

    // The box style a key selects under the view's border policy.
    int SelectBoxStyle(CBorderKey key) const { return key.Part(Value(BorderPolicy)); }
    // The border key of the project's current task.
    static CBorderKey GetTaskBorderKey(const CProjectData& project, bool summary);
    // The box styles of the border policy, with a project only those a
    // charted task (one with a layout box) selects.
    std::vector<int> GetUsedBorderStyles(const CProjectData* project) const;
    // Grouped by fields, one of them a resource field.
    bool GroupsByListField() const;

    // The field set of a box kind rebuilt from its grid's cells.
    void ResolveBoxFields(int kind);

private:
    static std::size_t Kind(int kind) { return kind == SummaryKind ? 0 : 1; }
    void WriteChildren(CXmlWriter& writer, bool includeDifferences, bool all) const;
    void WritePositions(CXmlWriter& writer) const;

    std::array<int, AttrCount> m_values;
    std::array<CFieldSet, KindCount> m_fields;
    std::array<CItemStyle, KindCount> m_items;
    std::array<CGridStyle, KindCount> m_grids;
    CBoxBorderStyles m_borders;
    CDependencyStyle m_dependencies;
    CTimebandStyle m_timeband;
    CGroupStyle m_groups;
    CNetworkGroupList m_groupNodes;

    bool m_locked = false;
    std::vector<SSavedPosition> m_savedPositions;
    std::vector<SNetworkLayoutBox> m_layoutBoxes;

    // Reading state.
    CViewElementReader m_reader;
    bool m_inPositions = false;
    bool m_inGroups = false;
};
