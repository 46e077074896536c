// The document's life: construction, new, titles, hints, closing.
#include "document/ProjectDocument.h"

#include "document/DocumentApp.h"
#include "document/DocumentLink.h"
#include "document/ModelNotices.h"
#include "document/ViewUpdateHint.h"
#include "model/fields/FieldIds.h"
#include "model/project/LinkPath.h"
#include "model/xml/ReadContext.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"
#include "styles/ViewStyle.h"

#include <vector>

CProjectDocument::CProjectDocument()
    : m_history(*this), m_pageSetup(DocumentPartsFactory().CreatePageSetup()),
      m_pageLayouts(DocumentPartsFactory().CreatePageLayouts())
{
}

CProjectDocument::~CProjectDocument()
{
    // The actions may refer to the model: they go first.
    m_history.Clear();
    ReleaseFile();
    // A chart closed with its window: the link lets go of what it held for it.
    DocumentLink().CloseLinkedData(m_project);
}

bool CProjectDocument::OnNewDocument()
{
    ReleaseFile();
    DeleteContents();
    CDocumentApp& app = DocumentApp();
    BuildDefaultPageLayouts();
    BuildDefaultViews(app.GetNewView());
    app.RefreshViewControls();
    const QString title = GetTitle();
    CDocument::SetPathName({});
    SetTitle(title.isEmpty() ? LoadResourceString(StringId::Untitled) : title);
    m_project.ClearSelection();
    m_project.Reset();
    CReadContext calendarReport;
    m_project.GetCalendar().LoadDefault(FindDefaultCalendarFolder(app.GetAppDirectory()), &calendarReport);
    ShowNotices(calendarReport);
    m_project.InitTitleAndDates(GetTitle());
    SetModifiedFlag(false);
    m_webExport = {};
    m_hasChartFile = false;
    m_readOnly = false;
    return true;
}

void CProjectDocument::DeleteContents()
{
    m_history.Clear();
    m_viewList.RemoveAll();
    m_pageLayouts->RemoveAll();
    DocumentLink().CloseLinkedData(m_project);
    SetModifiedFlag(false);
    ShowRefreshStatus();
}

void CProjectDocument::SetPathName(const QString& path, bool addToRecentList)
{
    CDocumentApp& app = DocumentApp();
    QString plan = path, name;
    SplitLinkPath(plan, name);
    const bool planPath = path == GetLinkPathPrefix() || (!path.isEmpty() && IsProjectFileName(plan, name));
    if (app.IsOpeningChartTemplate() || planPath) {
        // A chart made from a plan has no file yet: it is named after its project.
        app.EndChartTemplate();
        CDocument::SetPathName({});
        SetTitle(FileNameOfPath(m_project.Summary().GetText(FieldId::ProjectName)));
        return;
    }
    CDocument::SetPathName(path, false);
    if (!m_hasChartFile) {
        // Opened from a data source: saving must ask where the chart goes.
        const QString title = GetFileTitleFromPath(path);
        CDocument::SetPathName({});
        SetTitle(title);
        return;
    }
    if (m_readOnly)
        SetTitle(GetTitle() + QStringLiteral(" : Read-Only"));
    if (addToRecentList)
        app.AddToRecentFileList(GetPathName());
}

void CProjectDocument::UpdateAllViews(CDocumentView* sender, int hint, CUpdateObject* object)
{
    if (hint == Hint::ShowCurrentView && m_viewList.ShowCurrentView())
        return;
    CDocument::UpdateAllViews(sender, hint, object);
}

bool CProjectDocument::IsLinked() const
{
    CDocumentLink& link = DocumentLink();
    return !m_project.GetLinkPath().isEmpty() &&
           (!link.HasPendingLinkChanges(m_project) || m_project.IsLinkActive());
}

bool CProjectDocument::RecalculateSchedule(const std::vector<int>& editedRows)
{
    // The plan schedules: edits made meanwhile are no kept calculation's.
    if (IsLinked()) {
        m_project.ForgetKeptSchedule();
        return false;
    }
    const CWaitCursor wait;
    CReadContext report;
    ShowStatusReports(report);
    const bool calculated = m_project.RecalculateSchedule(editedRows, &report);
    ShowNotices(report);
    return calculated;
}

void CProjectDocument::PushViewFieldsToLink()
{
    if (IsLinked())
        PushViewFieldsOf(DocumentLink());
}

bool CProjectDocument::RefetchIfOutOfDate()
{
    return IsLinked() && DocumentLink().IsOutOfDate(m_project) &&
           DocumentLink().RefetchFromProject(m_project);
}

void CProjectDocument::OnViewListChanged()
{
    m_history.Clear();
    SetModifiedFlag(true);
}

bool CProjectDocument::DeleteView(const QString& name)
{
    const CViewStyle* view = m_viewList.FindViewByName(name);
    if (view == nullptr)
        return false;
    if (CViewList::IsTreeChartViewStyle(view)) {
        int trees = 0;
        for (int n = 0; n < m_viewList.GetCount(); ++n)
            trees += CViewList::IsTreeChartViewStyle(m_viewList.GetAt(n)) ? 1 : 0;
        if (trees < 2)
            return false; // a document always keeps a tree chart to show
    }
    UpdateAllViews(nullptr, Hint::BeforeChange);
    OnViewListChanged();
    const bool wasCurrent = m_viewList.GetCurrentViewName() == name;
    m_viewList.Remove(view);
    if (wasCurrent)
        m_viewList.EnsureCurrentTreeView(DocumentApp().GetCreateView());
    UpdateAllViews(nullptr, Hint::ShowCurrentView);
    return true;
}

void CProjectDocument::ShowRefreshStatus()
{
    UiServices().SetMessageTextIfChanged(
        DocumentLink().IsOutOfDate(m_project) ? LoadResourceString(StringId::RefreshNeeded) : QString());
}

bool CProjectDocument::GetTaskCountText(QString& text)
{
    if (m_suppressTaskCount)
        return false;
    CViewUpdateHint record(Hint::CountTasks);
    UpdateAllViews(nullptr, Hint::CountTasks, &record);
    int total = m_project.GetTaskCount();
    if (!record.m_flag)
        --total; // the top task is not among the shown ones
    text = FormatResourceString(StringId::TaskCount, QString::number(record.m_count));
    if (total > record.m_count)
        text += FormatResourceString(StringId::HiddenCount, QString::number(total - record.m_count));
    return true;
}

bool CProjectDocument::SaveModified()
{
    // Views live in the chart itself: only page-layout files may need saving.
    if (!m_pageLayouts->SaveModified())
        return false;
    if (!IsModified() && !DocumentLink().HasPendingLinkChanges(m_project))
        return KeepUnsavedPlanChanges();
    return PromptToSave(GetPathName().isEmpty() ? GetTitle() : GetFileTitleFromPath(GetPathName()));
}

bool CProjectDocument::KeepUnsavedPlanChanges()
{
    // The chart's own save reached its plan, but the plan may not have
    // taken it (its file is read-only, say): its changes live only in
    // Microsoft Project and would be lost unasked.
    CDocumentLink& link = DocumentLink();
    if (!IsLinked() || !m_project.IsLinkActive() || !link.HasUnsavedPlanChanges(m_project))
        return true;
    QString plan = m_project.GetLinkPath(), name;
    SplitLinkPath(plan, name);
    const QString question =
        QStringLiteral(
            "The changes to the Microsoft Project plan '%1' are not saved.\n\nSave them before '%2' "
            "closes?")
            .arg(plan.isEmpty() ? name : FileNameOfPath(plan), GetTitle());
    switch (AfxMessageBox(question, MB::YESNOCANCEL | MB::ICONWARNING)) {
    case ID::CANCEL:
        return false;
    case ID::YES:
        return SaveLinkedPlanBeforeClosing();
    default:
        return true;
    }
}

bool CProjectDocument::SaveLinkedPlanBeforeClosing()
{
    // Not saved after all (the user gave it no new name): the chart stays
    // open with the plan's changes.
    const QString planBefore = m_project.GetLinkPath();
    if (!DocumentLink().SaveLinkedPlan(m_project))
        return false;
    // Saved under a new name: the chart's file names the plan it now links to.
    if (m_project.GetLinkPath() == planBefore || GetPathName().isEmpty())
        return true;
    DocumentApp().SetLinkedChart(m_project.GetLinkPath(), GetPathName());
    return OnSaveDocument(GetPathName());
}

void CProjectDocument::OnCloseDocument()
{
    const QString linkPath = m_project.GetLinkPath();
    QString file = linkPath, planName;
    SplitLinkPath(file, planName);
    if (!m_hasChartFile && !linkPath.isEmpty() && planName.isEmpty())
        DocumentApp().AddToRecentFileList(linkPath);
    ReleaseFile();
    CDocument::OnCloseDocument();
}

bool CProjectDocument::HoldFile(const QString& path)
{
    ReleaseFile();
    CFileError error;
    m_keptFile = OpenPathFile(path, FileMode::modeReadWrite | FileMode::shareDenyWrite, error);
    return m_keptFile != nullptr;
}

void CProjectDocument::ReleaseFile()
{
    ReleasePathFile(std::move(m_keptFile), false);
}

void CProjectDocument::BuildDefaultPageLayouts()
{
    CDocumentApp& app = DocumentApp();
    const QString pattern = QStringLiteral("*.vop");
    if (m_pageLayouts->LoadFolder(app.GetTemplateFolder(), pattern, true) == 0)
        m_pageLayouts->LoadFolder(app.GetAppDirectory(), pattern, false);
    if (m_pageLayouts->GetCount() > 0)
        m_pageLayouts->EnsureDefault();
    else
        m_pageLayouts->ResetToDefault();
}

void CProjectDocument::BuildDefaultViews(const QString& viewToSelect)
{
    CDocumentApp& app = DocumentApp();
    const QString pattern = QStringLiteral("*.vov");
    const QString folder = app.GetTemplateFolder();
    // The program folder stands in for an empty views folder, unless it is
    // that folder: its views would come a second time, under new numbers.
    if (m_viewList.LoadViewFolder(folder, pattern, true) == 0 && !IsSameFolder(folder, app.GetAppDirectory()))
        m_viewList.LoadViewFolder(app.GetAppDirectory(), pattern, false);
    bool hasTreeView = false;
    if (m_viewList.GetCount() > 0) {
        m_viewList.SetCurrentViewName(viewToSelect);
        hasTreeView = m_viewList.EnsureCurrentTreeView(app.GetCreateView()) >= 0;
    }
    if (!hasTreeView)
        m_viewList.AddDefaultTreeView();
    ResolvePageLayouts();
}

void CProjectDocument::ResolvePageLayouts()
{
    m_viewList.ResolvePageLayouts(
        [this](const QString& name) { return m_pageLayouts->FindLayoutName(name); });
}

void CProjectDocument::AddFolderContents()
{
    CDocumentApp& app = DocumentApp();
    const QString folder = app.GetTemplateFolder();
    m_pageLayouts->LoadFolder(folder, QStringLiteral("*.vop"), true);
    m_viewList.LoadViewFolder(folder, QStringLiteral("*.vov"), true);
    m_pageLayouts->EnsureDefault();
    if (m_viewList.EnsureCurrentTreeView(app.GetCreateView()) < 0)
        BuildDefaultViews(app.GetCreateView());
}
