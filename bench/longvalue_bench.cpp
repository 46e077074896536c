// Opening a file whose one start tag is very long: a task whose name holds
// 4, 16 or 64 MB. The time must grow with the size of the file, not with
// its square: the reader must never have the parser scan one unfinished tag
// again and again. The same for a delimited task list with one long name:
// one beyond the limit is refused quickly, without holding copies of it.
#include "bench/ResidentPeak.h"
#include "model/exchange/TextDataSource.h"
#include "model/project/ProjectData.h"
#include "model/xml/ReadContext.h"
#include "model/xml/XmlHandler.h"
#include "model/xml/XmlReader.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include <benchmark/benchmark.h>

namespace {

struct SLongValueFile
{
    explicit SLongValueFile(qsizetype size)
    {
        QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<project><task Name=\"";
        bytes.append(size, 'a');
        bytes.append("\"/></project>\n");
        path = folder.filePath(QStringLiteral("long.vok"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        fileSize = bytes.size();
    }

    QTemporaryDir folder;
    QString path;
    qsizetype fileSize = 0;
};

struct SNameLength : CXmlHandler
{
    void OnStartElement(CXmlReader& reader, QStringView name) override
    {
        if (name == u"task")
            length = reader.GetAttribute(u"Name").value_or(QString()).size();
    }
    qsizetype length = -1;
};

// Arguments: the name's size in MB. A name beyond the reader's limit is
// refused, after the same one scan of the bytes.
void BM_OpenFileWithOneLongAttribute(benchmark::State& state)
{
    const qsizetype size = state.range(0) << 20;
    const SLongValueFile file(size);
    bool parsed = false;
    for (auto _ : state) {
        CXmlReader reader;
        SNameLength handler;
        parsed = reader.ParseFile(file.path, handler);
        if (parsed && handler.length != size)
            state.SkipWithError("the name did not read back");
        state.SetBytesProcessed(state.bytes_processed() + file.fileSize);
    }
    state.counters["read"] = parsed ? 1 : 0;
}
BENCHMARK(BM_OpenFileWithOneLongAttribute)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

// Arguments: the name's size in MB, and bytes beyond that. Counters: read
// (1 when the list opened), and the most resident memory the open took
// over what was resident before it, in MB.
void BM_OpenTaskListWithOneLongName(benchmark::State& state)
{
    const qsizetype size = (state.range(0) << 20) + state.range(1);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("long.txt"));
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write("Name\tDuration\r\n");
            file.write(QByteArray(size, 'a'));
            file.write("\t1d\r\n");
        }
    }
    bool opened = false;
    double peak = 0;
    for (auto _ : state) {
        ResetResidentPeak();
        const double before = ResidentBytes("VmRSS:");
        {
            CProjectData project;
            CReadContext report;
            opened = OpenTextDataSource(project, path, report);
        }
        peak = std::max(peak, ResidentBytes("VmHWM:") - before);
    }
    state.counters["read"] = opened ? 1 : 0;
    state.counters["peakMB"] = peak / double(1 << 20);
}
BENCHMARK(BM_OpenTaskListWithOneLongName)
    ->Args({4, 0})
    ->Args({16, 0})
    ->Args({16, 1})
    ->Args({64, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
