/*
 * Moves tasks between a plan and tab-separated text, one record per task and one cell per field
 * number. Callers pass the field numbers in column order, and a column heading can be turned into
 * such a number. Export and import resolve the numbers to the same field descriptions, through
 * which cell text is read out and typed values are put in. An import runs on a copy of the plan
 * first and touches the real one once that run has succeeded.
 */
#include "msproject/server/TableExchange.h"

#include "model/fields/FieldIds.h"
#include "model/format/DateTimeFormat.h"
#include "model/format/DelimitedText.h"
#include "model/project/ProjectLocale.h"
#include "msproject/server/Plan.h"
#include "msproject/server/TaskFields.h"

#include <QHash>

#include <map>

namespace {

const QChar kTab = QLatin1Char('\t');
const QChar kQuote = QLatin1Char('"');

QString WithoutBlanks(const QString& text)
{
    QString result = text;
    result.remove(QLatin1Char(' '));
    return result;
}

// Plans name a few fields apart from their titles.
const std::pair<const char*, int> kSpecialNames[] = {
    {"UniqueID", FieldId::UniqueId},
    {"LevelingDelay", 20},
    {"SVPercent", 230},
    {"CVPercent", 231},
    {"PercentComplete", FieldId::PercentComplete},
    {"PercentWorkComplete", FieldId::PercentWorkComplete},
    {"PhysicalPercentComplete", FieldId::PhysicalPercentComplete},
    {"ResourceNames", FieldId::ResourceNames},
    {"UniqueIDPredecessors", FieldId::UniqueIdPredecessors},
    {"UniqueIDSuccessors", FieldId::UniqueIdSuccessors},
};

// A value of a text row as the field takes it: dates and Yes/No as the
// program's text export writes them (ISO dates too), everything else as text.
CVariant ValueOfText(const SPlanTaskField& field, const QString& text)
{
    const QString trimmed = text.trimmed();
    // A date that cannot be read is not refused here: it falls through to the text value at the
    // end, and PutTaskField decides on it.
    if (field.kind == PlanFieldKind::Date && !trimmed.isEmpty()) {
        static const CDateTimeFormat format;
        COleDateTime date;
        // 30 December 1899 is day zero of OLE dates, so this argument carries just the time 8:00.
        if (format.ParseDateTime(trimmed, date, COleDateTime(1899, 12, 30, 8, 0, 0)) && date.IsValid())
            return CVariant::FromDate(date);
    }
    if (field.kind == PlanFieldKind::Flag) {
        for (const char* yes : {"Yes", "True", "1"}) {
            if (trimmed.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0)
                return CVariant::FromBool(true);
        }
        for (const char* no : {"No", "False", "0"}) {
            if (trimmed.compare(QLatin1String(no), Qt::CaseInsensitive) == 0)
                return CVariant::FromBool(false);
        }
    }
    return CVariant::FromText(text);
}

const SPlanTaskField* FieldOf(int field)
{
    return field < 0 ? nullptr : TaskFieldOfMember(TaskFieldMember(field));
}

// Applies the rows to plan; false with the message at the first value that
// cannot be used.
bool ApplyRows(CPlan& plan, const QStringList& records, const std::vector<int>& fields, bool merge,
               QString& error)
{
    const auto idColumn = std::find(fields.begin(), fields.end(), FieldId::Id);
    const CPlan::CBatch batch(plan);
    // A merge changes no IDs: the rows find their tasks in one lookup.
    QHash<int, CPlanElement*> byId;
    // Unreadable IDs all land under -1, which the lookup below never asks for as it needs an ID
    // above 0. If two tasks share an ID, the later one replaces the earlier.
    if (merge) {
        for (CPlanElement* task : plan.VisibleTasks())
            byId.insert(PlanText::ParseInt(task->ChildText(u"ID"), -1), task);
    }
    for (qsizetype row = 0; row < records.size(); ++row) {
        // Tabs count as white space, so a row of nothing but empty cells is skipped too. It still
        // counts in the row numbers of the messages.
        if (records[row].trimmed().isEmpty())
            continue;
        QStringList values;
        SplitDelimitedLine(records[row], kTab, kQuote, values);
        // A row may have fewer cells than there are fields; the missing ones read as empty.
        const auto value = [&](size_t column) {
            return column < static_cast<size_t>(values.size()) ? values[column] : QString();
        };
        const int id = idColumn == fields.end()
                           ? -1
                           : PlanText::ParseInt(value(static_cast<size_t>(idColumn - fields.begin())), -1);
        CPlanElement* task = nullptr;
        if (merge) {
            task = id > 0 ? byId.value(id, nullptr) : nullptr;
            if (!task) {
                error = QStringLiteral("Row %1: the plan has no task with the ID \"%2\".")
                            .arg(row + 1)
                            .arg(value(static_cast<size_t>(idColumn - fields.begin())));
                return false;
            }
        } else {
            task = &plan.AddTask(QString());
            // The row's ID becomes the new task's unique id unless a task already has it; then the
            // task keeps what AddTask gave it.
            if (id > 0 && !plan.TaskByUniqueId(id))
                task->SetChildText(u"UID", QString::number(id));
        }
        for (size_t column = 0; column < fields.size(); ++column) {
            const SPlanTaskField* field = FieldOf(fields[column]);
            if (!field)
                continue;
            // A new task's level is written straight to its element, raised to at least 1: "0"
            // gives 1, "3" stays 3.
            if (field->field == FieldId::OutlineLevel && !merge) {
                const int level = PlanText::ParseInt(value(column), 1);
                task->SetChildText(u"OutlineLevel", QString::number(std::max(1, level)));
                continue;
            }
            // An empty cell leaves a date, flag or other non-text field as it is, but a text field
            // is still put, with empty text. In a merge this also holds for cells a short row
            // lacks.
            if (!field->writable || (value(column).isEmpty() && field->kind != PlanFieldKind::Text))
                continue;
            const SDispResult r = PutTaskField(plan, *task, *field, ValueOfText(*field, value(column)));
            if (!r.Ok()) {
                error = QStringLiteral("Row %1, column %2 (\"%3\"): %4")
                            .arg(row + 1)
                            .arg(column + 1)
                            .arg(value(column), r.Text());
                // The rows before this one stay applied, which is why the caller tries a copy
                // first.
                return false;
            }
        }
    }
    plan.Recalculate();
    return true;
}

} // namespace

int TaskFieldOfColumnName(const QString& name)
{
    const QString key = WithoutBlanks(name);
    for (const auto& [special, field] : kSpecialNames) {
        if (key.compare(QLatin1String(special), Qt::CaseInsensitive) == 0)
            return field;
    }
    // Titles are compared without spaces and case, and the lowest field number wins when two
    // match. Untitled fields are passed over, or an empty name would match them.
    for (int field = FieldRange::FirstTask; field <= FieldRange::LastTask; ++field) {
        const QString title = GetFieldTable().GetFieldNameRef(field);
        if (!title.isEmpty() && WithoutBlanks(title).compare(key, Qt::CaseInsensitive) == 0)
            return field;
    }
    return -1;
}

QString ExportTaskRows(const CPlan& plan, const std::vector<int>& fields,
                       const std::vector<CPlanElement*>& rows)
{
    QString text;
    for (const CPlanElement* task : rows) {
        QStringList values;
        for (const int number : fields) {
            const SPlanTaskField* field = FieldOf(number);
            // An unknown field still gets an empty cell, so the later columns stay in place.
            values.append(field ? GetTaskFieldText(plan, *task, *field) : QString());
        }
        text += JoinDelimitedLine(values, kTab, kQuote) + QStringLiteral("\r\n");
    }
    return text;
}

bool ImportTaskRows(CPlan& plan, const QString& text, const std::vector<int>& fields, bool merge,
                    QString& error)
{
    const QStringList records = SplitDelimitedRecords(text, kQuote);
    // A trial on a copy first: a bad value leaves the plan untouched.
    CPlan trial;
    QString ignored;
    if (!trial.Read(plan.Write(), plan.Name(), ignored)) {
        error = ignored;
        return false;
    }
    if (!ApplyRows(trial, records, fields, merge, error))
        return false;
    return ApplyRows(plan, records, fields, merge, error);
}
