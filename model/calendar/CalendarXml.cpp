// The <calendar> element:
//
//     <calendar>
//         <normalhours s1="08:00" f1="12:00" s2="13:00" f2="17:00"/>
//         <dow day="sun" working="no"/>  ... seven, Sunday first
//         <except date="2024-12-24"/>                       a day off
//         <except date="2024-12-27" s1="08:00" f1="12:00"/> own hours
//         <except date="2024-12-28" working="yes" s1=... /> the normal hours
//     </calendar>
//
// A finish at midnight is written "00:00". An exception that works the
// normal hours carries working="yes" and, for readers that do not know that
// attribute, the normal hours themselves, so that it never reads back as a
// day off.
#include "model/calendar/Calendar.h"

#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

#include <QStringList>

namespace {

constexpr QStringView kShiftNames[6] = {u"s1", u"f1", u"s2", u"f2", u"s3", u"f3"};
constexpr QStringView kDayNames[7] = {u"sun", u"mon", u"tue", u"wed", u"thu", u"fri", u"sat"};
constexpr QStringView kNoYes[2] = {u"no", u"yes"};

void WriteShifts(CXmlWriter& writer, const WorkingHours& hours)
{
    for (size_t i = 0; i < hours.size() && i < 6; ++i)
        writer.WriteTimeAttribute(kShiftNames[i], MinutesToTime(hours[i]));
}

// Reads the shift attributes of the current tag; a time that is present but
// unreadable, or a list that ReadHours refuses, leaves hours as they were.
bool ReadShifts(CXmlReader& reader, WorkingHours& hours)
{
    std::array<COleDateTime, 6> times;
    for (size_t i = 0; i < times.size(); ++i) {
        const bool present = reader.GetAttribute(kShiftNames[i]).has_value();
        if (present && !reader.GetTimeAttribute(kShiftNames[i], times[i]))
            return false;
    }
    return ReadHours(hours, times);
}

void WarnBadHours(CXmlReader& reader, QStringView element)
{
    reader.Warning(QStringLiteral("<%1>: the shift times do not form ascending pairs, so these hours were not read")
                       .arg(element));
}

} // namespace

bool CCalendar::WriteXml(CXmlWriter& writer) const
{
    writer.StartElement(u"calendar");
    writer.CloseStartTag(false);

    writer.StartElement(u"normalhours");
    WriteShifts(writer, m_normalHours);
    writer.CloseStartTag(true);

    for (int weekday = 0; weekday < 7; ++weekday) {
        writer.StartElement(u"dow");
        writer.WriteAttribute(u"day", kDayNames[weekday]);
        writer.WriteBoolAttribute(u"working", UsesNormalHours(weekday));
        WriteShifts(writer, m_weekdayHours[weekday]);
        writer.CloseStartTag(true);
    }

    for (const SException& exception : m_exceptions) {
        writer.StartElement(u"except");
        writer.WriteDateAttribute(u"date", COleDateTime(exception.year, exception.month, exception.day));
        if (!exception.nonWorking && exception.hours.empty()) {
            writer.WriteBoolAttribute(u"working", true);
            WriteShifts(writer, m_normalHours);
        } else {
            WriteShifts(writer, exception.hours);
        }
        writer.CloseStartTag(true);
    }
    return writer.EndElement(u"calendar");
}

void CCalendar::Begin(CXmlReader& reader)
{
    reader.PushHandler(*this);
    m_endDepth = reader.GetDepth() + 1;
    Reset();
}

void CCalendar::OnStartElement(CXmlReader& reader, QStringView name)
{
    if (name == u"normalhours") {
        if (!ReadShifts(reader, m_normalHours))
            WarnBadHours(reader, name);
        RefreshWeekdayCache();
    } else if (name == u"dow") {
        int weekday = 0;
        if (!reader.GetEnumAttribute(u"day", weekday, kDayNames)) {
            reader.Warning(QStringLiteral("<dow>: no weekday (sun ... sat); the element was left out"));
            return;
        }
        int working = 0;
        if (reader.GetEnumAttribute(u"working", working, kNoYes))
            SetUsesNormalHours(weekday, working == 1);
        WorkingHours& own = m_weekdayHours[static_cast<size_t>(weekday)];
        own.clear();
        if (!ReadShifts(reader, own))
            WarnBadHours(reader, name);
        RefreshWeekdayCache();
    } else if (name == u"except") {
        SException exception;
        COleDateTime date(2001, 1, 1);
        if (!reader.GetDateAttribute(u"date", date, COleDateTime(2001, 1, 1)) &&
            reader.GetAttribute(u"date").has_value()) {
            reader.Warning(QStringLiteral("<except>: the date is not readable; the exception was left out"));
            return;
        }
        if (!date.IsValid())
            date = COleDateTime(2001, 1, 1);
        exception.year = date.GetYear();
        exception.month = date.GetMonth();
        exception.day = date.GetDay();
        if (!ReadShifts(reader, exception.hours))
            WarnBadHours(reader, name);
        exception.nonWorking = exception.hours.empty();
        int working = 0;
        if (reader.GetEnumAttribute(u"working", working, kNoYes) && working == 1) {
            exception.nonWorking = false;
            exception.hours.clear(); // the normal hours, whatever they become
        }
        InsertException(std::move(exception));
    }
}

void CCalendar::OnEndElement(CXmlReader& reader, QStringView name)
{
    if (name == u"calendar" && reader.GetDepth() == m_endDepth)
        reader.PopHandler();
}
