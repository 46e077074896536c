#pragma once

#include "model/fields/FieldIds.h"
#include "platform/Currency.h"
#include "platform/OleDateTime.h"

#include <QString>

#include <array>

// The project's own summary values, the project fields 240-269 of the field
// catalogue: texts ("Name" 240, "Company" 241, ... "Title" 267), the project
// dates ("Start" 245 to "Actual Finish" 250), two percents, work and duration
// values (packed durations) and three costs. `GetDate(FieldId::ProjectStart)`
// is the project start; "Current Date" (244) is not stored and reads as today.
//
// An accessor asked with a field of another kind, or outside 240-269,
// answers the kind's initial value and stores nothing.
class CProjectSummary
{
public:
    CProjectSummary() { Reset(); }

    // Texts empty, dates null, percents 0, work zero hours, durations zero
    // days, costs zero.
    void Reset();

    QString GetText(int field) const;
    void SetText(int field, const QString& text);
    COleDateTime GetDate(int field) const;
    void SetDate(int field, const COleDateTime& date);
    int GetPercent(int field) const;
    void SetPercent(int field, int percent);
    // Work (256-258) and durations (259-263) as packed durations.
    int GetDuration(int field) const;
    void SetDuration(int field, int packed);
    COleCurrency GetCost(int field) const;
    void SetCost(int field, const COleCurrency& cost);

private:
    static constexpr int kFirst = FieldRange::FirstProject, kCount = FieldRange::LastProject - kFirst + 1;
    enum class Kind { Text, Date, CurrentDate, Percent, Duration, Cost };
    static Kind KindOf(int field);
    static bool IsOfKind(int field, Kind kind)
    {
        return field >= kFirst && field < kFirst + kCount && KindOf(field) == kind;
    }
    static size_t Slot(int field) { return static_cast<size_t>(field - kFirst); }

    std::array<QString, kCount> m_texts;
    std::array<COleDateTime, kCount> m_dates;
    std::array<int, kCount> m_numbers{}; // percents and packed durations
    std::array<COleCurrency, kCount> m_costs;
};
