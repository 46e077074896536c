#pragma once

#include "model/format/CurrencyFormat.h"
#include "model/format/DateTimeFormat.h"
#include "model/format/NumberFormat.h"

#include <QString>

class CProjectData;
class COleCurrency;
class COleDateTime;

// The texts an MPX export writes its values in: the project's own
// conventions, which the file's settings records state, at the precision
// that reads back to the same value. With two decimals, 1,234.5678 dollars
// are written "$1,234.5678" and one third of a day "0.333d", but 1.5 days
// still "1.5d"; a date has its four-digit year ("03/01/2045 8:00 AM"), since
// no record says which century a two-digit year belongs to.
class CMpxValueTexts
{
public:
    // The project's formats as they stand, in the words of its language.
    explicit CMpxValueTexts(const CProjectData& project);

    // A task field's text in a column's style; an empty text for a duration
    // or work that is what an empty text reads back as, and for a missing
    // date in the style that leaves it empty.
    QString TaskField(int row, int field, int style) const;
    // A project field of the header record (30): empty where the header
    // reads nothing.
    QString ProjectField(int field) const;
    QString Duration(int packed) const;
    QString Number(double value) const;
    QString Money(const COleCurrency& value) const;
    QString Date(const COleDateTime& date) const;
    // A time of day given in minutes; 1440 is "24:00".
    QString TimeOfDay(int minutes) const;

private:
    const CProjectData& m_project;   // not owned
    mutable CNumberFormat m_numbers; // shows every unit and the estimated mark; digits as needed
    CNumberFormat m_lags;            // dependency texts, with digits for a minute of any lag
    CDateTimeFormat m_dates;         // with four-digit years
    mutable CCurrencyFormat m_money; // with the numbers' separators, which record 10 states
};
