#pragma once

#include "platform/OleDateTime.h"

#include <span>

// One time band of the network chart, as the layout engine lays them out:
// the week of Monday 3 June holds the dates from Monday 00:00 (included)
// to the next Monday 00:00 (excluded).
struct CTimebandRange
{
    int id = 0;
    COleDateTime start;
    COleDateTime end;
};

// The index of the band holding the date, -1 for none or an invalid date.
// The date is taken 30 seconds later, so that a time stored a little short
// of a band's start still falls into it; a date at a band's end belongs to
// the next band.
int FindTimebandOfDate(std::span<const CTimebandRange> bands, const COleDateTime& date);
