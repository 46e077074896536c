/*
 * The list lives in m_files and touches the settings only in ReadList and WriteList. Entries count
 * from 1, so index 0 is entry 1.
 */
#include "platform/RecentFileList.h"

#include "platform/Profile.h"

#include <utility>

// A size below 1 becomes 1, so Add can keep the path it was given.
CRecentFileList::CRecentFileList(int size, QString section, QString entryFormat)
    : m_size(size > 0 ? size : 1), m_section(std::move(section)), m_entryFormat(std::move(entryFormat))
{
}

void CRecentFileList::Add(const QString& path)
{
    if (path.isEmpty())
        return;
    // File names are case-sensitive here: "Plan.vok" and "plan.vok" are two files.
    m_files.removeAll(path);
    m_files.prepend(path);
    while (m_files.size() > m_size)
        m_files.removeLast();
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < m_files.size())
        m_files.removeAt(index);
}

void CRecentFileList::ReadList()
{
    m_files.clear();
    for (int i = 1; i <= m_size; ++i) {
        // Gaps close up: with only entries 1 and 3 filled, they become indexes 0 and 1.
        const QString path = GetProfileString(m_section, m_entryFormat.arg(i));
        if (!path.isEmpty() && !m_files.contains(path))
            m_files.append(path);
    }
}

bool CRecentFileList::WriteList() const
{
    bool saved = true;
    // The write stands before "&& saved", so one failure does not skip the remaining entries.
    for (int i = 1; i <= m_size; ++i)
        saved = WriteProfileString(m_section, m_entryFormat.arg(i), i <= m_files.size() ? m_files[i - 1] : QString()) &&
                saved;
    return saved;
}
