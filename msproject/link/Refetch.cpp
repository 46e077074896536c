/*
 * Brings the tasks of a linked chart up to date from its plan, either through a table exported to
 * a scratch text file or task by task through the plan's task collection. Both full refetches
 * connect first, clear the old links, read the tasks and then rebuild links and project values in
 * FinishRefetch. The list fieldsInUse in the model's link state says which fields a refetch reads
 * beyond the fixed ones. UpdateChangedFields changes that list and fetches only what is new in it,
 * while the single-task functions read extra fields without adding to it.
 */
#include "msproject/link/Refetch.h"

#include "model/exchange/TaskTextImport.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectLocale.h"
#include "msproject/link/ChartRefresh.h"
#include "msproject/link/ExchangeFields.h"
#include "msproject/link/LinkEnds.h"
#include "msproject/link/LinkedPlan.h"
#include "msproject/link/MSProjectApp.h"
#include "msproject/link/MSProjectObject.h"
#include "msproject/link/PlanFetch.h"
#include "msproject/link/ProjectFields.h"
#include "platform/UiServices.h"

#include <QFile>

#include <algorithm>
#include <iterator>

namespace {

bool ListHolds(const std::vector<int>& fields, int field)
{
    return std::find(fields.begin(), fields.end(), field) != fields.end();
}

// Both ends are included: 86 to 91 adds six fields.
void AppendRange(std::vector<int>& fields, int first, int last)
{
    for (int field = first; field <= last; ++field)
        fields.push_back(field);
}

// Fields every fetch reads, which a list of fields in use never holds.
bool IsAlwaysFetched(int field)
{
    static constexpr int kFixed[] = {FieldId::Name,
                                     FieldId::Id,
                                     FieldId::UniqueId,
                                     FieldId::OutlineLevel,
                                     FieldId::OutlineNumber,
                                     FieldId::ExternalTask,
                                     FieldId::Project,
                                     FieldId::Subproject,
                                     FieldId::Critical,
                                     FieldId::Milestone,
                                     FieldId::Summary,
                                     FieldId::Duration,
                                     FieldId::PercentComplete,
                                     FieldId::Vok,
                                     FieldRange::Blank,
                                     FieldId::HyperlinkHref};
    if (std::find(std::begin(kFixed), std::end(kFixed), field) != std::end(kFixed))
        return true;
    // The flags are tested as two ranges, so nothing here depends on Flag11 following directly on
    // Flag10.
    if ((field >= FieldId::Flag1 && field <= FieldId::Flag10) ||
        (field >= FieldId::Flag11 && field <= FieldId::Flag20))
        return true;
    // Resource and link fields are recognised by their kind, so a field of these kinds counts as
    // fixed without being listed above.
    const int kind = GetFieldTable().GetFieldType(field);
    return kind == FieldKind::Resource || kind == FieldKind::Links;
}

// Whether the version can give the field at all.
bool IsReadableField(PlanVersion version, int field)
{
    // A field without an exchange column name in this version cannot be asked for, neither as a
    // table column nor from a single task.
    return ExchangeColumnName(field, version, false).has_value();
}

// The listed fields the version can give.
std::vector<int> ReadableFields(const std::vector<int>& fields, PlanVersion version)
{
    std::vector<int> readable;
    for (const int field : fields)
        if (IsReadableField(version, field))
            readable.push_back(field);
    return readable;
}

// Connects to the chart's plan with its version and language.
bool ConnectToLinkedPlan(const CProjectData& model, CLinkedPlan& plan)
{
    return OpenProjectInApplication(model.GetLinkPath(), model.GetLinkVersionName(), plan.Application(),
                                    plan.Project(), model.GetLanguage(), false, false);
}

// The resources a plan task names become the record's assignments; none
// clears them, so that a resource taken off in the plan goes from the chart.
void StoreRefetchedAssignments(CProjectData& model, CTaskFieldValues& record, const QString& names)
{
    // Stays empty when the plan names no resource, and storing it then clears the assignments.
    // When the names cannot be parsed, the function returns before the store and the record keeps
    // what it had.
    QString stored;
    if (!names.isEmpty() && !model.Resources().ParseAssignmentText(
                                names, QString(), stored, model.ImportNumberFormat(), QLatin1Char(','), true))
        return;
    record.SetText(FieldId::TaskResourceInfo, stored);
}

// The columns of a table refetch: what the plan recalculates and the links,
// then the fields in use.
std::vector<int> RefetchColumns(const CProjectData& model, PlanVersion version, int& start)
{
    std::vector<int> fields;
    start = 0;
    if (version >= PlanVersion::Project2000) {
        // The first six entries are the base table's columns, and start = 6 points just past them,
        // at UniqueIdPredecessors. Adding, removing or moving one of the six means changing start
        // as well.
        fields = {FieldId::Id,
                  FieldId::UniqueId,
                  FieldId::CostRateTable,
                  FieldId::Predecessors,
                  FieldId::RegularWork,
                  FieldId::ResourceNames,
                  FieldId::UniqueIdPredecessors,
                  FieldId::UniqueIdSuccessors,
                  FieldId::Critical,
                  FieldId::Milestone,
                  FieldId::Duration,
                  FieldId::PercentComplete,
                  FieldId::Vok};
        // Appended at the end, so that start keeps its meaning.
        if (version >= PlanVersion::Project2002)
            fields.insert(fields.end(), {FieldId::Status, FieldId::SvPercent, FieldId::CvPercent});
        start = 6; // the base table's columns come first
    } else {
        fields = {FieldId::UniqueId,           FieldId::UniqueIdPredecessors,
                  FieldId::UniqueIdSuccessors, FieldId::Critical,
                  FieldId::Milestone,          FieldId::Duration,
                  FieldId::PercentComplete,    FieldId::ResourceNames};
    }
    // A task renamed in the plan is renamed in the chart, and a code is
    // kept only when it differs from the outline number.
    for (const int field : {FieldId::Name, FieldId::OutlineNumber})
        if (!ListHolds(fields, field))
            fields.push_back(field);
    // Fields the version cannot give get no column, and a field already in the list is not added
    // twice, as each column must stand for one field.
    for (const int field : ReadableFields(model.PlanLink().fieldsInUse, version))
        if (!ListHolds(fields, field))
            fields.push_back(field);
    return fields;
}

// Reads the scratch file's rows into the tasks the chart holds.
bool ReadRefetchRows(CProjectData& model, const QString& scratch, const std::vector<int>& columns)
{
    CTaskTextImport lines(model);
    CImportSource& source = lines.Source();
    // The file has no header row, so the column list alone tells what each column holds. It must
    // have the same order as the exported table.
    source.SetFormat(CImportSource::NoHeader, QLatin1Char('\t'), QLatin1Char('"'));
    source.SetColumns(columns);
    if (!source.Open(scratch))
        return false;
    UiServices().SetStatusText(QStringLiteral("Processing task data"));
    const bool hasNames = ListHolds(columns, FieldId::ResourceNames);
    for (bool more = source.MoveToFirstRecord(); more; more = source.MoveToNextRecord()) {
        CTaskKey key;
        // A row that yields no task key cannot be matched to a task and is passed over.
        if (!ScratchRecordKey(source, key))
            continue;
        CTaskFieldValues* record = model.FindTaskByUID(key);
        if (record == nullptr)
            continue; // the refetch adds no task
        lines.SetTaskFields(*record);
        // The resource names take their own way into the record, because they must be parsed into
        // assignments and an empty text has to clear them.
        if (hasNames)
            StoreRefetchedAssignments(model, *record, source.FieldText(FieldId::ResourceNames));
    }
    model.OutlineEdited();
    model.SetCurrentRow(0);
    source.Close();
    // Tells that the file was opened and read through, even if none of its rows matched a task of
    // the chart.
    return true;
}

// What every refetch of all tasks starts with: the schedule is the plan's
// again, and the plan is reached under the status text. False, with the
// status text cleared, for a chart that is not linked or a plan out of
// reach.
bool BeginRefetch(CProjectData& model, CLinkedPlan& plan, const QString& status)
{
    model.SetSettingsChanged(false);
    // The out-of-date mark goes only once the tasks were read (see
    // FinishRefetch): a plan out of reach leaves the chart as stale as it was.
    if (!model.IsLinked())
        return false;
    UiServices().SetStatusText(status);
    // The status text stays up on success; FinishRefetch clears it at the end.
    if (ConnectToLinkedPlan(model, plan))
        return true;
    UiServices().SetStatusText(QString());
    return false;
}

// What every refetch ends with: links and subprojects from the fetched
// texts, and the plan's project values. Once the tasks were read the chart
// shows the plan again; a refetch that read none leaves the chart marked
// out of date, as it is.
void FinishRefetch(CProjectData& model, CLinkedPlan& plan, bool tasksRead)
{
    // The links come first, then the ends that lie outside the chart, then the project values; the
    // roll-ups are recalculated once all of these are in the model.
    model.RebuildLinksAfterFetch(&plan);
    RefetchLinkEnds(model, plan);
    ReadProjectFields(plan.Project(), model);
    model.RecalculateRollups();
    if (tasksRead)
        model.SetOutOfDate(false);
    UiServices().SetStatusText(QString());
}

} // namespace

// Also removes repeats: a field listed twice stays once, at its first place, and the order of the
// rest is kept.
void StripFixedFields(std::vector<int>& fields)
{
    std::vector<int> kept;
    for (const int field : fields)
        if (!IsAlwaysFetched(field) && !ListHolds(kept, field))
            kept.push_back(field);
    fields = std::move(kept);
}

bool HasDependencyField(const std::vector<int>& fields)
{
    return ListHolds(fields, FieldId::Predecessors) || ListHolds(fields, FieldId::Successors) ||
           ListHolds(fields, FieldId::VokPredecessors);
}

namespace {

// A chart that holds part of its plan and starts to show a dependency field
// wants the ends of its links outside it described from then on.
void WantOutsideLinkEnds(CProjectData& model, const std::vector<int>& fields)
{
    // The flag works as a latch: the first dependency field sets it and fetches the link ends, and
    // later calls return at once. Callers must pass the list as it was before StripFixedFields,
    // which drops fields of the links kind.
    SPlanLinkState& link = model.PlanLink();
    if (link.wholePlan || link.dependencyFields || !HasDependencyField(fields))
        return;
    link.dependencyFields = true;
    RefetchLinkEnds(model);
}

} // namespace

void SetChangedFieldValues(CProjectData& model, const std::vector<int>& values)
{
    // Replaces the whole list instead of adding to it.
    model.PlanLink().fieldValues = values;
}

std::vector<int> ExchangeFieldList(PlanVersion version)
{
    std::vector<int> fields = {FieldId::OutlineLevel, FieldId::Summary, FieldId::Name};
    AppendRange(fields, 0, 13);
    AppendRange(fields, 16, 33);
    // Before Project 98 this is the one id taken from the range 114 to 120; later versions get it
    // with that range below.
    if (version < PlanVersion::Project98)
        fields.push_back(115);
    AppendRange(fields, 35, 84);
    AppendRange(fields, 86, 91);
    fields.push_back(93);
    AppendRange(fields, 95, 100);
    AppendRange(fields, 102, 113);
    if (version >= PlanVersion::Project98) {
        for (const auto& [first, last] : {std::pair{114, 120}, std::pair{122, 125}, std::pair{127, 130},
                                          std::pair{132, 138}, std::pair{140, 218}})
            AppendRange(fields, first, last);
        fields.insert(fields.end(), {220, 223, 224});
    }
    if (version >= PlanVersion::Project2000)
        fields.push_back(227);
    if (version >= PlanVersion::Project2002)
        AppendRange(fields, 228, 231);
    // The ranges above also cover fixed fields and may repeat an id; this pass drops both, so the
    // result can serve directly as the list of fields in use.
    StripFixedFields(fields);
    return fields;
}

// Changes the list only. The values arrive with the next refetch.
void SetExchangeFieldList(CProjectData& model, PlanVersion version)
{
    model.PlanLink().fieldsInUse = ExchangeFieldList(version);
}

bool RefetchAllTasks(CProjectData& model)
{
    if (!model.IsLinked())
        return false;
    // A chart with fewer tasks than the refetch count asks for its tasks one by one, so that the
    // rest of the plan is not exported; with equal or more tasks the whole table is read.
    return model.GetTaskCount() < model.GetRefetchTaskCount() ? FetchTasksById(model) : FetchTaskData(model);
}

// Exports the plan's tasks through a temporary table and reads the file back into the chart's
// records. The result tells whether the plan was reached, not whether tasks were read; the latter
// goes to FinishRefetch, which then decides about the out-of-date mark.
bool FetchTaskData(CProjectData& model)
{
    const CWaitCursor wait;
    CLinkedPlan plan;
    if (!BeginRefetch(model, plan, QStringLiteral("Preparing to fetch task data")))
        return false;
    CMSProjectApp& application = plan.Application();
    const PlanVersion version = application.Version();
    int start = 0;
    std::vector<int> columns = RefetchColumns(model, version, start);
    const bool inserted = version >= PlanVersion::Project2000 ? plan.Project().HasSubprojects()
                                                              : model.GetSubprojectCount() > 1;
    // Set as soon as RunFetchTable calls back. If it is still false afterwards, no export was
    // tried and the model's links have not been cleared.
    bool tableMade = false;
    // Captures by reference, so a second run reads the file with the shortened column list.
    const auto exportAndRead = [&](const QString& scratch, bool selectedRows) {
        tableMade = true;
        model.ClearLinksAndSubprojects(version);
        // A file left from an earlier run must not be taken for this export's result.
        QFile::remove(scratch);
        const bool exported = application.ExportThroughTable(scratch, FetchTableName(), selectedRows, true);
        // The file is read only after a successful export, and it is removed below in either case.
        const bool read = exported && ReadRefetchRows(model, scratch, columns);
        QFile::remove(scratch);
        return read;
    };
    bool read = RunFetchTable(application, plan.Project(), columns, start, inserted, false, exportAndRead);
    // The second try is for a table that could not be made. An export or read that failed after
    // the callback began is not repeated. Status, SvPercent and CvPercent were added behind the
    // base table's six columns, so start holds for the shorter list too.
    if (!tableMade && version >= PlanVersion::Project2002) {
        // A Microsoft Project that keeps no status and variance columns
        // still gives the rest.
        std::erase_if(columns,
                      [](int field) { return field >= FieldId::Status && field <= FieldId::CvPercent; });
        read = RunFetchTable(application, plan.Project(), columns, start, inserted, false, exportAndRead);
    }
    FinishRefetch(model, plan, read);
    return true;
}

// Reads each shown task through its own object. Tasks the plan does not return keep their values,
// and as in FetchTaskData the result only tells that the plan was reached.
bool FetchTasksById(CProjectData& model)
{
    const CWaitCursor wait;
    CLinkedPlan plan;
    if (!BeginRefetch(model, plan, QStringLiteral("Fetching task data")))
        return false;
    const PlanVersion version = plan.Version();
    // Cleared only after the connection stands, so a plan out of reach leaves the chart's links
    // alone.
    model.ClearLinksAndSubprojects(version);
    CMSProjectObject tasks(plan.Project().GetTasks(), version);
    const bool read = tasks.IsAttached();
    if (read) {
        const int count = model.GetTaskCount();
        CFetchProgress progress(count);
        // Filtered once here, because ReadTaskForRefetch hands the list on without checking the
        // version.
        const std::vector<int> fields = ReadableFields(model.PlanLink().fieldsInUse, version);
        int fetched = 0;
        // Runs from the last row down to 1; row 0 is not read as a task.
        for (int i = count - 1; i >= 1; --i) {
            const CTaskKey key = model.GetTaskUID(i);
            if (model.HiddenKeys().Contains(key))
                continue;
            CMSProjectObject task(tasks.InvokeItem(static_cast<int>(key.Value())), version);
            if (!task.IsAttached())
                continue;
            // Counts tasks actually fetched, so hidden or missing ones do not move the progress.
            progress.Reached(++fetched);
            ReadTaskForRefetch(model, model.GetTask(i), task, fields);
        }
    }
    FinishRefetch(model, plan, read);
    return true;
}

// Reads one task's fixed values, then its assignments, then the extra fields given. Links arrive
// here only as texts of unique ids; FinishRefetch turns them into links after the loop of
// FetchTasksById. A null record is ignored.
void ReadTaskForRefetch(CProjectData& model, CTaskFieldValues* record, CMSProjectObject& task,
                        const std::vector<int>& fields)
{
    if (record == nullptr)
        return;
    record->SetPredecessorText(task.GetUniqueIdPredecessors());
    record->SetSuccessorText(task.GetUniqueIdSuccessors());
    record->SetText(FieldId::Name, task.GetFieldText(FieldId::Name));
    record->SetFlag(FieldId::Critical, task.GetFieldFlag(FieldId::Critical));
    record->SetFlag(FieldId::Milestone, task.GetFieldFlag(FieldId::Milestone));
    // The duration comes as text, so it is parsed with the import number format and the model's
    // default duration unit.
    record->SetDuration(FieldId::Duration,
                        static_cast<std::uint32_t>(model.ImportNumberFormat().ParseDurationText(
                            task.GetFieldText(FieldId::Duration), model.Settings().DefaultDurationUnit())));
    record->SetPercent(FieldId::PercentComplete, task.GetFieldInt(FieldId::PercentComplete));
    const PlanVersion version = task.Version();
    if (version >= PlanVersion::Project2000) {
        // A code that only repeats the outline number is not kept.
        const QString code = task.GetFieldText(FieldId::Vok);
        // With outline number 1.2, the code 1.2 is stored as an empty text, while A-7 is stored as
        // it is.
        record->SetText(FieldId::Vok, code == task.GetFieldText(FieldId::OutlineNumber) ? QString() : code);
    }
    // Matches the three columns RefetchColumns adds for the same versions, so both ways of
    // refetching bring them.
    if (version >= PlanVersion::Project2002)
        ReadTaskFields(model, *record, task, {FieldId::Status, FieldId::SvPercent, FieldId::CvPercent});
    StoreRefetchedAssignments(model, *record, task.GetFieldText(FieldId::ResourceNames));
    if (!fields.empty())
        ReadTaskFields(model, *record, task, fields);
}

// Makes the given fields the ones in use and fetches those that are new. With A and B in use and B
// and C given, A is dropped unless keepOthers is set, and only C is fetched. False when there was
// nothing new or the plan could not be reached.
bool UpdateChangedFields(CProjectData& model, const std::vector<int>& fields, bool keepOthers)
{
    // Needs the full list, so it comes before the fixed fields are stripped from the copy.
    WantOutsideLinkEnds(model, fields);
    SPlanLinkState& link = model.PlanLink();
    std::vector<int> wanted = fields;
    StripFixedFields(wanted);
    if (!keepOthers)
        std::erase_if(link.fieldsInUse, [&wanted](int field) { return !ListHolds(wanted, field); });
    // Leaves only the fields whose values the chart does not hold yet.
    std::erase_if(wanted, [&link](int field) { return ListHolds(link.fieldsInUse, field); });
    if (wanted.empty())
        return false;
    // From here on every full refetch includes the new fields as well.
    link.fieldsInUse.insert(link.fieldsInUse.end(), wanted.begin(), wanted.end());
    return FetchFieldsForAllTasks(model, wanted);
}

// Reads just the listed fields into the tasks shown and leaves links, project values and the
// out-of-date mark alone, which makes it lighter than a refetch. True once the plan was reached.
bool FetchFieldsForAllTasks(CProjectData& model, const std::vector<int>& fields)
{
    if (!model.IsLinked())
        return false;
    const CWaitCursor wait;
    UiServices().SetStatusText(QStringLiteral("Fetching task data"));
    CLinkedPlan plan;
    if (!ConnectToLinkedPlan(model, plan)) {
        UiServices().SetStatusText(QString());
        return false;
    }
    CMSProjectObject tasks(plan.Project().GetTasks(), plan.Version());
    const std::vector<int> readable = ReadableFields(fields, plan.Version());
    if (tasks.IsAttached()) {
        for (int i = model.GetTaskCount() - 1; i >= 1; --i) {
            const CTaskKey key = model.GetTaskUID(i);
            if (model.HiddenKeys().Contains(key))
                continue;
            CMSProjectObject task(tasks.InvokeItem(static_cast<int>(key.Value())), plan.Version());
            if (task.IsAttached())
                ReadTaskFields(model, *model.GetTask(i), task, readable);
        }
    }
    UiServices().SetStatusText(QString());
    return true;
}

// Brings one task's extra fields into the chart, first refetching the task itself if it is hidden.
// False when no further field was wanted or the read failed.
bool FetchFieldsOfTask(CProjectData& model, int row, const std::vector<int>& fields)
{
    if (!model.IsLinked() || model.GetTask(row) == nullptr)
        return false;
    // The key is used from here on, since a row number need not hold after the refetch below.
    const CTaskKey key = model.GetTaskUID(row);
    if (model.HiddenKeys().Contains(key)) {
        // A hidden task was left out of the last refetch; the current task
        // stays on it when it was.
        const bool current = model.GetCurrentRow() == row;
        std::vector<CTaskKey> keys = {key};
        model.MarkedKeys().AppendUnique(key);
        RefetchLinkedTasks(model, keys);
        // Puts the key back among the hidden ones after the refetch; if it is still there, it is
        // not added a second time.
        model.HiddenKeys().AppendUnique(key);
        // The row is looked up again by key, as the task may now stand elsewhere.
        if (current)
            model.SetCurrentRow(model.FindTaskIndex(key));
    }
    WantOutsideLinkEnds(model, fields);
    const SPlanLinkState& link = model.PlanLink();
    std::vector<int> wanted = fields;
    StripFixedFields(wanted);
    // Fields in use already came with the refetches, so only the others are asked for.
    std::erase_if(wanted, [&link](int field) { return ListHolds(link.fieldsInUse, field); });
    if (wanted.empty())
        return false;
    return ReadFieldsOfTask(model, key, wanted);
}

bool ReadFieldsOfTask(CProjectData& model, CTaskKey key, const std::vector<int>& fields)
{
    CTaskFieldValues* record = model.FindTaskByUID(key);
    // Checked before connecting, so that no plan is opened when there is nothing to read or
    // nowhere to store it.
    if (!model.IsLinked() || record == nullptr || fields.empty())
        return false;
    const CWaitCursor wait;
    CLinkedPlan plan;
    if (!ConnectToLinkedPlan(model, plan))
        return false;
    CMSProjectObject tasks(plan.Project().GetTasks(), plan.Version());
    // Without a task collection the object wraps null, so the one test below covers both a missing
    // collection and a missing task.
    CMSProjectObject task(tasks.IsAttached() ? tasks.InvokeItem(static_cast<int>(key.Value())) : nullptr,
                          plan.Version());
    if (!task.IsAttached())
        return false;
    ReadTaskFields(model, *record, task, ReadableFields(fields, plan.Version()));
    return true;
}
