// The document's commands that act on the chart as a whole: the link to a
// data source, the hand-over to the other edition and the project-wide
// dialogs.
#include "document/ProjectDocument.h"

#include "document/CalendarAction.h"
#include "document/DocumentApp.h"
#include "document/DocumentLink.h"
#include "document/LinkedEdits.h"
#include "document/ModelNotices.h"
#include "document/ProjectDialogs.h"
#include "document/SwitchViewAction.h"
#include "document/ViewUpdateHint.h"
#include "model/xml/ReadContext.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {

QString LinkedPlanTitle(const CProjectData& project)
{
    const QString title = project.GetProjectFileTitle();
    return title.isEmpty() ? QFileInfo(project.GetLinkPath()).fileName() : title;
}

} // namespace

QString CProjectDocument::GetUnlinkMenuText() const
{
    if (!IsLinked())
        return QStringLiteral("Unlink from Datasource");
    // A plan named "R&D.mpp" must not give the menu a mnemonic.
    QString title = LinkedPlanTitle(m_project);
    title.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("Unlink from ") + title;
}

bool CProjectDocument::UnlinkFromDataSource()
{
    if (!IsLinked())
        return false;
    if (AfxMessageBox(FormatResourceString(StringId::AskUnlink, LinkedPlanTitle(m_project)),
                      MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != ID::YES)
        return false;
    // No action may reach back into the link that is going.
    m_history.Clear();
    UpdateAllViews(nullptr, Hint::BeforeChange);
    std::vector<CTaskKey> oldKeys, newKeys;
    DocumentLink().Unlink(m_project, oldKeys, newKeys);
    if (!oldKeys.empty())
        m_viewList.RenumberItemDiffsInAll(oldKeys, newKeys);
    DocumentApp().RemoveLinkedChart(GetPathName());
    SetModifiedFlag(true);
    UpdateAllViews(nullptr, Hint::Rebuild);
    ShowRefreshStatus();
    return true;
}

bool CProjectDocument::FetchProjectInfo()
{
    if (!IsLinked())
        return false;
    UpdateAllViews(nullptr, Hint::BeforeChange);
    const int tasksBefore = m_project.GetTaskCount();
    DocumentLink().FetchProjectInfo(m_project);
    if (m_project.GetTaskCount() != tasksBefore) {
        UpdateAllViews(nullptr, Hint::Rebuild);
    } else {
        CViewUpdateHint record(Hint::Reformat);
        UpdateAllViews(nullptr, Hint::Reformat, &record);
    }
    ShowRefreshStatus();
    return true;
}

bool CProjectDocument::RefetchFromPlan()
{
    if (!IsLinked())
        return false;
    UpdateAllViews(nullptr, Hint::BeforeChange);
    DocumentLink().RefetchFromProject(m_project);
    AdoptDetachedKeys();
    UpdateAllViews(nullptr, Hint::Rebuild);
    ShowRefreshStatus();
    return true;
}

bool CProjectDocument::WriteCalendarToPlan(const CCalendar& previous)
{
    if (!IsLinked())
        return false;
    CDocumentLink& link = DocumentLink();
    if (!link.WriteCalendarToPlan(m_project, previous)) {
        AfxMessageBox(
            QStringLiteral("The calendar could not be given to the linked plan '%1'; the plan keeps "
                           "its own working time.")
                .arg(LinkedPlanTitle(m_project)),
            MB::OK | MB::ICONWARNING);
        return false;
    }
    // The plan scheduled by the new working time: the chart shows its dates.
    return RefetchFromPlan();
}

bool CProjectDocument::FetchSubtasksFromPlan(const std::vector<CTaskKey>& summaries, bool wholeOutline)
{
    if (!IsLinked())
        return false;
    UpdateAllViews(nullptr, Hint::BeforeChange);
    const CWaitCursor wait;
    CReadContext report;
    ShowStatusReports(report);
    bool fetched = false;
    if (wholeOutline) {
        fetched = LinkedEdits().RefreshChart(m_project, false, &report);
    } else {
        // Keys, not rows: each fetch adds rows below its summary.
        for (const CTaskKey key : summaries)
            fetched =
                LinkedEdits().RefetchChildren(m_project, m_project.FindTaskIndex(key), &report) || fetched;
    }
    ShowNotices(report);
    if (fetched)
        UpdateAllViews(nullptr, Hint::Rebuild);
    return fetched;
}

bool CProjectDocument::RefreshIfOutOfDate()
{
    if (!m_project.IsLinkActive() || !DocumentLink().IsOutOfDate(m_project))
        return false;
    return FetchProjectInfo();
}

bool CProjectDocument::ResyncLink()
{
    CDocumentLink& link = DocumentLink();
    if (!IsLinked()) {
        // Nothing to connect to: no word about Microsoft Project's state.
        AfxMessageBox(QStringLiteral("The chart '%1' is not linked to a Microsoft Project plan: there is "
                                     "nothing to resync.")
                          .arg(GetTitle()),
                      MB::OK | MB::ICONINFORMATION);
        return false;
    }
    if (!link.IsAvailable()) {
        AfxMessageBox(link.UnavailableText(), MB::OK | MB::ICONINFORMATION);
        return false;
    }
    DocumentApp().RefreshViewControls();
    if (link.Reconnect(m_project))
        return true;
    AfxMessageBox(
        QStringLiteral("Microsoft Project is not responding - it is probably showing a dialog box or "
                       "in print preview.\n\nSwitch programs, correct the situation then return to "
                       "Tessival to continue."),
        MB::OK | MB::ICONWARNING);
    return false;
}

bool CProjectDocument::GotoProject()
{
    CDocumentLink& link = DocumentLink();
    if (!link.IsAvailable()) {
        AfxMessageBox(link.UnavailableText(), MB::OK | MB::ICONINFORMATION);
        return false;
    }
    if (!IsLinked() && !TransferToPlan())
        return false;
    m_history.Clear();
    // Edits that could not reach the plan when they were made go now; what
    // the plan worked out from the chart's edits comes back before the task
    // is shown there.
    LinkedEdits().SendPendingPlanFields(m_project);
    if (DocumentLink().IsOutOfDate(m_project)) {
        const CTaskKey kept = m_project.GetTaskUID(GetTopTaskIndex());
        RefetchFromPlan();
        m_project.SetCurrentRow(m_project.FindTaskIndex(kept));
    }
    const int current = GetTopTaskIndex();
    return link.GotoProject(m_project, current >= 0 ? m_project.GetTaskUID(current) : CTaskKey());
}

bool CProjectDocument::TransferToPlan()
{
    UpdateAllViews(nullptr, Hint::BeforeChange);
    std::vector<CTaskKey> oldKeys, newKeys;
    const bool transferred = DocumentLink().TransferToPlan(m_project, oldKeys, newKeys);
    if (transferred) {
        // The chart now shows the plan's tasks under the plan's keys; no
        // action may reach back into the chart as it was.
        m_history.Clear();
        m_project.ReplaceTaskKeys(oldKeys, newKeys);
        m_viewList.RenumberItemDiffsInAll(oldKeys, newKeys);
        m_project.SetLinkActive(true);
        SetModifiedFlag(true);
    }
    UpdateAllViews(nullptr, Hint::Rebuild);
    ShowRefreshStatus();
    return transferred;
}

bool CProjectDocument::HandOverToOtherEdition()
{
    CDocumentApp& app = DocumentApp();
    QString path;
    if (!GetPathName().isEmpty()) {
        const QFileInfo chart(GetPathName());
        path = chart.dir().filePath(chart.completeBaseName() + QStringLiteral(".mrd"));
    } else if (!app.ChooseOtherEditionFile(CutAtFileTitleStop(GetTitle()), app.GetDocumentFolder(), path)) {
        return false;
    }
    const bool ownFile = QFileInfo(path).absoluteFilePath() == QFileInfo(GetPathName()).absoluteFilePath();
    const bool existed = QFileInfo::exists(path);
    // A chart of that name may be the user's own work in the other edition.
    if (existed && !ownFile &&
        AfxMessageBox(QStringLiteral("%1 already exists.\nDo you want to replace it?")
                          .arg(QDir::toNativeSeparators(path)),
                      MB::YESNO | MB::ICONWARNING | MB::DEFBUTTON2) != ID::YES)
        return false;
    // A copy: the chart keeps its name, its file and its modified state.
    const bool modified = IsModified();
    const bool saved = ownFile ? true : DoSave(path, false);
    SetModifiedFlag(modified);
    if (!saved)
        return false;
    UiServices().SetStatusText(QStringLiteral("Sending data to Morrendt"));
    const bool opened = app.OpenWithShell(path);
    UiServices().SetStatusText({});
    if (opened)
        return true;
    AfxMessageBox(StringId::UnableToOpenInOtherEdition, MB::OK | MB::ICONERROR);
    if (!ownFile && !existed)
        QFile::remove(path);
    return false;
}

bool CProjectDocument::EditFieldNames()
{
    return AfterTitlesDialog(ProjectDialogs().EditFieldNames(*this));
}

bool CProjectDocument::EditBorderNames()
{
    return AfterTitlesDialog(ProjectDialogs().EditBorderNames(*this));
}

bool CProjectDocument::EditRollups()
{
    return AfterTitlesDialog(ProjectDialogs().EditRollups(*this));
}

bool CProjectDocument::AfterTitlesDialog(bool stored)
{
    if (!stored)
        return false;
    // Titles and roll-ups are kept in the chart file and show in the boxes.
    SetModifiedFlag(true);
    CViewUpdateHint record(Hint::Reformat);
    UpdateAllViews(nullptr, Hint::Reformat, &record);
    return true;
}

bool CProjectDocument::EditCalendar()
{
    // A linked chart's working time is its plan's: the user edits that, and
    // what is written back keeps every day the plan had.
    if (IsLinked())
        DocumentLink().ReadCalendarFromPlan(m_project);
    const CCalendar before = m_project.GetCalendar();
    CCalendar after = before;
    if (!ProjectDialogs().EditCalendar(*this, after) || after == before)
        return false;
    m_history.AddAction(std::make_unique<CCalendarAction>(after, before));
    return true;
}

void CProjectDocument::AdoptImportedViews()
{
    ResolvePageLayouts();
    PushViewFieldsToLink();
    SetModifiedFlag(true);
}

bool CProjectDocument::AddViewFile(const QString& path)
{
    const QString before = m_viewList.GetCurrentViewName();
    if (!m_viewList.ImportViewFile(path, true))
        return false;
    AdoptImportedViews();
    const QString imported = m_viewList.GetCurrentViewName();
    m_viewList.SetCurrentViewName(before);
    DocumentApp().RefreshViewControls();
    if (imported != before)
        m_history.AddAction(std::make_unique<CSwitchViewAction>(before, imported));
    return true;
}
