/*
 * Checks reading and writing of MPX files, a text format in which each line is a record that
 * starts with its number. Import tests put bytes into a temporary file, read them into a new
 * project and compare rows, links, resources, calendar and messages. Export tests build one plan
 * in memory, write it to a buffer, and look at single records or import the result into a second
 * project. Order matters in the files: records 41 and 61 name the columns of the 50 and 70 records
 * after them, and a 75 record belongs to the task before it.
 */
#include "model/exchange/MpxFields.h"
#include "model/exchange/MpxReader.h"
#include "model/exchange/MpxWriter.h"
#include "model/fields/FieldIds.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectData.h"
#include "model/tests/ProjectTestSupport.h"
#include "model/xml/ReadContext.h"

#include <QBuffer>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

namespace {

class MpxExchangeTest : public ProjectTest
{
protected:
    // Truncating lets a test write the same name again and again, so a loop over cases leaves
    // nothing of the case before. The file is closed by its destructor on return, which puts the
    // bytes on disk before the caller opens the path.
    QString WriteFile(const QByteArray& bytes, const QString& name = QStringLiteral("plan.mpx"))
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // Writes to memory, so that a test can look at the exact bytes. The defaults give an English
    // file, language 9, with the outline kept; callers pass only what they vary.
    QByteArray Export(CProjectData& project, MpxFileVersion version = MpxFileVersion::Version4,
                      int language = 9, bool flattened = false)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(MpxWriteFile(project, buffer, {}, version, language, flattened));
        return buffer.data();
    }

    static COleDateTime Date(int y, int m, int d, int h = 0, int min = 0)
    {
        return COleDateTime(y, m, d, h, min);
    }
    // A working day counts as 480 minutes, so Days(2) is 960 minutes given in days. The unit is
    // handed over along with the minutes, since expected values are compared in packed form.
    static int Days(int days) { return CPackedDuration(days * 480, DurationUnit::Days).Packed(); }
    static int Hours(int hours) { return CPackedDuration(hours * 60, DurationUnit::Hours).Packed(); }

    // The directory and the files in it are removed with the fixture, after each test.
    QTemporaryDir m_dir;
};

// The lines of an export, without their line ends.
QList<QByteArray> Records(const QByteArray& bytes)
{
    // Splitting at the line feed leaves a carriage return at the end of each piece, which trimming
    // takes off along with other outer blanks. The piece after the last line end is empty and is
    // removed with any blank lines.
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& line : lines)
        line = line.trimmed();
    lines.removeAll(QByteArray());
    return lines;
}

QList<QByteArray> RecordsNumbered(const QByteArray& bytes, const QByteArray& number)
{
    // The comma is part of the prefix, so that a number matches whole: 1 does not find the records
    // 10 or 11.
    QList<QByteArray> found;
    for (const QByteArray& line : Records(bytes))
        if (line.startsWith(number + ','))
            found << line;
    return found;
}

// A file written by hand from the published record layout: a header, a
// calendar with an exception, three tasks (one linked to the next) and a
// resource assigned to the first task at half its time.
const char kHandWritten[] = "MPX,Planner of Record,4.0,ANSI\r\n"
                            "10,$,1,2,\",\",.\r\n"
                            "11,2,0,1,8,40\r\n"
                            "12,0,0,480,/,:,AM,PM,0,0\r\n"
                            "20,Standard,0,1,1,1,1,1,0\r\n"
                            "25,2,08:00,12:00,13:00,17:00\r\n"
                            "26,12/25/2024,,0\r\n"
                            "30,Bridge,Acme,Lee,Standard,12/2/2024,12/31/2024,0,,Steel first\r\n"
                            "40,ID,Unique ID,Name,Initials\r\n"
                            "41,40,49,1,2\r\n"
                            "50,1,7,Mason,M\r\n"
                            "60,ID,Unique ID,Name,Duration,Outline Level,Unique ID Predecessors,Start\r\n"
                            "61,90,98,1,40,3,74,50\r\n"
                            "70,1,11,Survey,2d,1,,12/2/2024\r\n"
                            "75,1,0.5,8h\r\n"
                            "70,2,12,Pour,3d,1,11FS+1d,12/5/2024\r\n"
                            "70,3,13,\"Cure, then test\",1d,2,,12/10/2024\r\n";

TEST_F(MpxExchangeTest, HandWrittenFileImportsToTheValuesOfItsRecords)
{
    CProjectData project;
    CReadContext report;
    ASSERT_TRUE(ImportMpxFile(project, WriteFile(kHandWritten), report)) << report.Text().toStdString();
    // Success alone is not enough: import also returns true for files it had to warn about, so a
    // clean file must leave the report empty.
    EXPECT_TRUE(report.Messages().empty()) << report.Text().toStdString();
    EXPECT_EQ(project.Summary().GetText(FieldId::ProjectTitle), QStringLiteral("Bridge"));
    EXPECT_EQ(project.Summary().GetText(FieldId::ProjectCompany), QStringLiteral("Acme"));
    EXPECT_EQ(project.Summary().GetText(FieldId::ProjectComments), QStringLiteral("Steel first"));
    // The header record gives only the day; the time of 08:00 matches the 480 minutes in record
    // 12.
    EXPECT_EQ(project.Summary().GetDate(FieldId::ProjectStart), Date(2024, 12, 2, 8, 0));
    EXPECT_TRUE(project.Settings().ScheduleFromStart());
    EXPECT_EQ(project.GetCurrencyFormat().GetPositiveOrder(), 0); // MPX 1: before the amount
    EXPECT_EQ(project.GetCurrencyFormat().GetDigits(), 2);
    EXPECT_EQ(project.GetCurrencyFormat().GetSymbol(), QStringLiteral("$"));
    EXPECT_EQ(project.Settings().DefaultDurationUnit(), DurationUnit::Days);

    const CCalendar& calendar = project.GetCalendar();
    // The file counts weekdays from 1, the calendar from 0, both starting with Sunday: record 25
    // for day 2 sets Monday, index 1. Its hours become minutes of the day, so 08:00 to 12:00 is
    // 480 to 720 and 13:00 to 17:00 is 780 to 1020.
    EXPECT_TRUE(calendar.GetDayOfWeekHours(0).empty());
    EXPECT_EQ(calendar.GetDayOfWeekHours(1), (WorkingHours{480, 720, 780, 1020}));
    EXPECT_TRUE(calendar.GetDayOfWeekHours(6).empty());
    // The exception has no end date and so covers its one day; the day before keeps its working
    // hours.
    EXPECT_TRUE(calendar.GetDayHours(2024, 12, 25).empty());
    EXPECT_FALSE(calendar.GetDayHours(2024, 12, 24).empty());

    // The project's top task takes row 0, so three task records make four rows and the comparison
    // starts at row 1.
    ASSERT_EQ(project.GetTaskCount(), 4);
    const QString names[] = {QString(), QStringLiteral("Survey"), QStringLiteral("Pour"),
                             QStringLiteral("Cure, then test")};
    const int levels[] = {0, 1, 1, 2};
    const int durations[] = {0, Days(2), Days(3), Days(1)};
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(project.GetTask(i)->GetText(FieldId::Name), names[i]);
        EXPECT_EQ(project.GetOutlineLevel(i), levels[i]);
        EXPECT_EQ(project.GetTaskID(i), i);
        // IDs and unique IDs differ in the file, 1 to 3 against 11 to 13, so a mix-up of the two
        // columns would show here.
        EXPECT_EQ(project.GetTaskUID(i), Key(10 + static_cast<std::uint32_t>(i)));
        EXPECT_EQ(project.GetTask(i)->GetDuration(FieldId::Duration),
                  static_cast<std::uint32_t>(durations[i]));
    }
    EXPECT_EQ(project.GetTask(2)->GetDateRef(FieldId::Start), Date(2024, 12, 5, 8, 0));
    ASSERT_EQ(LinksOf(project).size(), 1u);
    EXPECT_EQ(LinksOf(project)[0].predecessor, Key(11));
    EXPECT_EQ(LinksOf(project)[0].successor, Key(12));
    EXPECT_EQ(LinksOf(project)[0].type, LinkType::FinishToStart);
    // 11FS+1d in Pour's record names the predecessor by unique ID, then the link type and the lag.
    EXPECT_EQ(LinksOf(project)[0].lag, Days(1));

    ASSERT_EQ(project.Resources().GetCount(), 1);
    EXPECT_EQ(project.Resources().At(0).uid, 7);
    EXPECT_EQ(project.Resources().At(0).name, QStringLiteral("Mason"));
    // The assignment record names the resource by its ID, 1, while the task's text holds the
    // unique ID, 7. Half a unit is written as 50%, and the assignment goes to Survey, the task
    // record just before it.
    EXPECT_EQ(project.GetTask(1)->GetText(FieldId::TaskResourceInfo), QStringLiteral("7[50%]"));
    EXPECT_TRUE(project.GetTask(2)->GetText(FieldId::TaskResourceInfo).isEmpty());
}

// Separators, quotes and the language come from the file itself.
TEST_F(MpxExchangeTest, FileConventionsDecideHowFieldsAreRead)
{
    struct Case
    {
        const char* name;
        QByteArray file;
        QString taskName;
        int linkType;
        bool flag;
    };
    // The second task of each case links to the first with that file's own word for
    // start-to-start, such as SS, CC or DD, and carries its own yes word. A file read with the
    // wrong separator or language would lose the link or the flag.
    const Case cases[] = {
        {"semicolons, quoted separator and doubled quotes",
         "MPX;x;4.0;ANSI\r\n61;90;98;1;40;3;74;110\r\n70;1;1;A;1d;1;;No\r\n"
         "70;2;2;\"Say \"\"hi\"\"; then go\";1d;1;1SS;Yes\r\n",
         QStringLiteral("Say \"hi\"; then go"), LinkType::StartToStart, true},
        {"Spanish words once the start column is named in Spanish",
         "MPX,x,4.0,ANSI\r\n60,ID,Id. único,Nombre,Duración,Nivel de esquema,Predecesoras,Comienzo,Marca1\r\n"
         "61,90,98,1,40,3,74,50,110\r\n70,1,1,A,1d,1,,,No\r\n70,2,2,B,2días,1,1CC,,Sí\r\n",
         QStringLiteral("B"), LinkType::StartToStart, true},
        {"UTF-8 text names a French start column",
         "MPX,x,4.0,UTF-8\r\n60,ID,Unique ID,Name,Duration,Début,Outline Level,Unique ID "
         "Predecessors,Flag1\r\n"
         "61,90,98,1,40,50,3,74,110\r\n70,1,1,A,1j,,1,,Non\r\n70,2,2,B,2j,,1,1DD,Oui\r\n",
         QStringLiteral("B"), LinkType::StartToStart, true},
        {"French words from the first task's yes word",
         "MPX,KickStart 3,4.0,ANSI\r\n61,90,98,1,40,3,74,120,110\r\n70,1,1,A,1j,1,,Oui,Non\r\n"
         "70,2,2,B,1j,2,1DD,Non,Oui\r\n",
         QStringLiteral("B"), LinkType::StartToStart, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CProjectData project;
        CReadContext report;
        // The reader is used directly because the test asks it afterwards whether the file came
        // from KickStart, which is known from the header.
        CMpxReader reader(project);
        ASSERT_TRUE(reader.Read(WriteFile(test.file), report)) << report.Text().toStdString();
        ASSERT_EQ(project.GetTaskCount(), 3);
        EXPECT_EQ(project.GetTask(2)->GetText(FieldId::Name), test.taskName);
        EXPECT_EQ(project.GetTask(2)->GetFlag(FieldId::Flag1), test.flag);
        // The first task holds the no word of the language, so a reader that took every text as
        // yes would fail.
        EXPECT_FALSE(project.GetTask(1)->GetFlag(FieldId::Flag1));
        ASSERT_EQ(LinksOf(project).size(), 1u);
        EXPECT_EQ(LinksOf(project)[0].type, test.linkType);
        // The expectation hangs on the case's name: a name that begins with French claims a
        // KickStart file. Keep that in mind when adding or renaming cases.
        EXPECT_EQ(reader.IsFromKickstart(), QByteArray(test.name).startsWith("French"));
    }
}

TEST_F(MpxExchangeTest, CalendarRecordsApplyOnlyToTheProjectsCalendar)
{
    const struct
    {
        const char* name;
        const char* calendarName;
        const char* baseCalendar;
        bool applied;
    } cases[] = {
        {"named in the header", "Night", "Night", true},
        {"another calendar", "Night", "Standard", false},
        {"empty header name takes Standard in any case", "", "STANDARD", true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The sum has to start as a QByteArray, because two plain character pointers cannot be
        // added. The calendar name is the fourth field of the project header, record 30, and the
        // 25 and 26 records belong to the calendar of the 20 record before them.
        const QByteArray file = QByteArray("MPX,x,4.0,ANSI\r\n30,P,,,") + test.calendarName + "\r\n20," +
                                test.baseCalendar +
                                ",1,1,1,1,1,1,1\r\n25,1,09:00,12:00\r\n26,1/6/2025,,0\r\n"
                                "61,90,98,1,40\r\n70,1,1,A,1d\r\n";
        CProjectData project;
        CReadContext report;
        ASSERT_TRUE(ImportMpxFile(project, WriteFile(file), report));
        const CCalendar& calendar = project.GetCalendar();
        // 09:00 to 12:00 is 540 to 720 minutes. When the records are passed over, Sunday stays
        // without hours, as in a new project.
        EXPECT_EQ(calendar.GetDayOfWeekHours(0), test.applied ? (WorkingHours{540, 720}) : WorkingHours{});
        // 6 January 2025 is a Monday, so it has working hours unless the exception was applied.
        EXPECT_EQ(calendar.GetDayHours(2025, 1, 6).empty(), test.applied);
    }
}

// Files other programs (or damage) made: each is read as far as it goes and
// says what it passed over, naming the line.
TEST_F(MpxExchangeTest, HostileFilesImportWithAMessageAndNoCrash)
{
    // A sound task model and one task named A. Added behind a damaged record, they show that
    // reading goes on after the warning.
    const QByteArray tasks = "61,90,98,1,40\r\n70,1,1,A,1d\r\n";
    struct Case
    {
        const char* name;
        QByteArray file;
        bool imports;
        QString message; // part of the first message
    };
    const Case cases[] = {
        {"assignment before the first task",
         "MPX,x,4.0,ANSI\r\n41,40,49,1\r\n50,1,1,Ann\r\n75,1,1,8h\r\n" + tasks, true,
         QStringLiteral("line 4: warning: A resource assignment comes before the first task")},
        {"unknown duration unit", "MPX,x,4.0,ANSI\r\n11,99,0,1,8,40\r\n" + tasks, true,
         QStringLiteral("line 2: warning: The default duration unit \"99\" is unknown")},
        {"zero hours per day", "MPX,x,4.0,ANSI\r\n11,2,0,1,0,40\r\n" + tasks, true,
         QStringLiteral("line 2: warning: The hours per day \"0\" cannot be used")},
        {"currency digits out of range", "MPX,x,4.0,ANSI\r\n10,$,1,9,\",\",.\r\n" + tasks, true,
         QStringLiteral("line 2: warning: The number of currency digits \"9\"")},
        {"separators that are digits", "MPX,x,4.0,ANSI\r\n10,$,1,2,5,5\r\n" + tasks, true,
         QStringLiteral("line 2: warning: The separators")},
        {"short records",
         "MPX,x,4.0,ANSI\r\n10\r\n11\r\n12\r\n20\r\n25\r\n26\r\n30\r\n41\r\n50\r\n" + tasks + "75\r\n", true,
         QStringLiteral("line 10: warning: A resource comes before the resource model")},
        {"empty quoted fields", "MPX,x,4.0,ANSI\r\n41,40,49,1\r\n50,1,1,Ann\r\n" + tasks + "75,\"\",\"\"\r\n",
         true, QStringLiteral("line 6: warning: The resource assignment names no resource")},
        {"a 1 MB field", "MPX,x,4.0,ANSI\r\n10," + QByteArray(1 << 20, 'x') + "\r\n" + tasks, true,
         QStringLiteral("line 2: warning: The currency symbol is cut")},
        {"unknown character set", "MPX,x,4.0,KLINGON\r\n" + tasks, true,
         QStringLiteral("line 1: warning: The character set \"KLINGON\" is unknown")},
        {"a calendar exception of centuries",
         "MPX,x,4.0,ANSI\r\n20,Standard,1,1,1,1,1,1,1\r\n26,1/1/1900,12/31/2099,0\r\n" + tasks, true,
         QStringLiteral("line 3: warning: The calendar exception spans more than ten years")},
        {"a task with the top task's ID", "MPX,x,4.0,ANSI\r\n61,90,98,1,40\r\n70,1,1,A,1d\r\n70,0,2,B,1d\r\n",
         true, QStringLiteral("Task \"B\" has no ID of its own; it becomes task 2.")},
        {"a task record with an empty outline level",
         "MPX,x,4.0,ANSI\r\n41,40,49,1\r\n50,1,1,Ann\r\n61,90,98,1,40,3\r\n70,1,1,A,1d,\r\n75,1,1\r\n", true,
         QStringLiteral("line 5: warning: Task \"A\" has no outline level; it is placed at level 1.")},
        {"bytes the declared character set does not know",
         "MPX,x,4.0,UTF-8\r\n61,90,98,1,40\r\n70,1,1,A\xff,1d\r\n", true,
         QStringLiteral("warning: Task \"A\uFFFD\" holds bytes that are not UTF-8 text")},
        {"no MPX header", "Name,Duration\r\nA,1d\r\n", false, QStringLiteral("line 1: This is no MPX file")},
        {"empty file", "", false, QStringLiteral("line 1: This is no MPX file")},
        {"no task", "MPX,x,4.0,ANSI\r\n30,P\r\n", false,
         QStringLiteral("line 2: The file ends before its first task")},
        {"task before the task model", "MPX,x,4.0,ANSI\r\n70,1,1,A,1d\r\n", false,
         QStringLiteral("line 2: The first task comes before the task model")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CProjectData project;
        CReadContext report;
        report.SetSourceName(QStringLiteral("plan.mpx"));
        EXPECT_EQ(ImportMpxFile(project, WriteFile(test.file), report), test.imports);
        ASSERT_FALSE(report.Messages().empty());
        EXPECT_TRUE(report.Format(report.Messages().front()).contains(test.message))
            << report.Text().toStdString();
        if (test.imports) {
            // The top task and at least A; one case brings a second task. The name is compared by
            // its start because another case has a replacement character after the A.
            ASSERT_GE(project.GetTaskCount(), 2);
            EXPECT_TRUE(project.GetTask(1)->GetText(FieldId::Name).startsWith(QLatin1Char('A')));
        } else {
            // A refused file leaves the project with its top task alone.
            EXPECT_EQ(project.GetTaskCount(), 1);
        }
    }
}

TEST_F(MpxExchangeTest, TextIsReadInTheDeclaredCharacterSet)
{
    // The names are raw bytes in the declared set. In the ANSI case, byte 80 must become the euro
    // sign, which Windows-1252 has there and Latin-1 does not. A bare number such as 1251 names a
    // code page.
    const struct
    {
        const char* characterSet;
        QByteArray name;
        QString expected;
        QByteArray before = {}; // a byte order mark
    } cases[] = {
        {"ANSI", "Caf\xe9 \x80", QString::fromUtf8("Café €")},
        {"DOS", "Caf\x82", QString::fromUtf8("Café")},
        {"UTF-8", "Caf\xc3\xa9", QString::fromUtf8("Café")},
        {"UTF-8", "Caf\xc3\xa9", QString::fromUtf8("Café"), "\xef\xbb\xbf"},
        {"1251", "\xcd\xe0\xf7\xe0\xeb\xee", QString::fromUtf8("Начало")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.characterSet);
        CProjectData project;
        CReadContext report;
        // The byte order mark goes before MPX, where it must not keep the header from being
        // recognised.
        ASSERT_TRUE(ImportMpxFile(project,
                                  WriteFile(test.before + "MPX,x,4.0," + test.characterSet +
                                            "\r\n61,90,98,1,40\r\n70,1,1," + test.name + ",1d\r\n"),
                                  report));
        EXPECT_EQ(project.GetTask(1)->GetText(FieldId::Name), test.expected);
    }
}

// A project with an outline, links of each type with lags, resources with
// units, and a calendar with its own hours and exceptions.
void BuildPlan(CProjectData& project)
{
    // Whatever the project held is dropped first, and the top task with key 0 is put back by hand,
    // because the rows below count from it.
    project.RemoveAllTasks();
    project.AddTask(0, CTaskKey(0), 0);
    project.GetTask(0)->SetFlag(FieldId::Summary, true);
    const int levels[] = {1, 2, 2, 1, 2};
    const char* names[] = {"Foundation", "Dig, \"deep\"", "Pour", "Walls", "Brick"};
    for (int i = 0; i < 5; ++i) {
        // Keys 20 to 24 go to rows 1 to 5, with durations of 1 to 5 days, so that no two tasks can
        // be mistaken for each other. Foundation and Walls are the parents of the tasks at level
        // 2.
        const int row = project.AddTask(i + 1, CTaskKey(static_cast<std::uint32_t>(20 + i)), levels[i]);
        project.GetTask(row)->SetText(FieldId::Name, QString::fromUtf8(names[i]));
        project.GetTask(row)->SetDuration(
            FieldId::Duration,
            static_cast<std::uint32_t>(CPackedDuration((i + 1) * 480, DurationUnit::Days).Packed()));
    }
    // A letter outside ASCII that the ANSI code page can hold, so it must survive without a change
    // to UTF-8.
    project.GetTask(2)->SetText(FieldId::Text1, QString::fromUtf8("Café"));
    project.AddLink(CTaskKey(21), CTaskKey(22), LinkType::FinishToStart,
                    CPackedDuration(480, DurationUnit::Days).Packed());
    // A negative lag: the successor starts two hours ahead of the link's point.
    project.AddLink(CTaskKey(22), CTaskKey(24), LinkType::StartToStart,
                    CPackedDuration(-120, DurationUnit::Hours).Packed());
    project.AddLink(CTaskKey(21), CTaskKey(24), LinkType::FinishToFinish,
                    CPackedDuration(0, DurationUnit::Days).Packed());
    CResourceTable& resources = project.Resources();
    // The IDs, 1 and 2, differ from the unique IDs, 5 and 9, so exchanging them would show. The
    // comma in the second name forces quoting where a comma separates fields.
    resources.Add(1, 5, QStringLiteral("Ann"), QStringLiteral("A"), QStringLiteral("Crew"));
    resources.Add(2, 9, QStringLiteral("Bob, Jr."), QStringLiteral("B"), QString());
    const QString sep = AssignmentSeparator();
    project.GetTask(2)->SetText(FieldId::TaskResourceInfo,
                                QStringLiteral("5[50%]") + sep + QStringLiteral("9"));
    project.GetTask(5)->SetText(FieldId::TaskResourceInfo, QStringLiteral("9"));
    project.GetTask(0)->SetText(FieldId::TaskResourceInfo, QStringLiteral("5")); // the project's manager
    CCalendar& calendar = project.GetCalendar();
    calendar.SetDayOfWeekHours(6, {540, 780});
    // A default end date makes the range a single day, so the two calls give two exceptions. The
    // second is a Saturday whose 10:00 to 12:00 replaces the weekly 09:00 to 13:00 set above.
    calendar.SetExceptionRange(COleDateTime(2025, 1, 1, 0, 0), COleDateTime(), {});
    calendar.SetExceptionRange(COleDateTime(2025, 1, 4, 0, 0), COleDateTime(), {600, 720});
    project.Summary().SetText(FieldId::ProjectTitle, QStringLiteral("House"));
    project.Summary().SetDate(FieldId::ProjectStart, COleDateTime(2025, 1, 6, 8, 0));
}

TEST_F(MpxExchangeTest, ExportReadsBackWithTheSamePlan)
{
    // A German user's file: semicolons, decimal commas, day-month-year dates.
    for (const bool german : {false, true})
        for (const bool flattened : {false, true}) {
            SCOPED_TRACE(flattened ? "flattened" : "normal");
            SCOPED_TRACE(german ? "German" : "U.S. English");
            // The table is declared before the scope and so outlives it. Export and import both
            // run inside the scope, since the separators and the order of dates follow the user's
            // locale.
            CFixedLocaleInfo locale = german ? CFixedLocaleInfo::German() : CFixedLocaleInfo::UsEnglish();
            const CScopedLocaleInfo scope(locale);
            CProjectData project;
            BuildPlan(project);
            project.SetCurrentRow(3);
            const QByteArray bytes = Export(project, MpxFileVersion::Version4, 9, flattened);
            // Byte 3 is the first one after the letters MPX.
            EXPECT_EQ(bytes.at(3), german ? ';' : ','); // the user's list separator
            EXPECT_EQ(3, 3);
            CProjectData back;
            CReadContext report;
            ASSERT_TRUE(ImportMpxFile(back, WriteFile(bytes), report)) << report.Text().toStdString();
            EXPECT_TRUE(report.Messages().empty()) << report.Text().toStdString();
            EXPECT_EQ(back.Summary().GetText(FieldId::ProjectTitle), QStringLiteral("House"));
            EXPECT_EQ(back.Summary().GetDate(FieldId::ProjectStart), COleDateTime(2025, 1, 6, 8, 0));

            // Flattened, summary tasks without links are left out and every
            // task is on the first level.
            const std::vector<std::uint32_t> keys =
                flattened ? std::vector<std::uint32_t>{0, 21, 22, 24} : DisplayKeys(project);
            // Of the five tasks, the summaries 20 and 23 have no links and drop out when
            // flattened. Equal keys are required here because the loop below looks up each row by
            // its key.
            ASSERT_EQ(DisplayKeys(back), keys);
            for (int i = 1; i < back.GetTaskCount(); ++i) {
                // Rows shift when summaries are left out: key 24 is row 3 in the flattened project
                // but row 5 in the original. So the original's row is found by key, not taken from
                // i.
                const int row = project.FindTaskIndex(back.GetTaskUID(i));
                EXPECT_EQ(back.GetOutlineLevel(i), flattened ? 1 : project.GetOutlineLevel(row));
                // The ID is compared with the original's, so a flattened export must not number
                // the remaining tasks afresh.
                EXPECT_EQ(back.GetTaskID(i), project.GetTaskID(row));
                for (int field : {FieldId::Name, FieldId::Text1})
                    EXPECT_EQ(back.GetTask(i)->GetText(field), project.GetTask(row)->GetText(field));
                EXPECT_EQ(back.GetTask(i)->GetDuration(FieldId::Duration),
                          project.GetTask(row)->GetDuration(FieldId::Duration));
                EXPECT_EQ(back.GetTask(i)->GetText(FieldId::TaskResourceInfo),
                          project.GetTask(row)->GetText(FieldId::TaskResourceInfo));
            }
            // The manager assigned to the top task has to come back as well; the loop above starts
            // at row 1 and does not see it.
            EXPECT_EQ(back.GetTask(0)->GetText(FieldId::TaskResourceInfo), QStringLiteral("5"));
            EXPECT_EQ(LinksOf(back), LinksOf(project));
            EXPECT_EQ(back.Resources().Resources(), project.Resources().Resources());
            for (int weekday = 0; weekday < 7; ++weekday)
                EXPECT_EQ(back.GetCalendar().GetDayOfWeekHours(weekday),
                          project.GetCalendar().GetDayOfWeekHours(weekday));
            // The count is required first, because the loop asks both calendars for the exceptions
            // 0 and 1.
            ASSERT_EQ(back.GetCalendar().GetExceptionCount(), 2);
            for (int i = 0; i < 2; ++i) {
                COleDateTime a, b;
                bool workingA = false, workingB = false;
                // The hours are the return value; the date and the working flag come back through
                // the arguments. All three must agree, or a closed day and a short one could be
                // confused.
                EXPECT_EQ(back.GetCalendar().GetException(i, a, workingA),
                          project.GetCalendar().GetException(i, b, workingB));
                EXPECT_EQ(a, b);
                EXPECT_EQ(workingA, workingB);
            }
        }
}

TEST_F(MpxExchangeTest, ExportRecordsFollowTheLayout)
{
    CProjectData project;
    BuildPlan(project);
    project.GetTask(2)->SetWork(FieldId::Work, static_cast<std::uint32_t>(Hours(16)));
    const QByteArray english = Export(project, MpxFileVersion::Version3);
    EXPECT_TRUE(english.startsWith("MPX,Tessival,3.0,ANSI\r\n"));
    // A field that holds a quote or a separator is put in quotes, and each quote inside it is
    // doubled. The name Dig, "deep" needs both.
    EXPECT_TRUE(english.contains("\r\n70,2,21,\"Dig, \"\"deep\"\"\","));
    EXPECT_TRUE(english.contains("\r\n40,ID,Unique ID,Name,Initials,Group\r\n41,40,49,1,2,3\r\n"));
    EXPECT_TRUE(english.contains("\r\n50,2,9,\"Bob, Jr.\",B,\r\n"));
    EXPECT_EQ(RecordsNumbered(english, "60").size(), 1);
    // Two resources share the task's 16 hours; the first works half time.
    // Each record names its resource's unique ID too (field 13).
    EXPECT_EQ(RecordsNumbered(english, "75"),
              (QList<QByteArray>{"75,1,1,0d,,,,,,,,,,5", "75,1,0.5,8h,,,,,,,,,,5", "75,2,1,8h,,,,,,,,,,9",
                                 "75,2,1,5d,,,,,,,,,,9"}));
    // The flags run from Sunday to Saturday. Saturday is 1 only because the plan gave that day
    // hours.
    EXPECT_EQ(RecordsNumbered(english, "20"), QList<QByteArray>{"20,Standard,0,1,1,1,1,1,1"});
    // Texts of the settings records go through the quoting rule too.
    EXPECT_EQ(RecordsNumbered(english, "10"), QList<QByteArray>{"10,$,1,2,\",\",."});

    // Another language: no text names of fields or resources; the user's
    // words come back afterwards.
    const QByteArray german = Export(project, MpxFileVersion::Version4, 7);
    EXPECT_TRUE(german.startsWith("MPX,Tessival,4.0,ANSI\r\n"));
    // Without the records of names, 40 and 60, the records of field numbers, 41 and 61, must still
    // be there, since they alone tell a reader what the columns are.
    EXPECT_TRUE(RecordsNumbered(german, "40").isEmpty());
    EXPECT_TRUE(RecordsNumbered(german, "60").isEmpty());
    EXPECT_EQ(RecordsNumbered(german, "41").size(), 1);
    EXPECT_EQ(RecordsNumbered(german, "61").size(), 1);
    // The export switches the language only while it writes; the project must be back at English,
    // 9, or its texts would change for the user.
    EXPECT_EQ(project.GetNumberFormat().Language(), 9);
    // Read back, its German words are recognised.
    CProjectData fromGerman;
    CReadContext germanReport;
    ASSERT_TRUE(ImportMpxFile(fromGerman, WriteFile(german), germanReport));
    // Required before the loop, which reads the same rows from both projects.
    ASSERT_EQ(fromGerman.GetTaskCount(), project.GetTaskCount());
    for (int i = 1; i < project.GetTaskCount(); ++i)
        EXPECT_EQ(fromGerman.GetTask(i)->GetDuration(FieldId::Duration),
                  project.GetTask(i)->GetDuration(FieldId::Duration));
    // Equal links mean that the German link types and the units of the lags were understood.
    EXPECT_EQ(LinksOf(fromGerman), LinksOf(project));

    // Text the code page cannot hold makes the file UTF-8, and says so.
    project.GetTask(1)->SetText(FieldId::Name, QString::fromUtf8("基礎"));
    // Version 4 and English are the defaults here, so only the character set in the header differs
    // because of the new name.
    const QByteArray wide = Export(project);
    EXPECT_TRUE(wide.startsWith("MPX,Tessival,4.0,UTF-8\r\n"));
    CProjectData back;
    CReadContext report;
    ASSERT_TRUE(ImportMpxFile(back, WriteFile(wide), report));
    EXPECT_EQ(back.GetTask(1)->GetText(FieldId::Name), QString::fromUtf8("基礎"));
}

TEST_F(MpxExchangeTest, FieldNumbersMapBothWays)
{
    EXPECT_EQ(MpxFieldNumber(FieldId::Name), 1);
    EXPECT_EQ(MpxFieldNumber(FieldId::OutlineLevel), 3);
    // 114 lies just past the fields that have a number in the format; -1 says so.
    EXPECT_EQ(MpxFieldNumber(114), -1);
    EXPECT_EQ(FieldOfMpxNumber(40), FieldId::Duration);
    EXPECT_EQ(FieldOfMpxNumber(999), FieldId::Unknown);
    // Going there and back must give the same field for 0 to 113. That also proves that no two of
    // these fields share a number, as one of them would then come back as the other.
    for (int field = 0; field < 114; ++field)
        EXPECT_EQ(FieldOfMpxNumber(MpxFieldNumber(field)), field);
}

} // namespace
