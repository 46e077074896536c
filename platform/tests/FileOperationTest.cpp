#include "platform/FileOperation.h"
#include "platform/UiServices.h"
#include "platform/tests/RegistryFixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FileOperationTest : public ::testing::Test
{
protected:
    QString Made(const QString& name, const QByteArray& bytes = "data")
    {
        const QString path = folder.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        WriteBytes(path, bytes);
        return path;
    }
    void Configure(CFileOperation::Code code, bool noConfirmation = true, bool renameOnCollision = false)
    {
        operation.SetOperation(code, nullptr, true, false, true, noConfirmation, true, renameOnCollision,
                               false);
    }

    QTemporaryDir folder;
    CFileOperation operation;
    CRecordingUiServices ui;
    bool started = true;
    int result = -1;
    bool aborted = true;
};

TEST_F(FileOperationTest, RefusesToRunWhatIsNotSetUp)
{
    const QString a = Made(QStringLiteral("a.txt"));
    const struct
    {
        const char* name;
        int sources;
        int destinations;
        CFileOperation::Code code;
        bool configure;
    } cases[] = {
        {"NotConfigured", 1, 1, CFileOperation::Copy, false},
        {"NoCode", 1, 1, CFileOperation::None, true},
        {"NoSources", 0, 1, CFileOperation::Copy, true},
        {"ThreeSourcesTwoDestinations", 3, 2, CFileOperation::Copy, true},
        {"NoDestination", 1, 0, CFileOperation::Move, true},
    };
    for (const auto& c : cases) {
        operation.Reset();
        for (int i = 0; i < c.sources; ++i)
            operation.AddSource(a);
        for (int i = 0; i < c.destinations; ++i)
            operation.AddDestination(folder.filePath(QStringLiteral("out%1").arg(i)));
        if (c.configure)
            Configure(c.code);
        EXPECT_FALSE(operation.Execute(started, result, aborted)) << c.name;
        EXPECT_FALSE(started) << c.name;
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"a.txt"});
}

TEST_F(FileOperationTest, CopiesMovesRenamesAndDeletes)
{
    const QString a = Made(QStringLiteral("a.txt"), "A");
    const QString b = Made(QStringLiteral("b.txt"), "B");
    const QString site = folder.filePath(QStringLiteral("site"));
    operation.AddSource(a);
    operation.AddSource(b);
    operation.AddDestination(site); // made without asking
    Configure(CFileOperation::Copy);
    ASSERT_TRUE(operation.Execute(started, result, aborted));
    EXPECT_TRUE(started);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(site + QStringLiteral("/b.txt")), QByteArray("B"));

    operation.Reset();
    operation.AddSource(site + QStringLiteral("/a.txt"));
    operation.AddDestination(QStringLiteral("renamed.txt"));
    Configure(CFileOperation::Rename);
    ASSERT_TRUE(operation.Execute(started, result, aborted));
    EXPECT_EQ(ReadBytes(site + QStringLiteral("/renamed.txt")), QByteArray("A"));

    operation.Reset();
    operation.AddSource(b);
    operation.AddDestination(site); // b.txt is there: "Copy of b.txt"
    Configure(CFileOperation::Move, false, true);
    ASSERT_TRUE(operation.Execute(started, result, aborted));
    EXPECT_FALSE(QFile::exists(b));
    EXPECT_EQ(ReadBytes(site + QStringLiteral("/Copy of b.txt")), QByteArray("B"));

    operation.Reset();
    operation.AddSource(site);
    Configure(CFileOperation::Delete);
    ASSERT_TRUE(operation.Execute(started, result, aborted));
    EXPECT_FALSE(QFileInfo::exists(site));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FileOperationTest, ATakenNameIsAskedAboutAndCancelStops)
{
    const QString a = Made(QStringLiteral("a.txt"), "new");
    const QString old = Made(QStringLiteral("site/a.txt"), "old");
    operation.AddSource(a);
    operation.AddDestination(folder.filePath(QStringLiteral("site")));
    Configure(CFileOperation::Copy, false);
    ui.answers = {ID::NO};
    EXPECT_TRUE(operation.Execute(started, result, aborted)); // skipped: nothing failed
    EXPECT_EQ(ReadBytes(old), QByteArray("old"));
    ui.answers = {ID::CANCEL};
    EXPECT_FALSE(operation.Execute(started, result, aborted));
    EXPECT_TRUE(aborted);
    EXPECT_EQ(ReadBytes(old), QByteArray("old"));
    ui.answers = {ID::YES};
    EXPECT_TRUE(operation.Execute(started, result, aborted));
    EXPECT_EQ(ReadBytes(old), QByteArray("new"));
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_TRUE(ui.messages[0].text.endsWith(QStringLiteral("already exists. Do you want to replace it?")));

    // A missing source is a failure reported, not success.
    operation.Reset();
    operation.AddSource(folder.filePath(QStringLiteral("gone.txt")));
    operation.AddDestination(folder.filePath(QStringLiteral("site")));
    Configure(CFileOperation::Copy);
    EXPECT_FALSE(operation.Execute(started, result, aborted));
    EXPECT_TRUE(started);
    EXPECT_NE(result, 0);
}

} // namespace
