/*
 * Follows a command line from its arguments to their effect. ParseCommandLine reads the arguments
 * into a CProjectCommandLineInfo or refuses them with a message; a table of cases covers its
 * rules. ShellRequestsOf then turns an accepted line into the requests that a later start sends to
 * the program already running, and RefusedRequestsText words the answers for the user. The last
 * test gives a bad line to a whole CProjectChartApp and checks the message, the exit code and that
 * no settings were written.
 */
#include "app/ProjectCommandLineInfo.h"
#include "app/ShellRequests.h"
#include "app/tests/AppFixture.h"
#include "platform/gui/InstanceChecker.h"

#include <QDir>

namespace {

using Shell = CCommandLineInfo::ShellCommand;

// One row of the table. Fields left out at the end of a row keep their defaults: a plain new start
// without files, set-up or printer. For a refused line only the refusal and its message are
// checked, so such rows stop at valid.
struct CommandLineCase {
    // Ends up in the test's name, so it must be unique and made of letters and digits.
    const char* name;
    QStringList arguments;
    bool valid;
    Shell shell = CCommandLineInfo::FileNew;
    QStringList files = {};
    // 0 for none, 1 to set up, 2 to set up silently, 3 to remove, 4 to remove silently.
    int setupMode = 0;
    QStringList printTo = {}; // printer, driver, port
    bool smokeTest = false;
};

const CommandLineCase kCases[] = {
    {"Nothing", {}, true},
    {"OneFile", {"plan.vok"}, true, CCommandLineInfo::FileOpen, {"plan.vok"}},
    {"SeveralFiles",
     {"a.vok", "/home/ann/b.vok"},
     true,
     CCommandLineInfo::FileOpen,
     {"a.vok", "/home/ann/b.vok"}},
    {"Print", {"-p", "a.vok"}, true, CCommandLineInfo::FilePrint, {"a.vok"}},
    {"PrintFlagInAnyCase", {"-P", "a.vok"}, true, CCommandLineInfo::FilePrint, {"a.vok"}},
    {"PrintTo",
     {"-pt", "a.vok", "Office", "drv", "lp0"},
     true,
     CCommandLineInfo::FilePrintTo,
     {"a.vok"},
     0,
     {"Office", "drv", "lp0"}},
    {"Dde", {"-dde"}, true, CCommandLineInfo::FileDDE},
    {"SetUp", {"-sMSP"}, true, CCommandLineInfo::FileNew, {}, 1},
    {"SetUpSilently", {"-sMSPs"}, true, CCommandLineInfo::FileNew, {}, 2},
    {"Remove", {"-uMSP"}, true, CCommandLineInfo::FileNew, {}, 3},
    {"RemoveSilently", {"-uMSPs"}, true, CCommandLineInfo::FileNew, {}, 4},
    {"DoubleDashEndsTheFlags", {"--", "-odd.vok"}, true, CCommandLineInfo::FileOpen, {"-odd.vok"}},
    {"SmokeTest", {"--smoke-test"}, true, CCommandLineInfo::FileNew, {}, 0, {}, true},
    {"SetUpFlagsKeepTheirCase", {"-smsp"}, true}, // not a set-up flag: passed over
    {"UnknownFlagIsPassedOver", {"-x", "a.vok"}, true, CCommandLineInfo::FileOpen, {"a.vok"}},
    {"Embedding", {"-Embedding"}, true},
    {"Automation", {"/a.vok", "-automation"}, true, CCommandLineInfo::FileOpen, {"/a.vok"}},
    {"LoneDash", {"-"}, false},
    {"EmptyFileName", {""}, false},
    {"PrintWithoutFile", {"-p"}, false},
    {"PrintToWithoutPrinter", {"-pt", "a.vok", "Office"}, false},
    {"PrintToOneFileOnly", {"-pt", "a.vok", "Office", "drv", "lp0", "b.vok"}, false},
    {"DdeWithFiles", {"-dde", "a.vok"}, false},
    {"PrintAndDde", {"-p", "a.vok", "-dde"}, false},
    {"SetUpWithFiles", {"-sMSP", "a.vok"}, false},
    {"SetUpAndRemove", {"-sMSP", "-uMSP"}, false},
};

class CommandLine : public ::testing::TestWithParam<CommandLineCase>
{
};

TEST_P(CommandLine, IsReadOrRefusedWithAMessage)
{
    const CommandLineCase& c = GetParam();
    CProjectCommandLineInfo info;
    EXPECT_EQ(ParseCommandLine(c.arguments, info), c.valid) << info.m_error.toStdString();
    // A message is present exactly when the line is refused.
    EXPECT_EQ(info.m_error.isEmpty(), c.valid);
    if (!c.valid)
        return;
    EXPECT_EQ(info.m_nShellCommand, c.shell);
    EXPECT_EQ(info.m_fileNames, c.files);
    EXPECT_EQ(info.m_setupMode, c.setupMode);
    EXPECT_EQ(info.m_smokeTest, c.smokeTest);
    // The printer fields are compared only for a row that names them.
    if (!c.printTo.isEmpty()) {
        // The outer brackets keep the preprocessor from taking the commas in the braces as
        // separators between macro arguments.
        EXPECT_EQ((QStringList{info.m_strPrinterName, info.m_strDriverName, info.m_strPortName}), c.printTo);
    }
}

// The flags the framework passes on mark the start and are never an error.
TEST(CommandLineFlags, EmbeddingAndAutomationMarkTheStartAndUnknownFlagsAreKept)
{
    CProjectCommandLineInfo info;
    ASSERT_TRUE(ParseCommandLine({"-Embedding", "-frobnicate", "a.vok"}, info));
    EXPECT_TRUE(info.m_bRunEmbedded);
    EXPECT_FALSE(info.m_bRunAutomated);
    EXPECT_FALSE(info.m_bShowSplash);
    // The flag is kept as it was typed, with its dash, and the file after it is still read.
    EXPECT_EQ(info.m_ignoredFlags, QStringList{"-frobnicate"});
    CProjectCommandLineInfo automated;
    // This flag is recognised in capitals, unlike the set-up flags, whose case counts.
    ASSERT_TRUE(ParseCommandLine({"-AUTOMATION"}, automated));
    EXPECT_TRUE(automated.m_bRunAutomated);
    EXPECT_FALSE(automated.m_bShowSplash);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLine, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShellRequests, ALaterStartSendsItsWholeCommandLineWithAbsolutePaths)
{
    // Relative names are completed with this process's folder before they are sent, because the
    // running program may have another current folder.
    const QString here = QDir::currentPath();
    const auto requestsOf = [](const QStringList& arguments) {
        CProjectCommandLineInfo info;
        // EXPECT, since ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(ParseCommandLine(arguments, info));
        QStringList requests;
        QString error;
        EXPECT_TRUE(ShellRequestsOf(info, requests, error));
        return requests;
    };
    EXPECT_EQ(requestsOf({}), QStringList());
    EXPECT_EQ(requestsOf({"-dde"}), QStringList());
    // One request for each file, in the order given. Only a.vok gets the folder in front; the
    // absolute path and the name in double colons travel unchanged.
    EXPECT_EQ(requestsOf({"a.vok", "/b.vok", "::MSProject::"}),
              (QStringList{"[open(\"" + here + "/a.vok\")]", "[open(\"/b.vok\")]", "[open(\"::MSProject::\")]"}));
    EXPECT_EQ(requestsOf({"-p", "/a.vok"}), QStringList{"[print(\"/a.vok\")]"});
    EXPECT_EQ(requestsOf({"-pt", "/a.vok", "Office", "drv", "lp0"}),
              QStringList{"[printto(\"/a.vok\",\"Office\",\"drv\",\"lp0\")]"});
}

TEST(ShellRequests, ARequestThatCannotTravelIsRefusedNotCut)
{
    CProjectCommandLineInfo info;
    // The printer name holds a quote, a comma and a quote. Between the quotes of a request it
    // would read as two arguments, "Of" and "fice". Parsing accepts it; only the request can't
    // carry it.
    ASSERT_TRUE(ParseCommandLine({"-pt", "/a.vok", "Of\",\"fice", "drv", "lp0"}, info));
    QStringList requests{"untouched"};
    QString error;
    EXPECT_FALSE(ShellRequestsOf(info, requests, error));
    EXPECT_TRUE(error.contains(QStringLiteral("/a.vok")));
    // On failure the caller's list is left as it was, not emptied or half filled.
    EXPECT_EQ(requests, QStringList{"untouched"});
}

TEST(ShellRequests, TheUserHearsWhichRequestsWereNotCarriedOut)
{
    EXPECT_TRUE(RefusedRequestsText({"[open(\"/a.vok\")]"}, {CInstanceChecker::Taken}).isEmpty());
    // Answers belong to requests by position, so Busy goes with /b.vok and the accepted /a.vok
    // isn't mentioned.
    const QString text = RefusedRequestsText({"[open(\"/a.vok\")]", "[open(\"/b.vok\")]"},
                                             {CInstanceChecker::Taken, CInstanceChecker::Busy});
    EXPECT_FALSE(text.contains(QStringLiteral("/a.vok")));
    EXPECT_TRUE(text.contains(QStringLiteral("/b.vok")));
    EXPECT_TRUE(text.contains(QStringLiteral("dialog box")));
}

using BadCommandLine = AppEnvironment;

TEST_F(BadCommandLine, EndsTheStartWithItsMessageAndWritesNothing)
{
    // An unknown flag is passed over; a print switch without its printer is not.
    CProjectChartApp app({"-frobnicate", "-pt", "plan.vok", "Office"}, SocketPath());
    CRecordingUiServices ui;
    EXPECT_FALSE(app.InitInstance());
    // ExitInstance is called even though the start failed, because it supplies the exit code.
    EXPECT_EQ(app.ExitInstance(), CProjectChartApp::kExitBadCommandLine);
    // One message only: the unknown flag adds none of its own.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.LastMessage().contains(QStringLiteral("-pt")));
    EXPECT_FALSE(QFile::exists(RegistryFilePath(RegistryRoot::CurrentUser)));
}

} // namespace
