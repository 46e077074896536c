/*
 * Provides the application object behind AfxGetApp: it holds the document templates and main
 * frame, and turns shell requests into opening and printing documents. Command line and DDE texts
 * meet in OpenDocumentFile and PrintFile, and opening goes through the first template. Templates
 * should be added before SetMainWnd, which hands the frame to those present at that moment.
 */
#include "platform/gui/WinApp.h"

#include "platform/CommandLineInfo.h"
#include "platform/DdeCommand.h"
#include "platform/Profile.h"
#include "platform/RecentFileList.h"
#include "platform/gui/DocTemplate.h"
#include "platform/Document.h"
#include "platform/gui/MDIFrameWnd.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/View.h"


#include <algorithm>
#include <utility>

namespace {

// The standard print command the framework sends for a print-only request.
constexpr int kFilePrintDirect = 57608;

CWinApp* g_app = nullptr; // not owned: the program's own object

} // namespace

CWinApp* AfxGetApp()
{
    return g_app;
}

CWinApp::CWinApp(QString appName) : m_appName(std::move(appName)), m_previousApp(g_app)
{
    g_app = this;
}

CWinApp::~CWinApp()
{
    DestroyMainWnd();
    m_templates.clear();
    // Applications may nest; one that is not the current one leaves g_app as it is.
    if (g_app == this)
        g_app = m_previousApp;
}

void CWinApp::SetRegistryKey(const QString& company)
{
    SetProfileKey(company, m_appName);
}

void CWinApp::LoadStdProfileSettings(int mruCount)
{
    m_recentFiles = std::make_unique<CRecentFileList>(mruCount);
    m_recentFiles->ReadList();
}

void CWinApp::SaveStdProfileSettings()
{
    // Without an earlier LoadStdProfileSettings there is no list and nothing is written.
    if (m_recentFiles)
        m_recentFiles->WriteList();
}

void CWinApp::AddToRecentFileList(const QString& path)
{
    if (m_recentFiles)
        m_recentFiles->Add(path);
}

void CWinApp::AddDocTemplate(std::unique_ptr<CMultiDocTemplate> docTemplate)
{
    m_templates.push_back(std::move(docTemplate));
}

CMultiDocTemplate* CWinApp::GetFirstDocTemplate() const
{
    return m_templates.empty() ? nullptr : m_templates.front().get();
}

std::vector<CDocument*> CWinApp::GetAllDocuments() const
{
    std::vector<CDocument*> documents;
    for (const auto& docTemplate : m_templates)
        for (CDocument* document : docTemplate->GetDocuments())
            documents.push_back(document);
    return documents;
}

void CWinApp::CloseAllDocuments()
{
    for (const auto& docTemplate : m_templates)
        docTemplate->CloseAllDocuments();
}

CDocument* CWinApp::OpenDocumentFile(const QString& path)
{
    CMultiDocTemplate* docTemplate = GetFirstDocTemplate();
    return docTemplate ? docTemplate->OpenDocumentFile(path) : nullptr;
}

CDocument* CWinApp::OnFileNew()
{
    CMultiDocTemplate* docTemplate = GetFirstDocTemplate();
    return docTemplate ? docTemplate->OpenDocumentFile(QString()) : nullptr;
}

void CWinApp::SetMainWnd(std::unique_ptr<CMDIFrameWnd> frame)
{
    DestroyMainWnd();
    m_mainWnd = std::move(frame);
    for (const auto& docTemplate : m_templates)
        docTemplate->SetFrameWindow(m_mainWnd.get());
}

void CWinApp::DestroyMainWnd()
{
    if (!m_mainWnd)
        return;
    // The order matters: documents close while the main frame still exists, then the templates
    // drop their pointer to it, which would otherwise outlive the frame.
    CloseAllDocuments();
    for (const auto& docTemplate : m_templates)
        docTemplate->SetFrameWindow(nullptr);
    m_mainWnd.reset();
}

bool CWinApp::ProcessShellCommand(const CCommandLineInfo& info)
{
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        return OnFileNew() != nullptr;
    case CCommandLineInfo::FileOpen: {
        // Every file gets its chance; the start goes on when any opened.
        bool opened = false;
        // The call stands left of the ||, so it runs even once opened is true. An empty list
        // answers false.
        for (const QString& path : info.m_fileNames)
            opened = OpenDocumentFile(path) != nullptr || opened;
        return opened;
    }
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
        bool printed = true;
        // PrintFile stands left of the &&, so a failure does not stop the files after it: with
        // three files and the first failing, the other two are still tried and the exit code is 1.
        // An empty list gives 0.
        for (const QString& path : info.m_fileNames)
            printed = PrintFile(path, info.m_strPrinterName, info.m_strDriverName, info.m_strPortName) && printed;
        SetExitCode(printed ? 0 : 1);
        return false; // a print-only start ends when the pages are out
    }
    case CCommandLineInfo::FileDDE:
    case CCommandLineInfo::FileNothing:
        return true;
    }
    return false;
}

bool CWinApp::PrintFile(const QString& path, const QString& printer, const QString& driver, const QString& port)
{
    // Taken before opening, because OpenDocumentFile may answer a document that was already open,
    // and that one must stay open afterwards.
    const std::vector<CDocument*> before = GetAllDocuments();
    CDocument* document = OpenDocumentFile(path);
    if (!document)
        return false;
    const bool printed = PrintDocumentDirect(document, printer, driver, port);
    // A document opened only to be printed is closed again.
    if (std::find(before.begin(), before.end(), document) == before.end())
        document->OnCloseDocument();
    return printed;
}

bool CWinApp::PrintDocumentDirect(CDocument* document, const QString&, const QString&, const QString&)
{
    const std::vector<CView*> views = document ? WindowViewsOf(*document) : std::vector<CView*>();
    if (views.empty())
        return false;
    // The first window view stands for the document; without one there is nothing to start the
    // command from.
    CView* view = views.front();
    return RouteCommand({view, document, this}, kFilePrintDirect);
}

bool CWinApp::OnDDECommand(const QString& command)
{
    CDdeCommand request;
    if (!ParseDdeCommand(command, request))
        return false;
    // args[0] counts on ParseDdeCommand supplying at least one argument when it succeeds. True
    // means the text was recognised, even if the file did not open.
    if (request.verb == CDdeCommand::Open) {
        OpenDocumentFile(request.args[0]);
        // A window that is already showing, maximized for instance, keeps its state.
        if (m_mainWnd && (m_mainWnd->isHidden() || m_mainWnd->isMinimized()))
            m_mainWnd->showNormal();
        return true;
    }
    const QStringList& args = request.args;
    // Any verb but Open prints. value() gives an empty string for a missing argument, so a request
    // with a path alone passes an empty printer, driver and port.
    PrintFile(args[0], args.value(1), args.value(2), args.value(3));
    return true;
}

int CWinApp::DoMessageBox(const QString& prompt, unsigned type, int)
{
    // The empty function means no Help button here.
    return ShowMessageBox(SafeOwnerWindow(), m_appName, prompt, type, {});
}
