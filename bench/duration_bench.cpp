// Formatting and parsing of packed durations and numbers, as a task sheet of
// 10,000 tasks does them for its duration and work columns.
#include "model/format/NumberFormat.h"
#include "model/format/PackedDuration.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <vector>

namespace {

// Units repeat every 4 values and the flag every 7, so the pairings come round every 28: i = 7
// gives 480 in elapsed days with the flag true. Amounts run from 60 to 60,000.
std::vector<int> SampleDurations()
{
    std::vector<int> durations;
    for (int i = 0; i < 1000; ++i) {
        // i % 4 is itself the unit code for 0 to 2, so this mix depends on the numbers behind
        // those units.
        const int unit =
            (i % 4 == 3) ? DurationUnit::ElapsedDays : i % 4; // minutes, hours, days, elapsed days
        durations.push_back(CPackedDuration((i + 1) * 60, unit, i % 7 == 0).Packed());
    }
    return durations;
}

void FormatDurations(benchmark::State& state)
{
    const CNumberFormat format;
    const std::vector<int> durations = SampleDurations();
    const int style = static_cast<int>(state.range(0));
    for (auto _ : state)
        for (const int packed : durations)
            benchmark::DoNotOptimize(format.FormatPackedDurationEx(packed, style));
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(durations.size()));
}
BENCHMARK(FormatDurations)->Arg(0)->Arg(5);

// The texts are written in the same style before the clock starts, so only the parsing is timed,
// on input the formatter itself produces.
void ParseDurations(benchmark::State& state)
{
    const CNumberFormat format;
    QStringList texts;
    for (const int packed : SampleDurations())
        texts << format.FormatPackedDurationEx(packed, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const QString& text : texts) {
            // Set again for each text, so that nothing one parse leaves here reaches the next.
            int packed = DurationUnit::Days;
            benchmark::DoNotOptimize(format.ParseDuration(text, packed, true, true, true));
            benchmark::DoNotOptimize(packed);
        }
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(ParseDurations)->Arg(0)->Arg(5);

// The values run from 0 to 1,233,333.2322, so the texts differ in length.
void FormatDoubles(benchmark::State& state)
{
    CNumberFormat format;
    format.SetSeparators(QStringLiteral("."), QStringLiteral(","));
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i)
            benchmark::DoNotOptimize(format.FormatDouble(i * 1234.5678));
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(FormatDoubles);

void ParseDoubles(benchmark::State& state)
{
    CNumberFormat format;
    // The same separators serve to write the texts and to parse them, so the two must be changed
    // together.
    format.SetSeparators(QStringLiteral("."), QStringLiteral(","));
    QStringList texts;
    for (int i = 0; i < 1000; ++i)
        texts << format.FormatDouble(i * 1234.5678);
    for (auto _ : state)
        for (const QString& text : texts)
            benchmark::DoNotOptimize(format.ParseDouble(text));
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(ParseDoubles);

} // namespace
