#include "model/project/ProjectData.h"

#include "model/project/MSProjectLink.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/fields/FieldStyles.h"
#include "model/fields/FieldTable.h"
#include "model/format/Numbering.h"
#include "model/project/MSProjectLink.h"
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
    static constexpr int kUnknownRow = -2;

    CTextTask(const CProjectData& project, const CTaskFieldValues& record, int row)
        : project(project), record(record), m_row(row)
    {
    }
    int Row() const
    {
        if (m_row == kUnknownRow)
            m_row = project.Outline().IndexOfRecord(&record);
        return m_row;
    }
    CTaskKey Key() const { return CTaskKey(static_cast<std::uint32_t>(record.GetInt(FieldId::UniqueId))); }

    const CProjectData& project;
    const CTaskFieldValues& record;

private:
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
        return &record == project.GetTask(0) ? project.Summary().GetText(FieldId::ProjectTitle)
                                             : record.GetText(field);
    case FieldId::Vok: {
        QString code = record.GetText(field);
        if (style == FieldStyle::PlainOrEmpty || !code.isEmpty())
            return code;
        [[fallthrough]];
    }
    case FieldId::OutlineNumber: {
        QString number = record.GetText(FieldId::OutlineNumber);
        return number.isEmpty() ? project.FormatOutlineNumber(task.Row()) : number;
    }
    default:
        return record.GetText(field); // "TaskResourceInfo" (269) included: the stored assignments
    }
}

QString TextOfFlag(const CTextTask& task, int field, int style)
{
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
    // The field's slot is the table's mode: 0 names, 1 initials, 2 groups.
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
static_assert(FieldKind::Links == 14 && FieldKind::FileName == 15);

QString TaskFieldText(const CTextTask& task, int field, int style)
{
    if (field >= FieldRange::FirstProject && field < FieldId::TaskResourceInfo)
        return task.project.FormatProjectField(field, style);
    // The chart's pseudo-fields have no value of the task.
    if (field > FieldRange::PageConnector && field <= FieldRange::LastPseudo)
        return {};
    const int kind = FieldEntryOf(field).kind;
    return kind >= 0 && kind < static_cast<int>(kKindTexts.size())
               ? kKindTexts[static_cast<size_t>(kind)](task, field, style)
               : QString();
}

} // namespace

QString CProjectData::FormatTaskField(const CTaskFieldValues* record, int field, int style) const
{
    return record ? TaskFieldText(CTextTask(*this, *record, CTextTask::kUnknownRow), field, style)
                  : QString();
}

QString CProjectData::FormatTaskFieldAt(int i, int field, int style) const
{
    const CTaskFieldValues* record = GetTask(i);
    return record ? TaskFieldText(CTextTask(*this, *record, i), field, style) : QString();
}

QString CProjectData::FormatTaskFieldByUID(CTaskKey key, int field, int style) const
{
    return FormatTaskField(FindTaskByUID(key), field, style);
}

QString CProjectData::GetCurrentTaskResourceText(int field) const
{
    const CTaskFieldValues* task = GetCurrentTask();
    if (!task || FieldEntryOf(field).kind != FieldKind::Resource)
        return {};
    return TextOfResource(CTextTask(*this, *task, m_currentTask), field, 0);
}

QString CProjectData::GetCurrentTaskPlanResourceText(int field, int versionIndex) const
{
    const CTaskFieldValues* task = GetCurrentTask();
    if (!task || versionIndex >= 3 || FieldEntryOf(field).slot != CResourceTable::Names)
        return GetCurrentTaskResourceText(field);
    return m_resources.FormatAssignmentText(task->GetText(FieldId::TaskResourceInfo), m_numberFormat,
                                            CResourceTable::NamesWithoutUnits);
}

void CProjectData::SetCurrentTaskAssignments(const QString& text)
{
    if (CTaskFieldValues* task = GetCurrentTask()) {
        task->SetText(FieldId::TaskResourceInfo, text);
        m_assignmentsChanged = true;
    }
}

QString CProjectData::GetCurrentTaskAssignments() const
{
    const CTaskFieldValues* task = GetCurrentTask();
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
    for (int i = 0; i < GetTaskCount(); ++i) {
        CTaskFieldValues* task = GetTask(i);
        const QString stored = task ? task->GetText(FieldId::TaskResourceInfo) : QString();
        if (stored.isEmpty())
            continue;
        QStringList kept;
        for (const QString& entry : stored.split(separator)) {
            const int uid = entry.left(entry.indexOf(QLatin1Char('['))).trimmed().toInt();
            if (std::find(uids.begin(), uids.end(), uid) == uids.end())
                kept.append(entry);
        }
        const QString text = kept.join(separator);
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
    bool planDeleted = false;
    if (IsLinked()) {
        if (const std::unique_ptr<CMSProjectLink::CPlan> plan =
                MSProjectLink().OpenProjectInApplication(m_linkPath, m_serverText, nullptr)) {
            for (const int uid : uids)
                plan->DeleteResource(uid);
            m_outOfDate = planDeleted = true;
        }
    }
    if (!planDeleted)
        RemoveResources(uids);
    m_assignmentsChanged = true;
}

int CProjectData::SetResource(int id, int uid, const QString& name, const QString& initials,
                              const QString& group)
{
    const int index = uid != 0 ? m_resources.FindByUID(uid) : -1;
    // The plan is reached only for a change it has to take.
    const auto openPlan = [this] {
        return IsLinked() ? MSProjectLink().OpenProjectInApplication(m_linkPath, m_serverText, nullptr)
                          : std::unique_ptr<CMSProjectLink::CPlan>();
    };
    if (index < 0) {
        if (name.isEmpty() && initials.isEmpty() && group.isEmpty())
            return 0;
        int newUid = uid;
        if (const std::unique_ptr<CMSProjectLink::CPlan> plan = openPlan())
            newUid = plan->AddResource(name, initials, group); // 0: the table chooses one
        m_resources.Add(id, newUid, name, initials, group);
        m_assignmentsChanged = true;
        return 1;
    }
    const CResourceTable::SResource& present = m_resources.At(index);
    const bool nameChanged = present.name != name, initialsChanged = present.initials != initials,
               groupChanged = present.group != group;
    if (!nameChanged && !initialsChanged && !groupChanged && present.id == id)
        return -1;
    if (nameChanged || initialsChanged || groupChanged)
        if (const std::unique_ptr<CMSProjectLink::CPlan> plan = openPlan())
            plan->UpdateResource(uid, nameChanged ? name : QString(), initialsChanged ? initials : QString(),
                                 groupChanged ? group : QString());
    m_resources.Add(id, uid, name, initials, group);
    m_assignmentsChanged = true;
    return 1;
}
