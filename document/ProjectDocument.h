#pragma once

#include "document/ActionHistory.h"
#include "document/DocumentParts.h"
#include "model/fields/TextFieldList.h"
#include "model/project/ProjectData.h"
#include "model/xml/ReadContext.h"
#include "model/xml/XmlHandler.h"
#include "platform/Document.h"
#include "platform/PathFile.h"
#include "styles/ViewList.h"

#include <QString>

#include <memory>
#include <vector>

class CXmlReader;
class CXmlWriter;

// One open chart: the project model and everything a chart file stores (page
// setup, page layouts, views, the web export's last choices), the undo
// history, and the chart file itself, which stays open with other writers
// denied while the document is open, so a second instance that opens the
// same chart gets it read-only and is told so.
//
// The file is one XML document with the root "project" holding "proj" (the
// model), "webInfo", "printInfo", "pageLayouts" and "views". Reading, the
// document is the root's handler and hands each child to its owner. Saving
// builds the whole file in memory first and puts it in place of the old one
// in one step, so a save that fails leaves the old chart whole and the
// document modified.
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
    // Hint 1 goes out only when the view list did not show the view itself.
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
    bool HasChartFile() const { return m_hasChartFile; }
    // Whether the document holds its chart file open.
    bool IsHoldingFile() const { return m_keptFile != nullptr; }
    // Linked to a plan, and the link still counts: no inserts or deletes
    // pending, or the link is active.
    bool IsLinked() const;
    // "Chart not up to date. Refresh needed." in the message pane while the
    // chart is out of date with its plan.
    void ShowRefreshStatus();
    // "12 Tasks (3 Hidden)": the views count what they show (hint 23); false,
    // text unchanged, while the count is suppressed.
    bool GetTaskCountText(QString& text);
    void SetTaskCountSuppressed(bool suppressed) { m_suppressTaskCount = suppressed; }

    // --- What views and actions ask of the model and the view list ----------
    // The task the task commands work on: the model's current task, -1 when none.
    int GetTopTaskIndex() const { return m_project.GetCurrentTaskIndex(); }
    // The task at a display index; null outside the tasks.
    CTaskFieldValues* GetTask(int index) const { return m_project.GetTask(index); }
    // The project summary task (display index 0) and the first task below
    // it; null when there is none.
    CTaskFieldValues* GetRootTask() const { return m_project.GetTask(0); }
    CTaskFieldValues* GetFirstTask() const { return m_project.GetTask(1); }
    // The current task's line for a field set, tab-separated.
    QString GetTaskFieldText(const CTextFieldList& fields) const
    {
        return m_project.FormatFieldSetText(fields);
    }
    // A task's outline number ("2.1").
    QString GetFieldValueText(int index) const { return m_project.FormatOutlineNumber(index); }
    // The field may not be edited in a task of that kind (0 task, 1 summary).
    bool IsFieldLocked(int field, int taskKind) const { return m_project.IsFieldReadOnly(field, taskKind); }
    // Calculates the schedule anew: false while linked to a plan (the plan
    // schedules its tasks) and when there is no task to schedule.
    bool RecalculateSchedule();
    // The name of the current view.
    const QString& GetActiveViewName() const { return m_viewList.GetCurrentViewName(); }
    // While linked, tells the link which fields the views show, so that it
    // fetches them from the plan.
    void PushViewFieldsToLink();
    // Inserting a task beside the top task and deleting listed tasks (by
    // display index) wait for the model's task operations: until then each
    // says so and answers false, changing nothing.
    bool InsertTask(int placement, int level);
    bool DeleteTasks(const std::vector<int>& tasks, int placement, int level);
    static QString TaskEditingUnavailableText();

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
    enum class OpenFailure { None, File, Content };

    bool OpenChartFile(const QString& path, bool& modifiedAfterLoad);
    bool OpenLinkedChart(bool& modifiedAfterLoad);
    bool OpenDataSource(const QString& path);
    // An MPX exchange file read into a new chart of its own; says itself
    // why when it cannot be read.
    bool OpenMpxFile(const QString& path);
    void FailOpen();
    void AddFolderContents();
    void BuildDefaultPageLayouts();
    void BuildDefaultViews(const QString& viewToSelect);
    // Every view prints with a layout of the page-layout list.
    void ResolvePageLayouts();
    // Takes or gives up the hold on the document's chart file.
    bool HoldFile(const QString& path);
    void ReleaseFile();
    // Whether a failed read is the end of the open, not a data source to link.
    bool IsChartContent(const QString& path) const;

    int m_parseState = 2; // 2 before the root element, 1 inside "project"
    bool m_hasChartFile = false;
    bool m_suppressTaskCount = false;
    bool m_readOnly = false;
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
};
