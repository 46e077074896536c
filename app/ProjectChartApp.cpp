#include "app/ProjectChartApp.h"

#include "app/CommandIds.h"
#include "app/FeatureSeams.h"
#include "app/MDIChildFrame.h"
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/ProgramIcon.h"
#include "app/ProgramServices.h"
#include "app/ShellRegistration.h"
#include "app/ShellRequests.h"
#include "app/SmokeTest.h"
#include "app/WindowPlacement.h"
#include "charts/export/PictureExport.h"
#include "charts/print/BorderPageInfo.h"
#include "charts/print/ChartPrinting.h"
#include "charts/tree/ProjectVOKView.h"
#include "dialogs/format/ChartFormatPages.h"
#include "imaging/ImageFileWriter.h"
#include "model/project/LinkPath.h"
#include "model/project/ProjectLocale.h"
#include "msproject/link/LinkServices.h"
#include "msproject/server/MSProjectServer.h"
#include "platform/DdeCommand.h"
#include "platform/StringTable.h"
#include "platform/automation/ObjectRegistry.h"
#include "platform/gui/DocTemplate.h"
#include "platform/gui/InstanceChecker.h"
#include "platform/gui/MessageBoxes.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QMenuBar>
#include <QStandardPaths>

#include <clocale>

namespace {

constexpr int kRecentFiles = 4;
const QString kCompany = QStringLiteral("Quorvane");
const QString kSettings = QStringLiteral("Settings");

bool IsPrintStart(const CCommandLineInfo& info)
{
    return info.m_nShellCommand == CCommandLineInfo::FilePrint ||
           info.m_nShellCommand == CCommandLineInfo::FilePrintTo;
}

QString DocumentsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QString();
}

} // namespace

unsigned WithDefaultIcon(unsigned type)
{
    const unsigned buttons = type & MB::TYPEMASK;
    const bool plain = buttons == MB::OK || buttons == MB::OKCANCEL || buttons == MB::YESNOCANCEL ||
                       buttons == MB::YESNO;
    return (type & MB::ICONMASK) == 0 && plain ? type | MB::ICONWARNING : type;
}

CProjectChartApp* GetProjectChartApp()
{
    return dynamic_cast<CProjectChartApp*>(AfxGetApp());
}

CProjectChartApp::CProjectChartApp(QStringList arguments, QString socketPath)
    : CWinApp(LoadResourceString(StringId::ProgramTitle)), m_arguments(std::move(arguments)),
      m_socketPath(socketPath.isEmpty() ? CInstanceChecker::DefaultSocketPath(AppName())
                                        : std::move(socketPath)),
      m_services(std::make_unique<CProgramServices>(*this, m_settings))
{
    AddAppCommands();
}

CProjectChartApp::~CProjectChartApp()
{
    m_smokeTest.reset();
    DestroyMainWnd();
    m_services.reset();
}

int CProjectChartApp::Run()
{
    if (InitInstance())
        QApplication::exec();
    return ExitInstance();
}

bool CProjectChartApp::InitInstance()
{
    if (!ParseCommandLine(m_arguments, m_cmdInfo)) {
        AfxMessageBox(m_cmdInfo.m_error, MB::OK | MB::ICONERROR);
        SetExitCode(kExitBadCommandLine);
        return false;
    }
    // Flags meant for another program do not stop the start; whoever typed
    // them hears that they did nothing.
    for (const QString& flag : m_cmdInfo.m_ignoredFlags)
        qWarning().noquote() << QStringLiteral("The option '%1' is not known and was passed over.").arg(flag);

    // Another instance takes this start's command line. A smoke test
    // starts in full whatever runs beside it.
    m_instanceChecker = std::make_unique<CInstanceChecker>(m_socketPath);
    if (!m_cmdInfo.m_smokeTest && m_instanceChecker->PreviousInstanceRunning())
        return HandOverToPreviousInstance();

    // The C library takes the user's locale (the imaging library and the
    // controls need no starting).
    m_started = false;
    std::setlocale(LC_ALL, "");

    // Settings, then the field catalogue they name fields of.
    SetRegistryKey(kCompany);
    LoadStdProfileSettings(kRecentFiles);
    LoadSettings(m_settings, {QCoreApplication::applicationDirPath(), DocumentsFolder(), QDir::homePath()});
    GetFieldTable().Init(0, true);

    // One kind of document: a chart in a child frame with the
    // work-breakdown chart view. The chart views are made by class name
    // too, when the current view of a chart changes kind.
    RegisterChartViews();
    RegisterPageSetupClasses();
    RegisterChartFormatPages();
    // Microsoft Project runs nowhere here: the stand-in that keeps plans as
    // Microsoft Project XML files answers the link from inside the program.
    RegisterMSProjectServer(AutomationRegistry());
    InstallMSProjectLink();
    InstallMSProjectDialogs();
    // Pictures are saved as every other file of the program is.
    SetImageFileSaver(SavePictureFileSafely);
    AddDocTemplate(std::make_unique<CMultiDocTemplate>(
        StringId::DocTemplate, [] { return std::make_unique<CProgramDocument>(); },
        [] { return std::make_unique<CMDIChildFrame>(); },
        [] { return std::make_unique<CProjectVOKView>(); }));

    // The main frame. It, the chart windows and the program's boxes
    // carry the program's icon.
    QApplication::setWindowIcon(ProgramIcon());
    auto frame = std::make_unique<CMainFrame>();
    if (!frame->LoadFrame()) {
        AfxMessageBox(QStringLiteral("The main window could not be created."), MB::OK | MB::ICONERROR);
        SetExitCode(kExitFailed);
        return false;
    }
    SetMainWnd(std::move(frame));

    // A set-up run ends without showing the window. It sets up the desktop's
    // file types too; a removal takes them away again.
    if (m_cmdInfo.m_setupMode != 0) {
        if (m_cmdInfo.IsSetupUninstall())
            UnregisterShellFileTypes(UserDesktopDataFolder());
        else
            RegisterShellFileTypes(UserDesktopDataFolder(), QCoreApplication::applicationFilePath());
        const bool done = RunMSProjectSetup(m_cmdInfo.IsSetupUninstall(), m_cmdInfo.IsSetupSilent());
        SetExitCode(done ? 0 : kExitFailed);
        return false;
    }

    // The desktop opens charts with this program. A user who may not write
    // there still gets a working program.
    RegisterShellFileTypes(UserDesktopDataFolder(), QCoreApplication::applicationFilePath());

    // New chart, open, print, or wait for requests. A file that could
    // not be opened has said why; the program goes on without it, except in
    // the headless check, which fails on it.
    if (m_cmdInfo.m_smokeTest && m_cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen) {
        if (!OpenEveryFile()) {
            SetExitCode(kExitFileNotOpened);
            return false;
        }
    } else if (!ProcessShellCommand(m_cmdInfo) && m_cmdInfo.m_nShellCommand != CCommandLineInfo::FileOpen) {
        if (!IsPrintStart(m_cmdInfo))
            SetExitCode(kExitFailed);
        return false;
    }
    m_started = true;

    // Placement (maximised when none is usable), then the progress bar.
    CMainFrame* mainFrame = GetMainFrame();
    if (!RestoreWindowPlacement(kSettings, *mainFrame))
        mainFrame->showMaximized();
    mainFrame->update();
    mainFrame->CreateProgressBar();

    // Later starts find this one.
    TrackThisInstance();

    // The tip of the day; a start for requests shows it after the first.
    // The headless check shows nothing it would have to wait for.
    m_deferredTip = false;
    if (m_cmdInfo.m_bShowSplash && !m_cmdInfo.m_smokeTest) {
        if (m_cmdInfo.m_nShellCommand == CCommandLineInfo::FileDDE)
            m_deferredTip = IsTipOfTheDayShownAtStartup();
        else
            ShowTipOfTheDayAtStartup(mainFrame);
    }

    if (m_cmdInfo.m_smokeTest)
        m_smokeTest = std::make_unique<CSmokeTest>(*mainFrame);
    return true;
}

int CProjectChartApp::ExitInstance()
{
    // The check did not come up cleanly when it had to tell the user something.
    if (m_smokeTest && (!m_smokeTest->Passed() || m_unattendedMessages > 0))
        SetExitCode(kExitSmokeTestFailed);
    if (m_started) {
        SaveSettings(m_settings);
        SaveStdProfileSettings();
    }
    return CWinApp::ExitInstance();
}

bool CProjectChartApp::HandOverToPreviousInstance()
{
    QStringList requests;
    QString error;
    std::vector<int> answers;
    SetExitCode(kExitFailed);
    if (m_cmdInfo.m_setupMode != 0) {
        // The set-up concerns Microsoft Project, not the running window.
        SetExitCode(RunMSProjectSetup(m_cmdInfo.IsSetupUninstall(), m_cmdInfo.IsSetupSilent()) ? 0 : kExitFailed);
        return false;
    }
    if (!ShellRequestsOf(m_cmdInfo, requests, error)) {
        AfxMessageBox(error, MB::OK | MB::ICONERROR);
        return false;
    }
    if (!m_instanceChecker->ActivatePreviousInstance(requests, answers, error)) {
        AfxMessageBox(QStringLiteral("Tessival is already running, but it could not be reached: %1").arg(error),
                      MB::OK | MB::ICONERROR);
        return false;
    }
    const QString refused = RefusedRequestsText(requests, answers);
    if (!refused.isEmpty()) {
        AfxMessageBox(refused, MB::OK | MB::ICONWARNING);
        return false;
    }
    SetExitCode(0);
    return false;
}

bool CProjectChartApp::OpenEveryFile()
{
    for (const QString& path : m_cmdInfo.m_fileNames) {
        const int messagesBefore = m_unattendedMessages;
        if (!OpenDocumentFile(path) || m_unattendedMessages != messagesBefore)
            return false;
    }
    return true;
}

void CProjectChartApp::TrackThisInstance()
{
    m_instanceChecker->onActivate = [this] { ActivateMainWindow(); };
    m_instanceChecker->acknowledge = [this](const QString& request) { return AcknowledgeRequest(request); };
    m_instanceChecker->execute = [this](const QString& request) { OnDDECommand(request); };
    m_instanceChecker->TrackFirstInstanceRunning();
}

void CProjectChartApp::ActivateMainWindow()
{
    CMDIFrameWnd* frame = GetMainWnd();
    if (!frame)
        return;
    if (frame->isMinimized() || frame->isHidden())
        frame->setWindowState((frame->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    frame->show();
    // The last active pop-up (a dialog) comes up rather than the frame under it.
    QWidget* top = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : frame;
    top->raise();
    top->activateWindow();
}

int CProjectChartApp::AcknowledgeRequest(const QString& request) const
{
    CDdeCommand command;
    if (!ParseDdeCommand(request, command))
        return CInstanceChecker::NotUnderstood;
    const CMDIFrameWnd* frame = GetMainWnd();
    if (!frame || frame->menuBar()->actions().isEmpty())
        return CInstanceChecker::NoMenu;
    if (!frame->isEnabled() || QApplication::activeModalWidget())
        return CInstanceChecker::Busy;
    return CInstanceChecker::Taken;
}

bool CProjectChartApp::OnDDECommand(const QString& command)
{
    CMainFrame* frame = GetMainFrame();
    if (command.startsWith(QStringLiteral("[open(\"") + GetLinkPathPrefix())) {
        if (frame)
            frame->SetActivationCheck(false);
        m_deferredTip = false;
    }
    const bool result = CWinApp::OnDDECommand(command);
    if (frame)
        frame->SetActivationCheck(true);
    if (m_deferredTip) {
        m_deferredTip = false;
        ShowTipOfTheDayAtStartup(frame);
    }
    return result;
}

bool CProjectChartApp::PrintDocumentDirect(CDocument* document, const QString& printer, const QString& driver,
                                           const QString& port)
{
    // A chart prints from its first chart view, to the printer named (else
    // the default one, else a PDF beside the chart); another view (the
    // task sheet) prints through its own command.
    const std::vector<CView*> views = document ? WindowViewsOf(*document) : std::vector<CView*>();
    for (CView* view : views)
        if (auto* chart = dynamic_cast<CLumTreeView*>(view))
            return PrintChartView(*chart, {true, printer});
    return CWinApp::PrintDocumentDirect(document, printer, driver, port);
}

int CProjectChartApp::DoMessageBox(const QString& prompt, unsigned type, int helpId)
{
    if (IsUnattended()) {
        ++m_unattendedMessages;
        return AnswerOnConsole(AppName(), prompt, WithDefaultIcon(type));
    }
    std::function<void()> onHelp;
    if (helpId > 0)
        onHelp = [helpId] { ShowHelpTopic(helpId + kHelpPromptBase); };
    return ShowMessageBox(SafeOwnerWindow(), AppName(), prompt, WithDefaultIcon(type), onHelp);
}
