#pragma once

#include "platform/OleDateTime.h"

// Stepping dates by time-scale units and by spans of days, hours and minutes.
//
// AddTimeUnits first cuts the date to the start of its unit, then steps:
// one quarter after 2004-05-20 is 2004-07-01 (the quarter began on April 1);
// one week after Wednesday 2004-05-19 15:20 is 2004-05-26 00:00 (weeks keep
// the day). Minutes keep the hour and minute, hours the hour; months,
// quarters (January, April, July, October), half years and years start on
// day 1. Negative counts step back.
//
// Null and invalid dates, and unit kinds outside 0-7, come back unchanged; a
// step past the years a date holds gives an invalid date.
COleDateTime AddTimeUnits(const COleDateTime& date, int count, int unitKind);

// Adds or subtracts a span; null and invalid dates stay as they are.
void AddDateTimeSpan(COleDateTime& date, long days, int hours, int minutes);
void SubtractDateTimeSpan(COleDateTime& date, long days, int hours, int minutes);
