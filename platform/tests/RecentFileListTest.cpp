/*
 * Checks the list of recently used files in memory and after a round trip through the profile.
 */
#include "platform/Profile.h"
#include "platform/RecentFileList.h"
#include "platform/tests/RegistryFixture.h"

namespace {

using RecentFileListTest = RegistryFixture;

TEST_F(RecentFileListTest, KeepsTheNewestFourOnceEachAndComesBack)
{
    CRecentFileList list(4);
    // After c the list is c, b, a; a moves to the front; d and e push out b; the empty path is
    // ignored.
    for (const char* path : {"/a.vok", "/b.vok", "/c.vok", "/a.vok", "/d.vok", "/e.vok", ""})
        list.Add(QString::fromLatin1(path));
    EXPECT_EQ(list.Files(), (QStringList{"/e.vok", "/d.vok", "/a.vok", "/c.vok"}));
    ASSERT_TRUE(list.WriteList());
    EXPECT_EQ(GetProfileString(QStringLiteral("Recent File List"), QStringLiteral("File1")), QStringLiteral("/e.vok"));

    list.Remove(0);
    // An index past the end changes nothing.
    list.Remove(9);
    ASSERT_TRUE(list.WriteList());
    CRecentFileList read(4);
    read.ReadList();
    EXPECT_EQ(read.Files(), (QStringList{"/d.vok", "/a.vok", "/c.vok"}));
}

} // namespace
