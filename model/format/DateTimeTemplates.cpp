/*
 * Supplies the "%" templates that the date formatter expands, chosen by format code or by time
 * unit and label index, and for most tables by date order. The position of a row is its code or
 * index, so inserting, removing or moving rows changes what existing numbers mean. The lookup
 * functions check their arguments before subscripting: a bad code or index falls back to row 0,
 * while an unknown unit gives an empty result or a count of 0. Returned views point at string
 * literals, so they stay valid for the whole run and nobody has to free them.
 */
#include "model/format/DateTimeTemplates.h"

#include "model/format/TimeUnit.h"

#include <iterator>
#include <span>

namespace {

// One template per date order: month-day-year, day-month-year, year-month-day.
struct OrderedTemplate {
    // Subscripted with the result of OrderIndex, so the columns must stay in the sequence of the
    // date order codes.
    const char* byOrder[3];
};

// Codes 0-35 follow the user's conventions.
const OrderedTemplate kLocalCodes[] = {
    {{"%m%-%d%-%Y", "%d%-%m%-%Y", "%Y%-%m%-%d"}}, // 0
    {{"%m%-%d%-%y", "%d%-%m%-%y", "%y%-%m%-%d"}}, // 1
    {{"%m%-%d%-%C %X", "%d%-%m%-%C %X", "%C%-%m%-%d %X"}}, // 2
    {{"%B %d, %Y", "%d %B %Y", "%Y %B %d"}}, // 3
    {{"%B %d, %Y %X", "%d %B %Y %X", "%Y %B %d %X"}}, // 4
    {{"%b %d", "%d %b", "%b %d"}}, // 5
    {{"%b %d %X", "%d %b %X", "%b %d %X"}}, // 6
    {{"%b %d, %C", "%d %b %C", "%b %d %C"}}, // 7
    {{"%B %d", "%d %B", "%B %d"}}, // 8
    {{"%b-%d-%C", "%d-%b-%C", "%C-%b-%d"}}, // 9
    {{"%b-%d-%C %X", "%d-%b-%C %X", "%C-%b-%d %X"}}, // 10
    {{"%a %m%-%d%-%C", "%a %d%-%m%-%C", "%a %C%-%m%-%d"}}, // 11
    {{"%a %m%-%d%-%C %X", "%a %d%-%m%-%C %X", "%a %C%-%m%-%d %X"}}, // 12
    {{"%a %b %d, %C", "%a %d %b %C", "%a %C %b %d"}}, // 13
    {{"%a %d %b", "%a %d %b", "%a %b %d"}}, // 14
    {{"%b-%d-%C", "%d-%b-%C", "%C-%b-%d"}}, // 15
    {{"%a %b-%d-%C %X", "%a %d-%b-%C %X", "%a %C-%b-%d %X"}}, // 16
    {{"%a %m%-%d", "%a %d%-%m", "%a %m%-%d"}}, // 17
    {{"%a %d", "%a %d", "%a %d"}}, // 18
    {{"%a %X", "%a %X", "%a %X"}}, // 19
    {{"%b %C", "%b %C", "%b %C"}}, // 20
    {{"%m%-%C", "%m%-%C", "%C%-%m"}}, // 21
    {{"%m%-%d", "%d%-%m", "%m%-%d"}}, // 22
    {{"%d", "%d", "%d"}}, // 23
    {{"%X", "%X", "%X"}}, // 24
    {{"%B", "%B", "%B"}}, // 25
    {{"%b", "%b", "%b"}}, // 26
    {{"%B %Y", "%B %Y", "%Y %B"}}, // 27
    {{"%a %B %d, %Y", "%a %d %B %Y", "%a %Y %B %d"}}, // 28
    {{"%B %y", "%B %y", "%y %B"}}, // 29
    {{"%Y", "%Y", "%Y"}}, // 30
    {{"%y", "%y", "%y"}}, // 31
    {{"Q%Q %Y", "Q%Q %Y", "Q%Q %Y"}}, // 32
    {{"Q%Q %y", "Q%Q %y", "Q%Q %y"}}, // 33
    {{"%w%-W%u", "%w%-W%u", "%w%-W%u"}}, // 34
    {{"%w%-W%u%-%C %X", "%w%-W%u%-%C %X", "%w%-W%u%-%C %X"}}, // 35
};

// Codes 36-72: ISO 8601 forms, the same in every date order.
const char* const kFixedCodes[] = {
    "%Y-%m-%d %H:%M", // 36
    "%Y-%m-%dT%H:%M", // 37
    "%Y-%m-%d", // 38
    "%Y-%m", // 39
    "%y-%m-%d", // 40
    "%y-%m", // 41
    "%Y%m%d %H%M", // 42
    "%Y%m%dT%H%M", // 43
    "%Y%m%d", // 44
    "%Y%m", // 45
    "%y%m%d", // 46
    "%y%m", // 47
    "%Y-%j %H:%M", // 48
    "%Y-%jT%H:%M", // 49
    "%Y-%j", // 50
    "%y-%j %H:%M", // 51
    "%y-%jT%H:%M", // 52
    "%y-%j", // 53
    "%Y%j %H%M", // 54
    "%Y%jT%H%M", // 55
    "%Y%j", // 56
    "%y%j %H%M", // 57
    "%y%jT%H%M", // 58
    "%y%j", // 59
    "%H:%M", // 60
    "%G-W%V-%v %H:%M", // 61
    "%G-W%V-%vT%H:%M", // 62
    "%G-W%V-%v", // 63
    "%g-W%V-%v %H:%M", // 64
    "%g-W%V-%vT%H:%M", // 65
    "%g-W%V-%v", // 66
    "%GW%V%v %H%M", // 67
    "%GW%V%vT%H%M", // 68
    "%GW%V%v", // 69
    "%gW%V%v %H%M", // 70
    "%gW%V%vT%H%M", // 71
    "%gW%V%v", // 72
};

// These checks catch a row added or lost in either table, but not two rows swapped; the numbers
// beside the rows have to be kept right by hand.
static_assert(std::size(kLocalCodes) == DateTimeCodes::FirstFixed);
static_assert(std::size(kLocalCodes) + std::size(kFixedCodes) == DateTimeCodes::Count);

// "%X" follows the clock settings, while "%M" is the bare minute in two digits, so 17:05 is
// labelled "05".
const OrderedTemplate kMinuteLabels[] = {
    {{"%X", "%X", "%X"}}, // 0
    {{"%M", "%M", "%M"}}, // 1
};

// "%H" counts 0-23 whatever the clock setting, unlike "%X": at 17:30 under the defaults, row 1
// gives "17" and row 0 in plain mode "05:30 PM". Row 19 spells out its punctuation and therefore
// reads the same for each user.
const OrderedTemplate kHourLabels[] = {
    {{"%X", "%X", "%X"}}, // 0
    {{"%H", "%H", "%H"}}, // 1
    {{"%a %X", "%a %X", "%a %X"}}, // 2
    {{"%a %H", "%a %H", "%a %H"}}, // 3
    {{"%m%-%d%-%Y %X", "%d%-%m%-%Y %X", "%Y%-%m%-%d %X"}}, // 4
    {{"%m%-%d%-%y %X", "%d%-%m%-%y %X", "%y%-%m%-%d %X"}}, // 5
    {{"%B %d %Y %X", "%d %B %Y %X", "%Y %B %d %X"}}, // 6
    {{"%b %d %X", "%d %b %X", "%b %d %X"}}, // 7
    {{"%b %d %C %X", "%d %b %C %X", "%C %b %d %X"}}, // 8
    {{"%B %d %X", "%d %B %X", "%B %d %X"}}, // 9
    {{"%b-%d-%C %X", "%b-%d-%C %X", "%b-%d-%C %X"}}, // 10
    {{"%a %m%-%d%-%C %X", "%a %d%-%m%-%C %X", "%a %C%-%m%-%d %X"}}, // 11
    {{"%a %b %d %C %X", "%a %d %b %C %X", "%a %C %b %d %X"}}, // 12
    {{"%a %b %d %X", "%a %d %b %X", "%a %b %d %X"}}, // 13
    {{"%a %b-%d-%C %X", "%a %d-%b-%C %X", "%a %d-%b-%C %X"}}, // 14
    {{"%a %m%-%d %X", "%a %d%-%m %X", "%a %m%-%d %X"}}, // 15
    {{"%a %d %X", "%a %d %X", "%a %d %X"}}, // 16
    {{"%m%-%d %X", "%d%-%m %X", "%m%-%d %X"}}, // 17
    {{"%a %B %d %Y %X", "%a %d %B %Y %X", "%a %Y %B %d %X"}}, // 18
    {{"%Y-%m-%d %H:%M", "%Y-%m-%d %H:%M", "%Y-%m-%d %H:%M"}}, // 19
    {{"%w%-W%u %X", "%w%-W%u %X", "%w%-W%u %X"}}, // 20
    {{"%w%-W%u%-%C %X", "%w%-W%u%-%C %X", "%w%-W%u%-%C %X"}}, // 21
};

// "%-" writes the user's date separator, a bare "-" a hyphen: in month-day-year order row 13 gives
// "03/07" for March 7 in plain mode under the defaults, row 6 "Mar-07-04". Row 16 joins weekday,
// separator and week, so Sunday 2004-03-07 becomes "0/W11".
const OrderedTemplate kDayLabels[] = {
    {{"%m%-%d%-%Y", "%d%-%m%-%Y", "%Y%-%m%-%d"}}, // 0
    {{"%m%-%d%-%y", "%d%-%m%-%y", "%y%-%m%-%d"}}, // 1
    {{"%B %d %Y", "%d %B %Y", "%Y %B %d"}}, // 2
    {{"%b %d", "%d %b", "%b %d"}}, // 3
    {{"%b %d %C", "%d %b %C", "%C %b %d"}}, // 4
    {{"%B %d", "%d %B", "%B %d"}}, // 5
    {{"%b-%d-%C", "%b-%d-%C", "%d-%b-%C"}}, // 6
    {{"%a %m%-%d%-%C", "%a %d%-%m%-%C", "%a %C%-%m%-%d"}}, // 7
    {{"%a %b %d %C", "%a %d %b %C", "%a %C %m %d"}}, // 8
    {{"%a %b %d", "%a %d %b", "%a %d %b"}}, // 9
    {{"%a %b-%d-%C", "%a %d-%b-%C", "%a %d-%b-%C"}}, // 10
    {{"%a %m%-%d", "%a %d%-%m", "%a %m%-%d"}}, // 11
    {{"%a %d", "%a %d", "%a %d"}}, // 12
    {{"%m%-%d", "%d%-%m", "%m%-%d"}}, // 13
    {{"%a %B %d %Y", "%a %d %B %Y", "%a %Y %B %d"}}, // 14
    {{"%Y-%m-%d", "%Y-%m-%d", "%Y-%m-%d"}}, // 15
    {{"%w%-W%u", "%w%-W%u", "%w%-W%u"}}, // 16
    {{"%w%-W%u%-%C", "%w%-W%u%-%C", "%w%-W%u%-%C"}}, // 17
};

// Close to the day table but not interchangeable with it: row 6 differs in day-month-year order
// and row 9 in year-month-day order. For 2004-03-07 in the latter, row 9 gives "Sun Mar 07" here
// and "Sun 07 Mar" for days. Sharing one table would change existing labels.
const OrderedTemplate kWeekLabels[] = {
    {{"%m%-%d%-%Y", "%d%-%m%-%Y", "%Y%-%m%-%d"}}, // 0
    {{"%m%-%d%-%y", "%d%-%m%-%y", "%y%-%m%-%d"}}, // 1
    {{"%B %d %Y", "%d %B %Y", "%Y %B %d"}}, // 2
    {{"%b %d", "%d %b", "%b %d"}}, // 3
    {{"%b %d %C", "%d %b %C", "%C %b %d"}}, // 4
    {{"%B %d", "%d %B", "%B %d"}}, // 5
    {{"%b-%d-%C", "%d-%b-%C", "%d-%b-%C"}}, // 6
    {{"%a %m%-%d%-%C", "%a %d%-%m%-%C", "%a %C%-%m%-%d"}}, // 7
    {{"%a %b %d %C", "%a %d %b %C", "%a %C %m %d"}}, // 8
    {{"%a %b %d", "%a %d %b", "%a %b %d"}}, // 9
    {{"%a %b-%d-%C", "%a %d-%b-%C", "%a %d-%b-%C"}}, // 10
    {{"%a %m%-%d", "%a %d%-%m", "%a %m%-%d"}}, // 11
    {{"%a %d", "%a %d", "%a %d"}}, // 12
    {{"%m%-%d", "%d%-%m", "%m%-%d"}}, // 13
    {{"%a %B %d %Y", "%a %d %B %Y", "%a %Y %B %d"}}, // 14
    {{"%Y-%m-%d", "%Y-%m-%d", "%Y-%m-%d"}}, // 15
    {{"%w%-W%u", "%w%-W%u", "%w%-W%u"}}, // 16
    {{"%w%-W%u%-%C", "%w%-W%u%-%C", "%w%-W%u%-%C"}}, // 17
};

// Rows 8 and 9 differ in what the user's settings can change: for March 2004 the defaults make row
// 8 "03/2004", and year-month-day order turns it into "2004/03", while row 9 is "2004-03" in each
// order.
const OrderedTemplate kMonthLabels[] = {
    {{"%B", "%B", "%B"}}, // 0
    {{"%B %y", "%B %y", "%y %B"}}, // 1
    {{"%B %Y", "%B %Y", "%Y %B"}}, // 2
    {{"%b", "%b", "%b"}}, // 3
    {{"%b %y", "%b %y", "%y %b"}}, // 4
    {{"%b %Y", "%b %Y", "%Y %b"}}, // 5
    {{"%m", "%m", "%m"}}, // 6
    {{"%m%-%y", "%m%-%y", "%y%-%m"}}, // 7
    {{"%m%-%Y", "%m%-%Y", "%Y%-%m"}}, // 8
    {{"%Y-%m", "%Y-%m", "%Y-%m"}}, // 9
};

// In "%QQ" the first Q is the conversion letter and the second is copied, so March 2004 gives "1Q"
// in row 9 and "1Q/04" in row 12 under the defaults. No row depends on the date order; the text is
// repeated to fit OrderedTemplate.
const OrderedTemplate kQuarterLabels[] = {
    {{"%q Quarter", "%q Quarter", "%q Quarter"}}, // 0
    {{"%q Quarter %y", "%q Quarter %y", "%q Quarter %y"}}, // 1
    {{"%q Quarter %Y", "%q Quarter %Y", "%q Quarter %Y"}}, // 2
    {{"Qtr %Q", "Qtr %Q", "Qtr %Q"}}, // 3
    {{"Qtr %Q, %y", "Qtr %Q, %y", "Qtr %Q, %y"}}, // 4
    {{"Qtr %Q, %Y", "Qtr %Q, %Y", "Qtr %Q, %Y"}}, // 5
    {{"Q%Q", "Q%Q", "Q%Q"}}, // 6
    {{"Q%Q %y", "Q%Q %y", "Q%Q %y"}}, // 7
    {{"Q%Q %Y", "Q%Q %Y", "Q%Q %Y"}}, // 8
    {{"%QQ", "%QQ", "%QQ"}}, // 9
    {{"%QQ%y", "%QQ%y", "%QQ%y"}}, // 10
    {{"%QQ%Y", "%QQ%Y", "%QQ%Y"}}, // 11
    {{"%QQ%-%y", "%QQ%-%y", "%QQ%-%y"}}, // 12
    {{"%QQ%-%Y", "%QQ%-%Y", "%QQ%-%Y"}}, // 13
};

// Built like the quarter table, row for row, with %l and %L for the half: in "%LH%Y" the H is
// plain text, so June 2004 gives "1H2004" and July 2004 "2H2004".
const OrderedTemplate kHalfYearLabels[] = {
    {{"%l Half", "%l Half", "%l Half"}}, // 0
    {{"%l Half %y", "%l Half %y", "%l Half %y"}}, // 1
    {{"%l Half %Y", "%l Half %Y", "%l Half %Y"}}, // 2
    {{"Half %L", "Half %L", "Half %L"}}, // 3
    {{"Half %L, %y", "Half %L, %y", "Half %L, %y"}}, // 4
    {{"Half %L, %Y", "Half %L, %Y", "Half %L, %Y"}}, // 5
    {{"H%L", "H%L", "H%L"}}, // 6
    {{"H%L %y", "H%L %y", "H%L %y"}}, // 7
    {{"H%L %Y", "H%L %Y", "H%L %Y"}}, // 8
    {{"%LH", "%LH", "%LH"}}, // 9
    {{"%LH%y", "%LH%y", "%LH%y"}}, // 10
    {{"%LH%Y", "%LH%Y", "%LH%Y"}}, // 11
    {{"%LH%-%y", "%LH%-%y", "%LH%-%y"}}, // 12
    {{"%LH%-%Y", "%LH%-%Y", "%LH%-%Y"}}, // 13
};

const OrderedTemplate kYearLabels[] = {
    {{"%Y", "%Y", "%Y"}}, // 0
    {{"%y", "%y", "%y"}}, // 1
};

// The label lists differ in length, so each entry holds a span that carries its own size. The span
// does not own the rows; it refers to the constant tables above, which last as long as the
// program.
struct TimeUnitEntry {
    const char* name;
    // Not unique: Minute and Month share "M", Hour and Half share "H", so a unit cannot be found
    // again from its letter.
    const char* letter;
    std::span<const OrderedTemplate> labels;
};

// Subscripted directly by unit kind, so the entries must follow the numbering of the TimeUnit
// constants. The assertion below compares only the number of entries, not their order.
const TimeUnitEntry kTimeUnits[] = {
    {"Minute", "M", kMinuteLabels}, {"Hour", "H", kHourLabels},       {"Day", "D", kDayLabels},
    {"Week", "W", kWeekLabels},     {"Month", "M", kMonthLabels},     {"Quarter", "Q", kQuarterLabels},
    {"Half", "H", kHalfYearLabels}, {"Year", "Y", kYearLabels},
};

static_assert(std::size(kTimeUnits) == TimeUnit::Count);

// Takes the order to its code, back to an order and to a code again, so the subscript is the code
// of an order that DateOrderOf returned, not the raw argument. It has to be 0, 1 or 2 to stay
// inside byOrder.
int OrderIndex(DateOrder order)
{
    return DateOrderCode(DateOrderOf(DateOrderCode(order)));
}

} // namespace

// The date order matters only for codes below FirstFixed. Code 2 in year-month-day order gives
// "%C%-%m%-%d %X"; code 37 is entry 37 - 36 = 1 of the fixed table, "%Y-%m-%dT%H:%M", in any
// order.
QLatin1String DateFormatTemplate(int code, DateOrder order)
{
    // Must come before the choice of table, since a code of Count or more would otherwise
    // subscript past the end of kFixedCodes.
    if (code < 0 || code >= DateTimeCodes::Count)
        code = 0;
    if (code >= DateTimeCodes::FirstFixed)
        return QLatin1String(kFixedCodes[code - DateTimeCodes::FirstFixed]);
    return QLatin1String(kLocalCodes[code].byOrder[OrderIndex(order)]);
}

// The result can bound a loop over label indexes: 2 for years, and 0 for an unknown unit, so that
// such a loop does not run.
int TimescaleLabelCount(int unitKind)
{
    return TimeUnit::IsValid(unitKind) ? static_cast<int>(kTimeUnits[unitKind].labels.size()) : 0;
}

// An unknown unit gives an empty template, which FormatWithTemplate expands to empty text.
QLatin1String TimescaleLabelTemplate(int unitKind, int index, DateOrder order)
{
    if (!TimeUnit::IsValid(unitKind))
        return {};
    const std::span<const OrderedTemplate> labels = kTimeUnits[unitKind].labels;
    // The size is cast to int so that the comparison stays signed. Index 9 for years, which have
    // two rows, becomes 0 and selects "%Y".
    if (index < 0 || index >= static_cast<int>(labels.size()))
        index = 0;
    return QLatin1String(labels[static_cast<std::size_t>(index)].byOrder[OrderIndex(order)]);
}

// The names come from the table in English and do not follow the locale. An unknown unit gives an
// empty string.
QString GetTimescaleUnitName(int unitKind, bool letter)
{
    if (!TimeUnit::IsValid(unitKind))
        return {};
    return QLatin1String(letter ? kTimeUnits[unitKind].letter : kTimeUnits[unitKind].name);
}
