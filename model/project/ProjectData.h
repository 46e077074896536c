#pragma once

#include "model/calendar/Calendar.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldTitles.h"
#include "model/fields/TaskKind.h"
#include "model/fields/TaskTextOptions.h"
#include "model/fields/TextFieldList.h"
#include "model/format/CurrencyFormat.h"
#include "model/format/DateTimeFormat.h"
#include "model/format/NumberFormat.h"
#include "model/project/FieldEditResult.h"
#include "model/project/InsertRelation.h"
#include "model/project/KeyList.h"
#include "model/project/LinkKind.h"
#include "model/project/LinkTable.h"
#include "model/project/OutlineNumbers.h"
#include "model/project/PlanLinkState.h"
#include "model/project/PlanVersion.h"
#include "model/project/ProjectSummary.h"
#include "model/project/ResourceTable.h"
#include "model/project/RollupMode.h"
#include "model/project/StoredViewState.h"
#include "model/project/Subproject.h"
#include "model/project/TaskCalendars.h"
#include "model/project/TaskKey.h"
#include "model/project/TaskOutline.h"
#include "model/schedule/ScheduleSettings.h"
#include "model/xml/XmlHandler.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CFieldEditPairs;
class CKeptSchedule;
class CPlanLinkTexts;
class CReadContext;
class CTaskIdIndex;
class CXmlWriter;
class QIODevice;
struct CProjectXmlReadState;

// A snapshot of the display order that an undoable action keeps (keys, never
// record pointers: records come and go while the orders change).
struct STaskOrder
{
    CTaskKey currentKey;
    std::vector<int> sourcePositions;
    std::vector<CTaskKey> keys;
    std::vector<int> ids;
    std::vector<int> levels;
};

// The project of one document: its tasks in insertion and display (outline)
// order, the current task, what the chart file keeps of the views (the
// selection and outline state by task key), the dependency links
// and subprojects, the schedule settings and value formats, the summary
// values and calculations, and the state of its link to a Microsoft Project
// plan.
//
// Views address tasks by display index (row 0 is the project's top task, key
// 0, level 0) or by task key; both lookups answer in constant time. Every
// accessor answers its "none" value for an index outside the rows: a null
// record, key none (never 0, the top task's key), ID and level -1.
//
// The operations are spread over files by concept: ProjectData.cpp
// (settings, formats, summary), ProjectTasks.cpp (orders and outline),
// ProjectNavigation.cpp (the stored current task, values by row), ProjectSelection.cpp,
// ProjectRollups.cpp, ProjectFieldRules.cpp, ProjectSubprojects.cpp,
// ProjectLinks.cpp, ProjectLinkText.cpp, ProjectImport.cpp,
// ProjectFieldText.cpp and ProjectSummaryText.cpp (field texts),
// ProjectTaskText.cpp (tasks as delimited text) and the project element of
// the chart file in ProjectXml*.cpp.
//
// The model reads its own element of the chart file: the document's handler
// meets <proj> and calls Begin, and the model receives every event of the
// element until its end tag, where it schedules the project it read.
class CProjectData : public CXmlHandler
{
public:
    // Reset, the user's formats, the application's default summary
    // calculations and the "Calendar" defaults of new projects.
    CProjectData();
    ~CProjectData() override;
    CProjectData(const CProjectData&) = delete;
    CProjectData& operator=(const CProjectData&) = delete;

    // Back to a new project holding only its top task (ID 0, key 0, level 0,
    // "Summary" set), with the registry's conversion and default times.
    void Reset();

    // --- Tasks by display index -------------------------------------------
    int GetTaskCount() const { return m_outline.Count(); }
    CTaskFieldValues* GetTask(int i) const { return m_outline.At(i); }
    // The record with the key in insertion order (shown or not), or null.
    CTaskFieldValues* FindTaskByUID(CTaskKey key) const { return m_outline.RecordOf(key); }
    int FindTaskIndex(CTaskKey key) const { return m_outline.IndexOf(key); }
    int GetTaskID(int i) const;
    void SetTaskID(int i, int id);
    CTaskKey GetTaskUID(int i) const { return m_outline.Key(i); }
    void SetTaskUID(int i, CTaskKey key);
    int GetOutlineLevel(int i) const { return m_outline.Level(i); }
    void SetOutlineLevel(int i, int level) { m_outline.SetLevel(i, level); }
    int GetSourcePosition(int i) const; // -1 when none
    void SetSourcePosition(int i, int position);
    // Linked: the task's "Summary" flag; else by the outline (row 0 always,
    // the last row never, otherwise when the next row is deeper).
    bool IsSummaryTask(int i) const;
    int FindParentIndex(int i) const { return m_outline.ParentIndex(i); }
    int GetFirstChildIndex(int i) const { return m_outline.FirstChildIndex(i); }
    int NextSiblingIndex(int i) const { return m_outline.NextSiblingIndex(i); }
    // Rows exactly one level deeper within i's subtree.
    int CountChildren(int i) const;
    bool HasDescendantFromOtherProject(int i) const;
    // Counts and keeps the tasks that are not summary tasks or have a link
    // whose other end is in the chart.
    int CountNetworkTasks();
    int GetNetworkTaskCount() const { return m_networkTaskCount; }
    const CTaskOutline& Outline() const { return m_outline; }
    // Level 0 at row 0 and every later level from 1 to one more than the one
    // before. A bad outline adds the notice "Bad outline levels detected" to
    // report when given; the tasks stay as they are.
    bool CheckOutlineLevels(CReadContext* report = nullptr) const;
    // After keys or levels were written into records directly.
    void OutlineEdited() { m_outline.Invalidate(); }

    // --- Creating and removing tasks --------------------------------------
    // A new record appended to both orders; its display index.
    int AddTask(int id, CTaskKey key, int level, int sourcePosition = -1);
    // A new record appended to insertion order and shown at row i.
    int InsertTaskAt(int i, int id, CTaskKey key, int level);
    // Opens count rows at i filled from the rows at from (read after the gap
    // when from is not before i): the same records, or with copy new records
    // copied from them (keys included) appended to insertion order.
    bool InsertTasksAt(int i, int count, int from, bool copy);
    // Display rows only; the records stay until removed by key.
    void RemoveTasksAt(int i, int count);
    // Destroys the record of a key that no row shows any more.
    bool RemoveTaskByUID(CTaskKey key);
    int RemoveTasksByUID(const std::vector<CTaskKey>& keys);
    // Every record, with the per-task key lists (selected, marked, collapsed,
    // hidden); the current task becomes none.
    void RemoveAllTasks();
    STaskOrder SaveTaskOrder() const;
    // Rebuilds the display order from a snapshot: keys whose records are
    // gone are skipped; IDs and levels are set; the snapshot's current key
    // becomes the anchor and the current task; summary values are
    // recalculated.
    void RestoreTaskOrder(const STaskOrder& order);

    // Task keys: one more than the largest task id seen.
    std::uint32_t GetNextTaskId() const { return m_nextTaskId; }
    void SetNextTaskId(std::uint32_t id) { m_nextTaskId = id; }
    // A fresh key in the project of keyBase: the next id, or once the ids
    // are used up (a task holds the largest), an id that no task holds and
    // no link names; none only when every id is taken.
    CTaskKey NewTaskKey(std::uint32_t keyBase);
    // Gives the rows first to first + count - 1 fresh keys, each in its own
    // project (copies keep their key base); the old and new keys come back
    // pairwise, for RemapLinkUIDs, DuplicateLinks and MapSelectionUIDs.
    void RenewTaskKeys(int first, int count, std::vector<CTaskKey>& oldKeys, std::vector<CTaskKey>& newKeys);
    // Every task with one of oldKeys takes the new key at the same place,
    // together with its links and its selection and outline state (the
    // keys may be exchanged among the tasks).
    void ReplaceTaskKeys(const std::vector<CTaskKey>& oldKeys, const std::vector<CTaskKey>& newKeys);

    // --- The current task the chart file stores ------------------------------
    // The task the user was last on, which the chart file keeps and the
    // views show again on opening (-1 for none); a new task becomes it. No
    // edit reads it: every edit names its row or key.
    int GetCurrentRow() const { return m_currentRow; }
    // False, nothing changed, for a row outside the rows.
    bool SetCurrentRow(int row);
    // After deleting the task at row (nothing for -1): the row stays the
    // current one, now the task that took its place; none past the last
    // row.
    void KeepDeletedRowCurrent(int row)
    {
        if (row >= 0)
            m_currentRow = row < GetTaskCount() ? row : -1;
    }
    // Field values of row's task; without one the kind's initial value
    // (durations and work: amount 0 in the default unit).
    int GetPercent(int row, int field) const;
    bool GetFlag(int row, int field) const; // "Summary" (92) answers IsSummaryTask
    int GetDuration(int row, int field) const;
    int GetWork(int row, int field) const;
    COleCurrency GetCost(int row, int field) const;
    COleDateTime GetDate(int row, int field) const;
    double GetNumber(int row, int field) const;
    int GetInt(int row, int field) const;
    int GetListValue(int row, int field) const;
    // The default finish time for finish-type date fields, else the default
    // start time.
    COleDateTime GetDefaultTimeForField(int field) const;

    // --- Stored view state: selection and outline by task key ---------------
    // What the chart file keeps of the views (StoredViewState.h); the
    // members below reach it by row. Chart items and border keys are the
    // views' own and never here.
    CStoredViewState& StoredViewState() { return m_viewState; }
    const CStoredViewState& StoredViewState() const { return m_viewState; }
    void ClearSelection() { m_viewState.ClearSelection(); }
    void SetAnchorTask(int i) { m_viewState.SetAnchorKey(GetTaskUID(i)); }
    void SetFocusTask(int i) { m_viewState.SetFocusKey(GetTaskUID(i)); }
    CTaskKey GetAnchorKey() const { return m_viewState.AnchorKey(); }
    CTaskKey GetFocusKey() const { return m_viewState.FocusKey(); }
    void SetSelection(int anchor, int focus, const std::vector<int>& selected,
                      const std::vector<int>& marked);
    // Keys translated back to rows, dropping those no row has. With prune,
    // summary tasks with a direct child that is not marked leave the marked
    // rows, until none is left.
    void GetSelection(int& anchor, int& focus, std::vector<int>& selected, std::vector<int>& marked,
                      bool prune) const;
    int GetAnchorIndex() const { return FindTaskIndex(m_viewState.AnchorKey()); }
    int GetFocusIndex() const { return FindTaskIndex(m_viewState.FocusKey()); }
    bool IsTaskSelected(int i) const;
    void RemoveFromSelection(CTaskKey key) { m_viewState.RemoveFromSelection(key); }
    void RemoveListFromSelection(const std::vector<CTaskKey>& keys)
    {
        m_viewState.RemoveListFromSelection(keys);
    }
    // For each pair whose old key is in a list, adds the new key to it.
    void MapSelectionUIDs(const std::vector<CTaskKey>& oldKeys, const std::vector<CTaskKey>& newKeys)
    {
        m_viewState.MapSelectionKeys(oldKeys, newKeys);
    }
    const CKeyList& SelectedKeys() const { return m_viewState.Selected(); }
    // Tasks whose field values a linked plan has still to send.
    CKeyList& MarkedKeys() { return m_viewState.Marked(); }
    const CKeyList& MarkedKeys() const { return m_viewState.Marked(); }
    // Outline state kept with the document: folded and hidden tasks.
    CKeyList& CollapsedKeys() { return m_viewState.Collapsed(); }
    const CKeyList& CollapsedKeys() const { return m_viewState.Collapsed(); }
    CKeyList& HiddenKeys() { return m_viewState.Hidden(); }
    const CKeyList& HiddenKeys() const { return m_viewState.Hidden(); }

    // --- Summary calculation per field -------------------------------------
    // Application-wide defaults that new projects copy, as pairs of a field
    // and its mode; pairs whose field or mode lies outside the table are
    // ignored. Setting them answers the defaults they replaced.
    struct SRollupDefaults
    {
        std::vector<int> fields;
        std::vector<RollupMode> modes;
    };
    static SRollupDefaults SetDefaultRollups(const SRollupDefaults& defaults);
    RollupMode GetFieldRollup(int field) const;
    // Ignores fields and modes outside the table; a changed mode other than
    // none recalculates the field's summaries.
    void SetFieldRollup(int field, RollupMode mode);
    void ClearFieldRollups() { m_rollups.fill(static_cast<std::uint8_t>(RollupCode(RollupMode::None))); }
    int CountFieldRollups() const;
    void RecalculateRollups();
    void RecalculateAncestorRollups(int i);
    bool IsRollingUp() const { return m_rollingUp; }

    // --- Schedule settings and formats --------------------------------------
    const CScheduleSettings& Settings() const { return m_settings; }
    // Refuse values outside their ranges (false, value kept); a change while
    // linked marks the settings as changed.
    bool SetHoursPerDay(double hours);
    bool SetHoursPerWeek(double hours);
    bool SetDaysPerMonth(double days);
    void SetMultipleCriticalPaths(bool on);
    void SetCriticalSlack(int packed);
    void SetCalculateCostProgress(bool on) { m_settings.SetCalculateCostProgress(on); }
    void SetNotAvailableText(const QString& text);
    void SetDefaultStartTime(const COleDateTime& time) { m_settings.SetDefaultStartTime(time); }
    void SetDefaultFinishTime(const COleDateTime& time) { m_settings.SetDefaultFinishTime(time); }
    void SetDefaultDurationUnit(int packed) { m_settings.SetDefaultDurationUnit(packed); }
    void SetDefaultWorkUnit(int packed) { m_settings.SetDefaultWorkUnit(packed); }
    void SetScheduleFromStart(bool on) { m_settings.SetScheduleFromStart(on); }
    // The defaults of new projects ("Calendar": "NADate", "CriticalSlack",
    // "MultipleCriticalPaths", "CalculateCostProgress").
    bool SaveDefaultScheduleSettings() const;
    // The registry's task count from which a linked chart is fetched again
    // through the temporary table rather than task by task, for Microsoft
    // Project of a version ("RefetchTaskCount98", default 10, up to
    // Microsoft Project 98; else "RefetchTaskCount2000", default 100).
    static int GetRefetchTaskCount(PlanVersion version);
    // The same for the version the chart is linked with.
    int GetRefetchTaskCount() const;
    // The version of the Microsoft Project the chart is linked with, from
    // its version name ("8.0" is 98, "12.0" 2007, "4.1" before 98); 98 when
    // unknown.
    PlanVersion GetLinkVersion() const;
    bool IsSettingsChanged() const { return m_settingsChanged; }
    void SetSettingsChanged(bool changed) { m_settingsChanged = changed; }

    // Display formats (the user's locale) and the formats of imported text.
    const CNumberFormat& GetNumberFormat() const { return m_numberFormat; }
    const CCurrencyFormat& GetCurrencyFormat() const { return m_currencyFormat; }
    // The project's own currency display (symbol, decimals, orders), kept in its file.
    void SetCurrencyFormat(const CCurrencyFormat& format) { m_currencyFormat = format; }
    const CDateTimeFormat& GetDateTimeFormat() const { return m_dateFormat; }
    CNumberFormat& ImportNumberFormat() { return m_importNumberFormat; }
    CCurrencyFormat& ImportCurrencyFormat() { return m_importCurrencyFormat; }
    CDateTimeFormat& ImportDateTimeFormat() { return m_importDateFormat; }
    // The formats of imported text back to their defaults (the file forms),
    // with the project's conversion factors: a file's own conventions
    // replace those of any file read before.
    void ResetImportFormats();
    // Reloads the user's date, currency and number formats and the list
    // separator after the regional settings changed.
    void RefreshLocaleSettings();
    QChar GetListSeparator() const { return m_listSeparator; }
    // Also the separator of the resource table's display texts.
    void SetListSeparator(QChar separator);
    int GetLanguage() const { return m_numberFormat.Language(); }
    // The language of the words the display formats write (yes and no,
    // duration units, list values), for an export in another language.
    void SetWordsLanguage(int language) { m_numberFormat.SetLanguage(language); }
    // The language of a plan's words (a primary language id): the number
    // formats take its words, the date format its locale's conventions.
    void SetPlanLanguage(int language);
    // The plan application's date order and its two time-of-day texts (at
    // most 16 characters; an empty one keeps the format's), in the display
    // and import date formats alike.
    void SetPlanDateConventions(DateOrder order, const QString& amText, const QString& pmText);
    // The working-time settings that follow from the calendar: the default
    // start and finish times from the normal hours' first start and last
    // finish, hours per day, hours per week and days per month; the project
    // start (or finish, scheduled from the finish) takes the default time on
    // its own date, which marks a linked project's settings as changed.
    void ApplyWorkingTimeSettings();

    // --- Summary values and link state ---------------------------------------
    CProjectSummary& Summary() { return m_summary; }
    const CProjectSummary& Summary() const { return m_summary; }
    // Stores the name; an empty title becomes the current task's "Name", or
    // the name; a null project start or finish becomes today at the default
    // start or finish time.
    void InitTitleAndDates(const QString& name);
    const QString& GetLinkPath() const { return m_linkPath; }
    void SetLinkPath(const QString& path) { m_linkPath = path; }
    const QString& GetLinkedPlanPath() const { return m_linkedPlanPath; }
    void SetLinkedPlanPath(const QString& path) { m_linkedPlanPath = path; }
    const QString& GetServerText() const { return m_serverText; }
    void SetServerText(const QString& text) { m_serverText = text; }
    bool IsLinked() const { return !m_linkPath.isEmpty(); }
    // "a.mpp" for a linked plan "C:\plans\a.mpp"; empty when none.
    QString GetProjectFileTitle() const;
    // Keep the link ends outside the chart when formatting dependency texts.
    bool GetExternalTaskFlag() const { return m_externalTaskFlag; }
    void SetExternalTaskFlag(bool on) { m_externalTaskFlag = on; }
    // Whether the link to the plan is live (the link sets it while the plan is
    // open): a linked save then stores no tasks, resources or outline, which
    // the plan gives again on opening.
    bool IsLinkActive() const { return m_linkActive; }
    void SetLinkActive(bool active) { m_linkActive = active; }
    // The kind of data source the link reads; a linked save from a source
    // that gives the resources again stores none.
    LinkKind GetLinkKind() const { return m_linkKind; }
    void SetLinkKind(LinkKind kind) { m_linkKind = kind; }
    // The Microsoft Project version that serves the link, as its name ("9.0").
    const QString& GetLinkVersionName() const { return m_linkVersionName; }
    void SetLinkVersionName(const QString& name) { m_linkVersionName = name; }
    // The exchange with the linked plan: fields in use, how much of the plan
    // the chart holds, the plan's name. Reset leaves the fields in use (the
    // document's views name them) and starts the rest afresh.
    SPlanLinkState& PlanLink() { return m_planLink; }
    const SPlanLinkState& PlanLink() const { return m_planLink; }
    // What a linked plan told of a task that the chart does not hold.
    void SetExternalTaskInfo(CTaskKey key, int id, const QString& vokText);
    void ClearExternalTaskInfo() { m_externalTasks.clear(); }

    // --- Link ends outside the chart (ProjectExternalLinks.cpp) ----------------
    // What a linked plan told of a task at the end of a link that the chart
    // hides or does not hold (the link fills the cache).
    struct SExternalTask
    {
        CTaskKey key;
        int id = -1;
        QString vokText; // the code, or the outline number without one
        bool critical = false;
        QString fieldText;
        QString name;
    };
    // The cache afresh: the ends in the order gathered.
    void SetExternalTasks(const std::vector<SExternalTask>& ends);
    // Critical and the field's text of a link end: from its record when the
    // chart shows it, else (linked, unless the external-task flag is set)
    // from the cache; false when neither knows the key. The cache answers
    // a text only for the field it was fetched for.
    bool GetLinkEndInfo(CTaskKey key, int field, bool& critical, QString& text) const;
    // Cached values of a link end; -1 or empty when the key is not cached.
    int GetExternalTaskID(CTaskKey key) const;
    QString GetExternalTaskVOKCode(CTaskKey key) const;
    QString GetExternalTaskName(CTaskKey key) const;

    // --- Refreshing from a linked plan (ProjectRefresh.cpp) ---------------------
    // Whether the model holds every task of its plan (a model that holds
    // only part of the plan fetches further outline levels as views ask).
    bool IsComplete() const { return m_planLink.wholePlan; }
    void SetComplete(bool complete) { m_planLink.wholePlan = complete; }
    static constexpr std::uint32_t kAllKeys = 2147483647;
    // Subprojects and dependency links again from the tasks' fetched texts;
    // with an open plan (of Microsoft Project 2000 or later) subproject
    // levels are applied and texts cut short with ".." are read whole. The
    // link describes the ends outside the chart afterwards.
    void RebuildLinksAfterFetch(CPlanLinkTexts* plan);
    // Subproject records from the tasks' "Project" and "Subproject" texts
    // (a linked project first gets its own plan's record); external tasks
    // are passed over. True when one was met.
    bool RebuildSubprojectsFromTasks();
    // Takes each task's subproject offset off its outline level, so that
    // fetched levels (the plan's own) and kept ones agree until the
    // offsets are applied again.
    void LowerSubprojectOutlineOffsets();

    // --- Titles of fields and box styles ------------------------------------
    // The project's own titles; the document fills them from its file and
    // copies the application's defaults into a new project.
    CFieldTitles& FieldTitles() { return m_fieldTitles; }
    const CFieldTitles& FieldTitles() const { return m_fieldTitles; }

    // --- Resources --------------------------------------------------------------
    CResourceTable& Resources() { return m_resources; }
    const CResourceTable& Resources() const { return m_resources; }
    // Removes the resources with these unique ids from the table and from
    // every task's assignments, so that a later resource given a freed id
    // is never found assigned.
    void RemoveResources(const std::vector<int>& uids);
    // Deletes resources by unique id (RemoveResources); the assignments have
    // changed.
    void DeleteResources(const std::vector<int>& uids);
    // Adds a resource (unique id 0 or not in the table; nothing for one
    // without name, initials and group) or changes the one with the unique
    // id. 0 when nothing was to be added, -1 when nothing changed, else 1.
    int SetResource(int id, int uid, const QString& name, const QString& initials, const QString& group);
    // What SetResource comes to: nothing to add, a new resource, no change,
    // or a change of the resource with the unique id (its texts or its ID).
    enum class EResourceEdit { Nothing, Add, Unchanged, Change };
    EResourceEdit TestResourceEdit(int id, int uid, const QString& name, const QString& initials,
                                   const QString& group) const;
    // Stores the resource as the table's Add does and marks the assignments
    // as changed; 1.
    int StoreResource(int id, int uid, const QString& name, const QString& initials, const QString& group);

    // --- The project element of the chart file -----------------------------------
    // Writes <proj>. A linked save stores the link instead of the tasks (and,
    // while the link is live, nothing after it); allValues writes empty and
    // zero values too. False when the writer failed.
    bool WriteProjectXml(CXmlWriter& writer, bool linkedSave, bool allValues);
    // Begins reading <proj> at its start tag: pushes the model on the
    // reader's stack, clears the outline lists, roll-ups, titles and
    // selection, and reads the settings. The element's children follow;
    // values that cannot be used are reported as warnings in the reader's
    // context and left out.
    void ReadProjectXmlAttributes(CXmlReader& reader);
    void OnProjectXmlElementStart(CXmlReader& reader, QStringView name);
    // At </proj>: links and outline state; the model pops itself.
    void OnProjectXmlElementEnd(CXmlReader& reader, QStringView name);
    // Once the whole file has read without an error: (without a link path)
    // the schedule and the summaries, then the current row. A file refused
    // after its </proj> (a second <proj>, a fault further on) so calculates
    // and reports nothing; its reader discards the model instead. The
    // schedule's status and notices go into report, for the reader to show.
    void FinishProjectXmlRead(CReadContext& report);
    // The schedule and the summaries of the tasks the file held, as for a
    // chart without a link path: for a linked chart whose data source could
    // not be opened, which goes on with its own tasks.
    void CalculateReadSchedule(CReadContext& report);
    void Begin(CXmlReader& reader) override { ReadProjectXmlAttributes(reader); }
    void OnStartElement(CXmlReader& reader, QStringView name) override
    {
        OnProjectXmlElementStart(reader, name);
    }
    void OnEndElement(CXmlReader& reader, QStringView name) override { OnProjectXmlElementEnd(reader, name); }
    // Whether the last project element read held a calendar; one without
    // comes from an old version.
    bool HasReadCalendar() const { return m_calendarRead; }
    // A linked chart's outline positions name rows its plan sends after
    // opening: they wait (and are written again) until the rows are there.
    // True when they were applied.
    bool ApplyPendingOutlinePositions();
    // The current and focus rows that wait so; -1 for none.
    int GetPendingCurrentRow() const { return m_pendingCurrent; }
    int GetPendingFocusRow() const { return m_pendingFocus; }
    void SetPendingCurrentRow(int row) { m_pendingCurrent = row; }
    void SetPendingFocusRow(int row) { m_pendingFocus = row; }

    // --- Field rules ----------------------------------------------------------
    // Every field of row's task is read-only when it is an external task.
    bool IsFieldReadOnly(int row, int field, TaskKind taskKind) const;
    // The same, asked for the row's own kind (ordinary for a row with no task).
    bool IsFieldReadOnly(int row, int field) const;
    // The string-table message shown for a value of the field that does not
    // parse ("Invalid Duration", 112, for a duration).
    static int GetInvalidValueMessageId(int field);
    // The style choices of a field's display format by kind and slot.
    void GetFieldChoices(int kind, int slot, QStringList& list) const;
    static bool IsFlagOrListField(int field);

    // --- Subprojects ----------------------------------------------------------
    int GetSubprojectCount() const { return static_cast<int>(m_subprojects.size()); }
    const CSubproject* GetSubproject(int index) const;
    int AddSubproject(const QString& path, const QString& name, std::uint32_t keyBase, int outlineOffset);
    void RemoveAllSubprojects() { m_subprojects.clear(); }
    // Before fetched texts come in: no link stays, and kept levels stand
    // without their subproject's offset (from Microsoft Project 2000 on) as
    // fetched ones do.
    void ClearLinksAndSubprojects(PlanVersion version);
    // Indexes of the first record whose path, name (ignoring case) or key
    // base matches; -1 when none.
    int FindSubprojectByPath(const QString& path) const;
    int FindSubprojectByName(const QString& name) const;
    int FindSubprojectOfKey(CTaskKey key) const;
    QString GetTaskProjectName(int i) const;
    int GetSubprojectOutlineOffset(CTaskKey key) const;
    // Set: adds each record's offset to its tasks' levels; clear: sets every
    // record's offset to 0.
    void ApplySubprojectOutlineOffsets(bool apply);
    // Builds records from the tasks' "Project" and "Subproject" texts when
    // an import gave both (fromTexts), else leaves a linked project only its
    // own plan's record; true when a task marked as external was met.
    bool BuildSubprojects(bool fromTexts);

    // --- Dependency links -----------------------------------------------------
    void AddLink(CTaskKey predecessor, CTaskKey successor, int type, int lag);
    int GetLinkCount() const { return m_links.Count(); }
    // False outside 0 to GetLinkCount() - 1.
    bool GetLink(int index, CTaskLink& link) const;
    const CLinkTable& Links() const { return m_links; }
    // Room for count links more, before a file's links are read.
    void ReserveLinks(int count);
    void FindLinksToSuccessor(CTaskKey key, std::vector<int>& indices) const;
    void FindLinksFromPredecessor(CTaskKey key, std::vector<int>& indices) const;
    void RemoveAllLinks() { m_links.Clear(); }
    // Puts back the links a fetch that failed took away.
    void RestoreLinks(const CLinkTable& links) { m_links = links; }
    // Every link that has one of these rows' tasks at either end.
    void RemoveLinksOfTasks(int first, int count);
    bool HasLinkBetween(CTaskKey a, CTaskKey b) const { return m_links.HasLinkFromTo(a, b); }
    bool AreTasksLinked(int a, int b) const;
    // Links whose other end is in the chart (and, for shown links, not
    // hidden); a predecessor in the chart.
    bool HasLinks(int i) const;
    bool HasShownLinks(int i) const;
    bool HasPredecessorInChart(int i) const;
    void RemapLinkUIDs(const std::vector<CTaskKey>& newKeys, const std::vector<CTaskKey>& oldKeys);
    // Copies every link with both ends among the old keys between the
    // matching new keys.
    void DuplicateLinks(const std::vector<CTaskKey>& newKeys, const std::vector<CTaskKey>& oldKeys);
    // Whether the links among the chart's tasks hold a loop; keys receives
    // the tasks in or behind one, in display order.
    bool FindLinkLoop(std::vector<CTaskKey>& keys) const;
    // Whether a link from predecessor to successor would close a loop among
    // the chart's tasks (a link of a task to itself included).
    bool WouldCloseLoop(CTaskKey predecessor, CTaskKey successor) const;
    // Whether one of the two tasks is a summary above the other: a link
    // between them loops through the outline.
    bool JoinsTaskAndItsSummary(CTaskKey first, CTaskKey second) const;
    // Adds a link the user asked for, unless it names the top task, none or
    // a key with its top bit set, joins a task to itself or to a summary
    // above it, duplicates a link between the two or closes a loop. False
    // then, with messageId set to the string-table message ("Invalid
    // Dependency") and nothing changed.
    bool AddLinkChecked(CTaskKey predecessor, CTaskKey successor, int type, int lag, int& messageId);

    // --- Dependency texts -----------------------------------------------------
    // The key a dependency entry names: with an empty path in the project of
    // the row's task, else in the project of the record with that path; none
    // when no record has the path or the number is no task id.
    CTaskKey ResolveTaskRef(const QString& path, int number, int i) const;
    // One dependency entry for the key, with the record's path when the
    // chart holds two projects or more.
    QString FormatTaskRef(CTaskKey key, int type, int lag) const;
    int FindTaskIndexByRefUID(const QString& project, int number, CTaskKey currentKey) const;
    int FindTaskIndexByRefID(const QString& project, int id, CTaskKey currentKey) const;
    // Links of row's task from a list of entries split at the list
    // separator. Entries that do not parse, name the task itself or a task
    // already linked to it add nothing and make the result false; the others
    // are added.
    bool SetPredecessorsFromText(int row, const QString& text);
    bool SetSuccessorsFromText(int row, const QString& text);
    bool SetPredecessorsFromText(int row, const QString& text, const CNumberFormat& format, QChar separator);
    bool SetSuccessorsFromText(int row, const QString& text, const CNumberFormat& format, QChar separator);
    // Parses a "Predecessors", "Successors" or unique-id text of row i into
    // target (split at the separator). Both rows must be 1 or later and
    // differ; an entry joining two tasks already linked in target is refused
    // unless skipReverseCheck, which lets a link in the opposite direction
    // pass. The same link is never added twice.
    bool ParseLinkField(int field, const QString& text, int i, CLinkTable& target, bool skipReverseCheck,
                        QChar separator) const;
    // Why an entry of a dependency text made no link.
    enum class LinkEntryFault { Unreadable, NoTask, TopTask, SameTask, Linked };
    // One entry of a dependency text as read: the other task's project
    // path and number, the link's type and lag (ProjectLinkText.cpp).
    struct SLinkEntry;
    struct SLinkEntryFault
    {
        QString entry; // as it stood, blanks trimmed
        LinkEntryFault fault;
    };
    // The same with the entries read in another format (a file's); each
    // refused entry is added to faults when it is given.
    bool ParseLinkField(int field, const QString& text, int i, CLinkTable& target, bool skipReverseCheck,
                        QChar separator, const CNumberFormat& format,
                        std::vector<SLinkEntryFault>* faults = nullptr) const;
    // The links of row's "Unique ID Predecessors" as a chart file holds it,
    // its numbers in format; each entry that made no link goes into faults.
    void ReadPredecessorText(int row, const QString& text, const CNumberFormat& format,
                             std::vector<SLinkEntryFault>& faults);
    // The same for a text of unique ids alone, given as the ids (below
    // 10^9, as the text's digits read).
    void ReadPredecessorIds(int row, std::span<const std::uint32_t> ids, const CNumberFormat& format,
                            std::vector<SLinkEntryFault>& faults);
    // Links between pasted rows: entry numbers are looked up in ids, whose
    // position plus firstRow is the predecessor's row.
    bool AddLinksFromIdList(const QString& text, int successorRow, const std::vector<int>& ids, int firstRow);
    bool HasExternalTaskRef(const QString& text) const;
    // Row i's "UniqueIDPredecessors" text as FormatDependencyFieldAt gives
    // it, in ASCII, when each of its entries is a unique id alone (as most
    // of a saved chart's are): its length, written to out; -1 when an entry
    // needs more, the list separator is not ASCII or room is too small.
    qsizetype PlainUniqueIdPredecessors(int i, char* out, qsizetype room) const;
    // The text of a dependency field (47, 48, 95, 96, 225, 226) for row i.
    QString FormatDependencyFieldAt(int i, int field, const CNumberFormat& format, bool preferPath,
                                    const QSet<CTaskKey>* keyFilter = nullptr,
                                    const QHash<CTaskKey, int>* numberMap = nullptr) const;
    // Row i's text of an imported column that its record does not keep (the
    // dependency texts by ID); empty when the row has no line.
    using ImportedLineText = std::function<QString(int i, int field)>;
    // Links from the link columns of an import: columns are the import's
    // (the first of "Unique ID Predecessors", "Unique ID Successors",
    // "Predecessors" and "Successors" among them is read, and with "Project"
    // and "Subproject" the subprojects come from the tasks' texts); a text
    // the record keeps is read from it, any other from lineText when given.
    // plan: the open plan that sends texts cut short with "..", or null.
    // Returns the number of links. The texts are read in format (the user's
    // formats when null); each entry that made no link goes into faults when
    // given, with its row and the field whose text held it.
    struct SImportedLinkFault
    {
        int row;
        int field;
        SLinkEntryFault entry;
    };
    int BuildLinksFromFields(const std::vector<int>& columns, const ImportedLineText& lineText,
                             CPlanLinkTexts* plan, const CNumberFormat* format = nullptr,
                             std::vector<SImportedLinkFault>* faults = nullptr);
    // A typed dependency text for row's task: Equal when it equals the
    // present one, Stored when valid (stored with apply), Refused when an
    // entry is bad or the links would form a loop; then the links are
    // exactly as before.
    // A trial (apply false) also refuses a new link between the task and a
    // summary above it; applied, such a link is taken (Undo brings it back).
    // A linked chart's links are its plan's: applied to a task of the plan,
    // the text changes nothing here and is refused; the link's
    // coordinator writes it into the plan (CLinkedEdits::SetField), and the
    // links come back with the next fetch.
    FieldEditResult SetDependencyFieldFromText(int row, int field, const QString& text, bool apply);
    // A typed dependency text beside row's present one: Equal when equal
    // (ignoring case), Refused when row's task has no such text, else
    // Stored; present
    // receives the present text (a plan that refuses the typed one gets it
    // back).
    FieldEditResult CompareDependencyText(int row, int field, const QString& text, QString& present) const;
    // A dependency text of row's task in a linked chart goes to the plan
    // alone (the plan owns its tasks' links): a task of the plan (key not 0)
    // and a field that lists links.
    bool IsPlanOwnedLinkText(int row, int field) const;

    // --- Editing (ProjectFieldEdit.cpp, ProjectEditRules.cpp, ProjectTaskEdit.cpp,
    // ProjectPaste.cpp) ----------------------------------------------------------
    // A typed value for a field of row's task, parsed by the field's
    // kind: Stored when valid and different from the stored value (stored
    // with apply, and kept for a linked plan), Equal when valid and equal
    // (nothing stored), Refused when not valid (GetInvalidValueMessageId
    // gives the message). Without apply nothing changes anywhere. Kinds that hold no value of the task,
    // and the outline's "ID", "Outline Level" and "Unique ID", are refused.
    FieldEditResult SetFieldFromText(int row, int field, const QString& text, bool apply);
    FieldEditResult SetTextFieldFromText(int row, int field, const QString& text, bool apply);
    FieldEditResult SetFlagFieldFromText(int row, int field, const QString& text, bool apply);
    // An empty text clears the date; a date without a time takes the
    // field's default time.
    FieldEditResult SetDateFieldFromText(int row, int field, const QString& text, bool apply);
    FieldEditResult SetDurationFieldFromText(int row, int field, const QString& text, bool apply);
    FieldEditResult SetCurrencyFieldFromText(int row, int field, const QString& text, bool apply);
    FieldEditResult SetIntegerFieldFromText(int row, int field, const QString& text, bool apply);
    FieldEditResult SetNumberFieldFromText(int row, int field, const QString& text, bool apply);
    FieldEditResult SetListFieldFromText(int row, int field, const QString& text, bool apply);
    FieldEditResult SetPercentFieldFromText(int row, int field, const QString& text, bool apply);
    FieldEditResult SetWorkFieldFromText(int row, int field, const QString& text, bool apply);
    // Names ("Resource Names") or initials ("Resource Initials") of
    // resources the table holds; none is added.
    FieldEditResult SetResourceFieldFromText(int row, int field, const QString& text, bool apply);
    // A value an applied edit of a linked chart stored for its plan: the
    // task's key, the field and the text typed (a summary's rolled-up value
    // as the chart shows it).
    struct SStoredPlanField
    {
        CTaskKey key;
        int field = -1;
        QString text;
    };
    // The values edits stored for the plan since last asked, in the order
    // stored (the edited field, then the summaries above it); the link's
    // coordinator sends them. None for an unlinked chart, the top task, or
    // values the plan had already (a new task's from the plan).
    std::vector<SStoredPlanField> TakeStoredPlanFields();

    // The complete list of field changes that typing text into a field of
    // row's task stands for (percent complete gives actual dates and
    // durations, a typed Start becomes a constraint, ...), appended as pairs
    // of field id and display text; none for a field without consequences,
    // a text that does not parse, or a linked project (its plan
    // recalculates itself). An empty list means the field alone is set.
    void CalcTaskFields(int row, int field, const QString& text, std::vector<int>& fields,
                        QStringList& texts);
    // The fields of progress in time or in work: total, actual, remaining
    // and percent complete.
    struct SProgressFields
    {
        int total, actual, remaining, percent;
        bool work;
    };
    // What typing text into a field of row's task comes to, tested
    // without storing anything: rejected (GetInvalidValueMessageId gives
    // the message), no change, a change of that field alone, or a change
    // of several fields, listed in fields and texts (CalcTaskFields) and
    // made together.
    enum class EFieldEdit { Rejected, Unchanged, Single, Several };
    EFieldEdit TestFieldEdit(int row, int field, const QString& text, std::vector<int>& fields,
                             QStringList& texts);
    // CalcTaskFields for the task with the key; -1 when no row has the key,
    // else the number of pairs.
    int RunOnTask(CTaskKey key, int field, const QString& text, std::vector<int>& fields, QStringList& texts);
    // The default time of day of a constraint type's date.
    COleDateTime GetDefaultTimeForConstraint(int type) const;

    // Inserts a task relative to row's task (InsertRelation.h). key: the key to give it (taken
    // only when no row has it), 0 for a new one; id: its ID, or -1 to
    // number it (later IDs of its project part then rise by 1), the ID
    // planId when a linked plan gave one. A new task gets the defaults of
    // new tasks, then each field text; with a predecessor key (0 for none)
    // a finish-to-start link from it, which a linked chart takes from its
    // plan instead. The new task becomes the current row; returns its key,
    // none for a row outside the rows.
    CTaskKey InsertTask(int row, CTaskKey key, int id, InsertRelation relation, CTaskKey predecessor,
                        const std::vector<int>& fields, const QStringList& texts, int planId = -1);
    // Removes row's task (never the top task) from the display order, with
    // its outline descendants or with its children raised one level, and
    // lowers the later IDs of its project part to close the gap; the row
    // above becomes the anchor. Returns CountNetworkTasks.
    int DeleteTask(int row, bool withSubtree);
    // Where a task goes relative to row index, as a display position:
    // before and as parent the row itself; after the subtree the first row
    // after it, the moved block's rows skipped, or -1 when that row is
    // another project's or there is none; as first child the row after it
    // (after the moved block when that follows), or the row itself with
    // makeChild set when that row is not deeper; at the row the row itself.
    // subproject: the subproject that holds the place (at the row, the one
    // of the row before), -1 for none; the rows as the chart holds them (a
    // linked chart's whole outline is fetched first where the place needs
    // it). -1 for a row outside the rows.
    int GetInsertPosition(int& index, InsertRelation relation, int& subproject, bool& makeChild,
                          int movedStart = -1, int movedLength = 0);
    // Shows the task's children: it leaves the collapsed keys.
    void ExpandTask(CTaskKey key);
    // The nearest row above row that is a summary at a shallower level; -1
    // for none.
    int FindParentTaskIndex(int row) const;
    // Whether a field value of the task with the key has not reached the
    // linked plan (the plan was out of reach when it was edited).
    bool HasPendingPlanFields(CTaskKey key) const { return m_planLink.pendingFields.contains(key); }
    // Whether any task has such values (PlanLink().pendingFields).
    bool HasPendingPlanFields() const { return !m_planLink.pendingFields.isEmpty(); }
    // The keys of row i and of its outline descendants in display order,
    // and for each its ID minus row i's.
    void GetSubtree(int i, std::vector<CTaskKey>& keys, std::vector<int>& relativeIds) const;
    // GetSubtree of each row in turn, appended; each subtree's relative IDs
    // continue one after the last already collected.
    void CollectSubtrees(const std::vector<int>& rows, std::vector<CTaskKey>& keys,
                         std::vector<int>& relativeIds) const;
    // Inserts tasks from tab-separated text: a header row of field names
    // (or this project's titles), then one row per task, placed relative to
    // row index (InsertRelation.h; as parent places it at index). The rows
    // keep their relative levels (clamped to 1 up to one deeper than the
    // row before) and are numbered on from the ID at the position; the
    // text's "ID" column serves only its "Predecessors" entries, which link
    // rows of the block; later tasks of the chart's own project are
    // renumbered after the block. With fileSettings the text is read in the
    // fixed file formats. Returns the first new task id, or -1 for a text
    // of fewer than two rows.
    int PasteTasks(const QString& text, InsertRelation mode, int index, bool fileSettings);
    // Moves row's subtree, or copies it under fresh keys, relative to the
    // target row (InsertRelation.h; as parent places it before the
    // target); the block keeps its relative levels and the IDs of the
    // projects it touches follow the rows again. The old and new keys come
    // back pairwise (the same keys for a move). Returns the key of the
    // block's first row; none, with nothing changed, for the top task, a
    // row outside the rows or a target inside the subtree.
    CTaskKey MoveOrCopySubtree(int row, int target, InsertRelation relation, bool copy,
                               std::vector<CTaskKey>& oldKeys, std::vector<CTaskKey>& newKeys);
    // Indents (one level deeper) or outdents each task with its subtree;
    // a task already deeper than the row above it is not indented, one at
    // level 1 not outdented. True when a level changed.
    bool IndentTasks(const std::vector<CTaskKey>& keys, bool indent);
    // The tasks that IndentTasks moves itself: all when indenting; when
    // outdenting, those without an outdented ancestor (which moves them).
    std::vector<CTaskKey> TasksToIndent(const std::vector<CTaskKey>& selected, bool indent) const;
    // Whether the row's task is refused an indent (it stands deeper than the
    // row above it) or an outdent (it is at level 1); the top task always.
    bool RefusesIndent(int row, bool indent) const;
    // Whether IndentTasks would change a level: false when every task is refused.
    bool IndentChangesAny(const std::vector<CTaskKey>& selected, bool indent) const;
    // Adds n to every ID of at least first; nothing when first is not
    // positive.
    void ShiftTaskIDs(int first, int n);
    // Orders the children of every summary by "Start" (equal starts keep
    // their order), each followed by its subtree; IDs follow the new order.
    void SortSubtasksByStart();
    // Takes the tasks with the keys out of the rows, the links, the
    // selection and the task calendars and destroys their records.
    void RemoveTasksWithLinks(const std::vector<CTaskKey>& keys);
    // Column field ids of a pasted header row.
    std::vector<int> PasteFieldIds(const QStringList& titles) const;
    // Set by every insert and delete: the model has changes that a linked
    // plan has not seen.
    bool HasPendingLinkChanges() const { return m_pendingLinkChanges; }
    void SetPendingLinkChanges(bool on) { m_pendingLinkChanges = on; }
    // A change went to the linked plan: the chart is out of date until it is
    // refreshed from the plan.
    bool IsOutOfDate() const { return m_outOfDate; }
    void SetOutOfDate(bool on) { m_outOfDate = on; }
    // Whether an edit that left the chart out of date fetches it from the
    // plan again at once (on for every new or reset model; a reload from the
    // plan keeps what the user set).
    bool RefreshesAfterEdits() const { return m_refreshAfterEdits; }
    void SetRefreshAfterEdits(bool on) { m_refreshAfterEdits = on; }
    // Whether every value written to a linked plan makes the chart out of
    // date, not only the values Microsoft Project works further with (rolls
    // up, schedules). A new chart takes the "Options" setting
    // "AlwaysRefetch" (off); a reload from the plan keeps what the chart had.
    bool IsAlwaysRefetch() const { return m_alwaysRefetch; }
    void SetAlwaysRefetch(bool on) { m_alwaysRefetch = on; }
    // One value went to the linked plan's task: the chart is out of date
    // when the always-refetch setting is on or Microsoft Project of the
    // version works further with the field. A value that needs no refetch
    // takes back no mark an earlier write left (their values stay stale
    // until the next fetch, whichever write came last).
    void NoteValueWrittenToPlan(PlanVersion version, int field);

    // --- Tasks read from outside (ProjectImport.cpp) -------------------------------
    // Column field ids from a header line's titles (catalogue names in any
    // case; 65535 for an unknown title).
    static std::vector<int> ParseFieldIdLine(const QStringList& titles);
    // Places a task read in order: a key without project part takes the
    // subproject's key base; the row follows the last task whose project part
    // is not greater and, in the same part, whose ID is smaller.
    int AddTaskFromLine(std::unique_ptr<CTaskFieldValues> record, std::uint32_t subprojectKeyBase);
    // Appends a task read in file order (its key the record's "Unique ID");
    // its display index.
    int AppendTask(std::unique_ptr<CTaskFieldValues> record);

    // --- Field text (ProjectFieldText.cpp, ProjectSummaryText.cpp) ---------------
    // The text of a field of a task record in the user's formats, in a style
    // of the field's kind or one of the plain styles (FieldStyles.h); empty
    // for a null record. Everything comes from that record and its own row,
    // whichever task is the current row: its "Summary" flag, its computed outline
    // number, the top task's name (the project title), its links. Project
    // fields (240-268) give the project's values.
    QString FormatTaskField(const CTaskFieldValues* record, int field, int style) const;
    QString FormatTaskFieldAt(int i, int field, int style) const;
    // Empty when no record has the key.
    QString FormatTaskFieldByUID(CTaskKey key, int field, int style) const;
    // "0" for row 0, "2.1" for the first child of the second level-1 task;
    // empty outside the rows (see OutlineNumbers.h for bad levels).
    QString FormatOutlineNumber(int i) const { return m_outlineNumbers.Get(m_outline, i); }
    // A project field (240-268) in the user's formats: the texts, dates
    // ("Current Date" is today), percents, work and durations and costs of
    // the project summary. Empty for any other field.
    QString FormatProjectField(int field, int style) const;
    // One line for row's task: the entries' texts joined by TABs, each
    // with its title before it, or after it when the entry says so.
    QString FormatFieldSetText(int row, const CTextFieldList& fields) const;
    // One line of the title block: " (Blank)" a blank, " (Page Number)" the
    // page number in the entry's style counted from firstPageNumber, the two
    // file-name fields the given path and the linked plan's path, project
    // fields their values (durations and work in style 0); other fields no
    // value. Joined and titled as FormatFieldSetText.
    QString FormatTitleBlockText(const CTextFieldList& fields, int pageNumber, int pageCount,
                                 int firstPageNumber, const QString& filePath) const;
    // The number of the page a chart continues on, which " (Page Connector)"
    // (FieldRange::PageConnector) shows. No chart paginates into page
    // connectors yet, so nothing but a caller that formats one sets it: the
    // field reads 0 until then.
    int GetPageConnectorNumber() const { return m_pageConnectorNumber; }
    void SetPageConnectorNumber(int number) { m_pageConnectorNumber = number; }

    // --- Resource assignments (ProjectFieldText.cpp) ---------------------------
    // Row's assignments as a resource field (49 names, 50 initials, 113
    // groups) shows them; empty for a row outside the rows.
    QString GetTaskResourceText(int row, int field) const;
    // The same as Microsoft Project of a version takes it: names with their
    // units from 98 on, names alone before.
    QString GetTaskPlanResourceText(int row, int field, PlanVersion version) const;
    // The stored assignment text of row's task ("TaskResourceInfo", 269);
    // setting it marks the assignments as changed. Nothing, or empty, for a
    // row outside the rows.
    void SetTaskAssignments(int row, const QString& text);
    QString GetTaskAssignments(int row) const;
    bool IsAssignmentsChanged() const { return m_assignmentsChanged; }
    void SetAssignmentsChanged(bool changed) { m_assignmentsChanged = changed; }

    // --- Delimited task text (ProjectTaskText.cpp) -------------------------------
    // Writes one row per task of rows first to end - 1 (rows that do not
    // exist write nothing): the entries' texts joined by the separator, a
    // text holding the separator, a double quote, a TAB or a line end
    // between double quotes with inner quotes doubled, each row ended by
    // CR LF; with options.header first a row of the fields' catalogue names.
    // False when the device refused a write.
    bool WriteTaskText(QIODevice& file, const CTextFieldList& fields, const STaskTextOptions& options,
                       int first, int end) const;
    // Each given row with all its descendants, the header only before the
    // first; with fileSettings in the fixed file formats (point as decimal
    // separator, no grouping, "," between list entries, empty text for a
    // missing date), the user's formats restored afterwards. False for an
    // empty list or when a write failed.
    bool ExportTasks(QIODevice& file, const CTextFieldList& fields, const std::vector<int>& rows,
                     const STaskTextOptions& options, bool fileSettings);
    // Rows 1 on (the plan has its own summary row) as a plan's import reads
    // them: in the fixed file formats, with rows for IDs and levels counted
    // from the top task. False when a write failed.
    bool WritePlanImportText(QIODevice& file, const CTextFieldList& fields, const STaskTextOptions& options);
    // Every row from the top task (includeTopTask) or from row 1, written
    // safely: the file is replaced only when every byte was written. False,
    // with the reason in error when given, when it could not be.
    bool ExportToTextFile(const QString& path, const CTextFieldList& fields, const STaskTextOptions& options,
                          bool includeTopTask, QString* error = nullptr) const;

    // --- Scheduling (defined with the scheduling engine) --------------------------
    // The project's working-time calendar.
    CCalendar& GetCalendar() { return m_calendar; }
    const CCalendar& GetCalendar() const { return m_calendar; }
    // The calendars of tasks that work in one of their own (a plan read
    // into a chart of its own brings them), by task key.
    CTaskCalendars& TaskCalendars() { return m_taskCalendars; }
    const CTaskCalendars& TaskCalendars() const { return m_taskCalendars; }
    // The calendar the task of row counts its time in: its own, else (a
    // summary, a task without one, one without working time) the project's.
    const CCalendar& GetTaskCalendar(int row) const;
    // The full calculation (ProjectSchedule.cpp); false when the project has
    // no task. What the caller is to show goes into report when given: the
    // status text while it calculates, and a notice when the schedule could
    // not be calculated or links form a loop (once, when the loop is new).
    bool CalculateSchedule(bool convertCost, CReadContext* report = nullptr);
    // The same after an edit: the calculation is kept for the next one, which,
    // when only task durations changed since, redoes just the part of it they
    // reach, with the same results. editedRows are the rows whose records the
    // edit wrote: their results are written in any case (an edit may have
    // typed over one); none when the edit wrote no task's own record.
    bool RecalculateSchedule(const std::vector<int>& editedRows, CReadContext* report = nullptr);
    bool RecalculateSchedule(CReadContext* report = nullptr) { return RecalculateSchedule({}, report); }
    // Edits made without a recalculation after them: the next starts afresh.
    void ForgetKeptSchedule();
    // The rows whose results the last calculation redid, in display order,
    // or null when it calculated every row.
    const std::vector<int>* ScheduleChangedRows() const
    {
        return m_schedulePartial ? &m_scheduleChangedRows : nullptr;
    }
    // The tasks of those rows, in the same order: the calculation knows
    // them, which spares a view's hint a lookup a row.
    const std::vector<CTaskKey>* ScheduleChangedKeys() const
    {
        return m_schedulePartial ? &m_scheduleChangedKeys : nullptr;
    }
    // Of those, the rows whose critical flag or % complete it changed, the
    // results a task's look in a chart follows; null with the others.
    const std::vector<int>* ScheduleRestyledRows() const
    {
        return m_schedulePartial ? &m_scheduleRestyledRows : nullptr;
    }
    // Roll-up and results for task dates that are final already.
    bool CalculateSummarySchedule(bool convertCost, CReadContext* report = nullptr);
    // The tasks whose links formed a loop in the last calculation.
    const std::vector<CTaskKey>& GetScheduleLoop() const { return m_scheduleLoop; }

    // The program's fixed file formats stand in for the user's (rows this
    // program copied are in them) until RestoreUserFormats puts back what
    // UseFileFormats answered.
    struct SUserFormats
    {
        CNumberFormat number;
        CCurrencyFormat currency;
        QChar listSeparator;
        QString missingDateText;
    };
    SUserFormats UseFileFormats();
    void RestoreUserFormats(const SUserFormats& formats);

private:
    // Deals each listed project part's IDs out again in display order.
    void RenumberProjectParts(const QSet<std::uint32_t>& parts);
    // What an edit of row's field comes to besides the field itself.
    void CalcProgressFields(int row, const SProgressFields& ids, int field, const QString& text,
                            CFieldEditPairs& pairs) const;
    void CalcActualDateFields(int row, int field, const QString& text, CFieldEditPairs& pairs) const;
    void CalcMilestoneField(int row, const QString& text, CFieldEditPairs& pairs) const;
    void CalcCostFields(int row, int field, const QString& text, CFieldEditPairs& pairs) const;
    void CalcConstraintFields(int row, int field, const QString& text, CFieldEditPairs& pairs) const;
    void CalcHyperlinkFields(int row, int field, const QString& text, CFieldEditPairs& pairs) const;
    // After a field of row's task was stored: the linked plan, the
    // summaries above that roll the field up, and at the top task the
    // project's own value.
    void FieldStored(int row, int field, const QString& text);
    void MirrorTopTaskField(int field);
    // Whether the linked plan's Microsoft Project rolls the field up itself.
    bool IsRolledUpByPlan(int field) const;
    // A date field's text: empty clears it; false when it does not parse.
    bool ParseFieldDate(int field, const QString& text, COleDateTime& date) const;
    void NoteTaskKey(CTaskKey key);
    // Rolls the summary at row i up from its children: every field with a
    // mode, or only onlyField when it is not -1. When asked (changed not
    // null), tells whether a stored value changed (its shown text may not:
    // "1.23" for 1.234 and for 1.233).
    void RollUpRow(int i, int onlyField, bool* changed = nullptr);
    void CopyDefaultRollups();
    void ApplyConversionToFormats();
    void LoadUserFormats();
    bool IsInChart(CTaskKey key) const { return m_outline.IsShown(key); }
    bool AddLinksFromText(int row, const QString& text, bool predecessors, const CNumberFormat& format,
                          QChar separator);
    // The key base a dependency entry's project text names: the current
    // task's for an empty text, else that of the record with the text as
    // path or name.
    bool RefKeyBase(const QString& project, CTaskKey currentKey, std::uint32_t& keyBase) const;
    // Links of row i whose other end passes the test, on either side.
    template <class Test> bool HasLinkWhoseOtherEnd(int i, Test test) const;
    bool SetConversionFactor(bool (CScheduleSettings::*set)(double), float (CScheduleSettings::*get)() const,
                             double value);
    // keepOutside: a unique-id entry naming a task the chart does not hold
    // (one of the linked plan's) is linked all the same, as a link end
    // outside the chart.
    bool ParseLinkFieldWith(int field, const QString& text, int i, CLinkTable& target, bool skipReverseCheck,
                            QChar separator, const CTaskIdIndex* ids, const CNumberFormat& format,
                            std::vector<SLinkEntryFault>* faults = nullptr, bool keepOutside = false) const;
    // One entry of such a text: the link it names added to target; false
    // (and the fault added to faults) when the entry is refused.
    bool AddLinkOfEntry(int field, QStringView piece, int i, CLinkTable& target, bool skipReverseCheck,
                        const CTaskIdIndex* ids, const CNumberFormat& format,
                        std::vector<SLinkEntryFault>* faults, bool keepOutside) const;
    // The same for an entry already read; the fault when it is refused.
    std::optional<LinkEntryFault> AddLinkOfEntry(int field, const SLinkEntry& entry, int i,
                                                 CLinkTable& target, bool skipReverseCheck,
                                                 const CTaskIdIndex* ids, bool keepOutside) const;
    // The text of a link field for row i as the import gave it.
    QString ImportedLinkText(int field, int i, const ImportedLineText& lineText, CPlanLinkTexts* plan,
                             int& parseField);
    // The number text of a link's other end in a dependency field; empty
    // when the entry is left out.
    QString OtherEndText(int field, CTaskKey other, const QHash<CTaskKey, int>* numberMap) const;

    CTaskOutline m_outline;
    int m_currentRow = -1;
    std::uint32_t m_nextTaskId = 1;
    std::uint32_t m_freeIdSearch = 0; // the id last taken once m_nextTaskId is at its end
    int m_networkTaskCount = 0;

    CStoredViewState m_viewState;

    std::array<std::uint8_t, FieldRange::RollupCount> m_rollups{};
    bool m_rollingUp = false;

    int m_pageConnectorNumber = 0;
    bool m_assignmentsChanged = false;
    bool m_pendingLinkChanges = false;
    bool m_outOfDate = false;
    bool m_refreshAfterEdits = true;
    bool m_alwaysRefetch = false;
    bool m_modelOnlyEdit = false; // field edits stay out of the linked plan
    std::vector<SStoredPlanField> m_storedForPlan; // for the plan, until taken
    COutlineNumbers m_outlineNumbers;

    CScheduleSettings m_settings;
    CNumberFormat m_numberFormat;
    CCurrencyFormat m_currencyFormat;
    CDateTimeFormat m_dateFormat;
    CNumberFormat m_importNumberFormat;
    CCurrencyFormat m_importCurrencyFormat;
    CDateTimeFormat m_importDateFormat;
    QChar m_listSeparator = QLatin1Char(',');
    CProjectSummary m_summary;
    CFieldTitles m_fieldTitles;

    QString m_linkPath;
    QString m_linkedPlanPath;
    bool m_linkActive = false;
    LinkKind m_linkKind = LinkKind::Plan;
    QString m_linkVersionName;
    SPlanLinkState m_planLink;
    QString m_serverText;
    bool m_settingsChanged = false;
    bool m_externalTaskFlag = false;
    // The cache of link ends outside the chart, in the order gathered.
    class CExternalTasks
    {
    public:
        const SExternalTask* Find(CTaskKey key) const;
        SExternalTask& Insert(CTaskKey key); // the entry of the key, made at the end when new
        void clear();

    private:
        std::vector<SExternalTask> m_entries;
        QHash<CTaskKey, size_t> m_index;
    };
    CExternalTasks m_externalTasks;

    CResourceTable m_resources;
    bool m_calendarRead = false;
    int m_pendingCurrent = -1; // rows of a linked chart still to come; -1 none
    int m_pendingFocus = -1;
    std::unique_ptr<CProjectXmlReadState> m_xmlRead; // owned, while <proj> is read

    std::vector<CSubproject> m_subprojects;
    CLinkTable m_links;
    CCalendar m_calendar;
    CTaskCalendars m_taskCalendars;
    bool RunSchedule(bool convertCost, CReadContext* report, CKeptSchedule* kept,
                     const std::vector<int>& editedRows = {});

    std::vector<CTaskKey> m_scheduleLoop;
    std::unique_ptr<CKeptSchedule> m_keptSchedule; // after an edit, for the next
    bool m_schedulePartial = false;
    std::vector<int> m_scheduleChangedRows;
    std::vector<CTaskKey> m_scheduleChangedKeys;
    std::vector<int> m_scheduleRestyledRows;
};
