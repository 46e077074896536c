#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <array>

// Points the home, data, configuration and cache folders at a test's own
// folder for its lifetime, so that what the program writes there by
// default (the web template, the default output folder) stays out of the
// user's home.
class CScopedHome
{
public:
    explicit CScopedHome(const QString& folder)
    {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            m_saved[i] = qgetenv(kNames[i]);
            m_had[i] = qEnvironmentVariableIsSet(kNames[i]);
            const QString path = i == 0 ? folder : QDir(folder).filePath(QString::fromLatin1(kNames[i]));
            qputenv(kNames[i], QFile::encodeName(path));
        }
    }
    ~CScopedHome()
    {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            if (m_had[i])
                qputenv(kNames[i], m_saved[i]);
            else
                qunsetenv(kNames[i]);
        }
    }
    CScopedHome(const CScopedHome&) = delete;
    CScopedHome& operator=(const CScopedHome&) = delete;

private:
    static constexpr std::array<const char*, 4> kNames = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME",
                                                          "XDG_CACHE_HOME"};
    std::array<QByteArray, 4> m_saved;
    std::array<bool, 4> m_had{};
};
