// Delimited task lists opened from the File menu, beside the chart and MPX
// files that hold the same tasks: what the user is told as they open.
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/tests/AppFixture.h"
#include "app/tests/FileDialogAnswers.h"
#include "model/xml/XmlReader.h"
#include "platform/StringTable.h"

namespace {

class TaskListProgramTest : public StartedApp
{
protected:
    // Opens the file as the user does: File Open, the file chosen.
    void OpenFromMenu(const QString& path)
    {
        FileDialogAnswers dialogs;
        dialogs.path = path;
        ui.messages.clear();
        GetMainFrame()->ExecuteCommand(Cmd::FileOpen);
    }
    // The texts of the boxes shown since the last open.
    QStringList Shown() const
    {
        QStringList texts;
        for (const auto& message : ui.messages)
            texts << message.text;
        return texts;
    }

    CRecordingUiServices ui;
};

// Survey waits for Set, Pour for Survey and Set for Pour: whatever file
// brings the three tasks, the chart opens and says which tasks' links form
// the loop.
TEST_F(TaskListProgramTest, ALoopOfLinksIsToldWhateverFileBringsIt)
{
    const struct
    {
        const char* name;
        const char* file;
        QByteArray bytes;
    } cases[] = {
        {"a chart", "loop.vok",
         "<project><proj><calendar/><summary Start=\"2024-03-04T08:00\"/><tasks>"
         "<task ID=\"1\" UniqueID=\"1\" OutlineLevel=\"1\" Name=\"Survey\" Duration=\"2d\" "
         "UniqueIDPredecessors=\"3\"/>"
         "<task ID=\"2\" UniqueID=\"2\" OutlineLevel=\"1\" Name=\"Pour\" Duration=\"3d\" "
         "UniqueIDPredecessors=\"1\"/>"
         "<task ID=\"3\" UniqueID=\"3\" OutlineLevel=\"1\" Name=\"Set\" Duration=\"1d\" "
         "UniqueIDPredecessors=\"2\"/></tasks></proj></project>\n"},
        {"an MPX file", "loop.mpx",
         "MPX,Planner of Record,4.0,ANSI\r\n30,Bridge,Acme,Lee,,12/2/2024\r\n61,90,98,1,40,3,74\r\n"
         "70,1,1,Survey,2d,1,3\r\n70,2,2,Pour,3d,1,1\r\n70,3,3,Set,1d,1,2\r\n"},
        {"a task list", "loop.txt",
         "ID\tName\tDuration\tPredecessors\r\n1\tSurvey\t2d\t3\r\n2\tPour\t3d\t1\r\n3\tSet\t1d\t2\r\n"},
    };
    Start();
    const QString loop = FormatResourceString(StringId::LinkLoop, QStringLiteral("1, 2, 3"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenFromMenu(Write(QString::fromLatin1(c.file), c.bytes));
        CProgramDocument* chart = ActiveChart();
        ASSERT_NE(chart, nullptr) << ui.LastMessage().toStdString();
        EXPECT_EQ(chart->GetProject().GetTaskCount(), 4);
        EXPECT_EQ(Shown(), QStringList{loop});
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages[0].type, MB::OK | MB::ICONWARNING);
        app->CloseAllDocuments();
    }
}

// A name just over the chart file's limit for one value: the list is
// refused at once, its line and its field named, and no chart opens.
TEST_F(TaskListProgramTest, AValueOverTheLimitIsRefusedWithItsLine)
{
    Start();
    const QString path =
        Write(QStringLiteral("long.txt"), "ID\tName\tDuration\r\n1\tSurvey\t2d\r\n2\t" +
                                              QByteArray(CXmlReader::kMaxValueBytes + 1, 'a') + "\t3d\r\n");
    const CProgramDocument* before = ActiveChart();
    OpenFromMenu(path);
    EXPECT_EQ(ActiveChart(), before) << "no chart came of it";
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("long.txt: line 3: the value of \"Name\" is longer than 16 "
                                                  "MB, so the file was not read.")});
}

// A list with an unreadable duration on every line opens whole; its box
// names the first twenty and counts the rest, so it fits on the screen.
TEST_F(TaskListProgramTest, AValueUnreadOnEveryLineIsListedTwentyAndCounted)
{
    Start();
    QByteArray list = "ID\tName\tDuration\r\n";
    for (int id = 1; id <= 25; ++id)
        list += QByteArray::number(id) + "\tPour " + QByteArray::number(id) + "\tbanana\r\n";
    OpenFromMenu(Write(QStringLiteral("pours.txt"), list));
    CProgramDocument* chart = ActiveChart();
    ASSERT_NE(chart, nullptr) << ui.LastMessage().toStdString();
    EXPECT_EQ(chart->GetProject().GetTaskCount(), 26) << "every task is kept";
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].type, MB::OK | MB::ICONWARNING);
    const QStringList lines = ui.messages[0].text.split(u'\n');
    ASSERT_EQ(lines.size(), 21) << ui.messages[0].text.toStdString();
    EXPECT_TRUE(lines.front().startsWith(QStringLiteral("pours.txt: line 2: ")))
        << lines.front().toStdString();
    EXPECT_TRUE(lines.front().contains(QStringLiteral("\"banana\""))) << lines.front().toStdString();
    EXPECT_TRUE(lines[19].startsWith(QStringLiteral("pours.txt: line 21: "))) << lines[19].toStdString();
    EXPECT_EQ(lines.back(), QStringLiteral("(5 more)"));
}

} // namespace
