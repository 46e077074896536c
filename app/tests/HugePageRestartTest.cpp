/*
 * Checks the pieces of a start that runs the program again with glibc's huge page tunable when it
 * is given a large chart. The decision, the tunable's text and the size of the largest file named
 * are tested as separate functions with plain arguments. The last test puts the process into the
 * state a restarted program finds, calls the real entry point and looks at the environment it
 * leaves.
 */
#include "app/HugePageRestart.h"
#include "platform/tests/ScopedEnvironmentVariable.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace {

// Null and the empty string are separate inputs, as they are in a result of getenv.
struct RestartCase
{
    const char* name;
    const char* tunables; // null: not set
    const char* preload;  // null: not set
    std::int64_t largestFile;
    bool restarts;
};

// The limit is inclusive: kHugePageChartBytes restarts and one byte less does not. Any hugetlb
// setting of the user's, 1 or 0, rules the restart out, while other tunables and empty variables
// do not.
const RestartCase kRestartCases[] = {
    {"LargeChart", nullptr, nullptr, kHugePageChartBytes, true},
    {"LargeChartBesideOtherTunables", "glibc.malloc.arena_max=2", nullptr, kHugePageChartBytes, true},
    {"EmptyTunablesAndPreload", "", "", kHugePageChartBytes, true},
    {"SmallChart", nullptr, nullptr, kHugePageChartBytes - 1, false},
    {"NoChart", nullptr, nullptr, 0, false},
    {"HugePagesChosenAlready", "glibc.malloc.hugetlb=1", nullptr, kHugePageChartBytes, false},
    {"HugePagesRefusedByTheUser", "glibc.malloc.hugetlb=0", nullptr, kHugePageChartBytes, false},
    {"UnderAPreloadedLibrary", nullptr, "/usr/libexec/valgrind/vgpreload_core-amd64-linux.so",
     kHugePageChartBytes, false},
};

class HugePageRestartTest : public ::testing::TestWithParam<RestartCase>
{
};

TEST_P(HugePageRestartTest, RestartsOnlyForLargeChartsLeftToTheDefaults)
{
    const RestartCase& check = GetParam();
    EXPECT_EQ(WantsHugePageRestart(check.tunables, check.preload, check.largestFile), check.restarts);
}

// The case's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Starts, HugePageRestartTest, ::testing::ValuesIn(kRestartCases),
                         [](const ::testing::TestParamInfo<RestartCase>& info) { return info.param.name; });

TEST(HugePageTunables, AreAddedAfterTheUsersOwn)
{
    // The colon separates two settings, so it appears only when there is one before it.
    EXPECT_EQ(TunablesWithHugePages(nullptr), "glibc.malloc.hugetlb=1");
    EXPECT_EQ(TunablesWithHugePages(""), "glibc.malloc.hugetlb=1");
    EXPECT_EQ(TunablesWithHugePages("glibc.malloc.arena_max=2"),
              "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1");
}

TEST(HugePageTunables, TheLargestNamedFileCountsAndFlagsAndMissingFilesDoNot)
{
    QTemporaryDir folder;
    const QString small = folder.filePath(QStringLiteral("small.vok"));
    const QString large = folder.filePath(QStringLiteral("large.vok"));
    // Each file is closed at the end of its pass, so its bytes are written out before the sizes
    // are asked for.
    for (const auto& [path, size] : {std::pair{small, 10}, std::pair{large, 3000}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
    }
    // These arrays own the characters that the argument list points to, so they must be named and
    // outlive it.
    const QByteArray smallName = QFile::encodeName(small), largeName = QFile::encodeName(large);
    const QByteArray folderName = QFile::encodeName(folder.path());
    const char* const arguments[] = {"tessival",    "--smoke-test",        smallName.constData(),
                                     "missing.vok", largeName.constData(), folderName.constData()};
    // With a count of 6 the flag, the missing file and the folder add nothing, though many file
    // systems give a folder 4096 bytes, more than the 3000 expected. With 3 the scan ends before
    // the large file, leaving 10.
    EXPECT_EQ(LargestNamedFile(6, arguments), 3000);
    EXPECT_EQ(LargestNamedFile(3, arguments), 10);
    // The program's own name is no file the start opens.
    const char* const programOnly[] = {largeName.constData()};
    EXPECT_EQ(LargestNamedFile(1, programOnly), 0);
}

// The restarted program finds the environment as the start had it: the
// programs it starts in turn inherit nothing of the restart.
TEST(HugePageTunables, TheRestartedProgramPutsTheEnvironmentBack)
{
    // Each case sets the variable; the test's end puts it back as it was.
    const CScopedEnvironmentVariable restored("GLIBC_TUNABLES", QString());
    char program[] = "tessival";
    char* arguments[] = {program, nullptr};
    struct EnvironmentCase
    {
        const char* before;   // what the restart left for the restarted program
        const char* tunables; // GLIBC_TUNABLES put back; null: not set
    };
    // The prefix tells a variable that was not set from one set to nothing: "unset" must remove
    // it, "set:" must leave it empty.
    const EnvironmentCase cases[] = {
        {"unset", nullptr}, {"set:glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2"}, {"set:", ""}};
    for (const EnvironmentCase& check : cases) {
        SCOPED_TRACE(check.before);
        // In the second case GLIBC_TUNABLES holds
        // "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1" before the call and must be back to
        // its first part after it. The call has to return here, since the marker variable says
        // that the restart has already happened.
        setenv("TESSIVAL_TUNABLES_BEFORE_RESTART", check.before, 1);
        setenv("GLIBC_TUNABLES", TunablesWithHugePages(check.tunables).c_str(), 1);
        RestartOnHugePagesForLargeCharts(1, arguments);
        EXPECT_EQ(std::getenv("TESSIVAL_TUNABLES_BEFORE_RESTART"), nullptr);
        const char* tunables = std::getenv("GLIBC_TUNABLES");
        // A null result is replaced by words before the comparison, because a std::string cannot
        // be made from null.
        if (check.tunables == nullptr)
            EXPECT_EQ(tunables, nullptr);
        else
            EXPECT_EQ(std::string(tunables != nullptr ? tunables : "(not set)"), check.tunables);
    }
}

} // namespace
