// Opening a document: a chart file, a chart linked to a plan, or a data
// source (a plan, MPX or text file) that becomes a new linked chart.
#include "document/ProjectDocument.h"

#include "document/DocumentApp.h"
#include "document/DocumentLink.h"
#include "document/ModelNotices.h"
#include "model/exchange/MpxReader.h"
#include "model/project/LinkPath.h"
#include "model/xml/ReadContext.h"
#include "platform/ReadableFile.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"
#include "styles/ViewStyle.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// The program's own chart files, and the family's other charts of the same form.
bool HasChartExtension(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare(QLatin1String("vok"), Qt::CaseInsensitive) == 0 ||
           suffix.compare(QLatin1String("mrd"), Qt::CaseInsensitive) == 0;
}

// An MPX exchange file begins with "MPX", whatever its name.
bool IsMpxFile(const QString& path)
{
    QFile file;
    CFileError error;
    return OpenFileForReading(file, path, error) && file.read(3) == "MPX";
}

} // namespace

bool CProjectDocument::OnOpenDocument(const QString& path)
{
    // A failure whose reason was shown gets no second, general message.
    const CMessageWatch reasons;
    DeleteContents();
    m_project.Reset();
    m_hasChartFile = false;
    bool modifiedAfterLoad = false;
    bool opened = false;
    if (path == GetLinkPathPrefix()) {
        opened = OpenDataSource(path);
    } else if (OpenFile(path)) {
        opened = OpenChartFile(path, modifiedAfterLoad);
    } else if (m_openFailure == OpenFailure::Content && IsChartContent(path)) {
        // A chart that does not read is not a data source: linking it would
        // make a chart of whatever the link made of it, tied to this path.
        AfxMessageBox(LoadResourceString(StringId::UnableToOpen) + QStringLiteral("\n\n") +
                          m_readContext.FirstError(),
                      MB::OK | MB::ICONERROR);
        FailOpen();
        return false;
    } else if (m_openFailure == OpenFailure::NotAFile ||
               (m_openFailure == OpenFailure::File && HasChartExtension(path))) {
        opened = false; // reported already; a chart file, a pipe or a device is no data source either
    } else if (m_openFailure != OpenFailure::File && IsMpxFile(path)) {
        if (!OpenMpxFile(path)) {
            FailOpen();
            return false;
        }
        opened = true;
    } else {
        opened = OpenDataSource(path);
    }
    if (!opened) {
        if (!reasons.AnyShown())
            AfxMessageBox(StringId::UnableToOpen, MB::OK);
        FailOpen();
        return false;
    }
    DocumentApp().RefreshViewControls();
    SetModifiedFlag(modifiedAfterLoad);
    return true;
}

bool CProjectDocument::IsChartContent(const QString& path) const
{
    // Inside "project" the file was a chart, cut short or damaged.
    return HasChartExtension(path) || m_insideRoot;
}

void CProjectDocument::FailOpen()
{
    // Nothing half-read stays behind, and no file stays held.
    ReleaseFile();
    DeleteContents();
    m_project.Reset();
    m_pageSetup = DocumentPartsFactory().CreatePageSetup();
    m_webExport = {};
    m_readOnly = false;
    m_hasChartFile = false;
    SetModifiedFlag(false);
}

bool CProjectDocument::OpenChartFile(const QString& path, bool& modifiedAfterLoad)
{
    CDocumentApp& app = DocumentApp();
    if (app.IsOpeningChartTemplate()) {
        QString linkPath;
        if (!DocumentLink().GetActivePlanLinkPath(linkPath))
            return false;
        m_project.SetLinkPath(linkPath);
        m_readOnly = false;
        ReleaseFile();
    }
    if (m_readOnly && !HasReadOnlyAttribute(path))
        AfxMessageBox(FormatResourceString(StringId::HeldByAnotherUser, GetFileTitleFromPath(path)),
                      MB::OK | MB::ICONERROR);
    if (m_project.GetLinkPath().isEmpty()) {
        if (!m_project.HasReadCalendar())
            AfxMessageBox(StringId::OldVersionFile, MB::OK | MB::ICONINFORMATION);
    } else if (!OpenLinkedChart(modifiedAfterLoad)) {
        return false;
    }
    m_hasChartFile = true;
    app.AddToRecentDocuments(path);
    return true;
}

bool CProjectDocument::OpenLinkedChart(bool& modifiedAfterLoad)
{
    CDocumentApp& app = DocumentApp();
    CDocumentLink& link = DocumentLink();
    QString linkPath = m_project.GetLinkPath();
    if (app.IsLinkingToAnotherDatasource()) {
        QString chosen;
        if (app.BrowseForDataFile(linkPath, chosen)) {
            linkPath = chosen;
            m_project.SetLinkPath(chosen);
            modifiedAfterLoad = true;
        }
    }
    if (app.FindOpenDocument(linkPath, this) != nullptr) {
        AfxMessageBox(FormatResourceString(StringId::LinkedFileInUse, linkPath), MB::OK);
        return false;
    }
    // The version that serves the link: the one the open asked for, else
    // the installed one nearest to the version the chart was saved with.
    const QString stored = m_project.GetLinkVersionName();
    const QString given = app.GetPendingLinkVersion();
    QString version = stored;
    if (given.isEmpty())
        version = link.NearestInstalledVersion(stored, IsProjectServerName(linkPath));
    else if (given.compare(stored, Qt::CaseInsensitive) != 0)
        version = given;
    if (version != stored) {
        m_project.SetLinkVersionName(version);
        modifiedAfterLoad = true;
    }
    PushViewFieldsOf(link);
    QString file = linkPath, planName;
    SplitLinkPath(file, planName);
    if (link.OpenLinkedDataSource(m_project, planName, version, file)) {
        AdoptDetachedKeys();
        return true;
    }
    QString chosen;
    // A file that is there but did not open (its link is not available) is
    // not reported as missing.
    const int message = QFileInfo::exists(file) ? StringId::LinkedFileUnusable : StringId::LinkedFileMissing;
    if (!IsProjectServerName(linkPath) &&
        AfxMessageBox(FormatResourceString(message, linkPath), MB::YESNO | MB::ICONERROR) == ID::YES &&
        app.BrowseForDataFile(linkPath, chosen) &&
        link.OpenLinkedDataSource(m_project, {}, version, chosen)) {
        AdoptDetachedKeys();
        m_project.SetLinkPath(chosen);
    } else {
        // The plan cannot be reached: the chart opens detached from it, with
        // its views and page layouts, rather than not at all; it is marked
        // changed, so that closing it asks before its link is given up. Its
        // own tasks are scheduled as an unlinked chart's are on opening, so
        // that it saves what it opens again as.
        m_project.SetLinkPath({});
        m_project.SetLinkedPlanPath({});
        m_project.SetLinkActive(false);
        CReadContext report;
        ShowStatusReports(report);
        m_project.CalculateReadSchedule(report);
        ShowNotices(report);
    }
    modifiedAfterLoad = true;
    return true;
}

void CProjectDocument::AddViewsOfEveryKind()
{
    // A chart made from a plan or a task list is seen at once as an outline,
    // a network and a sheet; the tree chart stays the view shown first.
    bool hasNetwork = false;
    for (int i = 0; i < m_viewList.GetCount(); ++i)
        hasNetwork = hasNetwork || CViewList::IsNetworkViewStyle(m_viewList.GetAt(i));
    if (!hasNetwork) {
        CViewStyle& network = m_viewList.AddNewView(CViewList::NetworkChart);
        m_viewList.RenameView(network, m_viewList.MakeUniqueName(QStringLiteral("Network"), -1));
    }
    if (!m_viewList.HasTaskSheetView())
        m_viewList.AddDefaultTaskSheetView();
}

void CProjectDocument::AdoptDetachedKeys()
{
    SPlanLinkState& state = m_project.PlanLink();
    if (!state.detachedOldKeys.empty())
        m_viewList.RenumberItemDiffsInAll(state.detachedOldKeys, state.detachedNewKeys);
    state.detachedOldKeys.clear();
    state.detachedNewKeys.clear();
}

void CProjectDocument::PushViewFieldsOf(CDocumentLink& link)
{
    std::vector<int> fields;
    m_viewList.CollectUsedFieldsOfAll(fields);
    // With each field, how many views show it: a field one view stops
    // showing may still be wanted by another.
    std::vector<int> viewCounts(fields.size(), 0);
    for (int n = 0; n < m_viewList.GetCount(); ++n) {
        std::vector<int> shown;
        m_viewList.GetAt(n)->CollectUsedFields(shown);
        for (const int field : shown) {
            const auto at = std::find(fields.begin(), fields.end(), field);
            if (at != fields.end())
                ++viewCounts[static_cast<size_t>(at - fields.begin())];
        }
    }
    link.SetChangedFields(m_project, fields);
    link.SetChangedFieldValues(m_project, viewCounts);
}

bool CProjectDocument::OpenDataSource(const QString& path)
{
    CDocumentApp& app = DocumentApp();
    BuildDefaultPageLayouts();
    BuildDefaultViews(app.GetCreateView());
    // Every view's fields come with the tasks, the added views' too.
    AddViewsOfEveryKind();
    CDocumentLink& link = DocumentLink();
    PushViewFieldsOf(link);
    if (!link.OpenLinkedDataSource(m_project, app.GetPendingLinkSubName(), app.GetPendingLinkVersion(), path))
        return false;
    if (m_project.GetTaskCount() < 2)
        m_viewList.SetCurrentViewName(app.GetNewView());
    return true;
}

bool CProjectDocument::OpenMpxFile(const QString& path)
{
    ReleaseFile(); // read whole, the file is not held
    CDocumentApp& app = DocumentApp();
    CReadContext report;
    report.SetSourceName(QFileInfo(path).fileName());
    ShowStatusReports(report);
    if (!ImportMpxFile(m_project, path, report)) {
        AfxMessageBox(LoadResourceString(StringId::UnableToOpen) + QStringLiteral("\n\n") +
                          report.FirstError(),
                      MB::OK | MB::ICONERROR);
        return false;
    }
    BuildDefaultPageLayouts();
    BuildDefaultViews(app.GetCreateView());
    m_project.InitTitleAndDates(QFileInfo(path).completeBaseName());
    m_project.CalculateSchedule(false, &report);
    if (!report.Messages().empty())
        AfxMessageBox(QStringLiteral("Some of the file's values could not be used:\n\n") +
                          ListedMessages(report),
                      MB::OK | MB::ICONWARNING);
    ShowNotices(report);
    if (m_project.GetTaskCount() < 2)
        m_viewList.SetCurrentViewName(app.GetNewView());
    app.AddToRecentDocuments(path);
    return true;
}
