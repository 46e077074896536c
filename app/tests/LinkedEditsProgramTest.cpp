// Edits of a chart opened from a plan go to the plan: after saving, the plan
// file holds the chart as it stands, and opening the plan again gives the
// same chart.
#include "app/tests/PlanFileFixture.h"
#include "model/fields/FieldIds.h"
#include "model/format/PackedDuration.h"
#include "msproject/link/MSProjectApp.h"
#include "msproject/server/TaskFields.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace {

class LinkedEditsProgramTest : public CPlanFileFixture
{
protected:
    // A chart's tasks as "name|level|minutes|predecessor names", in order.
    // A summary's duration is Microsoft Project's own calculation, which the
    // chart takes with the next fetch: "-" stands for it.
    static QStringList ChartRows(const CProjectData& project)
    {
        QStringList rows;
        for (int row = 1; row < project.GetTaskCount(); ++row) {
            const bool summary = row + 1 < project.GetTaskCount() &&
                                 project.GetOutlineLevel(row + 1) > project.GetOutlineLevel(row);
            const CTaskKey key = project.GetTaskUID(row);
            QStringList predecessors;
            for (const CTaskLink& link : project.Links().Links())
                if (link.successor == key)
                    if (const CTaskFieldValues* other =
                            project.GetTask(project.FindTaskIndex(link.predecessor)))
                        predecessors << other->GetText(FieldId::Name);
            predecessors.sort();
            const CPackedDuration duration = CPackedDuration::FromPacked(
                static_cast<int>(project.GetTask(row)->GetDuration(FieldId::Duration)));
            rows << QStringList{project.GetTask(row)->GetText(FieldId::Name),
                                QString::number(project.GetOutlineLevel(row)),
                                summary ? QStringLiteral("-") : QString::number(duration.Amount()),
                                predecessors.join(u',')}
                        .join(u'|');
        }
        return rows;
    }
    // A plan file's tasks in the same form.
    static QStringList PlanFileRows(const QString& path)
    {
        CPlan plan;
        QString error;
        if (!plan.Open(path, error))
            return {error};
        static const QRegularExpression time(QStringLiteral("^PT(\\d+)H(\\d+)M"));
        QStringList rows;
        const std::vector<CPlanElement*> tasks = plan.VisibleTasks();
        for (size_t n = 0; n < tasks.size(); ++n) {
            const CPlanElement* task = tasks[n];
            const bool summary = n + 1 < tasks.size() && tasks[n + 1]->ChildText(u"OutlineLevel").toInt() >
                                                             task->ChildText(u"OutlineLevel").toInt();
            QStringList predecessors;
            for (const CPlanElement* link : task->ChildrenNamed(u"PredecessorLink"))
                if (const CPlanElement* other =
                        plan.TaskByUniqueId(link->ChildText(u"PredecessorUID").toInt()))
                    predecessors << other->ChildText(u"Name");
            predecessors.sort();
            const QRegularExpressionMatch parts = time.match(task->ChildText(u"Duration"));
            const int minutes =
                parts.hasMatch() ? parts.captured(1).toInt() * 60 + parts.captured(2).toInt() : -1;
            rows << QStringList{task->ChildText(u"Name"), task->ChildText(u"OutlineLevel"),
                                summary ? QStringLiteral("-") : QString::number(minutes),
                                predecessors.join(u',')}
                        .join(u'|');
        }
        return rows;
    }
    static QStringList NamesAndLevels(const QStringList& rows)
    {
        QStringList shape;
        for (const QString& row : rows)
            shape << row.section(u'|', 0, 1);
        return shape;
    }
};

// Every kind of edit of a linked chart, against the plan it came from:
// Garden, Beds (1) with Dig (2), Sow (3, after Dig) and Water (4, after Sow).
TEST_F(LinkedEditsProgramTest, EveryEditOfALinkedChartIsInThePlanAndComesBackFromIt)
{
    StartWithLinkSetUp();
    // The user keeps Microsoft Project running beside the charts.
    CMSProjectApp running;
    ASSERT_TRUE(running.Connect(QStringLiteral("12.0")));
    const auto key = [](CProgramDocument& d, int row) { return d.GetProject().GetTaskUID(row); };
    struct Case
    {
        const char* name;
        std::function<bool(CProgramDocument&)> edit;
        QStringList shape; // the plan's rows afterwards, "name|level"
        const char* row;   // one whole row to find in the plan, "" for none
    };
    const Case cases[] = {
        {"a name",
         [&](CProgramDocument& d) {
             return d.ApplyFieldChange(key(d, 3), FieldId::Name, QStringLiteral("Sow seeds"));
         },
         {"Beds|1", "Dig|2", "Sow seeds|2", "Water|2"},
         "Sow seeds|2|480|Dig"},
        {"a duration",
         [&](CProgramDocument& d) {
             return d.ApplyFieldChange(key(d, 2), FieldId::Duration, QStringLiteral("3d"));
         },
         {"Beds|1", "Dig|2", "Sow|2", "Water|2"},
         "Dig|2|1440|"},
        {"a predecessor",
         [&](CProgramDocument& d) {
             return d.ApplyFieldChange(key(d, 4), FieldId::Predecessors, QStringLiteral("2"));
         },
         {"Beds|1", "Dig|2", "Sow|2", "Water|2"},
         "Water|2|480|Dig"},
        {"insert after a task",
         [](CProgramDocument& d) {
             d.GetProject().SetCurrentTask(2);
             return d.InsertTask(2);
         },
         {"Beds|1", "Dig|2", "New Task|2", "Sow|2", "Water|2"},
         ""},
        {"insert as first child",
         [](CProgramDocument& d) {
             d.GetProject().SetCurrentTask(4);
             return d.InsertTask(4);
         },
         {"Beds|1", "Dig|2", "Sow|2", "Water|2", "New Task|3"},
         ""},
        {"delete",
         [](CProgramDocument& d) { return d.DeleteTasks({3}); },
         {"Beds|1", "Dig|2", "Water|2"},
         "Water|2|480|"},
        {"delete a phase, keeping its tasks",
         [](CProgramDocument& d) { return d.DeleteTasks({1}, false); },
         {"Dig|1", "Sow|1", "Water|1"},
         "Sow|1|480|Dig"},
        {"indent",
         [](CProgramDocument& d) { return d.IndentTasks({3}, true); },
         {"Beds|1", "Dig|2", "Sow|3", "Water|2"},
         ""},
        {"outdent",
         [](CProgramDocument& d) { return d.IndentTasks({4}, false); },
         {"Beds|1", "Dig|2", "Sow|2", "Water|1"},
         ""},
        {"move after a task",
         [](CProgramDocument& d) { return d.CopyOrMoveTasks(2, {2}, 4, false); },
         {"Beds|1", "Sow|2", "Water|2", "Dig|2"},
         "Sow|2|480|Dig"},
        {"copy after a task",
         [](CProgramDocument& d) { return d.CopyOrMoveTasks(2, {4}, 2, true); },
         {"Beds|1", "Dig|2", "Water|2", "Sow|2", "Water|2"},
         ""},
        {"paste rows",
         [](CProgramDocument& d) {
             return d.PasteTasksFromData(QStringLiteral("ID\tName\tOutline Level\tDuration\tPredecessors\n"
                                                        "7\tFence\t1\t2d\t\n"
                                                        "8\tGate\t2\t1d\t7,99\n"),
                                         2, true, 1);
         },
         {"Beds|1", "Dig|2", "Sow|2", "Water|2", "Fence|1", "Gate|2"},
         "Gate|2|480|Fence"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        const QString plan = Write(QStringLiteral("Garden%1.xml").arg(++n), kGardenPlan);
        auto* chart = dynamic_cast<CProgramDocument*>(app->OpenDocumentFile(plan));
        ASSERT_NE(chart, nullptr) << ui.LastMessage().toStdString();
        ASSERT_TRUE(c.edit(*chart)) << ui.LastMessage().toStdString();
        EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
        // What the plan worked out from the edit (a typed predecessor's
        // link) the chart shows once the user refreshes it.
        if (chart->GetProject().IsOutOfDate())
            GetMainFrame()->ExecuteCommand(Cmd::RefreshAndReset);
        const QStringList edited = ChartRows(chart->GetProject());
        EXPECT_EQ(NamesAndLevels(edited), c.shape);

        dialogs.path = QDir(folder.path()).filePath(QStringLiteral("Garden%1.vok").arg(n));
        ASSERT_TRUE(GetMainFrame()->ExecuteCommand(Cmd::FileSave));
        EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
        const QStringList saved = PlanFileRows(plan);
        EXPECT_EQ(saved, edited) << "the plan file holds the chart";
        if (*c.row != 0) {
            EXPECT_TRUE(saved.contains(QString::fromUtf8(c.row))) << saved.join(u' ').toStdString();
        }

        app->CloseAllDocuments();
        auto* reopened = dynamic_cast<CProgramDocument*>(app->OpenDocumentFile(plan));
        ASSERT_NE(reopened, nullptr) << ui.LastMessage().toStdString();
        EXPECT_EQ(ChartRows(reopened->GetProject()), edited) << "the plan opens as the chart was";
        app->CloseAllDocuments();
    }
    running.Release();
}

// Values typed into the tasks of a linked chart's phase roll up into the
// phase as the field's roll-up asks, and the plan keeps what the chart
// shows; a duration of nothing makes a milestone there and back.
TEST_F(LinkedEditsProgramTest, RolledUpValuesAndMilestonesReachThePlan)
{
    StartWithLinkSetUp();
    CMSProjectApp running;
    ASSERT_TRUE(running.Connect(QStringLiteral("12.0")));
    struct Case
    {
        const char* name;
        int field;
        int mode;
        QString typed[3]; // into the phase's three tasks
        QString phase;    // the phase's value, in the chart and in the plan
    };
    const Case cases[] = {
        {"sum", FieldId::Cost1, 1, {"$10.00", "$5.50", "$1.00"}, "$16.50"},
        {"smallest", FieldId::Number1, 2, {"4", "9", "6"}, "4"},
        {"largest", FieldId::Number1, 3, {"4", "9", "6"}, "9"},
        {"earliest", FieldId::Date1, 4, {"5/3/2026", "5/9/2026", "5/4/2026"}, "5/3/2026"},
        {"latest", FieldId::Date1, 5, {"5/3/2026", "5/9/2026", "5/4/2026"}, "5/9/2026"},
    };
    // The plan's own forms of the values.
    const auto inPlan = [](const QString& shown) {
        QString text = shown;
        text.remove(u'$');
        const QDate date = QDate::fromString(text, QStringLiteral("M/d/yyyy"));
        return date.isValid() ? date.toString(Qt::ISODate) + QStringLiteral("T08:00:00") : text;
    };
    const auto planText = [](const CPlan& plan, const CPlanElement& task, int field) {
        const SPlanTaskField* entry = TaskFieldOfMember(TaskFieldMember(field));
        return entry ? GetTaskFieldText(plan, task, *entry) : QString();
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        const QString path = Write(QStringLiteral("Rollup%1.xml").arg(++n), kGardenPlan);
        auto* chart = dynamic_cast<CProgramDocument*>(app->OpenDocumentFile(path));
        ASSERT_NE(chart, nullptr) << ui.LastMessage().toStdString();
        CProjectData& project = chart->GetProject();
        project.SetFieldRollup(c.field, c.mode);
        for (int row = 2; row <= 4; ++row)
            ASSERT_TRUE(chart->ApplyFieldChange(project.GetTaskUID(row), c.field, c.typed[row - 2]));
        EXPECT_EQ(project.FormatTaskFieldAt(1, c.field, 0), c.phase) << "the chart rolled the value up";
        dialogs.path = QDir(folder.path()).filePath(QStringLiteral("Rollup%1.vok").arg(n));
        ASSERT_TRUE(GetMainFrame()->ExecuteCommand(Cmd::FileSave));
        EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
        CPlan saved;
        QString error;
        ASSERT_TRUE(saved.Open(path, error)) << error.toStdString();
        const std::vector<CPlanElement*> tasks = saved.VisibleTasks();
        ASSERT_EQ(tasks.size(), 4u);
        QStringList values;
        for (const CPlanElement* task : tasks)
            values << planText(saved, *task, c.field);
        EXPECT_EQ(values,
                  QStringList({inPlan(c.phase), inPlan(c.typed[0]), inPlan(c.typed[1]), inPlan(c.typed[2])}));
        app->CloseAllDocuments();
    }

    // Milestones: the plan decides from the duration, and the chart shows it.
    const QString path = Write(QStringLiteral("Milestone.xml"), kGardenPlan);
    auto* chart = dynamic_cast<CProgramDocument*>(app->OpenDocumentFile(path));
    ASSERT_NE(chart, nullptr) << ui.LastMessage().toStdString();
    dialogs.path = QDir(folder.path()).filePath(QStringLiteral("Milestone.vok"));
    for (const auto& [typed, milestone] : {std::pair{"0d", true}, std::pair{"2d", false}}) {
        SCOPED_TRACE(typed);
        const CTaskKey water = chart->GetProject().GetTaskUID(4);
        ASSERT_TRUE(chart->ApplyFieldChange(water, FieldId::Duration, QString::fromLatin1(typed)));
        ASSERT_TRUE(GetMainFrame()->ExecuteCommand(Cmd::FileSave));
        CPlan saved;
        QString error;
        ASSERT_TRUE(saved.Open(path, error)) << error.toStdString();
        EXPECT_EQ(saved.VisibleTasks()[3]->ChildText(u"Milestone"),
                  milestone ? QStringLiteral("1") : QStringLiteral("0"));
        chart->RefetchIfOutOfDate();
        const int row = chart->GetProject().FindTaskIndex(water);
        ASSERT_GE(row, 0);
        EXPECT_EQ(chart->GetProject().GetTask(row)->GetFlag(FieldId::Milestone), milestone)
            << "the chart follows";
    }
    app->CloseAllDocuments();
    running.Release();
}

} // namespace
