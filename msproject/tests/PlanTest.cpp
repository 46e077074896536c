/*
 * Exercises CPlan from outside: reading plan XML, querying tasks and links, writing it back, and
 * the file handling of Open, Save and SaveAs. Tests that need no disk call Read on bytes and
 * compare what Write returns, while those about read-only or held files work in a temporary
 * directory filled by WriteFile. The PlanText tests pin the text forms of durations, dates and
 * costs by themselves, and the last test takes rows of tab-separated text in and out of a plan.
 * Many expected values rest on the plan SmallPlanXml gives, so a change to that fixture changes
 * numbers here.
 */
#include "msproject/server/Plan.h"
#include "model/fields/FieldIds.h"
#include "msproject/server/TableExchange.h"
#include "msproject/tests/PlanFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Puts the bytes in the directory and returns the full path. The QFile closes as it goes out of
// scope, so the content is on disk before a plan opens it. The file lives only as long as the
// caller's QTemporaryDir.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

TEST(Plan, ReadsTasksLinksAndResources)
{
    CPlan plan;
    QString error;
    ASSERT_TRUE(plan.Read(SmallPlanXml(), QStringLiteral("Small.xml"), error)) << error.toStdString();
    const std::vector<CPlanElement*> tasks = plan.VisibleTasks();
    ASSERT_EQ(tasks.size(), 3u);
    EXPECT_EQ(tasks[0]->ChildText(u"OutlineNumber"), QStringLiteral("1"));
    EXPECT_EQ(tasks[2]->ChildText(u"OutlineNumber"), QStringLiteral("1.2"));
    EXPECT_EQ(tasks[0]->ChildText(u"Summary"), QStringLiteral("1"));
    EXPECT_EQ(tasks[1]->ChildText(u"Summary"), QStringLiteral("0"));
    // The flag picks the number that names the other task: false gives its ID (2), true its unique
    // id (11). The lag is stored as 4800 tenths of a minute, which is 480 minutes and reads as one
    // day.
    EXPECT_EQ(plan.PredecessorText(*tasks[2], false), QStringLiteral("2FS+1d"));
    EXPECT_EQ(plan.PredecessorText(*tasks[2], true), QStringLiteral("11FS+1d"));
    // The same link seen from its other end. A link is stored in the successor's element, so this
    // text has to be found by looking through the other tasks.
    EXPECT_EQ(plan.SuccessorText(*tasks[1], false), QStringLiteral("3FS+1d"));
    EXPECT_EQ(plan.ResourceNames(*tasks[1]), QStringLiteral("Bob"));
    ASSERT_EQ(plan.Resources().size(), 1u);
    EXPECT_EQ(plan.ProjectText(u"Company"), QStringLiteral("Green & Co"));
}

TEST(Plan, SaveWithoutEditsKeepsEveryElement)
{
    CPlan plan;
    QString error;
    ASSERT_TRUE(plan.Read(SmallPlanXml(), QStringLiteral("Small.xml"), error));
    // The comparison below is between two writes, not with the input, so Write may lay the text
    // out differently from the source but has to settle after one round.
    const QByteArray first = plan.Write();
    for (const char* kept :
         {"<Baseline>", "<TimephasedData>", "<ExtendedAttribute>", "<FieldID>205520904</FieldID>",
          "xmlns=\"http://schemas.microsoft.com/project\"", "<Company>Green &amp; Co</Company>",
          "<LinkLag>4800</LinkLag>", "<Value>PT8H0M0S</Value>"})
        EXPECT_TRUE(first.contains(kept)) << kept;
    CPlan again;
    ASSERT_TRUE(again.Read(first, QStringLiteral("Small.xml"), error)) << error.toStdString();
    EXPECT_EQ(again.Write(), first);
}

TEST(Plan, BadFilesSayWhyAndLoseNothing)
{
    QTemporaryDir dir;
    struct Case
    {
        const char* name;
        const char* file;
        QByteArray bytes;
        const char* message;
    };
    // A plan is refused as binary for either reason alone: the first case has the name but no such
    // content, the second only the leading bytes, under an .xml name.
    const Case cases[] = {
        {"binaryByName", "old.mpp", QByteArrayLiteral("anything"),
         "is a binary Microsoft Project plan (.mpp)"},
        {"binaryByContent", "old.xml", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1rest", 12),
         "is a binary Microsoft Project plan (.mpp)"},
        {"notWellFormed", "bad.xml", QByteArrayLiteral("<Project><Tasks></Project>"), "bad.xml: line 1"},
        {"otherRoot", "chart.xml", QByteArrayLiteral("<proj/>"), "is not a Microsoft Project XML plan"},
        {"missing", "none.xml", {}, "none.xml:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empty bytes mean that no file is created, which is how the "missing" case is made. This
        // table therefore can't express a file that exists but is empty.
        const QString path = c.bytes.isEmpty() ? dir.filePath(QString::fromLatin1(c.file))
                                               : WriteFile(dir, QString::fromLatin1(c.file), c.bytes);
        CPlan plan;
        // A marker put in before the open. A plan that was cleared or half filled by the failed
        // open would show another count or another name.
        plan.AddTask(QStringLiteral("kept"));
        QString error;
        EXPECT_FALSE(plan.Open(path, error));
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.message))) << error.toStdString();
        // A failed open leaves the plan as it was.
        ASSERT_EQ(plan.VisibleTasks().size(), 1u);
        EXPECT_EQ(plan.VisibleTasks()[0]->ChildText(u"Name"), QStringLiteral("kept"));
    }
}

TEST(Plan, ReadOnlyFileOpensReadOnlyAndIsNotOverwritten)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, QStringLiteral("held.xml"), SmallPlanXml());
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    CPlan plan;
    QString error;
    ASSERT_TRUE(plan.Open(path, error));
    EXPECT_TRUE(plan.IsReadOnly());
    // A read-only plan can still be edited in memory; it is Save that refuses. The bytes on disk
    // are compared afterwards to show that the refusal came before any writing.
    plan.AddTask(QStringLiteral("new"));
    EXPECT_FALSE(plan.Save(error));
    EXPECT_TRUE(error.contains(QStringLiteral("read-only")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), SmallPlanXml());

    const QString copy = dir.filePath(QStringLiteral("copy.xml"));
    // Saving under a new name moves the plan to that file and ends its read-only state, and the
    // edit goes with it: three tasks from the fixture and the added one make four.
    ASSERT_TRUE(plan.SaveAs(copy, error)) << error.toStdString();
    EXPECT_FALSE(plan.IsReadOnly());
    CPlan reread;
    ASSERT_TRUE(reread.Open(copy, error));
    EXPECT_EQ(reread.VisibleTasks().size(), 4u);
    // Just held.xml and copy.xml may remain. Hidden files are counted, and both plans are still
    // open here, so a lock file kept beside the plan would fail this as well.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size() == 2)
        << "no temporary file left";
}

TEST(Plan, TextFormsReadAndWrite)
{
    double minutes = 0;
    EXPECT_TRUE(PlanText::ParseDuration(QStringLiteral("PT8H30M0S"), minutes));
    EXPECT_DOUBLE_EQ(minutes, 510);
    EXPECT_TRUE(PlanText::ParseDuration(QStringLiteral("-P1DT2H"), minutes));
    // A day in this form is 24 hours, not a working day: 1440 + 120 = 1560 minutes, with the sign
    // applied to the whole.
    EXPECT_DOUBLE_EQ(minutes, -1560);
    EXPECT_FALSE(PlanText::ParseDuration(QStringLiteral("8h"), minutes));
    EXPECT_EQ(PlanText::FormatDuration(510), QStringLiteral("PT8H30M0S"));
    EXPECT_EQ(PlanText::FormatDate(PlanText::ParseDate(QStringLiteral("2026-03-02T08:15:00"))),
              QStringLiteral("2026-03-02T08:15:00"));
    EXPECT_TRUE(PlanText::ParseDate(QStringLiteral("2026-02-30T08:00:00")).IsNull());
    // The file holds costs in hundredths and COleCurrency in ten-thousandths, so 12550 (125.50)
    // becomes 1255000.
    EXPECT_EQ(PlanText::ParseCost(QStringLiteral("12550")), COleCurrency(1255000));
    EXPECT_EQ(PlanText::FormatCost(COleCurrency(1255000)), QStringLiteral("12550"));
}

// The forms' edges: units only in their order and each once, decimals only
// with digits after the point, a time only where it is whole.
TEST(Plan, TextFormsTakeTheirEdgesAsWritten)
{
    // M means months before the T and minutes after it, so P1M is 43200 minutes and PT1M is one.
    // Years count as 365 days and months as 30. White space is dropped around the text but refused
    // inside it, and a bare "P" or "PT" reads as zero.
    const struct
    {
        const char* text;
        bool read;
        double minutes;
    } durations[] = {
        {"P", true, 0},          {"PT", true, 0},
        {" PT1.5H\n", true, 90}, {"P1Y1M1D", true, 365 * 1440 + 30 * 1440 + 1440},
        {"PT1M", true, 1},       {"P1M", true, 30 * 1440},
        {"PT30S", true, 0.5},    {"-PT0H", true, 0},
        {"P1D1Y", false, 0},     {"PT1H1H", false, 0},
        {"P1.D", false, 0},      {"P.5D", false, 0},
        {"P1", false, 0},        {"P1H", false, 0},
        {"PT8H 0M", false, 0},   {"--PT1H", false, 0},
        {"", false, 0},
    };
    for (const auto& row : durations) {
        const QString text = QString::fromUtf8(row.text);
        // Starts at a value no row expects, so a parse that reports success without setting the
        // result fails even where zero is expected.
        double minutes = -1;
        EXPECT_EQ(PlanText::ParseDuration(text, minutes), row.read) << row.text;
        if (row.read) {
            EXPECT_DOUBLE_EQ(minutes, row.minutes) << row.text;
        }
    }
    // An incomplete time is cut back to its whole part: "08:15:3" loses its seconds, and "T08"
    // falls back to midnight. An hour out of range voids the whole date instead. An offset such as
    // +01:00 is dropped without shifting the time.
    const struct
    {
        const char* text;
        const char* date; // as written back; empty for none
    } dates[] = {
        {"2026-03-02T08:15:30", "2026-03-02T08:15:30"},
        {"  2026-03-02", "2026-03-02T00:00:00"},
        {"2026-03-02T08:15", "2026-03-02T08:15:00"},
        {"2026-03-02T08:15:3", "2026-03-02T08:15:00"},
        {"2026-03-02T08", "2026-03-02T00:00:00"},
        {"2026-03-02T08:15:30+01:00", "2026-03-02T08:15:30"},
        {"2026-3-02", ""},
        {"26-03-02", ""},
        {"2026-03-02T25:00:00", ""},
        {"x2026-03-02", ""},
    };
    for (const auto& row : dates)
        EXPECT_EQ(PlanText::FormatDate(PlanText::ParseDate(QString::fromUtf8(row.text))),
                  QString::fromUtf8(row.date))
            << row.text;
}

} // namespace

namespace {

TEST(Plan, HostileValuesReadAndWriteAgain)
{
    // Values that parse as XML but make no sense as a plan: outline levels that jump or go
    // negative, a task linked to itself, an unknown link type and lag format, a resource id that
    // is no number, a day of zero minutes, and a duration and cost far out of range. Read has to
    // accept them.
    const struct
    {
        const char* name;
        const char* xml;
    } cases[] = {
        {"outlineJumpsAndLinkNonsense",
         "<Project><Tasks><Task><UID>1</UID><OutlineLevel>1</OutlineLevel></Task>"
         "<Task><UID>2</UID><OutlineLevel>9</OutlineLevel><PredecessorLink><PredecessorUID>2</PredecessorUID>"
         "<Type>7</Type><LinkLag>-30</LinkLag><LagFormat>99</LagFormat></PredecessorLink></Task>"
         "<Task><UID>3</UID><OutlineLevel>-4</OutlineLevel></Task></Tasks>"
         "<Assignments><Assignment><TaskUID>2</TaskUID><ResourceUID>x</ResourceUID></Assignment></"
         "Assignments>"
         "</Project>"},
        {"oddValues", "<Project><MinutesPerDay>0</MinutesPerDay><Tasks><Task><UID>4</"
                      "UID><Duration>-P99999999999DT1H</Duration>"
                      "<Start>2026-02-30</Start><Cost>1e300</Cost></Task></Tasks></Project>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPlan plan;
        QString error;
        ASSERT_TRUE(plan.Read(QByteArray(c.xml), QStringLiteral("odd.xml"), error)) << error.toStdString();
        for (const CPlanElement* task : plan.VisibleTasks()) {
            EXPECT_FALSE(task->ChildText(u"OutlineNumber").isEmpty());
            // The results are not checked. The calls only have to return, even for a task that is
            // its own predecessor.
            plan.PredecessorText(*task, false);
            plan.SuccessorText(*task, false);
        }
        CPlan again;
        EXPECT_TRUE(again.Read(plan.Write(), QStringLiteral("odd.xml"), error)) << error.toStdString();
    }
    // The elements are never closed, so the text is not well formed either. The expected message
    // shows that depth is checked while parsing, before the missing end tags are reached.
    std::string deep;
    for (int i = 0; i < 200; ++i)
        deep += "<a>";
    CPlan plan;
    QString error;
    EXPECT_FALSE(plan.Read(QByteArray::fromStdString("<Project>" + deep), QStringLiteral("deep.xml"), error));
    EXPECT_TRUE(error.contains(QStringLiteral("nested too deep"))) << error.toStdString();
}

} // namespace

TEST(Plan, APlanOpenForWritingIsHeldSoThatASecondOpenIsReadOnly)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, QStringLiteral("shared.xml"), SmallPlanXml());
    QString error;
    // Held by pointer so that the plan can be closed in the middle of the test. The hold works
    // between two plans of one process too, as all the plans here live in this one.
    auto first = std::make_unique<CPlan>();
    ASSERT_TRUE(first->Open(path, error)) << error.toStdString();
    EXPECT_FALSE(first->IsReadOnly());

    CPlan second;
    ASSERT_TRUE(second.Open(path, error)) << error.toStdString();
    EXPECT_TRUE(second.IsReadOnly());
    EXPECT_TRUE(second.IsHeldElsewhere());
    EXPECT_FALSE(second.Save(error));

    // Nor is the held file replaced from a plan of another name.
    CPlan third;
    const QByteArray before = first->Write();
    // This plan never opened the file, so the refusal comes from the hold on the target and not
    // from a read-only state of its own.
    EXPECT_FALSE(third.SaveAs(path, error));
    EXPECT_EQ(error, QStringLiteral("\"shared.xml\" is open in another program."));

    // The holder saves, and still holds the file it wrote.
    first->SetProjectText(u"Manager", QStringLiteral("Eve"));
    ASSERT_TRUE(first->Save(error)) << error.toStdString();
    // A held file can still be read, and what is read is the saved state with the new manager.
    CPlan fourth;
    ASSERT_TRUE(fourth.Open(path, error));
    EXPECT_TRUE(fourth.IsHeldElsewhere());
    EXPECT_EQ(fourth.ProjectText(u"Manager"), QStringLiteral("Eve"));

    // Closed, the file is free again.
    first.reset();
    // The second and fourth plans are still open at this point, so a plan opened read-only puts no
    // hold on the file.
    CPlan fifth;
    ASSERT_TRUE(fifth.Open(path, error));
    EXPECT_FALSE(fifth.IsReadOnly());
}

TEST(Plan, TextRowsReadDatesAndYesNoAsTheProgramWritesThem)
{
    CPlan plan;
    QString error;
    ASSERT_TRUE(plan.Read(SmallPlanXml(), QStringLiteral("Small.xml"), error));
    // The order gives the meaning of the columns. The ID in the first finds the task: row 3 lands
    // on unique id 12 and row 2 on 11.
    const std::vector<int> fields{FieldId::Id, FieldId::Start, FieldId::Milestone};
    ASSERT_TRUE(ImportTaskRows(plan,
                               QStringLiteral("3\t3/9/2026 8:00 AM\tYes\r\n2\t2026-03-03T08:00:00\tNo\r\n"),
                               fields, true, error))
        << error.toStdString();
    EXPECT_EQ(plan.TaskByUniqueId(12)->ChildText(u"Start"), QStringLiteral("2026-03-09T08:00:00"));
    EXPECT_EQ(plan.TaskByUniqueId(12)->ChildText(u"Milestone"), QStringLiteral("1"));
    EXPECT_EQ(plan.TaskByUniqueId(11)->ChildText(u"Milestone"), QStringLiteral("0"));
    // What the plan exports reads back the same.
    const QString rows = ExportTaskRows(plan, fields, {plan.TaskByUniqueId(12)});
    ASSERT_TRUE(ImportTaskRows(plan, rows, fields, true, error)) << error.toStdString();
    EXPECT_EQ(plan.TaskByUniqueId(12)->ChildText(u"Milestone"), QStringLiteral("1"));

    // Rows and columns are counted from one in the message, which also quotes the text that could
    // not be read.
    EXPECT_FALSE(ImportTaskRows(plan, QStringLiteral("3\tsoonish\tYes\r\n"), fields, true, error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Row 1, column 2 (\"soonish\")"))) << error.toStdString();
}
