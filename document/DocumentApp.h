#pragma once

#include "platform/LocaleInfo.h"

#include <QString>

#include <vector>

class CProjectDocument;

// What a document asks of the application object and its main frame: the
// folders and view names of the settings, the chart template, the recent
// lists, the open documents, the table of linked charts and the Save As
// dialog. The program installs the application; until it does, a stand-in reads
// the settings from the registry, knows no other documents and offers no
// dialog (a Save As then saves nothing and says so by failing).
class CDocumentApp
{
public:
    virtual ~CDocumentApp() = default;

    // The folder of the program file (the chart template "t.vok", the
    // default calendar and the fallback views and layouts lie there).
    virtual QString GetAppDirectory() = 0;
    // The views-and-layouts folder ("TemplateFolder"; the program folder when empty).
    virtual QString GetTemplateFolder() = 0;
    // Where documents are saved when they have no folder yet ("DocumentFolder").
    virtual QString GetDocumentFolder() = 0;
    // The view made current in a new document ("NewView"), and in an opened
    // one without a tree-chart view or a chart made from a plan ("CreateView").
    virtual QString GetNewView() = 0;
    virtual QString GetCreateView() = 0;

    // Raised while the application opens its chart template for a plan.
    virtual bool IsOpeningChartTemplate() = 0;
    virtual void EndChartTemplate() = 0;
    // What the application's open of a plan left for the document: the
    // Microsoft Project version named after the link prefix, and the
    // plan's project name. Both empty for any other open.
    virtual QString GetPendingLinkVersion() { return {}; }
    virtual QString GetPendingLinkSubName() { return {}; }
    // Whether this open was asked for with "Link to another datasource"
    // ticked in the Open dialog: a linked chart then offers to choose its
    // data file.
    virtual bool IsLinkingToAnotherDatasource() { return false; }

    virtual void AddToRecentFileList(const QString& path) = 0;
    // The desktop's list of recently used documents.
    virtual void AddToRecentDocuments(const QString& path) = 0;
    virtual void RefreshViewControls() = 0;

    // The open document, other than this one, that uses the link path
    // (compared without case); null when none.
    virtual CProjectDocument* FindOpenDocument(const QString& linkPath, const CProjectDocument* except) = 0;
    // Every open chart document; none when the application keeps no list.
    virtual std::vector<CProjectDocument*> GetOpenDocuments() { return {}; }
    // The table of charts linked to data sources.
    virtual void SetLinkedChart(const QString& linkPath, const QString& chartPath) = 0;
    virtual void RemoveLinkedChart(const QString& chartPath) = 0;

    // What a chart is saved as: its chart file, linked or not, or an MPX
    // export.
    enum class SaveType : int { LinkedChart = 1, Chart = 2, Mpx = 7 };
    // The Save As dialog with its file types: false on Cancel. type receives
    // the chosen type: a chart, or MPX with the language (a primary language
    // id) and flattened for the kind written for other planners.
    struct SSaveChoice
    {
        QString path;
        SaveType type = SaveType::Chart;
        int language = Lang::English;
        bool flattened = false;
    };
    virtual bool ChooseSaveType(const QString& proposedName, const QString& folder, int titleId,
                                const CProjectDocument& document, SSaveChoice& choice) = 0;
    // The "Browse for Data File" dialog; false on Cancel.
    virtual bool BrowseForDataFile(const QString& linkPath, QString& chosenPath) = 0;

    // Whether the other edition (Morrendt) is installed and takes charts.
    virtual bool IsOtherEditionInstalled() { return false; }
    // The save dialog of a chart handed to the other edition ("Morrendt
    // Chart", ".mrd"), starting in folder; false on Cancel.
    virtual bool ChooseOtherEditionFile(const QString& /*proposedName*/, const QString& /*folder*/,
                                        QString& /*path*/)
    {
        return false;
    }
    // Opens the file with the program the desktop gives its type; false
    // when none took it.
    virtual bool OpenWithShell(const QString& /*path*/) { return false; }
};

// The application in force; never null.
CDocumentApp& DocumentApp();
// Installs the application (not owned), or the stand-in with nullptr.
[[nodiscard]] CDocumentApp* SetDocumentApp(CDocumentApp* app);

// "t.vok" in the program folder.
QString GetChartTemplatePath();
