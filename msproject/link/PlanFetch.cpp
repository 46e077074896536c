/*
 * Reads a Microsoft Project plan into a chart. OpenFromProject leads: it connects, empties the
 * model, reads project data and resources, fetches the tasks, rebuilds the links and then leaves
 * the chart linked or detaches it through FetchCalendarInfo. Tasks travel in a text file:
 * RunFetchTable defines a temporary table in the plan and cleans up after the reader it is given,
 * which exports through that table and parses the file. Table and parser share one column list,
 * whose order must match. FetchTasks and ReadTaskFromProject read task objects one at a time
 * instead.
 */
#include "msproject/link/PlanFetch.h"

#include "model/exchange/TaskTextImport.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/format/DateTimeFormat.h"
#include "model/project/LinkPath.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectLocale.h"
#include "msproject/fields/MemberIds.h"
#include "msproject/link/CalendarTransfer.h"
#include "msproject/link/ChartRefresh.h"
#include "msproject/link/LinkEnds.h"
#include "msproject/link/LinkedPlan.h"
#include "msproject/link/MSProjectApp.h"
#include "msproject/link/MSProjectObject.h"
#include "msproject/link/ProjectFields.h"
#include "msproject/link/Refetch.h"
#include "platform/PathFile.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopedValueRollback>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>

namespace {

const char* const kBaseTableName = "Quorvane Base Table2";
const char* const kFetchViewName = "Quorvane Update View";
const char* const kScratchFileName = "Quorvane.txt";

// The first columns of a fetch from Microsoft Project 2000 on come from the
// base table the link's set-up installs, always in this order.
constexpr int kBaseTableColumns[] = {FieldId::Id,           FieldId::UniqueId,    FieldId::CostRateTable,
                                     FieldId::Predecessors, FieldId::RegularWork, FieldId::ResourceNames};

void ClearStatus()
{
    UiServices().SetStatusText(QString());
}

// The file Microsoft Project writes the tasks into: "Quorvane.txt" in a
// folder of this fetch's own in the temporary folder, so that two fetches
// (of two programs, or two users) never meet in one file, and no file that
// someone else placed under that name is read or removed.
class CScratchFile
{
public:
    // QTemporaryDir creates the folder at once and replaces the XXXXXX with characters that make
    // its name unique; when that fails, IsValid is false and Path must not be used.
    CScratchFile() : m_folder(QDir(QDir::tempPath()).filePath(QStringLiteral("tessival-fetch-XXXXXX"))) {}
    bool IsValid() const { return m_folder.isValid(); }
    QString Path() const { return m_folder.filePath(QLatin1String(kScratchFileName)); }

private:
    QTemporaryDir m_folder; // removed with what it holds
};

QString PlanNameOf(CMSProjectApp& project)
{
    return project.GetTextMember(ProjectMember::Name, true);
}

QString PlanFullNameOf(CMSProjectApp& project)
{
    return project.GetTextMember(project.Pick(ProjectMember::FullName), true);
}

// The fields of a table fetch in column order, and the position where the
// table's own definition starts (after the base table's columns).
std::vector<int> FetchColumns(const CProjectData& model, PlanVersion version, int& start)
{
    std::vector<int> fields = FixedFetchFields();
    fields.insert(fields.end(), model.PlanLink().fieldsInUse.begin(), model.PlanLink().fieldsInUse.end());
    start = 0;
    if (version >= PlanVersion::Project2000) {
        // The base table's six fields are taken out wherever they stand and put in front, so that
        // none of them appears twice and start becomes 6. Versions before 2000 have no base table:
        // their list stays as built and start stays 0.
        std::erase_if(fields, [](int field) {
            return std::find(std::begin(kBaseTableColumns), std::end(kBaseTableColumns), field) !=
                   std::end(kBaseTableColumns);
        });
        fields.insert(fields.begin(), std::begin(kBaseTableColumns), std::end(kBaseTableColumns));
        start = static_cast<int>(std::size(kBaseTableColumns));
    }
    return fields;
}

// Reads every record of the open scratch file into a new task; with
// wanted, only the records whose keys it holds.
void AddTasksFromScratchFile(CProjectData& model, CTaskTextImport& lines, const QSet<CTaskKey>* wanted)
{
    CImportSource& source = lines.Source();
    for (bool more = source.MoveToFirstRecord(); more; more = source.MoveToNextRecord()) {
        CTaskKey key;
        if (!ScratchRecordKey(source, key))
            continue;
        // A task the model already holds is left as it is, so a second export into the same model
        // adds only what is missing. CompleteOutlineFromProject relies on this. Of two records
        // with one key, the first counts.
        if (model.FindTaskByUID(key) != nullptr || (wanted != nullptr && !wanted->contains(key)))
            continue;
        std::unique_ptr<CTaskFieldValues> record = lines.LoadTask(key);
        record->SetSourcePosition(static_cast<int>(source.LinePosition()));
        model.AddTaskFromLine(std::move(record), 0);
    }
}

// Exports the plan's rows through the temporary table into the scratch
// file and reads them; false when Microsoft Project wrote nothing.
bool ExportAndRead(CProjectData& model, CMSProjectApp& application, const QString& scratch,
                   const std::vector<int>& columns, bool selectedRows, const QSet<CTaskKey>* wanted)
{
    // The path is used again by later exports of the same fetch. Without this, a failed export
    // could leave the rows of the one before to be read as its result.
    QFile::remove(scratch);
    bool read = false;
    if (application.ExportThroughTable(scratch, FetchTableName(), selectedRows, true)) {
        CTaskTextImport lines(model);
        CImportSource& source = lines.Source();
        source.SetFormat(CImportSource::NoHeader, QLatin1Char('\t'), QLatin1Char('"'));
        // The file has no header line, so this list alone says which field a cell belongs to; it
        // must be in the order of the table's columns.
        source.SetColumns(columns);
        if (source.Open(scratch)) {
            UiServices().SetStatusText(QStringLiteral("Processing task data"));
            AddTasksFromScratchFile(model, lines, wanted);
            // The plan's resource names are listed with commas.
            const QChar separator = model.GetListSeparator();
            // The separator is a setting of the chart itself, so it is changed for the import
            // alone and put back right after.
            model.SetListSeparator(QLatin1Char(','));
            lines.ImportResourceAssignments();
            model.SetListSeparator(separator);
            // The positions refer to lines of the scratch file, which is closed and deleted below.
            // They are reset only after the assignments have been imported.
            for (int i = 0; i < model.GetTaskCount(); ++i)
                model.SetSourcePosition(i, -1);
            model.OutlineEdited();
            model.SetCurrentRow(0);
            source.Close();
            read = true;
        }
    }
    QFile::remove(scratch);
    return read;
}

// The summary tasks above the selected tasks that the selection left out:
// the whole plan is exported once more and only those rows are read.
void CompleteOutlineFromProject(CProjectData& model, CMSProjectApp& application, const QString& scratch,
                                const std::vector<int>& columns)
{
    QFile::remove(scratch);
    if (!application.ExportThroughTable(scratch, FetchTableName(), false, true)) {
        QFile::remove(scratch);
        return;
    }
    // A bare source is enough for this pass, which only collects keys and adds nothing to the
    // model. The rows found wanting are then read by ExportAndRead, which exports the plan again.
    CImportSource source;
    source.SetFormat(CImportSource::NoHeader, QLatin1Char('\t'), QLatin1Char('"'));
    source.SetColumns(columns);
    QSet<CTaskKey> wanted;
    if (source.Open(scratch)) {
        // A stack of the rows above the current one, by level.
        std::vector<std::pair<int, CTaskKey>> above;
        for (bool more = source.MoveToFirstRecord(); more; more = source.MoveToNextRecord()) {
            if (source.Line().isEmpty())
                continue;
            const CTaskKey key(source.FieldText(FieldId::UniqueId).trimmed().toUInt());
            const int level = source.FieldText(FieldId::OutlineLevel).trimmed().toInt();
            // What remains are the row's ancestors. For rows of levels 1, 2, 3 and 2, the last one
            // removes the entries of levels 3 and 2 and leaves level 1 as its only summary.
            while (!above.empty() && above.back().first >= level)
                above.pop_back();
            // Only summaries above a task the chart holds are wanted. The same summary is met once
            // for each such task below it; the set keeps it once.
            if (model.FindTaskByUID(key) != nullptr) {
                for (const auto& [aboveLevel, aboveKey] : above) {
                    if (model.FindTaskByUID(aboveKey) == nullptr)
                        wanted.insert(aboveKey);
                }
            }
            above.emplace_back(level, key);
        }
        source.Close();
    }
    QFile::remove(scratch);
    // Runs after the scan has closed and deleted the file, since this export writes to the same
    // path.
    if (!wanted.isEmpty())
        ExportAndRead(model, application, scratch, columns, false, &wanted);
}

// Every task but the project's own row.
void RemoveFetchedTasks(CProjectData& model)
{
    // The keys are gathered while the rows still stand: RemoveTasksAt takes them away, and
    // RemoveTasksByUID needs the keys afterwards.
    std::vector<CTaskKey> keys;
    for (int i = 1; i < model.GetTaskCount(); ++i)
        keys.push_back(model.GetTaskUID(i));
    model.RemoveTasksAt(1, model.GetTaskCount() - 1);
    model.RemoveTasksByUID(keys);
}

} // namespace

QString FetchTableName()
{
    return QStringLiteral("QuorvaneTemp");
}

const std::vector<int>& FixedFetchFields()
{
    // Built on the first call and shared from then on. RebuildLinksFromFetch passes the same list
    // when it reads the link fields, so a field dropped here is missing there as well.
    static const std::vector<int> fields = [] {
        std::vector<int> list = {FieldId::UniqueId,
                                 FieldId::Id,
                                 FieldId::OutlineLevel,
                                 FieldId::Summary,
                                 FieldId::UniqueIdPredecessors,
                                 FieldId::UniqueIdSuccessors,
                                 FieldId::ExternalTask,
                                 FieldId::Project,
                                 FieldId::Subproject,
                                 FieldId::Name,
                                 FieldId::OutlineNumber,
                                 FieldId::Vok,
                                 FieldId::Critical,
                                 FieldId::Milestone,
                                 FieldId::Duration};
        // Two loops, so that nothing depends on Flag11 following directly after Flag10 in the
        // field numbers.
        for (int flag = FieldId::Flag1; flag <= FieldId::Flag10; ++flag)
            list.push_back(flag);
        for (int flag = FieldId::Flag11; flag <= FieldId::Flag20; ++flag)
            list.push_back(flag);
        list.insert(list.end(), {FieldId::PercentComplete, FieldId::ResourceNames, FieldId::HyperlinkHref});
        return list;
    }();
    return fields;
}

bool OpenProjectInApplication(const std::optional<QString>& planPath, QString versionName,
                              CMSProjectApp& application, CMSProjectApp& project, int language, bool saveMode,
                              bool keepProject)
{
    // Without a version name an installed version is chosen. The message appears only when none is
    // installed; if no version was chosen for another reason, the call ends without a word.
    if (versionName.isEmpty()) {
        const SVersionChoice choice = ChooseMSProjectVersion(false);
        if (choice.failure == SVersionChoice::Failure::NoneInstalled)
            UiServices().MessageBox(LoadResourceString(StringId::MSProjectNotInstalled), MB::OK);
        if (!choice.Chosen())
            return false;
        versionName = GetMSProjectVersionName(choice.version);
    }
    UiServices().SetStatusText(QStringLiteral("Starting ") +
                               GetMSProjectDisplayName(PlanVersionFromString(versionName)));
    if (!application.Connect(versionName)) {
        ClearStatus();
        return false;
    }
    application.SetLanguageId(language);
    bool result = true;
    const QString path = planPath.value_or(QString());
    // Saving starts from a new plan and does not open an existing one; with an empty path the new
    // plan stays unsaved. Outside this mode an empty path opens nothing, and the project that is
    // active at the moment is used.
    if (saveMode) {
        result = application.NewPlan(false);
        if (result && !path.isEmpty())
            result = application.SavePlanShowingStatus(path, GetFileTitleFromPath(path));
    } else if (!path.isEmpty()) {
        UiServices().SetStatusText(
            QStringLiteral("Microsoft Project is Opening '%1'").arg(GetFileTitleFromPath(path)));
        QString file = path, name;
        SplitLinkPath(file, name);
        // Projects that are already open are searched only for a path that is not a project file
        // name. The name part is looked for first, the whole path when there is none. A file goes
        // straight to OpenPlan.
        const bool found = !IsProjectFileName(path, QString()) &&
                           application.FindOpenProject(name.isEmpty() ? path : name, true);
        QString error;
        if (!found && !application.OpenPlan(file, false, true, false, &error)) {
            result = false;
            int online = 0, state = 0;
            const QString display = GetMSProjectDisplayName(application.Version());
            if (application.Version() >= PlanVersion::Project2002 && IsProjectServerName(path) &&
                application.GetProjectServerState(online, state)) {
                // The application is let go before the message is shown. The display name was
                // taken beforehand, because it needs the application's version.
                application.Release();
                const QString message =
                    state == 0
                        ? display +
                              QStringLiteral(" is currently offline to Project Server.\r\n\r\nTo open "
                                             "project '") +
                              name + QStringLiteral("' you must restart ") + display +
                              QStringLiteral(" online to Project Server.")
                        : display + QStringLiteral(" is unable to open project '") + name +
                              QStringLiteral("'.\r\n\r\nThis project might have been deleted from Project "
                                             "Server, or you may not have access rights.\r\n\r\n") +
                              QStringLiteral("You might need to login as a different user, then retry "
                                             "opening this file.");
                UiServices().MessageBox(message, MB::OK | MB::ICONERROR);
            } else if (!error.isEmpty() && QFile::exists(file)) {
                // A plan file that is there but does not read: say why, so
                // that a damaged file is not mistaken for a missing one.
                UiServices().MessageBox(QStringLiteral("Microsoft Project could not open '%1'.\n\n%2")
                                            .arg(QDir::toNativeSeparators(file), error),
                                        MB::OK | MB::ICONERROR);
            }
        }
    }
    // Cleared before the result is looked at, so that a failed open leaves no status text behind.
    ClearStatus();
    if (!result)
        return false;
    // With keepProject the caller's project driver stays attached to whatever it held; otherwise
    // it now drives the active project, in the application's version.
    if (!keepProject) {
        DispatchPtr active = application.GetActiveProject();
        if (!active || !project.AttachProject(std::move(active), application.Version()))
            return false;
    }
    return true;
}

// The age of the file is not compared here: an open copy is closed whatever its date, so the call
// is for a caller that already knows the file has changed. True means that no copy stands in the
// way of reading the file; false that the user kept the changes or the copy could not be closed.
bool ClosePlanCopyOlderThanItsFile(const QString& linkPath, const QString& versionName)
{
    QString file = linkPath, name;
    SplitLinkPath(file, name);
    // A link without a file, or one to a project server, has no file that a copy could be older
    // than.
    if (file.isEmpty() || IsProjectServerName(linkPath))
        return true;
    // Only a Microsoft Project that runs already can hold a copy.
    const PlanVersion named = PlanVersionFromString(versionName);
    for (const PlanVersion version : kKnownPlanVersions) {
        // A known version name limits the search to that version; without one, the known versions
        // are tried in turn. The first one that has the file open decides the result, and later
        // ones are not asked.
        if (named > PlanVersion::None && version != named)
            continue;
        CMSProjectApp application;
        if (!application.AttachRunning(GetMSProjectApplicationProgId(version)))
            continue;
        application.ReadVersion();
        if (!application.FindOpenPlanFile(file, true))
            continue;
        CMSProjectApp plan;
        DispatchPtr active = application.GetActiveProject();
        if (!active || !plan.AttachProject(std::move(active), application.Version()))
            return false;
        if (!plan.IsPlanSaved()) {
            const QString question =
                QStringLiteral("Microsoft Project holds changes to the plan '%1' that have not been saved, "
                               "and the plan's file has changed since.\n\nDiscard those changes and read "
                               "the file as it is now?")
                    .arg(QDir::toNativeSeparators(file));
            // No is the default button, so pressing Enter without reading keeps the unsaved
            // changes. Any answer but Yes counts as No.
            if (UiServices().MessageBox(question, MB::YESNO | MB::ICONWARNING | MB::DEFBUTTON2) != ID::YES)
                return false;
        }
        // The driver lets go of the plan object before that same plan is closed.
        plan.Release();
        return application.CloseActivePlan(0, true);
    }
    return true;
}

bool FindActivePlan(QString& outPath, QString& inOutVersionName, QString& outSubName, bool& outHasDate)
{
    PlanVersion version = PlanVersionFromString(inOutVersionName);
    if (version <= PlanVersion::None) {
        const SVersionChoice choice = ChooseMSProjectVersion(true);
        if (!choice.Chosen())
            return false;
        version = choice.version;
        // The choice may name Project2003 while Project2003b is installed, and the latter is then
        // preferred. A version the caller named is not replaced.
        if (version == PlanVersion::Project2003 && IsVersionInstalled(PlanVersion::Project2003b))
            version = PlanVersion::Project2003b;
    }
    CMSProjectApp application;
    CMSProjectApp project;
    // No path is passed, so nothing is opened and project is attached to the plan that is active.
    if (!OpenProjectInApplication(std::nullopt, GetMSProjectVersionName(version), application, project, 0,
                                  false, false))
        return false;
    // The caller's variables are written only from here on; a failure above leaves them as they
    // were. The version handed back is that of the application reached, which need not be the one
    // asked for.
    inOutVersionName = GetMSProjectVersionName(application.Version());
    outPath = PlanFullNameOf(project);
    // Splits in place: outPath keeps the file and outSubName receives the name part.
    SplitLinkPath(outPath, outSubName);
    outHasDate = project.HasValidCurrentDate();
    return true;
}

namespace {

// While a plan the user had read without the set-up is completed (its
// whole outline and calendar): its further tables go without the set-up's
// base table, unasked.
bool g_readingWithoutSetUp = false;

// The link's set-up declined: a plan being opened can still be read once,
// through a table of its own columns, into a chart that is not linked to it.
bool DefineTableWithoutSetUp(CMSProjectApp& application, const QString& table, std::vector<int>& columns,
                             const QString& planName, SetUpMissing* withoutSetUp)
{
    const QString plan = QFileInfo(planName).fileName();
    // Without the pointer the caller has no way to learn that the chart must not be linked, so
    // reading once is not offered and the user is only told what to do.
    if (!withoutSetUp) {
        UiServices().MessageBox(
            QStringLiteral("The tasks of '%1' could not be read: Microsoft Project is not set "
                           "up for Tessival. Choose Tools > Microsoft Project > Setup, "
                           "then try again.")
                .arg(plan),
            MB::OK | MB::ICONWARNING);
        return false;
    }
    const QString question =
        QStringLiteral(
            "Without the set-up, '%1' can be read once into a chart of its own, which is not linked to "
            "the plan: changes to either do not reach the other.\n\nRead the plan now?")
            .arg(plan);
    if (UiServices().MessageBox(question, MB::YESNO | MB::ICONQUESTION) != ID::YES) {
        *withoutSetUp = SetUpMissing::Declined;
        // Declined is recorded first, so that OpenFromProject can explain the failure by the
        // missing set-up and not by a read error.
        return false;
    }
    *withoutSetUp = SetUpMissing::ReadOnce;
    // With no base table and start 0, every column is defined in the table itself, including the
    // six the base table would have brought. Their order does not change, so the parser's list
    // still fits.
    return application.DefineExchangeTable(table, columns, QString(), 0);
}

} // namespace

bool RunFetchTable(CMSProjectApp& application, CMSProjectApp& project, std::vector<int>& columns, int start,
                   bool insertedProjects, bool selectionOnly, const FetchTableReader& read,
                   SetUpMissing* withoutSetUp)
{
    const PlanVersion version = application.Version();
    const QString planName = PlanFullNameOf(project);
    const QString table = FetchTableName();
    // Clears away a table left under this name, so that the definition does not meet an old one.
    application.DeletePlanItem(planName, OrganizerItem::Table, table);
    const bool withBase = version >= PlanVersion::Project2000 && !g_readingWithoutSetUp;
    if (!application.DefineExchangeTable(table, columns, withBase ? QLatin1String(kBaseTableName) : QString(),
                                         withBase ? start : 0)) {
        // Whatever the failed attempt left is removed before the fallback defines the same name
        // again. The fallback is tried only when the set-up is what is missing; another kind of
        // failure ends the fetch without a question.
        application.DeletePlanItem(planName, OrganizerItem::Table, table);
        if (!application.NeedsSetUp() ||
            !DefineTableWithoutSetUp(application, table, columns, planName, withoutSetUp)) {
            application.DeletePlanItem(planName, OrganizerItem::Table, table);
            ClearStatus();
            return false;
        }
    }
    UiServices().SetStatusText(QStringLiteral("Fetching task data"));
    bool filtered = false;
    // Inserted projects need the link's own view and filter for a fetch of the whole plan. The
    // reader is then told to export the selected rows, as it is for a real selection.
    if (!selectionOnly && insertedProjects) {
        if (!application.ApplyUpdateView(QLatin1String(kFetchViewName))) {
            application.DeletePlanItem(planName, OrganizerItem::Table, table);
            ClearStatus();
            return false;
        }
        application.ApplyFieldFilter(true);
        filtered = true;
    }
    // Switched on only when it was off, and remembered only when the change succeeded, so that the
    // setting is put back just where this fetch altered it.
    bool switchedOn = false;
    if (!selectionOnly && !project.GetBoolMember(ProjectMember::WholePlanExport, true))
        switchedOn = project.PutBoolMember(ProjectMember::WholePlanExport, true, true);

    // The folder lives until the function returns, which covers all exports the reader makes.
    const CScratchFile scratch;
    // There is no early return after this line: filter, setting, table and status text are put
    // right whether or not the reading succeeded.
    const bool wasRead = scratch.IsValid() && read(scratch.Path(), selectionOnly || filtered);

    if (filtered) {
        CMSProjectObject taskWork(application.GetObjectMember(AppMember::TaskWork, true), version);
        CVariant ignored;
        if (taskWork.IsAttached())
            CallMethod(taskWork.Object(), TaskWorkMember::Begin, ignored);
    }
    if (switchedOn)
        project.PutBoolMember(ProjectMember::WholePlanExport, false, true);
    application.DeletePlanItem(planName, OrganizerItem::Table, table);
    ClearStatus();
    return wasRead;
}

bool FetchTasksThroughTable(CProjectData& model, CMSProjectApp& application, CMSProjectApp& project,
                            bool selectionOnly, SetUpMissing* withoutSetUp)
{
    if (selectionOnly) {
        const QString view = project.GetTextMember(ProjectMember::CurrentView, true);
        if (view == QLatin1String("Task Usage") || view == QLatin1String("Resource Usage"))
            selectionOnly = false; // these views select no tasks
    }
    UiServices().SetStatusText(QStringLiteral("Preparing to fetch task data"));
    const PlanVersion version = application.Version();
    int start = 0;
    // The lambda below holds this list by reference. RunFetchTable gets it as a changeable
    // argument while the table is defined, so the parser works with the list as it stands
    // afterwards.
    std::vector<int> columns = FetchColumns(model, version, start);
    // From 2000 on the plan itself is asked; for older versions the answer comes from the
    // subprojects the model knows of.
    const bool inserted =
        version >= PlanVersion::Project2000 ? project.HasSubprojects() : model.GetSubprojectCount() > 1;
    const auto readTasks = [&](const QString& scratch, bool selectedRows) {
        bool read = ExportAndRead(model, application, scratch, columns, selectedRows, nullptr);
        // GetTaskCount includes the project's own row: 2 means that row and a single task.
        if (read && selectionOnly && model.GetTaskCount() <= 2) {
            // One selected row or none tells nothing of what was meant: the
            // whole plan is read instead.
            RemoveFetchedTasks(model);
            read = ExportAndRead(model, application, scratch, columns, false, nullptr);
        } else if (read && selectionOnly) {
            // Only for a real selection of several rows; a whole plan already holds its summaries.
            CompleteOutlineFromProject(model, application, scratch, columns);
        }
        return read;
    };
    return RunFetchTable(application, project, columns, start, inserted, selectionOnly, readTasks,
                         withoutSetUp);
}

bool OpenFromProject(CProjectData& model, const std::optional<QString>& planPath, const QString& versionName,
                     bool selectionOnly, DispatchPtr* running)
{
    const CWaitCursor wait;
    UiServices().SetStatusText(QStringLiteral("Connecting to Microsoft Project"));
    CMSProjectApp application;
    CMSProjectApp project;
    // Done before the model is touched, so that a chart whose plan cannot be reached keeps its
    // content.
    if (!OpenProjectInApplication(planPath, versionName, application, project, model.GetLanguage(), false,
                                  false)) {
        ClearStatus();
        return false;
    }
    // A chart that showed part of the plan keeps showing the same tasks.
    const bool keepShown = !model.PlanLink().wholePlan && !selectionOnly;
    QSet<CTaskKey> shown;
    // Must be gathered before model.Reset() below. Row 0, the project's own, is left out: it is
    // not hidden in either pass.
    if (keepShown) {
        for (int i = model.GetTaskCount() - 1; i >= 1; --i) {
            if (!model.HiddenKeys().Contains(model.GetTaskUID(i)))
                shown.insert(model.GetTaskUID(i));
        }
    }
    QString path = planPath.value_or(QString());
    // With no path given, the plan that is active becomes the link. If it cannot be found, the
    // link path stays empty.
    if (!planPath) {
        QString plan, name, version = versionName;
        bool hasDate = false;
        path = FindActivePlan(plan, version, name, hasDate) ? MakeLinkPath(plan, name) : QString();
    }
    model.Reset();
    model.SetLinkPath(path);
    model.SetLinkedPlanPath(path);
    model.SetLinkVersionName(GetMSProjectVersionName(application.Version()));

    UiServices().SetStatusText(QStringLiteral("Fetching project data"));
    const int language = application.DetermineLanguage();
    // A result of 0 gives no language to go by, and the model keeps its own.
    if (language != 0 && language != model.GetLanguage())
        model.SetPlanLanguage(language);
    ReadApplicationInfo(application, model);
    ReadFieldTitles(application, model);
    ReadProjectFields(project, model);
    model.PlanLink().planName = PlanNameOf(project);

    UiServices().SetStatusText(QStringLiteral("Fetching resource data"));
    CMSProjectObject resources(project.GetResources(), application.Version());
    if (resources.IsAttached())
        ReadResources(resources, model.Resources());

    // For a selection this is a first assumption, corrected after the fetch by comparing the
    // numbers of tasks.
    model.PlanLink().wholePlan = !selectionOnly;
    model.PlanLink().planTaskCount = 0;
    bool fetched = false;
    SetUpMissing withoutSetUp = SetUpMissing::No;
    if (selectionOnly) {
        int level = 0;
        const int anchor = application.GetSelectedTask(level);
        fetched = FetchTasksThroughTable(model, application, project, true, &withoutSetUp);
        if (anchor > 0)
            model.StoredViewState().SetAnchorKey(CTaskKey(static_cast<std::uint32_t>(anchor)));
        UiServices().SetStatusText(QStringLiteral("Processing task data"));
        // One is added for the project's own row, which the model counts too. A plan of 40 tasks
        // gives 41: a chart with 41 rows holds the whole plan although a selection was asked for,
        // as happens when the fetch fell back to all tasks; one with 12 rows is partial and
        // remembers 41.
        const int planCount = project.GetIntMember(ProjectMember::TaskCount, true) + 1;
        if (model.GetTaskCount() >= planCount) {
            model.PlanLink().wholePlan = true;
        } else {
            model.PlanLink().wholePlan = false;
            model.PlanLink().planTaskCount = planCount;
        }
    } else {
        fetched = FetchTasksThroughTable(model, application, project, false, &withoutSetUp);
        UiServices().SetStatusText(QStringLiteral("Processing task data"));
        if (keepShown) {
            // A task that was added to the plan since the last fetch is not in shown either, and
            // so comes in hidden.
            for (int i = model.GetTaskCount() - 1; i >= 1; --i) {
                if (!shown.contains(model.GetTaskUID(i)))
                    model.HiddenKeys().AppendUnique(model.GetTaskUID(i));
            }
        }
    }
    if (!fetched) {
        // A chart that holds none or only some of the plan's tasks must not
        // pass for the plan: it is left unlinked and the open fails.
        const QString plan = model.GetLinkPath();
        // The path was copied to plan first, because the message below still names it.
        model.SetLinkPath(QString());
        model.SetLinkedPlanPath(QString());
        ClearStatus();
        const QString text =
            withoutSetUp == SetUpMissing::Declined
                ? QStringLiteral(
                      "'%1' was not read: Microsoft Project is not set up for Tessival. Choose Tools > "
                      "Microsoft Project > Setup to link charts to plans.")
                      .arg(QFileInfo(plan).fileName())
                : QStringLiteral("The tasks of '%1' could not be read from Microsoft Project.").arg(plan);
        UiServices().MessageBox(text, MB::OK | MB::ICONERROR);
        return false;
    }
    // The links stay unbuilt only for a selection from a plan for which the model lists
    // subprojects.
    if (!selectionOnly || model.GetSubprojectCount() == 0)
        RebuildLinksFromFetch(model, application.Version());
    model.RecalculateRollups();
    // Linked, the chart is saved with its plan and version, not its tasks.
    model.SetLinkActive(true);
    // Handed out only after a successful fetch; on failure the caller's pointer is not written.
    if (running != nullptr)
        *running = application.ObjectPtr();
    // A plan never saved (its full name is its name) has no file to link
    // to: the chart is built from it and stands on its own, as does one
    // whose plan holds no current date.
    const bool neverSaved = model.GetLinkPath() == model.PlanLink().planName;
    if (neverSaved || withoutSetUp == SetUpMissing::ReadOnce || !project.HasValidCurrentDate()) {
        // FetchCalendarInfo fetches again, and RunFetchTable reads this flag to leave out the base
        // table without asking a second time. The rollback restores the old value on leaving the
        // block, even through an exception.
        const QScopedValueRollback withoutBase(g_readingWithoutSetUp, withoutSetUp == SetUpMissing::ReadOnce);
        FetchCalendarInfo(model, application, project);
    } else {
        model.SetLinkActive(true); // the plan is open: edits and saves reach it
    }
    ClearStatus();
    return true;
}

void ReadTaskFields(CProjectData& model, CTaskFieldValues& record, CMSProjectObject& task,
                    const std::vector<int>& fields)
{
    const CProjectLocale& catalogue = GetFieldTable();
    const CScheduleSettings& settings = model.Settings();
    // Durations and work arrive as text and are parsed with the model's import format and its
    // default unit for that kind. Kinds without a case, such as FieldKind::Resource, are passed
    // over and the record keeps what it had.
    for (const int field : fields) {
        switch (catalogue.GetFieldType(field)) {
        case FieldKind::Text:
            record.SetText(field, task.GetFieldText(field));
            break;
        case FieldKind::Flag:
            record.SetFlag(field, task.GetFieldFlag(field));
            break;
        case FieldKind::Date:
            record.SetDate(field, task.GetFieldDate(field));
            break;
        case FieldKind::Duration:
            record.SetDuration(field, static_cast<std::uint32_t>(model.ImportNumberFormat().ParseDurationText(
                                          task.GetFieldText(field), settings.DefaultDurationUnit())));
            break;
        case FieldKind::Cost:
            record.SetCost(field, task.GetFieldCurrency(field));
            break;
        case FieldKind::Integer:
            record.SetInt(field, task.GetFieldInt(field));
            break;
        case FieldKind::Number:
            record.SetNumber(field, task.GetFieldNumber(field));
            break;
        case FieldKind::List:
            record.SetListValue(field, task.GetFieldInt(field));
            break;
        case FieldKind::Percent:
            record.SetPercent(field, task.GetFieldInt(field));
            break;
        case FieldKind::Work:
            record.SetWork(field, static_cast<std::uint32_t>(model.ImportNumberFormat().ParseDurationText(
                                      task.GetFieldText(field), settings.DefaultWorkUnit())));
            break;
        default:
            break;
        }
    }
}

int PlanChildCount(CMSProjectObject& task)
{
    // The summary flag is asked first, which spares tasks without children the request for a
    // collection. A collection that cannot be reached counts as no children.
    if (!task.GetFieldFlag(FieldId::Summary))
        return 0;
    CMSProjectObject children(task.GetOutlineChildren(), task.Version());
    return children.IsAttached() ? children.Count() : 0;
}

// Without full, only the summary flag, the links and the project texts are read, enough to place a
// new task in its plan. FetchTasks uses that for tasks it merely marks and comes back with full
// for the rest.
void ReadTaskFromProject(CProjectData& model, CTaskFieldValues* record, CMSProjectObject& task, bool full)
{
    if (record == nullptr)
        return;
    record->SetFlag(FieldId::Summary, task.GetFieldFlag(FieldId::Summary));
    record->SetPredecessorText(task.GetUniqueIdPredecessors());
    record->SetSuccessorText(task.GetUniqueIdSuccessors());
    record->SetFlag(FieldId::ExternalTask, task.IsExternalTask());
    record->SetText(FieldId::Project, task.GetFieldText(FieldId::Project));
    record->SetText(FieldId::Subproject, task.GetFieldText(FieldId::Subproject));
    if (!full)
        return;
    const QString outlineNumber = task.GetFieldText(FieldId::OutlineNumber);
    record->SetText(FieldId::Name, task.GetFieldText(FieldId::Name));
    record->SetFlag(FieldId::Critical, task.GetFieldFlag(FieldId::Critical));
    record->SetFlag(FieldId::Milestone, task.GetFieldFlag(FieldId::Milestone));
    record->SetSpareNumber(PlanChildCount(task));
    record->SetDuration(FieldId::Duration,
                        static_cast<std::uint32_t>(model.ImportNumberFormat().ParseDurationText(
                            task.GetFieldText(FieldId::Duration), model.Settings().DefaultDurationUnit())));
    record->SetPercent(FieldId::PercentComplete, task.GetFieldInt(FieldId::PercentComplete));
    // A code that only repeats the outline number is not kept.
    const QString code = task.GetFieldText(FieldId::Vok);
    // A task numbered 1.2 whose code is also "1.2" gets an empty code, while a code such as "A-7"
    // is kept.
    record->SetText(FieldId::Vok, code == outlineNumber ? QString() : code);
    const QString names = task.GetFieldText(FieldId::ResourceNames);
    if (!names.isEmpty()) {
        QString stored;
        // Stored only when the names could be parsed; otherwise the record's assignment text is
        // left untouched.
        if (model.Resources().ParseAssignmentText(names, QString(), stored, model.ImportNumberFormat(),
                                                  QLatin1Char(','), true))
            record->SetText(FieldId::TaskResourceInfo, stored);
    }
    ReadTaskFields(model, *record, task, model.PlanLink().fieldsInUse);
}

void RebuildLinksFromFetch(CProjectData& model, PlanVersion version)
{
    // Links and subprojects are dropped first and built anew from the fetched texts, so calling
    // this again does not add them twice.
    model.RemoveAllLinks();
    model.RemoveAllSubprojects();
    const QChar separator = model.GetListSeparator();
    // The plan's lists use commas, as in ExportAndRead; the chart's own separator returns once the
    // texts are parsed.
    model.SetListSeparator(QLatin1Char(','));
    CLinkedPlan plan(version);
    // Every table fetch carries the link, "Project" and "Subproject" texts.
    model.BuildLinksFromFields(FixedFetchFields(), {}, &plan, &model.ImportNumberFormat());
    model.SetListSeparator(separator);
    // A chart that holds part of the plan and shows dependency fields names
    // the other ends of its links from the plan.
    RefetchLinkEnds(model);
}

void FetchCalendarInfo(CProjectData& model, CMSProjectApp& application, CMSProjectApp& project)
{
    UiServices().SetStatusText(QStringLiteral("Fetching Calendar Info"));
    // The plan's calendar with its exceptions, and the working-time
    // settings that follow from it.
    const SPlanSpan span = ReadPlanSpan(project);
    ReadCalendarFromPlan(model.GetCalendar(), project, span);
    model.ApplyWorkingTimeSettings();

    // The chart stands on its own from now on: it takes every task of the
    // plan with everything the version exchanges, not only what a
    // selection or the views asked for. Tasks a selection left out come
    // hidden, so that the chart shows what was selected.
    QSet<CTaskKey> held;
    // For a whole plan held stays empty and nothing is hidden below. For a part it must be filled
    // before the refresh, which brings in the tasks that were left out.
    const bool partial = !model.PlanLink().wholePlan;
    for (int i = 1; partial && i < model.GetTaskCount(); ++i)
        held.insert(model.GetTaskUID(i));
    // Comes before the refresh, which is to bring the fields listed here.
    SetExchangeFieldList(model, application.Version());
    // Tasks are hidden only when the refresh answers 1; with any other result the chart keeps
    // showing what it had.
    if (RefreshLinkedRange(model, true, CProjectData::kAllKeys) == 1 && partial) {
        for (int i = model.GetTaskCount() - 1; i >= 1; --i) {
            if (!held.contains(model.GetTaskUID(i)))
                model.HiddenKeys().AppendUnique(model.GetTaskUID(i));
        }
    }

    // The tasks that work in calendars of their own keep them.
    ReadTaskCalendarsFromPlan(model, project, span);

    // The link is cut only now, after the refresh and the task calendars have taken what they need
    // from the plan.
    model.SetLinkPath(QString());
    model.SetLinkedPlanPath(QString());
    model.SetLinkActive(false);
    // A chart on its own has nothing left to fetch later.
    model.MarkedKeys().Clear();
    for (int i = 0; i < model.GetTaskCount(); ++i) {
        if (CTaskFieldValues* task = model.GetTask(i)) {
            // These are the link texts as the plan gave them, which a chart without a plan no
            // longer needs.
            task->SetPredecessorText(QString());
            task->SetSuccessorText(QString());
        }
    }
    model.SetSettingsChanged(false);
    // Scheduled and rolled up as the chart opened again will be: the
    // summaries' fields that the plan rolled up are now the chart's own.
    model.CalculateSchedule(false);
    model.RecalculateRollups();
    UiServices().SetStatusText(QStringLiteral("Processing task data"));
    if (model.GetSubprojectCount() >= 2) {
        // Keys of several projects become the chart's own: row numbers.
        std::vector<CTaskKey> oldKeys, newKeys;
        // Both lists are filled in one pass, so entry n of one belongs to entry n of the other:
        // the task in row 3 gets key 3 whatever its key was. Row 0 keeps its key.
        for (int i = 1; i < model.GetTaskCount(); ++i) {
            oldKeys.push_back(model.GetTaskUID(i));
            newKeys.push_back(CTaskKey(static_cast<std::uint32_t>(i)));
        }
        model.RemoveAllSubprojects();
        // The row number becomes both unique id and ID. That gives tasks of different projects
        // distinct keys within the chart.
        for (int i = 1; i < model.GetTaskCount(); ++i) {
            model.SetTaskUID(i, CTaskKey(static_cast<std::uint32_t>(i)));
            model.SetTaskID(i, i);
        }
        model.RemapLinkUIDs(newKeys, oldKeys);
        model.TaskCalendars().Remap(oldKeys, newKeys);
        // With 8 rows, the project's own included, the tasks have keys 1 to 7 and the next one
        // made gets 9, above all of them.
        model.SetNextTaskId(static_cast<std::uint32_t>(model.GetTaskCount() + 1));
        // Kept so that old keys can still be matched to new ones later. Moving empties the local
        // lists, so links and calendars must be remapped before this.
        model.PlanLink().detachedOldKeys = std::move(oldKeys);
        model.PlanLink().detachedNewKeys = std::move(newKeys);
    } else {
        // A single project keeps its keys, so the next id follows the largest in use: 7 gives 8,
        // and a chart without tasks gives 1.
        std::uint32_t largest = 0;
        for (int i = 1; i < model.GetTaskCount(); ++i)
            largest = std::max(largest, model.GetTaskUID(i).Value());
        model.SetNextTaskId(largest + 1);
    }
}

// The bar moves in about 10 steps, or 20 above 1000 tasks: 200 tasks give a step of 20, and 2000 a
// step of 100. Fewer than 10 give 0, which Reached takes as no movement at all. The range stops
// one step short of count.
CFetchProgress::CFetchProgress(int count) : m_step(count > 1000 ? count / 20 : count / 10), m_next(m_step)
{
    CUiServices& ui = UiServices();
    ui.ProgressSetRange(0, count - m_step, 1);
    ui.ProgressSetPos(0);
    ui.ProgressSetText(QStringLiteral("Fetching task data"));
}

CFetchProgress::~CFetchProgress()
{
    UiServices().ProgressClear();
}

// Expects rising positions. It advances at most one step a call, so after a gap the bar catches up
// over the following calls, and the positions in between cost no update.
void CFetchProgress::Reached(int position)
{
    if (m_step > 0 && position >= m_next) {
        UiServices().ProgressSetPos(m_next);
        m_next += m_step;
    }
}

// Has two modes. With markNew, tasks the chart lacks are added with little more than their links
// and noted in newTasks and MarkedKeys. Without it, missing tasks are read in full, and those
// noted earlier are completed and taken off both lists. Only the outline children directly below
// this object are visited; the call does not go deeper.
void CMSProjectApp::FetchTasks(CProjectData& model, bool markNew)
{
    CMSProjectObject parent(m_object, m_version);
    CMSProjectObject children(parent.GetOutlineChildren(), m_version);
    if (!children.IsAttached())
        return;
    const int count = children.Count();
    CFetchProgress progress(count);
    std::vector<CTaskKey>& newTasks = model.PlanLink().newTasks;
    // Items of the plan's collections count from 1.
    for (int position = 1; position <= count; ++position) {
        CMSProjectObject task(children.Item(position), m_version);
        if (!task.IsAttached())
            continue;
        progress.Reached(position);
        const CTaskKey key(static_cast<std::uint32_t>(task.GetPropByIndex()));
        // Looked up again for each task, because adding to or erasing from newTasks makes earlier
        // iterators invalid.
        const auto listed = std::find(newTasks.begin(), newTasks.end(), key);
        if (model.FindTaskByUID(key) == nullptr) {
            auto record =
                std::make_unique<CTaskFieldValues>(task.GetTaskId(), key.Value(), task.GetOutlineLevel());
            ReadTaskFromProject(model, record.get(), task, !markNew);
            model.AddTaskFromLine(std::move(record), 0);
            if (markNew) {
                if (listed == newTasks.end())
                    newTasks.push_back(key);
                // Its fields are still to be read: a fetch by key reads it.
                model.MarkedKeys().AppendUnique(key);
            }
        } else if (!markNew && (listed != newTasks.end() || model.MarkedKeys().Contains(key))) {
            // Either list is enough to have the task read again. Tasks in neither were read before
            // and are left alone, as are known tasks when markNew is set.
            ReadTaskFromProject(model, model.FindTaskByUID(key), task, true);
            if (listed != newTasks.end())
                newTasks.erase(listed);
            model.MarkedKeys().RemoveFirst(key);
        }
    }
}

// Decides whether a record of the scratch file is a task. Empty lines and records without a usable
// unique id are skipped by the caller, not treated as errors.
bool ScratchRecordKey(const CImportSource& source, CTaskKey& key)
{
    if (source.Line().isEmpty())
        return false;
    bool valid = false;
    // Read as a 64-bit number, so that an id too large for a key is noticed and refused instead of
    // being cut down to another task's key. Id 0 is accepted.
    const qint64 uid = source.FieldText(FieldId::UniqueId).trimmed().toLongLong(&valid);
    if (!valid || uid < 0 || uid > CTaskKey::kIdMask)
        return false;
    key = CTaskKey(static_cast<std::uint32_t>(uid));
    return true;
}
