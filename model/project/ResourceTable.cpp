/*
 * Keeps the resources in a vector, in the order they were added, with a hash from uid to vector
 * position beside it for fast lookup. Add and RemoveAt change both together, and whatever shifts
 * positions must rebuild the hash, or FindByUID returns wrong rows. The uid identifies a resource
 * for good, while the id is a running number that closes up after a removal.
 */
#include "model/project/ResourceTable.h"

#include "platform/LocaleInfo.h"

#include <QSet>

#include <algorithm>
#include <climits>

namespace {

// The lowest value from 1 that none of the values is.
template <class Values> int LowestFree(const Values& values)
{
    // For 1, 2 and 4 the result is 3. The set makes each probe cheap, and the search needs at most
    // one step more than there are values. The INT_MAX test stops the counter from overflowing.
    QSet<int> taken;
    for (int value : values)
        taken.insert(value);
    int free = 1;
    while (taken.contains(free) && free < INT_MAX)
        ++free;
    return free;
}

} // namespace

QChar AssignmentSeparator()
{
    // Stored texts are both split and joined with this character, so changing it would make
    // existing ones unreadable.
    return QChar(7);
}

CResourceTable::CResourceTable() : m_displaySeparator(GetListSeparator()) {}

CResourceTable::~CResourceTable() = default;

// Zero for id or uid means "choose a free one". A uid already present is overwritten in place and
// keeps its position; the return value is the position, not the uid.
int CResourceTable::Add(int id, int uid, const QString& name, const QString& initials, const QString& group)
{
    if (id == 0)
        id = NextFreeID();
    if (uid == 0)
        uid = NextFreeUID();
    const int present = FindByUID(uid);
    if (present >= 0) {
        SResource& resource = m_resources[static_cast<size_t>(present)];
        resource.id = id;
        resource.name = name;
        resource.initials = initials;
        resource.group = group;
        return present;
    }
    m_resources.push_back({id, uid, name, initials, group});
    const int index = GetCount() - 1;
    m_indexOfUid.insert(uid, index);
    return index;
}

// The argument is a uid, not a position.
bool CResourceTable::RemoveAt(int uid)
{
    const int index = FindByUID(uid);
    if (index < 0)
        return false;
    const int removedId = m_resources[static_cast<size_t>(index)].id;
    m_resources.erase(m_resources.begin() + index);
    // Higher ids move down to close the gap: after removing id 2 from 1, 2, 3, the old 3 becomes
    // 2. Uids stay, so stored assignments still point to the right resources.
    for (SResource& resource : m_resources)
        if (resource.id > removedId)
            --resource.id;
    // Each resource behind the erased one has moved one position down.
    RebuildIndex();
    return true;
}

void CResourceTable::RemoveAll()
{
    m_resources.clear();
    m_indexOfUid.clear();
    // Read afresh here, so a changed list separator takes effect once the table is emptied.
    m_displaySeparator = GetListSeparator();
}

// Ids are not indexed or kept unique by Add, so this is a linear search that returns the first
// match.
int CResourceTable::FindByID(int id) const
{
    const auto found = std::find_if(m_resources.begin(), m_resources.end(),
                                    [id](const SResource& resource) { return resource.id == id; });
    return found == m_resources.end() ? -1 : static_cast<int>(found - m_resources.begin());
}

int CResourceTable::FindByUID(int uid) const
{
    return m_indexOfUid.value(uid, -1);
}

int CResourceTable::NextFreeID() const
{
    std::vector<int> ids;
    ids.reserve(m_resources.size());
    for (const SResource& resource : m_resources)
        ids.push_back(resource.id);
    return LowestFree(ids);
}

int CResourceTable::NextFreeUID() const
{
    return LowestFree(m_indexOfUid.keys());
}

int CResourceTable::GetMaxID() const
{
    int highest = -1;
    for (const SResource& resource : m_resources)
        highest = std::max(highest, resource.id);
    return highest;
}

QStringList CResourceTable::GetResourceNames() const
{
    // By ID, the first resource of each ID; sorting rather than counting up
    // the IDs keeps an ID of two billion from costing two billion steps.
    std::vector<const SResource*> byId;
    for (const SResource& resource : m_resources)
        if (resource.id >= 0)
            byId.push_back(&resource);
    std::stable_sort(byId.begin(), byId.end(),
                     [](const SResource* a, const SResource* b) { return a->id < b->id; });
    QStringList names;
    for (size_t i = 0; i < byId.size(); ++i) {
        // The stable sort leaves equal IDs in table order, so the first one counts. Its later
        // namesakes in ID are skipped even if its own name is blank.
        if (i > 0 && byId[i]->id == byId[i - 1]->id)
            continue;
        const QString& name = byId[i]->name;
        if (!name.trimmed().isEmpty() && !names.contains(name))
            names << name;
    }
    return names;
}

void CResourceTable::RebuildIndex()
{
    m_indexOfUid.clear();
    for (int i = 0; i < GetCount(); ++i)
        m_indexOfUid.insert(m_resources[static_cast<size_t>(i)].uid, i);
}
