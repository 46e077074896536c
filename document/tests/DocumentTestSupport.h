#pragma once

#include "document/DocumentApp.h"
#include "document/ProjectDocument.h"
#include "model/tests/FormatTestSupport.h"
#include "platform/InstalledService.h"
#include "platform/LocaleInfo.h"
#include "platform/RegistryStore.h"
#include "platform/UiServices.h"
#include "platform/tests/RegistryFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

#include <algorithm>

// The application as a document sees it, with a Save As dialog that answers
// what the test chose and counts what it was asked.
class CTestApp : public CDocumentApp
{
public:
    QString GetAppDirectory() override { return appDirectory; }
    QString GetTemplateFolder() override { return appDirectory; }
    QString GetDocumentFolder() override { return appDirectory; }
    QString GetNewView() override { return newView; }
    QString GetCreateView() override { return createView; }
    bool IsOpeningChartTemplate() override { return openingTemplate; }
    void EndChartTemplate() override { openingTemplate = false; }
    void AddToRecentFileList(const QString& path) override { recentFiles.append(path); }
    void AddToRecentDocuments(const QString&) override {}
    void RefreshViewControls() override {}
    CProjectDocument* FindOpenDocument(const QString&, const CProjectDocument*) override { return nullptr; }
    std::vector<CProjectDocument*> GetOpenDocuments() override { return openDocuments; }
    void SetLinkedChart(const QString&, const QString&) override {}
    void RemoveLinkedChart(const QString&) override {}
    bool ChooseSaveType(const QString& proposedName, const QString&, int titleId, const CProjectDocument&,
                        SSaveChoice& choice) override
    {
        ++saveDialogs;
        lastProposal = proposedName;
        lastDialogTitle = titleId;
        if (saveChoice.path.isEmpty())
            return false;
        choice = saveChoice;
        return true;
    }
    bool BrowseForDataFile(const QString&, QString& chosen) override
    {
        chosen = browsedDataFile;
        return !chosen.isEmpty();
    }
    QString GetPendingLinkVersion() override { return pendingLinkVersion; }
    bool IsLinkingToAnotherDatasource() override { return linkingToAnotherDatasource; }
    bool OpenWithShell(const QString& path) override { return shellOpens && shellOpens(path); }

    QString appDirectory;
    QString newView;
    QString createView;
    bool openingTemplate = false;
    QString browsedDataFile;    // the data file dialog's answer; empty cancels
    QString pendingLinkVersion; // the version the open named
    bool linkingToAnotherDatasource = false;
    QStringList recentFiles;
    std::vector<CProjectDocument*> openDocuments;
    SSaveChoice saveChoice; // an empty path cancels
    int saveDialogs = 0;
    QString lastProposal;
    int lastDialogTitle = 0;
    std::function<bool(const QString&)> shellOpens; // none: nothing opens
};

// Two saved charts are the same byte for byte; else the first line that
// differs is shown.
inline void ExpectSameFile(const QByteArray& actual, const QByteArray& expected)
{
    if (actual == expected)
        return;
    const QList<QByteArray> a = actual.split('\n'), b = expected.split('\n');
    for (qsizetype n = 0; n < std::max(a.size(), b.size()); ++n) {
        const QByteArray left = n < a.size() ? a[n] : QByteArray("(end)");
        const QByteArray right = n < b.size() ? b[n] : QByteArray("(end)");
        if (left != right) {
            ADD_FAILURE() << "line " << n + 1 << "\n  is:        " << left.toStdString()
                          << "\n  should be: " << right.toStdString();
            return;
        }
    }
}

// A U.S. English user, an empty settings registry, a folder for the files,
// recorded message boxes and the test application.
class DocumentTest : public ::testing::Test
{
protected:
    DocumentTest() : m_locale(CFixedLocaleInfo::UsEnglish()), m_scope(m_locale)
    {
        app.appDirectory = folder.path();
    }

    QString Path(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // The whole chart file as the document saves it.
    QByteArray Saved(CProjectDocument& document)
    {
        const QString path = Path(QStringLiteral("state.vok"));
        EXPECT_TRUE(document.SaveFile(path, false, false, 0, false));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QTemporaryDir folder;
    CTestApp app;
    CRecordingUiServices ui;

private:
    CScopedRegistryRoot m_registry;
    CFixedLocaleInfo m_locale;
    CScopedLocaleInfo m_scope;
    CServiceScope<CDocumentApp> m_appInstalled{SetDocumentApp, &app};
};
