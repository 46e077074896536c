// Undo and Redo of a field edit in a chart linked to the stand-in Microsoft
// Project: the plan gets a text that reads back to exactly the value it had,
// never the shorter text a cell shows, with the values the plan set from
// the edit (a typed start's constraint); the chart saved after Do then Undo
// is the one saved before, byte for byte.
#include "document/BoxCellsAction.h"
#include "document/MoveActions.h"
#include "document/ProjectDocument.h"
#include "document/tests/DocumentTestSupport.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldStyles.h"
#include "model/project/ProjectData.h"
#include "msproject/link/LinkServices.h"
#include "msproject/server/Plan.h"
#include "msproject/server/PlanElement.h"
#include "msproject/server/TaskFields.h"
#include "msproject/tests/PlanFixture.h"
#include "msproject/tests/RunningLinkFixture.h"
#include "msproject/tests/StandInScope.h"
#include "platform/Currency.h"
#include "platform/OleDateTime.h"
#include "styles/NetworkViewStyle.h"
#include "styles/ViewList.h"

#include <QFile>
#include <QLocale>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// A date to the minute, "yyyy-MM-dd hh:mm".
QString MinuteText(const COleDateTime& date)
{
    return QString::asprintf("%04d-%02d-%02d %02d:%02d", date.GetYear(), date.GetMonth(), date.GetDay(),
                             date.GetHour(), date.GetMinute());
}

class LinkedUndoTest : public CRunningLinkFixture
{
protected:
    // A chart linked to the plan House (Build, then T11 under it).
    void OpenLinkedChart()
    {
        app.appDirectory = m_files.path();
        const QString path = m_files.filePath(QStringLiteral("House.xml"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(PhasePlanXml(1, {}, {}));
        file.close();
        ASSERT_TRUE(m_document.OnNewDocument());
        ASSERT_TRUE(OpenDataSource(m_document.GetProject(), path, QString(), QString()));
        ASSERT_TRUE(m_document.IsLinked());
    }

    // The chart linked, the plan calculated as Microsoft Project has it
    // open, and the chart holding its dates.
    void OpenCalculatedChart()
    {
        OpenLinkedChart();
        ASSERT_TRUE(CStandInScope::Server()->ActivePlan()->Calculate());
        ASSERT_TRUE(m_document.RefetchFromPlan());
        ASSERT_TRUE(m_document.FetchProjectInfo());
    }

    QByteArray Saved()
    {
        const QString path = m_files.filePath(QStringLiteral("state.vok"));
        EXPECT_TRUE(m_document.SaveFile(path, false, false, 0, false));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // A task's value of the field as the plan holds it, at full precision:
    // a date as "yyyy-MM-dd hh:mm" ("NA" for none), money in
    // ten-thousandths, a duration in minutes.
    QString PlanValue(int field, int uid = 11)
    {
        CPlan& plan = *CStandInScope::Server()->ActivePlan();
        for (CPlanElement* task : plan.VisibleTasks()) {
            if (task->ChildText(u"UID") != QString::number(uid))
                continue;
            const SPlanTaskField& spec = *TaskFieldOfMember(TaskFieldMember(field));
            if (spec.kind == PlanFieldKind::Duration || spec.kind == PlanFieldKind::Work)
                return QString::number(GetTaskFieldMinutes(plan, *task, spec), 'g', 17);
            const CVariant value = GetTaskField(plan, *task, spec);
            switch (value.Type()) {
            case VariantType::Date:
                return MinuteText(value.Date());
            case VariantType::Double:
                return QString::number(value.Double(), 'g', QLocale::FloatingPointShortest);
            case VariantType::Currency:
                return QString::number(value.Currency().m_cur);
            case VariantType::I4:
                return QString::number(value.I4());
            case VariantType::Bool:
                return value.Bool() ? QStringLiteral("yes") : QStringLiteral("no");
            default:
                return value.Text();
            }
        }
        ADD_FAILURE() << "task " << uid << " is not in the plan";
        return {};
    }

    // T11's values in the plan of every field an edit may change, one
    // "name=value" a line.
    QByteArray PlanTask()
    {
        static constexpr struct
        {
            const char* name;
            int field;
        } kFields[] = {
            {"Start", FieldId::Start},
            {"Finish", FieldId::Finish},
            {"Duration", FieldId::Duration},
            {"ConstraintType", FieldId::ConstraintType},
            {"ConstraintDate", FieldId::ConstraintDate},
            {"Milestone", FieldId::Milestone},
            {"PercentComplete", FieldId::PercentComplete},
            {"ActualStart", FieldId::ActualStart},
            {"ActualFinish", FieldId::ActualFinish},
            {"ActualDuration", FieldId::ActualDuration},
            {"RemainingDuration", FieldId::RemainingDuration},
            {"Work", FieldId::Work},
        };
        QByteArray values;
        for (const auto& field : kFields)
            values += QByteArray(field.name) + '=' + PlanValue(field.field).toLatin1() + '\n';
        return values;
    }

    // Does the step, then Undo, Redo and Undo: after each the saved chart
    // and the plan's values (plan) are those before or after the step.
    void ExpectUndoAndRedoGiveBack(const std::function<void()>& step, const std::function<QByteArray()>& plan)
    {
        const QByteArray before = Saved();
        const QByteArray planBefore = plan();
        step();
        const QByteArray after = Saved();
        const QByteArray planAfter = plan();
        ASSERT_NE(planAfter, planBefore);
        for (const bool undo : {true, false, true}) {
            if (undo)
                m_document.GetHistory().Undo();
            else
                m_document.GetHistory().Redo();
            ExpectSameFile(Saved(), undo ? before : after);
            ExpectSameFile(plan(), undo ? planBefore : planAfter);
        }
    }

    CTestApp app;
    CProjectDocument m_document;
};

// Each value holds more than its cell shows ("3/1/75", "1.23", "$12.35",
// "0.21d"): Undo gives chart and plan the value itself, Redo the edit's.
TEST_F(LinkedUndoTest, UndoAndRedoGiveChartAndPlanTheStoredValues)
{
    const struct
    {
        const char* name;
        int field;
        const char* value; // typed first: the value Undo gives back
        const char* edit;
        const char* planValue; // as PlanValue gives them
        const char* planEdit;
    } cases[] = {
        {"a date with its century and minutes", FieldId::Date1, "3/1/2075 1:37 PM", "6/2/2030",
         "2075-03-01 13:37", "2030-06-02 08:00"},
        {"a number with every decimal", FieldId::Number1, "1.23456", "7", "1.23456", "7"},
        {"money with four decimals", FieldId::Cost1, "12.3456", "3", "123456", "30000"},
        {"a duration in minutes", FieldId::Duration, "100m", "2d", "100", "960"},
    };
    OpenLinkedChart();
    CProjectData& project = m_document.GetProject();
    const int row = project.FindTaskIndex(CTaskKey(11));
    ASSERT_GT(row, 0);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_TRUE(m_document.EditTaskField(row, test.field, QString::fromLatin1(test.value)));
        EXPECT_EQ(PlanValue(test.field), QLatin1String(test.planValue));
        const QByteArray before = Saved();
        ASSERT_TRUE(m_document.EditTaskField(row, test.field, QString::fromLatin1(test.edit)));
        EXPECT_EQ(PlanValue(test.field), QLatin1String(test.planEdit));
        const QByteArray after = Saved();

        m_document.GetHistory().Undo();
        ExpectSameFile(Saved(), before);
        EXPECT_EQ(PlanValue(test.field), QLatin1String(test.planValue));
        m_document.GetHistory().Redo();
        ExpectSameFile(Saved(), after);
        EXPECT_EQ(PlanValue(test.field), QLatin1String(test.planEdit));
        m_document.GetHistory().Undo();
        ExpectSameFile(Saved(), before);
        EXPECT_EQ(PlanValue(test.field), QLatin1String(test.planValue));
    }
}

// Edits whose consequences the plan works out itself: a typed Start or
// Finish holds the task there by a constraint, "% Complete" gives the
// actual and remaining durations, a duration of nothing makes a
// milestone. Undo gives the plan's task back every value it held, Redo
// the edit's.
TEST_F(LinkedUndoTest, UndoAndRedoGiveThePlanTheEditsConsequencesBack)
{
    const struct
    {
        const char* name;
        int field;
        const char* edit;
    } cases[] = {
        {"a typed start", FieldId::Start, "3/4/26"},
        {"a typed finish", FieldId::Finish, "3/6/26"},
        {"progress", FieldId::PercentComplete, "50"},
        {"a duration of nothing", FieldId::Duration, "0"},
        {"a constraint", FieldId::ConstraintType, "Must Start On"},
    };
    OpenCalculatedChart();
    CProjectData& project = m_document.GetProject();
    const int row = project.FindTaskIndex(CTaskKey(11));
    ASSERT_GT(row, 0);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ExpectUndoAndRedoGiveBack(
            [&] { EXPECT_TRUE(m_document.EditTaskField(row, test.field, QString::fromLatin1(test.edit))); },
            [this] { return PlanTask(); });
    }
}

// A box moved in the network chart over a date that holds more than the
// box shows, or over a start the plan holds by no constraint: Undo gives
// chart and plan the stored date and the constraint they had, not the ones
// the box's text and the move would give.
TEST_F(LinkedUndoTest, UndoOfABoxMoveGivesChartAndPlanTheStoredValues)
{
    using MakeMove = std::function<std::unique_ptr<CAction>(STaskFieldChange)>;
    const MakeMove moveTasks = [](STaskFieldChange change) {
        return std::make_unique<CMoveTasksAction>("Network", std::vector<CTaskKey>{change.key}, 0, 0,
                                                  std::vector<CLayoutTasksAction::SCell>{{1, 1}},
                                                  std::vector<SNetworkCell>{{0, 0, 0, 0}}, SGridLines{},
                                                  SGridLines{}, false, std::vector<STaskFieldChange>{change});
    };
    const MakeMove boxCells = [](STaskFieldChange change) {
        return std::make_unique<CBoxCellsAction>("Network", CBoxCellsAction::MoveDescription(1),
                                                 std::vector<CTaskKey>{change.key}, CBoxCellsAction::SState{},
                                                 CBoxCellsAction::SState{true, {}},
                                                 std::vector<STaskFieldChange>{change});
    };
    const struct
    {
        const char* name;
        int field;
        const char* typed; // first, when not null
        const MakeMove& move;
    } cases[] = {
        {"a start the plan holds by no constraint", FieldId::Start, nullptr, moveTasks},
        {"a date with its century and minutes", FieldId::Date1, "3/1/2075 1:37 PM", moveTasks},
        {"a start held at a minute of 2075", FieldId::Start, "3/1/2075 1:37 PM", moveTasks},
        {"the same start, moved as the chart's kept cells", FieldId::Start, nullptr, boxCells},
    };
    OpenCalculatedChart();
    CViewList& views = m_document.GetViewList();
    views.RenameView(views.AddNewView(CViewList::NetworkChart), QStringLiteral("Network"));
    CProjectData& project = m_document.GetProject();
    const int row = project.FindTaskIndex(CTaskKey(11));
    ASSERT_GT(row, 0);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        if (test.typed != nullptr) {
            ASSERT_TRUE(m_document.EditTaskField(row, test.field, QString::fromLatin1(test.typed)));
        }
        ExpectUndoAndRedoGiveBack(
            [&] {
                m_document.GetHistory().AddAction(test.move(
                    {CTaskKey(11), test.field, project.FormatTaskFieldAt(row, test.field, FieldStyle::Plain),
                     QStringLiteral("6/2/2030")}));
            },
            [&] { return PlanTask() + "Field=" + PlanValue(test.field).toLatin1(); });
    }
}

// The plan holds a task at a typed start or finish by a constraint: the
// chart shows the constraint the plan holds, type and date.
TEST_F(LinkedUndoTest, TheChartShowsTheConstraintThePlanSetsFromAnEdit)
{
    const struct
    {
        const char* name;
        int field;
        const char* typed;
        const char* type; // as the chart shows it
        const char* planDate;
    } cases[] = {
        {"a typed start", FieldId::Start, "3/4/2026 1:37 PM", "Start No Earlier Than", "2026-03-04 13:37"},
        {"a typed finish", FieldId::Finish, "3/9/2026", "Finish No Earlier Than", "2026-03-09 17:00"},
    };
    OpenCalculatedChart();
    CProjectData& project = m_document.GetProject();
    const int row = project.FindTaskIndex(CTaskKey(11));
    ASSERT_GT(row, 0);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_TRUE(m_document.EditTaskField(row, test.field, QString::fromLatin1(test.typed)));
        EXPECT_EQ(PlanValue(FieldId::ConstraintDate), QLatin1String(test.planDate));
        EXPECT_EQ(project.FormatTaskFieldAt(row, FieldId::ConstraintType, FieldStyle::Plain),
                  QLatin1String(test.type));
        EXPECT_EQ(MinuteText(project.GetTask(row)->GetDateRef(FieldId::ConstraintDate)),
                  QLatin1String(test.planDate));
    }
}

// A summary's value rolled up from its subtasks goes to the plan as the
// chart holds it, never as the shorter text its cell shows.
TEST_F(LinkedUndoTest, RolledUpValuesGoToThePlanAsTheChartHoldsThem)
{
    const struct
    {
        const char* name;
        int field;
        RollupMode mode;
        const char* typed;     // into T11, Build's one task
        const char* planValue; // Build's, as PlanValue gives it
    } cases[] = {
        {"a sum of money", FieldId::Cost1, RollupMode::SumOrEarliest, "12.3456", "123456"},
        {"the largest number", FieldId::Number1, RollupMode::LargestOrFirst, "1.23456", "1.23456"},
        {"a number whose cell shows the same", FieldId::Number1, RollupMode::LargestOrFirst, "1.23457",
         "1.23457"},
        {"the latest date", FieldId::Date1, RollupMode::Largest, "3/1/2075 1:37 PM", "2075-03-01 13:37"},
    };
    OpenLinkedChart();
    CProjectData& project = m_document.GetProject();
    const int row = project.FindTaskIndex(CTaskKey(11));
    ASSERT_GT(row, 0);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        project.SetFieldRollup(test.field, test.mode);
        ASSERT_TRUE(m_document.EditTaskField(row, test.field, QString::fromLatin1(test.typed)));
        EXPECT_EQ(PlanValue(test.field, 11), QLatin1String(test.planValue));
        EXPECT_EQ(PlanValue(test.field, 1), QLatin1String(test.planValue)) << "Build, rolled up";
    }
}

} // namespace
