/*
 * Sets up, copies and queries the settings of a network chart style. Plain integer settings sit in
 * one array indexed by Attr, while dependency lines, time bands and grouping have objects of their
 * own. Copying and ResetToDefaults end in UpdateDerivedData, which resolves the box fields against
 * the new settings. The queries combine settings with the layout boxes to tell which fields and
 * border styles are in use.
 */
#include "styles/NetworkViewStyle.h"

#include "styles/ChartDocument.h"
#include "styles/ChartItemMap.h"
#include "styles/UsedFields.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/fields/FieldTable.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectLocale.h"
#include "model/project/TaskFieldValues.h"

#include <algorithm>
#include <unordered_map>

namespace {

using N = CNetworkViewStyle;

// BorderPolicy ... HSpacing
constexpr std::array<int, N::AttrCount> kNetworkDefaults = {0,  0,   0,  0,  1,        2,   1,  0,
                                                            14, 130, 16, 16, 0xFFFFFF, 144, 144};

} // namespace

const CRuntimeClass CNetworkViewStyle::kRuntimeClass{"CNetworkViewStyle", CRuntimeClass::kSchemaVersionable,
                                                     &CreateRuntimeObject<CNetworkViewStyle>};

CNetworkViewStyle::CNetworkViewStyle()
{
    SetDefaults();
}

CNetworkViewStyle::CNetworkViewStyle(const CNetworkViewStyle& other) : CBoxChartViewStyle(other)
{
    // Inside a constructor these virtual calls run this class's versions, even when a derived
    // object is being built.
    SetDefaults();
    CopyFrom(other);
}

CNetworkViewStyle& CNetworkViewStyle::operator=(const CNetworkViewStyle& other)
{
    Assign(other);
    return *this;
}

const CRuntimeClass* CNetworkViewStyle::GetViewClass() const
{
    // Looked up by name on each call, so a view class registered later is still found.
    return FindRuntimeClass(u"CProjectNetworkView");
}

// Group nodes and the entry field are not touched here.
void CNetworkViewStyle::SetDefaults()
{
    ResetCommon();
    // The defaults stand in the order of Attr, so Field starts as 14 and both spacings as 144. A
    // new attribute needs its default at the same place in the table.
    m_values = kNetworkDefaults;
    m_locked = false;
    m_savedPositions.clear();
    m_layoutBoxes.clear();
    m_dependencies.SetDefaults();
    m_timeband.SetDefaults();
    m_groups.SetDefaults();
    ResetBoxStyles();
}

void CNetworkViewStyle::ResetToDefaults(GridContent content)
{
    SetDefaults();
    for (CGridStyle& grid : m_grids)
        grid.Reset(content);
    // Has to follow the grid resets, as the box fields are resolved from the settings just put in
    // place.
    UpdateDerivedData();
}

void CNetworkViewStyle::CopyFrom(const CViewStyle& other)
{
    const auto* same = dynamic_cast<const CNetworkViewStyle*>(&other);
    // A style of another class changes nothing here, not even the common settings.
    if (same == nullptr || same == this)
        return;
    CopyCommonFrom(other);
    SetProjectSummary(true);
    m_values = same->m_values;
    m_dependencies = same->m_dependencies;
    m_timeband = same->m_timeband;
    m_groups = same->m_groups;
    CopyBoxStylesFrom(*same);
    UpdateDerivedData();
}

void CNetworkViewStyle::UpdateDerivedData()
{
    ResolveBoxFields(SummaryKind);
    ResolveBoxFields(TaskKind);
}

// A field stored for an option that is switched off is not collected: group fields count only
// while groups are shown and made by fields, the band field while bands are shown, and the hiding
// field while Hidden is set.
void CNetworkViewStyle::CollectUsedFields(std::vector<int>& fields) const
{
    m_grids[SummaryKind].CollectUsedFields(fields);
    m_grids[TaskKind].CollectUsedFields(fields);
    if (m_groups.Value(CGroupStyle::Show) != 0 && m_groups.Value(CGroupStyle::GroupBy) == CGroupStyle::ByFields) {
        for (int level = 0; level < CGroupStyle::kLevelCount; ++level)
            AddUsedField(fields, m_groups.GetField(level));
    }
    if (m_timeband.Value(CTimebandStyle::Show) != 0)
        AddUsedField(fields, m_timeband.Value(CTimebandStyle::Field));
    if (m_dependencies.Value(CDependencyStyle::Hidden) != 0)
        AddUsedField(fields, m_dependencies.Value(CDependencyStyle::HiddenField));
}

CBorderKey CNetworkViewStyle::GetTaskBorderKey(const CProjectData& project, int task, bool summary)
{
    const CTaskFieldValues* record = project.GetTask(task);
    return record ? CBorderKey::OfTask(*record, summary) : CBorderKey();
}

// Without a document the policy's whole range is returned. With one, a style stays if at least one
// layout box selects it, so the result is ascending and free of duplicates, and a chart not yet
// laid out gives an empty list.
std::vector<int> CNetworkViewStyle::GetUsedBorderStyles(const IChartDocument* document) const
{
    const CProjectData* project = document != nullptr ? &document->GetProjectData() : nullptr;
    const BoxStyle::Range range = BoxStyle::PolicyRange(Value(BorderPolicy));
    std::vector<int> used;
    for (int index = range.first; index <= range.last; ++index) {
        if (project == nullptr) {
            used.push_back(index);
            continue;
        }
        const bool charted =
            std::any_of(m_layoutBoxes.begin(), m_layoutBoxes.end(), [&](const SNetworkLayoutBox& box) {
                const CTaskKey key(static_cast<std::uint32_t>(box.uid));
                // A box whose uid no longer belongs to a task is passed over before its border key
                // is asked for.
                return project->FindTaskByUID(key) &&
                       SelectBoxStyle(document->ChartItems().BorderKeyOf(key)) == index;
            });
        if (charted)
            used.push_back(index);
    }
    return used;
}

bool CNetworkViewStyle::GroupsByListField() const
{
    if (m_groups.Value(CGroupStyle::Show) == 0 || m_groups.Value(CGroupStyle::GroupBy) != CGroupStyle::ByFields)
        return false;
    for (int level = 0; level < CGroupStyle::kLevelCount; ++level) {
        if (GetFieldTable().GetFieldType(m_groups.GetField(level)) == FieldKind::Resource)
            return true;
    }
    return false;
}

// One date field among the levels is enough, but only while groups are shown and made by fields.
bool CNetworkViewStyle::UsesDateGrouping() const
{
    if (m_groups.Value(CGroupStyle::Show) == 0 ||
        m_groups.Value(CGroupStyle::GroupBy) != CGroupStyle::ByFields)
        return false;
    for (int level = 0; level < CGroupStyle::kLevelCount; ++level)
        if (FieldEntryOf(m_groups.GetField(level)).kind == FieldKind::Date)
            return true;
    return false;
}

void CNetworkViewStyle::RenumberTaskKeys(std::span<const CTaskKey> keys, std::span<const CTaskKey> newKeys)
{
    // All at once: a key may take another's old number.
    std::unordered_map<int, int> renamed;
    // Pairs beyond the shorter span are ignored, and of a key listed twice the first pair counts.
    for (std::size_t i = 0; i < std::min(keys.size(), newKeys.size()); ++i)
        renamed.emplace(static_cast<int>(keys[i].Value()), static_cast<int>(newKeys[i].Value()));
    // Each uid is looked up once. With 5 to 6 and 6 to 7, a box of task 5 becomes 6 and is not
    // carried on to 7. A uid without an entry keeps its number.
    const auto rename = [&renamed](int& uid) {
        if (const auto it = renamed.find(uid); it != renamed.end())
            uid = it->second;
    };
    for (SSavedPosition& position : m_savedPositions)
        rename(position.uid);
    for (SNetworkLayoutBox& box : m_layoutBoxes)
        rename(box.uid);
}
