// Opening a file whose one start tag is very long: a task whose name holds
// 4, 16 or 64 MB. The time must grow with the size of the file, not with
// its square: the reader must never have the parser scan one unfinished tag
// again and again.
#include "model/xml/XmlHandler.h"
#include "model/xml/XmlReader.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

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

} // namespace
