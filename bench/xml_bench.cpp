// Writing and reading back a plan of 10,000 tasks with 15 attributes each,
// beside expat's bare parse of the same bytes.
#include "model/XmlHandler.h"
#include "model/XmlReader.h"
#include "model/XmlWriter.h"

#include <QBuffer>

#include <benchmark/benchmark.h>
#include <expat.h>

#include <vector>

namespace {

constexpr int kTasks = 10000;

constexpr QStringView kConstraints[] = {u"asap", u"alap", u"mso", u"mfo", u"snet", u"snlt", u"fnet", u"fnlt"};

struct Task {
    int id = 0, outline = 0, constraint = 0, priority = 0, resource = 0;
    bool milestone = false, critical = false, summary = false;
    QString name, wbs, notes, code, text1, text2, text3;
};

std::vector<Task> MakeTasks()
{
    std::vector<Task> tasks(kTasks);
    for (int i = 0; i < kTasks; ++i) {
        Task& task = tasks[i];
        task.id = i + 1;
        task.outline = 1 + i % 5;
        task.constraint = i % 8;
        task.priority = 500 + i % 400;
        task.resource = i % 37;
        task.milestone = i % 11 == 0;
        task.critical = i % 3 == 0;
        task.summary = i % 5 == 0;
        task.name = QStringLiteral("Task %1 of the caf\u00e9 & bar plan").arg(i + 1);
        task.wbs = QStringLiteral("1.%1.%2").arg(i / 100).arg(i % 100);
        task.notes = QStringLiteral("Line one\nline two with \"quotes\"");
        task.code = QStringLiteral("C-%1").arg(i * 7);
        task.text1 = QStringLiteral("Design");
        task.text2 = QStringLiteral("Build <phase 2>");
    }
    return tasks;
}

void WriteTask(CXmlWriter& writer, const Task& task)
{
    writer.StartElement(u"task");
    writer.WriteIntAttribute(u"id", task.id);
    writer.WriteAttribute(u"name", task.name);
    writer.WriteIntAttribute(u"outline", task.outline);
    writer.WriteAttribute(u"wbs", task.wbs);
    writer.WriteEnumAttribute(u"constraint", task.constraint, kConstraints);
    writer.WriteIntAttribute(u"priority", task.priority);
    writer.WriteIntAttribute(u"resource", task.resource);
    writer.WriteBoolAttribute(u"milestone", task.milestone);
    writer.WriteBoolAttribute(u"critical", task.critical);
    writer.WriteBoolAttribute(u"summary", task.summary);
    writer.WriteAttribute(u"notes", task.notes);
    writer.WriteAttribute(u"code", task.code);
    writer.WriteAttribute(u"text1", task.text1);
    writer.WriteAttribute(u"text2", task.text2);
    writer.WriteAttribute(u"text3", task.text3);
    writer.CloseStartTag(true);
}

QByteArray WritePlan(const std::vector<Task>& tasks)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CXmlWriter writer(&buffer);
    writer.WriteDeclaration();
    writer.StartElement(u"project");
    writer.CloseStartTag(false);
    for (const Task& task : tasks)
        WriteTask(writer, task);
    writer.EndElement(u"project");
    writer.NewLine();
    writer.Flush();
    return buffer.data();
}

class PlanHandler : public CXmlHandler
{
public:
    void OnStartElement(CXmlReader& reader, QStringView name) override
    {
        if (name != u"task")
            return;
        Task& task = tasks.emplace_back();
        reader.GetIntAttribute(u"id", task.id);
        reader.GetStringAttribute(u"name", task.name);
        reader.GetIntAttribute(u"outline", task.outline);
        reader.GetStringAttribute(u"wbs", task.wbs);
        reader.GetEnumAttribute(u"constraint", task.constraint, kConstraints);
        reader.GetIntAttribute(u"priority", task.priority);
        reader.GetIntAttribute(u"resource", task.resource);
        int flag = 0;
        static constexpr QStringView kNoYes[] = {u"no", u"yes"};
        if (reader.GetEnumAttribute(u"milestone", flag, kNoYes))
            task.milestone = flag != 0;
        if (reader.GetEnumAttribute(u"critical", flag, kNoYes))
            task.critical = flag != 0;
        if (reader.GetEnumAttribute(u"summary", flag, kNoYes))
            task.summary = flag != 0;
        reader.GetStringAttribute(u"notes", task.notes);
        reader.GetStringAttribute(u"code", task.code);
        reader.GetStringAttribute(u"text1", task.text1);
        reader.GetStringAttribute(u"text2", task.text2);
        reader.GetStringAttribute(u"text3", task.text3);
    }

    std::vector<Task> tasks;
};

void BM_WritePlan(benchmark::State& state)
{
    const std::vector<Task> tasks = MakeTasks();
    for (auto _ : state) {
        const QByteArray bytes = WritePlan(tasks);
        benchmark::DoNotOptimize(bytes.data());
        state.SetBytesProcessed(state.bytes_processed() + bytes.size());
    }
}
BENCHMARK(BM_WritePlan)->Unit(benchmark::kMillisecond);

// Reads the plan back, from memory in one call or as a stream in blocks.
void ReadPlan(benchmark::State& state, bool stream)
{
    QByteArray bytes = WritePlan(MakeTasks());
    for (auto _ : state) {
        CXmlReader reader;
        PlanHandler handler;
        handler.tasks.reserve(kTasks);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        const bool parsed = stream ? reader.ParseStream(buffer, handler) : reader.Parse(bytes, handler);
        if (!parsed || handler.tasks.size() != kTasks)
            state.SkipWithError("the plan did not read back");
        state.SetBytesProcessed(state.bytes_processed() + bytes.size());
    }
}
BENCHMARK_CAPTURE(ReadPlan, memory, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadPlan, stream, true)->Unit(benchmark::kMillisecond);

// expat alone, with callbacks that only count the elements.
void XMLCALL CountStart(void* data, const XML_Char*, const XML_Char**)
{
    ++*static_cast<int*>(data);
}
void XMLCALL IgnoreEnd(void*, const XML_Char*) {}

void BM_ExpatBareParse(benchmark::State& state)
{
    const QByteArray bytes = WritePlan(MakeTasks());
    for (auto _ : state) {
        int elements = 0;
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetUserData(parser, &elements);
        XML_SetElementHandler(parser, CountStart, IgnoreEnd);
        if (XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE) != XML_STATUS_OK ||
            elements != kTasks + 1)
            state.SkipWithError("expat failed");
        XML_ParserFree(parser);
        state.SetBytesProcessed(state.bytes_processed() + bytes.size());
    }
}
BENCHMARK(BM_ExpatBareParse)->Unit(benchmark::kMillisecond);

} // namespace
