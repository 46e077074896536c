#include "app/EntryBar.h"
#include "app/MainFrame.h"
#include "app/tests/AppFixture.h"
#include "document/DocumentApp.h"
#include "document/EntryField.h"
#include "platform/UiServices.h"
#include "styles/ViewListShell.h"

#include <QLineEdit>

namespace {

using ProgramServicesTest = StartedApp;

// The services in force, by address.
std::vector<const void*> InstalledServices()
{
    return {&InstalledUiServices(), &DocumentApp(), &ViewListShell(), &EntryField()};
}

TEST_F(ProgramServicesTest, TheProgramInstallsItsServicesWhileItLivesAndPutsTheStandInsBack)
{
    const std::vector<const void*> standIns = InstalledServices();
    app = std::make_unique<CProjectChartApp>(QStringList{}, SocketPath());
    const std::vector<const void*> installed = InstalledServices();
    for (std::size_t i = 0; i < installed.size(); ++i)
        EXPECT_NE(installed[i], standIns[i]) << "service " << i;
    EXPECT_FALSE(EntryField().IsBeingTypedInto()) << "no main frame yet";

    app.reset();
    EXPECT_EQ(InstalledServices(), standIns);
}

TEST_F(ProgramServicesTest, WithTheMainFrameStatusAndTheEntryFieldAreTheFrames)
{
    Start();
    const std::vector<const void*> installed = InstalledServices();
    CMainFrame* frame = GetMainFrame();
    ASSERT_NE(frame, nullptr);
    InstalledUiServices().SetStatusText(QStringLiteral("Calculating chart"));
    EXPECT_EQ(frame->PaneText(CMainFrame::kTextPane), QStringLiteral("Calculating chart"));
    frame->EntryBar()->Edit()->setReadOnly(false);
    frame->EntryBar()->Edit()->insert(QStringLiteral("5d"));
    ASSERT_TRUE(frame->EntryBar()->CanUndo());
    EXPECT_TRUE(EntryField().CanUndo());
    EXPECT_EQ(InstalledServices(), installed) << "one installation serves before and with the frame";

    // A second application object (a later start) puts back the first's services when it goes.
    {
        CProjectChartApp second({QStringLiteral("-sMSPs")}, SocketPath());
    }
    EXPECT_EQ(InstalledServices(), installed);
}

} // namespace
