/*
 * Reads the project's editable properties into a value object, compares two such objects, and
 * writes one back to carry out or undo an edit. Do and Undo share Apply, which differs between
 * them only in the set of values it gets. Apply first reads the project's present values, so it
 * can tell what really changes and skip rescheduling or retitling when it need not happen. The
 * model is written before the linked plan, and the general refresh of the views comes last.
 */
#include "document/ProjectPropertiesAction.h"

#include "document/LinkedEdits.h"
#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"

// The order ties each field to its slot in texts, for reading in Of and for writing in Apply:
// texts[3] is the manager. Changing the order here moves the meaning of every slot after the
// change.
const std::array<int, 7> SProjectProperties::kSummaryFields = {
    FieldId::ProjectTitle,   FieldId::ProjectSubject,  FieldId::ProjectAuthor,  FieldId::ProjectManager,
    FieldId::ProjectCompany, FieldId::ProjectKeywords, FieldId::ProjectComments};

// Gathers the values from the summary, the schedule settings and the currency format. A member
// added to the struct has to be read here too, because Apply compares against this result and an
// unread member would show its default instead of the project's value.
SProjectProperties SProjectProperties::Of(const CProjectData& project)
{
    SProjectProperties properties;
    const CProjectSummary& summary = project.Summary();
    properties.name = summary.GetText(FieldId::ProjectName);
    for (size_t n = 0; n < kSummaryFields.size(); ++n)
        properties.texts[n] = summary.GetText(kSummaryFields[n]);
    const CScheduleSettings& settings = project.Settings();
    properties.start = summary.GetDate(FieldId::ProjectStart);
    properties.finish = summary.GetDate(FieldId::ProjectFinish);
    properties.scheduleFromStart = settings.ScheduleFromStart();
    properties.hoursPerDay = settings.HoursPerDay();
    properties.hoursPerWeek = settings.HoursPerWeek();
    properties.daysPerMonth = settings.DaysPerMonth();
    properties.defaultStartTime = settings.DefaultStartTime();
    properties.defaultFinishTime = settings.DefaultFinishTime();
    properties.durationUnit = settings.DefaultDurationUnit();
    properties.workUnit = settings.DefaultWorkUnit();
    const CCurrencyFormat& money = project.GetCurrencyFormat();
    properties.currencySymbol = money.GetSymbol();
    properties.currencyDigits = money.GetDigits();
    properties.currencyPlacement = money.GetPositiveOrder();
    properties.notAvailableText = settings.NotAvailableText();
    properties.calculateCostProgress = settings.CalculateCostProgress();
    properties.multipleCriticalPaths = settings.MultipleCriticalPaths();
    properties.criticalSlack = settings.CriticalSlack();
    return properties;
}

// Covers the values whose change makes Apply reschedule; name, texts, currency and the text for
// missing dates stay out, as they need no new schedule. Apply writes the schedule values only when
// this is false, so a setting missing from the comparison would be lost when changed alone.
// Changing hoursPerDay from 8 to 7.5 is enough to give false.
bool SProjectProperties::SameSchedule(const SProjectProperties& other) const
{
    return start == other.start && finish == other.finish && scheduleFromStart == other.scheduleFromStart &&
           hoursPerDay == other.hoursPerDay && hoursPerWeek == other.hoursPerWeek &&
           daysPerMonth == other.daysPerMonth && defaultStartTime == other.defaultStartTime &&
           defaultFinishTime == other.defaultFinishTime && durationUnit == other.durationUnit &&
           workUnit == other.workUnit && calculateCostProgress == other.calculateCostProgress &&
           multipleCriticalPaths == other.multipleCriticalPaths && criticalSlack == other.criticalSlack;
}

// With summaryOnly, a change of currencyDigits from 2 to 0 alone counts as no difference, matching
// Apply, which then leaves the currency untouched.
bool SProjectProperties::Differs(const SProjectProperties& other, bool summaryOnly) const
{
    if (name != other.name || texts != other.texts)
        return true;
    return !summaryOnly &&
           (!SameSchedule(other) || currencySymbol != other.currencySymbol ||
            currencyDigits != other.currencyDigits || currencyPlacement != other.currencyPlacement ||
            notAvailableText != other.notAvailableText);
}

void CProjectPropertiesAction::Apply(CProjectDocument& document, const SProjectProperties& properties)
{
    CProjectData& project = document.GetProject();
    // Must be taken before the first write: afterwards the project would already hold the new
    // name, and the comparison that renames the top task would find no change.
    const SProjectProperties was = SProjectProperties::Of(project);
    CProjectSummary& summary = project.Summary();
    summary.SetText(FieldId::ProjectName, properties.name);
    for (size_t n = 0; n < SProjectProperties::kSummaryFields.size(); ++n)
        summary.SetText(SProjectProperties::kSummaryFields[n], properties.texts[n]);
    // With m_summaryOnly the schedule values in properties are ignored, even where they differ
    // from the project's.
    const bool scheduleChanged = !m_summaryOnly && !was.SameSchedule(properties);
    if (scheduleChanged) {
        // Every setting is in place before the one recalculation below, so the schedule is worked
        // out once from the complete set and not from a mixture of old and new values.
        summary.SetDate(FieldId::ProjectStart, properties.start);
        summary.SetDate(FieldId::ProjectFinish, properties.finish);
        project.SetScheduleFromStart(properties.scheduleFromStart);
        project.SetHoursPerDay(properties.hoursPerDay);
        project.SetHoursPerWeek(properties.hoursPerWeek);
        project.SetDaysPerMonth(properties.daysPerMonth);
        project.SetDefaultStartTime(properties.defaultStartTime);
        project.SetDefaultFinishTime(properties.defaultFinishTime);
        project.SetDefaultDurationUnit(properties.durationUnit);
        project.SetDefaultWorkUnit(properties.workUnit);
        project.SetCalculateCostProgress(properties.calculateCostProgress);
        project.SetMultipleCriticalPaths(properties.multipleCriticalPaths);
        project.SetCriticalSlack(properties.criticalSlack);
        document.RecalculateSchedule();
    }
    if (!m_summaryOnly) {
        // Works on a copy of the present format and replaces three parts of it, so whatever else
        // the format holds is kept.
        CCurrencyFormat money = project.GetCurrencyFormat();
        money.SetSymbol(properties.currencySymbol);
        money.SetDigits(properties.currencyDigits);
        money.SetPositiveOrder(properties.currencyPlacement);
        project.SetCurrencyFormat(money);
        if (project.Settings().NotAvailableText() != properties.notAvailableText)
            project.SetNotAvailableText(properties.notAvailableText);
    }
    // Undo takes this path as well: after a rename from "Plan" to "Office", the project holds
    // "Office" and m_before "Plan", so the names differ and the top task gets its old name back.
    // Row 0 is that task, and a project without one is skipped.
    if (was.name != properties.name) {
        if (CTaskFieldValues* top = project.GetTask(0))
            top->SetText(FieldId::Name, properties.name);
        document.UpdateAllViews(nullptr, Hint::TitlesChanged);
    }
    // A linked plan keeps the project's values too; Microsoft Project says
    // itself when it cannot be reached.
    if (project.IsLinked())
        LinkedEdits().WriteProjectValues(project, project.GetLinkPath());
    CViewUpdateHint record(Hint::Reformat);
    document.UpdateAllViews(nullptr, Hint::Reformat, &record);
}
