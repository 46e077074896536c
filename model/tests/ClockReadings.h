#pragma once

#include "model/tests/CalendarTestSupport.h"
#include "platform/OleDateTime.h"

#include <gtest/gtest.h>

// The clock read before a check and again at its end: a date the program
// took from the clock meanwhile is made from one of the two readings, since
// the day (or the month, or the year) may turn between them.
class CClockReadings
{
public:
    // make: the date the program should have made from a reading of the clock.
    template <typename MakeDate>
    ::testing::AssertionResult MadeFromEither(const COleDateTime& value, MakeDate make) const
    {
        const COleDateTime early = make(m_before);
        const COleDateTime late = make(COleDateTime::GetCurrentTime());
        if (value == early || value == late)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << ::testing::PrintToString(value) << " is neither " << ::testing::PrintToString(early)
               << " nor " << ::testing::PrintToString(late);
    }

private:
    COleDateTime m_before = COleDateTime::GetCurrentTime();
};
