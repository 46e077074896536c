/*
 * Tests the tip dialog and its reader in steps: parsing one line, reading small files, building
 * dialogs, and finally running the command in a started program. The dialog tests share state
 * through the profile section "Tip", where FilePos, TimeStamp and StartUp carry over from one
 * dialog to the next, so the order of profile writes and dialogs within a test matters. Dialogs
 * are mostly examined through their child widgets, without being shown. Only the last test paints
 * one, inside a runner that the command calls.
 */
#include "app/TipDialog.h"
#include "app/CommandIds.h"
#include "app/FeatureSeams.h"
#include "app/MainFrame.h"
#include "app/tests/AppFixture.h"
#include "platform/InstalledService.h"
#include "platform/tests/RegistryFixture.h"

#include "platform/UiServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Compares the whole text, including the ampersand that marks the shortcut key: "&Close" is found,
// "Close" is not. Returns null if no button matches.
QPushButton* TipButton(CTipDlg& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

QString TipLabelText(CTipDlg& dialog, const char* name)
{
    auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
}

class TipDialogTest : public AppEnvironment
{
protected:
    // The path is the same on each call, so within a test a later text takes the place of the
    // earlier one.
    QString TipsFile(const QByteArray& text)
    {
        const QString path = folder.filePath(QStringLiteral("Tips.txt"));
        WriteBytes(path, text);
        return path;
    }
    // The default of -1 tells a missing entry from a stored position of 0.
    int FilePos() const { return GetProfileInt(QStringLiteral("Tip"), QStringLiteral("FilePos"), -1); }

    CRecordingUiServices ui;
};

TEST(TipLine, FieldsAndDefaults)
{
    // The rows pin down the edge cases: the line end, CR LF included, is not part of the last
    // field, an empty heading falls back to the default, and the topic is read from leading
    // digits, so "12x" gives 12 and "none" gives 0.
    const struct
    {
        const char* name;
        const char* line;
        const char* text;
        const char* heading;
        const char* footer;
        int topic;
    } cases[] = {
        {"TextOnly", "Press F4.\n", "Press F4.", "Did you know", "", 0},
        {"FourFields", "Press F4.\tKeys\tFrom the manual\t4121\r\n", "Press F4.", "Keys", "From the manual",
         4121},
        {"EmptyHeadingKeepsTheDefault", "Press F4.\t\tfooter\n", "Press F4.", "Did you know", "footer", 0},
        {"TopicWithTrailingText", "a\tb\tc\t12x\n", "a", "b", "c", 12},
        {"NoTopicNumber", "a\tb\tc\tnone\n", "a", "b", "c", 0},
    };
    for (const auto& c : cases) {
        const STip tip = CTipsReader::ParseLine(QString::fromUtf8(c.line));
        EXPECT_EQ(tip.text, QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(tip.heading, QString::fromUtf8(c.heading)) << c.name;
        EXPECT_EQ(tip.footer, QString::fromUtf8(c.footer)) << c.name;
        EXPECT_EQ(tip.topic, c.topic) << c.name;
    }
}

TEST_F(TipDialogTest, ReadingSkipsCommentsAndGoesRoundToTheFirstTip)
{
    CTipsReader reader;
    // Only "One" and "Two" count as tips; lines that are empty or begin with a semicolon, a space
    // or a tab are passed over.
    ASSERT_TRUE(reader.Open(TipsFile("; comment\n\n first is indented\nOne\n\tskipped\nTwo\n;end\n")));
    QStringList read;
    STip tip;
    // Next wraps round for as long as the file has a tip, so the count has to end the loop.
    for (int i = 0; i < 5 && reader.Next(tip); ++i)
        read.append(tip.text);
    EXPECT_EQ(read, (QStringList{"One", "Two", "One", "Two", "One"}));
}

TEST_F(TipDialogTest, AFileWithoutTipsEndsTheSearch)
{
    for (const QByteArray& text : {QByteArray(), QByteArray("; only a comment\n\n   \n\tand blanks\n")}) {
        CTipsReader reader;
        ASSERT_TRUE(reader.Open(TipsFile(text)));
        STip tip;
        // With no tip to find, Next must give up after going round instead of searching for ever.
        EXPECT_FALSE(reader.Next(tip)) << text.constData();
    }
    CTipDlg dialog(nullptr, TipsFile("; nothing\n"));
    EXPECT_FALSE(TipLabelText(dialog, "TipText").isEmpty());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(TipDialogTest, EachShowingContinuesWithTheNextTipAndAChangedFileStartsAgain)
{
    const QString path = TipsFile("One\nTwo\tHeading Two\tfooter\t77\n");
    {
        CTipDlg dialog(nullptr, path);
        EXPECT_EQ(dialog.Tip().text, QStringLiteral("One"));
        EXPECT_EQ(TipLabelText(dialog, "TipHeading"), QStringLiteral("Did you know"));
        // This line has no topic number, so there is nothing more to tell; the second tip has
        // topic 77 and enables the button.
        EXPECT_FALSE(TipButton(dialog, QStringLiteral("Tell Me &More"))->isEnabled());
    } // only built, as a start-up that tests the flag does: still moves on
    {
        CTipDlg dialog(nullptr, path);
        EXPECT_EQ(dialog.Tip().text, QStringLiteral("Two"));
        EXPECT_EQ(TipLabelText(dialog, "TipHeading"), QStringLiteral("Heading Two"));
        EXPECT_EQ(TipLabelText(dialog, "TipFooter"), QStringLiteral("footer"));
        EXPECT_TRUE(TipButton(dialog, QStringLiteral("Tell Me &More"))->isEnabled());
        TipButton(dialog, QStringLiteral("&Next Tip"))->click(); // after the last: the first
        EXPECT_EQ(dialog.Tip().text, QStringLiteral("One"));
    }
    // A position past the end reads round to the first tip.
    WriteProfileInt(QStringLiteral("Tip"), QStringLiteral("FilePos"), 100000);
    EXPECT_EQ(CTipDlg(nullptr, path).Tip().text, QStringLiteral("One"));
    // Another file (another time stamp) starts at its first tip.
    WriteProfileString(QStringLiteral("Tip"), QStringLiteral("TimeStamp"),
                       QStringLiteral("Wed Jan 02 02:03:55 1980"));
    // "One" and its newline fill bytes 0 to 3, so position 4 is the start of "Two". Getting "One"
    // therefore shows that the differing time stamp overrides the stored position.
    WriteProfileInt(QStringLiteral("Tip"), QStringLiteral("FilePos"), 4);
    EXPECT_EQ(CTipDlg(nullptr, path).Tip().text, QStringLiteral("One"));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(TipDialogTest, WithoutTheFileItSaysSoAndKeepsThePosition)
{
    WriteProfileInt(QStringLiteral("Tip"), QStringLiteral("FilePos"), 42);
    {
        CTipDlg dialog(nullptr, folder.filePath(QStringLiteral("missing/Tips.txt")));
        EXPECT_EQ(TipLabelText(dialog, "TipHeading"), QStringLiteral("Oops!"));
        EXPECT_EQ(TipLabelText(dialog, "TipText"), QStringLiteral("File Not Found"));
        EXPECT_FALSE(TipButton(dialog, QStringLiteral("&Next Tip"))->isEnabled());
    }
    // Read after the dialog is destroyed, so a write from its destructor would be noticed too.
    EXPECT_EQ(FilePos(), 42);
}

TEST_F(TipDialogTest, CloseStoresTheStartUpChoice)
{
    // StartUp is stored inverted: 0 means show the tips at start-up, 1 means do not.
    WriteProfileInt(QStringLiteral("Tip"), QStringLiteral("StartUp"), 0);
    const QString path = TipsFile("One\n");
    {
        CTipDlg dialog(nullptr, path);
        EXPECT_TRUE(dialog.ShowAtStartup());
        dialog.findChild<QCheckBox*>()->setChecked(false);
        TipButton(dialog, QStringLiteral("&Close"))->click();
    }
    EXPECT_EQ(GetProfileInt(QStringLiteral("Tip"), QStringLiteral("StartUp"), -1), 1);
    EXPECT_FALSE(IsTipOfTheDayShownAtStartup());
    {
        CTipDlg dialog(nullptr, path);
        EXPECT_FALSE(dialog.findChild<QCheckBox*>()->isChecked());
        dialog.reject(); // Escape keeps the choice
    }
    EXPECT_EQ(GetProfileInt(QStringLiteral("Tip"), QStringLiteral("StartUp"), -1), 1);
}

class TipOfTheDayProgramTest : public StartedApp
{
protected:
    CRecordingUiServices ui;
};

TEST_F(TipOfTheDayProgramTest, TheHelpCommandShowsTheProgramsOwnTips)
{
    WriteProfileInt(QStringLiteral("Tip"), QStringLiteral("StartUp"), 0);
    Start();
    QString shown;
    // Takes the place of the user: it receives the built dialog, examines it and returns a result
    // code. Both it and the string it fills are declared before the scope below, so they outlive
    // its use.
    TipDialogRunner runner = [&](CTipDlg& dialog) {
        shown = dialog.Tip().text;
        dialog.resize(520, 300);
        dialog.show();
        const QImage shot = dialog.grab().toImage();
        shot.save(QStringLiteral("tessival-tip-of-the-day.png")); // beside the tests, to look at
        // Structure: the heading and tip on white, the shadow band at the left.
        auto* text = dialog.findChild<QLabel*>(QStringLiteral("TipText"));
        // Near the lower left corner of the label, to hit background and not lettering. Widget
        // coordinates serve as image pixels here, which holds at a device pixel ratio of 1.
        const QPoint inText = text->mapTo(&dialog, QPoint(2, text->height() - 3));
        EXPECT_EQ(shot.pixelColor(inText).rgb(), QColor(Qt::white).rgb());
        auto* area = dialog.findChild<QWidget*>(QStringLiteral("TipArea"));
        const QPoint inBand = area->mapTo(&dialog, QPoint(9, area->height() - 10));
        // Compared with the palette, not a fixed colour, so the check follows the style in use.
        EXPECT_EQ(shot.pixelColor(inBand).rgb(), dialog.palette().color(QPalette::Dark).rgb());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tip of the Day"));
        return int(QDialog::Accepted);
    };
    CServiceScope<TipDialogRunner> running(SetTipDialogRunner, &runner);
    GetMainFrame()->ExecuteCommand(Cmd::TipOfTheDay);
    // Also fails if the command never reached the runner, since the string then stays empty.
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_NE(shown, QStringLiteral("File Not Found")); // Tips.txt lies beside the program
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
