/*
 * Carries a project's texts, settings, totals and custom field titles between the chart's model
 * and an attached plan, in both directions. A full read sets the conversion factors and default
 * units before it takes the totals, since the totals are packed with those units. A later fetch
 * repeats the totals alone, through the same helper with the baseline part switched off. Writing
 * uses the same table of texts as reading, and compares some settings with the plan's first so
 * that equal ones are left alone. Field titles go through the application driver, not the project
 * driver.
 */
#include "msproject/link/ProjectFields.h"

#include "model/fields/FieldIds.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectData.h"
#include "msproject/fields/MemberIds.h"
#include "msproject/fields/TaskFieldDispids.h"
#include "msproject/link/MSProjectApp.h"
#include "msproject/link/PlanFetch.h"
#include "platform/UiServices.h"

#include <cmath>
#include <optional>

namespace {

// Texts the plan keeps only up to this length.
constexpr int kShortTextLength = 49;

// One row serves both directions: ReadProjectFields copies member into field whole, and
// WriteProjectFields sends field back to member.
struct SProjectText
{
    DispId member;
    int field;
    // Applies to writing only: with it set, a text of 60 characters goes out as its first 49,
    // while the model keeps all 60.
    bool cut;
};
// In the order they are written.
constexpr SProjectText kProjectTexts[] = {{ProjectMember::Manager, FieldId::ProjectManager, true},
                                          {ProjectMember::Company, FieldId::ProjectCompany, true},
                                          {ProjectMember::Author, FieldId::ProjectAuthor, true},
                                          {ProjectMember::Keywords, FieldId::ProjectKeywords, true},
                                          {ProjectMember::Subject, FieldId::ProjectSubject, true},
                                          {ProjectMember::Title, FieldId::ProjectTitle, false},
                                          {ProjectMember::Comments, FieldId::ProjectComments, false}};

void ReadDate(CMSProjectApp& project, DispId member, CProjectData& model, int field)
{
    // Starts as null and is stored in any case, so when the call leaves it untouched the field
    // becomes null instead of keeping an older date.
    COleDateTime date = COleDateTime::Null();
    project.GetProjectDate(member, date);
    model.Summary().SetDate(field, date);
}

// The plan's number becomes the amount as it is, without conversion; the unit is packed beside it.
void ReadPacked(CMSProjectApp& project, DispId member, CProjectData& model, int field, int unit)
{
    model.Summary().SetDuration(field, CPackedDuration(project.GetProjectInteger(member), unit).Packed());
}

// The totals, dates and costs a fetch changes; with baselines also the
// baseline values.
void ReadTotals(CMSProjectApp& project, CProjectData& model, bool baselines)
{
    CProjectSummary& summary = model.Summary();
    // Both units come from the model, so ReadProjectFields has to set them before it calls here.
    const int workUnit = model.Settings().DefaultWorkUnit();
    const int durationUnit = model.Settings().DefaultDurationUnit();
    summary.SetPercent(FieldId::ProjectPercentComplete,
                       project.GetProjectInteger(ProjectMember::PercentComplete));
    summary.SetPercent(FieldId::ProjectPercentWorkComplete,
                       project.GetProjectInteger(ProjectMember::PercentWorkComplete));
    ReadPacked(project, ProjectMember::Work, model, FieldId::ProjectWork, workUnit);
    if (baselines)
        ReadPacked(project, ProjectMember::BaselineWork, model, FieldId::ProjectBaselineWork, workUnit);
    ReadPacked(project, ProjectMember::ActualWork, model, FieldId::ProjectActualWork, workUnit);
    ReadPacked(project, ProjectMember::Duration, model, FieldId::ProjectDuration, durationUnit);
    if (baselines)
        ReadPacked(project, ProjectMember::BaselineDuration, model, FieldId::ProjectBaselineDuration,
                   durationUnit);
    ReadPacked(project, ProjectMember::ActualDuration, model, FieldId::ProjectActualDuration, durationUnit);
    ReadPacked(project, ProjectMember::StartVariance, model, FieldId::ProjectStartVariance, durationUnit);
    ReadPacked(project, ProjectMember::FinishVariance, model, FieldId::ProjectFinishVariance, durationUnit);
    ReadDate(project, ProjectMember::Start, model, FieldId::ProjectStart);
    ReadDate(project, ProjectMember::Finish, model, FieldId::ProjectFinish);
    // The schedule direction is taken together with the baselines, so a read of the totals alone
    // leaves the model's direction as it is.
    if (baselines)
        model.SetScheduleFromStart(project.GetScheduleFromStart());
    ReadDate(project, ProjectMember::ActualStart, model, FieldId::ProjectActualStart);
    ReadDate(project, ProjectMember::ActualFinish, model, FieldId::ProjectActualFinish);
    if (baselines) {
        ReadDate(project, ProjectMember::BaselineStart, model, FieldId::ProjectBaselineStart);
        ReadDate(project, ProjectMember::BaselineFinish, model, FieldId::ProjectBaselineFinish);
    }
    summary.SetCost(FieldId::ProjectCost, project.GetProjectCurrency(ProjectMember::Cost));
    if (baselines)
        summary.SetCost(FieldId::ProjectBaselineCost,
                        project.GetProjectCurrency(ProjectMember::BaselineCost));
    summary.SetCost(FieldId::ProjectActualCost, project.GetProjectCurrency(ProjectMember::ActualCost));
}

} // namespace

void ReadProjectFields(CMSProjectApp& project, CProjectData& model)
{
    // Seeded with the model's own time, which stays in force when the call leaves the variable
    // untouched; the finish time below works the same way.
    COleDateTime time = model.Settings().DefaultStartTime();
    project.GetDefaultStartTime(time);
    model.SetDefaultStartTime(time);
    time = model.Settings().DefaultFinishTime();
    project.GetDefaultFinishTime(time);
    model.SetDefaultFinishTime(time);

    // Works on a copy, so that parts of the format not set here keep the model's values and the
    // model takes the result in one step.
    CCurrencyFormat currency = model.GetCurrencyFormat();
    currency.SetSymbol(project.GetCurrencySymbol().left(CCurrencyFormat::kMaxSymbolLength));
    currency.SetDigits(project.GetCurrencyDigits());
    currency.SetPositiveOrder(project.GetCurrencyPosition());
    model.SetCurrencyFormat(currency);

    // Values outside the model's ranges keep the model's own.
    model.SetHoursPerDay(project.GetHoursPerDay());
    model.SetHoursPerWeek(project.GetHoursPerWeek());
    // The driver works with a whole number here, so the model's own value is rounded before it
    // serves as the seed.
    int daysPerMonth = static_cast<int>(std::lround(model.Settings().DaysPerMonth()));
    project.GetDaysPerMonth(daysPerMonth);
    model.SetDaysPerMonth(daysPerMonth);
    // A packed duration of amount zero carries just the unit, which is the form the model's
    // settings take. Both units must be in place before ReadTotals runs.
    model.SetDefaultDurationUnit(CPackedDuration(0, project.GetDefaultDurationUnits()).Packed());
    model.SetDefaultWorkUnit(CPackedDuration(0, project.GetDefaultWorkUnits()).Packed());
    model.SetMultipleCriticalPaths(project.GetMultipleCriticalPaths());
    // The plan gives the slack in days and the model keeps minutes of working time: 2 days at 8
    // hours are 2 * 8 * 60 = 960. The hours per day must already be set above, or the slack would
    // be converted with the old factor.
    const double minutes = project.GetCriticalSlack() * model.Settings().HoursPerDay() * 60.0;
    model.SetCriticalSlack(CPackedDuration(static_cast<int>(minutes), DurationUnit::Days).Packed());

    CProjectSummary& summary = model.Summary();
    summary.SetText(FieldId::ProjectName, project.GetTextMember(ProjectMember::Name, true));
    const QString fullName = project.GetTextMember(project.Pick(ProjectMember::FullName), true);
    // Without a full name both paths stay as they were, so the chart does not lose its link.
    if (!fullName.isEmpty()) {
        model.SetLinkPath(fullName);
        model.SetLinkedPlanPath(fullName);
    }
    for (const SProjectText& text : kProjectTexts)
        summary.SetText(text.field, project.GetProjectText(text.member));
    ReadTotals(project, model, true);
}

void ReadApplicationInfo(CMSProjectApp& application, CProjectData& model)
{
    model.SetPlanDateConventions(application.GetDateOrder(), application.GetAmText(),
                                 application.GetPmText());
}

void ReadProjectTotals(CMSProjectApp& project, CProjectData& model)
{
    ReadTotals(project, model, false);
}

void WriteProjectFields(CMSProjectApp& project, const CProjectData& model)
{
    const CProjectSummary& summary = model.Summary();
    for (const SProjectText& text : kProjectTexts) {
        const QString value = summary.GetText(text.field);
        project.SetProjectText(text.member, text.cut ? value.left(kShortTextLength) : value);
    }
    const CScheduleSettings& settings = model.Settings();
    project.SetHoursPerDay(settings.HoursPerDay());
    project.SetHoursPerWeek(settings.HoursPerWeek());
    project.SetDaysPerMonth(settings.DaysPerMonth());
    project.SetDefaultStartTime(settings.DefaultStartTime());
    project.SetDefaultFinishTime(settings.DefaultFinishTime());
    const CCurrencyFormat& currency = model.GetCurrencyFormat();
    project.SetCurrencySymbol(currency.GetSymbol());
    project.SetCurrencyPosition(currency.GetPositiveOrder());
    project.SetCurrencyDigits(currency.GetDigits());
    // The version test comes first and so keeps the plan from being asked for this setting before
    // Project 98.
    if (project.Version() >= PlanVersion::Project98 &&
        project.GetMultipleCriticalPaths() != settings.MultipleCriticalPaths())
        project.SetMultipleCriticalPaths(settings.MultipleCriticalPaths());
    // A project of no working hours a day has no slack in days to give.
    const double hoursPerDay = settings.HoursPerDay();
    if (hoursPerDay > 0) {
        // Turns the model's minutes back into days, the reverse of ReadProjectFields: 960 minutes
        // at 8 hours a day give 960 / 60 / 8 = 2.
        const double days =
            CPackedDuration::FromPacked(settings.CriticalSlack()).Amount() / 60.0 / hoursPerDay;
        // Adding 0.5 before the cast rounds to the nearest whole day: 600 minutes at 8 hours are
        // 1.25 days and go out as 1, while 720 are 1.5 and go out as 2.
        project.SetCriticalSlack(static_cast<qint32>(days + 0.5));
    }
    const bool fromStart = settings.ScheduleFromStart();
    // The direction is settled before the date, because it decides which of the two dates the plan
    // is given below.
    if (project.GetScheduleFromStart() != fromStart)
        project.SetScheduleFromStart(fromStart);
    const DispId member = fromStart ? ProjectMember::Start : ProjectMember::Finish;
    const COleDateTime date = summary.GetDate(fromStart ? FieldId::ProjectStart : FieldId::ProjectFinish);
    COleDateTime planDate = COleDateTime::Null();
    project.GetProjectDate(member, planDate);
    // The date is written only when the model has a usable one that differs. The status is
    // compared along with the value, so a plan date that is still null counts as different from a
    // valid one.
    if (date.IsValid() && !date.IsNull() && !(planDate.GetStatus() == date.GetStatus() && planDate == date))
        project.SetProjectDate(member, date);
}

void ReadFieldTitles(CMSProjectApp& application, CProjectData& model)
{
    const PlanVersion version = application.Version();
    for (int field = 0; field <= FieldRange::LastTask; ++field) {
        // Fields that are not custom fields in this version are skipped, and the model's titles
        // for them stay.
        if (!IsCustomTaskField(version, field))
            continue;
        const QString title = application.GetPlanFieldTitle(field);
        if (title.isEmpty())
            model.FieldTitles().Remove(field);
        else
            model.FieldTitles().SetTitle(field, title);
    }
}

void WriteFieldTitles(CMSProjectApp& application, const CProjectData& model)
{
    const PlanVersion version = application.Version();
    if (version < PlanVersion::Project98)
        return;
    for (int field = 0; field <= FieldRange::LastTask; ++field) {
        if (IsCustomTaskField(version, field))
            application.SetPlanFieldTitle(field, model.FieldTitles().GetTitle(field));
    }
}

bool RefreshLinkedProject(const CProjectData& model)
{
    // The version stored with the link is checked before connecting: WriteFieldTitles writes
    // nothing before Project 98, so opening the plan would be wasted.
    if (!model.IsLinked() || PlanVersionFromString(model.GetLinkVersionName()) < PlanVersion::Project98)
        return false;
    const CWaitCursor wait;
    CMSProjectApp application;
    CMSProjectApp project;
    if (!OpenProjectInApplication(model.GetLinkPath(), model.GetLinkVersionName(), application, project,
                                  model.GetLanguage(), false, false))
        return false;
    WriteFieldTitles(application, model);
    return true;
}
