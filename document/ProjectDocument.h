#pragma once

#include "document/ActionHistory.h"
#include "document/DocumentParts.h"
#include "document/TaskPasteKind.h"
#include "document/TaskRemoval.h"
#include "model/fields/TaskKind.h"
#include "model/fields/TextFieldList.h"
#include "model/project/InsertRelation.h"
#include "model/project/ProjectData.h"
#include "model/xml/ReadContext.h"
#include "model/xml/XmlHandler.h"
#include "platform/Document.h"
#include "platform/PathFile.h"
#include "styles/ViewList.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class CDocumentLink;
class CXmlReader;
class CXmlWriter;
class CTextWindow;
class QIODevice;

// One open chart: the project model and everything a chart file stores (page
// setup, page layouts, views, the web export's last choices), the undo
// history, and the chart file itself, which stays open with other writers
// denied while the document is open, so a second instance that opens the
// same chart gets it read-only and is told so.
//
// The file is one XML document with the root "project" holding "proj" (the
// model), "webInfo", "printInfo", "pageLayouts" and "views". Reading, the
// document is the root's handler and hands each child to its owner. Saving
// streams the file into a mirror beside the chart, with no image of it in
// memory, and puts it in place of the old one in one step once all of it was
// written and synced, so a save that fails leaves the old chart whole and
// the document modified.
class CProjectDocument : public CDocument, public CXmlHandler
{
public:
    CProjectDocument();
    ~CProjectDocument() override;

    // --- Framework steps ---------------------------------------------------
    bool OnNewDocument() override;
    bool OnOpenDocument(const QString& path) override;
    // A save of a chart linked to a plan (its tasks come from the plan).
    bool OnSaveDocument(const QString& path) override;
    bool DoSave(const QString& path, bool replace = true) override;
    bool SaveModified() override;
    void OnCloseDocument() override;
    // Clears the history, the views and page layouts and the linked data.
    void DeleteContents() override;
    // The title gets " : Read-Only" for a chart opened read-only; a path
    // that is not a chart file of the document's own is not kept.
    void SetPathName(const QString& path, bool addToRecentList = true) override;
    // Hint::ShowCurrentView goes out only when the view list did not show
    // the view itself.
    void UpdateAllViews(CDocumentView* sender, int hint = 0, CUpdateObject* object = nullptr) override;

    // --- The chart file -----------------------------------------------------
    // Opens the file for reading and writing with other writers denied (else
    // read-only) and reads it; false when it could not be opened (reported)
    // or read (see GetReadContext).
    bool OpenFile(const QString& path);
    // Writes the whole chart to the path. hold: keep the saved file open as
    // the document's own (clear for a copy, which leaves the document's own
    // file held). False, reported, when nothing was saved; the file at the
    // path is then as it was.
    bool SaveFile(const QString& path, bool linkedSave, bool allValues = false, unsigned viewFlags = 0,
                  bool hold = true);
    void WriteXml(CXmlWriter& writer, bool linkedSave, bool notifyViews, bool allValues, unsigned viewFlags);
    // The messages of the last read.
    const CReadContext& GetReadContext() const { return m_readContext; }

    // --- State ----------------------------------------------------------------
    CProjectData& GetProject() { return m_project; }
    const CProjectData& GetProject() const { return m_project; }
    CActionHistory& GetHistory() { return m_history; }
    const CActionHistory& GetHistory() const { return m_history; }
    CViewList& GetViewList() { return m_viewList; }
    const CViewList& GetViewList() const { return m_viewList; }
    CDocumentPageLayouts& GetPageLayouts() { return *m_pageLayouts; }
    CDocumentPageSetup& GetPageSetup() { return *m_pageSetup; }
    bool IsReadOnly() const { return m_readOnly; }
    // Raised while the Views dialog works on this chart's view list.
    bool IsViewsDialogOpen() const { return m_viewsDialogOpen; }
    void SetViewsDialogOpen(bool open) { m_viewsDialogOpen = open; }
    bool HasChartFile() const { return m_hasChartFile; }
    // Whether the document holds its chart file open.
    bool IsHoldingFile() const { return m_keptFile != nullptr; }
    // Linked to a plan, and the link still counts: no inserts or deletes
    // pending, or the link is active.
    bool IsLinked() const;
    // "Chart not up to date. Refresh needed." in the message pane while the
    // chart is out of date with its plan.
    void ShowRefreshStatus();
    // "12 Tasks (3 Hidden)": the views count what they show
    // (Hint::CountTasks); false, text unchanged, while the count is suppressed.
    bool GetTaskCountText(QString& text);
    void SetTaskCountSuppressed(bool suppressed) { m_suppressTaskCount = suppressed; }

    // --- What views and actions ask of the model and the view list ----------
    // The task the user is on, which the chart file keeps: the whole-chart
    // commands (Task Information, Goto Project) work on it; -1 when none.
    int GetTopTaskIndex() const { return m_project.GetCurrentRow(); }
    // The views' focus moved to the task at row; false for a row outside
    // the rows.
    bool SetCurrentTask(int row) { return m_project.SetCurrentRow(row); }
    // The task at a display index; null outside the tasks.
    CTaskFieldValues* GetTask(int index) const { return m_project.GetTask(index); }
    // The project summary task (display index 0) and the first task below
    // it; null when there is none.
    CTaskFieldValues* GetRootTask() const { return m_project.GetTask(0); }
    CTaskFieldValues* GetFirstTask() const { return m_project.GetTask(1); }
    // A task's outline number ("2.1").
    QString GetFieldValueText(int index) const { return m_project.FormatOutlineNumber(index); }
    // The field of the task at a display index may not be edited, the task
    // being of that kind (of its own kind when none is named).
    bool IsFieldLocked(int row, int field, TaskKind taskKind) const
    {
        return m_project.IsFieldReadOnly(row, field, taskKind);
    }
    bool IsFieldLocked(int row, int field) const { return m_project.IsFieldReadOnly(row, field); }
    // Calculates the schedule anew: false while linked to a plan (the plan
    // schedules its tasks) and when there is no task to schedule. After an
    // edit, editedRows are the rows whose records it wrote.
    bool RecalculateSchedule(const std::vector<int>& editedRows = {});
    // The name of the current view.
    const QString& GetActiveViewName() const { return m_viewList.GetCurrentViewName(); }
    // While linked, tells the link which fields the views show, so that it
    // fetches them from the plan.
    void PushViewFieldsToLink();
    // The fields all views show, handed to the link before it fetches.
    void PushViewFieldsOf(CDocumentLink& link);
    // After a fetch that left the plan and gave the tasks keys of their
    // own: what the views keep per task follows the new keys.
    void AdoptDetachedKeys();
    // Fetches the chart again from its plan when it is linked and out of
    // date; false when nothing was fetched.
    bool RefetchIfOutOfDate();

    // --- Task operations (ProjectDocumentTasks.cpp) ------------------------------
    // Views and dialogs change tasks only through these. Tasks are given by
    // display index; the actions keep task keys. Unlinked, each structural
    // operation is an undoable action in the history, which marks the
    // document modified; linked to an active plan, the history is cleared
    // and the model changes the plan directly, between Hint::BeforeChange
    // and Hint::Rebuild.
    //
    // Deletes the tasks (any order; the top task never), each with its
    // subtree or with its children raised a level; kind 0 "Delete", 1
    // "Move", 2 "Cut" names the action. False when no task was listed.
    bool DeleteTasks(const std::vector<int>& tasks, bool withSubtree = true,
                     TaskRemoval kind = TaskRemoval::Delete);
    // A new task beside the task at row, placed by the relation
    // (InsertRelation.h); with a finish-to-start link from the predecessor
    // key (0: none). It becomes the current task. False for a row outside
    // the rows.
    bool InsertTask(int row, InsertRelation relation, CTaskKey predecessor = CTaskKey(0));
    // count new tasks, the first placed by the relation to row, each
    // further one after the one before: one "Insert Task" however many.
    bool InsertTasks(int row, InsertRelation relation, int count);
    // The same, the new task taking the field texts (typing into an empty
    // row): "Edit Task Field". One typed text is an edit of the new task,
    // with its consequences; false, with the field's message shown and no
    // task made, when it is no value of its field.
    bool EditTaskFields(int row, InsertRelation relation, CTaskKey predecessor,
                        const std::vector<int>& fields, const QStringList& texts);
    // Shifts every task ID of at least firstId by count (negative closes a
    // gap). Nothing while linked: returns whether the chart is linked.
    bool InsertOrDeleteTask(int firstId, int count);
    // Moves (copy clear) or copies the tasks with their subtrees to the
    // target: the first by the relation, each further one after the
    // one before. An empty list changes nothing and succeeds; false when
    // the target is not a task or a linked step failed.
    bool CopyOrMoveTasks(InsertRelation relation, const std::vector<int>& tasks, int target, bool copy);
    // Linked only: cuts (copy clear) or copies the task's subtree in the plan
    // and preserves the views' box formats for a later paste. Unlinked
    // nothing happens (false).
    bool CutCopyLinkedTasks(int task, bool copy);
    // Linked only: pastes the rows cut in the plan relative to the task at
    // index; the pasted task's key value, 0 unlinked or when nothing came.
    int PasteTasks(InsertRelation relation, int index);
    // Pastes tab-separated task text with a header row relative to the
    // target task, placed by the relation (as parent: at it); fileSettings reads the fixed file formats (the
    // program's own copies), else the user's. kind names the undo step.
    // False, nothing
    // changed, for a target that is not a task.
    bool PasteTasksFromData(const QString& data, InsertRelation placement, bool fileSettings, int target,
                            TaskPasteKind kind = TaskPasteKind::Paste);
    // Writes the tasks with their subtrees, every field, as tab-separated
    // text with a header row in the fixed file formats (what
    // PasteTasksFromData takes with fileSettings), and keeps the views' box
    // formats of these tasks for a later paste. False when nothing was
    // written.
    bool CopyTasksAsText(QIODevice& file, const std::vector<int>& tasks);
    // Indents (indent set) or outdents the tasks with their subtrees;
    // undoable. False when nothing was listed.
    bool IndentTasks(const std::vector<int>& tasks, bool indent);
    // Commits a typed value to a field of the task at row, which becomes
    // the current task: false, with the field's message shown, when the
    // text is not a value of the field (or row no task); true otherwise (an
    // equal value changes nothing). An edit that moves further fields
    // becomes one "Task Information" action.
    bool EditTaskField(int row, int field, const QString& text);
    // Sets a field of the task with the key from a text (for the field
    // actions' Do and Undo), makes it the current task (the views' hints
    // without a key name it so) and tells the views; true when the value
    // changed. Nothing when no task has the key.
    bool ApplyFieldChange(CTaskKey key, int field, const QString& text);
    // The same for several fields at once; true when one changed.
    bool ApplyTaskInfoChange(CTaskKey key, const std::vector<int>& fields, const QStringList& texts);
    // Stores a typed text in a field of row's task, in a linked chart
    // through the link's coordinator, so that the plan gets it too; the
    // setter's answer (CProjectData::SetFieldFromText). Views are not told.
    FieldEditResult StoreTaskField(int row, int field, const QString& text);
    // After an edit of a linked chart reached the plan, in a chart that
    // refreshes after edits: the chart takes what the plan worked out (its
    // tasks' values; the whole list when the number of tasks changed from
    // taskCountBefore). True when it fetched.
    bool FetchAfterLinkedEdit(int taskCountBefore);
    // Whether a change of the field needs a new schedule.
    static bool FieldMovesSchedule(int field);

    // --- Text services ------------------------------------------------------------
    // One box cell of the task at row: the fields joined by TABs, with
    // their titles when labels are wanted (after the value for an entry
    // that says so, or for all with labelsAfter). " (Blank)" (233) shows its
    // title as text, the legends (238, 239) the set title around the value.
    QString GetCellText(int row, const CTextFieldList& fields, bool withLabels, bool labelsAfter,
                        const QString& setTitle = {}) const;
    // Steps the value text of an in-place editor of the field by delta
    // spin steps (yes/no toggles, durations and work step in the default
    // unit, numbers in their format, list words wrap); false, text as it
    // was, for a kind that does not step or a text that is no value.
    bool StepFieldValue(QString& text, int delta, int field) const;
    // The same on the editor itself.
    bool StepFieldValue(CTextWindow& edit, int delta, int field) const;
    // The task's "HyperlinkHref" (130); empty outside the rows.
    QString GetTaskHyperlink(int index) const;
    bool HasTaskHyperlink(int index) const { return !GetTaskHyperlink(index).isEmpty(); }
    // A title-block line with the document's path as the file name.
    QString GetTasksAsText(const CTextFieldList& fields, int pageNumber, int pageCount,
                           int firstPageNumber = 1) const;
    // The tasks with their subtrees as "Outline Level" and "Name" columns
    // (the charts' plain clipboard text), and the same with "ID" first.
    bool ExportTaskOutline(QIODevice& file, const std::vector<int>& tasks);
    bool ExportTaskOutlineWithIds(QIODevice& file, const std::vector<int>& tasks);
    // Opens the Task Information sheet for the task at index; the current
    // task stays (a chart without one takes the task shown).
    bool ShowTaskInfo(int index);

    // --- Whole-chart commands (ProjectDocumentCommands.cpp) -----------------------
    // "Unlink from 'a.mpp'" while linked, else "Unlink from Datasource".
    QString GetUnlinkMenuText() const;
    // Asks first; on Yes the chart keeps its tasks and gives up its link:
    // the history is cleared and the views' box formats follow the tasks'
    // new keys. False on No or when the chart is not linked.
    bool UnlinkFromDataSource();
    // Linked only: the project information, or the whole chart, fetched
    // from the plan again; false when the chart is not linked.
    bool FetchProjectInfo();
    bool RefetchFromPlan();
    // Linked only: the plan takes what changed in the chart's calendar since
    // previous, schedules by it and the chart is fetched again; the user is
    // told when the plan could not take it. False when nothing reached the
    // plan.
    bool WriteCalendarToPlan(const CCalendar& previous);
    // Linked only: a chart that holds part of its plan fetches the subtasks
    // of these summary tasks (wholeOutline: every task of the plan) before
    // a view shows them; the views are rebuilt when tasks came. True when
    // something was fetched.
    bool FetchSubtasksFromPlan(const std::vector<CTaskKey>& summaries, bool wholeOutline);
    // The project information fetched when the chart is out of date with
    // an active link; false when nothing was fetched.
    bool RefreshIfOutOfDate();
    // Connects a linked chart to its plan again; says why when Microsoft
    // Project does not answer.
    bool ResyncLink();
    // Shows the current task in the plan, after writing the chart's changes
    // to it.
    bool GotoProject();
    // Moves a self-contained chart into a new plan and links it there (the
    // Goto Project of a chart without a plan); false when it did not happen.
    bool TransferToPlan();
    // Hands the chart to the other edition as a ".mrd" beside the chart (or
    // where a save dialog says for a chart without a file), which the
    // desktop then opens. The chart stays as it was, modified or not; a
    // ".mrd" that was there is replaced only after asking, and only a copy
    // made here is removed again when it could not be opened.
    bool HandOverToOtherEdition();
    // The project-wide dialogs: on OK the chart is modified and the views
    // are told; the calendar becomes an undoable action.
    bool EditFieldNames();
    bool EditBorderNames();
    bool EditRollups();
    bool EditCalendar();
    // Takes in views just imported into the view list: they print with
    // layouts the chart has, a linked plan is told the fields they show,
    // and the chart is modified.
    void AdoptImportedViews();
    // Imports a view file (dropped or opened) and switches to its view, as
    // an undoable view switch; false, the user told why, when the file
    // does not read.
    bool AddViewFile(const QString& path);

    // --- Views ------------------------------------------------------------------------
    // The views dialog changed the list of views: the history is cleared,
    // so that no action reaches a view that is gone.
    void OnViewListChanged();
    // Deletes the named view, the history first; the last tree-chart view
    // stays (false). The current view, when deleted, passes to a tree chart.
    bool DeleteView(const QString& name);

    // The web export's last template, folder and base name.
    struct SWebExport
    {
        QString templateFile;
        QString folder;
        QString baseName;
    };
    SWebExport& GetWebExport() { return m_webExport; }

    // --- Reading (the root element's handler) --------------------------------
    void OnStartElement(CXmlReader& reader, QStringView name) override;
    void ReadWebInfo(CXmlReader& reader);

private:
    // Asks before a linked chart closes whose plan holds changes that are
    // saved nowhere; false to keep the chart open.
    bool KeepUnsavedPlanChanges();
    bool SaveLinkedPlanBeforeClosing();
    // Why OpenFile failed: the file would not open, it names a pipe or a
    // device (which nothing may read), or its content is no chart.
    enum class OpenFailure { None, File, NotAFile, Content };

    bool OpenChartFile(const QString& path, bool& modifiedAfterLoad);
    bool OpenLinkedChart(bool& modifiedAfterLoad);
    bool OpenDataSource(const QString& path);
    // A network chart view and the task sheet, when the list lacks them.
    void AddViewsOfEveryKind();
    // An MPX exchange file read into a new chart of its own; says itself
    // why when it cannot be read.
    bool OpenMpxFile(const QString& path);
    void FailOpen();
    void AddFolderContents();
    void BuildDefaultPageLayouts();
    void BuildDefaultViews(const QString& viewToSelect);
    // After a dialog of titles or roll-ups: when it stored them, the chart
    // is modified and the views format their texts again.
    bool AfterTitlesDialog(bool stored);
    // Every view prints with a layout of the page-layout list.
    void ResolvePageLayouts();
    // A change of the outline made in a linked plan at once: the history is
    // cleared, the views are told before and after, and the chart is
    // fetched again when the link refreshes after edits.
    void ChangeLinkedOutline(const std::function<void()>& change);
    // The "Insert Task" or "Edit Task Field" action of new tasks beside the
    // task at row.
    bool AddInsertAction(int row, InsertRelation relation, CTaskKey predecessor,
                         const std::vector<int>& fields, const QStringList& texts, int count);
    // Whether the linked plan answers; when it does not, the user is told
    // why (the chart alone then takes a change).
    bool ReachLinkedPlan();
    // A copy drops what earlier copies kept for a paste, in every open chart.
    void FreePreservedOfAllDocuments();
    // Takes or gives up the hold on the document's chart file.
    bool HoldFile(const QString& path);
    void ReleaseFile();
    // Whether a failed read is the end of the open, not a data source to link.
    bool IsChartContent(const QString& path) const;

    bool m_insideRoot = false; // the read reached the root element, "project"
    bool m_hasChartFile = false;
    bool m_suppressTaskCount = false;
    bool m_readOnly = false;
    bool m_viewsDialogOpen = false;
    std::unique_ptr<CPathFile> m_keptFile; // owned while the chart file is held
    CActionHistory m_history;
    std::unique_ptr<CDocumentPageSetup> m_pageSetup; // owned
    CViewList m_viewList;
    std::unique_ptr<CDocumentPageLayouts> m_pageLayouts; // owned
    CProjectData m_project;
    SWebExport m_webExport;
    bool m_projectRead = false; // the file's "proj" was met
    CReadContext m_readContext;
    OpenFailure m_openFailure = OpenFailure::None;
    std::vector<CTaskKey> m_linkedCutKeys; // the subtree last cut or copied in a linked plan
};
