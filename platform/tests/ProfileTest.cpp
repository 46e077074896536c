/*
 * Checks program settings read and written by section and name, stored in the registry under
 * Software, a company key and a program key. SetProfileKey picks the last two for the whole
 * process, so each later read or write depends on the latest call. Some tests open the same keys
 * through CRegistryKey to see what was really stored.
 */
#include "platform/Profile.h"
#include "platform/RegistryKey.h"
#include "platform/tests/RegistryFixture.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

const QString kOptions = QStringLiteral("Options");

class ProfileTest : public RegistryFixture
{
protected:
    // The key names outlive a test, so they are put back here even when a test stops early with a
    // different program chosen.
    ~ProfileTest() override { SetProfileKey(QStringLiteral("Quorvane"), QStringLiteral("Tessival")); }
};

TEST_F(ProfileTest, MissingValuesGiveTheDefaultsAndCreateNothing)
{
    EXPECT_EQ(GetProfileInt(kOptions, QStringLiteral("SaveViews"), 3), 3);
    EXPECT_EQ(GetProfileString(kOptions, QStringLiteral("NewView"), QStringLiteral("none")), QStringLiteral("none"));
    // Filled beforehand to show that a failed read leaves the caller's bytes alone.
    QByteArray data("old");
    EXPECT_FALSE(GetProfileBinary(QStringLiteral("Settings"), QStringLiteral("Placement"), data));
    EXPECT_EQ(data, QByteArray("old"));
    EXPECT_FALSE(QFileInfo::exists(UserFile()));
}

TEST_F(ProfileTest, ValuesLiveUnderTheProgramKey)
{
    EXPECT_EQ(ProfileKeyPath(), QStringLiteral("Software\\Quorvane\\Tessival"));
    ASSERT_TRUE(WriteProfileInt(kOptions, QStringLiteral("SaveViews"), -1));
    ASSERT_TRUE(WriteProfileString(kOptions, QStringLiteral("NewView"), QStringLiteral("Plan")));
    // The length is given because the data starts with a zero byte, where a plain string would
    // end.
    ASSERT_TRUE(WriteProfileBinary(QStringLiteral("Settings"), QStringLiteral("Placement"), QByteArray("\0\1", 2)));

    // Sections and names are found whatever their case.
    EXPECT_EQ(GetProfileInt(QStringLiteral("OPTIONS"), QStringLiteral("saveviews"), 0), -1);
    EXPECT_EQ(GetProfileString(kOptions, QStringLiteral("NewView")), QStringLiteral("Plan"));
    QByteArray data;
    EXPECT_TRUE(GetProfileBinary(QStringLiteral("Settings"), QStringLiteral("Placement"), data));
    EXPECT_EQ(data, QByteArray("\0\1", 2));
    // A value of another type reads as the default.
    EXPECT_EQ(GetProfileInt(kOptions, QStringLiteral("NewView"), 4), 4);
    EXPECT_EQ(GetProfileString(kOptions, QStringLiteral("SaveViews"), QStringLiteral("d")), QStringLiteral("d"));

    // This path starts below Software, unlike the one ProfileKeyPath returns.
    const CRegistryKey options(QStringLiteral("Quorvane\\Tessival\\Options"), 0, CRegistryKey::Read);
    quint32 saveViews = 0;
    EXPECT_TRUE(options.ReadDWord(QStringLiteral("SaveViews"), saveViews));
    // Integers are stored as unsigned 32-bit values: -1 becomes 0xFFFFFFFF and reads back as -1.
    EXPECT_EQ(saveViews, 0xFFFFFFFFu);
}

TEST_F(ProfileTest, TheProgramKeyCanBeChosen)
{
    SetProfileKey(QStringLiteral("Quorvane"), QStringLiteral("Morrendt"));
    EXPECT_EQ(ProfileKeyPath(), QStringLiteral("Software\\Quorvane\\Morrendt"));
    ASSERT_TRUE(WriteProfileInt(kOptions, QStringLiteral("GotoProgram"), 1));
    SetProfileKey(QStringLiteral("Quorvane"), QStringLiteral("Tessival"));
    EXPECT_EQ(GetProfileInt(kOptions, QStringLiteral("GotoProgram"), 0), 0);

    CRegistryKey sibling(QStringLiteral("Quorvane\\Morrendt"), 0, CRegistryKey::ReadWrite);
    ASSERT_TRUE(sibling.KeyExists(kOptions));
    ASSERT_TRUE(sibling.OpenSubKey(kOptions));
    quint32 gotoProgram = 0;
    EXPECT_TRUE(sibling.ReadDWord(QStringLiteral("GotoProgram"), gotoProgram));
    EXPECT_EQ(gotoProgram, 1u);
}

} // namespace
