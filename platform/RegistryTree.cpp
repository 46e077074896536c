/*
 * Keeps the key tree as one flat sorted map: the id of a key is its normalised, case-folded path,
 * while the entry holds the path as first written. Lookups and edits turn their path into an id
 * first, so case and extra separators make no difference. The constructor adds the root under the
 * empty id, and DeleteKey refuses that id.
 */
#include "platform/RegistryTree.h"

#include <algorithm>

#include <QStringList>

namespace {

constexpr QChar kSeparator = u'\\';

QString IdOf(const QString& normalizedPath)
{
    return normalizedPath.toCaseFolded();
}

} // namespace

const RegistryValue* RegistryKeyData::Find(const QString& name) const
{
    for (const RegistryValue& value : values)
        if (value.name.compare(name, Qt::CaseInsensitive) == 0)
            return &value;
    return nullptr;
}

QString NormalizeRegistryPath(const QString& path)
{
    return path.split(kSeparator, Qt::SkipEmptyParts).join(kSeparator);
}

QString JoinRegistryPath(const QString& path, const QString& name)
{
    // An empty name gives back path itself, and a name holding '\' reaches down several levels.
    return NormalizeRegistryPath(path + kSeparator + name);
}

CRegistryTree::CRegistryTree()
{
    m_keys.emplace(QString(), RegistryKeyData{});
}

const RegistryKeyData* CRegistryTree::FindKey(const QString& path) const
{
    const auto it = m_keys.find(IdOf(NormalizeRegistryPath(path)));
    return it == m_keys.end() ? nullptr : &it->second;
}

void CRegistryTree::CreateKey(const QString& path)
{
    // Each new key continues its parent's path as that was first written.
    QString parentPath;
    for (const QString& segment : NormalizeRegistryPath(path).split(kSeparator, Qt::SkipEmptyParts)) {
        const QString keyPath = parentPath.isEmpty() ? segment : parentPath + kSeparator + segment;
        // With "Software\Tools" present, creating "SOFTWARE\tools\New" finds both parents and
        // stores "Software\Tools\New"; try_emplace leaves a key already there untouched.
        const auto it = m_keys.try_emplace(IdOf(keyPath), RegistryKeyData{keyPath, {}}).first;
        parentPath = it->second.path;
    }
}

bool CRegistryTree::DeleteKey(const QString& path)
{
    const QString id = IdOf(NormalizeRegistryPath(path));
    const auto it = m_keys.find(id);
    if (id.isEmpty() || it == m_keys.end())
        return false;
    // The key and everything below it share its path as a prefix, and
    // strings sharing a prefix sort together.
    const QString subkeyPrefix = id + kSeparator;
    // Siblings can lie between a key and its subkeys: "a-b" sorts before "a\c", as '-' comes
    // before '\'. The loop therefore runs over all ids starting with "a" and erases just "a" and
    // those starting with "a\".
    for (auto scan = it; scan != m_keys.end() && scan->first.startsWith(id);) {
        if (scan->first == id || scan->first.startsWith(subkeyPrefix))
            scan = m_keys.erase(scan);
        else
            ++scan;
    }
    return true;
}

bool CRegistryTree::SetValue(const QString& path, const RegistryValue& value)
{
    const auto it = m_keys.find(IdOf(NormalizeRegistryPath(path)));
    if (it == m_keys.end())
        return false;
    for (RegistryValue& existing : it->second.values)
        if (existing.name.compare(value.name, Qt::CaseInsensitive) == 0) {
            existing.data = value.data;
            return true;
        }
    it->second.values.push_back(value);
    return true;
}

bool CRegistryTree::DeleteValue(const QString& path, const QString& name)
{
    const auto it = m_keys.find(IdOf(NormalizeRegistryPath(path)));
    if (it == m_keys.end())
        return false;
    auto& values = it->second.values;
    const auto value = std::find_if(values.begin(), values.end(), [&name](const RegistryValue& v) {
        return v.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (value == values.end())
        return false;
    values.erase(value);
    return true;
}

std::vector<const RegistryKeyData*> CRegistryTree::Keys() const
{
    // The pointers lead into the map and hold until their key is deleted or the tree is replaced.
    // A parent's id is a prefix of its subkeys' ids and so sorts first.
    std::vector<const RegistryKeyData*> keys;
    keys.reserve(m_keys.size());
    for (const auto& [id, key] : m_keys)
        keys.push_back(&key);
    return keys;
}
