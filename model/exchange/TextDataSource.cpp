/*
 * Opens a file as a project, choosing the reader by its first bytes: MPX files go to their own
 * reader, and anything not recognised is read as delimited text with a header of field names. For
 * text, the header fixes separator and columns, each further line becomes a task, and links,
 * assignments, derived fields, outline and schedule follow. The order matters: links and
 * assignments read the lines again, so the source stays open and the tasks keep their line
 * positions until those steps are done. The project and the line source in m_lines are the state
 * the steps share.
 */
#include "model/exchange/TextDataSource.h"

#include "model/exchange/CodeOutline.h"
#include "model/exchange/MpxReader.h"
#include "model/exchange/UnreadValue.h"
#include "model/fields/FieldIds.h"
#include "model/format/DelimitedText.h"
#include "model/format/EnumWords.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectLocale.h"
#include "model/schedule/ScheduleSettings.h"
#include "model/xml/ReadContext.h"
#include "model/xml/XmlReader.h"
#include "platform/ReadableFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdint>

namespace {

// A chart file of the program's first generation.
bool IsOldChartFile(QFile& file)
{
    // The name takes bytes 6 to 14, hence the minimum of 15. The casts are needed because char may
    // be signed, and 0xFF would then compare as -1.
    const QByteArray head = file.peek(16);
    return head.size() >= 15 && static_cast<unsigned char>(head[0]) == 0xFF &&
           static_cast<unsigned char>(head[1]) == 0xFF && head.mid(6, 9) == "WTemplate";
}

enum class FileKind { Unreadable, OldChart, Mpx, Text };

// For Unreadable and OldChart the error is already in the report, so the caller just stops. The
// file is opened here for the look at its head and closed on return; the chosen reader opens it
// again by path.
FileKind KindOfFile(const QString& path, CReadContext& report)
{
    QFile file;
    CFileError error;
    if (!OpenFileForReading(file, path, error)) {
        report.AddError(0, 0,
                        QStringLiteral("The file could not be opened: %1").arg(OpenFailureReason(error)));
        return FileKind::Unreadable;
    }
    if (IsOldChartFile(file)) {
        report.AddError(0, 0,
                        QStringLiteral("Tessival cannot open old VOK Chart files.\n\nTo import data, "
                                       "use the old VOK Chart program and save as an MPX file."));
        return FileKind::OldChart;
    }
    // Text is what remains, not something recognised; a file of another sort is turned down later,
    // when its first line names no field.
    return file.peek(3) == "MPX" ? FileKind::Mpx : FileKind::Text;
}

} // namespace

// Judges by the header line alone, in the order TAB, the project's list separator, comma. With ';'
// as list separator, "Name;Duration" is split at ';'. "Name,Duration" is split at the comma, which
// also becomes the list separator, so that lists inside the fields are split the same way. A
// header with none of them, such as a single column, stays with TAB.
void CTextDataSource::DetectSeparator(const QString& line)
{
    QChar separator = QLatin1Char('\t');
    if (!line.contains(QLatin1Char('\t'))) {
        if (line.contains(m_project.GetListSeparator())) {
            separator = m_project.GetListSeparator();
        } else if (line.contains(QLatin1Char(','))) {
            m_project.SetListSeparator(QLatin1Char(','));
            separator = QLatin1Char(',');
        }
    }
    CImportSource& source = m_lines.Source();
    source.SetFormat(source.GetKind(), separator, QLatin1Char('"'));
}

// Guesses the file's language from the words in the current record, which is the first one when
// ImportRecords calls it. 0 means undecided, and the import format then keeps its language.
int CTextDataSource::DetectLanguage() const
{
    const CImportSource& source = m_lines.Source();
    const CProjectLocale& catalogue = GetFieldTable();
    if (source.HasColumn(FieldId::ConstraintType)) {
        const QString text = source.FieldText(FieldId::ConstraintType).trimmed();
        // Once there is a constraint column it alone decides: a blank or unknown word gives 0
        // without a look at the "Critical" column.
        if (text.isEmpty())
            return 0;
        // The first language that knows the word wins, so for a word shared by several languages
        // the search order decides.
        for (const int language : EnumLanguageSearchOrder()) {
            int value = 0;
            if (catalogue.ParseEnumText(language, catalogue.GetFieldSlot(FieldId::ConstraintType), text,
                                        value))
                return language;
        }
        return 0;
    }
    if (source.HasColumn(FieldId::Critical)) {
        const QString text = source.FieldText(FieldId::Critical).trimmed();
        for (const int language : EnumLanguageSearchOrder()) {
            CNumberFormat format;
            format.SetLanguage(language);
            bool ignored = false;
            if (format.ParseYesNo(text, ignored))
                return language;
        }
    }
    return 0;
}

// Takes the key, ID and level as ImportRecords settled them, not as the line spells them, and
// turns each text that could not be read into a warning with the task's name.
std::unique_ptr<CTaskFieldValues> CTextDataSource::LoadRecord(CTaskKey key, int id, int level,
                                                              CReadContext& report) const
{
    const CImportSource& source = m_lines.Source();
    std::vector<int> unreadColumns;
    std::unique_ptr<CTaskFieldValues> record = m_lines.LoadTask(key, &unreadColumns);
    for (const int column : unreadColumns) {
        const int field = source.Columns()[static_cast<size_t>(column)];
        const QString text = source.FieldText(field).trimmed();
        if (text.isEmpty())
            continue; // nothing given, nothing lost
        // A task's own duration that does not read makes no milestone: the
        // task takes a working day, as a new one does.
        const bool duration = field == FieldId::Duration;
        // StoreValue left a zero here, which CompleteImportedFields would take for a milestone
        // when the file has no "Milestone" column.
        if (duration)
            record->SetDuration(field, m_project.Settings().OneWorkingDay());
        report.AddWarning(source.LineNumber(), 0,
                          UnreadValueMessage(source.FieldText(FieldId::Name),
                                             GetFieldTable().GetFieldNameRef(field), text,
                                             duration ? QStringLiteral("the task takes one working day")
                                                      : LeftAtOutcome({})));
    }
    // These come after LoadTask on purpose: it stored the line's own "ID" and "Outline Level"
    // texts, which may be missing, unreadable or out of range.
    record->SetInt(FieldId::Id, id);
    record->SetInt(FieldId::UniqueId, static_cast<int>(key.Value()));
    record->SetInt(FieldId::OutlineLevel, level);
    // ReadLineOf uses this position to find the line again for links and assignments.
    record->SetSourcePosition(static_cast<int>(source.LinePosition()));
    return record;
}

// Appends one task per record and returns false when there is none. Settles the language first,
// because yes/no and list words in the very first record already depend on it.
bool CTextDataSource::ImportRecords(CReadContext& report)
{
    CImportSource& source = m_lines.Source();
    if (!source.MoveToFirstRecord()) {
        m_project.SetCurrentRow(0);
        return false;
    }
    const int language = DetectLanguage();
    CNumberFormat& numbers = m_project.ImportNumberFormat();
    if (language != 0 && language != numbers.Language())
        numbers.SetLanguage(language);
    const bool hasLevel = source.HasColumn(FieldId::OutlineLevel);
    const bool hasId = source.HasColumn(FieldId::Id);
    const bool hasUid = source.HasColumn(FieldId::UniqueId);
    // A missing or non-numeric text gives the fallback. The ID falls back to the running count and
    // the unique ID to the ID, so the third task of a file without either column gets 3 for both.
    const auto intOf = [&source](int field, int fallback) {
        bool valid = false;
        const int value = source.FieldText(field).trimmed().toInt(&valid);
        return valid ? value : fallback;
    };
    // The first record's level becomes level 1 of the project, whatever number the file starts
    // with.
    int firstLevel = hasLevel ? intOf(FieldId::OutlineLevel, 1) : 1;
    int counter = 1;
    int previousLevel = firstLevel;
    do {
        int level = hasLevel ? intOf(FieldId::OutlineLevel, 1) : 1;
        const int id = hasId ? intOf(FieldId::Id, counter) : counter;
        const int uid = hasUid ? intOf(FieldId::UniqueId, id) : id;
        // Either number being 0 marks this row. It is not appended as a task and does not advance
        // the counter; it gives its line position and, if the project has no title yet, its name.
        if (id == 0 || uid == 0) {
            // The project's own summary row.
            m_project.SetSourcePosition(0, static_cast<int>(source.LinePosition()));
            if (m_project.Summary().GetText(FieldId::ProjectTitle).isEmpty())
                m_project.Summary().SetText(FieldId::ProjectTitle, source.FieldText(FieldId::Name));
            // The summary row stood on level 0. Without this step the tasks below it, on level 1,
            // would be stored on level 2.
            if (firstLevel == 0)
                firstLevel = 1;
            // In a do-while loop this jumps to the condition, so the next record is still fetched.
            continue;
        }
        // A task may go at most one level deeper than the one before and not above the first
        // level. With a first level of 3, a following 5 is cut to 4 and stored as 4 + 1 - 3 = 2.
        level = std::min(std::max(level, firstLevel), previousLevel + 1);
        previousLevel = level;
        // A unique ID that is negative or beyond the mask becomes key 0, which the next test
        // replaces with a new key just as it does a duplicate.
        CTaskKey key(uid > 0 && uid <= static_cast<int>(CTaskKey::kIdMask) ? static_cast<std::uint32_t>(uid)
                                                                           : 0);
        if (key.Value() == 0 || m_project.FindTaskByUID(key) != nullptr) {
            // A unique id met before would make links by unique id
            // ambiguous: the first task keeps it, this one gets a new one.
            const CTaskKey fresh = m_project.NewTaskKey(0);
            report.AddWarning(0, 0,
                              QStringLiteral("The unique ID %1 of task \"%2\" is used by an earlier task; "
                                             "it gets the unique ID %3.")
                                  .arg(uid)
                                  .arg(source.FieldText(FieldId::Name))
                                  .arg(fresh.Value()));
            key = fresh;
        }
        m_project.AppendTask(LoadRecord(key, id, level + 1 - firstLevel, report));
        ++counter;
    } while (source.MoveToNextRecord());
    m_project.OutlineEdited();
    return m_project.SetCurrentRow(0);
}

// Fills in what the file leaves out from what it gives. For the flags and the actual duration the
// presence of a column decides, so a blank cell in an existing column is not derived. Needs all
// tasks in place, because outline numbers and project dates depend on the whole list.
void CTextDataSource::CompleteImportedFields()
{
    const CImportSource& source = m_lines.Source();
    const bool critical = !source.HasColumn(FieldId::Critical) && source.HasColumn(FieldId::TotalSlack);
    const bool milestone = !source.HasColumn(FieldId::Milestone) && source.HasColumn(FieldId::Duration);
    const bool actual = !source.HasColumn(FieldId::ActualDuration) && source.HasColumn(FieldId::Duration) &&
                        source.HasColumn(FieldId::RemainingDuration);
    const bool codes = source.HasColumn(FieldId::Vok);
    CProjectSummary& summary = m_project.Summary();
    // Noted before the loop so that dates the project already has are kept; only missing ones are
    // taken from the tasks.
    const bool noStart = summary.GetDate(FieldId::ProjectStart).IsNull();
    const bool noFinish = summary.GetDate(FieldId::ProjectFinish).IsNull();
    const bool fromStart = m_project.Settings().ScheduleFromStart();
    COleDateTime earliest = COleDateTime::Null(), latest = COleDateTime::Null();
    // Row 0 is the project summary; tasks begin at 1.
    for (int i = 1; i < m_project.GetTaskCount(); ++i) {
        CTaskFieldValues& task = *m_project.GetTask(i);
        const auto duration = [&task](int field) {
            return CPackedDuration::FromPacked(static_cast<int>(task.GetDuration(field)));
        };
        if (critical)
            task.SetFlag(FieldId::Critical, duration(FieldId::TotalSlack).Amount() == 0);
        if (milestone)
            task.SetFlag(FieldId::Milestone, duration(FieldId::Duration).Amount() < 1);
        // What is done is the total less what remains, in the total's unit: amounts of 2400 and
        // 960 give 1440.
        if (actual) {
            const CPackedDuration total = duration(FieldId::Duration);
            const CPackedDuration remaining = duration(FieldId::RemainingDuration);
            task.SetDuration(
                FieldId::ActualDuration,
                static_cast<std::uint32_t>(
                    CPackedDuration(total.Amount() - remaining.Amount(), total.Unit()).Packed()));
        }
        // SetTaskFields compared the code with the outline number written in the file. This
        // compares it with the number the project itself gives the row, which also covers files
        // without such a column.
        if (codes && task.GetText(FieldId::Vok) == m_project.FormatOutlineNumber(i))
            task.SetText(FieldId::Vok, QString());
        // A missing date takes the early one when scheduling from the start and the late one when
        // scheduling from the finish. It is filled before the earliest and latest dates are
        // gathered, so it counts towards them.
        if (task.GetDateRef(FieldId::Start).IsNull())
            task.SetDate(FieldId::Start,
                         task.GetDateRef(fromStart ? FieldId::EarlyStart : FieldId::LateStart));
        if (task.GetDateRef(FieldId::Finish).IsNull())
            task.SetDate(FieldId::Finish,
                         task.GetDateRef(fromStart ? FieldId::EarlyFinish : FieldId::LateFinish));
        const COleDateTime start = task.GetDateRef(FieldId::Start);
        const COleDateTime finish = task.GetDateRef(FieldId::Finish);
        if (!start.IsNull() && start.IsValid() && (earliest.IsNull() || start < earliest))
            earliest = start;
        if (!finish.IsNull() && finish.IsValid() && (latest.IsNull() || finish > latest))
            latest = finish;
    }
    if (noStart && !earliest.IsNull())
        summary.SetDate(FieldId::ProjectStart, earliest);
    if (noFinish && !latest.IsNull())
        summary.SetDate(FieldId::ProjectFinish, latest);
    m_project.SetCurrentRow(0);
}

// Returns false when no value exceeded the limit, so callers can use it both as test and as
// report. Closing the source and dropping what was read is left to them.
bool CTextDataSource::ReportOverlongValue(CReadContext& report) const
{
    const CImportSource& source = m_lines.Source();
    const int column = source.OverlongColumn();
    if (column < 0)
        return false;
    const std::vector<int>& columns = source.Columns();
    // A value beyond the header's columns, or in the header line itself before the columns are
    // set, has no field name and is reported by its column number, counted from 1.
    const int field =
        column < static_cast<int>(columns.size()) ? columns[static_cast<size_t>(column)] : FieldId::Unknown;
    const QString value =
        field != FieldId::Unknown
            ? QStringLiteral("the value of \"%1\"").arg(GetFieldTable().GetFieldNameRef(field))
            : QStringLiteral("the value in column %1").arg(column + 1);
    report.AddError(source.LineNumber(), 0,
                    QStringLiteral("%1 is longer than %2 MB, so the file was not read.")
                        .arg(value)
                        .arg(CXmlReader::kMaxValueBytes >> 20));
    return true;
}

// Leaves the source open with separator and columns set when it succeeds, and closed when the
// header is unusable. TAB is a placeholder until the line has been read, since the separator can
// only be judged from its text.
bool CTextDataSource::ReadHeaderLine(const QString& path, CReadContext& report)
{
    CImportSource& source = m_lines.Source();
    source.SetFormat(CImportSource::Header, QLatin1Char('\t'), QLatin1Char('"'));
    // The chart file's own limit on one value.
    source.SetValueLimit(CXmlReader::kMaxValueBytes);
    if (!source.Open(path)) {
        report.AddError(0, 0, QStringLiteral("The file could not be opened: %1").arg(source.ErrorString()));
        return false;
    }
    // An overlong value can also be why no header was read, so that more exact message is tried
    // before the general one.
    if (!source.ReadLine() || source.Line().trimmed().isEmpty()) {
        if (!ReportOverlongValue(report))
            report.AddError(0, 0,
                            QStringLiteral("The file holds no line of field names, so no task was read."));
        source.Close();
        return false;
    }
    DetectSeparator(source.Line());
    QStringList titles;
    SplitDelimitedLine(source.Line(), source.Separator(), source.Quote(), titles);
    const std::vector<int> columns = CProjectData::ParseFieldIdLine(titles);
    source.SetColumns(columns);
    // One known field name is enough. Unknown titles keep their place in the list, so the values
    // after them still meet the right columns, and are skipped when records are filled.
    if (std::none_of(columns.begin(), columns.end(), [](int field) { return field != FieldId::Unknown; })) {
        source.Close();
        report.AddError(1, 0,
                        QStringLiteral("The first line names no field (\"Name\", \"Duration\", ...), so the "
                                       "file is not a task list."));
        return false;
    }
    return true;
}

bool CTextDataSource::Open(const QString& path, CReadContext& report)
{
    switch (KindOfFile(path, report)) {
    case FileKind::Unreadable:
    case FileKind::OldChart:
        return false;
    case FileKind::Mpx:
        if (!CMpxReader(m_project).Read(path, report))
            return false;
        // The MPX reader fills the project by itself, so none of the text steps below apply.
        m_project.CalculateSchedule(false, &report);
        return true;
    case FileKind::Text:
        break;
    }
    if (!ReadHeaderLine(path, report))
        return false;
    CImportSource& source = m_lines.Source();
    // The result is not needed: a file without tasks is caught by the task count below, after the
    // check for an overlong value, which has its own message.
    ImportRecords(report);
    if (ReportOverlongValue(report)) {
        source.Close();
        m_project.Reset(); // nothing half-read stays
        return false;
    }
    // The summary row counts as one, so fewer than two rows means no task.
    if (m_project.GetTaskCount() < 2) {
        source.Close();
        report.AddError(0, 0, QStringLiteral("The file holds no task."));
        return false;
    }
    // Lists inside the fields use the file's separator unless it is the TAB.
    m_lines.BuildLinks(nullptr, &m_project.ImportNumberFormat());
    m_lines.ImportResourceAssignments();
    // Comes before the outline is built from codes, so that codes merely repeating the outline
    // number are already cleared.
    CompleteImportedFields();
    if (source.HasColumn(FieldId::Vok))
        BuildOutlineFromCodes(m_project, source.HasColumn(FieldId::OutlineLevel));
    m_project.InitTitleAndDates(QFileInfo(path).completeBaseName());
    m_project.CheckOutlineLevels(&report);
    // The positions mean nothing once the source is closed; -1 makes ReadLineOf treat every row as
    // having no line.
    for (int i = 0; i < m_project.GetTaskCount(); ++i)
        m_project.SetSourcePosition(i, -1);
    source.Close();
    m_project.RecalculateRollups();
    m_project.CalculateSchedule(false, &report);
    m_project.SetCurrentRow(0);
    return true;
}

// The source object lives just for this call; what was read stays in the project.
bool OpenTextDataSource(CProjectData& project, const QString& path, CReadContext& report)
{
    return CTextDataSource(project).Open(path, report);
}
