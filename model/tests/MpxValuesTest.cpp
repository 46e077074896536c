// MPX files from other planners, written by hand from the published record
// layout, in English and in German: every value reads to what its text
// says, and what cannot be used is named with its line.
#include "model/exchange/MpxReader.h"
#include "model/exchange/MpxWriter.h"
#include "model/fields/FieldIds.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectData.h"
#include "model/tests/ClockReadings.h"
#include "model/tests/LanguagesLocale.h"
#include "model/tests/ProjectTestSupport.h"
#include "model/xml/ReadContext.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

namespace {

struct SUser
{
    const char* name;
    CLanguagesLocaleInfo (*locale)();
};
const SUser kUsers[] = {{"English user", EnglishUser}, {"German user", GermanUser}};

// A file written by hand, and the messages reading it gives (none when
// empty).
struct SFile
{
    const char* name;
    QByteArray file;
    QStringList messages = {};
};

class MpxValuesTest : public ProjectTest
{
protected:
    // Reads each file under each user: it reads with its messages, and check
    // looks at the project it gave.
    template <class Check> void ReadEach(std::initializer_list<SFile> files, Check check)
    {
        for (const SUser& user : kUsers)
            for (const SFile& test : files) {
                SCOPED_TRACE(std::string(user.name) + ", " + test.name);
                CLanguagesLocaleInfo locale = user.locale();
                const CScopedLocaleInfo scope(locale);
                CProjectData project;
                CReadContext report;
                ASSERT_TRUE(Import(project, test.file, report)) << report.Text().toStdString();
                QStringList messages;
                for (const CReadContext::Message& message : report.Messages())
                    messages << report.Format(message);
                EXPECT_EQ(messages, test.messages);
                ASSERT_GE(project.GetTaskCount(), 2);
                check(project);
            }
    }

    // Reads the bytes as the file plan.mpx; the report's messages, one a line.
    bool Import(CProjectData& project, const QByteArray& bytes, CReadContext& report)
    {
        const QString path = m_dir.filePath(QStringLiteral("plan.mpx"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        report.SetSourceName(QStringLiteral("plan.mpx"));
        return ImportMpxFile(project, path, report);
    }
    static QByteArray Export(CProjectData& project)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(MpxWriteFile(project, buffer, {}, MpxFileVersion::Version4, 0, false));
        return buffer.data();
    }
    // The fields of the export's records of a number, split at its separator.
    static QList<QList<QByteArray>> Records(const QByteArray& bytes, int number)
    {
        const char separator = bytes.at(3);
        QList<QList<QByteArray>> records;
        for (const QByteArray& line : bytes.split('\n')) {
            const QList<QByteArray> fields = line.trimmed().split(separator);
            if (fields.front() == QByteArray::number(number))
                records << fields;
        }
        return records;
    }
    static COleCurrency Money(double amount) { return COleCurrency::FromDouble(amount); }
    static std::uint32_t Hours(int hours)
    {
        return static_cast<std::uint32_t>(CPackedDuration(hours * 60, DurationUnit::Hours).Packed());
    }

    QTemporaryDir m_dir;
};

// Costs carry the currency symbol of record 10, with its grouping and
// decimal point: once read as 0 since the symbol was not known.
TEST_F(MpxValuesTest, CostsWithTheFilesCurrencySymbolReadToTheirAmounts)
{
    ReadEach({{"pounds", "MPX,Planner,4.0,ANSI\r\n10,\xa3,1,2,\",\",.\r\n"
                         "30,Bridge,,,,,,,,,\"\xa3"
                         "12,000.00\"\r\n"
                         "61,90,98,1,40,30,36,35\r\n"
                         "70,1,1,Survey,2d,\"\xa3"
                         "3,526.25\",\xa3"
                         "1.50,\"\xa3"
                         "1,234.56\"\r\n"},
              {"euros after the amount", "MPX;Planer;4.0;ANSI\r\n10;\x80;0;2;.;,\r\n"
                                         "30;Br\xfc"
                                         "cke;;;;;;;;;12.000,00 \x80\r\n"
                                         "61;90;98;1;40;30;36;35\r\n"
                                         "70;1;1;Vermessen;2d;3.526,25 \x80;1,50 \x80;1.234,56 \x80\r\n"},
              {"euros in a file of German words",
               "MPX;Planer;4.0;ANSI\r\n10;\x80;0;2;.;,\r\n12;1;1;480;.;:;;;0;0\r\n"
               "30;Br\xfc"
               "cke;;;;;;;;;12.000,00 \x80\r\n"
               "60;Nr.;Einmalige Nr.;Name;Dauer;Anfang;Kosten;Kosten1;Feste Kosten\r\n"
               "61;90;98;1;40;50;30;36;35\r\n"
               "70;1;1;Vermessen;2t;;3.526,25 \x80;1,50 \x80;1.234,56 \x80\r\n"}},
             [](const CProjectData& project) {
                 const CTaskFieldValues& task = *project.GetTask(1);
                 EXPECT_EQ(task.GetCostRef(FieldId::Cost), Money(3526.25));
                 EXPECT_EQ(task.GetCostRef(FieldId::Cost1), Money(1.5));
                 EXPECT_EQ(task.GetCostRef(FieldId::FixedCost), Money(1234.56));
                 EXPECT_EQ(project.Summary().GetCost(FieldId::ProjectCost), Money(12000));
             });
}

// A task's cost is its actual plus its remaining cost, as scheduling makes
// it: a file that gives the cost without both keeps its cost, the missing
// part made from the other (never below zero). Once the cost became 0.
TEST_F(MpxValuesTest, ACostWithoutItsPartsKeepsItsAmountAfterScheduling)
{
    struct Case
    {
        const char* name;
        const char* model;
        const char* task;
        double cost, actual, remaining;
    };
    const Case cases[] = {
        {"cost alone", "61,90,98,1,40,30", "70,1,1,Survey,2d,120", 120, 0, 120},
        {"cost and actual cost", "61,90,98,1,40,30,32", "70,1,1,Survey,2d,120,20", 120, 20, 100},
        {"cost and remaining cost", "61,90,98,1,40,30,33", "70,1,1,Survey,2d,120,30", 120, 90, 30},
        {"all three", "61,90,98,1,40,30,32,33", "70,1,1,Survey,2d,120,20,100", 120, 20, 100},
        {"actual cost above the cost", "61,90,98,1,40,30,32", "70,1,1,Survey,2d,120,150", 150, 150, 0},
        {"no cost", "61,90,98,1,40,32", "70,1,1,Survey,2d,20", 20, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectData project;
        CReadContext report;
        ASSERT_TRUE(Import(
            project, QByteArray("MPX,Planner,4.0,ANSI\r\n") + c.model + "\r\n" + c.task + "\r\n", report))
            << report.Text().toStdString();
        // As the file is opened.
        project.InitTitleAndDates(QStringLiteral("plan"));
        ASSERT_TRUE(project.CalculateSchedule(false, &report));
        EXPECT_TRUE(report.Messages().empty()) << report.Text().toStdString();
        const CTaskFieldValues& task = *project.GetTask(1);
        EXPECT_EQ(task.GetCostRef(FieldId::Cost), Money(c.cost));
        EXPECT_EQ(task.GetCostRef(FieldId::ActualCost), Money(c.actual));
        EXPECT_EQ(task.GetCostRef(FieldId::RemainingCost), Money(c.remaining));
    }
}

// The project header's values that do not read are named with their line,
// as a task's are.
TEST_F(MpxValuesTest, TheProjectHeadersUnreadValuesAreListed)
{
    ReadEach(
        {{"English",
          "MPX,Planner,4.0,ANSI\r\n30,Bridge,,,,soon,1/9/03,,,,lots,,,,,,half,many\r\n"
          "61,90,98,1,40\r\n70,1,1,Survey,2d\r\n",
          {QStringLiteral("plan.mpx: line 2: warning: The project's Start \"soon\" cannot be read; it is "
                          "left empty."),
           QStringLiteral("plan.mpx: line 2: warning: The project's Cost \"lots\" cannot be read; it is "
                          "left empty."),
           QStringLiteral("plan.mpx: line 2: warning: The project's % Work Complete \"half\" cannot be "
                          "read; it is left empty."),
           QStringLiteral("plan.mpx: line 2: warning: The project's Duration \"many\" cannot be read; it "
                          "is left empty.")}}},
        [](const CProjectData& project) {
            const COleDateTime finish = project.Summary().GetDate(FieldId::ProjectFinish);
            EXPECT_EQ(finish.GetYear() * 10000 + finish.GetMonth() * 100 + finish.GetDay(), 20030109)
                << "a readable value beside unreadable ones is taken";
        });
}

// The file's word for no date ("NA", a German file's "NV") is an empty
// date in the header as in a task: it was once listed as a value that
// could not be read.
TEST_F(MpxValuesTest, TheFilesWordForNoDateIsAnEmptyDateWithoutAWarning)
{
    ReadEach({{"English", "MPX,Planner,4.0,ANSI\r\n"
                          "30,Bridge,,,Standard,12/2/2024,NA,0,,,,,,,,,,,,,,NA,NA,NA,NA\r\n"
                          "20,Standard,0,1,1,1,1,1,0\r\n26,12/25/2024,NA,0\r\n"
                          "60,ID,Unique ID,Name,Duration,Actual Start\r\n"
                          "61,90,98,1,40,58\r\n70,1,1,Survey,2d,NA\r\n"},
              {"German", "MPX;Planer;4.0;ANSI\r\n12;1;1;480;.;:;;;0;0\r\n"
                         "30;Br\xfc"
                         "cke;;;Standard;02.12.2024;NV;0;;;;;;;;;;;;;;NV;NV;NV;NV\r\n"
                         "20;Standard;0;1;1;1;1;1;0\r\n26;25.12.2024;NV;0\r\n"
                         "60;Nr.;Einmalige Nr.;Name;Dauer;Anfang;Aktueller Anfang\r\n"
                         "61;90;98;1;40;50;58\r\n70;1;1;Vermessen;2t;;NV\r\n"}},
             [](const CProjectData& project) {
                 const CProjectSummary& summary = project.Summary();
                 EXPECT_EQ(summary.GetDate(FieldId::ProjectStart), COleDateTime(2024, 12, 2, 8, 0));
                 for (const int field :
                      {FieldId::ProjectFinish, FieldId::ProjectBaselineStart, FieldId::ProjectBaselineFinish,
                       FieldId::ProjectActualStart, FieldId::ProjectActualFinish})
                     EXPECT_TRUE(summary.GetDate(field).IsNull()) << field;
                 EXPECT_TRUE(project.GetTask(1)->GetDateRef(FieldId::ActualStart).IsNull());
                 // An exception without an end date is its own day alone.
                 EXPECT_TRUE(project.GetCalendar().GetDayHours(2024, 12, 25).empty());
                 EXPECT_FALSE(project.GetCalendar().GetDayHours(2024, 12, 26).empty());
             });
}

// Every task record is a task: one whose level is empty is placed at level
// 1 and named with its line, and a file without levels is a list of tasks
// at level 1, with or without durations. Such records were once dropped
// without a word, and their assignments with them.
TEST_F(MpxValuesTest, TaskRecordsWithoutAnOutlineLevelAreTasksAtLevelOne)
{
    const auto levels = [](const CProjectData& project) {
        std::vector<int> found;
        for (int i = 1; i < project.GetTaskCount(); ++i)
            found.push_back(project.GetOutlineLevel(i));
        return found;
    };
    const auto noLevel = [](int line, const char* task) {
        return QStringLiteral("plan.mpx: line %1: warning: Task \"%2\" has no outline level; it is placed at "
                              "level 1.")
            .arg(line)
            .arg(QLatin1String(task));
    };
    ReadEach({{"English",
               "MPX,Planner,4.0,ANSI\r\n61,90,98,1,40,3\r\n"
               "70,1,1,A,1d,1\r\n70,2,2,B,1d,2\r\n70,3,3,C,1d,\r\n70,4,4,D,,\r\n70,5,5,E,1d,2\r\n",
               {noLevel(5, "C"), noLevel(6, "D")}},
              {"German",
               "MPX;Planer;4.0;ANSI\r\n60;Nr.;Einmalige Nr.;Name;Dauer;Gliederungsebene\r\n"
               "61;90;98;1;40;3\r\n"
               "70;1;1;A;1t;1\r\n70;2;2;B;1t;2\r\n70;3;3;C;1t; \r\n70;4;4;D;;\r\n70;5;5;E;1t;2\r\n",
               {noLevel(6, "C"), noLevel(7, "D")}}},
             [&](const CProjectData& project) {
                 EXPECT_EQ(levels(project), (std::vector<int>{1, 2, 1, 1, 2}));
                 EXPECT_EQ(project.GetTask(4)->GetText(FieldId::Name), QStringLiteral("D"));
             });
    ReadEach({{"no level column", "MPX,Planner,4.0,ANSI\r\n41,40,49,1\r\n50,1,7,Ann\r\n61,90,98,1,40\r\n"
                                  "70,1,1,A,1d\r\n70,2,2,B,\r\n75,1,1\r\n70,3,3,C\r\n"}},
             [&](const CProjectData& project) {
                 EXPECT_EQ(levels(project), (std::vector<int>{1, 1, 1}));
                 EXPECT_EQ(project.GetTask(2)->GetText(FieldId::TaskResourceInfo), QStringLiteral("7"));
             });
}

// A date may begin with its weekday in the file's language: "Di 07.01.03"
// is a Tuesday in German, once unreadable because the names were English.
TEST_F(MpxValuesTest, WeekdaysBeforeDatesAreReadInTheFilesLanguage)
{
    ReadEach(
        {{"English", "MPX,Planner,4.0,ANSI\r\n12,0,0,480,/,:,AM,PM,0,0\r\n"
                     "30,Bridge,,,,Tue 1/7/03\r\n"
                     "60,ID,Unique ID,Name,Duration,Start,Finish,Constraint Date,Baseline Start\r\n"
                     "61,90,98,1,40,50,51,68,56\r\n"
                     "70,1,1,Survey,2d,Tue 1/7/03 8:00 AM,Wed 1/8/03 5:00 PM,Thu 1/9/03,Fri 1/10/03\r\n"},
         {"German", "MPX;Planer;4.0;ANSI\r\n12;1;1;480;.;:;;;0;0\r\n"
                    "30;Br\xfc"
                    "cke;;;;Di 07.01.03\r\n"
                    "60;Nr.;Einmalige Nr.;Name;Dauer;Anfang;Ende;Einschr\xe4nkungstermin;Geplanter Anfang\r\n"
                    "61;90;98;1;40;50;51;68;56\r\n"
                    "70;1;1;Vermessen;2t;Di 07.01.03 08:00;Mi 08.01.03 17:00;Do 09.01.03;Fr 10.01.03\r\n"}},
        [](const CProjectData& project) {
            const CTaskFieldValues& task = *project.GetTask(1);
            EXPECT_EQ(task.GetDateRef(FieldId::Start), COleDateTime(2003, 1, 7, 8, 0));
            EXPECT_EQ(task.GetDateRef(FieldId::Finish), COleDateTime(2003, 1, 8, 17, 0));
            EXPECT_EQ(task.GetDateRef(FieldId::ConstraintDate).GetDay(), 9);
            EXPECT_EQ(task.GetDateRef(FieldId::BaselineStart).GetDay(), 10);
            EXPECT_EQ(project.Summary().GetDate(FieldId::ProjectStart).GetDay(), 7);
        });
}

// Constraint types, priorities and task types in the file's words: once
// read with the user's words only, so a German file's fell back to the first.
TEST_F(MpxValuesTest, ListWordsAreReadInTheFilesLanguage)
{
    ReadEach({{"English", "MPX,Planner,4.0,ANSI\r\n"
                          "60,ID,Unique ID,Name,Duration,Start,Constraint Type,Priority,Fixed\r\n"
                          "61,90,98,1,40,50,91,95,80\r\n"
                          "70,1,1,A,1d,,Start No Earlier Than,Medium,Fixed Work\r\n"
                          "70,2,2,B,1d,,Finish No Later Than,Do Not Level,Yes\r\n"
                          "70,3,3,C,1d,,As Late As Possible,Highest,No\r\n"},
              {"German", "MPX;Planer;4.0;ANSI\r\n"
                         "60;Nr.;Einmalige Nr.;Name;Dauer;Anfang;Einschr\xe4nkungsart;Priorit\xe4t;Fest\r\n"
                         "61;90;98;1;40;50;91;95;80\r\n"
                         "70;1;1;A;1t;;Anfang nicht fr\xfch"
                         "er als;Mittel;Feste Arbeit\r\n"
                         "70;2;2;B;1t;;Ende nicht sp\xe4ter als;Nicht abgleichen;Ja\r\n"
                         "70;3;3;C;1t;;So sp\xe4t wie m\xf6glich;H\xf6"
                         "chste;Nein\r\n"}},
             [](const CProjectData& project) {
                 ASSERT_EQ(project.GetTaskCount(), 4);
                 const int constraints[] = {4, 7, 1}, priorities[] = {4, 9, 8}, types[] = {2, 1, 0};
                 for (int i = 1; i <= 3; ++i) {
                     SCOPED_TRACE(i);
                     EXPECT_EQ(project.GetTask(i)->GetListValue(FieldId::ConstraintType), constraints[i - 1]);
                     EXPECT_EQ(project.GetTask(i)->GetListValue(FieldId::Priority), priorities[i - 1]);
                     EXPECT_EQ(project.GetTask(i)->GetListValue(FieldId::Type), types[i - 1]);
                 }
             });
}

// A file without a project start begins today at its default start time;
// the time once kept its own date (2000-01-01), which put the project a
// century ahead.
TEST_F(MpxValuesTest, AFileWithoutAProjectStartBeginsTodayAtItsStartTime)
{
    const CClockReadings clock;
    ReadEach(
        {{"no start", "MPX,x,4.0,ANSI\r\n12,0,0,540,/,:,AM,PM,0,0\r\n61,90,98,1,40\r\n70,1,1,A,1d\r\n"},
         {"an unreadable start",
          "MPX;x;4.0;ANSI\r\n12;1;1;540;.;:;;;0;0\r\n30;P;;;;irgendwann\r\n"
          "61;90;98;1;40\r\n70;1;1;A;1d\r\n",
          {QStringLiteral("plan.mpx: line 3: warning: The project's Start \"irgendwann\" cannot be read; "
                          "it is left empty.")}}},
        [&clock](CProjectData& project) {
            project.InitTitleAndDates(QStringLiteral("plan")); // as the document does once a file is read
            const auto todayAt = [](int hour) {
                return [hour](const COleDateTime& now) {
                    return COleDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), hour, 0, 0);
                };
            };
            EXPECT_TRUE(clock.MadeFromEither(project.Summary().GetDate(FieldId::ProjectStart), todayAt(9)));
            EXPECT_TRUE(clock.MadeFromEither(project.Summary().GetDate(FieldId::ProjectFinish), todayAt(18)));
        });
}

// Dates are written with four-digit years: a two-digit "45" came back as
// 1945.
TEST_F(MpxValuesTest, DatesOfAnyCenturyReadBackToTheSameDate)
{
    for (const SUser& user : kUsers) {
        SCOPED_TRACE(user.name);
        CLanguagesLocaleInfo locale = user.locale();
        const CScopedLocaleInfo scope(locale);
        CProjectData project;
        const int row = project.AddTask(1, CTaskKey(1), 1);
        CTaskFieldValues& task = *project.GetTask(row);
        task.SetText(FieldId::Name, QStringLiteral("A"));
        task.SetDate(FieldId::Start, COleDateTime(2045, 3, 1, 8, 0));
        task.SetDate(FieldId::Finish, COleDateTime(2100, 12, 31, 17, 30));
        task.SetDate(FieldId::BaselineStart, COleDateTime(1905, 6, 30, 9, 15));
        project.Summary().SetDate(FieldId::ProjectStart, COleDateTime(1900, 1, 1, 8, 0));
        const QByteArray bytes = Export(project);
        EXPECT_TRUE(bytes.contains("2045")) << bytes.toStdString();
        CProjectData back;
        CReadContext report;
        ASSERT_TRUE(Import(back, bytes, report)) << report.Text().toStdString();
        for (const int field : {FieldId::Start, FieldId::Finish, FieldId::BaselineStart})
            EXPECT_EQ(back.GetTask(1)->GetDateRef(field), task.GetDateRef(field)) << field;
        EXPECT_EQ(back.Summary().GetDate(FieldId::ProjectStart), COleDateTime(1900, 1, 1, 8, 0));
    }
}

// Each assignment keeps its own work and names its resource's unique ID:
// the work was once shared evenly, 200 and 300 hours becoming 250 each.
TEST_F(MpxValuesTest, AssignmentsKeepTheirOwnWork)
{
    ReadEach(
        {{"English", "MPX,Planner,4.0,ANSI\r\n41,40,49,1\r\n50,1,7,Ann\r\n50,2,9,Bob\r\n"
                     "61,90,98,1,40,20\r\n70,1,1,Build,10d,500h\r\n75,1,1,200h\r\n75,2,0.5,300h\r\n"},
         {"German", "MPX;Planer;4.0;ANSI\r\n10;\x80;0;2;.;,\r\n41;40;49;1\r\n50;1;7;Anna\r\n50;2;9;Bernd\r\n"
                    "60;Nr.;Einmalige Nr.;Name;Dauer;Anfang;Arbeit\r\n"
                    "61;90;98;1;40;50;20\r\n70;1;1;Bauen;10t;;500h\r\n75;1;1;200h\r\n75;2;0,5;300h\r\n"}},
        [](CProjectData& project) {
            const QString separator = AssignmentSeparator();
            EXPECT_EQ(project.GetTask(1)->GetText(FieldId::TaskResourceInfo), "7" + separator + "9[50%]");
            const QList<QList<QByteArray>> assignments = Records(Export(project), 75);
            ASSERT_EQ(assignments.size(), 2);
            const QByteArray works[] = {"200h", "300h"}, ids[] = {"1", "2"}, uids[] = {"7", "9"};
            for (int k = 0; k < 2; ++k) {
                ASSERT_EQ(assignments[k].size(), 14);
                EXPECT_EQ(assignments[k][1], ids[k]);
                EXPECT_EQ(assignments[k][3], works[k]);
                EXPECT_EQ(assignments[k][13], uids[k]);
            }
            // A task whose work changed shares its new work by the assignments' old shares.
            project.GetTask(1)->SetWork(FieldId::Work, Hours(1000));
            const QList<QList<QByteArray>> scaled = Records(Export(project), 75);
            ASSERT_EQ(scaled.size(), 2);
            EXPECT_EQ(scaled[0][3], "400h");
            EXPECT_EQ(scaled[1][3], "600h");
        });
}

// A file that ends inside a record says so, with the record's line; the cut
// record is passed over, not made a task of half its fields.
TEST_F(MpxValuesTest, AFileCutShortSaysWhereItEnds)
{
    const QString cut =
        QStringLiteral("warning: The file ends inside this record: it was cut short, so the record is "
                       "passed over and whatever followed it is missing.");
    ReadEach({{"English, inside a quoted name",
               "MPX,Planner,4.0,ANSI\r\n61,90,98,1,40\r\n70,1,1,A,1d\r\n70,2,2,B,2d\r\n70,3,3,\"Cure, th",
               {QStringLiteral("plan.mpx: line 5: ") + cut}},
              {"German, after an ID",
               "MPX;Planer;4.0;ANSI\r\n60;Nr.;Einmalige Nr.;Name;Dauer;Anfang\r\n61;90;98;1;40;50\r\n"
               "70;1;1;A;1t;\r\n70;2;2;B;2t;\r\n70;3",
               {QStringLiteral("plan.mpx: line 6: ") + cut}}},
             [](const CProjectData& project) { EXPECT_EQ(project.GetTaskCount(), 3); });
}

// Values a task cannot hold are named with their line and what became of
// them: once kept (a negative duration), made 0 or dropped without a word.
TEST_F(MpxValuesTest, ValuesThatCannotBeUsedAreListedWithTheirLines)
{
    ReadEach(
        {{"English",
          "MPX,Planner,4.0,ANSI\r\n61,90,98,1,40,3,74\r\n"
          "70,1,1,A,1d,1,1\r\n"
          "70,2,2,B,-3d,1,\r\n"
          "70,3,3,C,abc,50,\r\n"
          "70,4,4,D,99999999999d,2000000000,\r\n",
          {QStringLiteral(
               "plan.mpx: line 4: warning: Task \"B\": the Duration \"-3d\" is negative; it is read as 0d."),
           QStringLiteral("plan.mpx: line 5: warning: Task \"C\": the Duration \"abc\" cannot be read; it is "
                          "left at 0d."),
           QStringLiteral(
               "plan.mpx: line 5: warning: Task \"C\" is at outline level 50 below a task at level 1; "
               "it is placed at level 2."),
           QStringLiteral(
               "plan.mpx: line 6: warning: Task \"D\": the Duration \"99999999999d\" cannot be read; it is "
               "left at 0d."),
           QStringLiteral(
               "plan.mpx: line 6: warning: Task \"D\" is at outline level 2000000000 below a task at "
               "level 2; it is placed at level 3."),
           QStringLiteral(
               "plan.mpx: line 3: warning: Task \"A\": the Unique ID Predecessors entry \"1\" links the "
               "task to itself; it is left out.")}},
         {"German",
          "MPX;Planer;4.0;ANSI\r\n60;Nr.;Einmalige Nr.;Name;Dauer;Gliederungsebene;Vorg\xe4nger\r\n"
          "61;90;98;1;40;3;70\r\n"
          "70;1;1;A;1t;1;\r\n"
          "70;2;2;B;-3t;0;1\r\n"
          "70;3;3;C;2t;1;3\r\n",
          {QStringLiteral(
               "plan.mpx: line 5: warning: Task \"B\": the Duration \"-3t\" is negative; it is read as 0t."),
           QStringLiteral(
               "plan.mpx: line 5: warning: Task \"B\" is at outline level 0; it is placed at level 1."),
           QStringLiteral(
               "plan.mpx: line 6: warning: Task \"C\": the Predecessors entry \"3\" links the task to "
               "itself; it is left out.")}}},
        [](const CProjectData& project) {
            EXPECT_TRUE(project.CheckOutlineLevels()) << "every level follows the one before";
            for (int i = 1; i < project.GetTaskCount(); ++i)
                EXPECT_GE(CPackedDuration::FromPacked(
                              static_cast<int>(project.GetTask(i)->GetDuration(FieldId::Duration)))
                              .Amount(),
                          0);
        });
}

} // namespace
