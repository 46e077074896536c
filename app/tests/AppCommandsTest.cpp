/*
 * Checks what File Open asks of the file dialog, by running the command in a started program and
 * examining the recorded request.
 */
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/tests/AppFixture.h"
#include "app/tests/FileDialogAnswers.h"

namespace {

class AppCommandsTest : public StartedApp
{
protected:
    FileDialogAnswers dialogs;
};

TEST_F(AppCommandsTest, FileOpenOffersEveryTypeWithItsExtensionAndTheLinkChoice)
{
    Start();
    GetMainFrame()->ExecuteCommand(Cmd::FileOpen); // cancelled: nothing changes
    // Stops the test here unless exactly one request was made, since the next line indexes it.
    ASSERT_EQ(dialogs.requests.size(), 1u);
    const CFileDialogs::SRequest& request = dialogs.requests[0];
    EXPECT_EQ(request.title, QStringLiteral("Open"));
    EXPECT_EQ(request.filterIndex, 1); // the charts
    ASSERT_EQ(request.filters.size(), 8);
    // Eight suffixes to go with the eight filters; "vok" stands twice.
    EXPECT_EQ(request.defaultSuffixes, (QStringList{"vok", "vok", "mrd", "vov", "vop", "mpp", "mpx", "txt"}));
    EXPECT_TRUE(request.describe != nullptr);
    EXPECT_NE(request.linkAnotherSource, nullptr);
    EXPECT_EQ(request.folder, app->Settings().currentDocumentFolder);
}

} // namespace
