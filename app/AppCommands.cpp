// The commands the application object carries out itself: those that need
// no chart.
#include "app/ProjectChartApp.h"

#include "app/AboutDialog.h"
#include "app/CommandIds.h"
#include "app/FeatureSeams.h"
#include "dialogs/files/FileDialogs.h"
#include "document/ProjectFileInfo.h"
#include "model/project/LinkPath.h"
#include "platform/RecentFileList.h"
#include "platform/gui/MDIFrameWnd.h"

#include <QFileInfo>

namespace {

// The File Open dialog's filters; the charts' filter is chosen first.
const char* const kOpenFilters[] = {
    "All Files (*)",     "VOK Charts (*.vok)",       "Morrendt Charts (*.mrd)",
    "VOK Views (*.vov)", "VOK Page Layouts (*.vop)", "Microsoft Project Plans (*.mpp *.mpd *.xml)",
    "MPX (*.mpx)",       "Text (*.txt *.csv)",
};
constexpr int kChartsFilter = 1;
// The extension a typed name gets under each filter.
const char* const kOpenSuffixes[] = {"vok", "vok", "mrd", "vov", "vop", "mpp", "mpx", "txt"};

// What a chart, view or page-layout file holds, for the Open dialog's pane:
// the plan a chart links to, the name and description of a view or layout.
QString DescribeChartFile(const QString& path)
{
    CProjectFileInfo info;
    // The desktop's line ends, where the file gives Windows' ones.
    return info.ReadFile(path) ? info.Describe().replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                               : QString();
}

} // namespace

void CProjectChartApp::AddAppCommands()
{
    OnCommand(Cmd::FileNew, [this] { OnFileNew(); });
    OnCommand(Cmd::FileOpen, [this] { OnFileOpen(); });
    OnCommand(Cmd::AppAbout, [this] { OnAppAbout(); });
    OnCommand(Cmd::TipOfTheDay, [] { ShowTipOfTheDay(); });
    OnCommand(Cmd::ToolsOptions, [] { ShowOptionsSheet(); });
    for (int id : {Cmd::MSProjectSetup, Cmd::MSProjectSetup2})
        OnCommand(id, [] { RunMSProjectSetup(false, false); });
    for (int id : {Cmd::MSProjectChart, Cmd::MSProjectChart2})
        OnCommand(id, [this] { OpenDocumentFile(GetLinkPathPrefix()); });
    OnCommand(Cmd::HelpWebsite, [] { ShowMakersWebsite(); });
    for (int id : {Cmd::HelpFinder, Cmd::Help})
        OnCommand(id, [] { ShowHelpTopic(0); });
    OnCommandRange(Cmd::FileMruFirst, Cmd::FileMruLast, [this](int id) { OnRecentFile(id - Cmd::FileMruFirst); });
    OnUpdateCommandRange(Cmd::FileMruFirst, Cmd::FileMruLast, [this](CCmdUI& ui) {
        const CRecentFileList* recent = GetRecentFileList();
        ui.Enable(recent && ui.Id() - Cmd::FileMruFirst < recent->Files().size());
    });
}

void CProjectChartApp::OnFileOpen()
{
    CFileDialogs::SRequest request;
    request.title = QStringLiteral("Open");
    request.folder = m_settings.currentDocumentFolder;
    for (const char* filter : kOpenFilters)
        request.filters.append(QString::fromLatin1(filter));
    request.filterIndex = kChartsFilter;
    for (const char* suffix : kOpenSuffixes)
        request.defaultSuffixes.append(QString::fromLatin1(suffix));
    request.describe = DescribeChartFile;
    int linkAnotherSource = 0;
    request.linkAnotherSource = &linkAnotherSource;
    QString path;
    int filterIndex = 0;
    if (!FileDialogs().GetOpenFileName(request, path, filterIndex))
        return;
    m_settings.currentDocumentFolder = QFileInfo(path).absolutePath();
    m_linkAnotherSource = linkAnotherSource;
    OpenDocumentFile(path);
    m_linkAnotherSource = 0;
}

void CProjectChartApp::OnAppAbout()
{
    ShowAboutBox(GetMainWnd());
}

void CProjectChartApp::OnRecentFile(int index)
{
    CRecentFileList* recent = GetRecentFileList();
    if (!recent || index >= recent->Files().size())
        return;
    // A file that no longer opens leaves the list.
    if (!OpenDocumentFile(recent->Files()[index]))
        recent->Remove(index);
}
