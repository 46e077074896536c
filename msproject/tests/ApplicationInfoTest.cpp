/*
 * Checks how Microsoft Project's date order and its AM and PM texts replace the conventions a
 * chart takes from the user's locale. One test sets an order code on the server, lets
 * ReadApplicationInfo carry it into a fresh model, then parses and formats with the result. The
 * other gives an empty text, an overlong text and an unknown order straight to the model, with no
 * server in between.
 */
#include "model/format/DateTimeFormat.h"
#include "model/format/DateTimeTemplates.h"
#include "model/project/ProjectData.h"
#include "msproject/fields/MemberIds.h"
#include "msproject/link/MSProjectApp.h"
#include "msproject/link/ProjectFields.h"
#include "msproject/tests/LinkFixture.h"
#include "platform/automation/Dispatch.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using ApplicationInfoTest = CLinkFixture;

} // namespace

TEST_F(ApplicationInfoTest, MicrosoftProjectsDateOrderAndTimeTextsBecomeTheChartsDateConventions)
{
    // The user's own designators, which Microsoft Project's replace.
    m_locale.Set(LocaleItem::AmDesignator, QStringLiteral("vorm."));
    m_locale.Set(LocaleItem::PmDesignator, QStringLiteral("nachm."));
    struct Case
    {
        const char* name;
        qint16 answer; // Microsoft Project's order code
        DateOrder order; // the chart's
        // 2 expects 2 March and 3 expects 3 February, since month-day-year takes the first number
        // as the month. 0 skips the parse, so year-month-day is checked by its order alone.
        int marchDay;  // the day "2/3/26" is read as
    };
    const Case cases[] = {
        {"its 0: day-month-year", 0, DateOrder::DayMonthYear, 2},
        {"its 1: month-day-year", 1, DateOrder::MonthDayYear, 3},
        {"its 2: year-month-day", 2, DateOrder::YearMonthDay, 0},
        {"an unknown code: month-day-year", 7, DateOrder::MonthDayYear, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(PutProperty(Server().get(), AppMember::DateOrder, CVariant::FromI2(c.answer)).Ok());
        CProjectData model;
        // A fresh model starts from the locale's texts; without this the AM expected below could
        // have been there all along.
        ASSERT_EQ(model.GetDateTimeFormat().m_amDesignator, QStringLiteral("vorm."));
        ReadApplicationInfo(m_running, model);
        for (const CDateTimeFormat* format : std::initializer_list<const CDateTimeFormat*>{
                 &model.GetDateTimeFormat(), &model.ImportDateTimeFormat()}) {
            EXPECT_EQ(format->m_dateOrder, c.order);
            EXPECT_EQ(format->m_amDesignator, QStringLiteral("AM"));
            EXPECT_EQ(format->m_pmDesignator, QStringLiteral("PM"));
        }
        // Dates typed in the chart follow the plan's order.
        COleDateTime date;
        if (c.marchDay > 0) {
            ASSERT_TRUE(
                model.GetDateTimeFormat().ParseDateTime(QStringLiteral("2/3/26"), date, COleDateTime()));
            EXPECT_EQ(date.GetMonth(), c.marchDay == 2 ? 3 : 2);
            EXPECT_EQ(date.GetDay(), c.marchDay == 2 ? 2 : 3);
        }
        // Only the end is compared because the date part differs with the order. 17:30 must come
        // out on the twelve-hour clock with the plan's PM, not "nachm.".
        EXPECT_TRUE(model.GetDateTimeFormat()
                        .FormatDateTime(COleDateTime(2026, 3, 2, 17, 30, 0), DateTimeCodes::DateEdit)
                        .endsWith(QStringLiteral("5:30 PM")));
    }
}

TEST_F(ApplicationInfoTest, TextsMicrosoftProjectDoesNotGiveKeepTheChartsOwn)
{
    CProjectData model;
    model.SetPlanDateConventions(DateOrder::DayMonthYear, QString(),
                                 QStringLiteral("a very long afternoon text"));
    EXPECT_EQ(model.GetDateTimeFormat().m_amDesignator, QStringLiteral("AM"));
    EXPECT_EQ(model.GetDateTimeFormat().m_pmDesignator, QStringLiteral("a very long afte"))
        << "the format keeps 16 characters";
    // Code 9 is no known order, so month-day-year must replace the day-month-year set above.
    model.SetPlanDateConventions(DateOrderOf(9), QString(), QString());
    EXPECT_EQ(model.GetDateTimeFormat().m_dateOrder, DateOrder::MonthDayYear);
}
