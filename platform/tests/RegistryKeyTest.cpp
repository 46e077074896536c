/*
 * Drives CRegistryKey against real settings files and checks what it returns, what it leaves in
 * the caller's variables and what reaches the disk. The fixture's tests start without a file: a
 * key opened with write access makes what is missing, and later handles on the same root see the
 * result. Some tests set the same root folder again so that the next read comes from the file and
 * not from memory. The last two tests stand outside the fixture because they change the root
 * themselves.
 */
#include "platform/RegistryFileFormat.h"
#include "platform/RegistryKey.h"
#include "platform/tests/RegistryFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The same path that selector 0 gives in the test below, here for keys opened by root and full
// path.
const QString kProgramKey = QStringLiteral("Software\\Quorvane\\Tessival");

using RegistryKeyTest = RegistryFixture;

// The selector picks both the root and what goes before the product path: selector 1 turns
// Quorvane\Tessival into .DEFAULT\Software\Quorvane\Tessival under Users. The paths are compared
// with case, so the capitals of SOFTWARE for selector 2 count too.
TEST_F(RegistryKeyTest, ProductKeysByRootSelector)
{
    const struct {
        int selector;
        RegistryRoot root;
        const char* path;
    } cases[] = {
        {0, RegistryRoot::CurrentUser, "Software\\Quorvane\\Tessival"},
        {1, RegistryRoot::Users, ".DEFAULT\\Software\\Quorvane\\Tessival"},
        {2, RegistryRoot::LocalMachine, "SOFTWARE\\Quorvane\\Tessival"},
    };
    QStringList files;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selector);
        CRegistryKey key(QStringLiteral("Quorvane\\Tessival"), c.selector, CRegistryKey::ReadWrite);
        ASSERT_TRUE(key.IsOpen());
        EXPECT_EQ(key.Root(), c.root);
        EXPECT_EQ(key.BasePath(), QLatin1String(c.path));
        EXPECT_EQ(key.CurrentPath(), QLatin1String(c.path));
        EXPECT_TRUE(key.WriteDWord(QStringLiteral("Selector"), static_cast<quint32>(c.selector)));
        EXPECT_TRUE(QFileInfo::exists(RegistryFilePath(c.root)));
        files += RegistryFilePath(c.root);
    }
    // Two roots that shared a file would leave fewer than three paths here.
    files.removeDuplicates();
    EXPECT_EQ(files.size(), 3);

    // The numbers just outside 0 to 2 leave the key closed, without root or path, even though
    // write access was asked for.
    for (const int selector : {3, -1}) {
        const CRegistryKey key(QStringLiteral("Quorvane\\Tessival"), selector, CRegistryKey::ReadWrite);
        EXPECT_FALSE(key.IsOpen());
        EXPECT_EQ(key.Root(), RegistryRoot::None);
        EXPECT_TRUE(key.BasePath().isEmpty());
    }
}

TEST_F(RegistryKeyTest, AccessMasks)
{
    // The last mask is the first two joined: 0x20019 | 0x20026 is 0x2003F, so ReadWrite holds
    // exactly the bits of Read and Write together.
    const std::pair<unsigned, unsigned> cases[] = {
        {CRegistryKey::Read, 0x20019}, {CRegistryKey::Write, 0x20026}, {CRegistryKey::ReadWrite, 0x2003F}};
    // The Read case opens a key without making it, so the key has to exist before the loop. This
    // handle ends with the statement, but the key it made stays.
    ASSERT_TRUE(CRegistryKey(RegistryRoot::CurrentUser, kProgramKey, CRegistryKey::Write).IsOpen());
    for (const auto& [access, mask] : cases) {
        const CRegistryKey key(RegistryRoot::CurrentUser, kProgramKey, access);
        EXPECT_EQ(key.AccessMask(), mask) << access;
    }
    EXPECT_EQ(CRegistryKey().AccessMask(), 0u);
}

TEST_F(RegistryKeyTest, ReadOnlyKeysNeitherCreateNorWrite)
{
    // Nothing has been written yet, so there is no key to read, and the failed open leaves root,
    // path and access cleared.
    CRegistryKey reader(RegistryRoot::CurrentUser, kProgramKey, CRegistryKey::Read);
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.Root(), RegistryRoot::None);
    EXPECT_TRUE(reader.BasePath().isEmpty());
    EXPECT_EQ(reader.Access(), 0u);
    // A failed open for reading must not leave an empty settings file behind.
    EXPECT_FALSE(QFileInfo::exists(UserFile()));

    CRegistryKey writer(RegistryRoot::CurrentUser, kProgramKey, CRegistryKey::ReadWrite);
    ASSERT_TRUE(writer.WriteDWord(QStringLiteral("Count"), 7));
    // Child gives the reader something to try to delete further down. The step back up leaves the
    // writer on the program key.
    ASSERT_TRUE(writer.OpenSubKey(QStringLiteral("Child")));
    ASSERT_TRUE(writer.OpenParentKey());

    // The same object opens now that the key exists: an earlier failure does not spoil it for a
    // later Open.
    ASSERT_TRUE(reader.Open(RegistryRoot::CurrentUser, kProgramKey, CRegistryKey::Read));
    quint32 count = 0;
    EXPECT_TRUE(reader.ReadDWord(QStringLiteral("Count"), count));
    EXPECT_EQ(count, 7u);
    EXPECT_FALSE(reader.WriteDWord(QStringLiteral("Count"), 8));
    EXPECT_FALSE(reader.WriteString(QStringLiteral("New"), QStringLiteral("n")));
    EXPECT_FALSE(reader.DeleteKey(QStringLiteral("Child")));
    EXPECT_TRUE(reader.KeyExists(QStringLiteral("Child")));
    // Asks the store again, so a write that returned false but still stored 8 would show.
    reader.ReadDWord(QStringLiteral("Count"), count);
    EXPECT_EQ(count, 7u);

    const CRegistryKey writeOnly(RegistryRoot::CurrentUser, kProgramKey, CRegistryKey::Write);
    // A refused read has to leave the caller's own number as it was.
    quint32 unread = 99;
    EXPECT_FALSE(writeOnly.ReadDWord(QStringLiteral("Count"), unread));
    EXPECT_EQ(unread, 99u);
}

// A read that finds no value, or one of another type, returns false and does not touch the
// variable. Callers can therefore fill it with their default beforehand, as the three variables
// here are filled.
TEST_F(RegistryKeyTest, ReadsKeepTheDefaultUnlessTheTypeMatches)
{
    CRegistryKey key(RegistryRoot::CurrentUser, kProgramKey, CRegistryKey::ReadWrite);
    ASSERT_TRUE(key.WriteDWord(QStringLiteral("Number"), 0xFFFFFFFF));
    ASSERT_TRUE(key.WriteString(QStringLiteral("Text"), QStringLiteral("plan")));
    // The length is given because the first byte is zero: without it the array would stop there
    // and be empty.
    ASSERT_TRUE(key.WriteBinary(QStringLiteral("Bytes"), QByteArray("\x00\x01\xFF", 3)));

    quint32 number = 5;
    QString text = QStringLiteral("default");
    QByteArray bytes("default");
    EXPECT_FALSE(key.ReadDWord(QStringLiteral("Text"), number));
    EXPECT_FALSE(key.ReadDWord(QStringLiteral("Missing"), number));
    EXPECT_FALSE(key.ReadString(QStringLiteral("Number"), text));
    EXPECT_FALSE(key.ReadString(QStringLiteral("Bytes"), text));
    EXPECT_FALSE(key.ReadBinary(QStringLiteral("Text"), bytes));
    // Five failed reads have gone by, and not one may have cleared or half filled its variable.
    EXPECT_EQ(number, 5u);
    EXPECT_EQ(text, QStringLiteral("default"));
    EXPECT_EQ(bytes, QByteArray("default"));

    EXPECT_TRUE(key.ReadDWord(QStringLiteral("Number"), number));
    EXPECT_TRUE(key.ReadString(QStringLiteral("Text"), text));
    EXPECT_TRUE(key.ReadBinary(QStringLiteral("Bytes"), bytes));
    EXPECT_EQ(number, 0xFFFFFFFFu);
    EXPECT_EQ(text, QStringLiteral("plan"));
    EXPECT_EQ(bytes, QByteArray("\x00\x01\xFF", 3));

    // A value changes its type when written with another.
    ASSERT_TRUE(key.WriteString(QStringLiteral("Number"), QStringLiteral("now text")));
    EXPECT_FALSE(key.ReadDWord(QStringLiteral("Number"), number));
}

TEST_F(RegistryKeyTest, NamesCompareWithoutCaseAndKeepTheirFirstCase)
{
    CRegistryKey key(RegistryRoot::CurrentUser, kProgramKey + QStringLiteral("\\Options"), CRegistryKey::ReadWrite);
    ASSERT_TRUE(key.WriteDWord(QStringLiteral("SaveViews"), 1));
    // This finds the value written as SaveViews and sets it to 2 instead of adding a second one.
    ASSERT_TRUE(key.WriteDWord(QStringLiteral("SAVEVIEWS"), 2));

    // Every part of the path differs in case from the one written, and Read cannot make a key, so
    // the open succeeds only if names match without case.
    const CRegistryKey other(RegistryRoot::CurrentUser, QStringLiteral("SOFTWARE\\quorvane\\TESSIVAL\\options"),
                             CRegistryKey::Read);
    ASSERT_TRUE(other.IsOpen());
    quint32 value = 0;
    EXPECT_TRUE(other.ReadDWord(QStringLiteral("saveviews"), value));
    EXPECT_EQ(value, 2u);
    // Positions count from 1, and EnumValueName moves the position on itself, to 0 after the last
    // value. A separate SAVEVIEWS value would leave something other than 0 here.
    int position = 1;
    EXPECT_EQ(other.EnumValueName(position), QStringLiteral("SaveViews"));
    EXPECT_EQ(position, 0);
    // The section heading in the file keeps the case in which the key was first opened.
    EXPECT_TRUE(ReadBytes(UserFile()).contains("[Software\\Quorvane\\Tessival\\Options]"));
}

TEST_F(RegistryKeyTest, AwkwardNamesAndTextsSurviveReopening)
{
    // Each text is used as a value name and, twice, inside the data, so its first and last
    // characters are tested at the edges and in the middle. Among them are characters that the
    // file uses for its own layout, such as brackets, the equals sign, the colon and line ends,
    // and also a value with an empty name.
    const QString texts[] = {
        QStringLiteral("C:\\plans\\a.mpp"), QStringLiteral("/home/ann/a.vok"), QStringLiteral("a=b:c"),
        QStringLiteral("[x]"),             QStringLiteral("100%41"),          QString(),
        QStringLiteral("trailing "),       QStringLiteral(" leading"),        QStringLiteral("tab\there"),
        QStringLiteral("line\nbreak\r"),   QStringLiteral("Ünïcødé €"),       QStringLiteral("<x>\\Project 1"),
    };
    {
        // The key's name is awkward too: its brackets are like those around a section heading, and
        // %25 has to come back as three characters, not as a percent sign.
        CRegistryKey key(RegistryRoot::CurrentUser, kProgramKey + QStringLiteral("\\a/b %25 [c]"),
                         CRegistryKey::ReadWrite);
        for (const QString& text : texts)
            ASSERT_TRUE(key.WriteString(text, text + QStringLiteral("|") + text));
    }
    SetRegistryRoot(folder.path()); // forget what was read: the file alone answers

    const CRegistryKey key(RegistryRoot::CurrentUser, kProgramKey + QStringLiteral("\\A/B %25 [C]"),
                           CRegistryKey::Read);
    ASSERT_TRUE(key.IsOpen());
    int position = 1;
    // The names must also come back in the order they were written. EnumValueName advances the
    // position with each text, so it reaches 0 only after the twelfth.
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        QString read;
        EXPECT_TRUE(key.ReadString(text, read));
        EXPECT_EQ(read, text + QStringLiteral("|") + text);
        EXPECT_EQ(key.EnumValueName(position), text);
    }
    EXPECT_EQ(position, 0);
}

TEST_F(RegistryKeyTest, WalksIntoSubkeysButNeverAboveTheBase)
{
    CRegistryKey key(RegistryRoot::CurrentUser, kProgramKey, CRegistryKey::ReadWrite);
    // At the base this succeeds without moving, so a true result does not mean that the key went
    // up.
    EXPECT_TRUE(key.OpenParentKey());
    EXPECT_EQ(key.CurrentPath(), kProgramKey);

    EXPECT_FALSE(key.KeyExists(QStringLiteral("File Associations")));
    // Write access makes the missing subkey on the way in. CurrentPath follows the step, while
    // BasePath stays where the key was opened.
    ASSERT_TRUE(key.OpenSubKey(QStringLiteral("File Associations")));
    EXPECT_EQ(key.CurrentPath(), kProgramKey + QStringLiteral("\\File Associations"));
    EXPECT_EQ(key.BasePath(), kProgramKey);
    ASSERT_TRUE(key.OpenSubKey(QStringLiteral("Deeper")));
    ASSERT_TRUE(key.OpenParentKey());
    // Two steps up undo the two steps down, and the third one below stays at the base.
    ASSERT_TRUE(key.OpenParentKey());
    EXPECT_EQ(key.CurrentPath(), kProgramKey);
    EXPECT_TRUE(key.OpenParentKey());
    EXPECT_EQ(key.CurrentPath(), kProgramKey);
    EXPECT_TRUE(key.KeyExists(QStringLiteral("file associations\\DEEPER")));

    // A read-only key that cannot enter a subkey still finds its way back.
    CRegistryKey reader(RegistryRoot::CurrentUser, kProgramKey, CRegistryKey::Read);
    // The failed step leaves the reader closed rather than on its old key, so even a subkey that
    // does exist is not found until OpenParentKey opens the base again.
    EXPECT_FALSE(reader.OpenSubKey(QStringLiteral("Missing")));
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_FALSE(reader.KeyExists(QStringLiteral("File Associations")));
    EXPECT_TRUE(reader.OpenParentKey());
    EXPECT_TRUE(reader.KeyExists(QStringLiteral("File Associations")));
    // The reader's attempt must not have made the key.
    EXPECT_FALSE(key.KeyExists(QStringLiteral("Missing")));
}

TEST_F(RegistryKeyTest, DeleteKeyRemovesTheWholeTreeOnly)
{
    CRegistryKey key(RegistryRoot::CurrentUser, kProgramKey, CRegistryKey::ReadWrite);
    // Two of these only look like relatives of a. In plain character order "a b" even falls
    // between "a" and "a\b\c", because a space sorts before a backslash, so a delete that matched
    // the bare prefix would take it along, and "ab" as well.
    for (const char* path : {"a\\b\\c", "a b", "ab"}) {
        ASSERT_TRUE(key.OpenSubKey(QLatin1String(path)));
        ASSERT_TRUE(key.WriteDWord(QStringLiteral("v"), 1));
        // Opening afresh leads back to the program key however deep the path went.
        ASSERT_TRUE(key.Open(RegistryRoot::CurrentUser, kProgramKey, CRegistryKey::ReadWrite));
    }
    // The capital A must find a, and b and c below it go too although they were not named.
    EXPECT_TRUE(key.DeleteKey(QStringLiteral("A")));
    EXPECT_FALSE(key.KeyExists(QStringLiteral("a")));
    EXPECT_FALSE(key.KeyExists(QStringLiteral("a\\b\\c")));
    EXPECT_TRUE(key.KeyExists(QStringLiteral("a b")));
    EXPECT_TRUE(key.KeyExists(QStringLiteral("ab")));
    // The tree is gone by now, and deleting nothing counts as a failure.
    EXPECT_FALSE(key.DeleteKey(QStringLiteral("a")));
    // Neither an empty name nor a lone backslash names a subkey. Taken as the current key, they
    // would remove all the program's settings.
    EXPECT_FALSE(key.DeleteKey(QString()));
    EXPECT_FALSE(key.DeleteKey(QStringLiteral("\\")));
    // For KeyExists the empty name does mean the current key, which the refused deletes have left
    // in place.
    EXPECT_TRUE(key.KeyExists(QString()));
}

TEST_F(RegistryKeyTest, EnumeratesValuesByPosition)
{
    CRegistryKey key(RegistryRoot::CurrentUser, kProgramKey, CRegistryKey::ReadWrite);
    EXPECT_FALSE(key.HasValues());
    // In a key without values even position 1 is out of range.
    int position = 1;
    EXPECT_TRUE(key.EnumValueName(position).isEmpty());
    EXPECT_EQ(position, 0);

    ASSERT_TRUE(key.WriteString(QStringLiteral("only"), QStringLiteral("x")));
    // The result of HasValues serves as the first position: 0 when there is nothing to list,
    // otherwise 1.
    position = key.HasValues();
    EXPECT_EQ(key.EnumValueName(position), QStringLiteral("only"));
    EXPECT_EQ(position, 0);

    ASSERT_TRUE(key.WriteDWord(QStringLiteral("second"), 2));
    ASSERT_TRUE(key.WriteDWord(QStringLiteral("third"), 3));
    QStringList names;
    // The loop header has no step because EnumValueName sets the next position itself. Here it
    // goes 1, 2, 3 and then 0, which ends the loop.
    for (position = key.HasValues(); position != 0;)
        names += key.EnumValueName(position);
    EXPECT_EQ(names, QStringList({QStringLiteral("only"), QStringLiteral("second"), QStringLiteral("third")}));

    // With three values, 4 is the first position past the end. Setting the position to 0 makes a
    // loop with a bad start stop after one call. The position has to tell the end, as an empty
    // name can belong to a real value.
    for (const int outside : {0, -1, 4}) {
        position = outside;
        EXPECT_TRUE(key.EnumValueName(position).isEmpty());
        EXPECT_EQ(position, 0);
    }
}

TEST_F(RegistryKeyTest, CorruptFileIsLeftAloneAndNothingIsReportedAsSaved)
{
    {
        CRegistryKey key(RegistryRoot::CurrentUser, kProgramKey, CRegistryKey::ReadWrite);
        ASSERT_TRUE(key.WriteDWord(QStringLiteral("Kept"), 1));
    }
    // The added line has the right shape but no number after dword:, and that one line makes the
    // whole file unreadable.
    const QByteArray corrupt = ReadBytes(UserFile()) + "Broken=dword:twelve\n";
    WriteBytes(UserFile(), corrupt);

    // Write access would make a missing key, but here the open has to fail: saving now would
    // replace a file whose contents were not understood.
    CRegistryKey key(RegistryRoot::CurrentUser, kProgramKey, CRegistryKey::ReadWrite);
    EXPECT_FALSE(key.IsOpen());
    EXPECT_FALSE(key.WriteDWord(QStringLiteral("Kept"), 2));
    quint32 value = 42;
    // Kept stands whole above the broken line, yet nothing is returned from a file that could be
    // read only in part.
    EXPECT_FALSE(CRegistryKey(RegistryRoot::CurrentUser, kProgramKey, CRegistryKey::Read)
                     .ReadDWord(QStringLiteral("Kept"), value));
    EXPECT_EQ(value, 42u);
    EXPECT_FALSE(CRegistryStore::Of(RegistryRoot::CurrentUser)->IsReadable());
    // Compared byte for byte, so neither the failed opens nor the refused write may have rewritten
    // the file.
    EXPECT_EQ(ReadBytes(UserFile()), corrupt);

    // The other roots are files of their own and keep working.
    CRegistryKey machine(QStringLiteral("Quorvane\\Tessival"), 2, CRegistryKey::ReadWrite);
    EXPECT_TRUE(machine.WriteDWord(QStringLiteral("Still"), 1));

    // Once the file is mended the settings are read and written again.
    WriteBytes(UserFile(), corrupt.left(corrupt.indexOf("Broken")));
    // The key was left closed and needs a new Open, but the root need not be set again for the
    // mended file to be noticed. Kept is still 1, so the refused 2 has not been held back and
    // saved later.
    ASSERT_TRUE(key.Open(RegistryRoot::CurrentUser, kProgramKey, CRegistryKey::ReadWrite));
    EXPECT_TRUE(key.ReadDWord(QStringLiteral("Kept"), value));
    EXPECT_EQ(value, 1u);
    EXPECT_TRUE(key.WriteDWord(QStringLiteral("Kept"), 2));
}

TEST_F(RegistryKeyTest, ChangesSavedByAnotherProgramAreReadAndKept)
{
    CRegistryKey key(RegistryRoot::CurrentUser, kProgramKey, CRegistryKey::ReadWrite);
    ASSERT_TRUE(key.WriteDWord(QStringLiteral("Mine"), 1));

    // Another program saves the file with a value of its own.
    CRegistryTree tree;
    QString error;
    // Starts from the bytes on disk, so the other program's file holds Mine as well as its own
    // value.
    ASSERT_TRUE(ReadRegistryFile(ReadBytes(UserFile()), tree, error));
    ASSERT_TRUE(tree.SetValue(kProgramKey, {QStringLiteral("Theirs"), QStringLiteral("t")}));
    // QSaveFile writes a temporary file and renames it over the old one at commit, so the path
    // leads to a new file instead of one changed in place.
    QSaveFile file(UserFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(WriteRegistryFile(tree));
    ASSERT_TRUE(file.commit());

    QString theirs;
    // The key has stayed open since before that save and still has to see the new value.
    EXPECT_TRUE(key.ReadString(QStringLiteral("Theirs"), theirs));
    EXPECT_EQ(theirs, QStringLiteral("t"));
    // This write has to build on the file as it is now. Saving what the key knew earlier would
    // drop Theirs.
    ASSERT_TRUE(key.WriteDWord(QStringLiteral("Mine"), 2));
    // Makes the next key read the file, so the checks show what was really saved.
    SetRegistryRoot(folder.path());
    const CRegistryKey reopened(RegistryRoot::CurrentUser, kProgramKey, CRegistryKey::Read);
    EXPECT_TRUE(reopened.ReadString(QStringLiteral("Theirs"), theirs));
    quint32 mine = 0;
    EXPECT_TRUE(reopened.ReadDWord(QStringLiteral("Mine"), mine));
    EXPECT_EQ(mine, 2u);
}

TEST_F(RegistryKeyTest, KeyDeletedThroughAnotherHandleRefusesWrites)
{
    CRegistryKey parent(RegistryRoot::CurrentUser, kProgramKey, CRegistryKey::ReadWrite);
    // A second handle that stands on the subkey itself and is not told when the parent deletes it.
    CRegistryKey child(RegistryRoot::CurrentUser, kProgramKey + QStringLiteral("\\Rollup Fields"),
                       CRegistryKey::ReadWrite);
    ASSERT_TRUE(child.WriteDWord(QStringLiteral("Cost"), 1));
    ASSERT_TRUE(parent.DeleteKey(QStringLiteral("Rollup Fields")));
    // The write fails instead of making the key again, and the last check confirms that it has not
    // come back through the child.
    EXPECT_FALSE(child.WriteDWord(QStringLiteral("Cost"), 2));
    EXPECT_FALSE(child.ValueExists(QStringLiteral("Cost")));
    EXPECT_FALSE(parent.KeyExists(QStringLiteral("Rollup Fields")));
}

TEST(RegistryLocations, ScopesPutTheRootBackWhenTheyEnd)
{
    // Each scope has a folder of its own and puts back what was set when it began: the end of the
    // second leads to the first one's folder, and only the end of the first leads here.
    const QString outer = RegistryFilePath(RegistryRoot::CurrentUser);
    {
        const CScopedRegistryRoot first;
        const QString inFirst = RegistryFilePath(RegistryRoot::CurrentUser);
        EXPECT_TRUE(inFirst.startsWith(first.Folder()));
        {
            const CScopedRegistryRoot second;
            EXPECT_TRUE(RegistryFilePath(RegistryRoot::CurrentUser).startsWith(second.Folder()));
        }
        EXPECT_EQ(RegistryFilePath(RegistryRoot::CurrentUser), inFirst);
    }
    EXPECT_EQ(RegistryFilePath(RegistryRoot::CurrentUser), outer);
}

TEST(RegistryLocations, FollowTheXdgFolders)
{
    QTemporaryDir folder;
    const QString home = folder.path() + QStringLiteral("/home");
    const QString etc1 = folder.path() + QStringLiteral("/etc1");
    const QString etc2 = folder.path() + QStringLiteral("/etc2");
    ASSERT_TRUE(QDir().mkpath(etc2 + QStringLiteral("/Quorvane")));
    // Only etc2 gets a machine file, although etc1 comes first in the list. The machine root must
    // therefore go to etc2, where its file exists, and the users root, with no file in either, to
    // the first folder.
    WriteBytes(etc2 + QStringLiteral("/Quorvane/machine.settings"), "TessivalSettings 1\n");

    // An unset variable comes back as a null array, which tells the lines below to unset it again
    // rather than set it to nothing.
    const QByteArray oldHome = qgetenv("XDG_CONFIG_HOME");
    const QByteArray oldDirs = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_CONFIG_HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", (etc1 + u':' + etc2).toLocal8Bit());
    // With no folder given, the paths follow the environment set just above.
    SetRegistryRoot({});
    // All four paths are collected before the variables are put back, and the checks come after
    // that.
    const QString user = RegistryFilePath(RegistryRoot::CurrentUser);
    const QString users = RegistryFilePath(RegistryRoot::Users);
    const QString machine = RegistryFilePath(RegistryRoot::LocalMachine);
    const QString none = RegistryFilePath(RegistryRoot::None);
    oldHome.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", oldHome);
    oldDirs.isNull() ? qunsetenv("XDG_CONFIG_DIRS") : qputenv("XDG_CONFIG_DIRS", oldDirs);

    EXPECT_EQ(user, home + QStringLiteral("/Quorvane/user.settings"));
    EXPECT_EQ(users, etc1 + QStringLiteral("/Quorvane/users.settings"));
    EXPECT_EQ(machine, etc2 + QStringLiteral("/Quorvane/machine.settings"));
    EXPECT_TRUE(none.isEmpty());
}

} // namespace
