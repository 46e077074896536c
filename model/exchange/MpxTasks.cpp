/*
 * Walks the file's records once and turns its task records into tasks of the project, adjusting
 * what a task cannot hold. The line source stands on one record at a time and the helpers take
 * texts from it, so a task must be finished before the next line is read. A record gets its key,
 * is loaded, then has its amounts, ID and outline level corrected before the project takes it
 * over. Used keys, used IDs, the next ID and the previous level carry over from task to task. The
 * link report uses the line numbers this pass collects, so it comes afterwards.
 */
#include "model/exchange/MpxTasks.h"

#include "model/exchange/MpxMessages.h"
#include "model/exchange/TaskTextImport.h"
#include "model/exchange/UnreadValue.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/format/EnumWords.h"
#include "model/format/NumberFormat.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectLocale.h"

#include <algorithm>
#include <iterator>

namespace {

// Amounts no task can hold below zero; variances and slack may.
constexpr int kNeverNegative[] = {
    FieldId::Duration, FieldId::BaselineDuration, FieldId::ActualDuration, FieldId::RemainingDuration,
    FieldId::Work,     FieldId::BaselineWork,     FieldId::ActualWork,     FieldId::RemainingWork};

// Why a dependency entry made no link.
QString FaultText(CProjectData::LinkEntryFault fault)
{
    // There is no default case: Linked and a value outside the list both end at the return behind
    // the switch.
    switch (fault) {
    case CProjectData::LinkEntryFault::Unreadable:
        return QStringLiteral("cannot be read");
    case CProjectData::LinkEntryFault::NoTask:
        return QStringLiteral("names no task of the file");
    case CProjectData::LinkEntryFault::TopTask:
        return QStringLiteral("names the project's own summary task");
    case CProjectData::LinkEntryFault::SameTask:
        return QStringLiteral("links the task to itself");
    case CProjectData::LinkEntryFault::Linked:
        break;
    }
    return QStringLiteral("repeats a link");
}

} // namespace

QString CMpxTasks::TaskName() const
{
    return m_lines.Source().FieldText(FieldId::Name);
}

// Counts the lines itself so that warnings can name them, and gives up without a warning when the
// source cannot go back to its start.
void CMpxTasks::Read()
{
    CImportSource& source = m_lines.Source();
    if (!source.Seek(0))
        return;
    bool first = true;
    qint64 lineNumber = 0;
    while (source.ReadLine()) {
        const qint64 line = ++lineNumber;
        lineNumber += MpxLinesOf(source.Line()) - 1;
        if (!source.LineComplete() && !source.Line().trimmed().isEmpty()) {
            // The last line of a file cut short: what it holds is not the
            // whole record.
            m_messages.Warn(line,
                            QStringLiteral("The file ends inside this record: it was cut short, so the "
                                           "record is passed over and whatever followed it is missing."));
            break;
        }
        if (!source.IsRecordLine())
            continue;
        // The flag is spent on the first record line whatever its ID, so a later record with ID 0
        // is read as an ordinary task and gets another ID in AssignId.
        if (std::exchange(first, false) && source.HasColumn(FieldId::Id) &&
            source.FieldText(FieldId::Id).trimmed().toInt() == 0) {
            ReadTopTask();
            continue;
        }
        ReadTask(line);
    }
    // Row 0 is the project's own top task, so a count of 1 means that no task was added.
    if (m_project.GetTaskCount() < 2)
        m_messages.Warn(0, QStringLiteral("The file holds no task."));
}

void CMpxTasks::ReadTopTask()
{
    const CImportSource& source = m_lines.Source();
    // The top task is there already, so only its position in the file is stored. No key, ID or
    // level is noted for it, and the task after it still has to start at level 1.
    m_project.SetSourcePosition(0, static_cast<int>(source.LinePosition()));
    if (m_project.Summary().GetText(FieldId::ProjectTitle).isEmpty())
        m_project.Summary().SetText(FieldId::ProjectTitle, TaskName());
}

void CMpxTasks::ReadTask(qint64 line)
{
    const CImportSource& source = m_lines.Source();
    const CTaskKey key = KeyOfRecord(line);
    if (source.LineHasForeignBytes())
        m_messages.Warn(
            line, QStringLiteral("Task \"%1\" holds bytes that are not %2 text; they are shown as \uFFFD.")
                      .arg(TaskName(), QString::fromLatin1(source.Encoding())));
    std::vector<int> unread;
    // Loading fills unread with the columns whose text gave no value; ReportUnread needs them
    // while the source still stands on this record.
    std::unique_ptr<CTaskFieldValues> record = m_lines.LoadTask(key, &unread);
    record->SetSourcePosition(static_cast<int>(source.LinePosition()));
    // The position is kept both in the record and as the key of this map. It leads back to the
    // line even after the task was placed by its ID, where a row number would not.
    m_lineOfPosition.insert(source.LinePosition(), line);
    ReportUnread(*record, unread, line);
    ClearNegativeAmounts(*record, line);
    AssignId(*record, line);
    PlaceLevel(*record, line);
    // The record is moved away here, so whatever reads or corrects it has to come before.
    m_project.AddTaskFromLine(std::move(record), 0);
}

CTaskKey CMpxTasks::KeyOfRecord(qint64 line)
{
    bool validUid = false;
    const long long uid = m_lines.Source().FieldText(FieldId::UniqueId).trimmed().toLongLong(&validUid);
    CTaskKey key(static_cast<std::uint32_t>(uid));
    // The range is tested on the full number because the key was cut to 32 bits: 4294967301 would
    // otherwise pass for 5.
    if (!validUid || uid <= 0 || uid > CTaskKey::kIdMask || m_usedKeys.contains(key.Value())) {
        // A missing, unreadable, zero or negative unique ID is replaced without a warning; only a
        // positive number that cannot be kept is worth naming.
        if (validUid && uid > 0)
            m_messages.Warn(line,
                            QStringLiteral("The unique ID %1 of task \"%2\" is taken or too large; the task "
                                           "gets a new one.")
                                .arg(uid)
                                .arg(TaskName()));
        key = m_project.NewTaskKey(0);
        // The project's new key may be one that an earlier record brought from the file, so keys
        // are drawn until one is free.
        while (m_usedKeys.contains(key.Value()))
            key = m_project.NewTaskKey(0);
    }
    // New keys are noted too: a later record that gives the same number finds it taken and is the
    // one that changes.
    m_usedKeys.insert(key.Value());
    return key;
}

void CMpxTasks::AssignId(CTaskFieldValues& record, qint64 line)
{
    const bool hasIdColumn = m_lines.Source().HasColumn(FieldId::Id);
    const int givenId = record.GetInt(FieldId::Id);
    // Without an ID column the tasks are simply numbered in file order, which is no reason for a
    // warning.
    const bool badId = hasIdColumn && (givenId < 1 || m_usedIds.contains(givenId));
    if (badId)
        m_messages.Warn(line, QStringLiteral("Task \"%1\" has no ID of its own; it becomes task %2.")
                                  .arg(record.GetText(FieldId::Name))
                                  .arg(m_nextId));
    if (!hasIdColumn || badId)
        record.SetInt(FieldId::Id, m_nextId);
    m_usedIds.insert(record.GetInt(FieldId::Id));
    // The next ID stays above those used so far, so a replacement needs no search. IDs 1, 5, 5
    // become 1, 5, 6: the 5 moves the next ID to 6, which the repeated 5 then gets.
    m_nextId = std::max(m_nextId, record.GetInt(FieldId::Id)) + 1;
}

void CMpxTasks::PlaceLevel(CTaskFieldValues& record, qint64 line)
{
    const int level = record.GetInt(FieldId::OutlineLevel);
    // The bound is the level the task before was placed at, not the one it gave: levels 1, 4, 4
    // become 1, 2, 3. With the previous level still 0, the first task can only get level 1.
    const int placed = std::clamp(level, 1, m_previousLevel + 1);
    record.SetInt(FieldId::OutlineLevel, placed);
    if (placed != level && m_lines.Source().HasColumn(FieldId::OutlineLevel)) {
        const QString given = m_lines.Source().FieldText(FieldId::OutlineLevel).trimmed();
        // The empty text is tested first, since only the text tells a missing level from a given
        // number below 1.
        if (given.isEmpty())
            m_messages.Warn(
                line,
                QStringLiteral("Task \"%1\" has no outline level; it is placed at level 1.").arg(TaskName()));
        else if (level < 1)
            m_messages.Warn(line,
                            QStringLiteral("Task \"%1\" is at outline level %2; it is placed at level 1.")
                                .arg(TaskName(), given));
        else if (m_previousLevel == 0)
            m_messages.Warn(
                line, QStringLiteral("Task \"%1\" is at outline level %2 as the first task; it is placed "
                                     "at level 1.")
                          .arg(TaskName(), given));
        else
            m_messages.Warn(
                line, QStringLiteral("Task \"%1\" is at outline level %2 below a task at level %3; it is "
                                     "placed at level %4.")
                          .arg(TaskName(), given)
                          .arg(m_previousLevel)
                          .arg(placed));
    }
    m_previousLevel = placed;
}

// Dates, texts and the other kinds without a case give an empty text.
QString CMpxTasks::ValueText(const CTaskFieldValues& record, int field) const
{
    const CProjectLocale& catalogue = GetFieldTable();
    switch (catalogue.GetFieldType(field)) {
    case FieldKind::Duration:
        return m_project.ImportNumberFormat().FormatPackedDurationEx(
            static_cast<int>(record.GetDuration(field)), DurationStyle::Letters);
    case FieldKind::Work:
        return m_project.ImportNumberFormat().FormatPackedDurationEx(static_cast<int>(record.GetWork(field)),
                                                                     DurationStyle::Letters);
    case FieldKind::Cost:
        return m_project.ImportCurrencyFormat().FormatMoney(record.GetCostRef(field));
    case FieldKind::Number:
        return m_project.ImportNumberFormat().FormatDouble(record.GetNumber(field));
    case FieldKind::List:
        return catalogue.GetEnumText(m_project.ImportNumberFormat().Language(), catalogue.GetFieldSlot(field),
                                     record.GetListValue(field), EnumStyle::Plain);
    case FieldKind::Percent:
        return CNumberFormat::FormatPercentInt(record.GetPercent(field));
    default:
        return {};
    }
}

void CMpxTasks::ReportUnread(const CTaskFieldValues& record, const std::vector<int>& columns,
                             qint64 line) const
{
    const CImportSource& source = m_lines.Source();
    for (const int column : columns) {
        // The entries are positions among the file's columns, not field IDs; the same position
        // finds the field and its text.
        const int field = source.Columns()[static_cast<size_t>(column)];
        // The value of the "Fixed" column is held in the task type, so the type is what the
        // message shows as kept.
        const int valueField = field == FieldId::Fixed ? FieldId::Type : field;
        m_messages.Warn(line, UnreadValueMessage(TaskName(), GetFieldTable().GetFieldName(field),
                                                 MpxFieldAt(source.Fields(), column).trimmed(),
                                                 LeftAtOutcome(ValueText(record, valueField))));
    }
}

// Work and durations share the packed form but have separate accessors, so the field's kind
// decides which pair reads and writes the amount.
void CMpxTasks::ClearNegativeAmounts(CTaskFieldValues& record, qint64 line) const
{
    const CImportSource& source = m_lines.Source();
    for (const int field : kNeverNegative) {
        const bool work = GetFieldTable().GetFieldType(field) == FieldKind::Work;
        const CPackedDuration amount = CPackedDuration::FromPacked(
            static_cast<int>(work ? record.GetWork(field) : record.GetDuration(field)));
        if (amount.Amount() >= 0)
            continue;
        // Only the amount changes; the unit and the estimated mark stay, so "-3d" becomes zero
        // days and not zero of some other unit.
        const auto zero =
            static_cast<std::uint32_t>(CPackedDuration(0, amount.Unit(), amount.IsEstimated()).Packed());
        if (work)
            record.SetWork(field, zero);
        else
            record.SetDuration(field, zero);
        // The warning comes after the change because ValueText reads the record: the file's text
        // shows what was given, the record what it became.
        m_messages.Warn(line, QStringLiteral("Task \"%1\": the %2 \"%3\" is negative; it is read as %4.")
                                  .arg(TaskName(), GetFieldTable().GetFieldName(field),
                                       source.FieldText(field).trimmed(), ValueText(record, field)));
    }
}

void CMpxTasks::ReportLinkFaults(const std::vector<CProjectData::SImportedLinkFault>& faults) const
{
    for (const CProjectData::SImportedLinkFault& fault : faults) {
        const CTaskFieldValues* task = m_project.GetTask(fault.row);
        const qint64 line = task ? m_lineOfPosition.value(task->GetSourcePosition(), 0) : 0;
        m_messages.Warn(line, QStringLiteral("Task \"%1\": the %2 entry \"%3\" %4; it is left out.")
                                  .arg(task ? task->GetText(FieldId::Name) : QString(),
                                       GetFieldTable().GetFieldName(fault.field), fault.entry.entry,
                                       FaultText(fault.entry.fault)));
    }
}
