#pragma once

#include "platform/tests/ScopedEnvironmentVariable.h"

#include <QDir>
#include <QFile>
#include <QString>

// Points the home and the folders that programs keep their settings, data,
// caches and state in by default at folders of a test's own for as long as
// this lives, so that what the program or Qt writes there (the web
// template, the default output folder, a settings file) stays out of the
// user's home. The folders are made here, so that none is made later with
// the permissions of whoever writes first.
class CScopedHome
{
public:
    explicit CScopedHome(const QString& folder) : m_folder(folder) {}

    // The folder `name` of the home, made; only its owner may enter it when
    // `ownerOnly`.
    QString Made(const char* name, bool ownerOnly = false) const
    {
        const QString path = QDir(m_folder).filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        if (ownerOnly)
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

private:
    QString m_folder;
    CScopedEnvironmentVariable m_home{"HOME", m_folder};
    CScopedEnvironmentVariable m_data{"XDG_DATA_HOME", Made("XDG_DATA_HOME")};
    CScopedEnvironmentVariable m_config{"XDG_CONFIG_HOME", Made("XDG_CONFIG_HOME")};
    CScopedEnvironmentVariable m_cache{"XDG_CACHE_HOME", Made("XDG_CACHE_HOME")};
    CScopedEnvironmentVariable m_state{"XDG_STATE_HOME", Made("XDG_STATE_HOME")};
};
