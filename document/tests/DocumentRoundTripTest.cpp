// A chart saved and opened again holds the same project.
#include "document/ProjectDocument.h"
#include "document/tests/DocumentTestSupport.h"
#include "model/project/ProjectElementText.h"
#include "model/tests/ProjectXmlTestSupport.h"
#include "platform/InstalledService.h"

#include <QTemporaryDir>

namespace {

// Appends a task at the end of the outline.
class CAppendTaskAction : public CAction
{
public:
    // The one number serves as both arguments that identify the task to AddTask, and Undo finds
    // the task again by it alone. It must therefore be a number that no other task of the project
    // uses.
    explicit CAppendTaskAction(std::uint32_t key) : m_key(key) {}
    void Do(CProjectDocument& document) override
    {
        // AddTask returns the row of the new task, which is needed at once to reach it and name
        // it. The schedule is calculated last, so that it already counts the new task, which goes
        // in at outline level 1.
        CProjectData& project = document.GetProject();
        const int i = project.AddTask(static_cast<int>(m_key), CTaskKey(m_key), 1);
        project.GetTask(i)->SetText(FieldId::Name, QStringLiteral("Handover"));
        project.CalculateSchedule(false);
    }
    void Undo(CProjectDocument& document) override
    {
        // The row is looked up by key instead of being remembered from Do. The lookup has to come
        // before both removals, while the task is still there to be found, and the schedule is
        // calculated once the task is gone.
        CProjectData& project = document.GetProject();
        project.RemoveTasksAt(project.FindTaskIndex(CTaskKey(m_key)), 1);
        project.RemoveTaskByUID(CTaskKey(m_key));
        project.CalculateSchedule(false);
    }
    QString GetDescription() const override { return QStringLiteral("Insert Task"); }

private:
    std::uint32_t m_key;
};

class DocumentRoundTripTest : public ProjectXmlTest
{
protected:
    // The body runs after the members are built, so the folder already has its path here.
    DocumentRoundTripTest() { app.appDirectory = folder.path(); }

    // A chart file around the element text of a project.
    QString WriteChartOf(CProjectData& project, const QString& name)
    {
        // Whatever the writer puts in front of the first "<proj" is cut off, because the XML
        // declaration and the root element are put around the text below.
        QByteArray element = WriteProjectElementText(project);
        element.remove(0, element.indexOf("<proj"));
        const QString path = QDir(folder.path()).filePath(name);
        WriteBytes(path,
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<project>\n" + element + "</project>\n");
        return path;
    }

    QTemporaryDir folder;
    CTestApp app;
    // Members are destroyed in reverse order: this scope ends while app still exists, and the
    // folder that app names as its directory goes last.
    CServiceScope<CDocumentApp> m_appInstalled{SetDocumentApp, &app};
};

// The text of the project element stands for the whole project in each comparison. It is taken
// from the source project, from the opened document, after the change, and from two later opens of
// the same file.
TEST_F(DocumentRoundTripTest, OpenChangeSaveReopenGivesTheSameProject)
{
    std::unique_ptr<CProjectData> rich = RichProject();
    const QString path = WriteChartOf(*rich, QStringLiteral("bridge.vok"));
    const QByteArray original = WriteProjectElementText(*rich);

    CProjectDocument document;
    ASSERT_TRUE(document.OnOpenDocument(path)) << ui.LastMessage().toStdString();
    // The open does not stand in for this step: the document is given its path separately, and the
    // saves below write back to bridge.vok without a file being chosen.
    document.SetPathName(path);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    EXPECT_EQ(WriteProjectElementText(document.GetProject()).toStdString(), original.toStdString());

    // Nothing else is called to carry out the action, yet the document is modified afterwards and
    // its text differs: the history runs an action as it takes it.
    document.GetHistory().AddAction(std::make_unique<CAppendTaskAction>(900));
    ASSERT_TRUE(document.IsModified());
    ASSERT_TRUE(document.DoFileSave());
    EXPECT_FALSE(document.IsModified());
    const QByteArray changed = WriteProjectElementText(document.GetProject());
    EXPECT_NE(changed, original);

    CProjectDocument reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path)) << ui.LastMessage().toStdString();
    EXPECT_TRUE(reopened.IsReadOnly()) << "the first document still holds the chart";
    EXPECT_EQ(WriteProjectElementText(reopened.GetProject()).toStdString(), changed.toStdString());
    const CProjectData& project = reopened.GetProject();
    // One row more than the source, and the last one, as the action appends. The link count stays
    // the same because the new task is linked to nothing.
    ASSERT_EQ(project.GetTaskCount(), rich->GetTaskCount() + 1);
    EXPECT_EQ(project.GetTask(project.GetTaskCount() - 1)->GetText(FieldId::Name),
              QStringLiteral("Handover"));
    EXPECT_EQ(project.GetLinkCount(), rich->GetLinkCount());

    // Undone and saved again, the chart is the one it was.
    document.GetHistory().Undo();
    ASSERT_TRUE(document.DoFileSave());
    CProjectDocument third;
    ASSERT_TRUE(third.OnOpenDocument(path));
    // This is compared with the text taken before any change, so it covers Undo as well as the
    // second save: a leftover of task 900 would show here.
    EXPECT_EQ(WriteProjectElementText(third.GetProject()).toStdString(), original.toStdString());
}

TEST_F(DocumentRoundTripTest, AChartWithoutCalendarIsFromAnOldVersion)
{
    const QString path = QDir(folder.path()).filePath(QStringLiteral("old.vok"));
    // The project has a summary and a task but no calendar element. The chart still opens, and the
    // single message is a notice with the information icon, not an error.
    WriteBytes(path, "<project><proj><summary Start=\"2024-03-04T08:00\"/><tasks>"
                     "<task ID=\"1\" UniqueID=\"1\" OutlineLevel=\"1\"/></tasks></proj></project>");
    CProjectDocument document;
    ASSERT_TRUE(document.OnOpenDocument(path));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(
        ui.messages[0].text.startsWith(QStringLiteral("This file was saved by an old version of Tessival.")));
    EXPECT_EQ(ui.messages[0].type & MB::ICONMASK, MB::ICONINFORMATION);
    // The file lists one task and the project counts two, since row 0 is the top task, which the
    // file does not list.
    EXPECT_EQ(document.GetProject().GetTaskCount(), 2);
}

// Damage inside the project leaves nothing of it behind.
TEST_F(DocumentRoundTripTest, ADamagedProjectOpensNothing)
{
    std::unique_ptr<CProjectData> rich = RichProject();
    const QString path = WriteChartOf(*rich, QStringLiteral("bridge.xml"));
    const QByteArray whole = ReadBytes(path);
    const qsizetype start = whole.indexOf("<proj");
    const QByteArray element = whole.mid(start, whole.indexOf("</proj>") + 7 - start);
    const QByteArray twoProjects = QByteArray(whole).replace("</project>", element + "</project>");
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QString detail;
    };
    // In the first case the bytes end just before the task with ID 3, so the damage comes after
    // earlier tasks have been read. The detail is the part of the message that tells one kind of
    // damage from another.
    const Case cases[] = {
        {"cut inside the tasks", whole.left(whole.indexOf("<task ID=\"3\"")),
         QStringLiteral("unexpected end")},
        {"two projects", twoProjects, QStringLiteral("more than one <proj>")},
    };
    for (const Case& c : cases) {
        WriteBytes(path, c.bytes);
        // Cleared on each turn, so that the last message belongs to this case and not to the one
        // before.
        ui.messages.clear();
        CProjectDocument document;
        EXPECT_FALSE(document.OnOpenDocument(path)) << c.name;
        ASSERT_FALSE(ui.messages.empty()) << c.name;
        EXPECT_TRUE(ui.messages.back().text.startsWith(QStringLiteral("Unable to open file.\n\n"))) << c.name;
        EXPECT_TRUE(ui.messages.back().text.contains(c.detail))
            << c.name << ": " << ui.messages.back().text.toStdString();
        // A count of 1 is the top task alone: the tasks that came before the damage must not stay
        // in the document. A failed open must not keep hold of the file either.
        EXPECT_EQ(document.GetProject().GetTaskCount(), 1) << c.name;
        EXPECT_EQ(document.GetProject().GetLinkCount(), 0) << c.name;
        EXPECT_FALSE(document.IsHoldingFile()) << c.name;
    }
}

} // namespace
