#include "document/DocumentApp.h"

#include "platform/InstalledService.h"
#include "platform/Profile.h"

#include <QDir>

namespace {

const QString kOptions = QStringLiteral("Options");

class CStandInApp : public CDocumentApp
{
public:
    QString GetAppDirectory() override { return GetProgramFolder(); }
    QString GetTemplateFolder() override { return GetTemplateFolderSetting(); }
    QString GetDocumentFolder() override
    {
        return GetProfileString(kOptions, QStringLiteral("DocumentFolder"));
    }
    QString GetNewView() override { return GetProfileString(kOptions, QStringLiteral("NewView")); }
    QString GetCreateView() override { return GetProfileString(kOptions, QStringLiteral("CreateView")); }
    bool IsOpeningChartTemplate() override { return false; }
    void EndChartTemplate() override {}
    void AddToRecentFileList(const QString&) override {}
    void AddToRecentDocuments(const QString&) override {}
    void RefreshViewControls() override {}
    CProjectDocument* FindOpenDocument(const QString&, const CProjectDocument*) override { return nullptr; }
    void SetLinkedChart(const QString&, const QString&) override {}
    void RemoveLinkedChart(const QString&) override {}
    // Answers false and leaves the passed choice untouched, as no dialog is shown here.
    bool ChooseSaveType(const QString&, const QString&, int, const CProjectDocument&, SSaveChoice&) override
    {
        return false;
    }
    bool BrowseForDataFile(const QString&, QString&) override { return false; }
};

CInstalledService<CDocumentApp, CStandInApp> g_app;

} // namespace

CDocumentApp& DocumentApp()
{
    return g_app.Get();
}

CDocumentApp* SetDocumentApp(CDocumentApp* app)
{
    return g_app.Install(app);
}

QString GetChartTemplatePath()
{
    const QString folder = DocumentApp().GetAppDirectory();
    // An empty folder stays an empty path, because QDir would take it as the current directory.
    // With "/opt/app" the result is "/opt/app/t.vok"; whether that file exists is not checked.
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("t.vok"));
}
