/*
 * Owns the views in one vector and offers lookup, adding, removing, renaming and operations on all
 * of them. The current view is remembered by its name, so a rename has to carry that name along,
 * and the methods that create views give them names no other view has. A view's address stays the
 * same while the vector grows, because the vector holds pointers. The methods on differences and
 * snapshots pass the same keys to each view through AllOf or ForEach and leave the work to the
 * view.
 */
#include "styles/ViewList.h"

#include "platform/UniqueName.h"
#include "styles/NetworkViewStyle.h"
#include "styles/TaskSheetViewStyle.h"
#include "styles/VOKViewStyle.h"
#include "styles/ViewListKinds.h"
#include "styles/ViewListShell.h"

#include "model/fields/FieldIds.h"

#include <QSet>

#include <algorithm>

// The list, its names and the operations that reach every view; the
// "views" element is in ViewListXml.cpp, view files in ViewFiles.cpp.

const CRuntimeClass CViewList::kRuntimeClass{"CViewList", 0, nullptr};

CViewList::CViewList() = default;

CViewList::~CViewList() = default;

CViewStyle* CViewList::GetAt(int index) const
{
    // An index outside the list gives null, so the -1 of a failed FindView can be passed straight
    // in, as FindViewByName does.
    return index >= 0 && index < GetCount() ? m_views[static_cast<std::size_t>(index)].get() : nullptr;
}

int CViewList::Add(std::unique_ptr<CViewStyle> view)
{
    m_views.push_back(std::move(view));
    return GetCount() - 1;
}

std::unique_ptr<CViewStyle> CViewList::RemoveAt(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    // The pointer is moved out before its slot is erased; erasing first would destroy the view.
    // The caller owns it from here on.
    std::unique_ptr<CViewStyle> view = std::move(m_views[static_cast<std::size_t>(index)]);
    m_views.erase(m_views.begin() + index);
    return view;
}

std::unique_ptr<CViewStyle> CViewList::Remove(const CViewStyle* view)
{
    // A view that is not in the list has index -1, for which RemoveAt answers null.
    return RemoveAt(IndexOf(view));
}

void CViewList::RemoveAll()
{
    m_views.clear();
    // The remembered names would otherwise point to views that are gone.
    m_current.clear();
    m_currentTree.clear();
    m_currentNetwork.clear();
    m_readDepth = -1;
}

int CViewList::FindView(QStringView name) const
{
    // Names are compared exactly, upper and lower case included, and the first match counts.
    for (int i = 0; i < GetCount(); ++i)
        if (m_views[static_cast<std::size_t>(i)]->GetName() == name)
            return i;
    return -1;
}

int CViewList::IndexOf(const CViewStyle* view) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_views[static_cast<std::size_t>(i)].get() == view)
            return i;
    return -1;
}

CViewStyle* CViewList::FindViewByName(QStringView name) const
{
    return GetAt(FindView(name));
}

CViewStyle* CViewList::GetView(QStringView name) const
{
    CViewStyle* view = FindViewByName(name);
    // An unknown name falls back to the first view, so the answer is null only for an empty list.
    return view != nullptr ? view : GetAt(0);
}

QString CViewList::MakeUniqueName(const QString& base, int ownIndex) const
{
    // One set of the other names: a list of many like-named views stays quick.
    QSet<QString> taken;
    // With ownIndex -1 no view is left out, which suits a view that is not in the list yet.
    for (int i = 0; i < GetCount(); ++i)
        if (i != ownIndex)
            taken.insert(m_views[static_cast<std::size_t>(i)]->GetName());
    // The leading :: reaches the free function; without it the name would mean this method.
    return ::MakeUniqueName(base, QStringLiteral("View"), taken);
}

CViewStyle& CViewList::AddNewView(int kind)
{
    std::unique_ptr<CViewStyle> view = CreateViewOfKind(kind);
    view->ResetToDefaults(GridContent::TaskName);
    view->SetName(MakeUniqueName(QStringLiteral("View"), -1));
    return *GetAt(Add(std::move(view)));
}

CViewStyle* CViewList::CopyView(const CViewStyle& original)
{
    std::unique_ptr<CViewStyle> view = CopyOfView(original);
    // When no copy could be made, the list stays as it is.
    if (!view)
        return nullptr;
    view->SetName(MakeUniqueName(QStringLiteral("Copy of ") + original.GetName(), -1));
    return GetAt(Add(std::move(view)));
}

CViewStyle& CViewList::AddDefaultTreeView()
{
    auto view = std::make_unique<CVOKViewStyle>();
    view->ResetToDefaults(GridContent::TaskName);
    // A view of another kind may be called "Default" already: names stay unique.
    view->SetName(MakeUniqueName(QStringLiteral("Default"), -1));
    // The name has to be taken before the view is moved into the list, which leaves the local
    // pointer null. Unlike the other methods that add a view, this one also makes it current.
    m_current = view->GetName();
    return *GetAt(Add(std::move(view)));
}

CViewStyle& CViewList::AddDefaultTaskSheetView()
{
    auto view = std::make_unique<CTaskSheetViewStyle>();
    view->ResetToDefaults(GridContent::TaskName);
    // What a plan is typed and read with: the scheduled dates, the links
    // and the slack beside name and duration.
    const SSheetColumn columns[] = {
        {FieldId::Id, {}, 0, ColumnAlign::Centre, ColumnAlign::Centre, 40},
        {FieldId::Name, {}, 0, ColumnAlign::Centre, ColumnAlign::Left, 220},
        {FieldId::Duration, {}, 0, ColumnAlign::Centre, ColumnAlign::Right, 70},
        {FieldId::Start, {}, 0, ColumnAlign::Centre, ColumnAlign::Right, 90},
        {FieldId::Finish, {}, 0, ColumnAlign::Centre, ColumnAlign::Right, 90},
        {FieldId::Predecessors, {}, 0, ColumnAlign::Centre, ColumnAlign::Left, 100},
        {FieldId::TotalSlack, {}, 0, ColumnAlign::Centre, ColumnAlign::Right, 80},
    };
    // The columns set by the defaults go first; otherwise these seven would be appended after
    // them.
    view->Columns().Clear();
    for (const SSheetColumn& column : columns)
        view->Columns().Append(column);
    view->SetName(MakeUniqueName(QStringLiteral("Task Sheet"), -1));
    return *GetAt(Add(std::move(view)));
}

bool CViewList::HasTaskSheetView() const
{
    for (int i = 0; i < GetCount(); ++i)
        if (dynamic_cast<const CTaskSheetViewStyle*>(GetAt(i)) != nullptr)
            return true;
    return false;
}

bool CViewList::RenameView(CViewStyle& view, const QString& newName)
{
    if (IsBlankName(newName))
        return false;
    const int holder = FindView(newName);
    // Only another view with this name stands in the way; a view may be given the name it already
    // has.
    if (holder >= 0 && GetAt(holder) != &view)
        return false;
    // This has to come before SetName, since it compares with the old name. The current view then
    // stays current under its new name.
    if (m_current == view.GetName())
        m_current = newName;
    view.SetName(newName);
    return true;
}

bool CViewList::IsTreeChartViewStyle(const CViewStyle* view)
{
    // Null gives false, so a missing current view needs no test of its own.
    return dynamic_cast<const CVOKViewStyle*>(view) != nullptr;
}

bool CViewList::IsNetworkViewStyle(const CViewStyle* view)
{
    return dynamic_cast<const CNetworkViewStyle*>(view) != nullptr;
}

// Makes a tree view current if the list has one. A current tree view stays; otherwise the view
// named createView is tried, then the first tree view. The answer is the index of the first tree
// view, which need not be the current one, or -1 with the current name unchanged. With a sheet "S"
// at 0, trees "A" at 1 and "B" at 2, "S" current and createView "B", "B" becomes current and the
// answer is 1.
int CViewList::EnsureCurrentTreeView(const QString& createView)
{
    int firstTree = -1;
    for (int i = 0; i < GetCount(); ++i) {
        CViewStyle& view = *m_views[static_cast<std::size_t>(i)];
        // The loop goes on after the first tree view is found, because every view has its derived
        // data renewed here.
        view.UpdateDerivedData();
        if (firstTree < 0 && IsTreeChartViewStyle(&view))
            firstTree = i;
    }
    if (firstTree < 0)
        return -1;
    if (IsTreeChartViewStyle(GetCurrentView()))
        return firstTree;
    m_current = createView;
    if (IsTreeChartViewStyle(GetCurrentView()))
        return firstTree;
    m_current = GetAt(firstTree)->GetName();
    return firstTree;
}

bool CViewList::ShowCurrentView()
{
    const CViewStyle* view = GetCurrentView();
    // Without a current view the shell is not asked and the answer is false.
    return view != nullptr && ViewListShell().ShowInActiveFrame(*view);
}

// --- Every view at once -------------------------------------------------------------

bool CViewList::AllOf(const std::function<bool(CViewStyle&)>& operation)
{
    bool all = true;
    // The operation stands to the left of && so that it runs for every view. The other way round,
    // a failure in the first of three views would keep the other two from being reached. An empty
    // list gives true.
    for (const std::unique_ptr<CViewStyle>& view : m_views)
        all = operation(*view) && all;
    return all;
}

void CViewList::ForEach(const std::function<void(CViewStyle&)>& operation) const
{
    // The method is const and still hands out views that can be changed, since a const unique_ptr
    // does not make the object it points to const.
    for (const std::unique_ptr<CViewStyle>& view : m_views)
        operation(*view);
}

void CViewList::ClearChangedFlags()
{
    ForEach([](CViewStyle& view) { view.SetChanged(false); });
}

void CViewList::SetProjectSummaryOfAll(bool shown)
{
    ForEach([shown](CViewStyle& view) { view.SetProjectSummary(shown); });
}

void CViewList::RenamePageLayout(const QString& oldName, const QString& newName)
{
    ForEach([&](CViewStyle& view) {
        // Only views that use the renamed layout are touched and marked as changed.
        if (view.GetPageLayoutName() == oldName) {
            view.SetPageLayoutName(newName);
            view.SetChanged(true);
        }
    });
}

void CViewList::ResolvePageLayouts(const std::function<QString(const QString&)>& findLayout)
{
    // The callback's answer replaces the name in each view, so it has to return the given name
    // where nothing should change.
    ForEach([&](CViewStyle& view) { view.SetPageLayoutName(findLayout(view.GetPageLayoutName())); });
}

void CViewList::CollectUsedFieldsOfAll(std::vector<int>& fields) const
{
    // All views add to the same list, which is not emptied first, so what the caller has put in
    // stays.
    ForEach([&](CViewStyle& view) { view.CollectUsedFields(fields); });
}

void CViewList::CollectItemDiffKeysOfAll(std::vector<CTaskKey>& keys) const
{
    ForEach([&](CViewStyle& view) { view.CollectItemDiffKeys(keys); });
}

bool CViewList::StoreSnapshotInAll(CSnapshotKey key, std::span<const CTaskKey> keys,
                                   std::span<const CTaskKey> newKeys)
{
    return AllOf([&](CViewStyle& view) { return view.StoreSnapshot(key, keys, newKeys); });
}

// Only an answer of 0 counts as a failure, and it does not keep the remaining views from being
// asked.
bool CViewList::ApplySnapshotToAll(CSnapshotKey key, std::uint32_t keyOffset)
{
    // A view without a snapshot under the key (-1) had nothing to give back.
    return AllOf([&](CViewStyle& view) { return view.ApplySnapshot(key, keyOffset) != 0; });
}

void CViewList::RemoveSnapshotFromAll(CSnapshotKey key)
{
    ForEach([key](CViewStyle& view) { view.RemoveSnapshot(key); });
}

bool CViewList::RefreshBufferOfAll(std::span<const CTaskKey> keys)
{
    return AllOf([&](CViewStyle& view) { return view.RefreshBuffer(keys); });
}

void CViewList::KeepPreservedAsSnapshotInAll(CSnapshotKey key)
{
    ForEach([key](CViewStyle& view) { view.KeepPreservedAsSnapshot(key); });
}

// False means that at least one view failed. The others have been handled all the same, and
// nothing is taken back in them.
bool CViewList::CopyItemDiffsInAll(std::span<const CTaskKey> keys, std::span<const CTaskKey> newKeys)
{
    return AllOf([&](CViewStyle& view) { return view.CopyItemDiffs(keys, newKeys); });
}

bool CViewList::RenumberItemDiffsInAll(std::span<const CTaskKey> keys, std::span<const CTaskKey> newKeys)
{
    return AllOf([&](CViewStyle& view) { return view.RenumberItemDiffs(keys, newKeys); });
}

// As every view is asked even after a failure, a false answer can leave some views with their
// differences preserved and others without.
bool CViewList::PreserveItemDiffsInAll(std::span<const CTaskKey> keys, std::span<const CTaskKey> newKeys)
{
    return AllOf([&](CViewStyle& view) { return view.PreserveItemDiffs(keys, newKeys); });
}

bool CViewList::RestorePreservedInAll(std::uint32_t keyOffset)
{
    return AllOf([&](CViewStyle& view) { return view.RestorePreservedItemDiffs(keyOffset); });
}

void CViewList::FreePreservedOfAll()
{
    ForEach([](CViewStyle& view) { view.FreePreservedBuffer(); });
}
