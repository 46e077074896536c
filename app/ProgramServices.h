#pragma once

#include "platform/UiServices.h"

#include <memory>

class CAppDocumentServices;
class CAppProjectDialogs;
class CProjectDialogs;
class CChartDocumentParts;
class CChartPageModes;
class CDocumentPartsFactory;
class CPrintDialogs;
class CPrintPageModes;
class CAppViewListShell;
class CCommandDialogServices;
class CDocumentApp;
class CEntryField;
struct CProgramSettings;
class CProjectChartApp;
class CTaskInfoService;
class CTaskInfoSheetService;
class CViewListShell;
class CViewEntryBar;

// Every service the program installs for the libraries below it: message
// boxes and status (platform), the application as the documents see it and
// the main frame's entry field (document), and the shell of the view lists
// (styles). The application object makes one when it starts; it installs
// them all (with the chart file's printing parts, the Page Layout display
// and the print dialogs), and removes them, last first, when it goes, putting back what
// was in force before.
//
// Message boxes and status follow the main frame: while the application
// has one, the frame shows them (with the status bar, progress bar and
// wait cursor) and its entry bar is the entry field; before it exists and
// after it has gone, message boxes come from the application object, and
// status and entry field go nowhere.
class CProgramServices
{
public:
    CProgramServices(CProjectChartApp& app, CProgramSettings& settings);
    ~CProgramServices();
    CProgramServices(const CProgramServices&) = delete;
    CProgramServices& operator=(const CProgramServices&) = delete;

private:
    class CFrameUiServices;
    class CFrameEntryField;
    class CFrameViewEntryBar;
    class CAppPrintDialogs;

    std::unique_ptr<CFrameUiServices> m_uiServices;           // owned
    std::unique_ptr<CAppDocumentServices> m_documentServices; // owned
    std::unique_ptr<CAppViewListShell> m_viewListShell;       // owned
    std::unique_ptr<CFrameEntryField> m_entryField;           // owned
    std::unique_ptr<CChartDocumentParts> m_documentParts;     // owned
    std::unique_ptr<CPrintPageModes> m_pageModes;             // owned
    std::unique_ptr<CAppPrintDialogs> m_printDialogs;         // owned
    // Not owned: what was in force before, back when the program goes (a
    // second application object of a test ends inside the first).
    CUiServices* m_previousUi;
    CDocumentApp* m_previousDocumentApp;
    CViewListShell* m_previousViewListShell;
    CEntryField* m_previousEntryField;
    CDocumentPartsFactory* m_previousDocumentParts;
    CChartPageModes* m_previousPageModes;
    CPrintDialogs* m_previousPrintDialogs;
    std::unique_ptr<CFrameViewEntryBar> m_viewEntryBar; // owned
    CViewEntryBar* m_previousViewEntryBar;
    std::unique_ptr<CTaskInfoSheetService> m_taskInfo; // owned
    CTaskInfoService* m_previousTaskInfo;
    std::unique_ptr<CAppProjectDialogs> m_projectDialogs; // owned
    CProjectDialogs* m_previousProjectDialogs;
    std::unique_ptr<CCommandDialogServices> m_commandDialogs; // owned; installs itself
};
