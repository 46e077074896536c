#pragma once

#include "app/ProgramSettings.h"
#include "app/ProjectCommandLineInfo.h"
#include "platform/UiServices.h"
#include "platform/gui/WinApp.h"

#include <QString>
#include <QStringList>

#include <memory>

class CInstanceChecker;
class CProgramServices;
class CSmokeTest;
class CProjectDocument;

// "Unable to open '<path>'.\n\nThe file does not exist."
QString FileDoesNotExistText(const QString& path);

// A message-box style with the program's default icon: a box of OK,
// OK/Cancel, Yes/No/Cancel or Yes/No buttons that names no icon gets the
// exclamation mark.
unsigned WithDefaultIcon(unsigned type);

// The application object of Tessival. It starts the program (single
// instance, locale, settings, field catalogue, the chart document template,
// main frame, command line, placement, progress bar), ends it (settings are
// saved only after a complete start), carries out the shell's requests and
// shows every message box, with a Help button for a box raised with a
// string-table text.
//
// A later start hands its command line to the running instance and ends;
// its exit code says whether the running instance took it.
class CProjectChartApp : public CWinApp
{
public:
    // Exit codes besides 0 (the README lists them).
    static constexpr int kExitFailed = 1, kExitBadCommandLine = 2, kExitSmokeTestFailed = 3,
                         kExitFileNotOpened = 4, kExitNoDisplay = 5;

    // arguments: the command line without the program's name. socketPath:
    // the single-instance socket; empty for the user's runtime folder.
    explicit CProjectChartApp(QStringList arguments, QString socketPath = {});
    ~CProjectChartApp() override;

    bool InitInstance() override;
    int ExitInstance() override;
    // InitInstance, the event loop when it succeeded, ExitInstance.
    int Run();

    CDocument* OpenDocumentFile(const QString& path) override;
    bool OnDDECommand(const QString& command) override;
    bool PrintDocumentDirect(CDocument* document, const QString& printer, const QString& driver,
                             const QString& port) override;
    int DoMessageBox(const QString& prompt, unsigned type, int helpId) override;

    // The acknowledgement of a request from a later start (CInstanceChecker codes).
    int AcknowledgeRequest(const QString& request) const;

    // Nobody is there to answer a message box (a headless platform): each
    // box is written to standard error and answered as the user would by
    // default. The headless check (--smoke-test) always runs so.
    void SetUnattended(bool unattended) { m_unattended = unattended; }
    bool IsUnattended() const { return m_unattended || m_cmdInfo.m_smokeTest; }

    CProgramSettings& Settings() { return m_settings; }
    // What the document being opened takes from the open that asked for it.
    const QString& PendingLinkVersion() const { return m_pendingLinkVersion; }
    const QString& PendingLinkSubName() const { return m_pendingLinkSubName; }
    bool IsOpeningChartTemplate() const { return m_openedFromTemplate; }
    void EndChartTemplate() { m_openedFromTemplate = false; }
    bool IsLinkingToAnotherDatasource() const { return m_linkAnotherSource != 0; }
    const CProjectCommandLineInfo& CommandLine() const { return m_cmdInfo; }
    CInstanceChecker* InstanceChecker() const { return m_instanceChecker.get(); }
    bool IsStarted() const { return m_started; }

private:
    // ProjectChartApp.cpp
    bool HandOverToPreviousInstance();
    void TrackThisInstance();
    void ActivateMainWindow();
    // The headless check: every file of the command line, stopping at the
    // first that does not open or opens only with a message (one held by
    // another instance opens read-only); the message says why.
    bool OpenEveryFile();
    // AppCommands.cpp
    void AddAppCommands();
    void OnFileOpen();
    void OnAppAbout();
    void OnRecentFile(int index);
    // DocumentOpening.cpp
    CDocument* MergeIntoActiveChart(const QString& path, bool viewFile);
    bool ConvertOtherEditionChart(const QString& chartPath);
    // Opens the path with the framework while the document can read the
    // Microsoft Project version and project name the request named.
    CDocument* OpenWithPendingLink(const QString& version, const QString& subName, const QString& path);
    CProjectDocument* FindOpenChartOfLink(const QString& key) const;
    bool IsChartOpenAt(const QString& chartPath) const;
    void ActivateChart(CDocument& chart);
    void ResetLinkedChartRefresh();

    QStringList m_arguments;
    QString m_socketPath;
    CProjectCommandLineInfo m_cmdInfo;
    std::unique_ptr<CInstanceChecker> m_instanceChecker;
    CProgramSettings m_settings;
    std::unique_ptr<CProgramServices> m_services; // installed from construction to destruction
    bool m_started = false;
    bool m_deferredTip = false;
    bool m_unattended = false;
    int m_unattendedMessages = 0; // message boxes answered on standard error
    int m_linkAnotherSource = 0; // the File Open dialog's choice while its file opens
    // What an open of a plan leaves for the document it opens.
    QString m_pendingLinkVersion;
    QString m_pendingLinkSubName;
    bool m_openedFromTemplate = false;
    std::unique_ptr<CSmokeTest> m_smokeTest;
};

// The running application object, or nullptr.
CProjectChartApp* GetProjectChartApp();
