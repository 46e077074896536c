/*
 * Applies the settings, calendar and project header records of an MPX file to the project. Read
 * sends a record to its method by kind, and the values take effect at once: separators, date order
 * and default units set by one record govern how the records after it are parsed. Two members link
 * the calendar records: the project header leaves a calendar name in m_calendarName, and
 * ReadBaseCalendar sets m_calendarCurrent, which lets the hours and exceptions that follow through
 * or holds them back. Most values that cannot be used leave a warning and the project's former
 * value.
 */
#include "model/exchange/MpxSettingsRecords.h"

#include "model/calendar/WorkingHours.h"
#include "model/exchange/MpxMessages.h"
#include "model/exchange/UnreadValue.h"
#include "model/fields/FieldIds.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectLocale.h"
#include "platform/DateOrder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// Ten years of 365 days and three leap days: 3650 + 3.
constexpr double kLongestExceptionDays = 3653;

// A field's text as a number of the file's format; false when it is none.
bool ParseNumber(const CNumberFormat& format, const QString& text, double& value)
{
    return format.ParseDoubleStrict(text.trimmed(), value);
}

// Up to three from-to pairs of times from field first on.
bool ReadTimes(const CDateTimeFormat& format, const QStringList& fields, int first, WorkingHours& hours)
{
    // With first = 2 the pairs are fields 2 and 3, 4 and 5, 6 and 7. An empty field is no error
    // and leaves its time as constructed; a text that is no time fails the whole record. ReadHours
    // then has the last word on whether the times make valid hours.
    std::array<COleDateTime, 6> read;
    for (int i = 0; i < 6; ++i) {
        const QString text = MpxFieldAt(fields, first + i).trimmed();
        if (!text.isEmpty() && !format.ParseTimeText(text, read[static_cast<size_t>(i)]))
            return false;
    }
    return ReadHours(hours, read);
}

} // namespace

// True means the record is of a kind handled here, even when its values were refused, so the
// caller looks at it no further. Hours and exceptions count for the base calendar record before
// them; those of a calendar the project does not use are dropped without a warning.
bool CMpxSettingsRecords::Read(MpxRecord record, const QStringList& fields, qint64 line)
{
    switch (record) {
    case MpxRecord::Currency:
        ReadCurrency(fields, line);
        return true;
    case MpxRecord::Defaults:
        ReadDefaults(fields, line);
        return true;
    case MpxRecord::DateTime:
        ReadDateTime(fields, line);
        return true;
    case MpxRecord::BaseCalendar:
        ReadBaseCalendar(fields);
        return true;
    case MpxRecord::CalendarHours:
        if (m_calendarCurrent)
            ReadCalendarHours(fields, line);
        return true;
    case MpxRecord::CalendarException:
        if (m_calendarCurrent)
            ReadCalendarException(fields, line);
        return true;
    case MpxRecord::ProjectHeader:
        ReadProjectHeader(fields, line);
        return true;
    default:
        return false;
    }
}

// Reads a date, giving it the default time of the project field it is meant for. A null result
// counts as read, so callers that need a real date have to test IsValid as well.
bool CMpxSettingsRecords::ReadDate(const QString& text, int field, COleDateTime& result) const
{
    return m_project.ImportDateTimeFormat().ParseDateTime(text.trimmed(), result,
                                                          m_project.GetDefaultTimeForField(field)) &&
           (result.IsValid() || result.IsNull());
}

void CMpxSettingsRecords::ReadCurrency(const QStringList& fields, qint64 line)
{
    // Works on a copy, so that fields the record leaves blank keep the project's values; the copy
    // is stored once symbol, position and digits are settled.
    CCurrencyFormat currency = m_project.GetCurrencyFormat();
    const QString symbol = MpxFieldAt(fields, 1);
    if (symbol.size() > CCurrencyFormat::kMaxSymbolLength)
        m_messages.Warn(line, QStringLiteral("The currency symbol is cut to its first %1 characters.")
                                  .arg(CCurrencyFormat::kMaxSymbolLength));
    currency.SetSymbol(symbol);
    // The file's amounts carry the symbol: "$1,234.56".
    m_project.ImportCurrencyFormat().SetSymbol(symbol);
    bool valid = false;
    const int position = MpxFieldAt(fields, 2).trimmed().toInt(&valid);
    // The file's position codes and the project's differ by a swap within each pair, which
    // flipping the lowest bit does: 0 becomes 1, 1 becomes 0, 2 becomes 3 and 3 becomes 2. The
    // range test comes first because other codes have no counterpart.
    if (valid && position >= 0 && position <= 3)
        currency.SetPositiveOrder(position ^ 1);
    else if (!MpxFieldAt(fields, 2).isEmpty())
        m_messages.Warn(
            line,
            QStringLiteral("The currency symbol position \"%1\" is unknown.").arg(MpxFieldAt(fields, 2)));
    const int digits = MpxFieldAt(fields, 3).trimmed().toInt(&valid);
    if (valid && digits >= 0 && digits <= CCurrencyFormat::kMaxDigits)
        currency.SetDigits(digits);
    else if (!MpxFieldAt(fields, 3).isEmpty())
        m_messages.Warn(line, QStringLiteral("The number of currency digits \"%1\" is not one from 0 to %2.")
                                  .arg(MpxFieldAt(fields, 3))
                                  .arg(CCurrencyFormat::kMaxDigits));
    m_project.SetCurrencyFormat(currency);
    ReadSeparators(fields, line);
}

void CMpxSettingsRecords::ReadSeparators(const QStringList& fields, qint64 line)
{
    // Only the first character of each field counts. The decimal separator is required once either
    // is given, while an empty thousands separator is accepted. For fields 4 "," and 5 "." the
    // pair passes, and "1,234.56" in a later record can be read as 1234.56.
    const QString thousands = MpxFieldAt(fields, 4).left(1);
    const QString decimal = MpxFieldAt(fields, 5).left(1);
    if (decimal.isEmpty() && thousands.isEmpty())
        return;
    if (decimal.isEmpty() || decimal == thousands || decimal[0].isLetterOrNumber() ||
        (!thousands.isEmpty() && thousands[0].isLetterOrNumber())) {
        m_messages.Warn(line, QStringLiteral("The separators \"%1\" and \"%2\" cannot be told from numbers "
                                             "or each other; the file's numbers are read as before.")
                                  .arg(thousands, decimal));
        return;
    }
    // Numbers and amounts of money are parsed by separate formats, so both need the same pair.
    m_project.ImportNumberFormat().SetSeparators(decimal, thousands);
    m_project.ImportCurrencyFormat().SetSeparators(decimal, thousands);
}

void CMpxSettingsRecords::ReadDefaults(const QStringList& fields, qint64 line)
{
    // Field 1 is the default duration unit, field 3 the default work unit. ReadProjectAmounts
    // starts from these units, so they should be in place before the project header is read.
    for (int n : {1, 3}) {
        const QString text = MpxFieldAt(fields, n).trimmed();
        if (text.isEmpty())
            continue;
        bool valid = false;
        const int unit = text.toInt(&valid);
        if (!valid || !DurationUnit::IsValid(unit)) {
            m_messages.Warn(line,
                            QStringLiteral("The default %1 unit \"%2\" is unknown.")
                                .arg(n == 1 ? QStringLiteral("duration") : QStringLiteral("work"), text));
            continue;
        }
        if (n == 1)
            m_project.SetDefaultDurationUnit(unit);
        else
            m_project.SetDefaultWorkUnit(unit);
    }
    // Each row ties a field to its setter and to the getter that tells the value kept. The setter
    // checks the range itself and returns false for a value it refuses.
    const struct
    {
        int n;
        bool (CProjectData::*set)(double);
        float (CScheduleSettings::*get)() const;
        const char* what;
    } amounts[] = {{4, &CProjectData::SetHoursPerDay, &CScheduleSettings::HoursPerDay, "hours per day"},
                   {5, &CProjectData::SetHoursPerWeek, &CScheduleSettings::HoursPerWeek, "hours per week"}};
    const CNumberFormat& numbers = m_project.ImportNumberFormat();
    for (const auto& amount : amounts) {
        const QString text = MpxFieldAt(fields, amount.n);
        double value = 0;
        if (text.trimmed().isEmpty())
            continue;
        // The setter runs only when the text is a number; either failure ends in the same warning,
        // which quotes the value still in force.
        if (!ParseNumber(numbers, text, value) || !(m_project.*amount.set)(value))
            m_messages.Warn(line, QStringLiteral("The %1 \"%2\" cannot be used; the project keeps %3.")
                                      .arg(QLatin1String(amount.what), text,
                                           numbers.FormatDouble((m_project.Settings().*amount.get)())));
    }
}

void CMpxSettingsRecords::ReadDateTime(const QStringList& fields, qint64 line)
{
    CDateTimeFormat& dates = m_project.ImportDateTimeFormat();
    bool valid = false;
    const int order = MpxFieldAt(fields, 1).trimmed().toInt(&valid);
    if (valid && IsDateOrderCode(order))
        dates.m_dateOrder = DateOrderOf(order);
    else if (!MpxFieldAt(fields, 1).isEmpty())
        m_messages.Warn(line, QStringLiteral("The date order \"%1\" is unknown.").arg(MpxFieldAt(fields, 1)));
    // Field 3 is the start of the working day in minutes after midnight: 480 is 8:00.
    const int start = MpxFieldAt(fields, 3).trimmed().toInt(&valid);
    if (valid && start >= 0 && start < WorkHours::kMinutesPerDay) {
        // Times of day alone: a date with them would move the project's
        // start, which is today at this time when the file gives none.
        const auto timeOfDay = [](int minutes) {
            // A full day's minutes wrap to 0, so a finish at the end of the day becomes 0:00.
            minutes %= WorkHours::kMinutesPerDay;
            return CScheduleSettings::TimeOfDay(minutes / 60, minutes % 60);
        };
        m_project.SetDefaultStartTime(timeOfDay(start));
        // The finish is the start plus the hours per day plus 60 minutes, held to the end of the
        // day. Start 480 with 8 hours gives 480 + 480 + 60 = 1020, which is 17:00; start 1000
        // would give 1540 and is cut to 1440. The hours per day are those known now, so a Defaults
        // record has to come earlier to count.
        const int end =
            std::min<int>(start + static_cast<int>(std::lround(m_project.Settings().HoursPerDay() * 60)) + 60,
                          WorkHours::kMinutesPerDay);
        m_project.SetDefaultFinishTime(timeOfDay(end));
    } else if (!MpxFieldAt(fields, 3).isEmpty()) {
        m_messages.Warn(
            line,
            QStringLiteral("The default start time \"%1\" is not a time of day.").arg(MpxFieldAt(fields, 3)));
    }
    // The separators the file's dates and times are written with.
    for (const auto& [n, target] :
         {std::pair{4, &dates.m_dateSeparator}, std::pair{5, &dates.m_timeSeparator}}) {
        const QString text = MpxFieldAt(fields, n);
        // A letter, digit or space would blend into the date or time it should divide; such a
        // field, or one of several characters, leaves the separator as it was, without a warning.
        if (text.size() == 1 && !text[0].isLetterOrNumber() && !text[0].isSpace())
            *target = text;
    }
    // Both designators are replaced together, and only if the record reaches field 7. They may be
    // empty then; a shorter record keeps the words already set.
    if (fields.size() > 7) {
        dates.m_amDesignator = MpxFieldAt(fields, 6);
        dates.m_pmDesignator = MpxFieldAt(fields, 7);
    }
}

void CMpxSettingsRecords::ReadBaseCalendar(const QStringList& fields)
{
    // The name comes from a project header read earlier; until there is one, or when it names
    // none, "Standard" is the calendar looked for.
    const QString name = m_calendarName.isEmpty() ? QStringLiteral("Standard") : m_calendarName;
    m_calendarCurrent = MpxFieldAt(fields, 1).compare(name, Qt::CaseInsensitive) == 0;
    if (!m_calendarCurrent)
        return;
    CCalendar& calendar = m_project.GetCalendar();
    // Starts afresh, so that a second record of the same name replaces the first one's days and
    // does not add to them.
    calendar.Reset();
    for (int weekday = 0; weekday < 7; ++weekday) {
        // Fields 2 to 8 hold weekdays 0 to 6. "1" gives the day the calendar's normal hours and
        // "0" none; with other text the day keeps what Reset gave it.
        const QString text = MpxFieldAt(fields, weekday + 2).trimmed();
        if (text == QLatin1String("1"))
            calendar.SetDayOfWeekHours(weekday, calendar.GetNormalHours());
        else if (text == QLatin1String("0"))
            calendar.SetDayOfWeekHours(weekday, {});
    }
}

void CMpxSettingsRecords::ReadCalendarHours(const QStringList& fields, qint64 line)
{
    bool valid = false;
    const int day = MpxFieldAt(fields, 1).trimmed().toInt(&valid);
    WorkingHours hours;
    // Days count from 1 in the file and from 0 in the calendar, so day 1 is the weekday that field
    // 2 of the base calendar record describes.
    if (!valid || day < 1 || day > 7)
        m_messages.Warn(line,
                        QStringLiteral("The calendar hours name no day from 1 to 7; they are passed over."));
    else if (!ReadTimes(m_project.ImportDateTimeFormat(), fields, 2, hours))
        m_messages.Warn(line, QStringLiteral("The calendar hours of day %1 are not in order; the day keeps "
                                             "its hours.")
                                  .arg(day));
    else
        m_project.GetCalendar().SetDayOfWeekHours(day - 1, hours);
}

void CMpxSettingsRecords::ReadCalendarException(const QStringList& fields, qint64 line)
{
    COleDateTime from, to;
    const QString toText = MpxFieldAt(fields, 2).trimmed();
    // The first date must be a real one, so it is tested beyond ReadDate, which also accepts a
    // null date. The end date may be null: the exception then has no range to measure below.
    if (!ReadDate(MpxFieldAt(fields, 1), FieldId::Start, from) || !from.IsValid() ||
        !ReadDate(toText, FieldId::Start, to)) {
        m_messages.Warn(line,
                        QStringLiteral("The calendar exception's dates cannot be read; it is passed over."));
        return;
    }
    // Each day of a range is an exception of its own: a range of centuries
    // (a mistyped year) would take the calendar apart.
    if (to.IsValid() && DaysBetween(from, to) > kLongestExceptionDays) {
        m_messages.Warn(
            line, QStringLiteral("The calendar exception spans more than ten years; it is passed over."));
        return;
    }
    const QString workingText = MpxFieldAt(fields, 3).trimmed();
    const bool working =
        workingText == QLatin1String("1") || m_project.ImportNumberFormat().IsYesText(workingText);
    CCalendar& calendar = m_project.GetCalendar();
    WorkingHours hours;
    // For a day off, hours stays empty, and that emptiness is what marks the exception as
    // nonworking. The time fields are not looked at then.
    if (working) {
        if (!ReadTimes(m_project.ImportDateTimeFormat(), fields, 4, hours)) {
            m_messages.Warn(
                line, QStringLiteral("The calendar exception's hours are not in order; it is passed over."));
            return;
        }
        // A working exception without times takes the normal hours; left empty, it would be stored
        // like a day off.
        if (hours.empty())
            hours = calendar.GetNormalHours();
    }
    calendar.SetExceptionRange(from, to.IsValid() ? to : COleDateTime(), hours);
}

void CMpxSettingsRecords::ReadProjectHeader(const QStringList& fields, qint64 line)
{
    CProjectSummary& summary = m_project.Summary();
    // Kept for ReadBaseCalendar, which compares the calendars that follow with it.
    m_calendarName = MpxFieldAt(fields, 4);
    // Pairs a field's position in the record with the project field it fills. Blank texts are
    // skipped and so do not wipe what the summary holds.
    for (const auto& [n, field] :
         {std::pair{1, FieldId::ProjectTitle}, std::pair{2, FieldId::ProjectCompany},
          std::pair{3, FieldId::ProjectManager}, std::pair{9, FieldId::ProjectComments},
          std::pair{27, FieldId::ProjectSubject}, std::pair{28, FieldId::ProjectAuthor},
          std::pair{29, FieldId::ProjectKeywords}})
        if (!MpxFieldAt(fields, n).isEmpty())
            summary.SetText(field, MpxFieldAt(fields, n));
    for (const auto& [n, field] :
         {std::pair{5, FieldId::ProjectStart}, std::pair{6, FieldId::ProjectFinish},
          std::pair{21, FieldId::ProjectBaselineStart}, std::pair{22, FieldId::ProjectBaselineFinish},
          std::pair{23, FieldId::ProjectActualStart}, std::pair{24, FieldId::ProjectActualFinish}}) {
        // The file's word for no date leaves the date empty, as a new
        // project has it.
        COleDateTime value;
        if (ReadDate(MpxFieldAt(fields, n), field, value)) {
            if (value.IsValid())
                summary.SetDate(field, value);
        } else
            ReportUnreadProjectValue(fields, n, field, line);
    }
    // Only "1" schedules from the finish; a blank or unknown value counts as from the start.
    m_project.SetScheduleFromStart(MpxFieldAt(fields, 7).trimmed() != QLatin1String("1"));
    for (const auto& [n, field] :
         {std::pair{10, FieldId::ProjectCost}, std::pair{11, FieldId::ProjectBaselineCost},
          std::pair{12, FieldId::ProjectActualCost}}) {
        // Parsed with the symbol and separators that ReadCurrency put into the import format, so
        // the currency record has to come before this one to have an effect.
        COleCurrency cost;
        if (m_project.ImportCurrencyFormat().ParseMoney(MpxFieldAt(fields, n), cost))
            summary.SetCost(field, cost);
        else
            ReportUnreadProjectValue(fields, n, field, line);
    }
    ReadProjectAmounts(fields, line);
}

void CMpxSettingsRecords::ReadProjectAmounts(const QStringList& fields, qint64 line)
{
    enum class Amount { Work, Duration, Percent };
    static constexpr struct
    {
        int n;
        int field;
        Amount amount;
    } kAmounts[] = {
        {13, FieldId::ProjectWork, Amount::Work},
        {14, FieldId::ProjectBaselineWork, Amount::Work},
        {15, FieldId::ProjectActualWork, Amount::Work},
        {16, FieldId::ProjectPercentWorkComplete, Amount::Percent},
        {17, FieldId::ProjectDuration, Amount::Duration},
        {18, FieldId::ProjectBaselineDuration, Amount::Duration},
        {19, FieldId::ProjectActualDuration, Amount::Duration},
        {20, FieldId::ProjectPercentComplete, Amount::Percent},
        {25, FieldId::ProjectStartVariance, Amount::Duration},
        {26, FieldId::ProjectFinishVariance, Amount::Duration},
    };
    const CNumberFormat& numbers = m_project.ImportNumberFormat();
    const CScheduleSettings& settings = m_project.Settings();
    CProjectSummary& summary = m_project.Summary();
    // Work and durations share one parser and differ in the default unit; percentages have their
    // own. A blank field leaves the summary's value alone.
    for (const auto& [n, field, amount] : kAmounts) {
        const QString text = MpxFieldAt(fields, n).trimmed();
        if (text.isEmpty())
            continue;
        bool read = false;
        if (amount == Amount::Percent) {
            int percent = 0;
            read = numbers.ParsePercentInt(text, percent, 100, false);
            if (read)
                summary.SetPercent(field, percent);
        } else {
            // packed goes in as the default unit, for work or for duration, and comes out as the
            // value to store. It is set anew for each field, so one field's result does not become
            // the next one's unit.
            int packed = amount == Amount::Work ? settings.DefaultWorkUnit() : settings.DefaultDurationUnit();
            read = numbers.ParseDuration(text, packed, true, true, true);
            if (read)
                summary.SetDuration(field, packed);
        }
        if (!read)
            ReportUnreadProjectValue(fields, n, field, line);
    }
}

void CMpxSettingsRecords::ReportUnreadProjectValue(const QStringList& fields, int n, int field,
                                                   qint64 line) const
{
    // Blank text is passed over in silence, so callers can report a failed field without first
    // testing whether the file gave one.
    const QString text = MpxFieldAt(fields, n).trimmed();
    if (!text.isEmpty())
        m_messages.Warn(line, QStringLiteral("The project's %1 \"%2\" cannot be read; %3.")
                                  .arg(GetFieldTable().GetFieldNameRef(field), text, LeftAtOutcome({})));
}
