#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

namespace {

// The test main fixes the fonts every test draws text in: the program's
// "Arial" is DejaVu Sans, and no other font of the machine takes part.
TEST(TestFonts, ArialIsDejaVuSansWhateverTheMachineHas)
{
    if (!QFile::exists(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")))
        GTEST_SKIP() << "fonts-dejavu-core is not installed (scripts/deps.sh installs it)";
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Arial"), 8)).family(), QStringLiteral("DejaVu Sans"));
    // Every family offered (the generic ones too) draws in a DejaVu font.
    for (const QString& family : QFontDatabase::families())
        EXPECT_TRUE(QFontInfo(QFont(family)).family().startsWith(QLatin1String("DejaVu")))
            << family.toStdString();
}

} // namespace
