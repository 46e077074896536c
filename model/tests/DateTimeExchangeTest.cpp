/*
 * Checks how dates and times pass between an edit control and a value through the dialog data
 * exchange. Loading formats the value into the edit; saving parses the edit's text and either
 * stores the result or marks the exchange as failed, shows a message and leaves the value alone.
 * The recorder of messages is not handed to the calls, so it has to exist before an exchange that
 * may report something.
 */
#include "model/format/DateTimeFormat.h"
#include "platform/DataExchange.h"
#include "platform/UiServices.h"

#include <gtest/gtest.h>

namespace {

constexpr int kEditId = 1001;
// Times are fractions of a day; this one is used when a text names a date without a time.
const COleDateTime kEightOClock(8 / 24.0);

// One edit exchange: loading or saving the edit's text.
struct Exchange {
    explicit Exchange(bool save, const QString& text = {}) : edit(text), dx(save) { dx.AddControl(kEditId, &edit); }
    // Declared before dx, because dx is given its address while being built and must not outlive
    // it.
    CTextField edit;
    CDataExchange dx;
};

TEST(DateTimeExchange, LoadsAndSavesDates)
{
    CRecordingUiServices ui;
    const CDateTimeFormat format;
    COleDateTime value(2004, 3, 7, 17, 30);
    Exchange load(false);
    format.DDX_DateTime(load.dx, kEditId, value, kEightOClock);
    EXPECT_EQ(load.edit.GetWindowText(), QStringLiteral("3/7/04 5:30 PM"));

    Exchange save(true, QStringLiteral("7 March 2005"));
    format.DDX_DateTime(save.dx, kEditId, value, kEightOClock);
    EXPECT_FALSE(save.dx.Failed());
    // The text had no time, so the default of 08:00 was filled in; the old 17:30 is not carried
    // over.
    EXPECT_EQ(value, COleDateTime(2005, 3, 7, 8, 0));

    Exchange missing(true, QStringLiteral("na"));
    format.DDX_DateTime(missing.dx, kEditId, value, kEightOClock);
    // "na" matches the missing-date text in any case and is stored as null, which is no failure
    // and shows no message.
    EXPECT_TRUE(value.IsNull());
    EXPECT_TRUE(ui.messages.empty());
}

TEST(DateTimeExchange, BadDateShowsTheMessageAndKeepsTheValue)
{
    CRecordingUiServices ui;
    const CDateTimeFormat format;
    COleDateTime value(2004, 3, 7, 17, 30);
    // The text has the right shape, but February has no day 30.
    Exchange save(true, QStringLiteral("2/30/04"));
    format.DDX_DateTime(save.dx, kEditId, value, kEightOClock);
    EXPECT_TRUE(save.dx.Failed());
    EXPECT_EQ(save.dx.FailedId(), kEditId);
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Invalid Date or Time"));
    EXPECT_EQ(value, COleDateTime(2004, 3, 7, 17, 30));
}

TEST(DateTimeExchange, ReadsAtMost64Characters)
{
    const CDateTimeFormat format;
    COleDateTime result;
    // Six characters and 58 blanks make exactly 64, so "garbage" starts just past the limit. If it
    // were read, the unknown word would make the parse fail.
    const CTextField edit(QStringLiteral("3/7/04") + QString(58, QLatin1Char(' ')) + QStringLiteral("garbage"));
    ASSERT_TRUE(format.ReadDateTimeFromWindow(edit, result, kEightOClock));
    EXPECT_EQ(result, COleDateTime(2004, 3, 7, 8, 0));
}

TEST(DateTimeExchange, LoadsAndSavesTimes)
{
    CRecordingUiServices ui;
    const CDateTimeFormat format;
    COleDateTime value(17.5 / 24);
    Exchange load(false);
    format.DDX_Time(load.dx, kEditId, value, false);
    EXPECT_EQ(load.edit.GetWindowText(), QStringLiteral("5:30 PM"));

    // A missing time and the end of the day both come back as they went.
    for (const COleDateTime& time : {COleDateTime::Null(), COleDateTime(1.0)}) {
        // One whole day, 1.0, stands for 24:00 and must not come back as 0:00.
        COleDateTime kept = time;
        Exchange shown(false);
        // The last argument is true here, and a null time can then be saved back. With false an
        // empty text is refused, as the next test shows.
        format.DDX_Time(shown.dx, kEditId, kept, true);
        Exchange read(true, shown.edit.GetWindowText());
        format.DDX_Time(read.dx, kEditId, kept, true);
        EXPECT_FALSE(read.dx.Failed()) << shown.edit.GetWindowText().toStdString();
        EXPECT_EQ(kept, time);
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST(DateTimeExchange, BadTimeShowsTheMessageAndKeepsTheValue)
{
    const CDateTimeFormat format;
    for (const char* text : {"25:00", "", "5:30 tomorrow"}) {
        // A new recorder for each text, so that the message found belongs to this text and not to
        // the one before.
        CRecordingUiServices ui;
        COleDateTime value(0.25);
        Exchange save(true, QLatin1String(text));
        format.DDX_Time(save.dx, kEditId, value, false);
        EXPECT_TRUE(save.dx.Failed()) << text;
        EXPECT_EQ(ui.LastMessage(), QStringLiteral("Invalid Time")) << text;
        EXPECT_EQ(value, COleDateTime(0.25)) << text;
    }
}

} // namespace
