#pragma once

#include "model/project/PlanVersion.h"
#include "model/project/TaskKey.h"
#include "platform/automation/Dispatch.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class CImportSource;
class CMSProjectApp;
class CMSProjectObject;
class CProjectData;
class CTaskFieldValues;

// Reading a Microsoft Project plan into a project model. Task data travels
// as one text export through a temporary table, read like a text import:
// one automation call per task and field would make large plans slow.

// The name of the temporary table a fetch defines in the plan and removes
// again on every path.
QString FetchTableName();

// Connects to Microsoft Project (the version chosen when versionName is
// empty) and, with a plan path, opens that plan (saveMode: creates a new
// plan and saves it under the path instead). Unless keepProject, project is
// attached to the active plan afterwards. False after telling the user why,
// or silently when the user cancelled the version choice.
bool OpenProjectInApplication(const std::optional<QString>& planPath, QString versionName,
                              CMSProjectApp& application, CMSProjectApp& project, int language, bool saveMode,
                              bool keepProject);

// A plan file replaced on disk while a running Microsoft Project still holds
// it as it was: that copy would answer every read. A copy without changes
// is closed so that the next read opens the file as it is now; a copy with
// unsaved changes is closed only when the user lets the changes go. True
// when no copy stands in the way any more.
bool ClosePlanCopyOlderThanItsFile(const QString& linkPath, const QString& versionName);

// The plan active in the running Microsoft Project: its path split into
// plan path and project name, the version that answered (replacing
// inOutVersionName) and whether the plan holds a current date. False when
// none runs or it has no active plan.
bool FindActivePlan(QString& outPath, QString& inOutVersionName, QString& outSubName, bool& outHasDate);

// Builds the model from a plan: the plan of planPath (a link path), or the
// active plan without one; selectionOnly reads only the tasks selected in
// Microsoft Project and the summaries above them. False, with the model
// unchanged, when Microsoft Project or the plan cannot be reached; false,
// after saying so, with the model reset and unlinked, when the plan's tasks
// could not be read. A plan without a current date is read once and the
// model ends detached.
// With application, the Microsoft Project that served the fetch comes back
// in it, for a caller that keeps it running while the chart links to it.
bool OpenFromProject(CProjectData& model, const std::optional<QString>& planPath, const QString& versionName,
                     bool selectionOnly, DispatchPtr* application = nullptr);

// The table fetch: the plan's tasks (or its selected ones) exported through
// the temporary table into a scratch file and added to the model, which
// holds only its top task. The table, the scratch file, the view, the
// switches and the status text are put back on every path. False when no
// task could be read (the table or the export failed).
// What became of a fetch that the link's missing set-up stopped: the user
// had the plan read once without it, or declined that too.
enum class SetUpMissing { No, ReadOnce, Declined };

// A fetch given withoutSetUp offers, when the user declines the set-up, to
// read the plan once without it (and says which was chosen there); one
// without says that the set-up is missing.
bool FetchTasksThroughTable(CProjectData& model, CMSProjectApp& application, CMSProjectApp& project,
                            bool selectionOnly, SetUpMissing* withoutSetUp = nullptr);

// The temporary table's round trip: the table defined with columns (from
// start on; Microsoft Project 2000 and later begin with their base table,
// and may drop columns they cannot exchange), the plan's view filtered to
// the chart's own rows when it inserts projects, the whole-export setting
// switched on; read then exports into the scratch file and reads it. The
// table, view, setting and status text are put back on every path. False
// when the table could not be set up or read answered false.
using FetchTableReader = std::function<bool(const QString& scratchPath, bool selectedRows)>;
bool RunFetchTable(CMSProjectApp& application, CMSProjectApp& project, std::vector<int>& columns, int start,
                   bool insertedProjects, bool selectionOnly, const FetchTableReader& read,
                   SetUpMissing* withoutSetUp = nullptr);

// The fixed fields every fetch reads, in column order, before the model's
// fields in use.
const std::vector<int>& FixedFetchFields();

// The progress bar over count items fetched one by one, in tenths
// (twentieths above 1000 items), under "Fetching task data"; cleared when
// it goes.
class CFetchProgress
{
public:
    explicit CFetchProgress(int count);
    ~CFetchProgress();
    CFetchProgress(const CFetchProgress&) = delete;
    CFetchProgress& operator=(const CFetchProgress&) = delete;
    // The bar moves to the next mark once position (1-based) reaches it.
    void Reached(int position);

private:
    int m_step;
    int m_next;
};

// Copies one plan task into a record: the outline and link fields, and
// with full the name, flags, duration, code, resources and the fields in
// use.
void ReadTaskFromProject(CProjectData& model, CTaskFieldValues* record, CMSProjectObject& task, bool full);
// The number of outline children of a plan's summary task; 0 for any
// other task.
int PlanChildCount(CMSProjectObject& task);
// Copies the listed fields of a plan task by their kinds.
void ReadTaskFields(CProjectData& model, CTaskFieldValues& record, CMSProjectObject& task,
                    const std::vector<int>& fields);

// Builds the dependency links and subprojects from the link texts and
// "Subproject" fields of a fetch (the plan's lists use commas).
void RebuildLinksFromFetch(CProjectData& model, PlanVersion version);

// The task key of the scratch file's current record (its "Unique ID");
// false for an empty line or one without a valid key.
bool ScratchRecordKey(const CImportSource& source, CTaskKey& key);
// Finishes a fetch whose chart is not to stay linked: the plan's calendar
// (over the project's span, with every exception it lists) and the
// working-time settings it implies, every task of the plan; then the link
// path and the link texts go and the chart schedules itself. Keys of two or
// more projects become the rows' numbers; new tasks take keys after the
// largest.
void FetchCalendarInfo(CProjectData& model, CMSProjectApp& application, CMSProjectApp& project);
