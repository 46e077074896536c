#include "msproject/link/ProjectFields.h"

#include "model/fields/FieldIds.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectData.h"
#include "msproject/fields/TaskFieldDispids.h"
#include "msproject/link/MSProjectApp.h"
#include "msproject/link/PlanFetch.h"
#include "platform/UiServices.h"

#include <cmath>
#include <optional>

namespace {

// Project members.
constexpr DispId kMemberCompany = 0x04, kMemberManager = 0x05, kMemberComments = 0x0E, kMemberTitle = 0x1B,
                 kMemberSubject = 0x1C;
constexpr DispId kMemberAuthor = 0x30, kMemberKeywords = 0x31, kMemberStart = 0x07, kMemberFinish = 0x08;
// The plan's name, and its full name (its path once it was saved).
constexpr DispId kMemberName = 42, kMemberFullName = 0;
constexpr DispId kMemberPercentComplete = 0x84, kMemberPercentWorkComplete = 0x85;
constexpr DispId kMemberWork = 0x64, kMemberBaselineWork = 0x65, kMemberActualWork = 0x66;
constexpr DispId kMemberBaselineDuration = 0x7F, kMemberActualDuration = 0x80, kMemberDuration = 0x81;
constexpr DispId kMemberStartVariance = 0x91, kMemberFinishVariance = 0x92;
constexpr DispId kMemberActualStart = 0x8D, kMemberActualFinish = 0x8E, kMemberBaselineStart = 0x8F,
                 kMemberBaselineFinish = 0x90;
constexpr DispId kMemberCost = 0x69, kMemberBaselineCost = 0x6A, kMemberActualCost = 0x6B;

// Texts the plan keeps only up to this length.
constexpr int kShortTextLength = 49;
constexpr int kLastCustomField = 232;

struct SProjectText
{
    DispId member;
    int field;
    bool cut;
};
// In the order they are written.
constexpr SProjectText kProjectTexts[] = {
    {kMemberManager, FieldId::ProjectManager, true},   {kMemberCompany, FieldId::ProjectCompany, true},
    {kMemberAuthor, FieldId::ProjectAuthor, true},     {kMemberKeywords, FieldId::ProjectKeywords, true},
    {kMemberSubject, FieldId::ProjectSubject, true},   {kMemberTitle, FieldId::ProjectTitle, false},
    {kMemberComments, FieldId::ProjectComments, false}};

void ReadDate(CMSProjectApp& project, DispId member, CProjectData& model, int field)
{
    COleDateTime date = COleDateTime::Null();
    project.GetProjectDate(member, date);
    model.Summary().SetDate(field, date);
}

void ReadPacked(CMSProjectApp& project, DispId member, CProjectData& model, int field, int unit)
{
    model.Summary().SetDuration(field, CPackedDuration(project.GetProjectInteger(member), unit).Packed());
}

// The totals, dates and costs a fetch changes; with baselines also the
// baseline values.
void ReadTotals(CMSProjectApp& project, CProjectData& model, bool baselines)
{
    CProjectSummary& summary = model.Summary();
    const int workUnit = model.Settings().DefaultWorkUnit();
    const int durationUnit = model.Settings().DefaultDurationUnit();
    summary.SetPercent(FieldId::ProjectPercentComplete, project.GetProjectInteger(kMemberPercentComplete));
    summary.SetPercent(FieldId::ProjectPercentWorkComplete,
                       project.GetProjectInteger(kMemberPercentWorkComplete));
    ReadPacked(project, kMemberWork, model, FieldId::ProjectWork, workUnit);
    if (baselines)
        ReadPacked(project, kMemberBaselineWork, model, FieldId::ProjectBaselineWork, workUnit);
    ReadPacked(project, kMemberActualWork, model, FieldId::ProjectActualWork, workUnit);
    ReadPacked(project, kMemberDuration, model, FieldId::ProjectDuration, durationUnit);
    if (baselines)
        ReadPacked(project, kMemberBaselineDuration, model, FieldId::ProjectBaselineDuration, durationUnit);
    ReadPacked(project, kMemberActualDuration, model, FieldId::ProjectBaselineDuration + 1, durationUnit);
    ReadPacked(project, kMemberStartVariance, model, FieldId::ProjectStartVariance, durationUnit);
    ReadPacked(project, kMemberFinishVariance, model, FieldId::ProjectFinishVariance, durationUnit);
    ReadDate(project, kMemberStart, model, FieldId::ProjectStart);
    ReadDate(project, kMemberFinish, model, FieldId::ProjectFinish);
    if (baselines)
        model.SetScheduleFromStart(project.GetScheduleFromStart());
    ReadDate(project, kMemberActualStart, model, FieldId::ProjectActualStart);
    ReadDate(project, kMemberActualFinish, model, FieldId::ProjectActualFinish);
    if (baselines) {
        ReadDate(project, kMemberBaselineStart, model, FieldId::ProjectBaselineStart);
        ReadDate(project, kMemberBaselineFinish, model, FieldId::ProjectBaselineFinish);
    }
    summary.SetCost(FieldId::ProjectCost, project.GetProjectCurrency(kMemberCost));
    if (baselines)
        summary.SetCost(FieldId::ProjectBaselineCost, project.GetProjectCurrency(kMemberBaselineCost));
    summary.SetCost(FieldId::ProjectActualCost, project.GetProjectCurrency(kMemberActualCost));
}

} // namespace

void ReadProjectFields(CMSProjectApp& project, CProjectData& model)
{
    COleDateTime time = model.Settings().DefaultStartTime();
    project.GetDefaultStartTime(time);
    model.SetDefaultStartTime(time);
    time = model.Settings().DefaultFinishTime();
    project.GetDefaultFinishTime(time);
    model.SetDefaultFinishTime(time);

    CCurrencyFormat currency = model.GetCurrencyFormat();
    currency.SetSymbol(project.GetCurrencySymbol().left(CCurrencyFormat::kMaxSymbolLength));
    currency.SetDigits(project.GetCurrencyDigits());
    currency.SetPositiveOrder(project.GetCurrencyPosition());
    model.SetCurrencyFormat(currency);

    // Values outside the model's ranges keep the model's own.
    model.SetHoursPerDay(project.GetHoursPerDay());
    model.SetHoursPerWeek(project.GetHoursPerWeek());
    int daysPerMonth = static_cast<int>(std::lround(model.Settings().DaysPerMonth()));
    project.GetDaysPerMonth(daysPerMonth);
    model.SetDaysPerMonth(daysPerMonth);
    model.SetDefaultDurationUnit(CPackedDuration(0, project.GetDefaultDurationUnits()).Packed());
    model.SetDefaultWorkUnit(CPackedDuration(0, project.GetDefaultWorkUnits()).Packed());
    model.SetMultipleCriticalPaths(project.GetMultipleCriticalPaths());
    const double minutes = project.GetCriticalSlack() * model.Settings().HoursPerDay() * 60.0;
    model.SetCriticalSlack(CPackedDuration(static_cast<int>(minutes), DurationUnit::Days).Packed());

    CProjectSummary& summary = model.Summary();
    summary.SetText(FieldId::ProjectName, project.GetTextMember(kMemberName, true));
    const QString fullName = project.GetTextMember(project.VersionIndex() < 3 ? 3 : kMemberFullName, true);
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
    model.SetPlanDateConventions(application.GetOrderCode(), application.GetAmText(),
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
    if (project.VersionIndex() >= 3 && project.GetMultipleCriticalPaths() != settings.MultipleCriticalPaths())
        project.SetMultipleCriticalPaths(settings.MultipleCriticalPaths());
    // A project of no working hours a day has no slack in days to give.
    const double hoursPerDay = settings.HoursPerDay();
    if (hoursPerDay > 0) {
        const double days =
            CPackedDuration::FromPacked(settings.CriticalSlack()).Amount() / 60.0 / hoursPerDay;
        project.SetCriticalSlack(static_cast<qint32>(days + 0.5));
    }
    const bool fromStart = settings.ScheduleFromStart();
    if (project.GetScheduleFromStart() != fromStart)
        project.SetScheduleFromStart(fromStart);
    const DispId member = fromStart ? kMemberStart : kMemberFinish;
    const COleDateTime date = summary.GetDate(fromStart ? FieldId::ProjectStart : FieldId::ProjectFinish);
    COleDateTime planDate = COleDateTime::Null();
    project.GetProjectDate(member, planDate);
    if (date.IsValid() && !date.IsNull() && !(planDate.GetStatus() == date.GetStatus() && planDate == date))
        project.SetProjectDate(member, date);
}

void ReadFieldTitles(CMSProjectApp& application, CProjectData& model)
{
    const int version = application.VersionIndex();
    for (int field = 0; field <= kLastCustomField; ++field) {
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
    const int version = application.VersionIndex();
    if (version < 3)
        return;
    for (int field = 0; field <= kLastCustomField; ++field) {
        if (IsCustomTaskField(version, field))
            application.SetPlanFieldTitle(field, model.FieldTitles().GetTitle(field));
    }
}

bool RefreshLinkedProject(const CProjectData& model)
{
    if (!model.IsLinked() || VersionIndexFromString(model.GetLinkVersionName()) < 3)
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
