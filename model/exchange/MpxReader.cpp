#include "model/exchange/MpxReader.h"

#include "model/exchange/MpxFields.h"
#include "model/exchange/MpxLanguage.h"
#include "model/exchange/MpxMessages.h"
#include "model/exchange/MpxResources.h"
#include "model/exchange/MpxSettingsRecords.h"
#include "model/fields/FieldIds.h"
#include "model/format/DelimitedText.h"
#include "model/project/ProjectData.h"
#include "model/xml/ReadContext.h"

#include <QSet>

#include <algorithm>
#include <utility>

namespace {

const QChar kMpxQuote = QLatin1Char('"');

// The IDs of the tasks read: a task without an ID of its own gets the next.
class CTaskIds
{
public:
    explicit CTaskIds(bool hasIdColumn) : m_hasIdColumn(hasIdColumn) {}

    // ID 0 and below belong to the project's own top task: a task holding
    // one would be placed before it. A repeated ID would make the order of
    // its tasks and the links by ID ambiguous.
    void Assign(CTaskFieldValues& record, CReadContext& report)
    {
        const int givenId = record.GetInt(FieldId::Id);
        const bool badId = m_hasIdColumn && (givenId < 1 || m_used.contains(givenId));
        if (badId)
            report.AddWarning(0, 0,
                              QStringLiteral("Task \"%1\" has no ID of its own; it becomes task %2.")
                                  .arg(record.GetText(FieldId::Name))
                                  .arg(m_next));
        if (!m_hasIdColumn || badId)
            record.SetInt(FieldId::Id, m_next);
        m_used.insert(record.GetInt(FieldId::Id));
        m_next = std::max(m_next, record.GetInt(FieldId::Id)) + 1;
    }

private:
    bool m_hasIdColumn;
    QSet<int> m_used;
    int m_next = 1;
};

} // namespace

bool CMpxReader::ReadFirstLine(const CMpxMessages& messages)
{
    CImportSource& source = m_lines.Source();
    source.SetFormat(CImportSource::Mpx, QLatin1Char('\t'), kMpxQuote);
    source.SetEncoding({});
    source.SetColumns({});
    const bool read = source.Seek(0) && source.ReadLine();
    QString first = source.Line();
    if (first.startsWith(QChar(0xFEFF)))
        first.remove(0, 1); // the byte order mark some writers of UTF-8 put first
    if (!read || !first.startsWith(QLatin1String("MPX")) || first.size() < 4) {
        messages.Fail(1, QStringLiteral("This is no MPX file: its first line does not begin with \"MPX\" and "
                                        "a separator."));
        return false;
    }
    const QChar separator = first[3];
    QStringList header;
    SplitDelimitedLine(first, separator, kMpxQuote, header);
    m_characterSet = MpxFieldAt(header, 3);
    CNumberFormat& numbers = m_project.ImportNumberFormat();
    const QByteArray encoding = MpxEncodingOfCharacterSet(m_characterSet, numbers.Language());
    if (encoding.isEmpty() || !source.SetEncoding(encoding)) {
        messages.Warn(1,
                      QStringLiteral("The character set \"%1\" is unknown; the text is read as Windows-1252.")
                          .arg(m_characterSet));
        source.SetEncoding("windows-1252");
    }
    // The header again, in its own encoding.
    source.SetFormat(CImportSource::Mpx, separator, kMpxQuote);
    source.Seek(0);
    source.ReadLine();
    m_fromKickstart = MpxFieldAt(source.Fields(), 1).toLower().contains(QLatin1String("kickstart"));
    const qint64 afterHeader = source.Position();
    const int language = DetectMpxLanguage(source.Path(), separator, source.Encoding());
    if (language != 0 && language != numbers.Language()) {
        numbers.SetLanguage(language);
        const QString word = m_characterSet.trimmed();
        if (word.isEmpty() || word.compare(QLatin1String("ANSI"), Qt::CaseInsensitive) == 0)
            source.SetEncoding(MpxAnsiEncoding(language));
    }
    source.Seek(afterHeader);
    return true;
}

bool CMpxReader::ReadHeaderPart(const CMpxMessages& messages)
{
    CImportSource& source = m_lines.Source();
    CMpxSettingsRecords settings(m_project, messages);
    bool hasTaskModel = false;
    qint64 lineNumber = 1;
    while (source.ReadLine()) {
        const qint64 line = ++lineNumber;
        lineNumber += MpxLinesOf(source.Line()) - 1;
        const QStringList& fields = source.Fields();
        const auto record = static_cast<MpxRecord>(MpxRecordNumber(source.Line()));
        if (settings.Read(record, fields, line))
            continue;
        if (record == MpxRecord::TaskModel) {
            std::vector<int> columns{FieldId::Unknown};
            for (qsizetype i = 1; i < fields.size(); ++i)
                columns.push_back(FieldOfMpxNumber(MpxRecordNumber(fields[i])));
            source.SetColumns(std::move(columns));
            hasTaskModel = true;
        } else if (record == MpxRecord::Task) {
            if (!hasTaskModel) {
                messages.Fail(line,
                              QStringLiteral("The first task comes before the task model (record 61) that "
                                             "says what its fields are."));
                return false;
            }
            return true;
        }
    }
    messages.Fail(lineNumber, QStringLiteral("The file ends before its first task (record 70)."));
    return false;
}

void CMpxReader::ReadTopTask()
{
    const CImportSource& source = m_lines.Source();
    m_project.SetSourcePosition(0, static_cast<int>(source.LinePosition()));
    if (m_project.Summary().GetText(FieldId::ProjectTitle).isEmpty())
        m_project.Summary().SetText(FieldId::ProjectTitle, source.FieldText(FieldId::Name));
}

CTaskKey CMpxReader::KeyOfRecord(QSet<std::uint32_t>& usedKeys, CReadContext& report)
{
    const CImportSource& source = m_lines.Source();
    bool validUid = false;
    const long long uid = source.FieldText(FieldId::UniqueId).trimmed().toLongLong(&validUid);
    CTaskKey key(static_cast<std::uint32_t>(uid));
    if (!validUid || uid <= 0 || uid > CTaskKey::kIdMask || usedKeys.contains(key.Value())) {
        if (validUid && uid > 0)
            report.AddWarning(0, 0,
                              QStringLiteral("The unique ID %1 of task \"%2\" is taken or too large; "
                                             "the task gets a new one.")
                                  .arg(uid)
                                  .arg(source.FieldText(FieldId::Name)));
        key = m_project.NewTaskKey(0);
        while (usedKeys.contains(key.Value()))
            key = m_project.NewTaskKey(0);
    }
    usedKeys.insert(key.Value());
    return key;
}

void CMpxReader::ReadTasks(CReadContext& report)
{
    CImportSource& source = m_lines.Source();
    // Record positions stand for lines in messages.
    QSet<std::uint32_t> usedKeys;
    CTaskIds ids(source.HasColumn(FieldId::Id));
    bool first = true;
    for (bool more = source.MoveToFirstRecord(); more; more = source.MoveToNextRecord()) {
        const bool wasFirst = std::exchange(first, false);
        if (wasFirst && source.HasColumn(FieldId::Id) &&
            source.FieldText(FieldId::Id).trimmed().toInt() == 0) {
            ReadTopTask();
            continue;
        }
        const CTaskKey key = KeyOfRecord(usedKeys, report);
        if (source.LineHasForeignBytes())
            report.AddWarning(
                0, 0,
                QStringLiteral("Task \"%1\" holds bytes that are not %2 text; they are shown "
                               "as \uFFFD.")
                    .arg(source.FieldText(FieldId::Name), QString::fromLatin1(source.Encoding())));
        std::unique_ptr<CTaskFieldValues> record = m_lines.LoadTask(key);
        record->SetSourcePosition(static_cast<int>(source.LinePosition()));
        ids.Assign(*record, report);
        if (record->GetInt(FieldId::OutlineLevel) < 1)
            record->SetInt(FieldId::OutlineLevel, 1);
        m_project.AddTaskFromLine(std::move(record), 0);
    }
    if (m_project.GetTaskCount() < 2)
        report.AddWarning(0, 0,
                          QStringLiteral("The file holds no task with a duration or an outline level."));
}

void CMpxReader::ReadLinksAndResources(CReadContext& report)
{
    // Lists inside the file's fields are joined by its separator.
    const QChar listSeparator = m_project.GetListSeparator();
    m_project.SetListSeparator(m_lines.Source().Separator());
    m_lines.BuildLinks(nullptr, &m_project.ImportNumberFormat());
    const CMpxMessages messages(report);
    CMpxResources(m_project, m_lines, messages).Read();
    m_project.SetListSeparator(listSeparator);
}

bool CMpxReader::Read(const QString& path, CReadContext& report)
{
    m_project.Reset();
    // The file's own conventions replace those of any file read before.
    m_project.ResetImportFormats();
    CImportSource& source = m_lines.Source();
    if (!source.Open(path)) {
        report.AddError(0, 0, source.ErrorString());
        return false;
    }
    const CMpxMessages messages(report);
    if (!ReadFirstLine(messages) || !ReadHeaderPart(messages)) {
        source.Close();
        m_project.Reset();
        return false;
    }
    ReadTasks(report);
    m_project.OutlineEdited();
    m_project.CheckOutlineLevels(&report);
    ReadLinksAndResources(report);
    // The file is read whole: no line is read again from it.
    for (int i = 0; i < m_project.GetTaskCount(); ++i)
        m_project.SetSourcePosition(i, -1);
    source.Close();
    m_project.RecalculateRollups();
    m_project.MoveToFirst();
    return true;
}

bool ImportMpxFile(CProjectData& project, const QString& path, CReadContext& report)
{
    return CMpxReader(project).Read(path, report);
}
