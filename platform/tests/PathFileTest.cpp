/*
 * Checks how files are opened by path, shared, written and released, and how a file title is cut
 * from a path. OpenPathFile returns an owning handle, or null with the cause left in the
 * CFileError. With modeCreate the bytes go to a hidden mirror in the target's folder, and the
 * target stays as it was until ReleasePathFile puts the new contents in place or, told to abort,
 * drops them. The handle is moved into the release, so a test can't use it afterwards.
 */
#include "platform/PathFile.h"
#include "platform/tests/RegistryFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace FileMode;

class PathFileTest : public ::testing::Test
{
protected:
    QString Path(const QString& name) const { return folder.filePath(name); }
    QString Existing(const QString& name, const QByteArray& bytes = "old contents")
    {
        WriteBytes(Path(name), bytes);
        return Path(name);
    }
    // Files of the folder, the hidden mirrors included.
    QStringList Entries() const
    {
        return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Each test builds its own fixture and so gets an empty folder, which QTemporaryDir deletes
    // with its contents at the end. Counts of entries rely on that.
    QTemporaryDir folder;
};

TEST_F(PathFileTest, DenyWriteHoldRefusesOtherWritersButNotReaders)
{
    const QString path = Existing(QStringLiteral("plan.vok"));
    CFileError error;
    auto held = OpenPathFile(path, modeReadWrite | shareDenyWrite, error);
    ASSERT_TRUE(held);

    // Both opens come from this one process, so the hold must work between two handles and not
    // just between two programs.
    auto second = OpenPathFile(path, modeReadWrite | shareDenyWrite, error);
    EXPECT_FALSE(second);
    EXPECT_EQ(error.cause, CFileError::sharingViolation);
    EXPECT_FALSE(OpenPathFile(path, modeCreate | modeWrite | shareExclusive, error));
    EXPECT_EQ(error.cause, CFileError::sharingViolation);
    // The refused modeCreate open must not have emptied the file on its way to the refusal.
    EXPECT_EQ(ReadBytes(path), QByteArray("old contents"));

    auto reader = OpenPathFile(path, modeRead | shareDenyNone, error);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->Device().readAll(), QByteArray("old contents"));

    ReleasePathFile(std::move(held), false);
    // Succeeds only because the release above gave up the hold; the same flags were refused while
    // it lasted.
    EXPECT_TRUE(OpenPathFile(path, modeReadWrite | shareDenyWrite, error));
}

TEST_F(PathFileTest, CreatedFileReplacesTheTargetOnlyWhenClosed)
{
    const QString path = Existing(QStringLiteral("plan.vok"));
    // 0640 is set explicitly so that the check at the end can tell the target's own mode from one
    // a newly created file would get by default.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    CFileError error;
    auto file = OpenPathFile(path, modeCreate | modeWrite | shareExclusive, error);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->Write("new", error));
    EXPECT_EQ(ReadBytes(path), QByteArray("old contents"));
    EXPECT_EQ(Entries().size(), 2); // the target and its mirror

    ASSERT_TRUE(ReleasePathFile(std::move(file), false, &error));
    EXPECT_EQ(ReadBytes(path), QByteArray("new"));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("plan.vok")});
    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // The contents came in through another file, so the target's permission bits have to be
    // carried over to it.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(PathFileTest, AbortLeavesTheTargetWholeAndNoMirror)
{
    const QString path = Existing(QStringLiteral("plan.vok"));
    CFileError error;
    auto file = OpenPathFile(path, modeCreate | modeWrite | shareExclusive, error);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->Write("half", error));
    // The second argument chooses the abort: true discards what was written, where false in the
    // other tests commits it.
    ReleasePathFile(std::move(file), true);
    EXPECT_EQ(ReadBytes(path), QByteArray("old contents"));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("plan.vok")});

    // A file object dropped without a release aborts too.
    OpenPathFile(path, modeCreate | modeWrite | shareExclusive, error)->Write("lost", error);
    // The handle returned above was a temporary, destroyed at the end of its statement, so the
    // drop has already happened when the target is read here.
    EXPECT_EQ(ReadBytes(path), QByteArray("old contents"));
    EXPECT_EQ(Entries().size(), 1);
}

TEST_F(PathFileTest, SavingThroughALinkReplacesTheFileItPointsAt)
{
    const QString target = Existing(QStringLiteral("real.vok"));
    const QString link = Path(QStringLiteral("link.vok"));
    ASSERT_TRUE(QFile::link(target, link));
    CFileError error;
    auto file = OpenPathFile(link, modeCreate | modeWrite | shareExclusive, error);
    ASSERT_TRUE(file && file->Write("new", error));
    ASSERT_TRUE(ReleasePathFile(std::move(file), false, &error));
    // Putting the new file at the path as given would replace the link itself and leave real.vok
    // with its old contents. The link has to be resolved first.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadBytes(target), QByteArray("new"));
}

TEST_F(PathFileTest, FailuresNameTheirCause)
{
    const QString plainFile = Existing(QStringLiteral("notes.txt"));
    struct Case
    {
        const char* name;
        QString path;
        unsigned flags;
        CFileError::Cause cause;
    };
    // The cause depends on which part of the path fails: a missing file opened for reading is
    // fileNotFound, but a missing folder, or a plain file used as a folder, is badPath.
    const Case cases[] = {
        {"missing file", Path(QStringLiteral("none.vok")), modeRead | shareDenyNone,
         CFileError::fileNotFound},
        {"folder is a file", plainFile + QStringLiteral("/plan.vok"), modeCreate | modeWrite | shareExclusive,
         CFileError::badPath},
        {"missing folder", Path(QStringLiteral("none/plan.vok")), modeCreate | modeWrite | shareExclusive,
         CFileError::badPath},
        {"target is a folder", folder.path(), modeCreate | modeWrite | shareExclusive,
         CFileError::accessDenied},
        {"empty path", QString(), modeRead | shareDenyNone, CFileError::fileNotFound},
    };
    for (const Case& c : cases) {
        CFileError error;
        EXPECT_FALSE(OpenPathFile(c.path, c.flags, error)) << c.name;
        EXPECT_EQ(error.cause, c.cause) << c.name;
        EXPECT_FALSE(error.Text().isEmpty()) << c.name;
    }
    EXPECT_EQ(ReadBytes(plainFile), QByteArray("old contents"));
}

TEST_F(PathFileTest, ReadOnlyAttributeRefusesWritingEvenForTheSuperuser)
{
    const QString path = Existing(QStringLiteral("plan.vok"));
    // The superuser passes ordinary permission checks, so a plain open for writing would succeed
    // on mode 0444. The refusal has to come from looking at the mode itself.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    EXPECT_TRUE(HasReadOnlyAttribute(path));
    CFileError error;
    EXPECT_FALSE(OpenPathFile(path, modeReadWrite | shareDenyWrite, error));
    EXPECT_EQ(error.cause, CFileError::accessDenied);
    EXPECT_TRUE(OpenPathFile(path, modeRead | shareDenyNone, error));
    // A file that doesn't exist counts as not read-only.
    EXPECT_FALSE(HasReadOnlyAttribute(Path(QStringLiteral("none.vok"))));
}

TEST_F(PathFileTest, AReadOnlyFolderRefusesTheSaveAndKeepsTheFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop the superuser";
    const QString path = Existing(QStringLiteral("plan.vok"));
    // 0555 takes away the right to create entries in the folder, so no mirror can be made there,
    // although plan.vok itself is still writable.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0555), 0);
    CFileError error;
    // Only the outcome is kept, so the folder's mode can be put back before any check is made.
    // Left at 0555, the folder could not be emptied and removed by the fixture.
    const bool opened = OpenPathFile(path, modeCreate | modeWrite | shareExclusive, error) != nullptr;
    ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
    EXPECT_FALSE(opened);
    EXPECT_EQ(error.cause, CFileError::accessDenied);
    EXPECT_EQ(ReadBytes(path), QByteArray("old contents"));
}

TEST(FileTitle, IsTheNameWithoutFolderAndExtension)
{
    EXPECT_EQ(GetFileTitleFromPath(QStringLiteral("/charts/plan.vok")), QStringLiteral("plan"));
    // Only the last extension goes. A name whose single dot comes first, such as .vok, is kept
    // whole instead of becoming empty.
    EXPECT_EQ(GetFileTitleFromPath(QStringLiteral("/charts/plan.2024.vok")), QStringLiteral("plan.2024"));
    EXPECT_EQ(GetFileTitleFromPath(QStringLiteral("plan")), QStringLiteral("plan"));
    EXPECT_EQ(GetFileTitleFromPath(QStringLiteral("/charts/.vok")), QStringLiteral(".vok"));
    EXPECT_EQ(GetFileTitleFromPath(QString()), QString());
}

} // namespace
