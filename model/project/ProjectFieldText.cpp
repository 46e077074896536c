/*
 * Turns the values of a task record into display text, and edits the resource table together with
 * the assignments that tasks store. For a text, the public methods wrap record and row in a
 * CTextTask; TaskFieldText answers project fields and pseudo-fields itself and sends the rest
 * through a table of functions indexed by field kind. Assignments are one text per task, a list of
 * resource ids, so removing a resource means rewriting the texts that name it. Edits of either
 * kind raise m_assignmentsChanged.
 */
#include "model/project/ProjectData.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/fields/FieldStyles.h"
#include "model/fields/FieldTable.h"
#include "model/format/Numbering.h"
#include "model/project/ProjectLocale.h"

#include <algorithm>
#include <array>

namespace {

// The task a field text is made for: its record, and its display row, looked
// up only for the values that depend on the outline or the links (a record
// that no row shows has row -1).
class CTextTask
{
public:
    // Differs from -1, the answer for a record without a row, so a search that found nothing is
    // remembered too and not repeated.
    static constexpr int kUnknownRow = -2;

    CTextTask(const CProjectData& project, const CTaskFieldValues& record, int row)
        : project(project), record(record), m_row(row)
    {
    }
    int Row() const
    {
        // The search runs at most once per object, on the first call that needs the row; a row
        // given to the constructor skips it.
        if (m_row == kUnknownRow)
            m_row = project.Outline().IndexOfRecord(&record);
        return m_row;
    }
    CTaskKey Key() const { return CTaskKey(static_cast<std::uint32_t>(record.GetInt(FieldId::UniqueId))); }

    // Held by reference: the object must not outlive the project or the record. The callers here
    // use it as a temporary within one expression.
    const CProjectData& project;
    const CTaskFieldValues& record;

private:
    // Mutable because Row() is const yet stores the row it finds.
    mutable int m_row;
};

QString TextOfText(const CTextTask& task, int field, int style)
{
    const CTaskFieldValues& record = task.record;
    const CProjectData& project = task.project;
    switch (field) {
    case FieldId::Project: {
        // The project the task comes from; a text no subproject record
        // took (an import without "Subproject" column) is kept as it is.
        const CSubproject* subproject = project.GetSubproject(project.FindSubprojectOfKey(task.Key()));
        return subproject ? subproject->Name() : record.GetText(field);
    }
    case FieldId::Name:
        // The top task shows the project's title in place of its stored name. Comparing record
        // addresses recognises it without a row search.
        return &record == project.GetTask(0) ? project.Summary().GetText(FieldId::ProjectTitle)
                                             : record.GetText(field);
    case FieldId::Vok: {
        QString code = record.GetText(field);
        // An empty code is returned as it is only for PlainOrEmpty; with other styles the outline
        // number below stands in for it.
        if (style == FieldStyle::PlainOrEmpty || !code.isEmpty())
            return code;
        [[fallthrough]];
    }
    case FieldId::OutlineNumber: {
        QString number = record.GetText(FieldId::OutlineNumber);
        // A stored number wins; only without one is it worked out from the row, which may trigger
        // the row search.
        return number.isEmpty() ? project.FormatOutlineNumber(task.Row()) : number;
    }
    default:
        return record.GetText(field); // "TaskResourceInfo" (269) included: the stored assignments
    }
}

QString TextOfFlag(const CTextTask& task, int field, int style)
{
    // Whether a task is a summary comes from the outline, not from the flag in its record.
    const bool on =
        field == FieldId::Summary ? task.project.IsSummaryTask(task.Row()) : task.record.GetFlag(field);
    return task.project.GetNumberFormat().FormatYesNo(on, FieldStyle::OrZero(style));
}

QString TextOfDate(const CTextTask& task, int field, int style)
{
    return DateFieldText(task.project.GetDateTimeFormat(), task.record.GetDateRef(field), style);
}

QString TextOfDuration(const CTextTask& task, int field, int style)
{
    return DurationFieldText(task.project.GetNumberFormat(), static_cast<int>(task.record.GetDuration(field)),
                             style);
}

QString TextOfWork(const CTextTask& task, int field, int style)
{
    return DurationFieldText(task.project.GetNumberFormat(), static_cast<int>(task.record.GetWork(field)),
                             style);
}

QString TextOfCost(const CTextTask& task, int field, int)
{
    return task.project.GetCurrencyFormat().FormatMoney(task.record.GetCostRef(field));
}

QString TextOfInteger(const CTextTask& task, int field, int style)
{
    // The page connector's number belongs to the project, so the record is not asked for it.
    const int value = field == FieldRange::PageConnector ? task.project.GetPageConnectorNumber()
                                                         : task.record.GetInt(field);
    return FormatNumberInStyle(value, FieldStyle::OrZero(style));
}

QString TextOfNumber(const CTextTask& task, int field, int)
{
    return task.project.GetNumberFormat().FormatDouble(task.record.GetNumber(field));
}

QString TextOfList(const CTextTask& task, int field, int style)
{
    return GetFieldTable().GetEnumText(task.project.GetLanguage(), FieldEntryOf(field).slot,
                                       task.record.GetListValue(field), style);
}

QString TextOfPercent(const CTextTask& task, int field, int)
{
    return CNumberFormat::FormatPercentInt(task.record.GetPercent(field));
}

QString TextOfResource(const CTextTask& task, int field, int)
{
    // The field's slot is the table's display mode (`CResourceTable::Mode`).
    return task.project.Resources().FormatAssignmentText(task.record.GetText(FieldId::TaskResourceInfo),
                                                         task.project.GetNumberFormat(),
                                                         FieldEntryOf(field).slot);
}

QString TextOfLinks(const CTextTask& task, int field, int style)
{
    // The plain forms name other projects by path, as the dependency texts
    // read them back; style 0 by the project's name.
    return task.project.FormatDependencyFieldAt(task.Row(), field, task.project.GetNumberFormat(),
                                                style != 0);
}

QString NoText(const CTextTask&, int, int)
{
    return {};
}

using KindText = QString (*)(const CTextTask& task, int field, int style);

// By FieldKind: the kinds that a task record does not hold (none, blank,
// page number, file name) show nothing.
constexpr std::array<KindText, 16> kKindTexts = {
    TextOfText,   TextOfFlag,     TextOfDate,    TextOfDuration, TextOfCost, TextOfInteger,
    TextOfNumber, TextOfList,     TextOfPercent, TextOfWork,     NoText,     NoText,
    NoText,       TextOfResource, TextOfLinks,   NoText,
};
// The table is indexed by kind, so its order must follow FieldKind: Links is 14 and finds
// TextOfLinks at index 14, after TextOfResource at 13. Inserting or moving a kind means moving its
// function here as well.
static_assert(FieldKind::Links == 14 && FieldKind::FileName == 15);

QString TaskFieldText(const CTextTask& task, int field, int style)
{
    // Both range tests must precede the lookup by kind: these fields take no value from the task
    // record, and the functions in the table would mostly read one.
    if (field >= FieldRange::FirstProject && field < FieldId::TaskResourceInfo)
        return task.project.FormatProjectField(field, style);
    // The chart's pseudo-fields have no value of the task.
    if (field > FieldRange::PageConnector && field <= FieldRange::LastPseudo)
        return {};
    const int kind = FieldEntryOf(field).kind;
    // A kind outside the table, negative ones included, gives an empty text and never indexes past
    // the array.
    return kind >= 0 && kind < static_cast<int>(kKindTexts.size())
               ? kKindTexts[static_cast<size_t>(kind)](task, field, style)
               : QString();
}

} // namespace

QString CProjectData::FormatTaskField(const CTaskFieldValues* record, int field, int style) const
{
    // The row is left unknown, so only a field that needs it pays for the search. A null record
    // gives an empty text.
    return record ? TaskFieldText(CTextTask(*this, *record, CTextTask::kUnknownRow), field, style)
                  : QString();
}

QString CProjectData::FormatTaskFieldAt(int i, int field, int style) const
{
    const CTaskFieldValues* record = GetTask(i);
    // The caller's row is passed on, which saves searching the outline for the record.
    return record ? TaskFieldText(CTextTask(*this, *record, i), field, style) : QString();
}

QString CProjectData::FormatTaskFieldByUID(CTaskKey key, int field, int style) const
{
    return FormatTaskField(FindTaskByUID(key), field, style);
}

QString CProjectData::GetTaskResourceText(int row, int field) const
{
    const CTaskFieldValues* task = GetTask(row);
    if (!task || FieldEntryOf(field).kind != FieldKind::Resource)
        return {};
    return TextOfResource(CTextTask(*this, *task, row), field, 0);
}

QString CProjectData::GetTaskPlanResourceText(int row, int field, PlanVersion version) const
{
    const CTaskFieldValues* task = GetTask(row);
    // Only plans older than Project98 get names without units, and only for the field that shows
    // names. Other cases, a missing task among them, take the ordinary text, which is empty when
    // there is no task.
    if (!task || version >= PlanVersion::Project98 || FieldEntryOf(field).slot != CResourceTable::Names)
        return GetTaskResourceText(row, field);
    return m_resources.FormatAssignmentText(task->GetText(FieldId::TaskResourceInfo), m_numberFormat,
                                            CResourceTable::NamesWithoutUnits);
}

void CProjectData::SetTaskAssignments(int row, const QString& text)
{
    if (CTaskFieldValues* task = GetTask(row)) {
        // The text replaces the whole stored list, and the change is marked even when the new text
        // equals the old one.
        task->SetText(FieldId::TaskResourceInfo, text);
        m_assignmentsChanged = true;
    }
}

QString CProjectData::GetTaskAssignments(int row) const
{
    const CTaskFieldValues* task = GetTask(row);
    return task ? task->GetText(FieldId::TaskResourceInfo) : QString();
}

void CProjectData::RemoveResources(const std::vector<int>& uids)
{
    if (uids.empty())
        return;
    for (const int uid : uids)
        m_resources.RemoveAt(uid);
    // Each stored entry is a unique id, units in brackets after it when given.
    const QChar separator = AssignmentSeparator();
    // The table entries are gone by now; this pass takes the same ids out of the tasks, so that no
    // stored assignment still names them.
    for (int i = 0; i < GetTaskCount(); ++i) {
        CTaskFieldValues* task = GetTask(i);
        const QString stored = task ? task->GetText(FieldId::TaskResourceInfo) : QString();
        if (stored.isEmpty())
            continue;
        QStringList kept;
        for (const QString& entry : stored.split(separator)) {
            // With "3[50%]" the part before the bracket gives 3. Without a bracket indexOf returns
            // -1, and left(-1) keeps the whole entry, so "3" gives 3 as well.
            const int uid = entry.left(entry.indexOf(QLatin1Char('['))).trimmed().toInt();
            if (std::find(uids.begin(), uids.end(), uid) == uids.end())
                kept.append(entry);
        }
        const QString text = kept.join(separator);
        // Kept entries are joined again unaltered, units included, so a task that used none of the
        // resources compares equal and is neither written nor marked. With a comma as separator,
        // removing 3 turns "2,3[50%],7" into "2,7".
        if (text != stored) {
            task->SetText(FieldId::TaskResourceInfo, text);
            m_assignmentsChanged = true;
        }
    }
}

void CProjectData::DeleteResources(const std::vector<int>& uids)
{
    if (uids.empty())
        return;
    RemoveResources(uids);
    // Marked here as well, because RemoveResources marks only changed task texts, and a resource
    // that no task used would leave no trace.
    m_assignmentsChanged = true;
}

CProjectData::EResourceEdit CProjectData::TestResourceEdit(int id, int uid, const QString& name,
                                                           const QString& initials,
                                                           const QString& group) const
{
    // An id of 0 means no existing resource and is not looked up: such a call can only end as
    // Nothing or Add. An unknown id ends the same way.
    const int index = uid != 0 ? m_resources.FindByUID(uid) : -1;
    if (index < 0)
        return name.isEmpty() && initials.isEmpty() && group.isEmpty() ? EResourceEdit::Nothing
                                                                       : EResourceEdit::Add;
    const CResourceTable::SResource& present = m_resources.At(index);
    // The display id counts too: moving a resource to another id with the same texts is a Change.
    return present.name == name && present.initials == initials && present.group == group && present.id == id
               ? EResourceEdit::Unchanged
               : EResourceEdit::Change;
}

int CProjectData::StoreResource(int id, int uid, const QString& name, const QString& initials,
                                const QString& group)
{
    // New and changed resources take the same path; telling them apart is left to
    // TestResourceEdit.
    m_resources.Add(id, uid, name, initials, group);
    m_assignmentsChanged = true;
    return 1;
}

int CProjectData::SetResource(int id, int uid, const QString& name, const QString& initials,
                              const QString& group)
{
    // Returns 0 for an empty entry, -1 for one that matches the table, and 1 once stored. Only the
    // last touches the table or marks a change.
    switch (TestResourceEdit(id, uid, name, initials, group)) {
    case EResourceEdit::Nothing:
        return 0;
    case EResourceEdit::Unchanged:
        return -1;
    case EResourceEdit::Add:
    case EResourceEdit::Change:
        break;
    }
    return StoreResource(id, uid, name, initials, group);
}
