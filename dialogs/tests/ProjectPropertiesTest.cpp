/*
 * Opens the project properties sheet on the fixture's document and checks what OK, Cancel and
 * refused input do to the project, the undo history and the stored defaults. A test passes Open a
 * callback that plays the user: it types into the pages, then calls accept or reject. Open wraps
 * the callback in a runner, installs it for the length of the call and hands back the answer of
 * ShowProjectProperties. The document keeps its state between the calls of one test, so a test
 * that loops also proves that no earlier pass left anything behind.
 */
#include "TaskInfoTestSupport.h"

#include "dialogs/project/ProjectPropertiesSheet.h"
#include "dialogs/tests/RefusalCase.h"
#include "model/fields/FieldIds.h"
#include "platform/InstalledService.h"
#include "platform/Profile.h"
#include "platform/RegistryStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

class ProjectPropertiesTest : public TaskInfoTest
{
protected:
    // Returns true when the sheet was accepted and something changed. It is false after Cancel,
    // after a refused OK, and also after an OK that changed nothing.
    bool Open(bool summaryOnly, int page, const std::function<void(CProjectPropertiesSheet&)>& fill)
    {
        ProjectPropertiesRunner runner = [&fill](CProjectPropertiesSheet& sheet) {
            sheet.show();
            fill(sheet);
            // A sheet still visible here was closed by neither accept nor reject, as happens when
            // a page refuses its input, so it counts as cancelled. The result is read once the
            // sheet has closed.
            const int result = sheet.isVisible() ? QDialog::Rejected : sheet.result();
            sheet.hide();
            return result;
        };
        // The scope is given the address of a local, so runner has to be declared first: locals
        // are destroyed in reverse order, and the pointer stays valid as long as the scope exists.
        CServiceScope<ProjectPropertiesRunner> running(SetProjectPropertiesRunner, &runner);
        return ShowProjectProperties(document, QStringLiteral("Office Move Properties"), summaryOnly, page);
    }
    // Gives null when the control is not itself a line edit, and callers use the result unchecked.
    // The slack control holds its edit as a child, so the tests reach that one with findChild.
    QLineEdit* Edit(CPropertyPage& page, int id) { return qobject_cast<QLineEdit*>(page.Control(id)); }
};

TEST_F(ProjectPropertiesTest, OkWithoutChangesAddsNoUndoStep)
{
    for (const bool summaryOnly : {false, true})
        for (const int page : {0, 1}) {
            // The sheet is accepted, yet the call reports false because there was nothing to
            // store.
            EXPECT_FALSE(Open(summaryOnly, page, [](CProjectPropertiesSheet& sheet) { sheet.accept(); }));
            EXPECT_EQ(document.GetHistory().GetCount(), 0) << summaryOnly << page;
            EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
        }
}

TEST_F(ProjectPropertiesTest, ChangesBecomeOneProjectInformationStep)
{
    // Edits both pages before a single OK, to show that they end up in one undo step.
    ASSERT_TRUE(Open(false, 1, [this](CProjectPropertiesSheet& sheet) {
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        CScheduleSettingsPage& settings = sheet.SettingsPage();
        Edit(settings, CScheduleSettingsPage::SymbolEdit)->setText(QStringLiteral("EUR"));
        // Index 3 is the layout with the amount first, then a space and the symbol, as in "1 EUR".
        settings.Placement()->setCurrentIndex(3);
        Edit(settings, CScheduleSettingsPage::DigitsEdit)->setText(QStringLiteral("0"));
        Edit(settings, CScheduleSettingsPage::NotAvailableEdit)->setText(QStringLiteral("open"));
        // Leaving a page checks its input, so the values typed above have to be valid for this
        // switch to work.
        sheet.SetActivePage(0);
        Edit(sheet.SummaryPage(), CSummaryInfoPage::AuthorEdit)->setText(QStringLiteral("Dana"));
        sheet.accept();
    }));
    ASSERT_EQ(document.GetHistory().GetCount(), 1);
    CProjectData& project = Project();
    EXPECT_EQ(project.Summary().GetText(FieldId::ProjectAuthor), QStringLiteral("Dana"));
    // Zero digits drop the ".00" and placement 3 puts the symbol last, so 12 becomes "12 EUR".
    EXPECT_EQ(project.GetCurrencyFormat().FormatMoney(COleCurrency(12, 0)), QStringLiteral("12 EUR"));
    EXPECT_EQ(project.Settings().NotAvailableText(), QStringLiteral("open"));
    // One Undo has to take back the edits of both pages: the author is empty again and the amount
    // is back to "$12.00".
    document.GetHistory().Undo();
    EXPECT_EQ(project.Summary().GetText(FieldId::ProjectAuthor), QString());
    EXPECT_EQ(project.GetCurrencyFormat().FormatMoney(COleCurrency(12, 0)), QStringLiteral("$12.00"));
    document.GetHistory().Redo();
    EXPECT_EQ(project.Summary().GetText(FieldId::ProjectAuthor), QStringLiteral("Dana"));
}

TEST_F(ProjectPropertiesTest, SettingsPageRefusesValuesOutOfRange)
{
    // Each row breaks one rule: "Dollars" has 7 characters where 5 are allowed, 5 is the first
    // integer above the limit of 4, and 45 can be neither a month nor a day. "two" gets a
    // different message from "5" because it fails as a number before any range applies.
    const SRefusalCase cases[] = {
        {"symbol too long", CScheduleSettingsPage::SymbolEdit, "Dollars",
         "Please enter no more than 5 characters."},
        {"digits above 4", CScheduleSettingsPage::DigitsEdit, "5",
         "Please enter an integer between 0 and 4."},
        {"digits not a number", CScheduleSettingsPage::DigitsEdit, "two", "Please enter an integer."},
        {"slack", CScheduleSettingsPage::SlackEdit, "soon", "Invalid Duration"},
        {"start date", CScheduleSettingsPage::StartEdit, "13/45/24", "Invalid Date or Time"},
    };
    for (const auto& c : cases) {
        // The message list is shared by all rows, so it is emptied for front() to be this row's
        // message.
        ui.messages.clear();
        bool stayedOpen = false;
        EXPECT_FALSE(Open(false, 1, [&](CProjectPropertiesSheet& sheet) {
            QWidget* control = sheet.SettingsPage().Control(c.control);
            // This reaches controls that have a text property themselves. On a control without
            // one, Qt merely adds a dynamic property, and the edit found inside it takes the text
            // instead.
            control->setProperty("text", QString::fromUtf8(c.typed));
            if (auto* edit = control->findChild<QLineEdit*>())
                edit->setText(QString::fromUtf8(c.typed));
            sheet.accept();
            // Has to be read before reject below, which closes the sheet in any case.
            stayedOpen = sheet.isVisible();
            // Leaving the page is refused the same way.
            sheet.Tabs()->setCurrentIndex(0);
            EXPECT_EQ(sheet.GetActiveIndex(), 1) << c.name;
            sheet.reject();
        })) << c.name;
        EXPECT_TRUE(stayedOpen) << c.name;
        ASSERT_FALSE(ui.messages.empty()) << c.name;
        // The first message is the one accept raised; the attempt to change tabs may have added
        // another.
        EXPECT_EQ(ui.messages.front().text, QString::fromUtf8(c.message)) << c.name;
    }
    EXPECT_EQ(document.GetHistory().GetCount(), 0);
}

TEST_F(ProjectPropertiesTest, PlacementFollowsTheSymbolAndTheCheckChoosesTheDate)
{
    Open(false, 1, [this](CProjectPropertiesSheet& sheet) {
        CScheduleSettingsPage& page = sheet.SettingsPage();
        // The placement is chosen before the symbol changes, so the test shows that relabelling
        // the four entries keeps the selected index.
        page.Placement()->setCurrentIndex(2);
        Edit(page, CScheduleSettingsPage::SymbolEdit)->setText(QStringLiteral("EUR"));
        const QStringList expected = {QStringLiteral("EUR1"), QStringLiteral("1EUR"), QStringLiteral("EUR 1"),
                                      QStringLiteral("1 EUR")};
        QStringList shown;
        for (int i = 0; i < page.Placement()->count(); ++i)
            shown.append(page.Placement()->itemText(i));
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(page.Placement()->currentIndex(), 2);
        auto* fromStart = qobject_cast<QCheckBox*>(page.Control(CScheduleSettingsPage::FromStartCheck));
        // Unchecked, the project is scheduled from its finish, so the finish date opens for input
        // and the start date is locked.
        fromStart->setChecked(false);
        EXPECT_FALSE(page.Control(CScheduleSettingsPage::StartEdit)->isEnabled());
        EXPECT_TRUE(page.Control(CScheduleSettingsPage::FinishEdit)->isEnabled());
        sheet.reject();
    });
}

TEST_F(ProjectPropertiesTest, ScreenshotsOfBothPages)
{
    Open(false, 0, [](CProjectPropertiesSheet& sheet) {
        sheet.resize(520, 460);
        const char* names[] = {"summary", "settings"};
        for (int page = 0; page < 2; ++page) {
            // A failing ASSERT leaves just this lambda, not the test. The sheet is then still
            // visible, and Open treats it as cancelled.
            ASSERT_TRUE(sheet.SetActivePage(page));
            const QImage shot = sheet.grab().toImage();
            shot.save(QStringLiteral("properties-%1.png").arg(QLatin1String(names[page])));
            EXPECT_FALSE(shot.isNull());
            EXPECT_TRUE(sheet.GetPage(page)->isVisible());
        }
        EXPECT_EQ(sheet.Tabs()->tabText(1), QStringLiteral("Settings"));
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Office Move Properties"));
        sheet.reject();
    });
}

TEST_F(ProjectPropertiesTest, SummaryOnlyFormHasOnePageAndNoScheduleValues)
{
    // Page 1 is requested although this form has page 0 alone; it must open all the same.
    ASSERT_TRUE(Open(true, 1, [this](CProjectPropertiesSheet& sheet) {
        EXPECT_EQ(sheet.GetPageCount(), 1);
        EXPECT_EQ(sheet.Tabs()->count(), 1);
        Edit(sheet.SummaryPage(), CSummaryInfoPage::CompanyEdit)->setText(QStringLiteral("Quorvane"));
        sheet.accept();
    }));
    EXPECT_EQ(Project().Summary().GetText(FieldId::ProjectCompany), QStringLiteral("Quorvane"));
}

TEST_F(ProjectPropertiesTest, SetAsDefaultKeepsFourSettingsForNewChartsOnlyWhenTheyAreValid)
{
    // Declared before root, so the directory is deleted after root is gone.
    QTemporaryDir registry;
    CScopedRegistryRoot root(registry.path());
    SetProfileKey(QStringLiteral("Quorvane"), QStringLiteral("Tessival"));
    Open(false, 1, [this](CProjectPropertiesSheet& sheet) {
        CScheduleSettingsPage& page = sheet.SettingsPage();
        Edit(page, CScheduleSettingsPage::NotAvailableEdit)->setText(QStringLiteral("open"));
        page.Control(CScheduleSettingsPage::SlackEdit)
            ->findChild<QLineEdit*>()
            ->setText(QStringLiteral("later"));
        // "later" is no duration, so nothing is stored, not even the valid text "open": the
        // settings are saved together or not at all.
        EXPECT_FALSE(page.SetAsDefault());
        EXPECT_EQ(GetProfileString(QStringLiteral("Calendar"), QStringLiteral("NADate")), QString());
        page.Control(CScheduleSettingsPage::SlackEdit)
            ->findChild<QLineEdit*>()
            ->setText(QStringLiteral("2d"));
        qobject_cast<QCheckBox*>(page.Control(CScheduleSettingsPage::MultipleCriticalCheck))
            ->setChecked(true);
        EXPECT_TRUE(page.SetAsDefault());
        sheet.reject();
    });
    // Still the message of the first attempt, so the successful second one added none after it.
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Invalid Duration"));
    // SetAsDefault writes at once, so the defaults remain although the sheet was then cancelled.
    EXPECT_EQ(GetProfileString(QStringLiteral("Calendar"), QStringLiteral("NADate")), QStringLiteral("open"));
    EXPECT_EQ(GetProfileString(QStringLiteral("Calendar"), QStringLiteral("CriticalSlack")),
              QStringLiteral("2d"));
    EXPECT_EQ(GetProfileString(QStringLiteral("Calendar"), QStringLiteral("MultipleCriticalPaths")),
              QStringLiteral("Yes"));
    EXPECT_EQ(document.GetHistory().GetCount(), 0) << "the chart itself is not changed by Cancel";
}

} // namespace
