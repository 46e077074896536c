#include "app/HugePageRestart.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include <unistd.h>

namespace {

constexpr char kTunablesVariable[] = "GLIBC_TUNABLES";
constexpr char kHugePageTunable[] = "glibc.malloc.hugetlb=1";
// Set for the restarted program only: GLIBC_TUNABLES as it was before the
// restart, after kWasSet, or kWasUnset when it was not set at all.
constexpr char kBeforeRestartVariable[] = "TESSIVAL_TUNABLES_BEFORE_RESTART";
constexpr std::string_view kWasSet = "set:";
constexpr char kWasUnset[] = "unset";

void PutBackEnvironment(const char* before)
{
    const std::string_view value(before);
    if (value.substr(0, kWasSet.size()) == kWasSet)
        setenv(kTunablesVariable, before + kWasSet.size(), 1);
    else
        unsetenv(kTunablesVariable);
    unsetenv(kBeforeRestartVariable);
}

} // namespace

std::string TunablesWithHugePages(const char* tunables)
{
    if (tunables == nullptr || *tunables == '\0')
        return kHugePageTunable;
    return std::string(tunables) + ':' + kHugePageTunable;
}

bool WantsHugePageRestart(const char* tunables, const char* preload, std::int64_t largestFile)
{
    if (largestFile < kHugePageChartBytes)
        return false;
    if (preload != nullptr && *preload != '\0')
        return false;
    return tunables == nullptr || std::strstr(tunables, "glibc.malloc.hugetlb") == nullptr;
}

std::int64_t LargestNamedFile(int argc, const char* const* argv)
{
    std::int64_t largest = 0;
    for (int i = 1; i < argc; ++i) {
        std::error_code error;
        const std::filesystem::path path(argv[i]);
        if (!std::filesystem::is_regular_file(path, error))
            continue;
        const auto size = std::filesystem::file_size(path, error);
        if (!error && static_cast<std::int64_t>(size) > largest)
            largest = static_cast<std::int64_t>(size);
    }
    return largest;
}

void RestartOnHugePagesForLargeCharts(int argc, char** argv)
{
    if (const char* before = std::getenv(kBeforeRestartVariable)) {
        PutBackEnvironment(before);
        return;
    }
    const char* tunables = std::getenv(kTunablesVariable);
    if (!WantsHugePageRestart(tunables, std::getenv("LD_PRELOAD"), LargestNamedFile(argc, argv)))
        return;
    const std::string before = tunables != nullptr ? std::string(kWasSet) + tunables : std::string(kWasUnset);
    setenv(kBeforeRestartVariable, before.c_str(), 1);
    setenv(kTunablesVariable, TunablesWithHugePages(tunables).c_str(), 1);
    // The program's own file by its name, not /proc/self/exe: a process is
    // named after the file it runs.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    execv(error ? "/proc/self/exe" : program.c_str(), argv);
    // Still here: the start goes on without huge pages.
    PutBackEnvironment(before.c_str());
}
