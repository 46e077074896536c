/*
 * Checks that a calendar survives the trip to XML and back, both inside a larger document and as a
 * default file in a folder. A busy sample calendar is written with the XML writer, then read
 * through a small plan handler that hands the calendar element over to the calendar itself and
 * notes whether the element after it was reached. Other tests feed in hand-written XML for short
 * forms, or put damaged files in a temporary folder. A failed load must leave the default
 * calendar, keep the file's bytes as they were and report through the error text or the read
 * context, not through the user interface.
 */
#include "model/calendar/Calendar.h"

#include "model/xml/ReadContext.h"
#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"
#include "platform/UiServices.h"

#include "CalendarTestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace CalendarTest;

namespace {

// The inner scope ends the writer's life before the bytes are taken, so nothing it does on the way
// out can be missed or touch a buffer already copied.
QByteArray ToXml(const CCalendar& calendar)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        CXmlWriter writer(&buffer);
        calendar.WriteXml(writer);
        writer.Flush();
    }
    return buffer.data();
}

// A document whose <plan> holds a calendar among other elements, as a
// chart file's project element does.
class CPlanHandler : public CXmlHandler
{
public:
    // Begin lets the calendar take over the reader until its own end tag. If it did not give
    // control back there, the following after element would not arrive here and sawAfter would
    // stay false.
    void OnStartElement(CXmlReader& reader, QStringView name) override
    {
        if (name == u"calendar")
            calendar.Begin(reader);
        else if (name == u"after")
            sawAfter = true;
    }
    CCalendar calendar;
    bool sawAfter = false;
};

// Returns only whether parsing succeeded. Messages left in the reader's context are a separate,
// non-fatal failure, so a document that parses with complaints still fails the test.
bool ReadPlan(const QByteArray& calendarXml, CPlanHandler& plan)
{
    CXmlReader reader;
    const bool parsed = reader.Parse("<plan>" + calendarXml + "<after/></plan>", plan);
    EXPECT_TRUE(reader.Context().Messages().empty()) << reader.Context().Text().toStdString();
    return parsed;
}

// A short write counts as a failure too, so a test does not go on with half a file.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives an empty array, the same as an empty file. The callers
// compare with non-empty bytes, so a vanished file still shows up.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hours are pairs of start and finish in minutes after midnight: 420 to 720 is 07:00 to 12:00, and
// 1440 is the midnight that ends the day. An empty list means no work that day.
CCalendar BusyCalendar()
{
    CCalendar calendar;
    calendar.SetNormalHours({420, 720, 780, 960, 1020, 1200});
    calendar.SetDayOfWeekHours(1, {});            // Monday off
    calendar.SetDayOfWeekHours(6, {540, 780});    // Saturday mornings
    calendar.SetDayOfWeekHours(0, {1320, 1440});  // Sunday until midnight
    calendar.SetExceptionRange(At(6, 0), At(7, 0), {});
    // A null end date makes this a range of one day, 12 March, working 08:00 to 10:00.
    calendar.SetExceptionRange(At(12, 0), COleDateTime::Null(), {480, 600});
    return calendar;
}

TEST(CalendarFile, WritesAndReadsEveryPart)
{
    const CCalendar calendar = BusyCalendar();
    const QByteArray xml = ToXml(calendar);
    EXPECT_TRUE(xml.contains("<normalhours s1=\"07:00\" f1=\"12:00\" s2=\"13:00\" f2=\"16:00\" s3=\"17:00\" "
                             "f3=\"20:00\"/>"))
        << xml.toStdString();
    // The finish at minute 1440 is written as 00:00, so a reader has to take a finish of 00:00 as
    // the end of the day and not its start.
    EXPECT_TRUE(xml.contains("<dow day=\"sun\" working=\"no\" s1=\"22:00\" f1=\"00:00\"/>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<except date=\"2024-03-06\"/>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<except date=\"2024-03-12\" s1=\"08:00\" f1=\"10:00\"/>")) << xml.toStdString();

    CPlanHandler plan;
    ASSERT_TRUE(ReadPlan(xml, plan));
    EXPECT_EQ(plan.calendar, calendar);
    EXPECT_TRUE(plan.sawAfter) << "the calendar pops itself at its end tag";

    // The same calendar now goes through the default file, loaded into a fresh object so that
    // equality can only come from what was read.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(calendar.SaveDefault(folder.path()));
    CCalendar loaded;
    EXPECT_TRUE(loaded.LoadDefault(folder.path()));
    EXPECT_EQ(loaded, calendar);
}

// 9 March 2024 is a Saturday. The exception has no shifts, so it takes the normal hours, and
// writing it spells them out as 08:00 to 12:00 and 13:00 to 17:00.
TEST(CalendarFile, ADateWorkingTheNormalHoursReopensAsWorking)
{
    CPlanHandler plan;
    ASSERT_TRUE(ReadPlan("<calendar><except date=\"2024-03-09\" working=\"yes\"/></calendar>", plan));
    EXPECT_EQ(plan.calendar.GetDayStatus(2024, 3, 9), CCalendar::NormalHours);

    const QByteArray xml = ToXml(plan.calendar);
    const QByteArray written = "<except date=\"2024-03-09\" working=\"yes\" s1=\"08:00\" f1=\"12:00\" "
                               "s2=\"13:00\" f2=\"17:00\"/>";
    EXPECT_TRUE(xml.contains(written)) << xml.toStdString();

    CPlanHandler again;
    ASSERT_TRUE(ReadPlan(xml, again));
    EXPECT_EQ(again.calendar, plan.calendar);

    // A reader that knows only the shift attributes still sees a working day.
    QByteArray withoutFlag = xml;
    withoutFlag.replace(" working=\"yes\" s1", " s1");
    CPlanHandler older;
    ASSERT_TRUE(ReadPlan(withoutFlag, older));
    EXPECT_EQ(older.calendar.GetDayHours(2024, 3, 9), (WorkingHours{480, 720, 780, 1020}));
}

// In the second exception the shift starting at 01:00 follows one that ends at 12:00, so it is
// read as 13:00: minute 60 becomes 780. Its finish of 00:00 becomes 1440. The calendar nested in
// an unknown element must not upset the reading of the outer one.
TEST(CalendarFile, ReadsShortForms)
{
    CPlanHandler plan;
    ASSERT_TRUE(ReadPlan("<calendar><dow day=\"sat\" working=\"yes\"/><except/>"
                         "<except date=\"2024-03-04\" s1=\"08:00\" f1=\"12:00\" s2=\"01:00\" f2=\"00:00\"/>"
                         "<future><calendar/></future></calendar>",
                         plan));
    const CCalendar& calendar = plan.calendar;
    EXPECT_TRUE(calendar.UsesNormalHours(6));
    EXPECT_EQ(calendar.GetDayStatus(2001, 1, 1), CCalendar::DayOffByException) << "an exception without a date";
    EXPECT_EQ(calendar.GetDayHours(2024, 3, 4), (WorkingHours{480, 720, 780, 1440}));
    EXPECT_TRUE(plan.sawAfter);
}

TEST(CalendarFile, RefusesABadFileAndKeepsIt)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"notXml", "Monday to Friday"},
        {"truncated", "<?xml version=\"1.0\"?>\n<calendar><normalhours s1=\"08:00\""},
        {"otherRoot", "<views/>"},
        {"descendingShifts", "<calendar><normalhours s1=\"13:00\" f1=\"12:30\"/></calendar>"},
        {"unreadableTime", "<calendar><dow day=\"mon\" working=\"yes\" s1=\"early\" f1=\"17:00\"/></calendar>"},
        {"unreadableDate", "<calendar><except date=\"soon\"/></calendar>"},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = GetDefaultCalendarPath(folder.path());
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteFile(path, c.bytes)) << c.name;
        // Starting from a calendar full of settings shows that a failed load resets it; a default
        // one would pass even if the load changed nothing.
        CCalendar calendar = BusyCalendar();
        QString error;
        EXPECT_FALSE(calendar.LoadFromFile(path, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
        EXPECT_EQ(calendar, CCalendar()) << c.name << ": the defaults, nothing half-read";
        EXPECT_EQ(ReadFile(path), c.bytes) << c.name;

        CRecordingUiServices ui;
        CReadContext report;
        EXPECT_FALSE(calendar.LoadDefault(folder.path(), &report)) << c.name;
        // This has to be an ASSERT, because the next line takes the last notice and there must be
        // one.
        ASSERT_EQ(report.Notices().size(), 1u) << c.name;
        const QString notice = report.Notices().back().text;
        EXPECT_TRUE(notice.contains(path)) << notice.toStdString();
        // Only the first 20 characters of the error are looked for, so the notice may differ from
        // it further on.
        EXPECT_TRUE(notice.contains(error.left(20))) << notice.toStdString();
        EXPECT_TRUE(ui.messages.empty()) << "the model shows nothing itself";
    }
}

// A missing file is not worth a notice, unlike a damaged one, but the load still returns false and
// resets the calendar. An empty folder name gives an empty path and fails the same way.
TEST(CalendarFile, MissingDefaultFileFailsQuietly)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CRecordingUiServices ui;
    CReadContext report;
    CCalendar calendar = BusyCalendar();
    EXPECT_FALSE(calendar.LoadDefault(folder.path(), &report));
    EXPECT_EQ(calendar, CCalendar());
    EXPECT_FALSE(calendar.LoadDefault(QString(), &report));
    EXPECT_TRUE(GetDefaultCalendarPath(QString()).isEmpty());
    EXPECT_TRUE(report.Notices().empty());
    EXPECT_TRUE(ui.messages.empty());

    QString error;
    // The subfolder was not created, so the file cannot be opened for writing, and the caller must
    // get an error text.
    EXPECT_FALSE(calendar.SaveToFile(QDir(folder.path()).filePath("missing/Calendar.qvc"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(calendar.SaveDefault(QString()));
}

} // namespace
