#pragma once

#include <memory>

struct CProgramSettings;
class CProjectChartApp;

// The program's composition root: every service the program installs for
// the libraries below it, and the one place that installs them. Message
// boxes and status (platform), the locale (the field catalogue, model),
// the Microsoft Project link (model and document), the application as the
// documents see it, the entry field, the chart file's printing parts, the
// Page Layout display, the print dialogs, the shell of the view lists, the
// Task Information sheet, the project-wide dialogs, the views' command and
// format dialogs, the network layout, the link's dialogs and the saving of
// pictures. The application object makes one when it starts; it installs
// them all, each through a scope, and removes them, last first, when it
// goes, putting back what was in force before (a second application object
// of a test ends inside the first).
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
    struct SInstalled;

    std::unique_ptr<SInstalled> m_installed; // owned
};
