/*
 * Stores the project's values in four arrays, each indexed by the field number less the first
 * project field. Every accessor first asks IsOfKind whether the field lies in the project range
 * and has the kind it serves; Slot does no check of its own, so this test is what keeps the index
 * within the arrays.
 */
#include "model/project/ProjectSummary.h"

#include "model/fields/FieldIds.h"
#include "model/format/PackedDuration.h"

// The kind follows from ranges of field numbers, so the order of the ids matters: 257 lies between
// ProjectWork and ProjectFinishVariance and is a Duration. A number in none of the ranges comes
// out as Text, even outside the project fields, which is why IsOfKind tests the bounds first.
CProjectSummary::Kind CProjectSummary::KindOf(int field)
{
    if (field == FieldId::ProjectCurrentDate)
        return Kind::CurrentDate;
    if (field >= FieldId::ProjectStart && field <= FieldId::ProjectActualFinish)
        return Kind::Date;
    if (field >= FieldId::ProjectPercentComplete && field <= FieldId::ProjectPercentWorkComplete)
        return Kind::Percent;
    if (field >= FieldId::ProjectWork && field <= FieldId::ProjectFinishVariance)
        return Kind::Duration;
    if (field >= FieldId::ProjectCost && field <= FieldId::ProjectActualCost)
        return Kind::Cost;
    return Kind::Text; // the strings, the calendar's name among them
}

void CProjectSummary::Reset()
{
    m_texts.fill(QString());
    m_dates.fill(COleDateTime::Null());
    m_costs.fill(COleCurrency());
    m_numbers.fill(0);
    // A packed duration carries its unit, so the plain zeros of the fill are replaced with zero
    // hours up to ProjectActualWork and zero days after it.
    for (int field = FieldId::ProjectWork; field <= FieldId::ProjectFinishVariance; ++field)
        m_numbers[Slot(field)] =
            CPackedDuration(0, field <= FieldId::ProjectActualWork ? DurationUnit::Hours : DurationUnit::Days)
                .Packed();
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
    // The clock is read at each call. SetDate takes Kind::Date alone, so a write to this field is
    // dropped.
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
