/*
 * Drives the options sheet's views page through RunOptionsSheet, without a user. The fixture lays
 * out a temporary folder with view files and fills the settings; Run() then installs a runner that
 * shows the sheet, lets the test's lambda work it and reports how it was closed. The settings go
 * in by reference, take the page's choices on accept and stay as they were on reject. Browsing is
 * answered in the same way, by a folder prompt installed for the length of the test.
 */
#include "dialogs/options/OptionsSheet.h"
#include "platform/InstalledService.h"
#include "platform/UiServices.h"
#include "platform/gui/LabelWnd.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class OptionsSheetTest : public ::testing::Test
{
protected:
    OptionsSheetTest()
    {
        // Two folders are made: one with views in it, one that stays empty for the test that
        // switches folders. The "docs" folder named below is not created, as its path is only
        // shown.
        views.mkpath(QStringLiteral("views"));
        views.mkpath(QStringLiteral("empty"));
        // Just the two .vov files may turn up in the lists, without their extension; the other two
        // are there to be passed over. The files have no content, so the listing cannot depend on
        // any.
        for (const char* name : {"Overview.vov", "Phases.vov", "notes.txt", "Layout.vop"}) {
            QFile file(views.filePath(QStringLiteral("views/") + QLatin1String(name)));
            file.open(QIODevice::WriteOnly);
        }
        values.templateFolder = views.filePath(QStringLiteral("views"));
        values.documentFolder = views.filePath(QStringLiteral("docs"));
        // "Phases" is second in the list, so seeing it selected cannot be mistaken for the
        // fallback to the first entry. "Gone" has no file and does bring up that fallback.
        values.newView = QStringLiteral("Phases");
        values.createView = QStringLiteral("Gone");
        values.saveViews = ViewSaving::Ask;
    }
    // True means the sheet was accepted. The lambda must finish with accept() or reject() on the
    // sheet it is given.
    bool Run(const std::function<void(COptionsSheet&)>& fill)
    {
        OptionsSheetRunner runner = [&fill](COptionsSheet& sheet) {
            sheet.show();
            fill(sheet);
            // A sheet still visible was never answered and counts as rejected. This has to be read
            // before hide(), after which every sheet would look closed.
            const int result = sheet.isVisible() ? QDialog::Rejected : sheet.result();
            sheet.hide();
            return result;
        };
        // Declared after the runner it points to, so it is taken out of service before the runner
        // is destroyed.
        CServiceScope<OptionsSheetRunner> running(SetOptionsSheetRunner, &runner);
        return RunOptionsSheet(values, nullptr);
    }
    static QStringList Items(QComboBox* combo)
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        return items;
    }

    QTemporaryDir folder;
    // Built from folder's path, so folder must stay declared above it: members are initialised in
    // the order of declaration.
    QDir views{folder.path()};
    SOptionsViews values;
    CRecordingUiServices ui;
};

TEST_F(OptionsSheetTest, ListsTheViewFilesAndKeepsWhatIsNotChanged)
{
    const SOptionsViews before = values;
    ASSERT_TRUE(Run([](COptionsSheet& sheet) {
        COptionsViewsPage& page = sheet.ViewsPage();
        EXPECT_EQ(Items(page.Combo(COptionsViewsPage::NewViewCombo)),
                  (QStringList{QStringLiteral("Overview"), QStringLiteral("Phases")}));
        EXPECT_EQ(page.Combo(COptionsViewsPage::NewViewCombo)->currentText(), QStringLiteral("Phases"));
        // A stored view that is not listed shows the first entry.
        EXPECT_EQ(page.Combo(COptionsViewsPage::CreateViewCombo)->currentText(), QStringLiteral("Overview"));
        EXPECT_EQ(page.Combo(COptionsViewsPage::SaveViewsCombo)->currentText(),
                  QStringLiteral("Prompt to save changed Views"));
        EXPECT_EQ(qobject_cast<QLabel*>(page.Control(COptionsViewsPage::DocumentLabel))->text(),
                  QDir::toNativeSeparators(sheet.ViewsPage().Values().documentFolder));
        page.Combo(COptionsViewsPage::SaveViewsCombo)->setCurrentIndex(1);
        sheet.accept();
    }));
    EXPECT_EQ(values.saveViews, ViewSaving::DoNotSave);
    EXPECT_EQ(values.newView, QStringLiteral("Phases"));
    // The stored "Gone" is replaced although nobody touched that list: accepting writes back what
    // the list shows, here the first entry.
    EXPECT_EQ(values.createView, QStringLiteral("Overview"));
    EXPECT_EQ(values.templateFolder, before.templateFolder);
}

TEST_F(OptionsSheetTest, AnotherViewsFolderRefreshesBothListsAndCancelKeepsTheSettings)
{
    const SOptionsViews before = values;
    const QString empty = views.filePath(QStringLiteral("empty"));
    COptionsViewsPage::FolderPrompt prompt = [&empty](const QString& title, const QString&) {
        EXPECT_EQ(title, QStringLiteral("Choose Views & Layouts Folder"));
        return empty;
    };
    CServiceScope<COptionsViewsPage::FolderPrompt> prompting(COptionsViewsPage::SetFolderPrompt, &prompt);
    EXPECT_FALSE(Run([](COptionsSheet& sheet) {
        COptionsViewsPage& page = sheet.ViewsPage();
        page.BrowseTemplateFolder();
        // A folder without view files still gives each list one entry, "Default", so the lists are
        // not left empty.
        EXPECT_EQ(Items(page.Combo(COptionsViewsPage::NewViewCombo)), QStringList{QStringLiteral("Default")});
        EXPECT_EQ(Items(page.Combo(COptionsViewsPage::CreateViewCombo)),
                  QStringList{QStringLiteral("Default")});
        sheet.reject();
    }));
    EXPECT_EQ(values.templateFolder, before.templateFolder);
    EXPECT_EQ(values.newView, before.newView);
}

TEST_F(OptionsSheetTest, BrowsedFoldersAreKeptOnOk)
{
    COptionsViewsPage::FolderPrompt prompt = [this](const QString&, const QString&) { return folder.path(); };
    CServiceScope<COptionsViewsPage::FolderPrompt> prompting(COptionsViewsPage::SetFolderPrompt, &prompt);
    ASSERT_TRUE(Run([](COptionsSheet& sheet) {
        sheet.ViewsPage().BrowseDocumentFolder();
        sheet.resize(520, 260);
        const QImage shot = sheet.grab().toImage();
        shot.save(QStringLiteral("options-sheet.png"));
        EXPECT_FALSE(shot.isNull());
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Options"));
        sheet.accept();
    }));
    // The prompt answers with Qt's forward slashes, while the page keeps the path in the
    // platform's own form, hence the conversion before comparing.
    EXPECT_EQ(values.documentFolder, QDir::toNativeSeparators(folder.path()));
}

} // namespace

namespace {

TEST_F(OptionsSheetTest, LongFolderPathsAreCutAtTheirEndAndKeptWhole)
{
    // The path comes to 14 + 30 + 34 = 78 characters. At the label's 160 pixels that leaves about
    // two pixels a character, so it has to be cut.
    values.documentFolder = QStringLiteral("/srv/projects/") + QString(30, QLatin1Char('a')) +
                            QStringLiteral("/charts/quarterly/spring/documents");
    QString shown;
    QString kept;
    Run([&](COptionsSheet& sheet) {
        sheet.SetActivePage(0);
        auto* label = dynamic_cast<CLabelWnd*>(sheet.ViewsPage().Control(COptionsViewsPage::DocumentLabel));
        // A failure here leaves only the lambda. The sheet then counts as rejected and shown stays
        // empty, so the checks after Run() fail too.
        ASSERT_NE(label, nullptr);
        label->resize(160, label->height());
        shown = label->ShownText();
        kept = label->text();
        sheet.accept();
    });
    EXPECT_TRUE(shown.startsWith(QStringLiteral("/srv/projects/"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("..."))) << shown.toStdString();
    EXPECT_EQ(kept, values.documentFolder);
}

} // namespace
