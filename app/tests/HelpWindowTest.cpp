/*
 * Checks the help from two sides: the page address a topic number gives, and the window that shows
 * the page. The topic tests open no window; they take addresses from HelpPageForTopic and read the
 * pages straight from the built-in resources. The window tests run on a started application, reach
 * the shared window through CHelpWindow::Instance(false) and find its buttons by caption. That
 * window outlives a test's body, so the fixture deletes it and the next test begins without one.
 */
#include "app/HelpWindow.h"
#include "app/CommandIds.h"
#include "app/FeatureSeams.h"
#include "app/MainFrame.h"
#include "app/tests/AppFixture.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>
#include <QToolButton>

namespace {

// A page that cannot be opened gives an empty string, which the link test takes as a missing page.
QString HelpPageText(const QString& page)
{
    QFile file(QStringLiteral(":/help/") + page);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The caption must match exactly, with the ampersand that marks its shortcut key; null when no
// button has it.
QToolButton* HelpButton(CHelpWindow& window, const QString& text)
{
    for (QToolButton* button : window.findChildren<QToolButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

TEST(HelpTopics, EachTopicOpensThePageThatExplainsIt)
{
    // A number from kHelpPromptBase up stands for a message: one with no section of its own, such
    // as base + 5, falls back to messages.html, while 4121 and -1 fall back to the contents.
    const struct
    {
        const char* name;
        int topic;
        const char* page;
    } cases[] = {
        {"Contents", 0, "index.html"},
        {"PrintPreviewFrame", kHelpSpecialStateTopic, "printing.html#preview"},
        {"InvalidDuration", kHelpPromptBase + 112, "messages.html#values"},
        {"ViewNamesUnique", kHelpPromptBase + 126, "messages.html#names"},
        {"ScheduleLoop", kHelpPromptBase + 4863, "scheduling.html#problems"},
        {"DatesBeforeTheYear100", kHelpPromptBase + 4868, "scheduling.html#problems"},
        {"DiskFull", kHelpPromptBase + 61732, "messages.html#files"},
        {"UnlistedMessage", kHelpPromptBase + 5, "messages.html"},
        {"UnknownTopic", 4121, "index.html"},
        {"NegativeTopic", -1, "index.html"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HelpPageForTopic(c.topic), QUrl(QStringLiteral("qrc:/help/") + QString::fromLatin1(c.page)))
            << c.name;
}

// Every page a topic or a link names is built in, with the anchor it names.
TEST(HelpTopics, EveryLinkAndTopicReachesAPageAndAnchorThatExist)
{
    QStringList targets;
    for (int topic : {0, kHelpSpecialStateTopic})
        targets.append(HelpPageForTopic(topic).toString());
    // Runs through the 65536 possible 16-bit message numbers; the many equal addresses are dropped
    // before the pages are read.
    for (int id = 0; id < 0x10000; ++id)
        targets.append(HelpPageForTopic(kHelpPromptBase + id).toString());
    // The group captures what stands between the quotes, and it is joined to qrc:/help/ below. A
    // link must therefore name its page even when it stays on it: a bare "#values" would leave no
    // page name and fail.
    const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    QDirIterator pages(QStringLiteral(":/help"));
    int pageCount = 0;
    while (pages.hasNext()) {
        const QString page = QFileInfo(pages.next()).fileName();
        ++pageCount;
        for (const QRegularExpressionMatch& match : href.globalMatch(HelpPageText(page)))
            targets.append(QStringLiteral("qrc:/help/") + match.captured(1));
    }
    ASSERT_GT(pageCount, 1);
    targets.removeDuplicates();
    for (const QString& target : targets) {
        const QUrl url(target);
        // For qrc:/help/printing.html#preview the path is /help/printing.html, so cutting the
        // prefix leaves printing.html; the fragment is looked for separately as name="preview".
        const QString text = HelpPageText(url.path().mid(QStringLiteral("/help/").size()));
        ASSERT_FALSE(text.isEmpty()) << target.toStdString();
        if (url.hasFragment()) {
            EXPECT_TRUE(text.contains(QStringLiteral("name=\"%1\"").arg(url.fragment())))
                << target.toStdString();
        }
    }
}

class HelpWindowTest : public StartedApp
{
protected:
    ~HelpWindowTest() override
    {
        // This runs before the base fixture's destructor, and also after a failed ASSERT has left
        // the test early.
        if (CHelpWindow* window = CHelpWindow::Instance(false))
            delete window;
    }
};

TEST_F(HelpWindowTest, HelpTopicsOpensTheContentsAndLinksStayInTheWindow)
{
    Start();
    GetMainFrame()->ExecuteCommand(Cmd::HelpFinder);
    CHelpWindow* window = CHelpWindow::Instance(false);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->CurrentPage(), QUrl(QStringLiteral("qrc:/help/index.html")));
    EXPECT_EQ(window->Browser()->documentTitle(), QStringLiteral("Tessival Help"));

    // A link of the page opens its page in the window, with Back to return.
    QToolButton* back = HelpButton(*window, QStringLiteral("&Back"));
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->isEnabled());
    // Emitting the signal stands for a click on the link. The address is relative, so the window
    // has to resolve it against the help folder.
    Q_EMIT window->Browser()->anchorClicked(QUrl(QStringLiteral("scheduling.html#problems")));
    EXPECT_EQ(window->CurrentPage(), QUrl(QStringLiteral("qrc:/help/scheduling.html#problems")));
    EXPECT_TRUE(back->isEnabled());
    back->click();
    EXPECT_EQ(window->CurrentPage(), QUrl(QStringLiteral("qrc:/help/index.html")));

    // Help again reuses the one window, on the topic asked for.
    ShowHelpTopic(kHelpSpecialStateTopic);
    EXPECT_EQ(CHelpWindow::Instance(false), window);
    EXPECT_EQ(window->CurrentPage(), QUrl(QStringLiteral("qrc:/help/printing.html#preview")));
    HelpButton(*window, QStringLiteral("&Contents"))->click();
    EXPECT_EQ(window->CurrentPage(), QUrl(QStringLiteral("qrc:/help/index.html")));
}

TEST_F(HelpWindowTest, Screenshot)
{
    ShowHelpTopic(0);
    CHelpWindow* window = CHelpWindow::Instance(false);
    ASSERT_NE(window, nullptr);
    window->resize(640, 480);
    // Lets pending layout and paint events run, so that the picture and the geometry read below
    // belong to the new size.
    QCoreApplication::processEvents();
    const QImage shot = window->grab().toImage();
    shot.save(QStringLiteral("tessival-help.png")); // beside the tests, under build/, to look at
    // Equal sizes mean one image pixel for each widget unit, which the pixel loop below relies on.
    ASSERT_EQ(shot.size(), window->size());
    // The buttons stand above the page, and the page shows its heading: dark
    // text on the page's light ground near its top.
    const QRect page = window->Browser()->geometry();
    EXPECT_GT(page.top(), HelpButton(*window, QStringLiteral("&Contents"))->geometry().bottom());
    int dark = 0;
    // Scans 56 rows of 196 pixels, a little inside the page's edge so that its frame is not
    // counted; each comparison adds 1 or 0.
    for (int y = page.top() + 4; y < page.top() + 60; ++y)
        for (int x = page.left() + 4; x < page.left() + 200; ++x)
            dark += qGray(shot.pixel(x, y)) < 100;
    EXPECT_GT(dark, 50);
}

} // namespace
