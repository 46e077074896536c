// Where a request to open a path goes: a view or page-layout file into the
// active chart; a chart file (or, when it is missing, the other edition's
// file of its name, after a question); a plan or a link path to the chart
// already showing it, to the chart the file associations or the plan's
// folder hold for it, to the chart template, or to a new chart built from
// the plan; everything else to the chart document, which opens a data
// source.
#include "app/ProjectChartApp.h"

#include "app/CommandIds.h"
#include "app/FeatureSeams.h"
#include "app/MainFrame.h"
#include "document/ProjectDocument.h"
#include "document/ProjectFileInfo.h"
#include "model/project/LinkPath.h"
#include "msproject/link/PlanFetch.h"
#include "platform/PathFile.h"
#include "platform/StringTable.h"
#include "platform/gui/DocTemplate.h"
#include "platform/gui/MDIChildWnd.h"
#include "platform/gui/MDIFrameWnd.h"
#include "platform/gui/View.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Compares the last four characters, so the extension must be passed with its dot and three
// letters, as ".vok".
bool HasExtension(const QString& path, const char* extension)
{
    return path.right(4).compare(QLatin1String(extension), Qt::CaseInsensitive) == 0;
}

// The data-source link a chart file holds; empty when it does not read.
QString ChartLinkOf(const QString& chartPath)
{
    CProjectFileInfo info;
    return info.ReadFile(chartPath) ? info.GetDataSourcePath() : QString();
}

// The first chart in the folder whose link is the key exactly.
QString FindLinkedChartIn(const QString& folder, const QString& key)
{
    if (folder.isEmpty())
        return {};
    // The scan reads each chart file until one matches, so the status bar says what is going on;
    // the idle text returns whether or not a chart was found.
    UiServices().SetStatusText(QStringLiteral("Checking for linked chart files"));
    QString found;
    const QDir dir(folder);
    // Sorting by name decides which chart wins when several link to the same plan.
    for (const QString& name : dir.entryList({QStringLiteral("*.vok")}, QDir::Files, QDir::Name)) {
        if (ChartLinkOf(dir.filePath(name)) == key) {
            found = dir.filePath(name);
            break;
        }
    }
    UiServices().SetStatusText(LoadResourceString(StringId::Idle));
    return found;
}

} // namespace

QString FileDoesNotExistText(const QString& path)
{
    return QStringLiteral("Unable to open '%1'.\n\nThe file does not exist.").arg(path);
}

// Works in stages that each narrow the request: a link is resolved to the active plan's path, view
// and layout files leave early, and a plan is then swapped for a chart that already shows it, if
// there is one. What remains goes through OpenWithPendingLink. Returns nullptr when the request
// was refused or could not be met.
CDocument* CProjectChartApp::OpenDocumentFile(const QString& request)
{
    const CWaitCursor wait;
    m_openedFromTemplate = false;
    QString path = request, afterPrefix, subName;
    bool link = false, useTemplate = false;
    if (QString rest; IsLinkPath(request, rest)) {
        link = true;
        // What followed the link prefix goes into FindActivePlan through version, and whatever
        // version holds after the call is passed on as the pending link version.
        QString version = rest;
        bool hasDate = false;
        if (!FindActivePlan(path, version, subName, hasDate)) {
            // Only the bare prefix brings up a message; a link with more text after it fails
            // silently here.
            if (request == GetLinkPathPrefix())
                UiServices().MessageBox(LoadResourceString(StringId::MSProjectNotRunning), MB::OK, {},
                                        StringId::MSProjectNotRunning);
            return nullptr;
        }
        afterPrefix = version;
        // A plan never saved has no file to link to.
        if (!IsProjectServerName(path) && !QFileInfo::exists(path))
            path.clear();
        // With neither a file nor a subproject name there is nothing to look up, so the link
        // prefix itself is opened and the search for charts is skipped.
        if (path.isEmpty() && subName.isEmpty()) {
            if (request == GetLinkPathPrefix())
                AfxMessageBox(StringId::ActivePlanNotSaved, MB::OK);
            else
                ResetLinkedChartRefresh();
            return OpenWithPendingLink(afterPrefix, subName, GetLinkPathPrefix());
        }
        ResetLinkedChartRefresh();
    }
    // Merging adds to the active chart and opens no document, so this must come before the search
    // for linked charts.
    if (HasExtension(path, ".vov") || HasExtension(path, ".vop"))
        return MergeIntoActiveChart(path, HasExtension(path, ".vov"));
    const bool chart = HasExtension(path, ".vok");
    if (chart) {
        // After a successful conversion the file exists under the requested name, and path goes on
        // unchanged to the ordinary opening at the end.
        if (!QFileInfo::exists(path) && !ConvertOtherEditionChart(path))
            return nullptr;
    } else {
        const bool plan = link || IsProjectFileName(path, subName);
        useTemplate = link;
        // Built before path can be replaced by a chart's path, because the searches below compare
        // charts with the plan's link.
        const QString key = MakeLinkPath(path, subName);
        if (plan) {
            // A plan that a chart shows already: that chart, brought up to date.
            if (CProjectDocument* open = FindOpenChartOfLink(key)) {
                open->GetProject().SetOutOfDate(true);
                ActivateChart(*open);
                if (GetMainWnd())
                    GetMainWnd()->PostCommand(Cmd::Resync);
                return open;
            }
        }
        if (!path.isEmpty() || !subName.isEmpty()) {
            QString found = m_settings.fileAssociations.FindChart(key);
            // A remembered chart is used only if it is not open yet and its file still holds this
            // link. With no remembered chart, or one that is already open, the folders are
            // searched instead, and the result of that search replaces found.
            if (!found.isEmpty() && !IsChartOpenAt(found)) {
                if (ChartLinkOf(found) != key)
                    found.clear(); // it links to another plan now
            } else {
                // Backslashes become slashes so that a path like "Plans\a.mpp" splits into folder
                // and file on systems where a backslash is an ordinary character. The replacement
                // works on a copy, as path is still needed as it was.
                const QString planFolder =
                    QFileInfo(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))).absolutePath();
                found = FindLinkedChartIn(planFolder, key);
                // The folders are tried in the order plan, current, documents, and one equal to an
                // earlier folder is skipped. If the current folder is the plan's own, for example,
                // only the documents folder is left to scan.
                const QString current = m_settings.currentDocumentFolder;
                if (found.isEmpty() && current.compare(planFolder, Qt::CaseInsensitive) != 0)
                    found = FindLinkedChartIn(current, key);
                const QString documents = m_settings.documentFolder;
                if (found.isEmpty() && documents.compare(planFolder, Qt::CaseInsensitive) != 0 &&
                    documents.compare(current, Qt::CaseInsensitive) != 0)
                    found = FindLinkedChartIn(documents, key);
            }
            // The chart brings its own link, so the subproject name and the template are dropped
            // and it opens like any chart file.
            if (!found.isEmpty()) {
                path = found;
                subName.clear();
                useTemplate = false;
            }
        }
    }
    // The template sits beside the executable; when it is missing, a link request goes on to the
    // openings below.
    const QString chartTemplate =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("t.vok"));
    if (useTemplate && QFileInfo::exists(chartTemplate)) {
        // Must be set before the call, which clears it again once the document has been opened.
        m_openedFromTemplate = true;
        return OpenWithPendingLink(afterPrefix, subName, chartTemplate);
    }
    // A subproject or a web address cannot be opened as a plain file path, so the link prefix
    // stands in for it and the subproject name travels as pending state.
    if (!subName.isEmpty() || path.startsWith(QLatin1String("http"), Qt::CaseInsensitive))
        return OpenWithPendingLink(afterPrefix, subName, GetLinkPathPrefix());
    return OpenWithPendingLink(afterPrefix, subName, path);
}

void CProjectChartApp::ResetLinkedChartRefresh()
{
    // Microsoft Project was worked with: the open charts run their check on
    // activation (linked ones ask for a refresh).
    if (auto* frame = dynamic_cast<CMainFrame*>(GetMainWnd()))
        frame->BroadcastToDocuments();
}

CDocument* CProjectChartApp::OpenWithPendingLink(const QString& version, const QString& subName,
                                                 const QString& path)
{
    // The pending values are valid only while the base class opens the document;
    // CAppDocumentServices hands them out during that time. Clearing them afterwards keeps them
    // from reaching the next document. The qualified call matters: an unqualified one would enter
    // the override above again.
    m_pendingLinkVersion = version;
    m_pendingLinkSubName = subName;
    CDocument* opened = CWinApp::OpenDocumentFile(path);
    m_pendingLinkVersion.clear();
    m_pendingLinkSubName.clear();
    m_openedFromTemplate = false;
    return opened;
}

CProjectDocument* CProjectChartApp::FindOpenChartOfLink(const QString& key) const
{
    for (CDocument* document : GetAllDocuments()) {
        auto* chart = dynamic_cast<CProjectDocument*>(document);
        // An empty key matches nothing, otherwise charts without a link would be taken for the
        // plan's chart. Case is ignored here, unlike in the comparison with links read from chart
        // files.
        if (chart && !key.isEmpty() &&
            chart->GetProject().GetLinkPath().compare(key, Qt::CaseInsensitive) == 0)
            return chart;
    }
    return nullptr;
}

bool CProjectChartApp::IsChartOpenAt(const QString& chartPath) const
{
    // Made absolute because a remembered path may be relative, which would not equal a document's
    // full path name.
    const QString full = QFileInfo(chartPath).absoluteFilePath();
    for (CDocument* document : GetAllDocuments()) {
        if (document->GetPathName().compare(full, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void CProjectChartApp::ActivateChart(CDocument& chart)
{
    // The first view that has a frame is enough; a chart without one is left as it is.
    for (CView* view : WindowViewsOf(chart)) {
        if (CMDIChildWnd* frame = view->GetParentFrame()) {
            frame->ActivateFrame();
            return;
        }
    }
}

CDocument* CProjectChartApp::MergeIntoActiveChart(const QString& path, bool viewFile)
{
    // No main window counts as no active chart.
    CDocument* chart = GetMainWnd() ? GetMainWnd()->GetActiveDocument() : nullptr;
    if (!chart) {
        AfxMessageBox(viewFile ? StringId::NoChartForView : StringId::NoChartForPageLayout, MB::OK);
        return nullptr;
    }
    // Success returns the chart that was already open, and a failed merge gives nullptr just as a
    // missing chart does.
    const bool merged = viewFile ? AddViewFile(*chart, path) : AddPageLayoutFile(*chart, path);
    return merged ? chart : nullptr;
}

bool CProjectChartApp::ConvertOtherEditionChart(const QString& chartPath)
{
    const QString fullPath = QFileInfo(chartPath).absoluteFilePath();
    // Cutting four characters relies on the caller having checked for ".vok": "/w/Plan.vok" has
    // 11, the first 7 are kept, and the result is "/w/Plan.mrd".
    const QString otherPath = fullPath.left(fullPath.size() - 4) + QStringLiteral(".mrd");
    if (!QFileInfo::exists(otherPath)) {
        AfxMessageBox(FileDoesNotExistText(fullPath), MB::OK);
        return false;
    }
    const QString otherTitle = GetFileTitleFromPath(otherPath);
    const QString question =
        FormatResourceString(StringId::ConvertOtherEdition, GetFileTitleFromPath(fullPath), otherTitle);
    if (UiServices().MessageBox(question, MB::YESNO | MB::ICONQUESTION, {}, StringId::ConvertOtherEdition) !=
        ID::YES)
        return false;
    // Converting is only a rename: the contents stay as they are and the other edition's file no
    // longer exists under its old name. QFile::rename does not overwrite, which fits the caller's
    // check that the target is missing.
    if (!QFile::rename(otherPath, fullPath)) {
        UiServices().MessageBox(FormatResourceString(StringId::CannotRenameOtherEdition, otherTitle),
                                MB::OK | MB::ICONERROR, {}, StringId::CannotRenameOtherEdition);
        return false;
    }
    return true;
}
