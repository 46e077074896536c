#include "styles/VOKViewStyle.h"

#include "model/BorderKey.h"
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

CVOKViewStyle::CVOKViewStyle(const CVOKViewStyle& other) : CViewStyle(other)
{
    SetDefaults();
    CopyFrom(other);
}

CVOKViewStyle::~CVOKViewStyle() = default;

const CRuntimeClass* CVOKViewStyle::GetViewClass() const
{
    return FindRuntimeClass(u"CProjectVOKView");
}

void CVOKViewStyle::ResetToDefaults(int kind)
{
    SetDefaults();
    for (CGridStyle& grid : m_grids)
        grid.Reset(kind == 0 ? 0 : 1);
    UpdateDerivedData();
}

void CVOKViewStyle::UpdateDerivedData()
{
    for (std::size_t kind = 0; kind < m_grids.size(); ++kind) {
        m_fields[kind].RemoveAll();
        m_grids[kind].ResolveCellFields(m_fields[kind], false);
    }
}

void CVOKViewStyle::CollectUsedFields(std::vector<int>& fields) const
{
    for (const CGridStyle& grid : m_grids)
        grid.CollectUsedFields(fields);
}

void CVOKViewStyle::CopyFrom(const CViewStyle& other)
{
    const auto* same = dynamic_cast<const CVOKViewStyle*>(&other);
    if (same == nullptr || same == this)
        return;
    CopyCommonFrom(other);
    m_values = same->m_values;
    m_connector = same->m_connector;
    m_grids = same->m_grids;
    m_items = same->m_items;
    m_borders = same->m_borders;
    UpdateDerivedData();
}

void CVOKViewStyle::SetDefaults()
{
    ResetCommon();
    m_values = {BoxStyle::CriticalPath, 0, 0, 1, SymbolPosition::LeftBottom, 1, 0, 14, 130, 16, 16, 0xFFFFFF};
    for (CFieldSet& fields : m_fields)
        fields.RemoveAll();
    m_connector.SetDefaults();
    for (CGridStyle& grid : m_grids)
        grid.SetDefaults();
    for (CItemStyle& item : m_items)
        item.SetDefaults();
    m_borders.SetDefaults();
}

bool CVOKViewStyle::IsEqual(const CVOKViewStyle& other) const
{
    return m_values == other.m_values && GetName() == other.GetName() &&
           GetPageLayoutName() == other.GetPageLayoutName() && GetDescription() == other.GetDescription() &&
           GetProjectSummary() == other.GetProjectSummary() && m_connector.IsEqual(other.m_connector) &&
           m_items[0].IsEqual(other.m_items[0]) && m_items[1].IsEqual(other.m_items[1]) &&
           m_grids == other.m_grids && m_borders == other.m_borders;
}

int CVOKViewStyle::BoxStyleOf(int borderKey) const
{
    return CBorderKey(static_cast<std::uint32_t>(borderKey)).Part(Get(BorderPolicy));
}

void RegisterVOKViewStyle()
{
    RegisterRuntimeClass(CVOKViewStyle::kRuntimeClass);
}
