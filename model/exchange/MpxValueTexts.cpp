/*
 * Turns stored values into text for an export, choosing the digits so that reading the text gives
 * the value back. The formats are copied from the project when the object is made and then
 * adjusted, so the project's own display settings stay untouched and later changes to them have no
 * effect here. Task and project fields are sent by their kind to the writer for that kind; what
 * needs no special precision goes to the project's own formatting. Numbers and money raise the
 * digits of their shared format for one value and put them back, so one object must not serve two
 * threads at once.
 */
#include "model/exchange/MpxValueTexts.h"

#include "model/calendar/WorkingHours.h"
#include "model/fields/FieldKind.h"
#include "model/fields/FieldStyles.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectLocale.h"

#include <algorithm>

namespace {

constexpr int kLagDigits = 6; // a minute of a month of 24-hour days, and more
constexpr int kFourDigitYears = 1;

// The first text, from the fewest digits on, that reads back as the value.
template <class Format, class Write, class ReadsBack>
QString ShortestExact(Format& format, int fewestDigits, int mostDigits, Write write, ReadsBack readsBack)
{
    // If no count of digits reads back, the text with the most digits is the result. With two
    // digits to start from, 0.125 fails at two and is found at three. The range must not be empty,
    // or the text would be.
    QString text;
    for (int digits = fewestDigits; digits <= mostDigits; ++digits) {
        format.SetDigits(digits);
        text = write();
        if (readsBack(text))
            break;
    }
    // The callers take the format's current digits as the fewest, so a count left raised would
    // lengthen the texts of the values that follow.
    format.SetDigits(fewestDigits);
    return text;
}

} // namespace

CMpxValueTexts::CMpxValueTexts(const CProjectData& project)
    : m_project(project), m_numbers(project.GetNumberFormat()), m_lags(project.GetNumberFormat()),
      m_dates(project.GetDateTimeFormat()), m_money(project.GetCurrencyFormat())
{
    // Every value as it is stored: months as months, the estimated mark.
    for (CNumberFormat* format : {&m_numbers, &m_lags}) {
        format->SetShowEstimated(true);
        format->SetMonthsAllowed(true);
    }
    // Lags get a fixed, higher precision, as their texts are put together by the project and do
    // not pass through ShortestExact. A project that shows more digits keeps them.
    m_lags.SetDigits(std::max(m_lags.Digits(), kLagDigits));
    m_dates.m_fourDigitYear = kFourDigitYears;
    // A missing date in the words of the file, which the reader of its
    // language knows.
    m_dates.m_missingDateText = CDateTimeFormat::MissingDateText(project.GetLanguage());
    // Record 10 has one pair of separators for the whole file, so amounts of money must not use a
    // pair of their own.
    m_money.SetSeparators(m_numbers.DecimalSeparator(), m_numbers.ThousandSeparator());
}

QString CMpxValueTexts::Duration(int packed) const
{
    return m_numbers.FormatPackedDurationExact(packed);
}

QString CMpxValueTexts::Number(double value) const
{
    // The upper bound is at least the project's own digits, so at least one text is tried.
    return ShortestExact(
        m_numbers, m_numbers.Digits(), std::max(m_numbers.Digits(), CNumberFormat::kMaxDigits),
        [&] { return m_numbers.FormatDouble(value); },
        [&](const QString& text) {
            // The comparison is exact on purpose: a value that is merely close would drift with an
            // export and import.
            double back = 0;
            return m_numbers.ParseDoubleStrict(text, back) && back == value;
        });
}

QString CMpxValueTexts::Money(const COleCurrency& value) const
{
    return ShortestExact(
        m_money, m_money.GetDigits(), CCurrencyFormat::kMaxDigits, [&] { return m_money.FormatMoney(value); },
        [&](const QString& text) {
            COleCurrency back;
            return m_money.ParseMoney(text, back) && back == value;
        });
}

QString CMpxValueTexts::Date(const COleDateTime& date) const
{
    return m_dates.FormatDateTime(date, FieldStyle::PlainDate);
}

QString CMpxValueTexts::TimeOfDay(int minutes) const
{
    // A shift that ends at midnight has 1440 minutes; written as a clock time it would look like
    // the start of the day.
    if (minutes >= WorkHours::kMinutesPerDay)
        return QStringLiteral("24") + m_dates.m_timeSeparator + QStringLiteral("00");
    COleDateTime::Parts parts;
    MinutesToTime(minutes).GetParts(parts);
    return m_dates.FormatWithTemplate(QStringLiteral("%X"), parts, true);
}

QString CMpxValueTexts::TaskField(int row, int field, int style) const
{
    const CTaskFieldValues* task = m_project.GetTask(row);
    // A style that is not plain is meant for display, and a row without a task has no values to
    // read, so the project answers both.
    if (task == nullptr || !FieldStyle::IsPlain(style))
        return m_project.FormatTaskFieldAt(row, field, style);
    const bool orEmpty = style == FieldStyle::PlainOrEmpty;
    const CScheduleSettings& settings = m_project.Settings();
    switch (GetFieldTable().GetFieldType(field)) {
    case FieldKind::Date: {
        const COleDateTime& date = task->GetDateRef(field);
        return orEmpty && date.IsNull() ? QString() : Date(date);
    }
    case FieldKind::Duration: {
        const int packed = static_cast<int>(task->GetDuration(field));
        // The whole packed value is compared, unit included: a zero in another unit than the
        // default is written out, since an empty text would lose its unit.
        const bool asEmpty = packed == CPackedDuration(0, settings.DefaultDurationUnit()).Packed();
        return orEmpty && asEmpty ? QString() : Duration(packed);
    }
    case FieldKind::Work: {
        const int packed = static_cast<int>(task->GetWork(field));
        const bool asEmpty = packed == CPackedDuration(0, settings.DefaultWorkUnit()).Packed();
        return orEmpty && asEmpty ? QString() : Duration(packed);
    }
    case FieldKind::Cost:
        return Money(task->GetCostRef(field));
    case FieldKind::Number:
        return Number(task->GetNumber(field));
    case FieldKind::Links:
        // Lags inside the links are written with the finer lag format instead of the project's.
        return m_project.FormatDependencyFieldAt(row, field, m_lags, true);
    default:
        return m_project.FormatTaskFieldAt(row, field, style);
    }
}

QString CMpxValueTexts::ProjectField(int field) const
{
    const CProjectSummary& summary = m_project.Summary();
    switch (GetFieldTable().GetFieldType(field)) {
    case FieldKind::Text:
        return summary.GetText(field);
    case FieldKind::Date:
        // A missing date must be tested here, because Date would write the language's word for it.
        return summary.GetDate(field).IsNull() ? QString() : Date(summary.GetDate(field));
    case FieldKind::Duration:
    case FieldKind::Work: {
        // The header reads an empty text as nothing: the value a new
        // project has.
        const int packed = summary.GetDuration(field);
        // Work is compared through the duration accessor as well, which serves both kinds in the
        // summary.
        return packed == CProjectSummary().GetDuration(field) ? QString() : Duration(packed);
    }
    case FieldKind::Cost:
        return Money(summary.GetCost(field));
    case FieldKind::Percent:
        return CNumberFormat::FormatPercentInt(summary.GetPercent(field));
    default:
        return {};
    }
}
