/*
 * Makes saves fail for real, through a full disk, a read-only folder or a folder renamed midway,
 * and checks that the old contents survive. Two helper classes get the refusal from the system and
 * take it back when they go out of scope. Most tests save in one call with SaveFileBytes; the
 * rename test opens, writes and releases the file in steps, because it has to act in between. The
 * last test is about the form of folder paths alone.
 */
#include "platform/PathFile.h"
#include "platform/tests/RegistryFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder on a small file system of its own when the test may mount one
// (the superuser on Linux), so that a save really meets a full or read-only
// disk; Mounted() is false elsewhere.
class SmallFileSystem
{
public:
    SmallFileSystem(const QString& folder, const char* options)
    {
        m_folder = QFile::encodeName(folder);
        // Without the superuser's rights the mount is not even tried, and the destructor unmounts
        // only what was mounted here.
        m_mounted = ::geteuid() == 0 && ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, options) == 0;
    }
    ~SmallFileSystem()
    {
        // MNT_DETACH takes the mount off the folder even if something still uses it. A test's
        // local object ends before the fixture's folder, which can then be removed.
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool Mounted() const { return m_mounted; }
    bool MakeReadOnly()
    {
        // A remount changes the mount that is there, so the files already written to it stay.
        return ::mount("tmpfs", m_folder.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

// Writes past a size fail as on a full disk (EFBIG) while this lives: the
// failure comes from the system, not from the program.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // Passing the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write return an error, so this comes before the limit.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Only the soft limit is lowered. The hard one stays, so the destructor may raise the
        // limit again without special rights.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        // Comes after the limit is lifted, so no write meets the low limit with the old handler in
        // place.
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_DFL;
};

class SafeSaveTest : public ::testing::Test
{
protected:
    QString Place() const { return folder.filePath(QStringLiteral("disk")); }
    QStringList EntriesOf(const QString& path) const
    {
        // Hidden files are listed too, so a leftover whose name begins with a dot is noticed.
        return QDir(path).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir folder;
};

TEST_F(SafeSaveTest, SavingReplacesTheFileAndKeepsItsPermissions)
{
    const QString path = folder.filePath(QStringLiteral("plan.vok"));
    WriteBytes(path, "old");
    // A new file that took its permissions from the umask would usually get others, such as 0644
    // with a umask of 022.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    CFileError error;
    ASSERT_TRUE(SaveFileBytes(path, "new contents", error)) << error.Text().toStdString();
    EXPECT_EQ(ReadBytes(path), QByteArray("new contents"));
    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // st_mode also holds the file's type, which the mask takes away.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(EntriesOf(folder.path()), QStringList{QStringLiteral("plan.vok")});
}

TEST_F(SafeSaveTest, AFullDiskLeavesTheOldFileAndSaysSo)
{
    ASSERT_TRUE(QDir().mkpath(Place()));
    SmallFileSystem disk(Place(), "size=64k");
    const QString path = Place() + QStringLiteral("/plan.vok");
    WriteBytes(path, "old contents");
    // Either way the data is four times what fits: 256 KiB on a disk of 64 KiB, or 4096 bytes
    // under a limit of 1024.
    const QByteArray big(disk.Mounted() ? 256 * 1024 : 4096, 'x');
    CFileError error;
    bool saved = false;
    if (disk.Mounted()) {
        saved = SaveFileBytes(path, big, error);
    } else {
        // Lives for the save alone, so the limit does not touch the test's other writes.
        const FileSizeLimit limit(1024);
        saved = SaveFileBytes(path, big, error);
    }
    EXPECT_FALSE(saved);
    // A full file system and the size limit give different system errors, and both have to arrive
    // as diskFull.
    EXPECT_EQ(error.cause, CFileError::diskFull);
    EXPECT_FALSE(error.Text().isEmpty());
    EXPECT_EQ(ReadBytes(path), QByteArray("old contents"));
    EXPECT_EQ(EntriesOf(Place()), QStringList{QStringLiteral("plan.vok")}); // no mirror left behind
}

TEST_F(SafeSaveTest, AReadOnlyFolderLeavesTheOldFileAndSaysSo)
{
    ASSERT_TRUE(QDir().mkpath(Place()));
    SmallFileSystem disk(Place(), "size=64k");
    const QString path = Place() + QStringLiteral("/plan.vok");
    // The old file has to be written before the folder stops taking writes.
    WriteBytes(path, "old contents");
    if (disk.Mounted())
        ASSERT_TRUE(disk.MakeReadOnly());
    else if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop the superuser and no file system could be mounted";
    else
        ASSERT_EQ(::chmod(QFile::encodeName(Place()).constData(), 0555), 0);
    QString message;
    // The result is kept until the permissions are back: in a folder with 0555 the file could not
    // be deleted when the temporary folder is cleared.
    const bool saved = SaveFileBytes(path, "new", message);
    ::chmod(QFile::encodeName(Place()).constData(), 0755);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(message.contains(QStringLiteral("plan.vok"))) << message.toStdString();
    EXPECT_EQ(ReadBytes(path), QByteArray("old contents"));
}

// The folder is renamed away while the new bytes are written: the save
// fails and says the folder is missing, the old file stays whole where the
// folder went, and the new bytes are left nowhere, whether the file was
// closed (the rename to the path fails) or given up.
TEST_F(SafeSaveTest, AFolderRenamedAwayDuringTheSaveLeavesNoNewFileAnywhere)
{
    for (const bool close : {true, false}) {
        SCOPED_TRACE(close ? "closed" : "given up");
        const QString charts = folder.filePath(QStringLiteral("charts"));
        const QString moved = folder.filePath(QStringLiteral("old charts"));
        ASSERT_TRUE(QDir().mkpath(charts));
        const QString path = charts + QStringLiteral("/plan.vok");
        WriteBytes(path, "old contents");
        CFileError error;
        std::unique_ptr<CPathFile> file =
            OpenPathFile(path, FileMode::modeCreate | FileMode::modeWrite | FileMode::shareExclusive, error);
        ASSERT_NE(file, nullptr) << error.Text().toStdString();
        ASSERT_TRUE(QDir().rename(charts, moved));
        // The open file moves along with its folder, so writing still works, and the lost path
        // shows only when the file is closed.
        EXPECT_TRUE(file->Write("new contents", error));
        const bool released = ReleasePathFile(std::move(file), !close, &error);
        if (close) {
            EXPECT_FALSE(released);
            EXPECT_EQ(error.cause, CFileError::badPath);
            EXPECT_TRUE(error.Text().startsWith(
                QStringLiteral("The folder of 'plan.vok' does not exist or is not a folder.")))
                << error.Text().toStdString();
        }
        EXPECT_EQ(EntriesOf(moved), QStringList{QStringLiteral("plan.vok")}) << "no mirror left behind";
        EXPECT_EQ(ReadBytes(moved + QStringLiteral("/plan.vok")), QByteArray("old contents"));
        // The failed save must not make the missing folder again.
        EXPECT_FALSE(QFileInfo::exists(charts));
        // Frees the name for the second round, which renames its folder to the same place.
        ASSERT_TRUE(QDir(moved).removeRecursively());
    }
}

TEST(NormalFolderPath, KeepsOneFormAndTheRoot)
{
    const struct
    {
        const char* given;
        const char* kept;
    } cases[] = {
        {"/", "/"},
        {"//", "/"},
        {"/home/ann/", "/home/ann"},
        {"/home//ann", "/home/ann"},
        {"/home/ann/../bob/.", "/home/bob"},
        {"/home/ann", "/home/ann"},
        {"", ""},
        {"charts/", "charts"},
    };
    // Doubled slashes become one, a slash at the end goes unless it is the root, and dots are
    // worked out: /home/ann/../bob/. gives /home/bob. A relative path stays relative.
    for (const auto& c : cases)
        EXPECT_EQ(NormalFolderPath(QString::fromLatin1(c.given)), QString::fromLatin1(c.kept)) << c.given;
}

} // namespace
