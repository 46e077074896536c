#include "charts/lumtreeview/HyperlinkServices.h"
#include "charts/tests/TestOpener.h"

#include "platform/UiServices.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

class CTestWordProcessor : public CWordProcessorDriver
{
public:
    // Counts the attempt even when nothing is running, so a test can tell "tried and failed" from
    // "never tried".
    bool AttachRunning() override
    {
        ++attached;
        return running;
    }
    bool GoToBookmark(const QString& bookmark) override
    {
        bookmarks.append(bookmark);
        return true;
    }
    void Release() override { ++released; }
    bool running = true;
    int attached = 0;
    int released = 0;
    QStringList bookmarks;
};

// Installs the opener for each test. The destructor also clears the word processor driver, because
// the tests install one that is local to them.
class HyperlinkTest : public testing::Test
{
protected:
    HyperlinkTest() { SetHyperlinkOpener(&opener); }
    ~HyperlinkTest() override
    {
        SetHyperlinkOpener(nullptr);
        SetWordProcessorDriver(nullptr);
    }

    CTestOpener opener;
    CRecordingUiServices ui;
};

// Here openable lists the names the opener accepts, and asked is the exact order in which it must
// be tried.
struct LinkCase
{
    const char* name;
    const char* link;
    QStringList openable;
    bool opened;
    QStringList asked;
    QStringList bookmarks;
};

// For "plan.doc#Costs" the whole link is refused, "plan.doc" opens, and the word processor is sent
// to "Costs". "#top" has no file name before the '#', so there is no second try.
TEST_F(HyperlinkTest, OpensWholeOrSplitLinksAndGoesToWordBookmarks)
{
    const QString noMessage;
    const LinkCase cases[] = {
        {"whole link", "http://example.com/a#b", {"http://example.com/a#b"}, true, {"http://example.com/a#b"}, {}},
        {"Word file and bookmark", "plan.doc#Costs", {"plan.doc"}, true, {"plan.doc#Costs", "plan.doc"}, {"Costs"}},
        {"any case of .doc", "PLAN.DOC#Costs", {"PLAN.DOC"}, true, {"PLAN.DOC#Costs", "PLAN.DOC"}, {"Costs"}},
        {"other file: no bookmark", "notes.txt#Costs", {"notes.txt"}, true, {"notes.txt#Costs", "notes.txt"}, {}},
        {"empty bookmark", "plan.doc#", {"plan.doc"}, true, {"plan.doc#", "plan.doc"}, {}},
        {"missing file", "gone.txt", {}, false, {"gone.txt"}, {}},
        {"missing split file", "gone.doc#Costs", {}, false, {"gone.doc#Costs", "gone.doc"}, {}},
        {"# first: no split", "#top", {}, false, {"#top"}, {}},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTestWordProcessor word;
        SetWordProcessorDriver(&word);
        opener.openable = c.openable;
        opener.asked.clear();
        ui.messages.clear();
        EXPECT_EQ(OpenHyperlink(QString::fromUtf8(c.link), QStringLiteral("/charts")), c.opened);
        EXPECT_EQ(opener.asked, c.asked);
        EXPECT_EQ(opener.lastFolder, QStringLiteral("/charts"));
        EXPECT_EQ(word.bookmarks, c.bookmarks);
        EXPECT_EQ(word.released, word.attached); // never left attached
        EXPECT_EQ(ui.LastMessage(), c.opened ? noMessage : QStringLiteral("Cannot open the specified file."));
    }
}

TEST_F(HyperlinkTest, WithoutWordProcessorOpeningTheFileIsTheWholeAction)
{
    opener.openable = {"plan.doc"};
    EXPECT_TRUE(OpenHyperlink(QStringLiteral("plan.doc#Costs"), {}));
    EXPECT_TRUE(ui.messages.empty());

    CTestWordProcessor word; // installed but not running
    word.running = false;
    SetWordProcessorDriver(&word);
    EXPECT_TRUE(OpenHyperlink(QStringLiteral("plan.doc#Costs"), {}));
    EXPECT_EQ(word.attached, 1);
    EXPECT_TRUE(word.bookmarks.empty());
    EXPECT_TRUE(ui.messages.empty());
}

// Unlike a missing file, an empty link fails without a message and without asking the opener.
TEST_F(HyperlinkTest, EmptyLinkOpensNothing)
{
    EXPECT_FALSE(OpenHyperlink({}, {}));
    EXPECT_TRUE(opener.asked.empty());
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
