#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <map>
#include <variant>
#include <vector>

// The keys of one settings root as the registry holds them: a tree of keys
// named by paths ("Software\Quorvane\Tessival\Options"), each key holding
// named values of three types. Key and value names compare without case and
// keep the case they were first written with; a value name may hold '\' and
// '/' (a file path names a value of "File Associations"), a key name '/'.
//
// The root key (the empty path) always exists and cannot be deleted.

// One value's data: a string (REG_SZ), a 32-bit number (REG_DWORD) or bytes
// (REG_BINARY).
using RegistryData = std::variant<QString, quint32, QByteArray>;

struct RegistryValue {
    QString name;
    RegistryData data;

    friend bool operator==(const RegistryValue&, const RegistryValue&) = default;
};

struct RegistryKeyData {
    QString path;                      // segments joined by '\'
    std::vector<RegistryValue> values; // in the order they were first written

    // The value of a name (any case), or nullptr.
    const RegistryValue* Find(const QString& name) const;

    friend bool operator==(const RegistryKeyData&, const RegistryKeyData&) = default;
};

// A path with its empty segments left out ("\a\\b\" is "a\b").
QString NormalizeRegistryPath(const QString& path);
// path + '\' + name, normalised.
QString JoinRegistryPath(const QString& path, const QString& name);

class CRegistryTree
{
public:
    CRegistryTree();

    // The key of a path (any case), or nullptr.
    const RegistryKeyData* FindKey(const QString& path) const;
    bool KeyExists(const QString& path) const { return FindKey(path) != nullptr; }
    // Creates the key and any missing parents; an existing key stays as it is.
    void CreateKey(const QString& path);
    // Deletes the key with its subkeys and values; false when there is no
    // such key or it is the root.
    bool DeleteKey(const QString& path);
    // Sets a value of an existing key: a value of the same name (any case)
    // keeps its name and place and takes the new data. False when the key
    // does not exist.
    bool SetValue(const QString& path, const RegistryValue& value);
    // Removes a value (any case); false when the key or the value is missing.
    bool DeleteValue(const QString& path, const QString& name);

    // Every key, parents before their subkeys.
    std::vector<const RegistryKeyData*> Keys() const;

    friend bool operator==(const CRegistryTree&, const CRegistryTree&) = default;

private:
    std::map<QString, RegistryKeyData> m_keys; // by case-folded normalised path
};
