/*
 * Each read or write opens a short-lived CRegistryKey on its section, does one operation and lets
 * it go, so no key stays open between calls. The key path is built anew every time from one shared
 * company and program pair, so SetProfileKey redirects the calls that follow it and moves nothing
 * already stored. Reads ask for Read access alone; writes ask for ReadWrite, which lets the key
 * create a missing section.
 */
#include "platform/Profile.h"

#include "platform/RegistryKey.h"
#include "platform/RegistryStore.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

struct ProfileKey {
    QString company = QStringLiteral("Quorvane");
    QString program = QStringLiteral("Tessival");
};

ProfileKey& TheProfileKey()
{
    // Built on first use, so a setting read while other globals are still being initialized finds
    // the default names in place.
    static ProfileKey key;
    return key;
}

CRegistryKey SectionKey(const QString& section, unsigned access)
{
    return CRegistryKey(RegistryRoot::CurrentUser, JoinRegistryPath(ProfileKeyPath(), section), access);
}

} // namespace

void SetProfileKey(const QString& company, const QString& program)
{
    TheProfileKey() = {company, program};
}

QString ProfileKeyPath()
{
    return JoinRegistryPath(QStringLiteral("Software\\") + TheProfileKey().company, TheProfileKey().program);
}

int GetProfileInt(const QString& section, const QString& entry, int defaultValue)
{
    // The default travels as unsigned and survives a failed read: with -1 and no entry, value
    // stays 0xFFFFFFFF and comes back as -1.
    auto value = static_cast<quint32>(defaultValue);
    SectionKey(section, CRegistryKey::Read).ReadDWord(entry, value);
    return static_cast<int>(value);
}

QString GetProfileString(const QString& section, const QString& entry, const QString& defaultValue)
{
    QString value = defaultValue;
    SectionKey(section, CRegistryKey::Read).ReadString(entry, value);
    return value;
}

bool GetProfileBinary(const QString& section, const QString& entry, QByteArray& data)
{
    return SectionKey(section, CRegistryKey::Read).ReadBinary(entry, data);
}

bool WriteProfileInt(const QString& section, const QString& entry, int value)
{
    return SectionKey(section, CRegistryKey::ReadWrite).WriteDWord(entry, static_cast<quint32>(value));
}

bool WriteProfileString(const QString& section, const QString& entry, const QString& value)
{
    return SectionKey(section, CRegistryKey::ReadWrite).WriteString(entry, value);
}

bool WriteProfileBinary(const QString& section, const QString& entry, const QByteArray& data)
{
    return SectionKey(section, CRegistryKey::ReadWrite).WriteBinary(entry, data);
}

QString GetProgramFolder()
{
    return QCoreApplication::instance() != nullptr ? QCoreApplication::applicationDirPath() : QString();
}

QString GetTemplateFolderSetting()
{
    const QString folder = GetProfileString(QStringLiteral("Options"), QStringLiteral("TemplateFolder"));
    // An entry that exists but is empty counts as missing.
    return folder.isEmpty() ? GetProgramFolder() : folder;
}

QString GetUserDataFolder()
{
    const QString settings = RegistryFilePath(RegistryRoot::CurrentUser);
    return settings.isEmpty() ? QString() : QFileInfo(settings).absolutePath();
}
