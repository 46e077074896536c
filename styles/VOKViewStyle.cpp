/*
 * Gives a tree chart view its starting look, copies it and compares it with another. SetDefaults
 * fills the settings, connector and box styles; ResetToDefaults then chooses what the grids show,
 * while CopyFrom takes all of this from another tree view. Both end in UpdateDerivedData, which
 * resolves the box fields of both kinds from the grids and settings, so it has to run after such
 * changes and not before.
 */
#include "styles/VOKViewStyle.h"

#include "platform/RuntimeClass.h"
#include "styles/SymbolPlacement.h"

// Construction, defaults, copies and the base operations; reading and
// writing are in VOKViewStyleXml.cpp, the chart in VOKViewStyleChart.cpp.

const CRuntimeClass CVOKViewStyle::kRuntimeClass{"CVOKViewStyle", CRuntimeClass::kSchemaVersionable,
                                                 &CreateRuntimeObject<CVOKViewStyle>};

CVOKViewStyle::CVOKViewStyle()
{
    SetDefaults();
}

CVOKViewStyle::CVOKViewStyle(const CVOKViewStyle& other) : CBoxChartViewStyle(other)
{
    // Inside a constructor these virtual calls run this class's own versions, not those of a
    // derived class.
    SetDefaults();
    CopyFrom(other);
}

CVOKViewStyle::~CVOKViewStyle() = default;

const CRuntimeClass* CVOKViewStyle::GetViewClass() const
{
    return FindRuntimeClass(u"CProjectVOKView");
}

void CVOKViewStyle::ResetToDefaults(GridContent content)
{
    SetDefaults();
    // A tree's boxes show a name or an ID.
    for (CGridStyle& grid : m_grids)
        grid.Reset(content == GridContent::TaskName ? GridContent::TaskName : GridContent::TaskId);
    UpdateDerivedData();
}

void CVOKViewStyle::UpdateDerivedData()
{
    ResolveBoxFields(SummaryKind);
    ResolveBoxFields(TaskKind);
}

void CVOKViewStyle::CollectUsedFields(std::vector<int>& fields) const
{
    for (const CGridStyle& grid : m_grids)
        grid.CollectUsedFields(fields);
}

void CVOKViewStyle::CopyFrom(const CViewStyle& other)
{
    const auto* same = dynamic_cast<const CVOKViewStyle*>(&other);
    // A style of another kind, or the object itself, changes nothing, and the caller gets no sign
    // of it.
    if (same == nullptr || same == this)
        return;
    CopyCommonFrom(other);
    m_values = same->m_values;
    m_connector = same->m_connector;
    CopyBoxStylesFrom(*same);
    UpdateDerivedData();
}

void CVOKViewStyle::SetDefaults()
{
    ResetCommon();
    // The values stand in the order of Setting, so 14 is ChartField, 130 is HtmlLink and the last
    // one, white, is Background. A setting added to the enum needs its value at the same place
    // here.
    m_values = {BoxStyle::CriticalPath, 0, 0, 1, SymbolPosition::LeftBottom, 1, 0, 14, 130, 16, 16, 0xFFFFFF};
    m_connector.SetDefaults();
    ResetBoxStyles();
}

bool CVOKViewStyle::IsEqual(const CVOKViewStyle& other) const
{
    return m_values == other.m_values && GetName() == other.GetName() &&
           GetPageLayoutName() == other.GetPageLayoutName() && GetDescription() == other.GetDescription() &&
           GetProjectSummary() == other.GetProjectSummary() && m_connector.IsEqual(other.m_connector) &&
           BoxStylesEqual(other);
}

void RegisterVOKViewStyle()
{
    RegisterRuntimeClass(CVOKViewStyle::kRuntimeClass);
}
