/*
 * A key object holds a root, a base path, a current path and access flags, and looks up the root's
 * store again in each operation. Open sets the base, and Reopen moves the current path for it and
 * for the subkey and parent steps. Reads go through ReadableKey to the store's tree; writes and
 * deletions go through the store's Change, and only with Write access.
 */
#include "platform/RegistryKey.h"

#include <iterator>
#include <variant>

namespace {

// The prefix ends in its separator because the product's key name is appended directly: selector 1
// with "Plan" opens ".DEFAULT\Software\Plan" under Users.
struct ProductRoot {
    RegistryRoot root;
    const char* pathPrefix;
};

// By root selector.
constexpr ProductRoot kProductRoots[] = {
    {RegistryRoot::CurrentUser, "Software\\"},
    {RegistryRoot::Users, ".DEFAULT\\Software\\"},
    {RegistryRoot::LocalMachine, "SOFTWARE\\"},
};

// By access flags.
constexpr unsigned kAccessMasks[] = {0, CRegistryKey::kReadMask, CRegistryKey::kWriteMask,
                                     CRegistryKey::kReadWriteMask};

} // namespace

// A selector outside the table opens nothing and reports nothing; the caller learns of it from the
// object's state.
CRegistryKey::CRegistryKey(const QString& productKeyName, int rootSelector, unsigned access)
{
    if (rootSelector >= 0 && rootSelector < static_cast<int>(std::size(kProductRoots))) {
        const ProductRoot& product = kProductRoots[rootSelector];
        Open(product.root, QLatin1String(product.pathPrefix) + productKeyName, access);
    }
}

CRegistryKey::CRegistryKey(RegistryRoot root, const QString& path, unsigned access)
{
    Open(root, path, access);
}

bool CRegistryKey::Open(RegistryRoot root, const QString& path, unsigned access)
{
    Close();
    m_root = root;
    m_basePath = NormalizeRegistryPath(path);
    m_access = access & ReadWrite;
    if (Reopen(m_basePath))
        return true;
    // A failed Open forgets its target. With the root at None, OpenSubKey and OpenParentKey refuse
    // from then on.
    m_root = RegistryRoot::None;
    m_basePath.clear();
    m_currentPath.clear();
    m_access = 0;
    return false;
}

bool CRegistryKey::Reopen(const QString& path)
{
    Close();
    // Recorded before the key is known to exist, so after a failed OpenSubKey the path names the
    // missing key and OpenParentKey can step back from it.
    m_currentPath = path;
    CRegistryStore* store = CRegistryStore::Of(m_root);
    if (!store)
        return false;
    if (!store->Tree().KeyExists(path)) {
        // Only a key that may write creates keys: reading settings never
        // writes a settings file.
        if (!(m_access & Write) || !store->Change([&path](CRegistryTree& tree) {
                tree.CreateKey(path);
                return true;
            }))
            return false;
    }
    m_open = true;
    return true;
}

bool CRegistryKey::OpenSubKey(const QString& name)
{
    return m_root != RegistryRoot::None && Reopen(JoinRegistryPath(m_currentPath, name));
}

bool CRegistryKey::OpenParentKey()
{
    if (m_root == RegistryRoot::None)
        return false;
    // The base path is the ceiling: from there the key stays where it is and answers whether it is
    // open.
    if (m_currentPath == m_basePath)
        return m_open;
    // "A\B" becomes "A". Without a separator lastIndexOf gives -1, and left(-1) would return the
    // whole path; the bound of 0 gives the empty path of the root key instead.
    return Reopen(m_currentPath.left(qMax(m_currentPath.lastIndexOf(u'\\'), qsizetype{0})));
}

bool CRegistryKey::KeyExists(const QString& name) const
{
    CRegistryStore* store = CRegistryStore::Of(m_root);
    return m_open && store && store->Tree().KeyExists(JoinRegistryPath(m_currentPath, name));
}

bool CRegistryKey::DeleteKey(const QString& name)
{
    const QString path = JoinRegistryPath(m_currentPath, name);
    CRegistryStore* store = CRegistryStore::Of(m_root);
    // A name that adds nothing to the path would mean this key itself, which is not deleted
    // through its own object.
    if (!m_open || !(m_access & Write) || !store || path == m_currentPath)
        return false;
    return store->Change([&path](CRegistryTree& tree) { return tree.DeleteKey(path); });
}

// Null when the key is closed, was opened without Read, or is no longer in the tree. It is looked
// up on each call, since another key object may have changed the same store.
const RegistryKeyData* CRegistryKey::ReadableKey() const
{
    CRegistryStore* store = CRegistryStore::Of(m_root);
    return m_open && (m_access & Read) && store ? store->Tree().FindKey(m_currentPath) : nullptr;
}

const RegistryValue* CRegistryKey::FindValue(const QString& name) const
{
    const RegistryKeyData* key = ReadableKey();
    return key ? key->Find(name) : nullptr;
}

bool CRegistryKey::ValueExists(const QString& name) const
{
    return FindValue(name) != nullptr;
}

bool CRegistryKey::HasValues() const
{
    const RegistryKeyData* key = ReadableKey();
    return key && !key->values.empty();
}

// Positions count from 1, and 0 means the end. With three values, successive calls turn 1 into 2,
// 2 into 3 and 3 into 0. The last name arrives together with 0, so a caller must use the name
// before testing the position.
QString CRegistryKey::EnumValueName(int& position) const
{
    const RegistryKeyData* key = ReadableKey();
    const int count = key ? static_cast<int>(key->values.size()) : 0;
    if (position < 1 || position > count) {
        position = 0;
        return {};
    }
    const QString name = key->values[position - 1].name;
    position = position < count ? position + 1 : 0;
    return name;
}

template <class T> bool CRegistryKey::ReadValue(const QString& name, T& out) const
{
    const RegistryValue* value = FindValue(name);
    // The stored type must match exactly: a number is not read as text. On a mismatch out keeps
    // its value, which is how the profile functions get their defaults.
    const T* data = value ? std::get_if<T>(&value->data) : nullptr;
    if (!data)
        return false;
    out = *data;
    return true;
}

bool CRegistryKey::ReadDWord(const QString& name, quint32& value) const
{
    return ReadValue(name, value);
}

bool CRegistryKey::ReadString(const QString& name, QString& text) const
{
    return ReadValue(name, text);
}

bool CRegistryKey::ReadBinary(const QString& name, QByteArray& data) const
{
    return ReadValue(name, data);
}

bool CRegistryKey::WriteValue(const QString& name, RegistryData data)
{
    CRegistryStore* store = CRegistryStore::Of(m_root);
    if (!m_open || !(m_access & Write) || !store)
        return false;
    const RegistryValue value{name, std::move(data)};
    const QString& path = m_currentPath;
    return store->Change([&](CRegistryTree& tree) { return tree.SetValue(path, value); });
}

bool CRegistryKey::WriteDWord(const QString& name, quint32 value)
{
    // The argument's type chooses the stored type through the conversion to RegistryData; an int
    // here would not say dword as plainly as quint32 does.
    return WriteValue(name, value);
}

bool CRegistryKey::WriteString(const QString& name, const QString& text)
{
    return WriteValue(name, text);
}

bool CRegistryKey::WriteBinary(const QString& name, const QByteArray& data)
{
    return WriteValue(name, data);
}

bool CRegistryKey::DeleteValue(const QString& name)
{
    CRegistryStore* store = CRegistryStore::Of(m_root);
    if (!m_open || !(m_access & Write) || !store)
        return false;
    const QString& path = m_currentPath;
    return store->Change([&](CRegistryTree& tree) { return tree.DeleteValue(path, name); });
}

unsigned CRegistryKey::AccessMask() const
{
    // The flags index the table in the order none, read, write, both; masking keeps other bits out
    // of the index.
    return kAccessMasks[m_access & ReadWrite];
}
