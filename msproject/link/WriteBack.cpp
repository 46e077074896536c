/*
 * Writes a whole chart into a new Microsoft Project plan, saves it and links the chart to it.
 * SaveToProject drives the run: a first text import creates the tasks, WritePlanData fills in
 * project values, resources, calendars and task values, and SavePlanAndLink saves. Task values
 * travel one by one for small charts and through a temporary table for larger ones. Both routes
 * rely on a chart row and its plan task having the same number. CWriteBackSession holds the
 * settings changed meanwhile, which have to be put back before the connection is released.
 */
#include "msproject/link/WriteBack.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/fields/FieldTable.h"
#include "model/fields/TaskKind.h"
#include "model/format/NumberFormat.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectLocale.h"
#include "msproject/fields/MemberIds.h"
#include "msproject/link/CalendarTransfer.h"
#include "msproject/link/ExchangeFields.h"
#include "msproject/link/MSProjectApp.h"
#include "msproject/link/MSProjectObject.h"
#include "msproject/link/PlanEdits.h"
#include "msproject/link/ProjectFields.h"
#include "platform/LocaleInfo.h"
#include "platform/PathFile.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"
#include "styles/FieldSet.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

namespace {

// The short form serves the import that creates the tasks, the full import list the writing value
// by value, and the full export list the temporary table.
CTextFieldList FieldsOfList(PlanVersion version, bool shortForm, bool exportList)
{
    CFieldSet set;
    if (exportList)
        BuildExportFieldList(set, version, shortForm);
    else
        BuildImportFieldList(set, version, shortForm);
    return TextFieldsOf(set);
}

// Writes the chart's rows 1 on into the scratch file; false when it could
// not be written.
bool WriteScratchText(CProjectData& project, const QString& path, const CTextFieldList& fields,
                      bool assignmentCost, PlanVersion version)
{
    // Truncation matters because the table route writes this same path twice: first the short list
    // that creates the tasks, then the full values.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    STaskTextOptions options;
    options.assignmentCost = assignmentCost;
    options.resourceNamesOnly = version < PlanVersion::Project98;
    // QFile buffers what it is given, so a full disk may show only at the flush; without it a
    // cut-off text could be imported as if it were whole.
    return project.WritePlanImportText(file, fields, options) && file.flush();
}

// What the write-back changed in Microsoft Project and in the number
// format, put back by Restore on every way out.
class CWriteBackSession
{
public:
    // Both references have to outlive the session. The constructor changes nothing; the work
    // starts with Prepare.
    CWriteBackSession(CMSProjectApp& app, CNumberFormat& format) : m_app(app), m_format(format) {}

    // Reads each old value before changing it. There is no destructor that undoes this, so every
    // way out after Prepare has to call Restore.
    void Prepare()
    {
        // Automatic calculation is off while values arrive, so that the plan is not recalculated
        // after each of them. The old state also decides what Restore does at the end.
        m_autoCalculation = m_app.GetSetting(AppMember::Calculation);
        if (m_autoCalculation)
            m_app.SetSetting(AppMember::Calculation, false);
        // The flag is set only when the setting was on, so a user who had it off finds it off
        // afterwards.
        if (m_app.Version() >= PlanVersion::Project2002 && m_app.GetSetting(AppMember::Interruptions)) {
            m_app.SetSetting(AppMember::Interruptions, false);
            m_importInterrupt = true;
        }
        // These three are read ahead of UseDurationFormsOfVersion and SetLanguage, which alter the
        // format; read later, they would hold the changed values.
        m_elapsed = m_format.ShowEstimated();
        m_months = m_format.MonthsAllowed();
        m_language = m_format.Language();
        UseDurationFormsOfVersion(m_format, m_app.Version());
        // A language ID of 0 or less counts as unknown and leaves the format's language as it is.
        if (m_app.LanguageId() > 0 && m_app.LanguageId() != m_format.Language())
            m_format.SetLanguage(m_app.LanguageId());
        m_prepared = true;
    }

    // Needs the application still connected, so it has to run before app is released.
    void Restore()
    {
        if (!m_prepared)
            return;
        // Cleared first, so a second call does nothing and the plan is not calculated twice.
        m_prepared = false;
        m_format.SetShowEstimated(m_elapsed);
        m_format.SetMonthsAllowed(m_months);
        m_format.SetLanguage(m_language);
        if (m_importInterrupt)
            m_app.SetSetting(AppMember::Interruptions, true);
        // With the calculation left off, the plan is calculated once now.
        if (m_autoCalculation)
            m_app.SetSetting(AppMember::Calculation, true);
        else
            m_app.CalculatePlan();
    }

private:
    CMSProjectApp& m_app;
    CNumberFormat& m_format;
    bool m_prepared = false;
    bool m_autoCalculation = false;
    bool m_importInterrupt = false;
    bool m_elapsed = true;
    bool m_months = true;
    int m_language = Lang::English;
};

// The cost a task keeps beside its assignments, written once the table's
// merge has let Microsoft Project calculate the costs of work.
void FinalizeCosts(CProjectData& project, CMSProjectApp& plan)
{
    // Items are fetched by chart row, which holds because the plan's tasks were created in display
    // order.
    CMSProjectObject tasks(plan.GetTasks(), plan.Version());
    for (int i = 0; i < project.GetTaskCount(); ++i) {
        if (project.IsSummaryTask(i) || !project.GetTask(i))
            continue;
        const CTaskFieldValues& task = *project.GetTask(i);
        // Both conditions are needed for a task to be passed over. A task with 8 hours of work but
        // no assignment still gets its cost written, and so does one with an assignment but no
        // work.
        const bool workWithResources =
            CPackedDuration::FromPacked(static_cast<int>(task.GetWork(FieldId::Work))).HasAmount() &&
            !project.GetTaskAssignments(i).isEmpty();
        const COleCurrency cost = task.GetCostRef(FieldId::Cost);
        if (workWithResources || !cost.IsValid() || cost.m_cur == 0)
            continue;
        CMSProjectObject planTask(tasks.InvokeItem(i), plan.Version());
        if (planTask.IsAttached())
            planTask.SetFieldValue(FieldId::Cost, CVariant::FromCurrency(cost));
    }
}

} // namespace

// Project 98 and older read one profile entry, with 10 as the default; later versions read
// another, with 100.
int GetWriteBackThreshold(PlanVersion version)
{
    return version > PlanVersion::Project98
               ? GetProfileInt(QStringLiteral("Options"), QStringLiteral("GotoTaskCount2000"), 100)
               : GetProfileInt(QStringLiteral("Options"), QStringLiteral("GotoTaskCount98"), 10);
}

// The threshold itself already belongs to the table route: with the default of 100, a count of 99
// is written value by value and 100 goes through the table. The count includes row 0, the project
// summary.
bool WritesValueByValue(int taskCount, PlanVersion version)
{
    return taskCount < GetWriteBackThreshold(version);
}

// Writes one chart row, i, to the plan task numbered planTask. The two are separate so that a
// caller may write to a task at another position; the calls here pass the same number for both.
// False means the row has no record or the plan no such task, and then nothing was written.
bool WriteTaskToProject(CProjectData& project, int i, int planTask, CMSProjectApp& plan,
                        const CTextFieldList& fields, const CNumberFormat& format)
{
    const CTaskFieldValues* task = project.GetTask(i);
    CMSProjectObject tasks(plan.GetTasks(), plan.Version());
    CMSProjectObject target(tasks.InvokeItem(planTask), plan.Version());
    if (!task || !target.IsAttached())
        return false;
    const TaskKind taskKind = TaskKindOf(project.IsSummaryTask(i));
    // Works on a copy because the caller's format is const; the duration forms are set here so
    // that the result does not depend on the caller having prepared them.
    CNumberFormat durations = format;
    UseDurationFormsOfVersion(durations, plan.Version());
    // Predecessors name the plan's IDs, which are the display indexes.
    QHash<CTaskKey, int> planIds;
    for (int row = 0; row < project.GetTaskCount(); ++row)
        planIds.insert(project.GetTaskUID(row), row);

    const CProjectLocale& catalogue = GetFieldTable();
    for (const STextField& entry : fields) {
        // Whether a field is read-only can differ between summary and ordinary tasks and with the
        // chart being linked, so it is asked for each field of each task.
        const int field = entry.field;
        if (catalogue.IsFieldReadOnly(field, taskKind, project.IsLinked()))
            continue;
        // Left empty, it means that the field is not written: an empty text, an unset date or a
        // zero number leaves the plan's own value standing.
        std::optional<CVariant> value;
        switch (catalogue.GetFieldType(field)) {
        case FieldKind::Text:
            if (const QString text = task->GetText(field); !text.isEmpty())
                value = CVariant::FromText(text);
            break;
        case FieldKind::Flag:
            // Only a set flag is sent; a cleared one counts as nothing to write.
            if (task->GetFlag(field))
                value = CVariant::FromBool(true);
            break;
        case FieldKind::Date:
            if (const COleDateTime date = task->GetDateRef(field); date.IsValid() && date.m_dt != 0.0)
                value = CVariant::FromDate(date);
            break;
        case FieldKind::Duration: {
            const int packed = static_cast<int>(task->GetDuration(field));
            // Duration is written even when it is zero, because a task of no length is a real
            // value. In any other duration field, zero counts as empty.
            if (field == FieldId::Duration || CPackedDuration::FromPacked(packed).HasAmount())
                value = CVariant::FromText(durations.FormatPackedDurationEx(packed, DurationStyle::Letters));
            break;
        }
        case FieldKind::Cost:
            if (const COleCurrency cost = task->GetCostRef(field); cost.IsValid() && cost.m_cur != 0)
                value = CVariant::FromCurrency(cost);
            break;
        case FieldKind::Integer:
            if (const int number = task->GetInt(field); number != 0)
                value = CVariant::FromI4(number);
            break;
        case FieldKind::Number:
            if (const double number = task->GetNumber(field); number != 0.0)
                value = CVariant::FromDouble(number);
            break;
        // There is no test for zero here, unlike with the numbers above: 0 is a list choice like
        // the others and has to reach the plan.
        case FieldKind::List:
            // The project summary keeps Microsoft Project's own constraint
            // and priority.
            if (i != 0 || (field != FieldId::ConstraintType && field != FieldId::Priority))
                value = CVariant::FromI4(task->GetListValue(field));
            break;
        case FieldKind::Percent:
            if (const int percent = task->GetPercent(field); percent != 0)
                value = CVariant::FromI2(static_cast<qint16>(percent));
            break;
        case FieldKind::Work: {
            const int packed = static_cast<int>(task->GetWork(field));
            if (CPackedDuration::FromPacked(packed).HasAmount())
                value = CVariant::FromText(durations.FormatPackedDurationEx(packed, DurationStyle::Letters));
            break;
        }
        case FieldKind::Resource:
            if (const QString text = project.GetTaskPlanResourceText(i, field, plan.Version());
                !text.isEmpty())
                value = CVariant::FromText(text);
            break;
        case FieldKind::Links:
            // planIds turns the chart's keys into the row numbers that the plan uses as task IDs;
            // the links could not be matched in the plan by the chart's own keys.
            if (const QString text =
                    project.FormatDependencyFieldAt(i, field, durations, false, nullptr, &planIds);
                !text.isEmpty())
                value = CVariant::FromText(text);
            break;
        default:
            break;
        }
        // The one place where a value reaches the plan, so a new field kind only has to fill
        // value.
        if (value)
            target.SetFieldValue(field, *value);
    }
    return true;
}

namespace {

// The tasks' values through the temporary table, the plan's summary row
// value by value; false, reported, when the table could not be made.
bool MergeTasksThroughTable(CProjectData& project, CMSProjectApp& app, CMSProjectApp& plan,
                            PlanVersion version, const CNumberFormat& format, const QString& scratch,
                            const QString& planPath)
{
    using namespace WriteBackNames;
    CUiServices& ui = UiServices();
    ui.SetStatusText(QStringLiteral("Identifying task fields"));
    // The export list defines the table's columns, while the summary row further down uses the
    // import list, as the value-by-value route does.
    const CTextFieldList fields = FieldsOfList(version, false, true);
    const QString table = QString::fromLatin1(kTempTable);
    const QString planName = plan.GetTextMember(ProjectMember::FullName.newer, true);
    std::vector<int> columns;
    for (const STextField& entry : fields)
        columns.push_back(entry.field);
    // Removes a table of the same name from the plan before it is defined anew.
    app.DeletePlanItem(planName, OrganizerItem::Table, table);
    // The base table brings the "ID" column the merge matches rows by; the
    // list's own columns follow it.
    const bool withBase = version >= PlanVersion::Project98;
    if (!app.DefineExchangeTable(table, columns, withBase ? QString::fromLatin1(kBaseTable) : QString(),
                                 withBase ? 1 : 0)) {
        ui.MessageBox(app.NeedsSetUp()
                          ? QStringLiteral("Cannot save - Microsoft Project is not set up for Tessival. "
                                           "Choose Tools > Microsoft Project > Setup, then save again.")
                          : QStringLiteral("Cannot save - failed to create Table in Microsoft Project."),
                      MB::OK);
        return false;
    }
    // The table is copied out of the plan by its path, so the plan is saved under that path first.
    // With an empty path there is nothing to copy from, and the step is left out.
    if (version >= PlanVersion::Project98 && !planPath.isEmpty()) {
        app.SavePlanAs(planPath);
        app.CopyItemToGlobal(planPath, OrganizerItem::Table, table);
    }
    ui.SetStatusText(QStringLiteral("Saving task data"));
    // The plan's own summary row is never a row of the text: its values go
    // value by value.
    WriteTaskToProject(project, 0, 0, plan, FieldsOfList(version, false, false), format);
    // The text's columns are the ones the table kept, in its order.
    CTextFieldList tableFields;
    // Text and table have to agree column by column, or values would land in the wrong fields. If
    // columns holds B, A and fields holds A, B, C, the text gets B, A; a column without an entry
    // in fields is left out.
    for (const int column : columns) {
        const auto entry = std::find_if(fields.begin(), fields.end(),
                                        [column](const STextField& f) { return f.field == column; });
        if (entry != fields.end())
            tableFields.push_back(*entry);
    }
    ui.SetStatusText(QStringLiteral("Merging task data"));
    // The import runs only when the scratch text was written completely.
    const bool merged =
        WriteScratchText(project, scratch, tableFields, true, version) &&
        app.ImportIntoPlan(scratch, table, QString::fromLatin1(kTextFormat), false, false, true, true);
    if (version > PlanVersion::Project98)
        app.DeleteGlobalItem(OrganizerItem::Table, table);
    if (merged) {
        ui.SetStatusText(QStringLiteral("Finalizing task data"));
        FinalizeCosts(project, plan);
    }
    // The answer speaks of the table alone: it becomes tableUsed, which tells SavePlanAndLink that
    // there is a table to delete.
    return true;
}

// Project values, field titles, resources, the calendar and then the tasks'
// values into the new plan, which holds the chart's tasks in display order.
// False when the temporary table could not be made; tableUsed says whether
// it was.
bool WritePlanData(CProjectData& project, CMSProjectApp& app, CMSProjectApp& plan, PlanVersion version,
                   const CNumberFormat& format, bool valueByValue, const QString& scratch,
                   const QString& planPath, bool& tableUsed, std::vector<CTaskKey>& oldKeys,
                   std::vector<int>& planTasks)
{
    CUiServices& ui = UiServices();
    ui.SetStatusText(QStringLiteral("Setting project data"));
    WriteProjectFields(plan, project);
    WriteFieldTitles(app, project);
    ui.SetStatusText(QStringLiteral("Setting resource data"));
    CMSProjectObject resources(plan.GetResources(), version);
    // Resources go in before the task values, whose resource fields name them.
    if (resources.IsAttached())
        WriteResources(resources, project.Resources());
    WriteCalendarToPlan(project.GetCalendar(), plan);
    // The tasks' own calendars before their values, so that the plan
    // schedules each of them in its own.
    if (const int lost = WriteTaskCalendarsToPlan(project, app, plan); lost > 0)
        ui.MessageBox(lost == 1
                          ? QStringLiteral("Microsoft Project did not take the calendar of 1 task: it "
                                           "will work in the project's calendar.")
                          : QStringLiteral("Microsoft Project did not take the calendars of %1 tasks: they "
                                           "will work in the project's calendar.")
                                .arg(lost),
                      MB::OK | MB::ICONWARNING);

    ui.SetStatusText(QStringLiteral("Setting task data"));
    const int count = project.GetTaskCount();
    // Both vectors are replaced, whatever they held, and filled before the task values are
    // written. Entry i pairs the chart's key for row i with its plan task, so three rows give plan
    // tasks 0, 1 and 2.
    oldKeys.assign(static_cast<size_t>(count), CTaskKey());
    planTasks.assign(static_cast<size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
        oldKeys[static_cast<size_t>(i)] = project.GetTaskUID(i);
        planTasks[static_cast<size_t>(i)] = i;
    }
    // Everything above is common to both routes; they part only over the tasks' field values.
    if (!valueByValue) {
        tableUsed = MergeTasksThroughTable(project, app, plan, version, format, scratch, planPath);
        return tableUsed;
    }
    ui.SetStatusText(QStringLiteral("Identifying task fields"));
    const CTextFieldList fields = FieldsOfList(version, false, false);
    ui.SetStatusText(QStringLiteral("Setting task fields"));
    // Row 0 is included here, whereas the table route has to write it on its own.
    for (int i = 0; i < count; ++i)
        WriteTaskToProject(project, i, i, plan, fields, format);
    return true;
}

// Saves the plan as planPath and links the chart with it; a chart is never
// linked to a plan file that was not written.
bool SavePlanAndLink(CProjectData& project, CMSProjectApp& app, CMSProjectApp& plan, const QString& planPath,
                     PlanVersion version, bool tableUsed)
{
    using namespace WriteBackNames;
    // Kept because the link is set before the save has succeeded, and a failed save has to put all
    // three back.
    const QString formerLink = project.GetLinkPath();
    const QString formerPlan = project.GetLinkedPlanPath();
    const QString formerVersion = project.GetLinkVersionName();
    project.SetLinkPath(planPath);
    project.SetLinkedPlanPath(planPath);
    project.SetLinkVersionName(GetMSProjectVersionName(version));
    QString reason;
    const bool saved = app.SavePlanShowingStatus(planPath, GetFileTitleFromPath(planPath), &reason);
    if (!saved)
        UiServices().MessageBox(QStringLiteral("Microsoft Project could not save '%1'.%2")
                                    .arg(QFileInfo(planPath).fileName(),
                                         reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason),
                                MB::OK | MB::ICONWARNING);
    // Microsoft Project's own full name for the plan replaces the path given, provided it reports
    // one.
    if (plan.IsAttached()) {
        if (const QString fullName = plan.GetTextMember(ProjectMember::FullName.newer, true);
            !fullName.isEmpty()) {
            project.SetLinkPath(fullName);
            project.SetLinkedPlanPath(fullName);
        }
    }
    if (saved && tableUsed)
        app.DeletePlanItem(planPath, OrganizerItem::Table, QString::fromLatin1(kTempTable));
    // Has to stay behind the block above, which sets the link from the plan's full name even after
    // a failed save.
    if (!saved) {
        project.SetLinkPath(formerLink);
        project.SetLinkedPlanPath(formerPlan);
        project.SetLinkVersionName(formerVersion);
    }
    return saved;
}

} // namespace

// Runs the whole write-back and answers true only when the plan was saved and the chart linked.
// With an empty planPath the plan is still created and filled, but not saved, and the answer is
// false. oldKeys and planTasks are filled by WritePlanData, so a run that ends earlier leaves them
// as they came.
bool SaveToProject(CProjectData& project, const QString& planPath, const QString& versionName,
                   std::vector<CTaskKey>& oldKeys, std::vector<int>& planTasks)
{
    using namespace WriteBackNames;
    // Decided from the version asked for, before there is a connection. By default, a count of 50
    // goes through the table for Project 98 (50 is not below 10) and value by value for later
    // versions (50 is below 100).
    const bool valueByValue = WritesValueByValue(project.GetTaskCount(), PlanVersionFromString(versionName));
    CWaitCursor wait;
    CUiServices& ui = UiServices();

    // app is the connection to the program; plan is attached to the new project only after the
    // import has created it.
    CMSProjectApp app;
    CMSProjectApp plan;
    // Every return goes through here, so that the status text is cleared and the plan let go
    // before the application.
    const auto finish = [&](bool answer) {
        ui.SetStatusText({});
        plan.Release();
        app.Release();
        return answer;
    };
    if (!app.Connect(versionName))
        return finish(false);
    const PlanVersion version = app.Version();
    // Compares the file name without its folder, so an open plan of the same name from another
    // folder stops the run too. It comes before Prepare, when there are no settings to put back
    // yet.
    if (!planPath.isEmpty() && app.FindOpenProject(QFileInfo(planPath).fileName(), false)) {
        ui.MessageBox(QStringLiteral("Cannot save - file is already open in Microsoft Project"), MB::OK);
        return finish(false);
    }

    // Microsoft Project reads the program's values in its own forms.
    CNumberFormat format;
    // Durations are turned into text with the project's own lengths of day, week and month, not
    // with the defaults of the format.
    format.SetHoursPerDay(project.Settings().HoursPerDay());
    format.SetHoursPerWeek(project.Settings().HoursPerWeek());
    format.SetDaysPerMonth(project.Settings().DaysPerMonth());
    CWriteBackSession session(app, format);
    // The session changes this same format object, so the texts written below use the forms and
    // language set here. From this point on, Restore is due on every way out.
    session.Prepare();

    // The scratch text lies in a folder of its own: two programs writing
    // back at once never share it, and nobody else can put a file there.
    const QTemporaryDir scratchFolder;
    // QTemporaryDir deletes the folder when the function ends; commonEnd removes the file itself
    // earlier, before the plan is saved.
    const QString scratch = scratchFolder.filePath(QStringLiteral("Quorvane.txt"));
    if (!scratchFolder.isValid()) {
        session.Restore();
        ui.MessageBox(QStringLiteral("The chart cannot be written to Microsoft Project: no temporary folder "
                                     "could be made (%1).")
                          .arg(scratchFolder.errorString()),
                      MB::OK | MB::ICONWARNING);
        return finish(false);
    }
    bool tableUsed = false;
    // Shared by the ways out once the scratch folder exists. It has to run before finish, since
    // Restore still talks to the application.
    const auto commonEnd = [&] {
        QFile::remove(scratch);
        ui.ProgressClear();
        session.Restore();
    };

    ui.SetStatusText(QStringLiteral("Creating tasks"));
    // The first pass creates the tasks from the short field list, without assignment costs. Values
    // can be written only afterwards, as they are addressed to existing plan tasks.
    if (!WriteScratchText(project, scratch, FieldsOfList(version, true, false), false, version) ||
        !app.ImportIntoPlan(scratch, QString::fromLatin1(kImportMap), QString::fromLatin1(kTextFormat), false,
                            false, false, true)) {
        commonEnd();
        return finish(false);
    }

    // The plan just imported is picked up as the active project.
    const DispatchPtr active = app.GetActiveProject();
    if (active && plan.AttachProject(active, version) &&
        !WritePlanData(project, app, plan, version, format, valueByValue, scratch, planPath, tableUsed,
                       oldKeys, planTasks)) {
        commonEnd();
        return finish(false);
    }
    // Comes before the save on purpose: Restore turns calculation back on or calculates the plan
    // once, so the saved file holds calculated values.
    commonEnd();

    const bool saved =
        !planPath.isEmpty() && SavePlanAndLink(project, app, plan, planPath, version, tableUsed);
    return finish(saved);
}
