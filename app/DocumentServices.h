#pragma once

#include "document/DocumentApp.h"

#include <functional>

class CProjectChartApp;

// The application and its main frame as a chart document sees them: the
// folders and views of the settings, the recent-file list, the view bar,
// the open charts, the table of charts linked to data sources, and the
// Save As and data-file dialogs. The application installs it while it runs.
class CAppDocumentServices : public CDocumentApp
{
public:
    explicit CAppDocumentServices(CProjectChartApp& app) : m_app(app) {}

    QString GetAppDirectory() override;
    QString GetTemplateFolder() override;
    QString GetDocumentFolder() override;
    QString GetNewView() override;
    QString GetCreateView() override;
    bool IsOpeningChartTemplate() override;
    void EndChartTemplate() override;
    QString GetPendingLinkVersion() override;
    QString GetPendingLinkSubName() override;
    bool IsLinkingToAnotherDatasource() override;
    void AddToRecentFileList(const QString& path) override;
    void AddToRecentDocuments(const QString& path) override;
    void RefreshViewControls() override;
    CProjectDocument* FindOpenDocument(const QString& linkPath, const CProjectDocument* except) override;
    std::vector<CProjectDocument*> GetOpenDocuments() override;
    void SetLinkedChart(const QString& linkPath, const QString& chartPath) override;
    void RemoveLinkedChart(const QString& chartPath) override;
    bool ChooseSaveType(const QString& proposedName, const QString& folder, int titleId,
                        const CProjectDocument& document, SSaveChoice& choice) override;
    bool BrowseForDataFile(const QString& linkPath, QString& chosenPath) override;
    bool IsOtherEditionInstalled() override;
    bool ChooseOtherEditionFile(const QString& proposedName, const QString& folder, QString& path) override;
    bool OpenWithShell(const QString& path) override;

private:
    CProjectChartApp& m_app; // the application that owns this
};

// What opens a file with the desktop's program for its type; tests install
// their own (nullptr: the desktop's).
using ShellOpener = std::function<bool(const QString& path)>;
[[nodiscard]] ShellOpener* SetShellOpener(ShellOpener* opener);
