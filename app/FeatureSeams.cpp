/*
 * Free functions that let callers reach features without knowing the classes behind them. Each
 * looks up the application or casts the document it is given, forwards the call, and reports a
 * missing application or a wrong document type as false or by doing nothing.
 */
#include "app/FeatureSeams.h"

#include "app/HelpWindow.h"
#include "app/ProjectChartApp.h"
#include "charts/print/PrintStyle.h"
#include "dialogs/options/OptionsSheet.h"
#include "document/ProjectDocument.h"
#include "msproject/link/MSProjectApp.h"
#include "msproject/link/MSProjectLink.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

void ShowHelpTopic(int topic)
{
    CHelpWindow::Instance()->ShowTopic(topic);
}

void ShowOptionsSheet()
{
    CProjectChartApp* app = GetProjectChartApp();
    if (!app)
        return;
    CProgramSettings& settings = app->Settings();
    // The sheet edits this copy, so a cancelled sheet leaves the settings untouched. The
    // initialisers follow the member order of SOptionsViews; the application folder goes in but is
    // not copied back.
    SOptionsViews values{settings.templateFolder, settings.documentFolder, settings.newView,
                         settings.createView,     settings.saveViews,      settings.appFolder};
    if (!RunOptionsSheet(values, QApplication::activeWindow()))
        return;
    // The folder in current use changes together with the stored one, so a new choice applies
    // without a restart.
    settings.templateFolder = settings.currentTemplateFolder = values.templateFolder;
    settings.documentFolder = settings.currentDocumentFolder = values.documentFolder;
    settings.newView = values.newView;
    settings.createView = values.createView;
    settings.saveViews = values.saveViews;
}

void ShowMakersWebsite()
{
    // The user's browser, as the desktop opens any web address.
    const QUrl site(QStringLiteral("https://www.quorvane.com/tessival/"));
    if (!QDesktopServices::openUrl(site))
        AfxMessageBox(QStringLiteral("The web site %1 could not be opened: no web browser was found.")
                          .arg(site.toString()),
                      MB::OK | MB::ICONWARNING);
}

bool RunMSProjectSetup(bool uninstall, bool silent)
{
    return SetupMSProject(uninstall, silent);
}

bool OpenMSProjectLink(const QString& linkPath)
{
    CProjectChartApp* app = GetProjectChartApp();
    return app != nullptr && app->OpenDocumentFile(linkPath) != nullptr;
}

bool AddViewFile(CDocument& chart, const QString& path)
{
    // A document of another type casts to null and gives false.
    auto* document = dynamic_cast<CProjectDocument*>(&chart);
    return document != nullptr && document->AddViewFile(path);
}

bool AddPageLayoutFile(CDocument& chart, const QString& path)
{
    auto* document = dynamic_cast<CProjectDocument*>(&chart);
    auto* layouts = document ? dynamic_cast<CPrintStyleList*>(&document->GetPageLayouts()) : nullptr;
    if (layouts == nullptr || !layouts->LoadFile(path))
        return false;
    // Reached only after a successful load, so a failed one leaves the modified flags alone. The
    // layout marked is the last in the list, index 2 of 3 for example.
    layouts->GetAt(layouts->GetCount() - 1)->SetModified();
    document->SetModifiedFlag(true);
    return true;
}
