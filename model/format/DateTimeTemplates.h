#pragma once

#include "platform/DateOrder.h"

#include <QLatin1String>
#include <QString>

// The templates of the date-time format (see `CDateTimeFormat`): the 73
// numbered format codes and the label templates of the time scales, each by
// date order. Code 3 is "%B %d, %Y" in month-day-year order and "%d %B %Y"
// in day-month-year.
//
// Lookups never read past a table: a value cast to DateOrder that names no
// order counts as month-day-year, a format code outside 0-72 as code 0, a label index beyond its unit's list
// as index 0; a unit kind outside 0-7 has no labels (an empty template).

namespace DateTimeCodes {
constexpr int Count = 73;
constexpr int FirstFixed = 36; // codes from here on are fixed ISO 8601 forms
constexpr int DateEdit = 2;    // the form of date edits
constexpr int TimeEdit = 24;   // the form of time edits
constexpr int MonthYear = 27;  // "March 2004": a calendar's month title
constexpr int FileDateTime = 37;
constexpr int FileDate = 38;
constexpr int FileTime = 60;
} // namespace DateTimeCodes

QLatin1String DateFormatTemplate(int code, DateOrder order);

int TimescaleLabelCount(int unitKind);
QLatin1String TimescaleLabelTemplate(int unitKind, int index, DateOrder order);

// "Minute" ... "Year", or the letters "M", "H", "D", "W", "M", "Q", "H", "Y";
// empty for a unit kind outside 0-7.
QString GetTimescaleUnitName(int unitKind, bool letter);
