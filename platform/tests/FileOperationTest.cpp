/*
 * Runs file operations on real files in a temporary folder and checks both the disk and what the
 * user would have been asked or shown. A test adds sources and destinations, configures the
 * operation and calls Execute, which reports through its return value, started, result and
 * aborted. Reset separates one operation from the next. The recording services stand in for the
 * user interface: they supply answers to questions and keep the messages, and a derived log keeps
 * the progress calls.
 */
#include "platform/FileOperation.h"
#include "platform/UiServices.h"
#include "platform/tests/RegistryFixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FileOperationTest : public ::testing::Test
{
protected:
    // Creates the folders on the way to the file as well, so a name like site/a.txt works without
    // preparation.
    QString Made(const QString& name, const QByteArray& bytes = "data")
    {
        const QString path = folder.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        WriteBytes(path, bytes);
        return path;
    }
    void Configure(CFileOperation::Code code, bool noConfirmation = true, bool renameOnCollision = false)
    {
        // The third argument keeps the operation silent, and the last one would reduce the
        // progress text to its title.
        operation.SetOperation(code, nullptr, true, false, true, noConfirmation, true, renameOnCollision,
                               false);
    }

    QTemporaryDir folder;
    CFileOperation operation;
    // The operation is never handed this object. It only has to exist while Execute runs for its
    // answers to be used and the messages to land here.
    CRecordingUiServices ui;
    bool started = true;
    // Starts at a value that success does not give, so the later check for 0 proves that Execute
    // wrote it.
    int result = -1;
    bool aborted = true;
};

TEST_F(FileOperationTest, RefusesToRunWhatIsNotSetUp)
{
    const QString a = Made(QStringLiteral("a.txt"));
    // A row fails for one reason only. Two destinations for three sources are refused because they
    // do not pair up, while a single folder for several sources works, as the next test shows.
    const struct
    {
        const char* name;
        int sources;
        int destinations;
        CFileOperation::Code code;
        bool configure;
    } cases[] = {
        {"NotConfigured", 1, 1, CFileOperation::Copy, false},
        {"NoCode", 1, 1, CFileOperation::None, true},
        {"NoSources", 0, 1, CFileOperation::Copy, true},
        {"ThreeSourcesTwoDestinations", 3, 2, CFileOperation::Copy, true},
        {"NoDestination", 1, 0, CFileOperation::Move, true},
    };
    for (const auto& c : cases) {
        // Clears the names and settings of the previous row, which would otherwise add to this one
        // and hide the reason it is meant to fail for.
        operation.Reset();
        for (int i = 0; i < c.sources; ++i)
            operation.AddSource(a);
        for (int i = 0; i < c.destinations; ++i)
            operation.AddDestination(folder.filePath(QStringLiteral("out%1").arg(i)));
        if (c.configure)
            Configure(c.code);
        EXPECT_FALSE(operation.Execute(started, result, aborted)) << c.name;
        EXPECT_FALSE(started) << c.name;
    }
    // The folder still holds just the source, so no refused run created a destination or moved the
    // file.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"a.txt"});
}

TEST_F(FileOperationTest, CopiesMovesRenamesAndDeletes)
{
    const QString a = Made(QStringLiteral("a.txt"), "A");
    const QString b = Made(QStringLiteral("b.txt"), "B");
    const QString site = folder.filePath(QStringLiteral("site"));
    operation.AddSource(a);
    operation.AddSource(b);
    operation.AddDestination(site); // made without asking
    Configure(CFileOperation::Copy);
    ASSERT_TRUE(operation.Execute(started, result, aborted));
    EXPECT_TRUE(started);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(site + QStringLiteral("/b.txt")), QByteArray("B"));

    operation.Reset();
    operation.AddSource(site + QStringLiteral("/a.txt"));
    // A bare name is taken relative to the source's own folder, so the file stays in site.
    operation.AddDestination(QStringLiteral("renamed.txt"));
    Configure(CFileOperation::Rename);
    ASSERT_TRUE(operation.Execute(started, result, aborted));
    EXPECT_EQ(ReadBytes(site + QStringLiteral("/renamed.txt")), QByteArray("A"));

    operation.Reset();
    operation.AddSource(b);
    operation.AddDestination(site); // b.txt is there: "Copy of b.txt"
    // Confirmation is on here, yet the name collision raises no question because renaming on
    // collision settles it first. The check for no messages at the end depends on this.
    Configure(CFileOperation::Move, false, true);
    ASSERT_TRUE(operation.Execute(started, result, aborted));
    EXPECT_FALSE(QFile::exists(b));
    EXPECT_EQ(ReadBytes(site + QStringLiteral("/Copy of b.txt")), QByteArray("B"));

    operation.Reset();
    // The folder still contains renamed.txt, b.txt and the renamed copy, so this also shows that
    // deleting takes the contents along.
    operation.AddSource(site);
    Configure(CFileOperation::Delete);
    ASSERT_TRUE(operation.Execute(started, result, aborted));
    EXPECT_FALSE(QFileInfo::exists(site));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FileOperationTest, ATakenNameIsAskedAboutAndCancelStops)
{
    const QString a = Made(QStringLiteral("a.txt"), "new");
    const QString old = Made(QStringLiteral("site/a.txt"), "old");
    operation.AddSource(a);
    operation.AddDestination(folder.filePath(QStringLiteral("site")));
    // Confirmation is on and renaming off, so the taken name leads to a question. The operation is
    // not reset between the next three runs: they repeat the same copy and differ only in the
    // answer.
    Configure(CFileOperation::Copy, false);
    ui.answers = {ID::NO};
    EXPECT_TRUE(operation.Execute(started, result, aborted)); // skipped: nothing failed
    EXPECT_EQ(ReadBytes(old), QByteArray("old"));
    // Unlike No, which skips the file and still counts as success, Cancel makes Execute return
    // false and sets aborted.
    ui.answers = {ID::CANCEL};
    EXPECT_FALSE(operation.Execute(started, result, aborted));
    EXPECT_TRUE(aborted);
    EXPECT_EQ(ReadBytes(old), QByteArray("old"));
    ui.answers = {ID::YES};
    EXPECT_TRUE(operation.Execute(started, result, aborted));
    EXPECT_EQ(ReadBytes(old), QByteArray("new"));
    // One question for each of the three runs. It is an assertion because the next line indexes
    // the list.
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_TRUE(ui.messages[0].text.endsWith(QStringLiteral("already exists. Do you want to replace it?")));

    // A missing source is a failure reported, not success.
    operation.Reset();
    operation.AddSource(folder.filePath(QStringLiteral("gone.txt")));
    operation.AddDestination(folder.filePath(QStringLiteral("site")));
    Configure(CFileOperation::Copy);
    EXPECT_FALSE(operation.Execute(started, result, aborted));
    // This tells a failure during the run from a refused setup, where started comes back false.
    EXPECT_TRUE(started);
    EXPECT_NE(result, 0);
}

} // namespace

namespace {

// The progress calls an operation makes, in order.
class FileOpProgressLog : public CRecordingUiServices
{
public:
    void ProgressSetText(const QString& text) override { texts.append(text); }
    void ProgressSetPos(int position) override { positions.push_back(position); }
    void ProgressClear() override { ++clears; }

    QStringList texts;
    std::vector<int> positions;
    int clears = 0;
};

TEST(FileOperationProgress, ShowsTheTitleTheFileAtHandAndHowManyAreDone)
{
    const struct
    {
        const char* name;
        bool silent;
        bool simple;
        const char* title;
        // The simple form shows the title alone, and the full form adds a line for each file. An
        // empty title falls back to a text that names the operation.
        QStringList texts;
    } cases[] = {
        {"Silent", true, false, "Tidying", {}},
        {"Simple", false, true, "Tidying", {"Tidying"}},
        {"FileByFile", false, false, "Tidying", {"Tidying", "Tidying: a.txt", "Tidying: b.txt"}},
        {"DefaultTitle", false, true, "", {"Deleting files"}},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        CFileOperation operation;
        for (const char* name : {"a.txt", "b.txt"}) {
            WriteBytes(folder.filePath(QString::fromLatin1(name)), "x");
            operation.AddSource(folder.filePath(QString::fromLatin1(name)));
        }
        operation.SetOperation(CFileOperation::Delete, nullptr, c.silent, false, true, true, true, false,
                               c.simple);
        operation.SetProgressTitle(QString::fromLatin1(c.title));
        // Made before Execute so that it receives the calls, and made anew for each row so that
        // its counts start at zero.
        FileOpProgressLog log;
        bool started = false, aborted = true;
        int result = -1;
        EXPECT_TRUE(operation.Execute(started, result, aborted)) << c.name;
        EXPECT_EQ(log.texts, c.texts) << c.name;
        // Two files give three positions: 0 at the start, then 1 and 2 as each is done. The simple
        // form moves the position too; only the silent one reports nothing.
        EXPECT_EQ(log.positions, c.silent ? std::vector<int>{} : std::vector<int>({0, 1, 2})) << c.name;
        EXPECT_EQ(log.clears, c.silent ? 0 : 1) << c.name;
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("a.txt")))) << c.name;
    }
}

} // namespace
