/*
 * Sets up, resets and adjusts the project's data, keeping its settings, text formats and plan link
 * state in step. The conversion factors belong to m_settings, and ApplyConversionToFormats copies
 * them into both the user's and the import number format. Setters of project settings raise
 * m_settingsChanged only while a plan is linked and the stored value really changes.
 * UseFileFormats and RestoreUserFormats work as a pair around code that needs the fixed file
 * formats.
 */
#include "model/project/ProjectData.h"
#include "model/schedule/KeptSchedule.h"

#include "model/fields/FieldIds.h"
#include "model/project/LinkPath.h"
#include "model/project/ProjectXml.h"
#include "model/xml/ReadContext.h"
#include "platform/LocaleInfo.h"
#include "platform/Profile.h"

#include <algorithm>
#include <utility>

namespace {

const QString kOptionsSection = QStringLiteral("Options");
// Between the entries of a list in the fixed file formats, whose decimal
// separator is the point.
constexpr QChar kFileListSeparator = QLatin1Char(',');

} // namespace

CProjectData::CProjectData()
{
    Reset();
    CopyDefaultRollups();
    LoadUserFormats();
    ApplyConversionToFormats();
    m_settings.ReadCalendarDefaults(CNumberFormat());
    // Has to follow LoadUserFormats, which reloads the date format and with it the locale's word
    // for a missing date.
    SetNotAvailableText(m_settings.NotAvailableText());
}

CProjectData::~CProjectData() = default;

// The separator is held here and in the resources; changing it through this method keeps the two
// equal.
void CProjectData::SetListSeparator(QChar separator)
{
    m_listSeparator = separator;
    m_resources.SetDisplaySeparator(separator);
}

// Leaves a project that holds only its top task, marked as a summary, with schedule settings read
// afresh and no links, subprojects or selection.
void CProjectData::Reset()
{
    m_settingsChanged = false;
    m_pendingLinkChanges = m_outOfDate = false;
    m_refreshAfterEdits = true;
    m_alwaysRefetch = GetProfileInt(kOptionsSection, QStringLiteral("AlwaysRefetch"), 0) != 0;
    m_settings.ReadResetDefaults(CNumberFormat());
    ApplyConversionToFormats();
    m_summary.Reset();
    m_resources.RemoveAll();
    RemoveAllLinks();
    RemoveAllSubprojects();
    RemoveAllTasks();
    ClearSelection();
    m_externalTasks.clear();
    m_taskCalendars.Clear();
    {
        // Only the fields in use with their values, the dependency flag and the pending edits
        // outlive a reset. The rest returns to the defaults of SPlanLinkState, so linkEndState is
        // -2 again and the next request fetches the link ends anew.
        SPlanLinkState fresh;
        fresh.fieldsInUse = std::move(m_planLink.fieldsInUse);
        fresh.fieldValues = std::move(m_planLink.fieldValues);
        fresh.dependencyFields = m_planLink.dependencyFields;
        fresh.pendingFields = std::move(m_planLink.pendingFields);
        m_planLink = std::move(fresh);
    }
    m_pendingCurrent = m_pendingFocus = -1;
    m_nextTaskId = 1;
    m_freeIdSearch = 0;
    m_xmlRead.reset(); // a read that failed leaves nothing to finish
    // Runs after RemoveAllTasks, and before GetTask(0) is dereferenced without a null test.
    AddTask(0, CTaskKey(0), 0);
    GetTask(0)->SetFlag(FieldId::Summary, true);
    SetListSeparator(::GetListSeparator());
}

void CProjectData::LoadUserFormats()
{
    m_numberFormat.LoadUserLocale();
    m_currencyFormat.LoadFromLocale(false);
    m_dateFormat.LoadFromLocale(0, true);
}

void CProjectData::ApplyConversionToFormats()
{
    for (CNumberFormat* format : {&m_numberFormat, &m_importNumberFormat}) {
        format->SetHoursPerDay(m_settings.HoursPerDay());
        format->SetHoursPerWeek(m_settings.HoursPerWeek());
        format->SetDaysPerMonth(m_settings.DaysPerMonth());
    }
}

void CProjectData::ResetImportFormats()
{
    m_importNumberFormat = CNumberFormat();
    m_importCurrencyFormat = CCurrencyFormat();
    m_importDateFormat = CDateTimeFormat();
    // The new number format carries its own default factors, so the project's have to be copied in
    // again.
    ApplyConversionToFormats();
}

void CProjectData::RefreshLocaleSettings()
{
    LoadUserFormats();
    ApplyConversionToFormats();
    SetNotAvailableText(m_settings.NotAvailableText());
    SetListSeparator(::GetListSeparator());
}

// Loads the formats for a plan's language. A bare primary language such as 7 becomes locale 0x407.
void CProjectData::SetPlanLanguage(int language)
{
    m_numberFormat.SetLanguage(language);
    m_importNumberFormat.SetLanguage(language);
    // The language's default sublanguage, with the user's own overrides:
    // the whole format (order, separators, clock, names), since the plan's
    // texts are written in it. The project's own word for a missing date
    // outlives the change of locale.
    m_dateFormat.LoadFromLocale(static_cast<LCID>((language & 0xFFFF) | 0x400), true);
    // Copied before the project's word for a missing date is set, so the import format keeps the
    // locale's own.
    m_importDateFormat = m_dateFormat;
    SetNotAvailableText(m_settings.NotAvailableText());
}

// Call this after SetPlanLanguage, which reloads the date format and would drop the order and
// texts set here.
void CProjectData::SetPlanDateConventions(DateOrder order, const QString& amText, const QString& pmText)
{
    // The format keeps at most 16 characters of each text.
    constexpr int kTextLength = 16;
    for (CDateTimeFormat* format : {&m_dateFormat, &m_importDateFormat}) {
        format->m_dateOrder = order;
        // A text the application did not give keeps the format's own, so
        // that times never lose their half of the day.
        if (!amText.isEmpty())
            format->m_amDesignator = amText.left(kTextLength);
        if (!pmText.isEmpty())
            format->m_pmDesignator = pmText.left(kTextLength);
    }
}

// Derives the default times and conversion factors from the calendar, then moves the project's
// start or finish to the new default time. The hours are minutes of the day in a flat list: a
// front of 480 gives 8:00 and a back of 1020 gives 17:00. With fewer than two entries the default
// times and the hours per day stay as they were.
void CProjectData::ApplyWorkingTimeSettings()
{
    const WorkingHours& hours = m_calendar.GetNormalHours();
    if (hours.size() >= 2) {
        m_settings.SetDefaultStartTime(CScheduleSettings::TimeOfDay(hours.front() / 60, hours.front() % 60));
        m_settings.SetDefaultFinishTime(CScheduleSettings::TimeOfDay(hours.back() / 60, hours.back() % 60));
        SetHoursPerDay(WorkHours::WorkingMinutes(hours) / 60.0);
    }
    SetHoursPerWeek(m_calendar.GetWeeklyHours());
    // Four weeks make a month, as 20 days do for a five-day week.
    int workingDays = 0;
    for (int weekday = 0; weekday < 7; ++weekday)
        workingDays += WorkHours::WorkingMinutes(m_calendar.GetDayOfWeekHours(weekday)) > 0 ? 1 : 0;
    // A week without working time would give 0 days per month, so the old factor is kept then.
    if (workingDays > 0)
        SetDaysPerMonth(workingDays * 4.0);

    const bool fromStart = m_settings.ScheduleFromStart();
    // Only the date the project is scheduled from is moved; the opposite end is left alone.
    const int field = fromStart ? FieldId::ProjectStart : FieldId::ProjectFinish;
    const COleDateTime date = m_summary.GetDate(field);
    COleDateTime::Parts parts;
    if (!date.IsValid() || date.IsNull() || !date.GetParts(parts))
        return;
    const COleDateTime time = fromStart ? m_settings.DefaultStartTime() : m_settings.DefaultFinishTime();
    // Rebuilding the date at midnight drops its old time of day. The default time is then added as
    // a fraction of a day, so 8:00 adds a third.
    const COleDateTime moved = AddDays(COleDateTime(parts.year, parts.month, parts.day, 0, 0, 0), time.m_dt);
    if (moved.m_dt == date.m_dt)
        return;
    m_summary.SetDate(field, moved);
    if (IsLinked())
        m_settingsChanged = true;
}

// Shared path of the three factor setters. If the setting refuses the value, the formats and the
// change flag stay untouched and false is returned.
bool CProjectData::SetConversionFactor(bool (CScheduleSettings::*set)(double),
                                       float (CScheduleSettings::*get)() const, double value)
{
    const float before = (m_settings.*get)();
    if (!(m_settings.*set)(value))
        return false;
    ApplyConversionToFormats();
    // Compares what the getter returns before and after, not the argument: a double such as 7.6
    // differs from its float and would look like a change every time.
    if (IsLinked() && before != (m_settings.*get)())
        m_settingsChanged = true;
    return true;
}

bool CProjectData::SetHoursPerDay(double hours)
{
    return SetConversionFactor(&CScheduleSettings::SetHoursPerDay, &CScheduleSettings::HoursPerDay, hours);
}

bool CProjectData::SetHoursPerWeek(double hours)
{
    return SetConversionFactor(&CScheduleSettings::SetHoursPerWeek, &CScheduleSettings::HoursPerWeek, hours);
}

bool CProjectData::SetDaysPerMonth(double days)
{
    return SetConversionFactor(&CScheduleSettings::SetDaysPerMonth, &CScheduleSettings::DaysPerMonth, days);
}

void CProjectData::SetMultipleCriticalPaths(bool on)
{
    // The comparison has to come before the setter, which overwrites the old value.
    if (IsLinked() && on != m_settings.MultipleCriticalPaths())
        m_settingsChanged = true;
    m_settings.SetMultipleCriticalPaths(on);
}

void CProjectData::SetCriticalSlack(int packed)
{
    if (IsLinked() && packed != m_settings.CriticalSlack())
        m_settingsChanged = true;
    m_settings.SetCriticalSlack(packed);
}

// Switches to the fixed file formats and returns what it replaced; the caller must keep that and
// pass it to RestoreUserFormats. Of the date format only the missing-date text is saved and
// cleared.
CProjectData::SUserFormats CProjectData::UseFileFormats()
{
    SUserFormats user{m_numberFormat, m_currencyFormat, m_listSeparator, m_dateFormat.m_missingDateText};
    m_numberFormat.SetDefaults(); // the conversion factors stay
    m_currencyFormat.SetDefaults();
    SetListSeparator(kFileListSeparator);
    m_dateFormat.m_missingDateText.clear();
    return user;
}

// Brings back the whole number format, including the conversion factors it had when it was saved.
void CProjectData::RestoreUserFormats(const SUserFormats& formats)
{
    m_numberFormat = formats.number;
    m_currencyFormat = formats.currency;
    SetListSeparator(formats.listSeparator);
    m_dateFormat.m_missingDateText = formats.missingDateText;
}

// Emptying the setting later does not bring the locale's word back by itself; that takes a reload
// of the date format, as in RefreshLocaleSettings.
void CProjectData::SetNotAvailableText(const QString& text)
{
    m_settings.SetNotAvailableText(text);
    // An empty setting leaves the locale's own word for a missing date.
    if (!text.isEmpty())
        m_dateFormat.m_missingDateText = text;
}

bool CProjectData::SaveDefaultScheduleSettings() const
{
    // Writes with a default CNumberFormat, like the one the constructor reads with, so the user's
    // own number format has no part in the stored texts.
    return m_settings.SaveCalendarDefaults(CNumberFormat());
}

int CProjectData::GetRefetchTaskCount(PlanVersion version)
{
    // None and Unanswered sort below Project98 and so share its entry, with a default of 10
    // instead of 100.
    return version <= PlanVersion::Project98
               ? GetProfileInt(kOptionsSection, QStringLiteral("RefetchTaskCount98"), 10)
               : GetProfileInt(kOptionsSection, QStringLiteral("RefetchTaskCount2000"), 100);
}

int CProjectData::GetRefetchTaskCount() const
{
    // By the chart's own version name: the major version of whatever
    // Microsoft Project runs now ("8" for 98) is no version index.
    return GetRefetchTaskCount(GetLinkVersion());
}

// Never gives None: an empty or unreadable name converts to 0 and falls through to Project98, as
// "8.0" does. "4.1" gives Project95, "11.0b" gives Project2003 and "14.0" gives Project2007.
PlanVersion CProjectData::GetLinkVersion() const
{
    // By the major number ("12.0", "11.0b"); Microsoft Project 4 counts as
    // before 98, a later version than the link knows as the newest.
    const int major = m_linkVersionName.section(QLatin1Char('.'), 0, 0).toInt();
    return major >= 12               ? PlanVersion::Project2007
           : major == 11             ? PlanVersion::Project2003
           : major == 10             ? PlanVersion::Project2002
           : major == 9              ? PlanVersion::Project2000
           : major >= 1 && major < 8 ? PlanVersion::Project95
                                     : PlanVersion::Project98;
}

// Always replaces the project name but fills in the title and dates only where they are missing.
// The title takes the current task's name first and the given name if that is empty.
void CProjectData::InitTitleAndDates(const QString& name)
{
    m_summary.SetText(FieldId::ProjectName, name);
    if (m_summary.GetText(FieldId::ProjectTitle).isEmpty()) {
        // The current row may have no task, hence the null test below.
        const CTaskFieldValues* current = GetTask(m_currentRow);
        const QString taskName = current ? current->GetText(FieldId::Name) : QString();
        m_summary.SetText(FieldId::ProjectTitle, taskName.isEmpty() ? name : taskName);
    }
    const COleDateTime now = COleDateTime::GetCurrentTime();
    COleDateTime today;
    // Today is set without a time of day, so adding the default times puts a missing start and
    // finish both on today, for instance at 8:00 and 17:00.
    today.SetDate(now.GetYear(), now.GetMonth(), now.GetDay());
    if (m_summary.GetDate(FieldId::ProjectStart).IsNull())
        m_summary.SetDate(FieldId::ProjectStart, AddDays(today, m_settings.DefaultStartTime().m_dt));
    if (m_summary.GetDate(FieldId::ProjectFinish).IsNull())
        m_summary.SetDate(FieldId::ProjectFinish, AddDays(today, m_settings.DefaultFinishTime().m_dt));
}

QString CProjectData::GetProjectFileTitle() const
{
    return FileNameOfPath(m_linkedPlanPath);
}

void CProjectData::SetExternalTaskInfo(CTaskKey key, int id, const QString& vokText)
{
    // Both values are assigned on the entry Insert returns, so no earlier id or text remains in
    // it.
    SExternalTask& entry = m_externalTasks.Insert(key);
    entry.id = id;
    entry.vokText = vokText;
}
