/*
 * Lets settings tests read and replace the raw bytes of the files that the registry keeps, beside
 * the keys that work on them.
 */
#pragma once

#include "platform/RegistryStore.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Points the settings registry at a fresh temporary folder for one test.
class RegistryFixture : public ::testing::Test
{
protected:

    static QString UserFile() { return RegistryFilePath(RegistryRoot::CurrentUser); }

    QTemporaryDir folder;
    // Declared after folder because it takes its path, and so it ends before the folder is
    // removed.
    CScopedRegistryRoot registry{folder.path()};
};
