/*
 * Times turning one fixed date into text under three format codes, and reading a local and an ISO
 * text back into a date, with the format object built before the clock starts.
 */
#include "model/format/DateTimeFormat.h"

#include <benchmark/benchmark.h>

namespace {

const COleDateTime kDate(2004, 3, 7, 17, 30, 0);
// A time with no date, as a fraction of a day: 8 / 24.0 is a third, where 8 / 24 would be 0.
const COleDateTime kEightOClock(8 / 24.0);

void FormatCode(benchmark::State& state)
{
    const CDateTimeFormat format;
    const int code = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(format.FormatDateTime(kDate, code));
}
BENCHMARK(FormatCode)->Arg(2)->Arg(37)->Arg(38);

void ParseText(benchmark::State& state, const char* text)
{
    const CDateTimeFormat format;
    const QString input = QString::fromLatin1(text);
    COleDateTime result;
    for (auto _ : state)
        benchmark::DoNotOptimize(format.ParseDateTime(input, result, kEightOClock));
}
BENCHMARK_CAPTURE(ParseText, local, "3/7/04 5:30 PM");
BENCHMARK_CAPTURE(ParseText, iso, "2004-03-07T17:30");

} // namespace
