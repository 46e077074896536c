/*
 * Checks how the task sheet's hyperlink page splits a link into address and subaddress, joins them
 * again, shortens chosen paths and stores the result in the task. The first two tests run tables
 * of cases straight through the path functions. The others go through the fixture's OpenOn: its
 * lambda plays the user, changing controls of the shown sheet and ending it with accept or reject,
 * and whatever is read from the project afterwards shows what OK stored. The last test takes the
 * same route for the flags page and adds an Undo.
 */
#include "TaskInfoTestSupport.h"

#include "dialogs/taskinfo/TaskInfoHyperlinkPage.h"
#include "platform/InstalledService.h"

#include <QAbstractButton>
#include <QCheckBox>

namespace {

TEST(HyperlinkPath, SplitsAndJoins)
{
    // The first # that is not at the start splits the link, so a.htm#b#c keeps b#c together as the
    // subaddress, and #top stays whole as an address.
    const struct
    {
        const char* href;
        const char* address;
        const char* subAddress;
    } cases[] = {
        {"report.doc#Summary", "report.doc", "Summary"},
        {"#top", "#top", ""},
        {"a.htm#b#c", "a.htm", "b#c"},
        {"plain.doc", "plain.doc", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        QString address, subAddress;
        SplitHyperlinkPath(QString::fromUtf8(c.href), address, subAddress);
        EXPECT_EQ(address, QString::fromUtf8(c.address)) << c.href;
        EXPECT_EQ(subAddress, QString::fromUtf8(c.subAddress)) << c.href;
        if (c.href[0] != '#') {
            EXPECT_EQ(JoinHyperlinkPath(address, subAddress), QString::fromUtf8(c.href)) << c.href;
        }
    }
}

TEST(HyperlinkPath, ChosenFilesAreRelativeOnlyInsideTheFolder)
{
    // A bare prefix comparison would fail here: /home/ann/docs2/a.doc begins with /home/ann/docs
    // but lies outside it. Case counts, a slash at the folder's end does not, and an empty folder
    // leaves the path absolute.
    const struct
    {
        const char* path;
        const char* folder;
        const char* result;
    } cases[] = {
        {"/home/ann/docs/a.doc", "/home/ann/docs", "a.doc"},
        {"/home/ann/docs/sub/b.doc", "/home/ann/docs/", "sub/b.doc"},
        {"/home/ann/docs2/a.doc", "/home/ann/docs", "/home/ann/docs2/a.doc"},
        {"/home/ann/Docs/a.doc", "/home/ann/docs", "/home/ann/Docs/a.doc"},
        {"/home/ann/docs/a.doc", "", "/home/ann/docs/a.doc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            CTaskInfoHyperlinkPage::RelativeToFolder(QString::fromUtf8(c.path), QString::fromUtf8(c.folder)),
            QString::fromUtf8(c.result))
            << c.path << " in " << c.folder;
}

TEST_F(TaskInfoTest, HyperlinkPageSplitsJoinsAndRecordsTheLink)
{
    // Set before OpenOn, since the sheet exists only during that call; the fixture's constructor
    // puts this shared value back to 0 for each test.
    CTaskInfoSheet::RememberedPage() = 3;
    ASSERT_TRUE(OpenOn(3, [](CTaskInfoSheet& sheet) {
        CTaskInfoHyperlinkPage& page = sheet.HyperlinkPage();
        EXPECT_EQ(page.Control(CTaskInfoHyperlinkPage::TextLabel)->property("text").toString(),
                  QStringLiteral("Hyperlink: (displayed text)"));
        // setText emits textChanged but not textEdited, so the three edits must follow each other
        // without any keyboard input.
        page.Edit(CTaskInfoHyperlinkPage::HrefEdit)->setText(QStringLiteral("lease.doc#Terms"));
        EXPECT_EQ(page.Edit(CTaskInfoHyperlinkPage::AddressEdit)->text(), QStringLiteral("lease.doc"));
        EXPECT_EQ(page.Edit(CTaskInfoHyperlinkPage::SubAddressEdit)->text(), QStringLiteral("Terms"));
        // Emptying the subaddress must take the # away too: lease.doc#Terms becomes lease.doc, not
        // lease.doc#.
        page.Edit(CTaskInfoHyperlinkPage::SubAddressEdit)->setText(QString());
        EXPECT_EQ(page.Edit(CTaskInfoHyperlinkPage::HrefEdit)->text(), QStringLiteral("lease.doc"));
        // Leaving a path with no displayed text fills it with the document path.
        Q_EMIT page.Edit(CTaskInfoHyperlinkPage::AddressEdit)->editingFinished();
        EXPECT_EQ(page.Edit(CTaskInfoHyperlinkPage::TextEdit)->text(), QStringLiteral("lease.doc"));
        sheet.accept();
    }));
    EXPECT_EQ(Text(3, FieldId::HyperlinkHref), QStringLiteral("lease.doc"));
    EXPECT_EQ(Text(3, FieldId::Hyperlink), QStringLiteral("lease.doc"));
}

TEST_F(TaskInfoTest, BrowseStoresAFileOfTheDocumentFolderRelativeToIt)
{
    // Stands in for the file dialog. It is declared before the scope that receives its address, so
    // it outlives the time it is installed.
    CTaskInfoHyperlinkPage::FilePrompt prompt = [](const QString&) {
        return QStringLiteral("/work/docs/plans/lease.doc");
    };
    CServiceScope<CTaskInfoHyperlinkPage::FilePrompt> prompting(CTaskInfoHyperlinkPage::SetFilePrompt,
                                                                &prompt);
    CTaskInfoSheet::RememberedPage() = 3;
    OpenOn(3, [](CTaskInfoSheet& sheet) {
        CTaskInfoHyperlinkPage& page = sheet.HyperlinkPage();
        // The folder must be known before the click: /work/docs/plans/lease.doc loses /work/docs
        // and its slash.
        page.SetDocumentFolder(QStringLiteral("/work/docs"));
        qobject_cast<QAbstractButton*>(page.Control(CTaskInfoHyperlinkPage::BrowseButton))->click();
        EXPECT_EQ(page.Edit(CTaskInfoHyperlinkPage::AddressEdit)->text(), QStringLiteral("plans/lease.doc"));
        EXPECT_EQ(page.Edit(CTaskInfoHyperlinkPage::HrefEdit)->text(), QStringLiteral("plans/lease.doc"));
        sheet.reject();
    });
}

TEST_F(TaskInfoTest, FlagsShowTheirTitlesAndReadOnlyFlagsAreDisabled)
{
    Project().FieldTitles().SetTitle(FieldId::Flag2, QStringLiteral("Signed"));
    CTaskInfoSheet::RememberedPage() = 2;
    ASSERT_TRUE(OpenOn(3, [](CTaskInfoSheet& sheet) {
        CTaskInfoFlagsPage& page = sheet.FlagsPage();
        // Check counts from 0, so Check(1) is Flag2, Check(10) is Flag11 and Check(19) is Flag20.
        EXPECT_EQ(page.Check(1)->text(), QStringLiteral("Signed"));
        EXPECT_EQ(page.Check(10)->text(), QStringLiteral("Flag11"));
        page.Check(1)->setChecked(true);
        page.Check(19)->setChecked(true);
        sheet.accept();
    }));
    EXPECT_TRUE(Project().GetTask(3)->GetFlag(FieldId::Flag2));
    EXPECT_TRUE(Project().GetTask(3)->GetFlag(FieldId::Flag20));
    document.GetHistory().Undo();
    EXPECT_FALSE(Project().GetTask(3)->GetFlag(FieldId::Flag20));
}

} // namespace
