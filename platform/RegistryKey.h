#pragma once

#include "platform/RegistryStore.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// One open key of the settings registry, with the base path it was opened
// at: it can walk into subkeys and back, but never above the base.
//
//   CRegistryKey key(QStringLiteral("Quorvane\\Tessival"), 0, CRegistryKey::ReadWrite);
//   if (key.KeyExists(QStringLiteral("Field Titles"))) {
//       key.OpenSubKey(QStringLiteral("Field Titles"));
//       for (int position = key.HasValues(); position != 0;)
//           names += key.EnumValueName(position);
//       key.OpenParentKey();
//   }
//
// Nothing is reported to the user: reads leave the caller's default in
// place, writes and deletions answer whether they were done. A key opened
// without write access refuses writes and deletions; one opened without
// read access reads nothing. A key that failed to open is empty and every
// read on it keeps the defaults.
class CRegistryKey
{
public:
    // Access flags.
    static constexpr unsigned Read = 0x1;
    static constexpr unsigned Write = 0x2;
    static constexpr unsigned ReadWrite = Read | Write;
    // The system's access masks of the flags.
    static constexpr unsigned kReadMask = 0x20019;      // KEY_READ
    static constexpr unsigned kWriteMask = 0x20026;     // KEY_WRITE
    static constexpr unsigned kReadWriteMask = 0x2003F; // KEY_READ | KEY_WRITE

    CRegistryKey() = default;
    // The key of a product ("Quorvane\\Tessival") by root selector: 0 the
    // current user ("Software\\" + name), 1 the default user
    // (".DEFAULT\\Software\\" + name under Users), 2 the machine
    // ("SOFTWARE\\" + name). Any other selector leaves the key empty.
    CRegistryKey(const QString& productKeyName, int rootSelector, unsigned access);
    CRegistryKey(RegistryRoot root, const QString& path, unsigned access);
    ~CRegistryKey() { Close(); }
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    // Opens the key at path, creating it (and its parents) when write access
    // is asked; without it a missing key does not open. On failure every
    // field is reset and false returned.
    bool Open(RegistryRoot root, const QString& path, unsigned access);
    void Close() { m_open = false; }
    bool IsOpen() const { return m_open; }

    // Enters a subkey (created when write access is held). The base path
    // stays; when the subkey does not open, the key is closed but keeps its
    // place, so OpenParentKey returns.
    bool OpenSubKey(const QString& name);
    // Returns to the parent key; at the base path does nothing.
    bool OpenParentKey();
    bool KeyExists(const QString& name) const;
    // Deletes a subkey with all its subkeys and values. An empty name is
    // refused: a key never deletes itself.
    bool DeleteKey(const QString& name);

    bool ValueExists(const QString& name) const;
    bool HasValues() const;
    // The name of the value at a 1-based position; position moves to the
    // next one, or to 0 after the last (and on any position out of range).
    QString EnumValueName(int& position) const;

    // Each read stores the value only when it exists with the type asked
    // for, and answers whether it did.
    bool ReadDWord(const QString& name, quint32& value) const;
    bool ReadString(const QString& name, QString& text) const;
    bool ReadBinary(const QString& name, QByteArray& data) const;
    bool WriteDWord(const QString& name, quint32 value);
    bool WriteString(const QString& name, const QString& text);
    bool WriteBinary(const QString& name, const QByteArray& data);
    // False when the value did not exist or the key is not writable.
    bool DeleteValue(const QString& name);

    RegistryRoot Root() const { return m_root; }
    const QString& BasePath() const { return m_basePath; }
    const QString& CurrentPath() const { return m_currentPath; }
    unsigned Access() const { return m_access; }
    unsigned AccessMask() const;

private:
    bool Reopen(const QString& path);
    // The open key's data when it may be read, else nullptr.
    const RegistryKeyData* ReadableKey() const;
    const RegistryValue* FindValue(const QString& name) const;
    template <class T> bool ReadValue(const QString& name, T& out) const;
    bool WriteValue(const QString& name, RegistryData data);

    RegistryRoot m_root = RegistryRoot::None;
    QString m_basePath;
    bool m_open = false; // the key at m_currentPath is open
    QString m_currentPath;
    unsigned m_access = 0;
};
