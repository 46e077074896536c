#include "FuzzLocales.h"

#include "model/exchange/ImportSource.h"
#include "model/fields/FieldIds.h"
#include "model/format/DelimitedText.h"
#include "model/project/ProjectData.h"
#include "platform/RegistryStore.h"

#include <QBuffer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

constexpr int kTasks = 4;
const std::array<QChar, 4> kSeparators = {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t'),
                                          QLatin1Char('|')};
constexpr QChar kQuote = QLatin1Char('"');

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

// Four tasks under the top task, each following the one before it; the
// settings registry in a folder of its own.
CProjectData& Project()
{
    static const bool rooted = (SetRegistryRoot(Folder().path()), true);
    static CScopedLocaleInfo scope(FuzzLocales()[0]);
    static std::unique_ptr<CProjectData> project;
    if (!project) {
        (void)rooted;
        project = std::make_unique<CProjectData>();
        for (int row = 1; row <= kTasks; ++row) {
            project->AddTask(row, CTaskKey(static_cast<std::uint32_t>(row)), 1);
            if (row > 1)
                project->AddLink(CTaskKey(static_cast<std::uint32_t>(row - 1)),
                                 CTaskKey(static_cast<std::uint32_t>(row)), LinkType::FinishToStart, 2);
        }
    }
    return *project;
}

QStringList SplitFields(const QString& record, QChar separator)
{
    QStringList fields;
    SplitDelimitedLine(record, separator, kQuote, fields);
    return fields;
}

// Any text split into records and fields is written back by the writer's
// quoting and splits into the same records and fields again.
void RecordsRoundTrip(const QString& text, QChar separator)
{
    QList<QStringList> rows;
    QString written;
    for (const QString& record : SplitDelimitedRecords(text, kQuote)) {
        rows << SplitFields(record, separator);
        written += JoinDelimitedLine(rows.back(), separator, kQuote) + QStringLiteral("\r\n");
    }
    const QStringList again = SplitDelimitedRecords(written, kQuote);
    if (again.size() != rows.size())
        __builtin_trap();
    for (qsizetype i = 0; i < again.size(); ++i)
        if (SplitFields(again[i], separator) != rows[i])
            __builtin_trap();
}

// Task texts taken from the input are written as rows and read back, by
// splitting the text and through the import source from a file, exactly.
void TaskRowsRoundTrip(const QString& text, QChar separator, const std::uint8_t* data, std::size_t size)
{
    CProjectData& project = Project();
    const QStringList pieces = text.split(QLatin1Char('\x01'));
    for (int row = 1; row <= kTasks; ++row) {
        CTaskFieldValues& task = *project.GetTask(row);
        task.SetText(FieldId::Name, pieces.value(row - 1));
        task.SetText(FieldId::Text1, pieces.value(row + kTasks - 1));
        // Levels from the input, bad ones of an imported plan included, out
        // to the ends of the int range.
        const int level = size > static_cast<std::size_t>(row) ? static_cast<std::int8_t>(data[row]) : 1;
        project.SetOutlineLevel(row, size > 0 && (data[0] & 0x80) ? level * 16777216 : level);
    }
    const CTextFieldList fields = {
        {FieldId::Id, 0, {}, false},           {FieldId::OutlineLevel, 0, {}, false},
        {FieldId::Name, 0, {}, false},         {FieldId::Text1, 0, {}, false},
        {FieldId::Predecessors, 0, {}, false}, {FieldId::OutlineNumber, 0, {}, false}};
    STaskTextOptions options;
    options.separator = separator;
    options.header = true;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!project.WriteTaskText(buffer, fields, options, 1, project.GetTaskCount()))
        __builtin_trap();
    const QStringList records = SplitDelimitedRecords(QString::fromUtf8(buffer.data()), kQuote);
    if (records.size() != kTasks + 1)
        __builtin_trap();
    for (int row = 1; row <= kTasks; ++row) {
        const QStringList values = SplitFields(records[row], separator);
        if (values.size() != static_cast<qsizetype>(fields.size()))
            __builtin_trap();
        for (size_t j = 2; j < fields.size(); ++j)
            if (values[static_cast<qsizetype>(j)] !=
                project.FormatTaskFieldAt(row, fields[j].field, fields[j].format))
                __builtin_trap();
    }

    const QString path = Folder().filePath(QStringLiteral("rows.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(buffer.data()) != buffer.size())
        __builtin_trap();
    file.close();
    CImportSource source;
    source.SetFormat(CImportSource::Header, separator, kQuote);
    if (!source.Open(path) || !source.ReadLine())
        __builtin_trap();
    source.SetColumns(CProjectData::ParseFieldIdLine(source.Fields()));
    int row = 1;
    for (bool more = source.MoveToFirstRecord(); more; more = source.MoveToNextRecord(), ++row)
        if (row > kTasks || source.FieldText(FieldId::Name) != project.GetTask(row)->GetText(FieldId::Name) ||
            source.FieldText(FieldId::Text1) != project.GetTask(row)->GetText(FieldId::Text1))
            __builtin_trap();
    if (row != kTasks + 1)
        __builtin_trap();
    source.Close();
}

// Bytes of any file read as records: nothing but the records comes back.
void ImportAnyBytes(const std::uint8_t* data, std::size_t size, QChar separator)
{
    const QString path = Folder().filePath(QStringLiteral("any.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        __builtin_trap();
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();
    CImportSource source;
    source.SetFormat(CImportSource::NoHeader, separator, kQuote);
    source.SetColumns({FieldId::Duration});
    if (!source.Open(path))
        __builtin_trap();
    std::size_t records = 0;
    for (bool more = source.MoveToFirstRecord(); more; more = source.MoveToNextRecord())
        if (++records > size)
            __builtin_trap(); // more records than bytes
}

} // namespace

// Delimited task text: any text splits into records and fields that the
// writer's quoting gives back exactly; task rows with any texts (separators,
// quotes, CR and LF) read back field by field, from memory and through the
// import source.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QChar separator = kSeparators[size > 0 ? data[0] % kSeparators.size() : 0];
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    RecordsRoundTrip(text, separator);
    TaskRowsRoundTrip(text, separator, data, size);
    ImportAnyBytes(data, size, separator);
    return 0;
}
