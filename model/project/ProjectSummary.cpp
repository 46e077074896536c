#include "model/project/ProjectSummary.h"

#include "model/format/PackedDuration.h"

namespace {

constexpr int kCurrentDate = 244;
constexpr int kFirstDate = 245, kLastDate = 250;
constexpr int kFirstPercent = 254, kLastPercent = 255;
constexpr int kFirstWork = 256, kLastWork = 258, kLastDuration = 263;
constexpr int kFirstCost = 264, kLastCost = 266;

} // namespace

CProjectSummary::Kind CProjectSummary::KindOf(int field)
{
    if (field == kCurrentDate)
        return Kind::CurrentDate;
    if (field >= kFirstDate && field <= kLastDate)
        return Kind::Date;
    if (field >= kFirstPercent && field <= kLastPercent)
        return Kind::Percent;
    if (field >= kFirstWork && field <= kLastDuration)
        return Kind::Duration;
    if (field >= kFirstCost && field <= kLastCost)
        return Kind::Cost;
    return Kind::Text; // the strings, the calendar's name among them
}

void CProjectSummary::Reset()
{
    m_texts.fill(QString());
    m_dates.fill(COleDateTime::Null());
    m_costs.fill(COleCurrency());
    m_numbers.fill(0);
    for (int field = kFirstWork; field <= kLastDuration; ++field)
        m_numbers[Slot(field)] =
            CPackedDuration(0, field <= kLastWork ? DurationUnit::Hours : DurationUnit::Days).Packed();
}

QString CProjectSummary::GetText(int field) const
{
    return IsOfKind(field, Kind::Text) ? m_texts[Slot(field)] : QString();
}

void CProjectSummary::SetText(int field, const QString& text)
{
    if (IsOfKind(field, Kind::Text))
        m_texts[Slot(field)] = text;
}

COleDateTime CProjectSummary::GetDate(int field) const
{
    if (IsOfKind(field, Kind::CurrentDate))
        return COleDateTime::GetCurrentTime();
    return IsOfKind(field, Kind::Date) ? m_dates[Slot(field)] : COleDateTime::Null();
}

void CProjectSummary::SetDate(int field, const COleDateTime& date)
{
    if (IsOfKind(field, Kind::Date))
        m_dates[Slot(field)] = date;
}

int CProjectSummary::GetPercent(int field) const
{
    return IsOfKind(field, Kind::Percent) ? m_numbers[Slot(field)] : 0;
}

void CProjectSummary::SetPercent(int field, int percent)
{
    if (IsOfKind(field, Kind::Percent))
        m_numbers[Slot(field)] = percent;
}

int CProjectSummary::GetDuration(int field) const
{
    return IsOfKind(field, Kind::Duration) ? m_numbers[Slot(field)] : 0;
}

void CProjectSummary::SetDuration(int field, int packed)
{
    if (IsOfKind(field, Kind::Duration))
        m_numbers[Slot(field)] = packed;
}

COleCurrency CProjectSummary::GetCost(int field) const
{
    return IsOfKind(field, Kind::Cost) ? m_costs[Slot(field)] : COleCurrency();
}

void CProjectSummary::SetCost(int field, const COleCurrency& cost)
{
    if (IsOfKind(field, Kind::Cost))
        m_costs[Slot(field)] = cost;
}
