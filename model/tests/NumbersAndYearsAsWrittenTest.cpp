// Numbers and years in files are read as written or refused with a
// warning, in a chart file, an MPX file and a task list alike: a number
// field's "12abc" was once 12 and "1e6" 1, a year "0045" once 2045. Numbers
// are written without exponents, so "1e6" is refused; no date holds a year
// below 100, so a four-digit "0045" is refused as a chart file refuses the
// year 1. A two-digit year still takes its century from the window, or from
// the weekday written before it.
#include "model/exchange/MpxReader.h"
#include "model/exchange/TextDataSource.h"
#include "model/tests/ProjectXmlTestSupport.h"
#include "model/tests/TempFileSupport.h"

#include <QStringList>
#include <QTemporaryDir>

#include <cmath>

namespace {

class NumbersAndYearsAsWrittenTest : public ProjectXmlTest
{
protected:
    QString Write(const QString& name, const QByteArray& bytes) { return WriteTempFile(m_dir, name, bytes); }
    static QStringList Messages(const CReadContext& report)
    {
        QStringList lines;
        for (const CReadContext::Message& message : report.Messages())
            lines << report.Format(message);
        return lines;
    }

    QTemporaryDir m_dir;
};

// A chart file's number field takes its whole text or refuses it with the
// warning a cost gets.
TEST_F(NumbersAndYearsAsWrittenTest, AChartFilesNumberIsItsWholeText)
{
    const struct
    {
        const char* text;
        double number; // refused when NaN
    } cases[] = {
        {"1000000", 1e6},        {" -2.5 ", -2.5},      {"100000000000000000000", 1e20},
        {"0.0001", 0.0001},      {"1e6", std::nan("")}, {"1.5e20", std::nan("")},
        {"12abc", std::nan("")}, {"1,5", std::nan("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const bool refused = std::isnan(c.number);
        const QByteArray value = QByteArray(c.text).replace('"', "&quot;");
        CReadContext report;
        const std::unique_ptr<CProjectData> project =
            Read(R"(<proj><tasks><task ID="1" UniqueID="1" OutlineLevel="1" Number1=")" + value +
                     R"(" Cost=")" + value + R"("/></tasks></proj>)",
                 report);
        const QString warning =
            QStringLiteral("plan.vok: line 1, column 14: warning: <task> ID 1: the value \"%1\" of %2 "
                           "cannot be read; it was left as it was");
        const QString number = warning.arg(QString::fromLatin1(c.text), QStringLiteral("Number1"));
        EXPECT_EQ(Messages(report).contains(number), refused) << report.Text().toStdString();
        EXPECT_EQ(project->GetTask(1)->GetNumber(FieldId::Number1), refused ? 0.0 : c.number);
        if (refused) {
            EXPECT_TRUE(
                Messages(report).contains(warning.arg(QString::fromLatin1(c.text), QStringLiteral("Cost"))))
                << "a cost says the same of the same text";
        }
    }
}

// The same numbers and dates in an MPX file and in a task list: the ones
// that are not what they say are listed with their lines, and kept out.
TEST_F(NumbersAndYearsAsWrittenTest, MpxAndTaskListValuesAreReadAsWrittenOrListed)
{
    const char* const mpx = "MPX,Planner,4.0,ANSI\r\n30,Bridge,,,,3/7/0001\r\n61,90,98,1,40,56,140\r\n"
                            "70,1,1,A,1d,Mon 3/6/45,1000000\r\n"
                            "70,2,2,B,1d,3/7/0045,12abc\r\n"
                            "70,3,3,C,1d,3/7/45,1e6\r\n";
    const char* const list = "ID\tName\tDuration\tBaseline Start\tNumber1\r\n"
                             "1\tA\t1d\tMon 3/6/45\t1000000\r\n"
                             "2\tB\t1d\t3/7/0045\t12abc\r\n"
                             "3\tC\t1d\t3/7/45\t1e6\r\n";
    for (const bool fromMpx : {true, false}) {
        SCOPED_TRACE(fromMpx ? "MPX" : "task list");
        CProjectData project;
        CReadContext report;
        report.SetSourceName(QStringLiteral("plan"));
        ASSERT_TRUE(fromMpx ? ImportMpxFile(project, Write(QStringLiteral("plan.mpx"), mpx), report)
                            : OpenTextDataSource(project, Write(QStringLiteral("plan.txt"), list), report))
            << report.Text().toStdString();
        const QString leftAtZero =
            fromMpx ? QStringLiteral("it is left at 0") : QStringLiteral("it is left empty");
        QStringList expected = {
            QStringLiteral(
                "plan: line %1: warning: Task \"B\": the Baseline Start \"3/7/0045\" cannot be read; it is "
                "left empty.")
                .arg(fromMpx ? 5 : 3),
            QStringLiteral("plan: line %1: warning: Task \"B\": the Number1 \"12abc\" cannot be read; %2.")
                .arg(fromMpx ? 5 : 3)
                .arg(leftAtZero),
            QStringLiteral("plan: line %1: warning: Task \"C\": the Number1 \"1e6\" cannot be read; %2.")
                .arg(fromMpx ? 6 : 4)
                .arg(leftAtZero),
        };
        if (fromMpx)
            expected.prepend(
                QStringLiteral("plan: line 2: warning: The project's Start \"3/7/0001\" cannot be "
                               "read; it is left empty."));
        EXPECT_EQ(Messages(report), expected);
        ASSERT_EQ(project.GetTaskCount(), 4);
        const double numbers[] = {1e6, 0, 0};
        const COleDateTime starts[] = {At(2045, 3, 6), COleDateTime::Null(), At(1945, 3, 7)};
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(project.GetTask(i)->GetNumber(FieldId::Number1), numbers[i - 1]) << i;
            EXPECT_EQ(project.GetTask(i)->GetDateRef(FieldId::BaselineStart), starts[i - 1]) << i;
        }
    }
}

} // namespace
