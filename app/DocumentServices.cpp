/*
 * Answers the document code's questions about the program by passing them on to the application
 * object and its settings, so that documents need not know either. Link state comes from the
 * opening in progress and means something only during it. The file choosers share one piece of
 * state, the current document folder, which moves to the chosen file's folder after a successful
 * choice and stays put on cancel. Opening a file with the desktop goes through a replaceable hook.
 */
#include "app/DocumentServices.h"

#include "app/MainFrame.h"
#include "app/ProjectChartApp.h"
#include "app/ViewBar.h"
#include "dialogs/files/DocumentFileDialogs.h"
#include "dialogs/files/FileDialogs.h"
#include "document/ProjectDocument.h"
#include "platform/InstalledHook.h"
#include "platform/StringTable.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString CAppDocumentServices::GetAppDirectory()
{
    return m_app.Settings().appFolder;
}

QString CAppDocumentServices::GetTemplateFolder()
{
    return m_app.Settings().templateFolder;
}

QString CAppDocumentServices::GetDocumentFolder()
{
    return m_app.Settings().currentDocumentFolder;
}

QString CAppDocumentServices::GetNewView()
{
    return m_app.Settings().newView;
}

QString CAppDocumentServices::GetCreateView()
{
    return m_app.Settings().createView;
}

bool CAppDocumentServices::IsOpeningChartTemplate()
{
    // The chart template is opened only for a plan of Microsoft Project.
    return m_app.IsOpeningChartTemplate();
}

void CAppDocumentServices::EndChartTemplate()
{
    m_app.EndChartTemplate();
}

QString CAppDocumentServices::GetPendingLinkVersion()
{
    return m_app.PendingLinkVersion();
}

QString CAppDocumentServices::GetPendingLinkSubName()
{
    return m_app.PendingLinkSubName();
}

bool CAppDocumentServices::IsLinkingToAnotherDatasource()
{
    return m_app.IsLinkingToAnotherDatasource();
}

void CAppDocumentServices::AddToRecentFileList(const QString& path)
{
    m_app.AddToRecentFileList(path);
}

void CAppDocumentServices::AddToRecentDocuments(const QString&)
{
    // The desktop's list of recent documents is kept by its own file
    // choosers; the program's own list is the File menu's.
}

void CAppDocumentServices::RefreshViewControls()
{
    // Only sets a flag and refills nothing here, so repeated calls before the refill cost nothing.
    // Without a main frame the call has no effect.
    if (CMainFrame* frame = GetMainFrame())
        frame->ViewBar()->m_refill = true;
}

CProjectDocument* CAppDocumentServices::FindOpenDocument(const QString& linkPath, const CProjectDocument* except)
{
    // Charts without a link would otherwise match each other through their empty link paths.
    if (linkPath.isEmpty())
        return nullptr;
    for (CDocument* document : m_app.GetAllDocuments()) {
        auto* chart = dynamic_cast<CProjectDocument*>(document);
        // The except chart is skipped so that a document can ask whether another one shows the
        // same plan without finding itself.
        if (chart && chart != except &&
            chart->GetProject().GetLinkPath().compare(linkPath, Qt::CaseInsensitive) == 0)
            return chart;
    }
    return nullptr;
}

std::vector<CProjectDocument*> CAppDocumentServices::GetOpenDocuments()
{
    std::vector<CProjectDocument*> charts;
    // Documents of other kinds are left out; the pointers stay owned elsewhere and must not be
    // kept past a document's closing.
    for (CDocument* document : m_app.GetAllDocuments())
        if (auto* chart = dynamic_cast<CProjectDocument*>(document))
            charts.push_back(chart);
    return charts;
}

void CAppDocumentServices::SetLinkedChart(const QString& linkPath, const QString& chartPath)
{
    m_app.Settings().fileAssociations.Set(linkPath, chartPath);
}

void CAppDocumentServices::RemoveLinkedChart(const QString& chartPath)
{
    m_app.Settings().fileAssociations.RemoveByChart(chartPath);
}

bool CAppDocumentServices::ChooseSaveType(const QString& proposedName, const QString& folder, int titleId,
                                          const CProjectDocument& document, SSaveChoice& choice)
{
    // The leading :: is needed because the member of the same name hides the free function that
    // shows the dialog.
    if (!::ChooseSaveType(proposedName, folder, titleId, document.GetProject().GetLanguage(), choice))
        return false;
    m_app.Settings().currentDocumentFolder = QFileInfo(choice.path).absolutePath();
    return true;
}

bool CAppDocumentServices::BrowseForDataFile(const QString& linkPath, QString& chosenPath)
{
    if (!BrowseDataFile(linkPath, m_app.Settings().currentDocumentFolder, chosenPath))
        return false;
    // Stored as an absolute folder, which the next call passes to the browser as its starting
    // place.
    m_app.Settings().currentDocumentFolder = QFileInfo(chosenPath).absolutePath();
    return true;
}

bool CAppDocumentServices::IsOtherEditionInstalled()
{
    return m_app.Settings().siblingFlag != 0;
}

bool CAppDocumentServices::ChooseOtherEditionFile(const QString& proposedName, const QString& folder,
                                                  QString& path)
{
    CFileDialogs::SRequest request;
    request.title = LoadResourceString(StringId::SaveCopyAsTitle);
    request.folder = folder;
    // An empty name stays empty, because joining it to the folder would propose the folder itself
    // as the file.
    request.fileName = proposedName.isEmpty() ? QString() : QDir(folder).filePath(proposedName);
    request.filters.append(QStringLiteral("Morrendt Chart (*.mrd)"));
    int index = 0;
    if (!FileDialogs().GetSaveFileName(request, path, index) || path.isEmpty())
        return false;
    // Only a name without any suffix gets one: "Plan" becomes "Plan.mrd", while "Plan.v2" is kept,
    // since "v2" counts as its suffix.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".mrd");
    m_app.Settings().currentDocumentFolder = QFileInfo(path).absolutePath();
    return true;
}

namespace {

CInstalledHook<ShellOpener> installedShellOpener;

} // namespace

ShellOpener* SetShellOpener(ShellOpener* opener)
{
    return installedShellOpener.Install(opener);
}

bool CAppDocumentServices::OpenWithShell(const QString& path)
{
    // The lambda opens the file through the desktop. fromLocalFile treats the whole string as a
    // path, so a "#" or "?" in a file name is not read as part of a URL.
    return installedShellOpener.Call(
        [](const QString& file) { return QDesktopServices::openUrl(QUrl::fromLocalFile(file)); }, path);
}
