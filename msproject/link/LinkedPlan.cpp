/*
 * Carries out edits and readings on one attached Microsoft Project plan, with tasks named by key.
 * Field access goes through TaskOfKey, which looks the task up afresh for each call; the result is
 * wrapped in a CMSProjectObject and tested with IsAttached before use. Inserting, pasting,
 * cutting, indenting and deleting tasks go to free functions that work on the application, with
 * keys turned into plain unique IDs on the way in and back into keys on the way out. Fetches write
 * what they read into the caller's model. The wait and the status text that BeginWork starts are
 * shared by later calls.
 */
#include "msproject/link/LinkedPlan.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/format/CurrencyFormat.h"
#include "model/format/DateTimeFormat.h"
#include "model/format/NumberFormat.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectLocale.h"
#include "msproject/link/MSProjectObject.h"
#include "msproject/link/PlanEdits.h"
#include "msproject/link/PlanFetch.h"
#include "msproject/link/ProjectFields.h"

namespace {

// The plan functions take unique IDs as int. Keys made from their answers are cast back to
// unsigned, so a value survives the round trip.
int PlanUid(CTaskKey key)
{
    return static_cast<int>(key.Value());
}

} // namespace

CLinkedPlan::~CLinkedPlan()
{
    // A status text set by other code stays, since the flag is raised only where this object had a
    // text shown.
    if (m_statusShown)
        UiServices().SetStatusText(QString());
}

void CLinkedPlan::BeginWork(const QString& statusText)
{
    // Later calls keep the wait the first one made. An empty text starts the wait alone and leaves
    // the status line as it is.
    if (!m_wait)
        m_wait.emplace();
    if (!statusText.isEmpty()) {
        UiServices().SetStatusText(statusText);
        m_statusShown = true;
    }
}

// Null when the project or its task list is not attached. Callers need no test of their own before
// wrapping the result: a null pointer gives an object whose IsAttached is false.
DispatchPtr CLinkedPlan::TaskOfKey(CTaskKey key)
{
    if (!m_project.IsAttached())
        return nullptr;
    CMSProjectObject tasks(m_project.GetTasks(), m_project.Version());
    return tasks.IsAttached() ? tasks.InvokeItem(static_cast<int>(key.Value())) : nullptr;
}

// On false both texts keep what the caller had in them, so the result must be checked before they
// are used.
bool CLinkedPlan::GetProjectTaskLinkTexts(CTaskKey key, QString& predecessors, QString& successors)
{
    CMSProjectObject task(TaskOfKey(key), m_project.Version());
    if (!task.IsAttached())
        return false;
    predecessors = task.GetUniqueIdPredecessors();
    successors = task.GetUniqueIdSuccessors();
    return true;
}

bool CLinkedPlan::ReadLinkEnd(CTaskKey key, int field, SLinkEnd& end)
{
    CMSProjectObject task(TaskOfKey(key), m_project.Version());
    if (!task.IsAttached())
        return false;
    end.critical = task.GetFieldFlag(FieldId::Critical);
    // A negative field asks for no text; the empty string then replaces whatever an earlier
    // reading left in end.
    end.fieldText = field >= 0 ? task.GetFieldDisplayText(field) : QString();
    end.id = task.GetTaskId();
    end.vokCode = task.GetFieldText(FieldId::Vok);
    end.outlineNumber = task.GetFieldText(FieldId::OutlineNumber);
    end.name = task.GetFieldText(FieldId::Name);
    return true;
}

// The free function of the same name does the reading. Its leading :: is required, because the
// member hides that name inside the class.
bool CLinkedPlan::ReadTaskFields(CTaskKey key, CProjectData& model, CTaskFieldValues& record,
                                 const std::vector<int>& fields)
{
    CMSProjectObject task(TaskOfKey(key), m_project.Version());
    if (!task.IsAttached())
        return false;
    ::ReadTaskFields(model, record, task, fields);
    return true;
}

bool CLinkedPlan::WriteProjectFields(const CProjectData& model)
{
    if (!m_project.IsAttached())
        return false;
    ::WriteProjectFields(m_project, model);
    return true;
}

bool CLinkedPlan::SetTaskFieldByKey(CTaskKey key, int field, const QString& text)
{
    CMSProjectObject task(TaskOfKey(key), m_project.Version());
    // False covers a missing task as well as a value the plan refused; WriteDependencyText answers
    // either by writing the former text back.
    return task.IsAttached() && task.SetFieldValue(field, CVariant::FromText(text));
}

bool CLinkedPlan::SetTaskFieldValue(CTaskKey key, int field, const QString& text,
                                    const SPasteFormats& formats)
{
    CMSProjectObject task(TaskOfKey(key), m_project.Version());
    // Money, dates, numbers and yes/no go as values of their kind and
    // durations in Microsoft Project's own words: it reads their texts in
    // its own settings, not the chart's. Everything else goes as typed (a
    // list's word names its value, as a priority's "Medium" does), and so
    // does a text that reads as no value: the plan says whether it takes it.
    const int kind = GetFieldTable().GetFieldType(field);
    const bool typed = kind == FieldKind::Cost || kind == FieldKind::Date || kind == FieldKind::Number ||
                       kind == FieldKind::Flag || kind == FieldKind::Duration || kind == FieldKind::Work;
    // Empty for the kinds not listed above, and the typed text is then sent. A text field's "12"
    // thus goes as text, while a number field's "12" is first read by the given formats.
    const std::optional<CVariant> value =
        typed ? PlanValueOfText(field, text, formats, Version()) : std::nullopt;
    return task.IsAttached() && task.SetFieldValue(field, value ? *value : CVariant::FromText(text));
}

// An empty result can mean an empty field or a task that was not found.
QString CLinkedPlan::GetTaskFieldTextByKey(CTaskKey key, int field)
{
    CMSProjectObject task(TaskOfKey(key), m_project.Version());
    return task.IsAttached() ? task.GetFieldText(field) : QString();
}

int CLinkedPlan::PlanRowOfKey(CTaskKey key)
{
    CMSProjectObject task(TaskOfKey(key), m_project.Version());
    if (!task.IsAttached())
        return -1;
    const int id = task.GetTaskId();
    // Failed is asked after the ID is read, because the number alone does not show that the
    // reading failed.
    return task.Failed() ? -1 : id;
}

bool CLinkedPlan::HasUnsavedChanges()
{
    // Without an attached project the answer is true, so a plan that cannot be asked counts as
    // unsaved.
    return !m_project.IsAttached() || !m_project.IsPlanSaved();
}

bool CLinkedPlan::SavePlan(const QString& shownName, QString& reason)
{
    // The empty text starts only the wait. SavePlanShowingStatus puts up its own text, which
    // BeginWork does not know of, hence the flag set by hand.
    BeginWork(QString());
    m_statusShown = true; // the saving text goes when the plan is let go
    return m_application.SavePlanShowingStatus(QString(), shownName, &reason);
}

// The predecessor flag is not used here: InsertLinkedTask writes the link afterwards, under the
// key returned. Key 0 means that no task was made, and id is then -1 if the project was not
// attached.
CTaskKey CLinkedPlan::InsertNewTask(const SPlanPlace& place, bool /*withPredecessor*/, int& id)
{
    id = -1;
    if (!m_project.IsAttached())
        return CTaskKey(0);
    const int uid = InsertTaskInPlan(m_application, m_project, place, QStringLiteral("New Task"), id);
    return CTaskKey(static_cast<std::uint32_t>(uid));
}

CTaskKey CLinkedPlan::PasteTasks(const QString& text, const SPlanPlace& place, const SPasteFormats& formats)
{
    if (!m_project.IsAttached())
        return CTaskKey(0);
    const int uid = PasteTasksIntoPlan(m_application, m_project, text, place, formats);
    return CTaskKey(static_cast<std::uint32_t>(uid));
}

// The row's key is not used; the rows are named by keys alone, passed on in their order. positions
// is emptied first, so an unattached project leaves no old values in it.
int CLinkedPlan::CutOrCopyTasks(CTaskKey /*rowKey*/, bool copy, const std::vector<CTaskKey>& keys,
                                std::vector<int>& positions)
{
    positions.clear();
    std::vector<int> uids;
    for (const CTaskKey key : keys)
        uids.push_back(PlanUid(key));
    return m_project.IsAttached() && CutOrCopyTasksInPlan(m_application, m_project, uids, copy, positions)
               ? 1
               : 0;
}

CTaskKey CLinkedPlan::PasteCutTasks(const SPlanPlace& place, const std::vector<CTaskKey>& keys,
                                    std::vector<CTaskKey>& newKeys)
{
    // Emptied before anything can fail, so a refused paste leaves no keys of an earlier one. Only
    // the number of keys goes to the plan, as the rows come from its clipboard. Three keys pasted
    // as 41, 42 and 43 fill newKeys in that order, and 41 is returned.
    newKeys.clear();
    std::vector<int> uids;
    if (!m_project.IsAttached() ||
        !PasteCutTasksInPlan(m_application, m_project, place, static_cast<int>(keys.size()), uids))
        return CTaskKey(0);
    for (const int uid : uids)
        newKeys.push_back(CTaskKey(static_cast<std::uint32_t>(uid)));
    return newKeys.empty() ? CTaskKey(0) : newKeys.front();
}

bool CLinkedPlan::IndentTask(CTaskKey key, bool indent)
{
    // Needs only the application, not m_project, unlike the insert and paste above.
    return m_application.IsAttached() && IndentTaskInPlan(m_application, PlanUid(key), indent);
}

bool CLinkedPlan::DeletePlanTask(CTaskKey key, bool outdentChildren)
{
    return m_application.IsAttached() && DeleteTaskInPlan(m_application, PlanUid(key), outdentChildren);
}

int CLinkedPlan::AddResource(const QString& name, const QString& initials, const QString& group)
{
    // An unattached project gives a null list, so the one IsAttached test below covers both cases.
    CMSProjectObject resources(m_project.IsAttached() ? m_project.GetResources() : nullptr, Version());
    // ID 0: the plan numbers the new resource after its last one.
    return resources.IsAttached() ? ::AddResource(resources, resources.Count() + 1, name, initials, group)
                                  : 0;
}

bool CLinkedPlan::UpdateResource(int uid, const QString& name, const QString& initials, const QString& group)
{
    CMSProjectObject resources(m_project.IsAttached() ? m_project.GetResources() : nullptr, Version());
    return resources.IsAttached() && ::UpdateResource(resources, uid, name, initials, group);
}

bool CLinkedPlan::DeleteResource(int uid)
{
    CMSProjectObject resources(m_project.IsAttached() ? m_project.GetResources() : nullptr, Version());
    if (!resources.IsAttached())
        return false;
    // The resource is looked up by uid first; false covers a missing one and a refused deletion
    // alike.
    CMSProjectObject resource(resources.InvokeItem(uid), Version());
    return resource.IsAttached() && resource.DeleteResource();
}

bool CLinkedPlan::FetchPlanTasks(CProjectData& model)
{
    return m_project.IsAttached() && FetchTasksThroughTable(model, m_application, m_project, false);
}

// -1 means that the task was not found, 0 that it has no children. The count comes back even when
// attaching fails and nothing is fetched.
int CLinkedPlan::FetchChildTasks(CProjectData& model, CTaskKey key, bool outlineOnly)
{
    DispatchPtr object = TaskOfKey(key);
    if (!object)
        return -1;
    CMSProjectObject task(object, Version());
    const int children = PlanChildCount(task);
    CMSProjectApp parent;
    // The task's object is attached in the place of a project, so FetchTasks starts from this
    // task. object is moved from here and must not be used afterwards.
    if (parent.AttachProject(std::move(object), Version()))
        parent.FetchTasks(model, outlineOnly);
    return children;
}

std::vector<CTaskKey> CLinkedPlan::ReadPlanTasks(CProjectData& model, const std::vector<CTaskKey>& keys)
{
    std::vector<CTaskKey> read;
    CMSProjectObject tasks(m_project.IsAttached() ? m_project.GetTasks() : nullptr, Version());
    if (!tasks.IsAttached())
        return read;
    CFetchProgress progress(static_cast<int>(keys.size()));
    int position = 0;
    for (const CTaskKey key : keys) {
        // Counted before the skips below, so progress reaches the full number even when tasks are
        // missing. With keys 5, 8 and 9 and no task 8, it reports 1, 2 and 3 while the result
        // holds 5 and 9.
        progress.Reached(++position);
        CTaskFieldValues* record = model.FindTaskByUID(key);
        if (record == nullptr)
            continue;
        CMSProjectObject task(tasks.InvokeItem(PlanUid(key)), Version());
        if (!task.IsAttached())
            continue;
        ReadTaskFromProject(model, record, task, true);
        // Only keys found in both the model and the plan get here, so the caller can tell which
        // records were read.
        read.push_back(key);
    }
    return read;
}
