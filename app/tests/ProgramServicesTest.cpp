#include "app/EntryBar.h"
#include "app/MainFrame.h"
#include "app/tests/AppFixture.h"
#include "charts/network/ProjectNetworkView.h"
#include "document/DocumentApp.h"
#include "document/DocumentLink.h"
#include "document/EntryField.h"
#include "model/format/Locale.h"
#include "model/project/ProjectLocale.h"
#include "msproject/link/LinkServices.h"
#include "msproject/link/MSProjectLink.h"
#include "platform/UiServices.h"
#include "styles/NetworkLayout.h"
#include "styles/ViewListShell.h"

#include <QLineEdit>

#include <functional>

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

// What the program installs that once installed itself elsewhere: the
// field catalogue as the locale (the catalogue did), the Microsoft Project
// link (a start-up call did) and the network layout (the first network
// view did). The program owns each while it lives; after it, the stand-in
// answers again.
TEST_F(ProgramServicesTest, ServicesOnceInstalledElsewhereComeFromTheProgram)
{
    const struct
    {
        const char* name;
        std::function<const void*()> inForce;
        std::function<const void*()> programs;
    } cases[] = {
        {"locale", [] { return &ApplicationLocale(); }, [] { return &GetFieldTable(); }},
        {"model's link", [] { return &MSProjectLink(); }, [] { return &MSProjectModelLink(); }},
        {"document's link", [] { return &DocumentLink(); }, [] { return &MSProjectDocumentLink(); }},
        {"network layout", [] { return &NetworkLayout(); }, [] { return &NetworkViewLayout(); }},
    };
    std::vector<const void*> standIns;
    for (const auto& c : cases) {
        standIns.push_back(c.inForce());
        EXPECT_NE(c.inForce(), c.programs()) << c.name;
    }
    app = std::make_unique<CProjectChartApp>(QStringList{}, SocketPath());
    for (const auto& c : cases)
        EXPECT_EQ(c.inForce(), c.programs()) << c.name;
    app.reset();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].inForce(), standIns[i]) << cases[i].name;
}

} // namespace
