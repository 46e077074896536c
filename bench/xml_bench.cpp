// Writing and reading back a plan of 10,000 tasks with 15 attributes each
// (texts, numbers, words, dates, durations, money, flags, colours, lengths),
// beside expat's bare parse of the same bytes.
#include "model/xml/XmlHandler.h"
#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

#include "model/format/Colors.h"
#include "model/format/CurrencyFormat.h"
#include "model/format/PackedDuration.h"
#include "platform/Currency.h"
#include "platform/OleDateTime.h"

#include <QBuffer>

#include <benchmark/benchmark.h>
#include <expat.h>

#include <vector>

namespace {

constexpr int kTasks = 10000;

// Task::constraint goes with this table in both WriteTask and PlanHandler, so a change of order or
// length touches both ways. MakeTasks fills it with i % 8, which stays within the eight words.
constexpr QStringView kConstraints[] = {u"asap", u"alap", u"mso", u"mfo", u"snet", u"snlt", u"fnet", u"fnlt"};

// One task's values in memory, filled by MakeTasks for writing and by PlanHandler when reading.
// The duration is held in its packed form.
struct Task
{
    int id = 0, outline = 0, constraint = 0, duration = 0, complete = 0, width = 0;
    bool milestone = false, critical = false;
    QString name, wbs, notes;
    COleDateTime start, finish;
    COleCurrency cost;
    ColorRef color = 0;
};

// Builds the same plan on every call, since each value follows from the index. The differing cycle
// lengths (5, 7, 8, 11, 13, 20, 101) keep the attributes from repeating together.
std::vector<Task> MakeTasks()
{
    std::vector<Task> tasks(kTasks);
    const COleDateTime first(2024, 3, 4, 8, 0, 0);
    for (int i = 0; i < kTasks; ++i) {
        Task& task = tasks[i];
        task.id = i + 1;
        task.outline = 1 + i % 5;
        task.constraint = i % 8;
        task.duration = CPackedDuration(480 * (1 + i % 20), DurationUnit::Days).Packed();
        task.complete = i % 101;
        // Multiplication and remainder come before the sum: widths run from 1440 to 1560 in steps
        // of 20.
        task.width = 1440 + i % 7 * 20;
        task.milestone = i % 11 == 0;
        task.critical = i % 3 == 0;
        // The ampersand has to be escaped in XML and the accented letter lies outside ASCII, so
        // every name takes more than a plain copy.
        task.name = QStringLiteral("Task %1 of the caf\u00e9 & bar plan").arg(i + 1);
        task.wbs = QStringLiteral("1.%1.%2").arg(i / 100).arg(i % 100);
        // A quarter of the notes hold a line break and quotes. A raw line break in an attribute
        // would be read back as a space, so it has to be written as a character reference.
        task.notes = i % 4 == 0 ? QStringLiteral("Line one\nline two with \"quotes\"") : QString();
        task.start = AddDays(first, i % 250);
        // 9.0 / 24 is nine hours as a part of a day. Task 0 starts on 4 March 2024 at 8:00 and
        // finishes on 5 March at 17:00.
        task.finish = AddDays(task.start, 1 + i % 20 + 9.0 / 24);
        task.cost = COleCurrency(12345000LL * (i % 13));
        task.color = i % 2 == 0 ? MakeRgb(255, 0, 0) : MakeRgb(i % 256, 128, 64);
    }
    return tasks;
}

// Attributes can only be written between StartElement and CloseStartTag. Passing true ends the
// task as an empty element, which is why no EndElement follows. Names here must match those
// PlanHandler asks for.
void WriteTask(CXmlWriter& writer, const Task& task, const CCurrencyFormat& money)
{
    writer.StartElement(u"task");
    writer.WriteIntAttribute(u"id", task.id);
    writer.WriteAttribute(u"name", task.name);
    writer.WriteIntAttribute(u"outline", task.outline);
    writer.WriteAttribute(u"wbs", task.wbs);
    writer.WriteEnumAttribute(u"constraint", task.constraint, kConstraints);
    writer.WriteDateTimeAttribute(u"start", task.start);
    writer.WriteDateTimeAttribute(u"finish", task.finish);
    writer.WriteDurationAttribute(u"duration", task.duration);
    writer.WritePercentAttribute(u"complete", task.complete);
    writer.WriteCurrencyAttribute(u"cost", task.cost, money);
    writer.WriteBoolAttribute(u"milestone", task.milestone);
    writer.WriteBoolAttribute(u"critical", task.critical);
    writer.WriteColorAttribute(u"color", task.color);
    writer.WriteMeasureAttribute(u"width", task.width);
    writer.WriteAttribute(u"notes", task.notes);
    writer.CloseStartTag(true);
}

QByteArray WritePlan(const std::vector<Task>& tasks)
{
    const CCurrencyFormat money;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CXmlWriter writer(&buffer);
    writer.WriteDeclaration();
    writer.StartElement(u"project");
    // With false the project element stays open to take the tasks; EndElement closes it below.
    writer.CloseStartTag(false);
    for (const Task& task : tasks)
        WriteTask(writer, task, money);
    writer.EndElement(u"project");
    writer.NewLine();
    // Flushed before the buffer is read, so that nothing the writer may still hold is left out of
    // the returned bytes.
    writer.Flush();
    return buffer.data();
}

// Turns each task element back into a Task, in document order. The project element and any other
// name are passed over.
class PlanHandler : public CXmlHandler
{
public:
    void OnStartElement(CXmlReader& reader, QStringView name) override
    {
        if (name != u"task")
            return;
        // The date is day zero of the OLE calendar, so only the time, 8:00, carries meaning.
        const COleDateTime eight(1899, 12, 30, 8, 0, 0);
        // The reference stays good through the reads below, as nothing else is added to the vector
        // during this call.
        Task& task = tasks.emplace_back();
        reader.GetIntAttribute(u"id", task.id);
        reader.GetStringAttribute(u"name", task.name);
        reader.GetIntAttribute(u"outline", task.outline);
        reader.GetStringAttribute(u"wbs", task.wbs);
        reader.GetEnumAttribute(u"constraint", task.constraint, kConstraints);
        reader.GetDateAttribute(u"start", task.start, eight);
        reader.GetDateAttribute(u"finish", task.finish, eight);
        reader.GetDurationAttribute(u"duration", task.duration,
                                    CPackedDuration(0, DurationUnit::Days).Packed());
        reader.GetPercentAttribute(u"complete", task.complete);
        reader.GetCurrencyAttribute(u"cost", task.cost);
        reader.GetBoolAttribute(u"milestone", task.milestone);
        reader.GetBoolAttribute(u"critical", task.critical);
        reader.GetColorAttribute(u"color", task.color);
        reader.GetMeasureAttribute(u"width", task.width);
        reader.GetStringAttribute(u"notes", task.notes);
    }

    std::vector<Task> tasks;
};

void BM_WritePlan(benchmark::State& state)
{
    const std::vector<Task> tasks = MakeTasks();
    for (auto _ : state) {
        const QByteArray bytes = WritePlan(tasks);
        benchmark::DoNotOptimize(bytes.data());
        // SetBytesProcessed sets the total and does not add to it, so the earlier sum is passed in
        // again.
        state.SetBytesProcessed(state.bytes_processed() + bytes.size());
    }
}
BENCHMARK(BM_WritePlan)->Unit(benchmark::kMillisecond);

// Reads the plan back, from memory in one call or as a stream in blocks.
void ReadPlan(benchmark::State& state, bool stream)
{
    // Not const, because QBuffer takes a pointer to a byte array it could change. The plan is
    // written once, outside the timing.
    QByteArray bytes = WritePlan(MakeTasks());
    for (auto _ : state) {
        CXmlReader reader;
        // A new handler for every pass starts with no tasks, which the count check below relies
        // on.
        PlanHandler handler;
        // Room for the whole plan up front keeps the vector from moving its tasks while the reader
        // is timed.
        handler.tasks.reserve(kTasks);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        const bool parsed = stream ? reader.ParseStream(buffer, handler) : reader.Parse(bytes, handler);
        if (!parsed || handler.tasks.size() != kTasks)
            state.SkipWithError("the plan did not read back");
        state.SetBytesProcessed(state.bytes_processed() + bytes.size());
    }
}
// The two captures share one body and differ only in the flag, so their figures compare the two
// ways of reading directly.
BENCHMARK_CAPTURE(ReadPlan, memory, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadPlan, stream, true)->Unit(benchmark::kMillisecond);

// The reader alone: a handler that only counts the elements.
void BM_ReaderEvents(benchmark::State& state)
{
    struct Counter : CXmlHandler
    {
        void OnStartElement(CXmlReader&, QStringView) override { ++elements; }
        int elements = 0;
    };
    const QByteArray bytes = WritePlan(MakeTasks());
    for (auto _ : state) {
        CXmlReader reader;
        Counter counter;
        // One more than the tasks, for the project element around them: 10,001 in all.
        if (!reader.Parse(bytes, counter) || counter.elements != kTasks + 1)
            state.SkipWithError("the plan did not parse");
        state.SetBytesProcessed(state.bytes_processed() + bytes.size());
    }
}
BENCHMARK(BM_ReaderEvents)->Unit(benchmark::kMillisecond);

// expat alone, with callbacks that only count the elements.
void XMLCALL CountStart(void* data, const XML_Char*, const XML_Char**)
{
    // data is the address given to XML_SetUserData; the cast binds first, so the int it points to
    // is raised.
    ++*static_cast<int*>(data);
}
void XMLCALL IgnoreEnd(void*, const XML_Char*) {}

void BM_ExpatBareParse(benchmark::State& state)
{
    const QByteArray bytes = WritePlan(MakeTasks());
    for (auto _ : state) {
        int elements = 0;
        // A parser is made and freed in every pass, as the reader is in the benchmarks above, so
        // its setup is part of the time. A null encoding leaves expat to find it from the
        // document.
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetUserData(parser, &elements);
        XML_SetElementHandler(parser, CountStart, IgnoreEnd);
        // XML_TRUE marks this as the last piece, so expat also reports a document that ends too
        // early. The count is compared only after the parse has run.
        if (XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE) != XML_STATUS_OK ||
            elements != kTasks + 1)
            state.SkipWithError("expat failed");
        // Reached after a failed parse too, since SkipWithError returns to the loop.
        XML_ParserFree(parser);
        state.SetBytesProcessed(state.bytes_processed() + bytes.size());
    }
}
BENCHMARK(BM_ExpatBareParse)->Unit(benchmark::kMillisecond);

} // namespace
