#pragma once

#include "model/format/FormatBase.h"
#include "platform/DateOrder.h"
#include "platform/LocaleInfo.h"
#include "platform/OleDateTime.h"

#include <QAnyStringView>
#include <QString>
#include <QStringList>

#include <array>

class CDataExchange;
class CTextWindow;

// Dates and times as text, in the user's conventions or in the fixed ISO 8601
// forms of the files. A date is written by one of 73 numbered format codes
// (see DateTimeTemplates.h): under the defaults code 2 of 2004-03-07 17:30
// is "3/7/04 5:30 PM" and code 37 is "2004-03-07T17:30". Codes 0-35 follow the
// conventions below ("local" mode: leading zeros as the locale says); codes
// 36-72 ignore them ("plain" mode: two-digit fields always padded).
//
// Parsing accepts an ISO text, the missing-date text (ignoring case) as a null
// date, or the user's own forms: "7 March 04", "3/7" (March 7 of this year in
// month-day-year order), "3/7/04 5:30 pm". It never leaves a half-set date: it
// succeeds or the result is null.
//
// A time of day alone is a date on 1899-12-30; 24:00, the end of a day, is
// kept as one whole day (1899-12-31 00:00), so that a shift ending at
// midnight stays 1440 minutes long.
class CDateTimeFormat : public CFormatBase
{
public:
    // The defaults: U.S. English conventions, "NA" for a missing date.
    CDateTimeFormat();
    ~CDateTimeFormat() override = default;
    CDateTimeFormat(const CDateTimeFormat&) = default;
    CDateTimeFormat& operator=(const CDateTimeFormat&) = default;

    void CopyFrom(const CFormatBase& other) override;
    void SetDefaults();
    // The defaults, then the settings of a locale (0: the user's default
    // locale); a setting the locale does not answer keeps its
    // default. The first day of the week always comes from the user's locale.
    void LoadFromLocale(LCID locale, bool useUserDefault);
    // Only the words of a locale's language: the day and month names (a
    // German file's "Di 07.01.03" is read with the German names; a name the
    // locale does not answer stays) and the text of a missing date ("NV").
    void LoadWordsFromLocale(LCID locale);
    // The text of a missing date in a language: "NV" in German, else mostly
    // "NA".
    static QString MissingDateText(int language);

    // A null date gives the missing-date text, an invalid one "invalid"; a
    // code outside 0-72 counts as 0.
    QString FormatDateTime(const COleDateTime& date, int code) const;
    // The template engine: "%" and a letter become a part of the date ("%B"
    // the month name, "%X" the time by the clock settings, "%%" a "%");
    // other characters are copied.
    QString FormatWithTemplate(QAnyStringView format, const COleDateTime::Parts& parts, bool local) const;

    // The time of day of defaultTime is used when the text gives none.
    bool ParseDateTime(const QString& text, COleDateTime& result, const COleDateTime& defaultTime) const;
    // A time of day: "5", "17:30", "5:30 PM", "24:00"; hours above 24 (above
    // 12 with a designator) and minutes above 59 fail.
    bool ParseTimeText(const QString& text, COleDateTime& result) const;

    // Edits (at most 64 characters are read). Loading writes code 2 (dates)
    // or code 24 (times); bad input shows "Invalid Date or Time" (106) or
    // "Invalid Time" (107), fails the exchange and leaves the value as it was.
    bool ReadDateTimeFromWindow(const CTextWindow& window, COleDateTime& result,
                                const COleDateTime& defaultTime) const;
    void DDX_DateTime(CDataExchange& dx, int id, COleDateTime& value, const COleDateTime& defaultTime) const;
    // With allowEmpty an empty edit is a null time.
    bool ReadTimeFromWindow(const CTextWindow& window, COleDateTime& result, bool allowEmpty) const;
    void DDX_Time(CDataExchange& dx, int id, COleDateTime& value, bool allowEmpty) const;

    // Time-scale labels (unit kinds in TimeUnit.h). A label template by index
    // in this format's date order; an index beyond the unit's list counts as 0.
    QString GetTimescaleLabelFormat(int unitKind, int index) const;
    // A band's label in a TimescaleLabel mode: "", "3", "W3", "Week 3", or
    // the date in plain mode by the unit's label template.
    QString FormatPeriodLabel(const COleDateTime& date, int number, int unitKind, int mode) const;
    // "W3 - W5", or one label when both are the same.
    QString FormatPeriodRangeLabel(const COleDateTime& first, const COleDateTime& last, int firstNumber,
                                   int lastNumber, int unitKind, int mode) const;
    // Appends the choices of the label modes of a unit: "None", "1, 2, 3 ...",
    // "W1, W2, W3, ...", "Week 1, Week 2, ...", then each label template
    // applied to 2002-01-31 13:45.
    void GetNumberingSamples(QStringList& list, int unitKind) const;

    int m_showSeconds = 0;      // the time form shows seconds
    DateOrder m_dateOrder = DateOrder::MonthDayYear;
    int m_24HourClock = 0;      // hours run 0-23
    int m_hourLeadingZero = 0;  // local forms
    QString m_amDesignator;     // may be empty (24-hour locales): then never written or found
    QString m_pmDesignator;
    int m_dayLeadingZero = 0;   // local forms
    int m_monthLeadingZero = 0; // local forms
    QString m_timeSeparator;
    QString m_dateSeparator;
    int m_fourDigitYear = 0;    // "%C" shows four digits, else two
    std::array<QString, 7> m_dayNames;        // Monday first
    std::array<QString, 7> m_shortDayNames;   // Monday first
    std::array<QString, 12> m_monthNames;
    std::array<QString, 12> m_shortMonthNames;
    QString m_missingDateText;  // shown for a null date and read as one
    int m_firstDayOfWeek = 6;   // 0 Monday ... 6 Sunday

private:
    enum class Designator { None, Am, Pm };
    // Takes the PM or AM designator out of the text (see DateTimeParse.cpp).
    Designator RemoveDesignator(QString& text) const;
    bool ParseGeneral(const QString& text, COleDateTime& result, const COleDateTime& defaultTime) const;
    // Appends the output of one "%" conversion.
    void AppendConversion(QString& out, QChar conversion, const COleDateTime::Parts& parts, bool local) const;
    void AppendTime(QString& out, const COleDateTime::Parts& parts, bool local) const;
};
